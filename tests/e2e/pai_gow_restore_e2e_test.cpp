// A Pai Gow Poker round killed and restored through the real casino on the
// headless backend: the bet is laid with Space, a chip and a right press on
// the bet spot; the game is killed while betting, after the deal, while the
// player splits,
// or after "PLAYERDONE" in the middle of the showdown's pictures; casino
// starts it again hidden, it replays the round and plays on. Every restored
// run ends as the round played without the kill: the same stake, cards,
// outcome and balance.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "games/pai_gow_poker/pai_gow_layout.h"
#include "tests/e2e/pai_gow_e2e_support.h"

namespace {

using namespace pai_gow_e2e;
namespace layout = pai_gow_layout;

constexpr int kChip25 = 6, kDeal = 9, kDone = 10, kNewGame = 11, kBetSpot = 12;

std::string Frames(int n) { return "frames " + std::to_string(n) + "\n"; }
std::string RightClick(int id) {
  std::string click = Click(id);
  return "r" + click;
}

// The waits after a restart outlast the replay's input block (151 frames).
constexpr int kAfterRestore = 260;

struct Kill {
  const char* name;
  // Steps up to and including the kill, and those that take the restored
  // round on from there.
  const char* before;
  const char* after;
};
std::ostream& operator<<(std::ostream& out, const Kill& k) { return out << k.name; }

// Seed 10 deals a round that cards 1 and 2 as the two-card hand win. The
// presses of a round reach the saved round with the client's next message,
// so a split begun before the kill is made again after the restore.
std::string Script(const Kill& kill) {
  const std::string chips = "key SPACE\n" + Click(kChip25) + RightClick(kBetSpot);
  const std::string deal = Click(kDeal) + "wait FIRSTDEALANSWER\n" + Frames(200);
  const std::string steps[] = {
      ClickCard(1) + Frames(20), ClickCard(2) + Frames(20),
      Click(kDone) + "wait PLAYERDONEANSWER\n" + Frames(150),
      Click(kNewGame) + "wait BEGINPLAYANSWER\n" + Frames(20) + "close\nwait CLIENTEXITANSWER\n"};
  const std::string before = kill.before, after = kill.after;
  std::string script = "wait BEGINPLAYANSWER\n" + Frames(10) + chips;
  if (before == "bet") {
    // The chips laid are in no message yet: the restored round bets again.
    return script + Frames(10) + "kill\n" + after + Frames(kAfterRestore) + chips + deal +
           steps[0] + steps[1] + steps[2] + steps[3];
  }
  script += deal;
  // The kill stands after the step it names; the steps before it run once.
  int killAfter = before == "deal" ? -1 : before == "card" ? 0 : 2;
  for (int i = 0; i <= killAfter; ++i) {
    script += i == 2 ? Click(kDone) + "wait PLAYERDONEANSWER\n" + Frames(15) : steps[i];
  }
  script += "kill\n" + after + Frames(kAfterRestore);
  // Presses not yet sent with a message are not in the saved round: a split
  // begun is made again.
  if (killAfter == 0) killAfter = -1;
  for (int i = killAfter + 1; i < 4; ++i) script += steps[i];
  return script;
}

class PaiGowRestore : public ::testing::TestWithParam<Kill> {};

TEST_P(PaiGowRestore, TheRestoredRoundEndsAsTheRoundWithoutTheKill) {
  PaiGowTree game({.animations = true});
  ASSERT_EQ(game.Run(Script(GetParam()), {{"CASINO_SEED", "10"}}, 80000), 0) << game.Record();

  const std::vector<TrafficLine> traffic = game.Traffic();
  int inits = 0;
  bool replayed = false;
  for (const TrafficLine& line : traffic) {
    inits += line.taken && line.direction == kUp && line.command == "CLIENTINIT";
    replayed |= line.taken && line.text.find("PLAYBACKDONE=") != std::string::npos;
  }
  EXPECT_EQ(inits, 2) << "one restart";
  EXPECT_TRUE(replayed);
  EXPECT_TRUE(HasBox(game.Record(), "INFO",
                     "Playback info: Userid: 1 Game: PG\\nEvent data loaded (part 2)"))
      << game.Record();

  const RoundFacts round = FirstRound(traffic);
  EXPECT_EQ(round.bet, "25.000000");  // Space's 5, a $25 chip, $5 taken off
  EXPECT_EQ(round.firstCards, "4,23,42,38,41,35,48") << "the seed's deal changed";
  EXPECT_EQ(round.split, "1,2");
  EXPECT_EQ(Outcome(round.dealerCards), 0);
  EXPECT_EQ(round.nextMoney, "3023.750000");
  EXPECT_EQ(game.Wallet(), "3023.75");
}

INSTANTIATE_TEST_SUITE_P(
    KillPoints, PaiGowRestore,
    ::testing::Values(Kill{"WhileBetting", "bet", "wait BEGINPLAYANSWER 20000\n"},
                      Kill{"AfterTheDeal", "deal", "wait FIRSTDEALANSWER 20000\n"},
                      Kill{"WhileSplitting", "card", "wait FIRSTDEALANSWER 20000\n"},
                      Kill{"AfterPlayerDone", "done", "wait PLAYERDONEANSWER 20000\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
