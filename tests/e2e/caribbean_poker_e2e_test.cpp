// Caribbean Poker played through the real casino on the headless backend:
// rounds from the ante to the settlement pressed on the table's buttons, each
// checked against the relayed traffic and the wallet to the cent; the ante's
// third-of-the-balance box; the same round with animations on and off; the
// options files an orderly quit writes; Help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/caribbean_poker/caribbean_poker_client.h"
#include "tests/e2e/caribbean_poker_e2e_support.h"

namespace {

using namespace caribbean_e2e;
using namespace caribbean_poker;

// Seeds whose deals the rounds rely on (the cards are drawn at "BEGINPLAY").
constexpr const char* kDealerNotQualified = "1";  // the dealer's best is below ace-king
constexpr const char* kThreeEights = "60";        // the player's trips beat a qualified dealer
constexpr const char* kDealerWins = "4";

// The deal's animation and the showdown outlast these waits with room to
// spare on a busy machine.
constexpr const char* kAfterDeal = "frames 220\n";
constexpr const char* kAfterShowdown = "frames 160\n";

// A press given again a little later, for a machine so busy that the button
// was not enabled yet the first time; once taken, the second press finds the
// button disabled (or, on Surrender's place, the next betting) and does nothing.
std::string Press(int id) { return Click(id) + "frames 100\n" + Click(id); }

// A $25 ante and Deal; then the fold or the call; the next round is begun
// and left from its betting.
std::string Round(bool call) {
  return "wait BEGINPLAYANSWER\nframes 5\n" + Click(6) + Click(kDealButton) +
         "wait FIRSTDEALANSWER\n" + kAfterDeal +
         // A second Surrender press would find New game on its place after the
         // fold's short showdown.
         (call ? Press(kBetButton) : Click(kSurrenderButton)) +
         (call ? "wait PLAYERBETANSWER\n" : "wait PLAYERSURANSWER\n") + kAfterShowdown +
         "shot showdown.png\n" + Press(kNewGameButton) +
         "wait BEGINPLAYANSWER\nframes 20\nshot next.png\nclose\n"
         "wait CLIENTEXITANSWER\n";
}

struct RoundCase {
  const char* name;
  const char* seed;
  bool call;
  const char* result;   // the result field of "SECONDCARDS"
  const char* balance;  // the wallet after the round
};

class CaribbeanRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(CaribbeanRound, SettlesToTheCent) {
  const RoundCase& c = GetParam();
  CaribbeanTree tree;
  ASSERT_EQ(tree.Run(Round(c.call), SceneKnobs(c.seed)), 0) << tree.Record();
  const std::vector<TrafficLine> traffic = tree.Traffic();
  const std::vector<std::string> want = {
      "CLIENTINIT", "BEGINPLAY", c.call ? "PLAYERBET" : "PLAYERSUR", "ENDPLAY", "BEGINPLAY",
      "ENDPLAY",    "CLIENTEXIT"};
  std::vector<std::string> sent = ClientCommands(traffic);
  // The ante's "FIRSTDEAL" comes between the first "BEGINPLAY" and the choice.
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[2], "FIRSTDEAL");
  sent.erase(sent.begin() + 2);
  EXPECT_EQ(sent, want);
  EXPECT_EQ(LastTag(traffic, kUp, "FIRSTDEAL", "ANTE"), "25.000000");
  EXPECT_EQ(LastTag(traffic, kDown, "FIRSTDEALANSWER", "MONEYLEFT"), "2975.000000");
  if (c.call) {
    const std::string second = LastTag(traffic, kDown, "PLAYERBETANSWER", "SECONDCARDS");
    const std::string tail = std::string(",") + c.result + "," + c.balance + "0000";
    ASSERT_GE(second.size(), tail.size());
    EXPECT_EQ(second.substr(second.size() - tail.size()), tail) << second;
  }
  EXPECT_EQ(LastTag(traffic, kDown, "BEGINPLAYANSWER", "MONEYAMOUNT"),
            std::string(c.balance) + "0000");
  EXPECT_EQ(tree.Wallet(), std::string("name=Player\nstatus=ONLINE\nbalance=") + c.balance + "\n");
  EXPECT_EQ(tree.Record().find("FATAL ERROR"), std::string::npos) << tree.Record();

  // The showdown: the dealer's five cards face up in his row, the player's
  // top card one of his five; the next round's table bare again.
  const SheetPicture& sheet = tree.Picture();
  ASSERT_TRUE(sheet.Loaded());
  const std::vector<int> first =
      CardCodes(LastTag(traffic, kDown, "FIRSTDEALANSWER", "FIRSTCARDS"), 6);
  const std::vector<int> second = CardCodes(
      LastTag(traffic, kDown, c.call ? "PLAYERBETANSWER" : "PLAYERSURANSWER", "SECONDCARDS"), 4);
  ASSERT_EQ(first.size(), 6u);
  ASSERT_EQ(second.size(), 4u);
  std::vector<int> dealer = {first[5]};
  dealer.insert(dealer.end(), second.begin(), second.end());
  const std::vector<int> player(first.begin(), first.begin() + 5);
  const Scene showdown = tree.Shot("showdown.png");
  for (int slot = 5; slot < 10; ++slot) {
    EXPECT_TRUE(ShowsOneOf(sheet, showdown, dealer, caribbean_poker_layout::kCardSlots[slot]))
        << slot;
  }
  EXPECT_TRUE(ShowsOneOf(sheet, showdown, player, caribbean_poker_layout::kCardSlots[4]));
  EXPECT_TRUE(TableBetweenRounds(sheet, tree.Shot("next.png"), 0));
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, CaribbeanRound,
    ::testing::Values(RoundCase{"Fold", kDealerWins, false, "", "2975.00"},
                      // The ante is paid even money, the call comes back.
                      RoundCase{"CallAgainstADealerWhoDoesNotQualify", kDealerNotQualified, true,
                                "2", "3025.00"},
                      // Trips pay 3 to 1 on the $50 call, and the ante even money.
                      RoundCase{"CallWonOnThePayTable", kThreeEights, true, "0", "3175.00"},
                      RoundCase{"CallLost", kDealerWins, true, "1", "2925.00"}),
    [](const ::testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

// A chip that would take the ante above a third of the balance is refused
// with its box; the ante stays as it was. The balance is lowered by the
// player record the main client sends at the start.
TEST(CaribbeanEndToEnd, AChipAboveAThirdOfTheBalanceIsRefusedWithItsBox) {
  CaribbeanTree tree;
  tree.Tree().WriteFile(tree.Tree().Wallet(), "name=Player\nstatus=ONLINE\nbalance=100.00\n");
  const std::string script = "wait BEGINPLAYANSWER\nframes 5\n" + Click(6) + Click(5) + Click(5) +
                             Click(4) + Click(kDealButton) + "wait FIRSTDEALANSWER\n" + kAfterDeal +
                             Press(kSurrenderButton) + "wait PLAYERSURANSWER\n" + kAfterShowdown +
                             Press(kNewGameButton) +
                             "wait BEGINPLAYANSWER\nframes 5\nclose\n"
                             "wait CLIENTEXITANSWER\n";
  ASSERT_EQ(tree.Run(script, SceneKnobs(kDealerWins)), 0) << tree.Record();
  const std::string record = tree.Record();
  // $25 + $5 = 30 is a third of 100 at most; a second $5 is not; $1 is.
  EXPECT_TRUE(HasBoxContaining(record, "Invalid Ante", "Ante must be 1/3 of total money!"))
      << record;
  const std::vector<TrafficLine> traffic = tree.Traffic();
  EXPECT_EQ(LastTag(traffic, kUp, "FIRSTDEAL", "ANTE"), "31.000000");
  EXPECT_EQ(tree.Wallet(), "name=Player\nstatus=ONLINE\nbalance=69.00\n");
}

// The same round with animations off and on: the same traffic from the
// server and the same balance.
TEST(CaribbeanEndToEnd, AnimationsOnAndOffGiveTheSameRound) {
  std::vector<std::string> answers[2];
  std::string wallets[2];
  for (int on = 0; on < 2; ++on) {
    CaribbeanTree tree;
    tree.SetAnimations(on == 1);
    ASSERT_EQ(tree.Run(Round(true), SceneKnobs(kThreeEights)), 0) << tree.Record();
    for (const TrafficLine& line : tree.Traffic()) {
      if (line.taken && line.direction == kDown) answers[on].push_back(line.text);
    }
    wallets[on] = tree.Wallet();
  }
  EXPECT_EQ(answers[0], answers[1]);
  EXPECT_EQ(wallets[0], wallets[1]);
}

// An orderly quit writes the shared options file and "Cpoker.cfg" (voice
// samples on, New game button on); Help opens the game's page.
TEST(CaribbeanEndToEnd, AnOrderlyQuitWritesBothOptionsFilesAndHelpOpensThePage) {
  CaribbeanTree tree;
  ASSERT_EQ(tree.Run("wait BEGINPLAYANSWER\nframes 5\n" + Click(kHelpButton) +
                         "frames 5\nclose\nwait CLIENTEXITANSWER\n",
                     SceneKnobs("1")),
            0)
      << tree.Record();
  EXPECT_EQ(tree.Tree().ReadFile(tree.GameFile("Cpoker.cfg")), std::string("\1\0\1\0", 4));
  // The shared options as they were read (the window stood maximised).
  EXPECT_EQ(tree.Tree().ReadFile(tree.Tree().Path("run/Casino.cfg")),
            std::string("\1\0\1\0\0\0\0\0\0\0", 10));
  EXPECT_NE(tree.Record().find("help/cs.htm"), std::string::npos) << tree.Record();
}

// Dialog 106 turns the voice samples and the New game button off; the next
// start reads "Cpoker.cfg": its round's result display continues on a click
// anywhere on the felt, with no New game button.
TEST(CaribbeanEndToEnd, TheOptionsDialogChangesWhatTheNextStartReads) {
  CaribbeanTree tree;
  ASSERT_EQ(tree.Run("wait BEGINPLAYANSWER\ndialog uncheck 105;uncheck 1010;press 1\nkey O\n"
                     "frames 5\nclose\nwait CLIENTEXITANSWER\n",
                     SceneKnobs("1")),
            0)
      << tree.Record();
  EXPECT_EQ(tree.Tree().ReadFile(tree.GameFile("Cpoker.cfg")), std::string("\0\0\0\0", 4));

  const std::string round = "wait BEGINPLAYANSWER\nframes 5\n" + Click(6) + Click(kDealButton) +
                            "wait FIRSTDEALANSWER\n" + kAfterDeal + Press(kSurrenderButton) +
                            "wait PLAYERSURANSWER\n" + kAfterShowdown +
                            "click 560 100\nframes 100\nclick 560 100\nwait ENDPLAYANSWER\nwait "
                            "BEGINPLAYANSWER\nframes 5\n"
                            "close\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(tree.Run(round, SceneKnobs(kDealerWins)), 0) << tree.Record();
  EXPECT_EQ(tree.Tree().ReadFile(tree.GameFile("Cpoker.cfg")), std::string("\0\0\0\0", 4));
  EXPECT_EQ(tree.Wallet(), "name=Player\nstatus=ONLINE\nbalance=2975.00\n");
}

// A second start only brings the running table to the front and leaves both
// options files as they were.
TEST(CaribbeanEndToEnd, ASecondStartLeavesBothOptionsFilesAsTheyWere) {
  CaribbeanTree tree;
  const std::string shared("\0\0\0\0\0\0\0\0\0\0", 10);
  const std::string own("\0\0", 2);  // short: any write would lengthen it
  tree.Tree().WriteFile(tree.Tree().Path("run/Casino.cfg"), shared);
  tree.Tree().WriteFile(tree.GameFile("Cpoker.cfg"), own);
  const int casino = tree.Tree().StartCasino("", SceneKnobs("1"), false, kGame);
  ASSERT_GT(casino, 0);
  ASSERT_TRUE(WaitUntil(10000, [&] { return !Taken(tree.Traffic(), kUp, "BEGINPLAY").empty(); }));
  const HWND first = FindWindow("Caribbean Poker", nullptr);
  ASSERT_NE(first, 0u);

  const int second = tree.Tree().StartGameAlone({}, kGame);
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second, 10000), 0);
  EXPECT_EQ(tree.Tree().ReadFile(tree.Tree().Path("run/Casino.cfg")), shared);
  EXPECT_EQ(tree.Tree().ReadFile(tree.GameFile("Cpoker.cfg")), own);
  EXPECT_NE(tree.Record().find("raise\tCaribbean Poker"), std::string::npos) << tree.Record();
  PostMessage(first, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForExit(casino, 20000), 0);
}

}  // namespace
