// Black Jack played through the real casino on the headless backend: one
// round of each settlement the table shows, laid with the chips and played
// with the buttons and keys, checked against the relayed traffic and the
// wallet to the cent.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/black_jack_e2e_support.h"

namespace {

using namespace black_jack_e2e;

// The seeds fix the deck (the finder replays the generator: the two
// chip-jitter fills, then the shuffle at "BEGINPLAY").
struct Round {
  const char* name;
  const char* seed;
  std::string play;  // after "INSURANCEANSWER"
  std::vector<std::string>
      moves;  // the client's commands between "INSURANCE" and "WANTDEALERCARDS"
  const char* flag1;
  const char* flag2;
  const char* balance;
  EnvList more = {};
  bool insured = false;
};

void PrintTo(const Round& round, std::ostream* out) { *out << round.name; }

const std::string kTurn = "frames 30\n";

const Round kRounds[] = {
    // 9 8 stands on 17; the dealer's J 6 draws a jack and busts.
    {"Win", "8", kTurn + Key("S"), {"PLAYERSTAND"}, "WIN", "NOPLAY", "balance=3010.00"},
    // 7 K stands on 17; the dealer makes 21 from 2 and an ace.
    {"Loss", "4", kTurn + Key("S"), {"PLAYERSTAND"}, "LOOSE", "NOPLAY", "balance=2990.00"},
    // A 8 stands on soft 19; the dealer's 2 Q draws a 7.
    {"Push", "11", kTurn + Key("S"), {"PLAYERSTAND"}, "PUSH", "NOPLAY", "balance=3000.00"},
    // J A: a blackjack stands at once and is paid 3 to 2.
    {"BlackJack", "38", "", {"PLAYERSTAND"}, "WIN2.5", "NOPLAY", "balance=3015.00"},
    // 9 2 doubles, takes a king and stands; the dealer busts.
    // clang-format off
    {"Double", "21", kTurn + Key("U"), {"DOUBLE", "PLAYERHIT", "PLAYERSTAND"}, "WIN", "NOPLAY",
     "balance=3020.00"},
    // 9 9 splits; hand 1 (9 2) doubles to 21, hand 2 (9 Q) stands on 19;
    // clang-format on
    // the dealer makes 20.
    // clang-format off
    {"SplitWithADouble", "1801",
     kTurn + Key("P") + "wait SPLITANSWER\nframes 80\n" + Key("U") + "wait PLAYERSTANDANSWER\nframes 100\n" + Key("S"),
     {"SPLIT", "DOUBLE", "PLAYERHIT", "PLAYERSTAND", "PLAYERSTAND"}, "WIN", "LOOSE", "balance=3010.00"},
    // The dealer's ace: insurance taken; the dealer's blackjack ends the
    // turn, the hand is lost and the insurance paid 2 to 1.
    {"InsurancePaid", "228", "", {}, "LOOSE", "NOPLAY", "balance=3000.00", {{"CASINO_BOX_ANSWERS", "yes"}}, true},
    // clang-format on
};

class BlackJackRound : public ::testing::TestWithParam<Round> {};

TEST_P(BlackJackRound, SettlesOnTheServersBooksAndTheWallet) {
  const Round& round = GetParam();
  BlackJackTree bj;
  const std::string script = BetTenAndDeal() + "wait INSURANCEANSWER\n" + round.play +
                             "wait WANTDEALERCARDSANSWER\n" + NextRoundThenQuit();
  ASSERT_EQ(bj.Run(script, SceneKnobs(round.seed, round.more)), 0) << bj.Record();

  const std::vector<TrafficLine> traffic = bj.Traffic();
  EXPECT_EQ(TakenTag(traffic, "FIRSTDEAL", "BET"), "10.000000");
  // The client's commands of the turn.
  std::vector<std::string> turn;
  bool inTurn = false;
  for (const std::string& command : ClientCommands(traffic)) {
    if (command == "WANTDEALERCARDS") break;
    if (inTurn) turn.push_back(command);
    if (command == "INSURANCE") inTurn = true;
  }
  EXPECT_EQ(turn, round.moves);
  EXPECT_EQ(TakenTag(traffic, "WANTDEALERCARDSANSWER", "WINFLAG1"), round.flag1);
  EXPECT_EQ(TakenTag(traffic, "WANTDEALERCARDSANSWER", "WINFLAG2"), round.flag2);
  EXPECT_EQ(bj.Wallet(), round.balance);
  // The next round starts from the settled balance.
  const std::string balance = std::string(round.balance).substr(8);
  int answers = 0;
  for (const TrafficLine& line : traffic) {
    if (!line.taken || line.command != "BEGINPLAYANSWER") continue;
    if (++answers == 2) {
      EXPECT_EQ(TagValue(line.text, "MONEYAMOUNT"), balance + "0000");
    }
  }
  EXPECT_EQ(answers, 2);
  // The settled table shows the dealer's last card at its place (the cards
  // of the deal and of "WANTDEALERCARDSANSWER", slot 0 the up card).
  std::string settlement;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == "WANTDEALERCARDSANSWER") settlement = line.text;
  }
  const std::vector<std::string> types = TagValues(settlement, "TYPE"),
                                 values = TagValues(settlement, "VALUE");
  ASSERT_FALSE(types.empty());
  const std::string suits[4] = {"DIAMOND", "HEART", "CLUB", "SPADE"};
  const int suit = static_cast<int>(std::find(suits, suits + 4, types.back()) - suits);
  const int last = static_cast<int>(types.size());  // after the up card
  const black_jack_layout::Point at = black_jack_layout::DealerCard(last);
  EXPECT_GT(bj.CardShare(bj.Shot("settled.png"), suit, std::stoi(values.back()), at.x, at.y), 0.9);
  if (round.insured) {
    EXPECT_TRUE(HasBox(bj.Record(), "Insurance available", "Do you want insurance?"));
    EXPECT_EQ(TakenTag(traffic, "INSURANCE", "INSURANCEFLAG"), "yes");
    EXPECT_EQ(TakenTag(traffic, "INSURANCEANSWER", "ENDGAME"), "yes");
    EXPECT_EQ(TakenTag(traffic, "WANTDEALERCARDSANSWER", "WININS1FLAG"), "WIN");
  } else {
    EXPECT_EQ(TakenTag(traffic, "INSURANCE", "INSURANCEFLAG"), "no");
  }
}

INSTANTIATE_TEST_SUITE_P(Settlements, BlackJackRound, ::testing::ValuesIn(kRounds),
                         [](const ::testing::TestParamInfo<Round>& info) {
                           return info.param.name;
                         });

}  // namespace
