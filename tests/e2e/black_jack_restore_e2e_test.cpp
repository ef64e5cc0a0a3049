// A Black Jack round killed and restored through the real casino on the
// headless backend: casino saves the round and starts the game again hidden,
// the game replays the round (the bet laid with the chips, the presses, the
// server's answers) and the player plays on. Each restored round must settle
// as the same round played without the kill.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/black_jack_e2e_support.h"

namespace {

using namespace black_jack_e2e;

struct Kill {
  const char* what;
  const char* seed;
  std::string play;  // after "FIRSTDEALANSWER", the kill among it
  const char* flag1;
  const char* flag2;
  const char* balance;  // the wallet, and the next round's opening balance
};

void PrintTo(const Kill& kill, std::ostream* out) { *out << kill.what; }

// The restarted game blocks the player's input a while after its replay.
const std::string kAfterRestore = "frames 250\n";
const std::string kInsurance = "wait INSURANCEANSWER\n";

const Kill kKills[] = {
    // 9 8 against J 6 (the dealer busts with a jack).
    {"AfterTheDeal", "8", "kill\n" + kInsurance + kAfterRestore + Key("S"), "WIN", "NOPLAY",
     "3010.00"},
    // 9 2 takes a king and stands on 21; the dealer busts.
    {"AfterAHit", "21",
     kInsurance + "frames 30\n" + Key("H") + "wait PLAYERHITANSWER\nkill\n" + kAfterRestore, "WIN",
     "NOPLAY", "3010.00"},
    // 9 9 split; hand 1 doubles to 21, hand 2 stands on 19 against 20.
    {"AfterASplit", "1801",
     kInsurance + "frames 30\n" + Key("P") + "wait SPLITANSWER\nkill\n" + kAfterRestore + Key("U") +
         "wait PLAYERSTANDANSWER\nframes 100\n" + Key("S"),
     "WIN", "LOOSE", "3010.00"},
    {"DuringTheDealersDraw", "8",
     kInsurance + "frames 30\n" + Key("S") + "wait WANTDEALERCARDSANSWER\nframes 12\nkill\n" +
         kAfterRestore,
     "WIN", "NOPLAY", "3010.00"},
};

class BlackJackRestoreAt : public ::testing::TestWithParam<Kill> {};

TEST_P(BlackJackRestoreAt, TheRestoredRoundSettlesAsTheRoundUninterrupted) {
  const Kill& kill = GetParam();
  BlackJackTree bj;
  const std::string script =
      BetTenAndDeal() + kill.play + "wait WANTDEALERCARDSANSWER\n" + NextRoundThenQuit();
  const int exit = bj.Run(script, SceneKnobs(kill.seed), 80000);
  const std::vector<TrafficLine> traffic = bj.Traffic();
  const std::string record = bj.Record();
  ASSERT_EQ(exit, 0) << record << bj.Tree().ReadFile(bj.Tree().Traffic());

  int inits = 0;
  for (const std::string& command : ClientCommands(traffic)) inits += command == "CLIENTINIT";
  EXPECT_EQ(inits, 2) << "one restart";
  EXPECT_TRUE(Replayed(traffic)) << "the restarted game replayed the round";
  EXPECT_TRUE(
      HasBox(record, "INFO", "Playback info: Userid: 1 Game: BJ\\nEvent data loaded (part 2)"))
      << record;
  EXPECT_EQ(record.find("FATAL ERROR"), std::string::npos) << record;
  // The round's own cards settle it: the same flags, bet and balance.
  EXPECT_EQ(LastTag(traffic, "WANTDEALERCARDSANSWER", "WINFLAG1"), kill.flag1);
  EXPECT_EQ(LastTag(traffic, "WANTDEALERCARDSANSWER", "WINFLAG2"), kill.flag2);
  EXPECT_EQ(TakenTag(traffic, "FIRSTDEAL", "BET"), "10.000000")
      << "the bet laid with the chips came back";
  EXPECT_EQ(LastTag(traffic, "BEGINPLAYANSWER", "MONEYAMOUNT"), std::string(kill.balance) + "0000");
  EXPECT_EQ(bj.Wallet(), std::string("balance=") + kill.balance);
  EXPECT_EQ(bj.Tree().ReadFile(bj.GameFile("db_savef")), "") << "the saved round is gone";
}

INSTANTIATE_TEST_SUITE_P(Kills, BlackJackRestoreAt, ::testing::ValuesIn(kKills),
                         [](const ::testing::TestParamInfo<Kill>& info) {
                           return std::string(info.param.what);
                         });

// A bet laid again with the Space key and cut by a right press on the $1
// chip comes back as laid: the restarted game replays the presses, the
// pseudo press of the last bet among them. Seed 13: the first round (10 on
// 20 against 21) is lost, the second (9 on a soft 20 against 19) is won.
TEST(BlackJackRestore, ABetRepeatedWithSpaceAndCutWithARightPressComesBackAsLaid) {
  BlackJackTree bj;
  const std::string secondRound = "wait BEGINPLAYANSWER\nframes 25\n" + Key("SPACE") +
                                  RightPress(4) + Press(13) +
                                  "wait FIRSTDEALANSWER\nkill\nwait INSURANCEANSWER\n" +
                                  kAfterRestore + Key("S") + "wait WANTDEALERCARDSANSWER\n";
  const std::string script = BetTenAndDeal() + kInsurance + "frames 30\n" + Key("S") +
                             "wait WANTDEALERCARDSANSWER\nframes 200\n" + Press(16) +
                             "frames 100\n" + Press(16) + "wait ENDPLAYANSWER\n" + secondRound +
                             NextRoundThenQuit();
  ASSERT_EQ(bj.Run(script, SceneKnobs("13"), 90000), 0) << bj.Record();
  const std::vector<TrafficLine> traffic = bj.Traffic();
  std::vector<std::string> bets;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == "FIRSTDEAL") bets.push_back(TagValue(line.text, "BET"));
  }
  ASSERT_GE(bets.size(), 2u);
  for (size_t i = 1; i < bets.size(); ++i) EXPECT_EQ(bets[i], "9.000000") << i;
  // The right press on the $1 chip travels as button 4 + 512 with the value
  // of any press.
  bool rightPressSent = false;
  for (const TrafficLine& line : traffic) {
    if (!line.taken || line.command != "FIRSTDEAL") continue;
    const std::vector<std::string> buttons = TagValues(line.text, "BTN");
    const std::vector<std::string> values = TagValues(line.text, "VAL");
    ASSERT_EQ(buttons.size(), values.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i] != "516") continue;
      rightPressSent = true;
      EXPECT_EQ(values[i], "0.000000");
    }
  }
  EXPECT_TRUE(rightPressSent);
  EXPECT_TRUE(Replayed(traffic));
  EXPECT_EQ(LastTag(traffic, "WANTDEALERCARDSANSWER", "WINFLAG1"), "WIN");
  EXPECT_EQ(bj.Wallet(), "balance=2999.00");
  EXPECT_EQ(bj.Record().find("FATAL ERROR"), std::string::npos);
}

}  // namespace
