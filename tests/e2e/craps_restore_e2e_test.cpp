// A Craps round killed and restored through the real casino on the headless
// backend: the scripted player kills the game at a point of a round with
// standing bets, casino saves the round and starts the game again hidden, the
// game replays the round and plays on. Each restored run must end the round
// as the same round played without the kill: the same dice, the same balance
// and the same stakes left on the table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "games/craps/craps_layout.h"
#include "platform/platform.h"
#include "shell/record/record_file.h"
#include "tests/e2e/craps_e2e_support.h"

namespace {

namespace layout = craps_layout;

// CASINO_SEED 20 rolls a point of 6 first. The quit at the end answers its
// question with Yes; a restarted game shows the restore's two "INFO" boxes
// before it.
EnvList Knobs(const char* boxAnswers) {
  return SceneKnobs("20", {{"CASINO_BOX_ANSWERS", boxAnswers}});
}

constexpr int kPasslineId = 11, kPasslineOddsId = 12, kFieldId = 18, kPlaceWin6Id = 21;
// Their bet indices.
constexpr int kPassline = 0, kPasslineOdds = 1, kField = 32, kPlaceWin6 = 35;

// No stack on the spot: the table picture shows where its first pieces would be.
bool SpotBare(const CrapsTree& craps, const Scene& scene, int bet) {
  const layout::Point spot = layout::kChipSpot[bet];
  return craps.TableShare(scene, spot.x - 11, spot.y - 14, 24, 22) > 0.99;
}

// The round with standing bets: the Passline stands on the point of the first
// roll; the second adds odds, a Field bet (two chips, one taken off again) and
// a Place bet. `interruption` runs after the roll request; the next round
// shows the table the round left and quits, forfeiting the standing bets. The
// wait before the quit outlasts the restore's input block (151 frames) with
// room to spare on a busy machine.
std::string Script(const std::string& interruption) {
  return "wait BEGINPLAYANSWER\nframes 5\n" + Click(kPasslineId) +
         "key r\nwait BETDATA\nwait BEGINPLAYANSWER\nframes 5\n" + Click(kPasslineOddsId) +
         Click(kPasslineOddsId) + Click(kFieldId) + Click(kFieldId) + RightClick(kFieldId) +
         Click(kPlaceWin6Id) + "key r\n" + interruption +
         "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 300\nshot table.png\nclose\n"
         "wait CLIENTEXITANSWER\n";
}

bool Taken(const TrafficLine& line, const char* direction, const char* command) {
  return line.taken && line.direction == direction && line.command == command;
}

// What the interrupted round left: the dice and results of its roll and the
// balance the next round began with.
struct RoundEnd {
  std::string result;   // the round's "BETDATA" "RESULT"
  std::string balance;  // "MONEYAMOUNT" of the next "BEGINPLAYANSWER"
};

RoundEnd EndOfRound(const std::vector<TrafficLine>& traffic) {
  RoundEnd end;
  size_t at = traffic.size();
  auto back = [&](const char* direction, const char* command) {
    while (at > 0) {
      if (Taken(traffic[--at], direction, command)) return true;
    }
    return false;
  };
  if (!back(kDown, "BEGINPLAYANSWER")) return end;
  end.balance = TagValue(traffic[at].text, "MONEYAMOUNT");
  if (!back(kDown, "BETDATA")) return end;
  end.result = TagValue(traffic[at].text, "RESULT");
  return end;
}

int Count(const std::vector<TrafficLine>& traffic, const char* direction, const char* command) {
  int n = 0;
  for (const TrafficLine& line : traffic) n += Taken(line, direction, command);
  return n;
}

// The texts before the restarted game's first one.
std::vector<TrafficLine> BeforeRestart(const std::vector<TrafficLine>& traffic) {
  std::vector<TrafficLine> before;
  int inits = 0;
  for (const TrafficLine& line : traffic) {
    if (Taken(line, kUp, "CLIENTINIT") && ++inits == 2) break;
    before.push_back(line);
  }
  return before;
}

bool Replayed(const std::vector<TrafficLine>& traffic) {
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == kDown &&
        line.text.find("PLAYBACKDONE=") != std::string::npos)
      return true;
  }
  return false;
}

struct Kill {
  const char* what;
  const char* interruption;
};

// One run of the script, read before its run tree goes (the trees of one
// test share a folder).
struct Outcome {
  int exit = -1;
  std::string record;
  std::string trafficText;  // shown when the run failed
  std::vector<TrafficLine> traffic;
  RoundEnd end;
  std::string wallet;
  std::vector<bool> bare;  // the spots of the table the next round showed
  bool clientStateLeft = true;
  std::string savedRounds;
};

Outcome Play(const std::string& interruption, const char* boxAnswers) {
  CrapsTree craps;
  Outcome out;
  out.exit = craps.Run(Script(interruption), Knobs(boxAnswers), 60000);
  out.record = craps.Record();
  out.trafficText = craps.ReadFile(craps.Tree().Traffic());
  out.traffic = ParseTraffic(out.trafficText);
  out.end = EndOfRound(out.traffic);
  out.wallet = WalletBalance(craps.ReadFile(craps.Tree().Wallet()));
  const Scene table = craps.Shot("table.png");
  for (int bet : {kPassline, kPasslineOdds, kField, kPlaceWin6}) {
    out.bare.push_back(SpotBare(craps, table, bet));
  }
  out.clientStateLeft = platform::FileExists(craps.GameFile("crdata.dat"));
  out.savedRounds = craps.ReadFile(craps.GameFile("db_savef"));
  return out;
}

void PrintTo(const Kill& kill, std::ostream* out) { *out << kill.what; }

class CrapsRestoreAt : public ::testing::TestWithParam<Kill> {};

TEST_P(CrapsRestoreAt, TheRestoredRoundEndsAsTheRoundUninterrupted) {
  const Outcome want = Play("", "yes");
  ASSERT_EQ(want.exit, 0) << want.record << want.trafficText;
  ASSERT_FALSE(Replayed(want.traffic));
  ASSERT_FALSE(want.end.result.empty());
  // The seed's dice: the Passline, its odds and the Place bet stand, the
  // Field was taken.
  EXPECT_EQ(want.bare, (std::vector<bool>{false, false, true, false}));

  const Outcome got = Play(GetParam().interruption, "ok,ok,yes");
  ASSERT_EQ(got.exit, 0) << got.record << got.trafficText;
  EXPECT_TRUE(Replayed(got.traffic)) << "the restarted game replayed the round";
  EXPECT_EQ(Count(got.traffic, kUp, "CLIENTINIT"), 2) << "one restart";
  EXPECT_EQ(Count(BeforeRestart(got.traffic), kUp, "ENDPLAY"), 1)
      << "the game was killed before the round's end";
  EXPECT_EQ(got.end.result, want.end.result) << "the round's own dice and results";
  EXPECT_EQ(got.end.balance, want.end.balance);
  // The quit forfeits the stakes the round left standing: the same wallet.
  EXPECT_EQ(got.wallet, want.wallet);
  EXPECT_EQ(got.bare, want.bare) << "the same stakes on the table";
  EXPECT_TRUE(
      HasBox(got.record, "INFO", "Playback info: Userid: 1 Game: CR\\nEvent data loaded (part 2)"))
      << got.record;
  EXPECT_EQ(got.record.find("FATAL ERROR"), std::string::npos) << got.record;
  EXPECT_FALSE(got.clientStateLeft) << "an orderly end deletes the client-state file";
  EXPECT_EQ(got.savedRounds, "") << "the saved round is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Kills, CrapsRestoreAt,
    ::testing::Values(Kill{"AfterTheRollRequest", "wait ROLLDICE\nkill\n"},
                      Kill{"AfterTheResult", "wait BETDATA\nkill\n"},
                      Kill{"DuringTheShow", "wait BETDATA\nframes 20\nkill\n"},
                      Kill{"InTheSettlement", "wait BETDATA\nframes 110\nkill\n"}),
    [](const ::testing::TestParamInfo<Kill>& info) { return std::string(info.param.what); });

// A saved round whose client-state file is damaged cannot show its table
// again: the game reports it, drops the saved round and starts normally.
TEST(CrapsRestore, ASavedRoundWithoutItsClientStateIsDroppedAndTheGameStartsNormally) {
  CrapsTree craps;
  std::vector<uint8_t> saved;
  const int32_t mode = 2;
  AppendDbRecord(&saved, 1, "CR", "EXISTANCEFLAG", 0, &mode, sizeof mode);
  ASSERT_TRUE(WriteDbFile(craps.GameFile("db_savef"), saved));
  const std::string damaged(1352, '\x5a');
  ASSERT_TRUE(
      platform::WriteFileAtomic(craps.GameFile("crdata.dat"), damaged.data(), damaged.size()));

  const int exit = craps.Run("wait BEGINPLAYANSWER\nframes 5\nclose\nwait CLIENTEXITANSWER\n",
                             Knobs("ok"), 60000);
  const std::string record = craps.Record();
  ASSERT_EQ(exit, 0) << record;
  EXPECT_TRUE(HasBox(record, "INFO", "Playback info: Userid: 1 Game: CR\\nRECONNECT ERROR!"))
      << record;
  EXPECT_EQ(record.find("FATAL ERROR"), std::string::npos) << record;
  EXPECT_EQ(record.find("Event data loaded"), std::string::npos) << "nothing was replayed";
  EXPECT_EQ(craps.ReadFile(craps.GameFile("db_savef")), "") << "the saved round is gone";
  EXPECT_EQ(Count(craps.Traffic(), kDown, "BEGINPLAYANSWER"), 1) << "a normal round began";
}

}  // namespace
