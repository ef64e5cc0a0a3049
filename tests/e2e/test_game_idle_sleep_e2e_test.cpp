// The test game on the idle-sleep frame (test_game_idle_sleep) with the real casino,
// headless: its rounds, the 5000 ms check that finds a killed main client,
// and its two options files, which only a run that read them writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/test_game_e2e_support.h"

namespace {

using namespace test_game_e2e;

constexpr const char* kGame = "test_game_idle_sleep";
constexpr const char* kClass = "CasinoTestGameIdleSleep";
constexpr DWORD kRunTimeoutMs = 25000;
constexpr DWORD kCheckInterval = 5000;

std::string SharedCfg(const RunTree& tree) { return tree.Path("run/Casino.cfg"); }
std::string OwnCfg(const RunTree& tree) {
  return tree.Path("run/games/test_game_idle_sleep/TestGameIdleSleep.cfg");
}

TEST(TestGameIdleSleepEndToEnd, PlaysItsRoundsAndWritesBothOptionsFilesAtAnOrderlyEnd) {
  RunTree tree;
  const int casino =
      tree.StartCasino("", {{"TEST_GAME_ROUNDS", "3"}, {"TEST_GAME_WIN", "25"}}, false, kGame);
  ASSERT_EQ(WaitForExit(casino, kRunTimeoutMs), 0);

  const std::vector<TrafficLine> traffic = tree.ReadTraffic();
  EXPECT_EQ(TakenCommands(traffic), Skeleton(3));
  EXPECT_EQ(FirstTakenTag(traffic, "BEGINPLAYANSWER", "MONEYAMOUNT"), "3000.00");
  EXPECT_EQ(tree.ReadFile(tree.Wallet()), "name=Player\nstatus=ONLINE\nbalance=3075.00\n");
  EXPECT_EQ(tree.ReadFile(tree.Record()).find("box\t"), std::string::npos) << "no box was shown";
  EXPECT_EQ(tree.ReadFile(SharedCfg(tree)), std::string("\1\0\1\0\1\0\1\0\0\0", 10));
  EXPECT_EQ(tree.ReadFile(OwnCfg(tree)), std::string("\1\0\1\0", 4));
  EXPECT_FALSE(platform::FileExists(tree.Path("run/games/test_game_idle_sleep/TestGame.cfg")));
}

TEST(TestGameIdleSleepEndToEnd, AKilledMainClientEndsItWithItsBoxWithinTheCheck) {
  RunTree tree;
  const int casino = tree.StartCasino("", {{"TEST_GAME_ROUNDS", "0"}}, false, kGame);
  ASSERT_GT(casino, 0);
  ASSERT_TRUE(WaitUntil(10000, [&] { return TrafficHasTaken(tree, "BEGINPLAY"); }));
  const HWND gameWindow = FindWindow(kClass, nullptr);
  ASSERT_NE(gameWindow, 0u);
  const int game = static_cast<int>(GetWindowProcessId(gameWindow));

  platform::KillProcess(casino);
  const DWORD killedAt = timeGetTime();
  WaitForExit(casino, 5000);

  // The next check, at most 5000 ms away, finds no main client.
  EXPECT_TRUE(WaitUntil(kCheckInterval + 3000, [&] {
    return RecordHasBox(tree, "FATAL ERROR", "Connection with mainclient is lost");
  })) << tree.ReadFile(tree.Record());
  EXPECT_LE(timeGetTime() - killedAt, kCheckInterval + 3000);
  EXPECT_TRUE(WaitUntil(5000, [&] { return ProcessEnded(game); }));
  if (!ProcessEnded(game)) platform::KillProcess(game);
  // It ended without its shut-down: neither options file was written.
  EXPECT_FALSE(platform::FileExists(OwnCfg(tree)));
  EXPECT_FALSE(platform::FileExists(SharedCfg(tree)));
}

TEST(TestGameIdleSleepEndToEnd, ASecondStartLeavesBothOptionsFilesAsTheyWere) {
  RunTree tree;
  const std::string sharedBytes("\0\0\1\0\0\0\1\0\0\0", 10);
  const std::string ownBytes("\0\0", 2);  // short: any write would lengthen it
  tree.WriteFile(SharedCfg(tree), sharedBytes);
  tree.WriteFile(OwnCfg(tree), ownBytes);

  const int casino = tree.StartCasino("", {{"TEST_GAME_ROUNDS", "0"}}, false, kGame);
  ASSERT_GT(casino, 0);
  ASSERT_TRUE(WaitUntil(10000, [&] { return TrafficHasTaken(tree, "BEGINPLAY"); }));
  const HWND first = FindWindow(kClass, nullptr);
  ASSERT_NE(first, 0u);

  const int second = tree.StartGameAlone({}, kGame);
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second, 10000), 0);
  EXPECT_EQ(tree.ReadFile(SharedCfg(tree)), sharedBytes);
  EXPECT_EQ(tree.ReadFile(OwnCfg(tree)), ownBytes);
  const std::string record = tree.ReadFile(tree.Record());
  EXPECT_EQ(record.find("box\t"), std::string::npos) << record;
  EXPECT_NE(record.find("raise\tTest Game B"), std::string::npos) << record;
  EXPECT_EQ(FindWindow(kClass, nullptr), first);

  PostMessage(first, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForExit(casino, 20000), 0);
}

TEST(TestGameIdleSleepEndToEnd, AStartWithoutAMainClientSaysSoAndWritesNoOptionsFile) {
  RunTree tree;
  const int game = tree.StartGameAlone({}, kGame);
  ASSERT_GT(game, 0);
  EXPECT_EQ(WaitForExit(game, 10000), 0);
  EXPECT_TRUE(RecordHasBox(tree, "FATAL ERROR", "Cannot find local Main Client!"))
      << tree.ReadFile(tree.Record());
  EXPECT_FALSE(platform::FileExists(OwnCfg(tree)));
  EXPECT_FALSE(platform::FileExists(SharedCfg(tree)));
}

// Dialog 106 of the card-table kit over the table: what OK changes is in
// both files after the run, and the next start reads it (its dialog opens
// with those boxes, so an OK that changes nothing writes them again).
TEST(TestGameIdleSleepEndToEnd, Dialog106ChangesTheOptionsThatTheNextStartReads) {
  struct Run {
    const char* steps;        // the dialog's script
    std::string shared, own;  // both files after the run
  };
  const Run runs[] = {
      {"uncheck 1008;uncheck 105;uncheck 1010;press 1", std::string("\1\0\0\0\1\0\1\0\0\0", 10),
       std::string("\0\0\0\0", 4)},
      {"press 1", std::string("\1\0\0\0\1\0\1\0\0\0", 10), std::string("\0\0\0\0", 4)},
      {"check 1010;uncheck 1006;press 2", std::string("\1\0\0\0\1\0\1\0\0\0", 10),
       std::string("\0\0\0\0", 4)},  // Cancel changes nothing
      {"check 1010;uncheck 1006;press 1", std::string("\1\0\0\0\0\0\1\0\0\0", 10),
       std::string("\0\0\1\0", 4)},
  };
  RunTree tree;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.steps);
    const std::string script =
        std::string("wait BEGINPLAYANSWER\ndialog ") + run.steps + "\nkey O\nframes 5\nclose\n";
    const int casino = tree.StartCasino(script, {{"TEST_GAME_ROUNDS", "0"}}, false, kGame);
    ASSERT_GT(casino, 0);
    ASSERT_EQ(WaitForExit(casino, 20000), 0);
    EXPECT_EQ(tree.ReadFile(SharedCfg(tree)), run.shared);
    EXPECT_EQ(tree.ReadFile(OwnCfg(tree)), run.own);
  }
  const std::string record = tree.ReadFile(tree.Record());
  EXPECT_EQ(Occurrences(record, "dialog\tTest Game B Configuration"),
            static_cast<int>(std::size(runs)))
      << record;
}

}  // namespace
