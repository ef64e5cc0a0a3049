// Pai Gow Poker played end to end through the real casino on the headless
// backend: rounds split with the mouse and with the keys, won, lost and
// pushed, each checked against the relayed traffic and the wallet to the
// cent, with animations on and off; a refused split followed by a good one;
// the table's pictures; the options files at an orderly end and after a
// second start; Help.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "games/pai_gow_poker/pai_gow_layout.h"
#include "platform/platform.h"
#include "tests/e2e/pai_gow_e2e_support.h"

namespace {

using namespace pai_gow_e2e;
namespace layout = pai_gow_layout;

constexpr int kChip25 = 6, kDeal = 9, kDone = 10, kNewGame = 11;

// The deals of CASINO_SEED (the same whatever the table shows): seed 10 wins
// when cards 1 and 2 make the two-card hand, seed 3 loses and seed 7 pushes
// with that split; with seed 2 cards 1 and 2 beat the other five, which the
// server refuses, and cards 1 and 3 are a good split that loses.
struct Deal {
  const char* seed;
  const char* firstCards;
};
constexpr Deal kWinning{"10", "4,23,42,38,41,35,48"};
constexpr Deal kLosing{"3", "0,5,31,20,41,8,37"};
constexpr Deal kPushing{"7", "4,13,26,32,45,35,19"};
constexpr Deal kRefused{"2", "10,51,24,34,32,0,27"};

// Long enough for the deal and the showdown's pictures with animations on.
constexpr int kDealFrames = 200, kShowFrames = 200;

std::string Frames(int n) { return "frames " + std::to_string(n) + "\n"; }

// $25 on the table, dealt, cards a and b into the two-card hand, done; the
// next round is started with New game and the player leaves.
std::string MouseRound(int a, int b) {
  return "wait BEGINPLAYANSWER\n" + Frames(10) + Click(kChip25) + Click(kDeal) +
         "wait FIRSTDEALANSWER\n" + Frames(kDealFrames) + ClickCard(a) + Frames(20) + ClickCard(b) +
         Frames(20) + "shot split.png\n" + Click(kDone) + "wait PLAYERDONEANSWER\n" +
         Frames(kShowFrames) + "shot settled.png\n" + Click(kNewGame) + "wait BEGINPLAYANSWER\n" +
         Frames(20) + "close\nwait CLIENTEXITANSWER\n";
}

struct MouseCase {
  const char* name;
  Deal deal;
  bool animations;
  int outcome;
  const char* balance;  // after the round, from 3000 with $25 bet
};
std::ostream& operator<<(std::ostream& out, const MouseCase& c) { return out << c.name; }

class PaiGowMouseRound : public ::testing::TestWithParam<MouseCase> {};

TEST_P(PaiGowMouseRound, SettlesTheStakeAndTheCommissionToTheCent) {
  const MouseCase& c = GetParam();
  PaiGowTree game({.animations = c.animations});
  ASSERT_EQ(game.Run(MouseRound(1, 2), {{"CASINO_SEED", c.deal.seed}}), 0) << game.Record();

  const RoundFacts round = FirstRound(game.Traffic());
  EXPECT_EQ(round.bet, "25.000000");
  EXPECT_EQ(round.firstCards, c.deal.firstCards) << "the seed's deal changed";
  EXPECT_EQ(round.moneyLeft, "2975.000000");
  EXPECT_EQ(round.split, "1,2");
  EXPECT_EQ(round.cardFails, 0);
  EXPECT_EQ(Outcome(round.dealerCards), c.outcome) << round.dealerCards;
  EXPECT_EQ(round.nextMoney.substr(0, round.nextMoney.find('.') + 3), c.balance);
  EXPECT_EQ(game.Wallet(), c.balance);

  // The split: cards 1 and 2 lie in the slots, card 3 still in the row.
  const std::vector<int> codes = Codes(c.deal.firstCards);
  const Scene split = game.Shot("split.png");
  // clang-format off
  EXPECT_GT(game.SpriteShare(split, layout::CardFace(codes[0]), layout::kSlot[0].x, layout::kSlot[0].y), 0.95);
  EXPECT_GT(game.SpriteShare(split, layout::CardFace(codes[1]), layout::kSlot[1].x, layout::kSlot[1].y), 0.95);
  // clang-format on
  EXPECT_GT(game.SpriteShare(split, layout::CardFace(codes[2]), layout::kPlayerCard[2].x,
                             layout::kPlayerCard[2].y),
            0.95);
  // After the showdown one of the five-card hand's cards lies whole at the
  // hand's last place (look-alike courts may match twice).
  const Scene settled = game.Shot("settled.png");
  int shown = 0;
  for (int i = 2; i < 7; ++i) {
    shown += game.SpriteShare(settled, layout::CardFace(codes[i]), layout::kPlayerHigh[4].x,
                              layout::kPlayerHigh[4].y) > 0.95;
  }
  EXPECT_GE(shown, 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, PaiGowMouseRound,
                         ::testing::Values(MouseCase{"Win", kWinning, true, 0, "3023.75"},
                                           MouseCase{"WinWithoutAnimations", kWinning, false, 0,
                                                     "3023.75"},
                                           MouseCase{"Loss", kLosing, true, 1, "2975.00"},
                                           MouseCase{"Push", kPushing, false, 2, "3000.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same round with animations on and off relays the same texts.
TEST(PaiGowEndToEnd, AnimationsOnAndOffGiveTheSameTrafficAndBalance) {
  std::vector<std::string> texts[2];
  std::string balance[2];
  for (const bool animations : {true, false}) {
    PaiGowTree game({.animations = animations});
    ASSERT_EQ(game.Run(MouseRound(1, 2), {{"CASINO_SEED", kWinning.seed}}), 0) << game.Record();
    for (const TrafficLine& line : game.Traffic()) {
      if (line.taken) texts[animations].push_back(line.direction + " " + line.text);
    }
    balance[animations] = game.Wallet();
  }
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_EQ(balance[0], "3023.75");
  EXPECT_EQ(balance[1], balance[0]);
}

// Space lays the last bet (the minimum at the start), D deals, N is done, any
// key starts the next round through New game, and Escape leaves from its
// betting; both options files are written at that orderly end.
TEST(PaiGowEndToEnd, ARoundPlayedWithTheKeysWinsItsCommission) {
  PaiGowTree game({.animations = false});
  const std::string script = "wait BEGINPLAYANSWER\n" + Frames(10) + "key SPACE\nkey d\n" +
                             "wait FIRSTDEALANSWER\n" + Frames(60) + ClickCard(1) + Frames(5) +
                             ClickCard(2) + Frames(5) + "key n\nwait PLAYERDONEANSWER\n" +
                             Frames(60) + "key x\nwait BEGINPLAYANSWER\n" + Frames(20) +
                             "key ESCAPE\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(game.Run(script, {{"CASINO_SEED", kWinning.seed}}), 0) << game.Record();

  const RoundFacts round = FirstRound(game.Traffic());
  EXPECT_EQ(round.bet, "5.000000");
  EXPECT_EQ(round.moneyLeft, "2995.000000");
  EXPECT_EQ(Outcome(round.dealerCards), 0);
  EXPECT_EQ(game.Wallet(), "3004.75");  // 5 back and 95 % of it
  EXPECT_EQ(game.Tree().ReadFile(game.SharedCfg()), std::string("\0\0\0\0\1\0\0\0\0\0", 10));
  EXPECT_EQ(game.Tree().ReadFile(game.OwnCfg()), std::string("\0\0\1\0", 4));
}

TEST(PaiGowEndToEnd, ARefusedSplitIsMadeAgainAndThenSettled) {
  PaiGowTree game({.animations = false});
  // Cards 1 and 2 are refused; the second goes back and card 3 takes its slot.
  const std::string script =
      "wait BEGINPLAYANSWER\n" + Frames(10) + Click(kChip25) + Click(kDeal) +
      "wait FIRSTDEALANSWER\n" + Frames(60) + ClickCard(1) + Frames(5) + ClickCard(2) + Frames(5) +
      Click(kDone) +
      "wait PLAYERDONEANSWER\nexpect-box Your 2nd highest is better than your highest\n" +
      Frames(5) + ClickSlot(2) + Frames(10) + ClickCard(3) + Frames(10) + Click(kDone) +
      "wait PLAYERDONEANSWER\n" + Frames(60) + Click(kNewGame) + "wait BEGINPLAYANSWER\n" +
      Frames(20) + "close\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(game.Run(script, {{"CASINO_SEED", kRefused.seed}}), 0) << game.Record();

  EXPECT_TRUE(
      HasBox(game.Record(), "Invalid Second Hand", "Your 2nd highest is better than your highest"))
      << game.Record();
  const RoundFacts round = FirstRound(game.Traffic());
  EXPECT_EQ(round.firstCards, kRefused.firstCards) << "the seed's deal changed";
  EXPECT_EQ(round.cardFails, 1);
  EXPECT_EQ(round.split, "1,3");
  EXPECT_EQ(Outcome(round.dealerCards), 1);
  EXPECT_EQ(game.Wallet(), "2975.00");
}

// The options dialog turns the New Game button off: the end of the run
// writes it, and the next round continues on any click.
TEST(PaiGowEndToEnd, TheOptionsDialogChangesWhatTheNextStartReads) {
  PaiGowTree game({.animations = false});
  const std::string script = "wait BEGINPLAYANSWER\n" + Frames(10) +
                             "dialog uncheck 1010;press 1\n" + "key o\n" + Frames(20) +
                             "close\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(game.Run(script, {{"CASINO_SEED", "1"}}), 0) << game.Record();
  EXPECT_EQ(game.Tree().ReadFile(game.OwnCfg()), std::string("\0\0\0\0", 4));

  const std::string next = "wait BEGINPLAYANSWER\n" + Frames(10) + Click(kChip25) + Click(kDeal) +
                           "wait FIRSTDEALANSWER\n" + Frames(60) + ClickCard(1) + Frames(5) +
                           ClickCard(2) + Frames(5) + Click(kDone) + "wait PLAYERDONEANSWER\n" +
                           Frames(60) + "click 600 200\nwait BEGINPLAYANSWER\n" + Frames(20) +
                           "close\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(game.Run(next, {{"CASINO_SEED", kWinning.seed}}), 0) << game.Record();
  EXPECT_EQ(game.Wallet(), "3023.75");
}

TEST(PaiGowEndToEnd, ASecondStartLeavesBothOptionsFilesUntouched) {
  PaiGowTree game;
  const std::string shared = game.Tree().ReadFile(game.SharedCfg());
  game.Tree().WriteFile(game.OwnCfg(), std::string("\0\0", 2));  // short: a write would lengthen it
  const int casino =
      game.Tree().StartCasino("", {{"CASINO_HEADLESS_SCREEN", "640x480"}}, false, kGame);
  ASSERT_GT(casino, 0);
  ASSERT_TRUE(WaitUntil(15000, [&] { return FindWindow("Pai Gow Poker", nullptr) != 0; }));
  const int second = game.Tree().StartGameAlone({}, kGame);
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second, 10000), 0);
  EXPECT_EQ(game.Tree().ReadFile(game.OwnCfg()), std::string("\0\0", 2));
  EXPECT_EQ(game.Tree().ReadFile(game.SharedCfg()), shared);
  platform::KillProcess(casino);
  WaitForExit(casino, 5000);
  if (HWND window = FindWindow("Pai Gow Poker", nullptr)) {
    platform::KillProcess(static_cast<int>(GetWindowProcessId(window)));
  }
}

// A start that fails after reading the options (the button map is missing)
// shows its box once the sheet is loaded and writes neither options file.
TEST(PaiGowEndToEnd, AMissingButtonMapEndsTheStartWithItsBoxAndWritesNoOptions) {
  PaiGowTree game;
  const std::string own("\0\0", 2);  // short: any write would lengthen it
  game.Tree().WriteFile(game.OwnCfg(), own);
  const std::string shared = game.Tree().ReadFile(game.SharedCfg());
  std::remove(game.ShotPath("run/games/pai_gow_poker/res/BtnData.dat").c_str());
  const int alone = game.Tree().StartGameAlone({}, kGame);
  ASSERT_GT(alone, 0);
  EXPECT_EQ(WaitForExit(alone, 10000), 0);
  EXPECT_TRUE(
      HasBox(game.Record(), "ERROR", "Error:\\nFailed to load the \"res\\\\BtnData.dat\" file!"))
      << game.Record();
  EXPECT_EQ(game.Tree().ReadFile(game.OwnCfg()), own);
  EXPECT_EQ(game.Tree().ReadFile(game.SharedCfg()), shared);
}

TEST(PaiGowEndToEnd, HelpOpensTheGamesPageFromTheKeyTheButtonAndF1) {
  PaiGowTree game({.animations = false});
  const std::string script = "wait BEGINPLAYANSWER\n" + Frames(10) + "key p\n" + Click(3) +
                             "key F1\n" + Frames(10) + "close\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(game.Run(script, {{"CASINO_HELP_SITE", "https://help.test"}}), 0) << game.Record();
  const std::string record = game.Record();
  EXPECT_EQ(Occurrences(record, "open\thttps://help.test/help/pg.htm\n"), 3) << record;
}

}  // namespace
