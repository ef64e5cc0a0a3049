// A game ended from outside: a termination signal in the middle of a round
// ends it as its window's close does (the options written, no refusal box),
// and a hidden game whose casino was killed ends within its ping interval
// and a few seconds (a shown one's ping finds out: see the casino tests).
#include <signal.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "tests/e2e/e2e_support.h"

namespace {

constexpr const char* kGameClass = "CasinoTestGame";
// The frame pings its main client this often, and the game may outlive it
// by this much more (the shell's grace), plus time for a loaded machine.
constexpr DWORD kPingIntervalMs = 3000;
constexpr DWORD kOrphanBoundMs = kPingIntervalMs + 2000 + 5000;

// Slow rounds, so that "in the middle of a round" lasts.
const EnvList kKnobs = {
    {"TEST_GAME_ROUNDS", "3"}, {"TEST_GAME_HOLD_FRAMES", "100"}, {"TEST_GAME_WIN", "25"}};

bool Taken(const RunTree& tree, const std::string& command, int count = 1) {
  return TakenCount(tree.ReadTraffic(), command) >= count;
}

int GamePid() {
  const HWND window = FindWindow(kGameClass, nullptr);
  return window ? static_cast<int>(GetWindowProcessId(window)) : 0;
}

TEST(GameEnd, ATerminationSignalInTheMiddleOfARoundEndsTheGameAsItsCloseDoes) {
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(number);
    RunTree tree;
    const std::string options = tree.Path("run/games/test_game/TestGame.cfg");
    const int casino = tree.StartCasino("", kKnobs);
    ASSERT_GT(casino, 0);
    // The round's BEGINPLAY is answered; its ENDPLAY is held by the server.
    ASSERT_TRUE(WaitUntil(20000, [&] { return Taken(tree, "BEGINPLAYANSWER"); }));
    const int game = GamePid();
    ASSERT_GT(game, 0);
    ASSERT_FALSE(platform::FileExists(options));
    ASSERT_EQ(kill(game, number), 0);

    EXPECT_TRUE(WaitUntil(10000, [&] { return ProcessEnded(game); }));
    EXPECT_NE(WaitForExit(casino, 10000), -1000);
    // The shut-down ran: the options are written. No round was finished and
    // no close was asked of the server (which would be refused mid-round).
    EXPECT_TRUE(platform::FileExists(options));
    const std::vector<TrafficLine> traffic = tree.ReadTraffic();
    EXPECT_EQ(TakenCount(traffic, "ENDPLAYANSWER"), 0) << tree.ReadFile(tree.Traffic());
    EXPECT_EQ(TakenCount(traffic, "CLIENTEXIT"), 0);
    EXPECT_EQ(tree.ReadFile(tree.Record()).find("box\t"), std::string::npos)
        << tree.ReadFile(tree.Record());
  }
}

// Restarted hidden to restore its round, the game is not active: its frame
// does not ping. Killing casino then must end it all the same.
TEST(GameEnd, AHiddenRestoringGameWhoseCasinoWasKilledEndsAllTheSame) {
  RunTree tree;
  const int casino = tree.StartCasino(
      "wait BEGINPLAYANSWER\nframes 10\nkill\nwait CLIENTINITANSWER 20000\n", kKnobs);
  ASSERT_GT(casino, 0);
  ASSERT_TRUE(WaitUntil(20000, [&] { return Taken(tree, "CLIENTINITANSWER", 2); }))
      << tree.ReadFile(tree.Traffic());
  const int restored = GamePid();
  ASSERT_GT(restored, 0);
  platform::KillProcess(casino);
  EXPECT_EQ(WaitForExit(casino, 5000), 128 + SIGKILL);
  EXPECT_TRUE(WaitUntil(kOrphanBoundMs, [&] { return ProcessEnded(restored); }));
  if (!ProcessEnded(restored)) platform::KillProcess(restored);
}

}  // namespace
