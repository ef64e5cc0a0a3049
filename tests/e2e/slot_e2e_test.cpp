// The Slot machine played end to end: the real casino and slot on the
// headless backend. A scripted player inserts money, bets, spins with the
// buttons, the keys and the lever, changes machines and cashes out; each test
// reads the relayed traffic, the wallet, the options files and the meters of
// the screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "games/slot/slot_client.h"
#include "games/slot/slot_layout.h"
#include "games/slot/slot_rules.h"
#include "tests/e2e/slot_e2e_support.h"

namespace {

namespace layout = slot_layout;
using namespace slot;

// With this seed the six spins of the session below come out as
// mixed bars (7), one cherry (9), nothing, two cherries (8), nothing, and
// three triple bars (3).
constexpr const char* kSessionSeed = "30751";

const std::string kAfterSpin =
    "wait SPINANSWER\nwait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 3\n";

std::string Shot(int n) { return "shot r" + std::to_string(n) + ".png\n"; }

// One spin at each number of coins, at all three machines, through every way
// of spinning, and a cash-out at the end.
std::string SessionScript() {
  std::string s = "wait BEGINPLAYANSWER\nframes 3\n" + Shot(0);
  // $1 machine: $100 in, one coin with the Spin button.
  s += ClickButton(kFirstInsertButton + 3) + ClickButton(kBetOneButton) + ClickButton(kSpinButton);
  s += kAfterSpin + Shot(1);
  // Two coins, Enter.
  s += ClickButton(kBetOneButton) + ClickButton(kBetOneButton) + "key RETURN\n";
  s += kAfterSpin + Shot(2);
  // Three coins: Bet 3 spins at once ("Spin on betmax").
  s += ClickButton(kBetThreeButton) + kAfterSpin + Shot(3);
  // The $0.25 machine: $1 more in, three coins.
  s += ClickButton(kFirstMachineButton) + ClickButton(kFirstInsertButton) +
       ClickButton(kBetThreeButton);
  s += kAfterSpin + Shot(4);
  // The $5 machine: $25 in, one coin with the lever.
  s += ClickButton(kFirstMachineButton + 2) + ClickButton(kFirstInsertButton + 2) +
       ClickButton(kBetOneButton) + ClickButton(kLeverButton);
  s += kAfterSpin + Shot(5);
  // The last bet again (Space) and Spin.
  s += "key SPACE\n" + ClickButton(kSpinButton) + kAfterSpin + Shot(6);
  s += ClickButton(kCashOutButton) + "frames 200\n" + Shot(7) + "close\nwait CLIENTEXITANSWER\n";
  return s;
}

long long Cents(const std::string& dollars) {
  return std::llround(std::strtod(dollars.c_str(), nullptr) * 100);
}

struct Spin {
  double coins = 0, value = 0;
  int stops[3] = {}, code = 0;
  double win = 0;
};

std::vector<Spin> Spins(const std::vector<TrafficLine>& traffic) {
  std::vector<Spin> spins;
  const auto sent = Taken(traffic, "SPIN");
  const auto answers = Taken(traffic, "SPINANSWER");
  for (size_t i = 0; i < sent.size() && i < answers.size(); ++i) {
    Spin spin;
    std::sscanf(TagValue(sent[i].text, "BET").c_str(), "%lf,%lf", &spin.coins, &spin.value);
    std::sscanf(TagValue(answers[i].text, "WINLIST").c_str(), "%d,%d,%d,%lf,%d", &spin.stops[0],
                &spin.stops[1], &spin.stops[2], &spin.win, &spin.code);
    spins.push_back(spin);
  }
  return spins;
}

std::vector<std::string> TakenTexts(const std::vector<TrafficLine>& traffic) {
  std::vector<std::string> texts;
  for (const TrafficLine& line : traffic) {
    if (line.taken) texts.push_back(line.direction + " " + line.text);
  }
  return texts;
}

std::string CasinoCfgBytes(bool animations) {
  return FileBytes({0, 0, animations ? 1 : 0, 0, 1, 0, 1, 0, 0, 0});
}

TEST(SlotEndToEnd, ASessionAtThreeMachinesKeepsTheMetersAndTheWalletWithTheServer) {
  SlotTree slot;
  slot.Tree().WriteFile(slot.Path("run/Casino.cfg"), CasinoCfgBytes(false));
  ASSERT_EQ(slot.Run(SessionScript(), SceneKnobs(kSessionSeed)), 0) << slot.Record();
  const auto traffic = slot.Traffic();

  const std::vector<Spin> spins = Spins(traffic);
  ASSERT_EQ(spins.size(), 6u);
  const double coins[6] = {1, 2, 3, 3, 1, 1};
  const double values[6] = {1, 1, 1, 0.25, 5, 5};
  std::set<int> codes;
  for (size_t i = 0; i < spins.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(spins[i].coins, coins[i]);
    EXPECT_EQ(spins[i].value, values[i]);
    const int code = SlotWinCode(ReelStrip[spins[i].stops[0]], ReelStrip[spins[i].stops[1]],
                                 ReelStrip[spins[i].stops[2]]);
    EXPECT_EQ(spins[i].code, code);
    EXPECT_EQ(spins[i].win, SlotPayCoins(code, static_cast<int>(coins[i])));
    if (code) codes.insert(code);
  }
  EXPECT_EQ(codes, (std::set<int>{kThreeFours, kMixedTwoToFour, kTwoOnes, kOneOne}));

  // The server's balance moves by each spin's net, and the balance and the
  // credit meter on the screen add up to it after every spin.
  const auto begins = Taken(traffic, "BEGINPLAYANSWER");
  ASSERT_EQ(begins.size(), 7u);
  long long money = Cents(TagValue(begins[0].text, "MONEYAMOUNT"));
  EXPECT_EQ(money, 300000);
  long long nets = 0;
  for (int round = 1; round <= 6; ++round) {
    SCOPED_TRACE(round);
    const Spin& spin = spins[static_cast<size_t>(round - 1)];
    const long long net = std::llround((spin.win - spin.coins) * spin.value * 100);
    nets += net;
    const long long next = Cents(TagValue(begins[static_cast<size_t>(round)].text, "MONEYAMOUNT"));
    EXPECT_EQ(next, money + net);
    money = next;
    const Scene scene = slot.Shot("r" + std::to_string(round) + ".png");
    const long long balance = slot.BalanceCents(scene);
    const long long credits = slot.MeterCents(scene, layout::kCreditMeter);
    ASSERT_GE(balance, 0);
    ASSERT_GE(credits, 0);
    EXPECT_EQ(balance + credits, money);
    // The bet meter keeps the coins of the spin played.
    EXPECT_EQ(slot.BetDigit(scene), static_cast<int>(spin.coins));
    EXPECT_EQ(slot.MeterCents(scene, layout::kWinMeter), std::llround(spin.win * spin.value * 100));
  }
  // The cash-out empties the machine into the balance; the wallet holds the
  // server's balance: 3000 moved by the nets to the cent.
  const Scene out = slot.Shot("r7.png");
  EXPECT_EQ(slot.BalanceCents(out), money);
  EXPECT_EQ(slot.MeterCents(out, layout::kCreditMeter), 0);
  EXPECT_EQ(WalletCents(slot.ReadFile(slot.Tree().Wallet())), 300000 + nets);
}

TEST(SlotEndToEnd, AnimationsOnAndOffGiveTheSameTraffic) {
  std::vector<std::string> texts[2];
  for (int animations = 0; animations < 2; ++animations) {
    SCOPED_TRACE(animations);
    SlotTree slot;
    slot.Tree().WriteFile(slot.Path("run/Casino.cfg"), CasinoCfgBytes(animations == 1));
    ASSERT_EQ(slot.Run(SessionScript(), SceneKnobs(kSessionSeed)), 0) << slot.Record();
    texts[animations] = TakenTexts(slot.Traffic());
    EXPECT_EQ(slot.ReadFile(slot.Path("run/Casino.cfg")), CasinoCfgBytes(animations == 1));
  }
  EXPECT_EQ(texts[0], texts[1]);
}

TEST(SlotEndToEnd, TheLeverAndTheSpinButtonGiveTheSamePlay) {
  std::vector<std::string> texts[2];
  const int ways[2] = {kSpinButton, kLeverButton};
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    SlotTree slot;
    const std::string script = "wait BEGINPLAYANSWER\nframes 3\n" +
                               ClickButton(kFirstInsertButton + 1) + ClickButton(kBetOneButton) +
                               ClickButton(ways[way]) + kAfterSpin +
                               "close\nwait CLIENTEXITANSWER\n";
    ASSERT_EQ(slot.Run(script, SceneKnobs("11906")), 0) << slot.Record();
    texts[way] = TakenTexts(slot.Traffic());
    EXPECT_EQ(Taken(slot.Traffic(), "SPIN").size(), 1u);
  }
  EXPECT_EQ(texts[0], texts[1]);
}

TEST(SlotEndToEnd, KeysAndButtonsPressedDuringASpinChangeNothing) {
  SlotTree slot;
  // Everything a player might press: Space, Enter, the bet, insert, cash-out
  // and machine buttons, and a right click on Spin.
  const std::string presses = "key SPACE\nkey RETURN\n" + ClickButton(kBetOneButton) +
                              ClickButton(kBetThreeButton) + ClickButton(kFirstInsertButton) +
                              ClickButton(kCashOutButton) + ClickButton(kFirstMachineButton + 2) +
                              RightClickButton(kSpinButton) + ClickButton(kLeverButton);
  const std::string script = "wait BEGINPLAYANSWER\nframes 3\n" +
                             ClickButton(kFirstInsertButton + 1) + ClickButton(kBetOneButton) +
                             "key SPACE\n" + ClickButton(kSpinButton) + presses + "frames 4\n" +
                             presses + "wait SPINANSWER\n" + presses +
                             "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 3\nshot after.png\n"
                             "close\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(slot.Run(script, SceneKnobs("3")), 0) << slot.Record();
  const auto traffic = slot.Traffic();
  const std::vector<Spin> spins = Spins(traffic);
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_EQ(spins[0].coins, 1);
  EXPECT_EQ(spins[0].value, 1);
  const Scene after = slot.Shot("after.png");
  // $5 in, one coin bet and the win paid in: the rest of the $3000 outside.
  EXPECT_EQ(slot.BalanceCents(after), 299500);
  EXPECT_EQ(slot.MeterCents(after, layout::kCreditMeter), std::llround((4 + spins[0].win) * 100));
  EXPECT_EQ(slot.BetDigit(after), 1);
}

TEST(SlotEndToEnd, EnterWithoutABetAndSpaceWithoutTheCreditsDoNothing) {
  SlotTree slot;
  // Seed 22589: the first spin (three coins, from Bet 3) wins nothing, which
  // leaves 2 credits for a last bet of 3.
  const std::string script = "wait BEGINPLAYANSWER\nframes 3\nkey RETURN\nframes 20\n" +
                             ClickButton(kFirstInsertButton + 1) + "key RETURN\nframes 20\n" +
                             ClickButton(kBetThreeButton) + kAfterSpin +
                             "key SPACE\nexpect-box No credit to bet specified amount\nkey RETURN\n"
                             "frames 30\nshot after.png\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(slot.Run(script, SceneKnobs("22589")), 0) << slot.Record();
  const std::vector<Spin> spins = Spins(slot.Traffic());
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_EQ(spins[0].coins, 3);
  EXPECT_EQ(spins[0].win, 0);
  EXPECT_NE(slot.Record().find("box\tSlot\tNo credit to bet specified amount"), std::string::npos)
      << slot.Record();
  EXPECT_EQ(slot.MeterCents(slot.Shot("after.png"), layout::kCreditMeter), 200);
}

TEST(SlotEndToEnd, TheOptionsDialogChangesWhatTheNextStartReads) {
  SlotTree slot;
  const std::string first =
      "wait BEGINPLAYANSWER\nframes 3\n"
      "dialog uncheck 1010;uncheck 1011;press 1\nkey o\nframes 3\n" +
      ClickButton(kFirstMachineButton + 2) + "frames 3\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(slot.Run(first, SceneKnobs("3")), 0) << slot.Record();
  // $5 a coin, the scroller and "Spin on betmax" off.
  EXPECT_EQ(slot.ReadFile(slot.GameFile("Slot.cfg")), FileBytes({0, 0, 0xA0, 0x40, 0, 0, 0, 0}));
  EXPECT_EQ(slot.ReadFile(slot.Path("run/Casino.cfg")), FileBytes({1, 0, 1, 0, 1, 0, 1, 0, 0, 0}));

  // The next start is the $5 machine, and Bet 3 waits for Spin.
  const std::string second = "wait BEGINPLAYANSWER\nframes 3\n" +
                             ClickButton(kFirstInsertButton + 2) + ClickButton(kBetThreeButton) +
                             "frames 20\nshot waiting.png\n" + ClickButton(kSpinButton) +
                             kAfterSpin + "close\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(slot.Run(second, SceneKnobs("3")), 0) << slot.Record();
  const std::vector<Spin> spins = Spins(slot.Traffic());
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_EQ(spins[0].coins, 3);
  EXPECT_EQ(spins[0].value, 5);
  EXPECT_EQ(slot.BetDigit(slot.Shot("waiting.png")), 3);
}

TEST(SlotEndToEnd, ADenominationTheServerDoesNotPlayStartsTheOneDollarMachine) {
  struct Case {
    const char* what;
    std::string stored;
    double value;
    std::string written;
  } cases[] = {
      {"NaN", FileBytes({0, 0, 0xC0, 0x7F, 1, 0, 1, 0}), 1,
       FileBytes({0, 0, 0x80, 0x3F, 1, 0, 1, 0})},
      {"zero", FileBytes({0, 0, 0, 0, 1, 0, 1, 0}), 1, FileBytes({0, 0, 0x80, 0x3F, 1, 0, 1, 0})},
      {"$10", FileBytes({0, 0, 0x20, 0x41, 1, 0, 1, 0}), 1,
       FileBytes({0, 0, 0x80, 0x3F, 1, 0, 1, 0})},
      {"$2, which the server plays", FileBytes({0, 0, 0, 0x40, 1, 0, 1, 0}), 2,
       FileBytes({0, 0, 0, 0x40, 1, 0, 1, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlotTree slot;
    slot.Tree().WriteFile(slot.GameFile("Slot.cfg"), c.stored);
    const std::string script = "wait BEGINPLAYANSWER\nframes 3\n" +
                               ClickButton(kFirstInsertButton + 2) + ClickButton(kBetOneButton) +
                               ClickButton(kSpinButton) + kAfterSpin +
                               "close\nwait CLIENTEXITANSWER\n";
    ASSERT_EQ(slot.Run(script, SceneKnobs("3")), 0) << slot.Record();
    const std::vector<Spin> spins = Spins(slot.Traffic());
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_EQ(spins[0].value, c.value);
    EXPECT_EQ(slot.ReadFile(slot.GameFile("Slot.cfg")), c.written);
  }
}

TEST(SlotEndToEnd, ASecondStartLeavesTheOptionsFilesAlone) {
  SlotTree slot;
  const std::string stored = FileBytes({0, 0, 0x80, 0x3E, 0, 0, 1, 0});  // $0.25, no scroller
  slot.Tree().WriteFile(slot.GameFile("Slot.cfg"), stored);
  slot.Tree().WriteFile(slot.Path("run/Casino.cfg"), CasinoCfgBytes(true));
  const int pid = slot.Start("wait BEGINPLAYANSWER\nframes 250\nclose\nwait CLIENTEXITANSWER\n",
                             SceneKnobs("3"));
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitUntil(20000, [&] { return !Taken(slot.Traffic(), "BEGINPLAYANSWER").empty(); }));
  const int second = slot.Tree().StartGameAlone(SceneKnobs("3"), "slot");
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second, 20000), 0);
  EXPECT_EQ(slot.ReadFile(slot.GameFile("Slot.cfg")), stored);
  EXPECT_EQ(slot.ReadFile(slot.Path("run/Casino.cfg")), CasinoCfgBytes(true));
  EXPECT_EQ(WaitForExit(pid, 30000), 0) << slot.Record();
  EXPECT_EQ(slot.ReadFile(slot.GameFile("Slot.cfg")), stored);
}

// The shared file's fifth word belongs to no switch: the Slot machine writes
// it back as it read it.
TEST(SlotEndToEnd, TheSharedFilesFifthWordIsWrittenBackAsRead) {
  SlotTree slot;
  const std::string stored = FileBytes({0, 0, 1, 0, 1, 0, 1, 0, 7, 0});
  slot.Tree().WriteFile(slot.Path("run/Casino.cfg"), stored);
  const int pid =
      slot.Start("wait BEGINPLAYANSWER\nframes 5\nclose\nwait CLIENTEXITANSWER\n", SceneKnobs("3"));
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitForExit(pid, 30000), 0) << slot.Record();
  EXPECT_EQ(slot.ReadFile(slot.Path("run/Casino.cfg")), stored);
}

// Lit dots of the scroller's colour on the dot-matrix panel.
int LitDots(const SlotTree& slot, const Scene& scene) {
  const Rgb lit = slot.SheetColour(layout::kLitDot);
  int count = 0;
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 72; ++c)
      count += scene.At(layout::kScrollerPanel.x + 2 * c, layout::kScrollerPanel.y + 2 * r) == lit;
  }
  return count;
}

TEST(SlotEndToEnd, TheWelcomeScrollsAndTheAttractShowLightsTheTitle) {
  SlotTree slot;
  // 34 seconds with nothing bet start the attract show: the title's letters
  // light one by one from the left, one every 5 frames, and go out again
  // from the right. A few shots around its start, for the frames' jitter.
  std::string script = "wait BEGINPLAYANSWER\nframes 100\nshot welcome.png\nframes 1612\n";
  for (int i = 0; i < 4; ++i) script += "shot attract" + std::to_string(i) + ".png\nframes 25\n";
  script += "close\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(slot.Run(script, SceneKnobs("3"), 90000), 0) << slot.Record();
  EXPECT_GT(LitDots(slot, slot.Shot("welcome.png")), 20);
  bool lighting = false;
  for (int i = 0; i < 4; ++i) {
    const Scene attract = slot.Shot("attract" + std::to_string(i) + ".png");
    EXPECT_EQ(LitDots(slot, attract), 0) << "the welcome has scrolled through";
    const auto letterLit = [&](int letter) {
      const int x = layout::kTitleLetterX[letter];
      const sheet_layout::Rect lit{layout::kLitTitle.x + x - layout::kTitle.x, layout::kLitTitle.y,
                                   layout::kTitleLetterX[letter + 1] - x, layout::kTitle.h};
      return slot.SpriteShare(attract, lit, x, layout::kTitle.y) > 0.99;
    };
    lighting = lighting || (letterLit(0) && !letterLit(7));
  }
  EXPECT_TRUE(lighting) << "no shot shows the title lighting up from the left";
}

TEST(SlotEndToEnd, HelpOpensTheGamesPage) {
  SlotTree slot;
  const std::string script = "wait BEGINPLAYANSWER\nframes 3\n" + ClickButton(kHelpButton) +
                             "key F1\nframes 5\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(slot.Run(script, SceneKnobs("3", {{"CASINO_HELP_SITE", "https://help.test"}})), 0)
      << slot.Record();
  const std::string record = slot.Record();
  EXPECT_EQ(Occurrences(record, "open\thttps://help.test/help/sl.htm\n"), 2)
      << "the Help button and F1";
}

}  // namespace
