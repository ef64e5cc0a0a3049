// A Video Poker round killed and restored through the real casino: the
// scripted player kills the game after the deal, in the middle of the deal's
// flip or after the draw; casino saves the round and starts the game again
// hidden; the game replays the round and plays on. Each restored run must end
// as the same round played without the kill: the same cards, the same win,
// the same wallet and the same meters. A round interrupted with every dollar
// inserted keeps its balance meter of 0.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "games/video_poker/video_poker_client.h"
#include "tests/e2e/video_poker_e2e_support.h"

namespace {

using namespace video_poker;

// The restarted game shows the restore's two "INFO" boxes.
EnvList Knobs() { return SceneKnobs("12", {{"CASINO_BOX_ANSWERS", "ok,ok"}}); }

// How long a restarted game takes to replay and end its restore.
const char* const kRestored = "frames 250\n";

// Three coins of $1 from $25 inserted, cards 1 and 2 held, the draw, then the
// quit when the next round opens. `afterDeal` runs once the deal is
// answered, `afterHolds` once the holds and the draw are pressed, `afterDraw`
// once the draw is answered.
std::string Script(const std::string& afterDeal, const std::string& afterHolds,
                   const std::string& afterDraw) {
  return "wait BEGINPLAYANSWER\nframes 10\n" + ClickButton(kFirstInsertButton + 2) +
         "key b\nkey b\nkey b\nkey d\nwait FIRSTDEALANSWER\n" + afterDeal +
         "key 1\nkey 2\nkey d\n" + afterHolds + "wait FINALDEALANSWER\n" + afterDraw +
         "wait BEGINPLAYANSWER\nframes 10\nshot table.png\nclose\nwait CLIENTEXITANSWER\n";
}

struct Kill {
  const char* what;
  int animations;
  const char* afterDeal;
  const char* afterDraw;
  const char* afterHolds = "";
};

struct Outcome {
  int exit = -1;
  std::string record, trafficText;
  std::vector<TrafficLine> traffic;
  std::string draw;  // the last "FINALDEALANSWER" without the replay's markers
  std::string holds;
  LoggedMeters quit;  // the meters the quit's message logged
  std::string wallet;
  std::string savedRounds;
};

std::string WithoutMarkers(std::string text) {
  for (const char* marker : {"&PLAYBACKDONE=", "&PLAYBACK="}) {
    const size_t at = text.find(marker);
    if (at != std::string::npos) text = text.substr(0, at);
  }
  return text;
}

Outcome Play(int animations, const std::string& afterDeal, const std::string& afterHolds,
             const std::string& afterDraw) {
  VideoPokerTree vp;
  vp.WriteCasinoCfg(1, animations, 1, 0);
  Outcome out;
  out.exit = vp.Run(Script(afterDeal, afterHolds, afterDraw), Knobs(), 90000);
  out.record = vp.Record();
  out.trafficText = vp.Tree().ReadFile(vp.Tree().Traffic());
  out.traffic = ParseTraffic(out.trafficText);
  for (const TrafficLine& line : out.traffic) {
    if (!line.taken) continue;
    if (line.command == "FINALDEALANSWER") out.draw = WithoutMarkers(line.text);
    if (line.direction == kUp) MetersOf(line.text, &out.quit);
  }
  const std::vector<PlayedRound> rounds = PlayedRounds(out.traffic);
  if (!rounds.empty()) out.holds = rounds.back().holds;
  out.wallet = vp.Wallet();
  out.savedRounds = vp.Tree().ReadFile(vp.GameFile("db_savef"));
  return out;
}

bool Replayed(const std::vector<TrafficLine>& traffic) {
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == kDown &&
        line.text.find("PLAYBACKDONE=") != std::string::npos)
      return true;
  }
  return false;
}

void PrintTo(const Kill& kill, std::ostream* out) { *out << kill.what; }

class VideoPokerRestoreAt : public ::testing::TestWithParam<Kill> {};

TEST_P(VideoPokerRestoreAt, TheRestoredRoundEndsAsTheRoundUninterrupted) {
  const Kill& kill = GetParam();
  const Outcome want =
      Play(kill.animations, kill.animations ? "frames 80\n" : "frames 10\n", "", "");
  ASSERT_EQ(want.exit, 0) << want.record << want.trafficText;
  ASSERT_FALSE(Replayed(want.traffic));
  ASSERT_FALSE(want.draw.empty());
  EXPECT_EQ(want.holds, "yynnn");

  const Outcome got = Play(kill.animations, kill.afterDeal, kill.afterHolds, kill.afterDraw);
  ASSERT_EQ(got.exit, 0) << got.record << got.trafficText;
  EXPECT_TRUE(Replayed(got.traffic)) << "the restarted game replayed the round";
  EXPECT_EQ(CountTaken(got.traffic, kUp, "CLIENTINIT"), 2) << "one restart";
  EXPECT_EQ(got.draw, want.draw) << "the round's own cards, win and balance";
  EXPECT_EQ(got.holds, want.holds) << "the cards held again after the restore";
  EXPECT_EQ(got.wallet, want.wallet);
  EXPECT_EQ(got.quit.credits, want.quit.credits);
  EXPECT_EQ(got.quit.balance, want.quit.balance);
  ExpectMetersAddUp(got.traffic, 3000);
  EXPECT_TRUE(
      HasBox(got.record, "INFO", "Playback info: Userid: 1 Game: VP\\nEvent data loaded (part 2)"))
      << got.record;
  EXPECT_EQ(got.record.find("FATAL ERROR"), std::string::npos) << got.record;
  EXPECT_EQ(got.savedRounds, "") << "the saved round is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Kills, VideoPokerRestoreAt,
    ::testing::Values(
        Kill{"AfterTheDeal", 0, "frames 3\nkill\nwait FIRSTDEALANSWER 30000\nframes 250\n", ""},
        Kill{"InTheDealsFlip", 1, "frames 12\nkill\nwait FIRSTDEALANSWER 30000\nframes 300\n", ""},
        Kill{"AfterTheDraw", 0, "frames 10\n", "kill\nwait FINALDEALANSWER 30000\nframes 250\n"},
        Kill{"InTheDrawsFlip", 1, "frames 80\n",
             "frames 12\nkill\nwait FINALDEALANSWER 30000\nframes 300\n"},
        // The holds rode with the draw's request: the replay holds them again.
        Kill{"AfterTheHolds", 0, "frames 10\n", "frames 250\n", "wait FINALDEAL\nkill\n"}),
    [](const ::testing::TestParamInfo<Kill>& info) { return std::string(info.param.what); });

// Everything inserted: the balance meter is 0 when the next round's meters
// are logged, and the restore must keep that 0 rather than the session's
// first balance, so that no phantom money stands on the meter.
TEST(VideoPokerRestore, EveryDollarInsertedKeepsTheBalanceMeterAtZero) {
  VideoPokerTree vp;
  vp.WriteCasinoCfg(1, 0, 1, 0);
  vp.Tree().WriteFile(vp.Tree().Wallet(), "name=Player\nstatus=ONLINE\nbalance=1000.00\n");
  const std::string script =
      "wait BEGINPLAYANSWER\nframes 10\n" + ClickButton(kLastInsertButton) +
      ClickButton(kLastInsertButton) +
      "key b\nkey b\nkey b\nkey b\nkey b\nkey d\nwait FIRSTDEALANSWER\nframes 10\nkey d\n"
      "wait FINALDEALANSWER\nwait BEGINPLAYANSWER\nframes 10\n"
      "key b\nkey d\nwait FIRSTDEALANSWER\nframes 3\nkill\nwait FIRSTDEALANSWER 30000\n" +
      std::string(kRestored) +
      "key d\nwait FINALDEALANSWER\nwait BEGINPLAYANSWER\nframes 10\nclose\nwait "
      "CLIENTEXITANSWER\n";
  ASSERT_EQ(vp.Run(script, Knobs(), 90000), 0) << vp.Record();
  const std::vector<TrafficLine> traffic = vp.Traffic();
  EXPECT_TRUE(Replayed(traffic));
  ExpectMetersAddUp(traffic, 1000);
  // Every message after the inserts logs a balance meter of exactly 0.
  int logged = 0, zero = 0;
  for (const TrafficLine& line : traffic) {
    LoggedMeters m;
    if (!line.taken || line.direction != kUp || !MetersOf(line.text, &m)) continue;
    if (++logged > 1) zero += m.balance == 0;
  }
  EXPECT_GE(logged, 3);
  EXPECT_EQ(zero, logged - 1);
  const std::vector<PlayedRound> rounds = PlayedRounds(traffic);
  ASSERT_FALSE(rounds.empty());
  char balance[40];
  std::snprintf(balance, sizeof balance, "balance=%.2f", rounds.back().left);
  EXPECT_EQ(vp.Wallet(), balance);
}

// Space lays the last deal's coins again; a round bet that way and killed
// after its deal comes back with the same bet.
TEST(VideoPokerRestore, ABetLaidAgainWithSpaceComesBackAsLaid) {
  VideoPokerTree vp;
  vp.WriteCasinoCfg(1, 0, 1, 0);
  const std::string script =
      "wait BEGINPLAYANSWER\nframes 10\n" + ClickButton(kFirstInsertButton + 2) +
      "key b\nkey b\nkey b\nkey d\nwait FIRSTDEALANSWER\nframes 10\nkey d\n"
      "wait FINALDEALANSWER\nwait BEGINPLAYANSWER\nframes 10\n"
      "key SPACE\nkey d\nwait FIRSTDEALANSWER\nframes 3\nkill\nwait FIRSTDEALANSWER 30000\n" +
      std::string(kRestored) +
      "key d\nwait FINALDEALANSWER\nwait BEGINPLAYANSWER\nframes 10\nclose\nwait "
      "CLIENTEXITANSWER\n";
  ASSERT_EQ(vp.Run(script, Knobs(), 90000), 0) << vp.Record();
  const std::vector<TrafficLine> traffic = vp.Traffic();
  EXPECT_TRUE(Replayed(traffic));
  std::vector<std::string> bets;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.command == "FIRSTDEAL") bets.push_back(TagValue(line.text, "BET"));
  }
  // The first round, the second, and the second again in the restarted game.
  EXPECT_EQ(bets, (std::vector<std::string>{"3.000000", "3.000000", "3.000000"}));
  const std::vector<PlayedRound> rounds = PlayedRounds(traffic);
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds.back().coins, 3);
  ExpectMetersAddUp(traffic, 3000);
  EXPECT_EQ(vp.Record().find("FATAL ERROR"), std::string::npos) << vp.Record();
}

}  // namespace
