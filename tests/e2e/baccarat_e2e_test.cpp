// Baccarat played through the real casino on the headless backend: rounds
// with stakes on Player, Banker and Tie together pressed on the table's
// buttons (a natural, a third card to each side, a third card to the banker
// only, a banker win with its commission, a player win, a tie that pays
// the tie 8 to 1 and takes the player and banker stakes), each checked
// against the relayed traffic and the wallet to the cent; a chip refused at
// the bet limit and at the table limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdio>
#include <ostream>

#include "games/baccarat/baccarat_client.h"
#include "games/baccarat/baccarat_layout.h"
#include "tests/e2e/sheet_picture.h"
#include "tests/e2e/baccarat_e2e_support.h"

namespace {

using namespace baccarat_e2e;
using namespace baccarat;
namespace layout = baccarat_layout;

constexpr const char* kUp = "client>server";
constexpr const char* kDown = "server>client";

// $25 on each area, Deal; New game once the totals and the result are shown;
// the next round's betting is left with the window's close.
std::string Round() {
  return "wait BEGINPLAYANSWER\nframes 10\n" + Press(6) + Press(kPlayerAreaButton) +
         Press(kBankerAreaButton) + Press(kTieAreaButton) + Press(kDealButton) +
         "wait DEALANSWER\nframes 200\nshot result.png\n" + Press(kNewGameButton) +
         "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 10\nshot next.png\nclose\nwait "
         "CLIENTEXITANSWER\n";
}

struct RoundCase {
  const char* name;
  const char* seed;
  const char* cards;    // "CARDS" of the deal: codes, points, result kind, win, winner
  const char* balance;  // "MONEYLEFT", the next round's balance and the wallet's
};

void PrintTo(const RoundCase& c, std::ostream* out) { *out << c.name; }

class BaccaratRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(BaccaratRound, SettlesToTheCent) {
  const RoundCase& c = GetParam();
  BaccaratTree tree;
  ASSERT_EQ(tree.Run(Round(), c.seed), 0) << tree.Record() << tree.TrafficText();
  const auto traffic = tree.Traffic();
  EXPECT_EQ(SentCommands(traffic),
            (std::vector<std::string>{"CLIENTINIT", "BEGINPLAY", "DEAL", "ENDPLAY", "BEGINPLAY",
                                      "ENDPLAY", "CLIENTEXIT"}));
  const auto deal = TakenTexts(traffic, kUp, "DEAL");
  ASSERT_EQ(deal.size(), 1u);
  EXPECT_EQ(TagValue(deal[0], "BETS"), "25.000000,25.000000,25.000000");
  const auto answer = TakenTexts(traffic, kDown, "DEALANSWER");
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(TagValue(answer[0], "CARDS"), c.cards);
  EXPECT_EQ(TagValue(answer[0], "MONEYLEFT"), std::string(c.balance) + "0000");
  const auto begins = TakenTexts(traffic, kDown, "BEGINPLAYANSWER");
  ASSERT_EQ(begins.size(), 2u);
  EXPECT_EQ(TagValue(begins[0], "MONEYAMOUNT"), "3000.000000");
  EXPECT_EQ(TagValue(begins[1], "MONEYAMOUNT"), std::string(c.balance) + "0000");
  EXPECT_EQ(tree.Wallet(), "name=Player\nstatus=ONLINE\nbalance=" + std::string(c.balance) + "\n");
  EXPECT_EQ(tree.Record().find("FATAL"), std::string::npos) << tree.Record();

  // The result on the table: each side's top card face up at its place;
  // then the next round's bare table.
  const SheetPicture sheet(tree.GameFile("res/Data.dat"), layout::kTransparentPoint);
  const Scene result = tree.Shot("result.png");
  int codes[6] = {};
  ASSERT_EQ(std::sscanf(c.cards, "%d,%d,%d,%d,%d,%d", &codes[0], &codes[1], &codes[2], &codes[3],
                        &codes[4], &codes[5]),
            6);
  const bool p3 = codes[4] != kNotDrawn, b3 = codes[5] != kNotDrawn;
  EXPECT_GT(
      sheet.SpriteShare(result, layout::CardFace(p3 ? codes[4] : codes[1]),
                        (p3 ? layout::kP3 : layout::kP2).x, (p3 ? layout::kP3 : layout::kP2).y),
      0.9);
  EXPECT_GT(
      sheet.SpriteShare(result, layout::CardFace(b3 ? codes[5] : codes[3]),
                        (b3 ? layout::kB3 : layout::kB2).x, (b3 ? layout::kB3 : layout::kB2).y),
      0.9);
  const Scene next = tree.Shot("next.png");
  for (layout::Point place : {layout::kP1, layout::kP3, layout::kB1, layout::kB3}) {
    EXPECT_GT(sheet.TableShare(next, place.x, place.y, layout::kCardWidth, layout::kCardHeight),
              0.95);
  }
  for (layout::Point base : layout::kStakePiles) {
    const layout::Point corner = layout::PileCorner(base);
    EXPECT_GT(
        sheet.TableShare(next, corner.x, corner.y, layout::kPileAreaWidth, layout::kPileAreaHeight),
        0.95);
  }
}

// 3000 less the three stakes of 75, plus the win (stakes included).
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rounds, BaccaratRound,
    ::testing::Values(
        // The banker's natural 8 beats the player's 7: no third card; 25 at
        // 95% pays 23.75 on the banker stake.
        RoundCase{"NaturalBankerWins", "2", "44,21,32,8,100,100,7,0,8,0,0,3,1,48.750000,1", "2973.75"},
        // Both sides draw; the player's 6 beats the banker's 0.
        RoundCase{"ThirdCardEachPlayerWins", "3", "1,5,12,13,43,18,3,7,1,2,6,7,0,50.000000,0", "2975.00"},
        // The player stands on 7, the banker draws to his 5.
        RoundCase{"ThirdCardToTheBanker", "10", "4,12,42,10,100,14,6,1,5,0,1,3,1,48.750000,1", "2973.75"},
        // A tie: 25 on the tie pays 8 to 1 (200 and the stake); the
        // player and banker stakes are lost: 225.
        RoundCase{"TiePaysEightToOneAndTakesTheOtherStakes", "1",
                  "26,39,3,21,12,100,2,2,5,0,1,2,2,225.000000,2", "3150.00"}),
    [](const ::testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });
// clang-format on

// With limits 5, 500, 500: $300 on Player and a $500 chip on Banker passes
// the table limit; $200 more on Player reaches the bet limit, after which a
// $1 chip anywhere is refused. Nothing was dealt and the wallet is untouched.
TEST(BaccaratLimits, AChipIsRefusedAtEachLimit) {
  BaccaratTree tree;
  const std::string script = "wait BEGINPLAYANSWER\nframes 10\n" + Press(7) +
                             Press(kPlayerAreaButton) + Press(kPlayerAreaButton) +
                             Press(kPlayerAreaButton) + Press(8) + Press(kBankerAreaButton) +
                             "expect-box You have bet your maximum\nframes 5\n" + Press(7) +
                             Press(kPlayerAreaButton) + Press(kPlayerAreaButton) + Press(4) +
                             Press(kTieAreaButton) + "frames 5\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(tree.Run(script, "1"), 0) << tree.Record() << tree.TrafficText();
  const std::string record = tree.Record();
  size_t boxes = 0;
  for (size_t at = 0;
       (at = record.find("box\tBet Error\tYou have bet your maximum", at)) != std::string::npos;
       ++at) {
    ++boxes;
  }
  EXPECT_EQ(boxes, 2u) << record;
  EXPECT_EQ(SentCommands(tree.Traffic()),
            (std::vector<std::string>{"CLIENTINIT", "BEGINPLAY", "ENDPLAY", "CLIENTEXIT"}));
  EXPECT_EQ(tree.Wallet(), "name=Player\nstatus=ONLINE\nbalance=3000.00\n");
}

TEST(BaccaratEndToEnd, AnimationsOnAndOffGiveTheSameRound) {
  std::vector<std::string> answers[2];
  std::string wallets[2];
  for (int on = 0; on < 2; ++on) {
    BaccaratTree tree(on == 1);
    ASSERT_EQ(tree.Run(Round(), "3"), 0) << tree.Record();
    for (const TrafficLine& line : tree.Traffic()) {
      if (line.taken && line.direction == kDown) answers[on].push_back(line.text);
    }
    wallets[on] = tree.Wallet();
  }
  EXPECT_EQ(answers[0], answers[1]);
  EXPECT_EQ(wallets[0], wallets[1]);
}

// An orderly quit writes the shared options file and "Baccarat.cfg" (voice
// samples on, New game button on, as when the file is missing); Help opens
// the game's page.
TEST(BaccaratEndToEnd, AnOrderlyQuitWritesBothOptionsFilesAndHelpOpensThePage) {
  BaccaratTree tree;
  ASSERT_EQ(tree.Run("wait BEGINPLAYANSWER\nframes 5\n" + Press(kHelpButton) +
                         "frames 5\nclose\nwait CLIENTEXITANSWER\n",
                     "1"),
            0)
      << tree.Record();
  EXPECT_EQ(tree.Tree().ReadFile(tree.GameFile("Baccarat.cfg")), std::string("\1\0\1\0", 4));
  EXPECT_EQ(tree.Tree().ReadFile(tree.Tree().Path("run/Casino.cfg")),
            std::string("\1\0\0\0\0\0\0\0\0\0", 10));
  EXPECT_NE(tree.Record().find("help/ba.htm"), std::string::npos) << tree.Record();
}

// Dialog 106 turns the voice samples and the New game button off; the next
// start reads "Baccarat.cfg": its round's result display continues on a click
// anywhere on the felt.
TEST(BaccaratEndToEnd, TheOptionsDialogChangesWhatTheNextStartReads) {
  BaccaratTree tree;
  ASSERT_EQ(tree.Run("wait BEGINPLAYANSWER\ndialog uncheck 105;uncheck 1010;press 1\nkey O\n"
                     "frames 5\nclose\nwait CLIENTEXITANSWER\n",
                     "1"),
            0)
      << tree.Record();
  EXPECT_EQ(tree.Tree().ReadFile(tree.GameFile("Baccarat.cfg")), std::string("\0\0\0\0", 4));
  const std::string round = "wait BEGINPLAYANSWER\nframes 10\n" + Press(6) +
                            Press(kPlayerAreaButton) + Press(kDealButton) +
                            "wait DEALANSWER\nframes 200\n" +
                            "click 560 100\nwait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 5\n"
                            "close\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(tree.Run(round, "3"), 0) << tree.Record() << tree.TrafficText();
  EXPECT_EQ(tree.Tree().ReadFile(tree.GameFile("Baccarat.cfg")), std::string("\0\0\0\0", 4));
  EXPECT_EQ(tree.Wallet(), "name=Player\nstatus=ONLINE\nbalance=3025.00\n");
}

// A second start only brings the running table to the front and leaves both
// options files as they were.
TEST(BaccaratEndToEnd, ASecondStartLeavesBothOptionsFilesAsTheyWere) {
  BaccaratTree tree;
  const std::string shared("\0\0\0\0\0\0\0\0\0\0", 10);
  const std::string own("\0\0", 2);  // short: any write would lengthen it
  tree.Tree().WriteFile(tree.Tree().Path("run/Casino.cfg"), shared);
  tree.Tree().WriteFile(tree.GameFile("Baccarat.cfg"), own);
  const int casino = tree.Start("1");
  ASSERT_GT(casino, 0);
  ASSERT_TRUE(
      WaitUntil(10000, [&] { return !TakenTexts(tree.Traffic(), kUp, "BEGINPLAY").empty(); }));
  const HWND first = FindWindow("Baccarat", nullptr);
  ASSERT_NE(first, 0u);
  const int second = tree.Tree().StartGameAlone({}, kGame);
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second, 10000), 0);
  EXPECT_EQ(tree.Tree().ReadFile(tree.Tree().Path("run/Casino.cfg")), shared);
  EXPECT_EQ(tree.Tree().ReadFile(tree.GameFile("Baccarat.cfg")), own);
  EXPECT_NE(tree.Record().find("raise\tBaccarat"), std::string::npos) << tree.Record();
  PostMessage(first, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForExit(casino, 20000), 0);
}

// Without its button map the game does not start: the box names the file.
TEST(BaccaratEndToEnd, AMissingButtonMapEndsTheStartWithItsBox) {
  BaccaratTree tree;
  std::remove(tree.GameFile("res/BtnData.dat").c_str());
  const int game = tree.Tree().StartGameAlone({}, kGame);
  ASSERT_GT(game, 0);
  WaitForExit(game, 20000);
  EXPECT_NE(tree.Record().find("box\tERROR\tError:\\nFailed to load the \"res/BtnData.dat\" file!"),
            std::string::npos)
      << tree.Record();
}

}  // namespace
