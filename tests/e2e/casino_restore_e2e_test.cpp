// The test game killed in the middle of a round: casino saves the round,
// starts the game again hidden and the game replays and finishes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/e2e/e2e_support.h"

namespace {

constexpr DWORD kRunTimeoutMs = 40000;

// The server holds each request this many frames, so that a kill a few
// frames after an answer finds the next request taken and unanswered.
const EnvList kKnobs = {{"TEST_GAME_HOLD_FRAMES", "40"}, {"TEST_GAME_WIN", "25"}};

EnvList With(EnvList knobs, const std::string& name, const std::string& value) {
  knobs.emplace_back(name, value);
  return knobs;
}

std::vector<const TrafficLine*> TakenDown(const std::vector<TrafficLine>& traffic) {
  std::vector<const TrafficLine*> down;
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == kDown) down.push_back(&line);
  }
  return down;
}

std::string SavedRound(const RunTree& tree) {
  return tree.ReadFile(tree.Path("run/games/test_game/db_savef"));
}

bool HasTag(const std::string& text, const std::string& name) {
  return (text + "&").find("&" + name + "=&") != std::string::npos;
}

TEST(CasinoRestore, AGameKilledInTheMiddleOfARoundIsRestartedAndFinishesIt) {
  RunTree tree;
  // Killed in the second round, after its BEGINPLAYANSWER, while the
  // server holds ENDPLAY.
  const int casino = tree.StartCasino(
      "wait ENDPLAYANSWER\n"
      "wait BEGINPLAYANSWER\n"
      "frames 10\n"
      "kill\n"
      "wait ENDPLAYANSWER 20000\n"
      "wait CLIENTEXITANSWER 20000\n",
      With(kKnobs, "TEST_GAME_ROUNDS", "2"));
  ASSERT_EQ(WaitForExit(casino, kRunTimeoutMs), 0) << tree.ReadFile(tree.Traffic());

  const std::vector<TrafficLine> traffic = tree.ReadTraffic();
  const std::vector<const TrafficLine*> down = TakenDown(traffic);
  // The test game's client does not keep its count of rounds through a
  // restore, so the restarted game plays one more round after the restored
  // one.
  std::vector<std::string> commands;
  for (const TrafficLine* line : down) commands.push_back(line->command);
  ASSERT_EQ(commands, (std::vector<std::string>{
                          "CLIENTINITANSWER", "BEGINPLAYANSWER", "ENDPLAYANSWER", "BEGINPLAYANSWER",
                          // the restarted game replays the saved round ...
                          "CLIENTINITANSWER", "BEGINPLAYANSWER",
                          // ... and its server answers the held ENDPLAY
                          "ENDPLAYANSWER", "BEGINPLAYANSWER", "ENDPLAYANSWER", "CLIENTEXITANSWER"}))
      << tree.ReadFile(tree.Traffic());

  // The replay sends the first answer since the start and the round's own,
  // not the first round's.
  EXPECT_TRUE(HasTag(down[4]->text, "PLAYBACK")) << down[4]->text;
  EXPECT_TRUE(HasTag(down[5]->text, "PLAYBACKDONE")) << down[5]->text;
  EXPECT_EQ(TagValue(down[5]->text, "MONEYAMOUNT"), "3025.00");
  EXPECT_FALSE(HasTag(down[6]->text, "PLAYBACK")) << "the restored server's own answer";
  // The restarted game went on from the checkpoint's balance.
  EXPECT_EQ(TagValue(down[7]->text, "MONEYAMOUNT"), "3050.00");
  EXPECT_EQ(tree.ReadFile(tree.Wallet()), "name=Player\nstatus=ONLINE\nbalance=3075.00\n");

  // The restore reported its two parts and nothing else went wrong.
  const std::string record = tree.ReadFile(tree.Record());
  EXPECT_NE(
      record.find("box\tINFO\tPlayback info: Userid: 1 Game: TG\\nEvent data loaded (part 1)\t"),
      std::string::npos)
      << record;
  EXPECT_NE(
      record.find("box\tINFO\tPlayback info: Userid: 1 Game: TG\\nEvent data loaded (part 2)\t"),
      std::string::npos)
      << record;
  EXPECT_EQ(record.find("Playback error"), std::string::npos) << record;
  EXPECT_EQ(record.find("FATAL ERROR"), std::string::npos) << record;
  // The game deleted the round once it had restored it.
  EXPECT_EQ(SavedRound(tree), "");
}

TEST(CasinoRestore, AGameKilledBetweenRoundsIsNotRestarted) {
  RunTree tree;
  // After the only round, while the server holds CLIENTEXIT.
  const int casino = tree.StartCasino("wait ENDPLAYANSWER\nframes 10\nkill\n", kKnobs);
  EXPECT_EQ(WaitForExit(casino, kRunTimeoutMs), 1);

  const std::vector<TrafficLine> traffic = tree.ReadTraffic();
  EXPECT_EQ(TakenCount(traffic, "CLIENTINIT"), 1) << "started once";
  EXPECT_EQ(TakenCount(traffic, "CLIENTEXITANSWER"), 0);
  EXPECT_FALSE(platform::FileExists(tree.Path("run/games/test_game/db_savef")));
  EXPECT_EQ(tree.ReadFile(tree.Wallet()), "name=Player\nstatus=ONLINE\nbalance=3025.00\n");
}

TEST(CasinoRestore, AGameThatKeepsDyingWhileItRestoresIsGivenUpWithTheRoundSaved) {
  RunTree tree;
  // The first death, then one in every restart's replay.
  std::string script = "wait BEGINPLAYANSWER\nframes 10\nkill\n";
  for (int i = 0; i < 3; ++i) script += "wait CLIENTINIT 20000\nkill\n";
  const int casino = tree.StartCasino(script, kKnobs);
  EXPECT_EQ(WaitForExit(casino, kRunTimeoutMs), 1);

  const std::vector<TrafficLine> traffic = tree.ReadTraffic();
  EXPECT_EQ(TakenCount(traffic, "CLIENTINIT"), 4) << "the first start and three restarts";
  EXPECT_EQ(TakenCount(traffic, "ENDPLAYANSWER"), 0);
  // The round stays saved for the game's next start: its records, the
  // game's own, with the logged answers.
  const std::string saved = SavedRound(tree);
  ASSERT_GT(saved.size(), 76u);
  EXPECT_EQ(saved.substr(4, 3), std::string("TG\0", 3));
  EXPECT_EQ(saved.substr(36, 14), std::string("EXISTANCEFLAG\0", 14));
  EXPECT_NE(saved.find("command=BEGINPLAYANSWER&answer=ok&MONEYAMOUNT=3000.00"), std::string::npos);
  EXPECT_NE(saved.find("TGDATA"), std::string::npos);
  EXPECT_EQ(tree.ReadFile(tree.Wallet()), "name=Player\nstatus=ONLINE\nbalance=3000.00\n");
}

}  // namespace
