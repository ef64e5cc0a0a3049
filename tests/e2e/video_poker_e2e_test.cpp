// Video Poker played end to end through the real casino on the headless
// backend: sessions that insert money, bet one to five coins at each coin
// value, hold and draw and cash out, with the meters adding up to the
// server's balance after every draw and the wallet moving by the server's
// net; animations on and off; the options dialog, the options files and a
// second start; Help.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "games/video_poker/video_poker_client.h"
#include "games/video_poker/video_poker_layout.h"
#include "games/video_poker/video_poker_rules.h"
#include "tests/e2e/video_poker_e2e_support.h"

namespace {

namespace L = video_poker_layout;
using namespace video_poker;

// A seed whose session wins on several rows of the pay table.
constexpr const char* kSessionSeed = "4";

std::string Keys(const std::string& keys) {
  std::string lines;
  for (char k : keys) lines += std::string("key ") + k + "\n";
  return lines;
}

// One round: the coins bet with Bet 1 coin, cards 1 and 3 held, the draw.
// `dealWait` frames let the deal's flip end before the holds; the holds open
// only then and drop earlier keys, so the wait leaves room for a busy machine.
std::string Round(int coins, int dealWait) {
  return Keys(std::string(coins, 'b')) + "key d\nwait FIRSTDEALANSWER\nframes " +
         std::to_string(dealWait) + "\n" + Keys("13d") +
         "wait FINALDEALANSWER\nwait BEGINPLAYANSWER\nframes 10\n";
}

std::string Money(double amount) {
  char text[32];
  std::snprintf(text, sizeof text, "balance=%.2f", amount);
  return text;
}

TEST(VideoPokerEndToEnd, ASessionAtEveryCoinValueAddsUpToTheCent) {
  VideoPokerTree vp;
  vp.WriteCasinoCfg(1, 0, 1, 0);
  std::string script = "wait BEGINPLAYANSWER\nframes 5\n" + ClickButton(kLastInsertButton);
  for (int button = kFirstCoinValueButton; button <= kLastCoinValueButton; ++button) {
    script += ClickButton(button);
    for (int coins = 1; coins <= kMaxCoins; ++coins) script += Round(coins, 40);
  }
  script += "key c\nframes 5\nshot cashed.png\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(vp.Run(script, SceneKnobs(kSessionSeed), 90000), 0) << vp.Record();

  const std::vector<TrafficLine> traffic = vp.Traffic();
  const std::vector<PlayedRound> rounds = PlayedRounds(traffic);
  ASSERT_EQ(rounds.size(), 15u);
  double balance = 3000;
  std::set<int> winningRows;
  for (size_t i = 0; i < rounds.size(); ++i) {
    const PlayedRound& r = rounds[i];
    SCOPED_TRACE("round " + std::to_string(i + 1));
    EXPECT_EQ(r.coins, static_cast<double>(i % 5 + 1));
    static constexpr double kCoinValues[3] = {0.25, 1, 5};
    EXPECT_EQ(r.coinValue, kCoinValues[i / 5]);
    EXPECT_EQ(r.holds, "ynynn");
    ASSERT_GE(r.drawClass, 0);
    ASSERT_LT(r.drawClass, kHandClasses);
    // The pay table's win for the coins bet, and the booked net.
    EXPECT_DOUBLE_EQ(r.won,
                     r.coinValue * VideoPokerPayTable[static_cast<int>(r.coins) - 1][r.drawClass]);
    balance += r.won - r.coins * r.coinValue;
    EXPECT_NEAR(r.left, balance, 0.001);
    if (r.drawClass > 0) winningRows.insert(r.drawClass);
  }
  EXPECT_GE(winningRows.size(), 2u) << "wins on several rows of the pay table";
  ExpectMetersAddUp(traffic, 3000);
  EXPECT_EQ(vp.Wallet(), Money(balance)) << "the wallet moved by the server's net";

  // The cash-out at the end: the last message's meters hold no credits.
  LoggedMeters last;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == kUp) MetersOf(line.text, &last);
  }
  EXPECT_EQ(TakenCommands(traffic, kUp).back(), "CLIENTEXIT");
  EXPECT_NEAR(last.credits + last.balance, balance, 0.001);
}

// Two rounds with the same draws give the same traffic and the same balance
// whether the cards turn over or not.
TEST(VideoPokerEndToEnd, AnimationsOnAndOffGiveTheSameRounds) {
  std::vector<std::string> texts[2];
  std::string wallets[2];
  for (int animations : {0, 1}) {
    VideoPokerTree vp;
    vp.WriteCasinoCfg(1, animations, 1, 0);
    const std::string script = "wait BEGINPLAYANSWER\nframes 60\n" +
                               ClickButton(kFirstInsertButton + 3) + Round(5, 80) + "frames 60\n" +
                               Round(2, 80) + "frames 60\nclose\nwait CLIENTEXITANSWER\n";
    ASSERT_EQ(vp.Run(script, SceneKnobs("5"), 60000), 0) << vp.Record();
    for (const TrafficLine& line : vp.Traffic()) {
      if (line.taken) texts[animations].push_back(line.direction + " " + line.text);
    }
    wallets[animations] = vp.Wallet();
    EXPECT_EQ(PlayedRounds(vp.Traffic()).size(), 2u);
  }
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_EQ(wallets[0], wallets[1]);
}

// The cards of an answer, in place order, as (suit, value).
std::vector<std::pair<int, int>> CardsOf(const std::string& text) {
  static const char* kSuits[] = {"DIAMOND", "HEART", "CLUB", "SPADE"};
  std::vector<std::pair<int, int>> cards;
  size_t at = 0;
  int suit = -1;
  while (at < text.size()) {
    const size_t end = std::min(text.find('&', at), text.size());
    const std::string pair = text.substr(at, end - at);
    if (pair.rfind("TYPE=", 0) == 0) {
      for (int i = 0; i < 4; ++i) {
        if (pair.substr(5) == kSuits[i]) suit = i;
      }
    } else if (pair.rfind("VALUE=", 0) == 0) {
      cards.push_back({suit, std::atoi(pair.c_str() + 6)});
    }
    at = end + 1;
  }
  return cards;
}

bool Shows(const VideoPokerTree& vp, const Scene& scene, L::Point sheet, int w, int h,
           L::Point at) {
  return vp.Picture().SpriteShare(scene, {sheet.x, sheet.y, w, h}, at.x, at.y) > 0.9;
}
bool ShowsCard(const VideoPokerTree& vp, const Scene& scene, int place, L::Point sheet) {
  const L::Rect p = L::CardPlace(place);
  return Shows(vp, scene, sheet, p.w, p.h, {p.x, p.y});
}

// The machine's displays in a round with animations: five backs before it,
// cards caught turning in the deal's flip, the HELD marks with the lit
// column of the coins bet, and the drawn cards.
TEST(VideoPokerEndToEnd, TheMachineShowsTheBacksTheFlipTheHoldsAndTheDraw) {
  VideoPokerTree vp;
  vp.WriteCasinoCfg(1, 1, 1, 0);
  const std::string script = "wait BEGINPLAYANSWER\nframes 10\nshot before.png\n" +
                             ClickButton(kFirstInsertButton + 2) +
                             "key m\nwait FIRSTDEALANSWER\nframes 9\nshot flipping.png\nframes 60\n"
                             "key 1\nkey 3\nframes 3\nshot held.png\nkey d\nwait FINALDEALANSWER\n"
                             "frames 60\nshot drawn.png\nwait BEGINPLAYANSWER\nframes 5\nclose\n"
                             "wait CLIENTEXITANSWER\n";
  ASSERT_EQ(vp.Run(script, SceneKnobs("3")), 0) << vp.Record();
  std::string dealt, drawn;
  for (const TrafficLine& line : vp.Traffic()) {
    if (line.taken && line.command == "FIRSTDEALANSWER") dealt = line.text;
    if (line.taken && line.command == "FINALDEALANSWER") drawn = line.text;
  }
  const auto dealtCards = CardsOf(dealt), drawnCards = CardsOf(drawn);
  ASSERT_EQ(dealtCards.size(), 5u);
  ASSERT_EQ(drawnCards.size(), 5u);
  const auto face = [](std::pair<int, int> c) {
    return L::kCardSheet[card_sheet::SuitValueEntry(c.first, c.second)];
  };

  const Scene before = vp.Shot("before.png");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(ShowsCard(vp, before, i, L::kCardBack)) << "back " << i;
  const Scene flipping = vp.Shot("flipping.png");
  int turning = 0;
  for (int i = 0; i < 5; ++i) {
    turning += !ShowsCard(vp, flipping, i, L::kCardBack) &&
               !ShowsCard(vp, flipping, i, face(dealtCards[i]));
  }
  EXPECT_GE(turning, 1) << "a card caught between its back and its face";
  const Scene held = vp.Shot("held.png");
  for (int i = 0; i < 5; ++i) {
    const L::Rect m = L::kHeldMark;
    EXPECT_EQ(Shows(vp, held, {m.x, m.y}, m.w, m.h, L::HeldMarkAt(i)), i == 0 || i == 2)
        << "HELD " << i;
  }
  const Scene shown = vp.Shot("drawn.png");
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(ShowsCard(vp, shown, i, face(drawnCards[i]))) << "card " << i;
  const L::Rect column = L::kPayColumns[4];
  EXPECT_TRUE(Shows(vp, held, L::LitSource(column), column.w, column.h,
                    {L::OnScreen(column).x, L::OnScreen(column).y}))
      << "the five-coin column is lit while the cards are held";
}

TEST(VideoPokerEndToEnd, TheOptionsDialogAndTheCoinValueReachTheNextStart) {
  VideoPokerTree vp;
  // No options files yet: the defaults; the dialog switches animations off,
  // the coin value goes to $5; the orderly quit writes both files.
  const std::string first =
      "wait BEGINPLAYANSWER\nframes 5\n" + ClickButton(kLastCoinValueButton) +
      "dialog uncheck 1008;press 1\nkey o\nframes 5\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(vp.Run(first, SceneKnobs("3")), 0) << vp.Record();
  const std::string casinoCfg = FileBytes({1, 0, 0, 0, 1, 0, 1, 0, 0, 0});
  const std::string vpokerCfg = FileBytes({0, 0, 0, 0, 0, 0, 0x14, 0x40});
  EXPECT_EQ(vp.Tree().ReadFile(vp.Tree().Path("run/Casino.cfg")), casinoCfg);
  EXPECT_EQ(vp.Tree().ReadFile(vp.GameFile("VPoker.cfg")), vpokerCfg);

  // The next start plays $5 coins; leaving while cards may be held is
  // refused; a second copy of the game started meanwhile only raises the
  // first and writes nothing.
  const std::string second = "wait BEGINPLAYANSWER\nframes 5\n" +
                             ClickButton(kFirstInsertButton + 2) +
                             "key b\nkey d\nwait FIRSTDEALANSWER\nframes 5\nclose\n"
                             "expect-box You can't quit at this point!\nframes 100\nkey d\n"
                             "wait BEGINPLAYANSWER\nframes 5\nclose\nwait CLIENTEXITANSWER\n";
  const int pid = vp.Tree().StartCasino(second, SceneKnobs("3"), false, "video_poker");
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitUntil(20000, [&] {
    return CountTaken(vp.Traffic(), kDown, "FIRSTDEALANSWER") > 0;
  })) << vp.Record();
  const int copy = vp.Tree().StartGameAlone(SceneKnobs("3"), "video_poker");
  EXPECT_EQ(WaitForExit(copy, 20000), 0);
  EXPECT_EQ(vp.Tree().ReadFile(vp.Tree().Path("run/Casino.cfg")), casinoCfg);
  EXPECT_EQ(vp.Tree().ReadFile(vp.GameFile("VPoker.cfg")), vpokerCfg);
  ASSERT_EQ(WaitForExit(pid, 60000), 0) << vp.Record();

  const std::vector<PlayedRound> rounds = PlayedRounds(vp.Traffic());
  ASSERT_EQ(rounds.size(), 1u);
  EXPECT_EQ(rounds[0].coinValue, 5);
  EXPECT_EQ(rounds[0].coins, 1);
  EXPECT_TRUE(HasBox(vp.Record(), "Video Poker", "You can't quit at this point!")) << vp.Record();
  EXPECT_EQ(vp.Tree().ReadFile(vp.GameFile("VPoker.cfg")), vpokerCfg);
}

// Music that cannot play neither ends nor interrupts the game: no box, the
// round is played and the program ends in order.
TEST(VideoPokerEndToEnd, AMissingTuneIsSilent) {
  VideoPokerTree vp;
  vp.WriteCasinoCfg(1, 0, 1, 1);
  std::remove(vp.Tree().Path("run/games/midi/varnel3.mid").c_str());
  const std::string script = "wait BEGINPLAYANSWER\nframes 10\n" + ClickButton(kFirstInsertButton) +
                             Round(1, 40) + "close\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(vp.Run(script, SceneKnobs("3")), 0) << vp.Record();
  EXPECT_EQ(PlayedRounds(vp.Traffic()).size(), 1u);
  EXPECT_EQ(vp.Record().find("box\t"), std::string::npos) << vp.Record();
}

TEST(VideoPokerEndToEnd, HelpOpensTheMachinesPage) {
  VideoPokerTree vp;
  const std::string script = "wait BEGINPLAYANSWER\nframes 5\nkey p\nkey P\n" +
                             ClickButton(kHelpButton) +
                             "key F1\nframes 5\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(vp.Run(script, SceneKnobs("3", {{"CASINO_HELP_SITE", "https://help.test"}})), 0)
      << vp.Record();
  const std::string record = vp.Record();
  EXPECT_EQ(Occurrences(record, "open\thttps://help.test/help/vp.htm\n"), 3)
      << "p, the Help button and F1; not P";
}

}  // namespace
