// A Keno play killed and restored through the real casino on the headless
// backend: the scripted player kills the game during a play, casino saves the
// round and starts the game again hidden, the game replays the play and shows
// the rest of it. Each restored run must end as the play's own numbers say:
// the balance moved by the play's net once, and the board showing the last
// round's drawn numbers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "games/keno/keno_layout.h"
#include "games/keno/keno_rules.h"
#include "platform/platform.h"
#include "tests/e2e/keno_e2e_support.h"

namespace {

namespace layout = keno_layout;

constexpr int kPlayOne = 9, kPlayTen = 12, kBetOne = 13;
const std::vector<int> kMarked = {5, 17, 42};

struct Kill {
  const char* what;
  int rounds;
  const char* interruption;
  int showSeconds;  // from the kill to the results of the restarted game
  // Before the play is pressed: a kill while the numbers are marked loses
  // the marks (they ride on the next text), so they are marked again.
  const char* beforePlay = "";
};

void PrintTo(const Kill& kill, std::ostream* out) { *out << kill.what; }

bool Replayed(const std::vector<TrafficLine>& traffic) {
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == "server>client" &&
        line.text.find("PLAYBACKDONE=") != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The last play answered: the traffic of the restarted game holds it again
// when it was replayed.
const KenoPlay* LastAnswered(const std::vector<KenoPlay>& plays) {
  for (auto it = plays.rbegin(); it != plays.rend(); ++it) {
    if (it->answered) return &*it;
  }
  return nullptr;
}

class KenoRestoreAt : public ::testing::TestWithParam<Kill> {};

TEST_P(KenoRestoreAt, TheRestoredPlayEndsAsItsOwnNumbersSay) {
  const Kill& kill = GetParam();
  KenoTree keno;
  keno.WriteFile(keno.GameFile("Keno.cfg"), std::string("\0\0\1\0", 4));  // any key goes on
  const std::string script =
      "wait BEGINPLAYANSWER\nframes 5\n" + ClickButton(kBetOne) + MarkNumbers(kMarked) +
      "frames 5\n" + kill.beforePlay +
      (*kill.beforePlay ? ClickButton(kBetOne) + MarkNumbers(kMarked) + "frames 5\n" : "") +
      ClickButton(kill.rounds == 1 ? kPlayOne : kPlayTen) + kill.interruption + "frames " +
      std::to_string(50 * kill.showSeconds) + "\nshot table.png\n" + SpaceFor(4) +
      "wait BEGINPLAYANSWER\nframes 10\nclose\n"
      "wait CLIENTEXITANSWER\n";
  const int exit = keno.Run(script, KenoKnobs("11", {{"CASINO_BOX_ANSWERS", "ok,ok"}}), 90000);
  const std::string record = keno.Record();
  ASSERT_EQ(exit, 0) << record << keno.TrafficText();

  const std::vector<TrafficLine> traffic = keno.Traffic();
  EXPECT_TRUE(Replayed(traffic)) << "the restarted game replayed the play";
  EXPECT_EQ(CountTaken(traffic, "client>server", "CLIENTINIT"), 2) << "one restart";
  EXPECT_TRUE(
      HasKenoBox(record, "INFO", "Playback info: Userid: 1 Game: KE\\nEvent data loaded (part 2)"))
      << record;
  EXPECT_EQ(record.find("FATAL ERROR"), std::string::npos) << record;
  EXPECT_EQ(keno.ReadFile(keno.GameFile("db_savef")), "") << "the saved round is gone";

  // The play as the server drew it, once.
  const std::vector<KenoPlay> plays = PlaysOf(traffic);
  const KenoPlay* play = LastAnswered(plays);
  ASSERT_NE(play, nullptr) << keno.TrafficText();
  ASSERT_EQ(play->betList.size(), 13u);
  EXPECT_EQ(play->betList[2], kill.rounds);
  ASSERT_EQ(static_cast<int>(play->rounds.size()), kill.rounds);
  long long net = 0;
  for (const KenoRound& round : play->rounds) {
    EXPECT_EQ(round.pay, keno::KenoPayout(3, round.hits, 1));
    net += 100LL * (round.pay - 1);
  }
  const std::vector<long long> balances = BeginBalances(traffic);
  ASSERT_FALSE(balances.empty());
  EXPECT_EQ(balances.front(), 300000);
  EXPECT_EQ(balances.back(), 300000 + net) << "the next game's balance";
  char wallet[64];
  std::snprintf(wallet, sizeof wallet, "balance=%lld.%02lld", (300000 + net) / 100,
                (300000 + net) % 100);
  EXPECT_EQ(keno.WalletBalance(), wallet);

  // The results view: every drawn number of the last round that is no hit
  // shows the resting ball.
  const Scene table = keno.Shot("table.png");
  ASSERT_FALSE(table.Empty());
  const KenoRound& last = play->rounds.back();
  for (int n : last.drawn) {
    if (n == 5 || n == 17 || n == 42) continue;
    const layout::Point at = layout::BallAt(n);
    EXPECT_GT(keno.Sheet().SpriteShare(table, layout::BallFrame(0), at.x, at.y), 0.9) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kills, KenoRestoreAt,
    ::testing::Values(Kill{"WhileMarking", 1, "wait SHOOTANSWER\n", 10, "kill\nframes 300\n"},
                      Kill{"AfterTheShoot", 1, "wait SHOOT\nkill\n", 14},
                      Kill{"InTheMiddleOfTheDraw", 1, "wait SHOOTANSWER\nframes 120\nkill\n", 14},
                      Kill{"BetweenRoundsOfATenRoundPlay", 10,
                           "wait SHOOTANSWER\nframes 60\nkill\n", 26}),
    [](const ::testing::TestParamInfo<Kill>& info) { return std::string(info.param.what); });

}  // namespace

// With the New Game button on, the restored play's results view shows the
// button on its shared place (Play ten rounds' place), so the player can go on.
TEST(KenoRestoreNewGame, TheRestoredResultsShowTheNewGameButton) {
  KenoTree keno;
  keno.WriteFile(keno.GameFile("Keno.cfg"), std::string("\1\0\1\0", 4));
  const std::string script = "wait BEGINPLAYANSWER\nframes 5\n" + ClickButton(kBetOne) +
                             MarkNumbers(kMarked) + "frames 5\n" + ClickButton(kPlayOne) +
                             "wait SHOOTANSWER\nframes 120\nkill\nframes 700\nshot table.png\n" +
                             ClickButton(kPlayTen) +
                             "wait BEGINPLAYANSWER\nframes 60\nclose\nwait CLIENTEXITANSWER\n";
  const int exit = keno.Run(script, KenoKnobs("11", {{"CASINO_BOX_ANSWERS", "ok,ok"}}), 90000);
  ASSERT_EQ(exit, 0) << keno.Record() << keno.TrafficText();
  EXPECT_TRUE(Replayed(keno.Traffic()));

  const Scene table = keno.Shot("table.png");
  ASSERT_FALSE(table.Empty());
  const layout::ButtonLayout& newGame = layout::kButtons.back();
  ASSERT_EQ(newGame.id, 16);
  const sheet_layout::Rect lit{newGame.look[1].x, newGame.look[1].y, newGame.scene.w,
                               newGame.scene.h};
  EXPECT_GT(keno.Sheet().SpriteShare(table, lit, newGame.scene.x, newGame.scene.y), 0.9)
      << "the NEW GAME button is drawn";
}
