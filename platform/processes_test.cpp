/*
 * Runs real child processes to check how they are started, polled, killed and reported. Children
 * write what they see into the fresh runtime folder, and the test reads it once WaitFor has
 * collected them.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <string>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

// Gives up after 2000 polls 5 ms apart, about 10 seconds. The result is then still -1, which no
// expected status equals.
int WaitFor(int pid) {
  int status = -1;
  for (int i = 0; i < 2000 && platform::PollProcess(pid, &status) == 0; ++i) usleep(5000);
  return status;
}

// The shell's $0 shows argv[0] is the program as given, and pwd shows the folder. One variable is
// inherited, one replaced and one added; exit 3 must come back as the status.
TEST(ProcessesTest, ChildRunsInItsFolderWithTheExtraEnvironment) {
  const std::string dir = platform::UseFreshRuntimeDir();
  setenv("CASINO_KEPT", "kept", 1);
  setenv("CASINO_REPLACED", "old", 1);
  std::string error;
  const int pid = platform::SpawnProcess(
      "/bin/sh",
      {"-c", "echo \"$0|$(pwd)|$CASINO_KEPT|$CASINO_REPLACED|$CASINO_ADDED\" > out; exit 3"}, dir,
      {{"CASINO_REPLACED", "new"}, {"CASINO_ADDED", "added"}}, &error);
  ASSERT_GT(pid, 0) << error;
  EXPECT_EQ(WaitFor(pid), 3);
  std::string out;
  ASSERT_TRUE(platform::ReadWholeFile(dir + "/out", &out));
  EXPECT_EQ(out, "/bin/sh|" + dir + "|kept|new|added\n");
  EXPECT_EQ(platform::PollProcess(pid, nullptr), -1);  // collected already
  unsetenv("CASINO_KEPT");
  unsetenv("CASINO_REPLACED");
}

// The bare name "sleep" has no slash, so this also covers the PATH lookup.
TEST(ProcessesTest, KilledChildReportsTheSignal) {
  const int pid = platform::SpawnProcess("sleep", {"30"}, "", {});
  ASSERT_GT(pid, 0);
  int status = 0;
  EXPECT_EQ(platform::PollProcess(pid, &status), 0);
  EXPECT_TRUE(platform::ProcessExists(pid));
  platform::KillProcess(pid);
  EXPECT_EQ(WaitFor(pid), 128 + SIGKILL);
  // WaitFor has collected the child, so its id no longer names a process.
  EXPECT_FALSE(platform::ProcessExists(pid));
  EXPECT_TRUE(platform::ProcessExists(getpid()));
  EXPECT_FALSE(platform::ProcessExists(0));
  EXPECT_FALSE(platform::ProcessExists(-1));
}

// Covers both a missing program and a missing working folder: each must give -1 and fill in the
// error.
TEST(ProcessesTest, ProgramThatCannotStartGivesAReason) {
  const std::string dir = platform::UseFreshRuntimeDir();
  std::string error;
  EXPECT_EQ(platform::SpawnProcess(dir + "/missing", {}, "", {}, &error), -1);
  EXPECT_NE(error.find("missing"), std::string::npos);
  error.clear();
  EXPECT_EQ(platform::SpawnProcess("/bin/true", {}, dir + "/no-such-folder", {}, &error), -1);
  EXPECT_FALSE(error.empty());
}

TEST(ProcessesTest, ChildDoesNotInheritTheBusSockets) {
  const std::string dir = platform::UseFreshRuntimeDir();
  WNDCLASS windowClass = {0, DefWindowProc, nullptr, "Listening"};
  ASSERT_TRUE(RegisterClass(&windowClass));
  // Creating a window opens this process's bus socket. The check below proves it exists, as
  // otherwise finding no socket in the child would show nothing.
  ASSERT_NE(CreateWindow("Listening", "l", 0, 0, 0, 1, 1, 0, nullptr, nullptr), 0u);
  ASSERT_TRUE(platform::FileExists(dir + "/" + std::to_string(getpid()) + ".sock"));
  // The shell lists the targets of its own descriptors; an inherited socket would read as
  // "socket:" and a number.
  const int pid = platform::SpawnProcess(
      "/bin/sh", {"-c", "for f in /proc/$$/fd/*; do readlink \"$f\" || true; done > fds"}, dir, {});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitFor(pid), 0);
  std::string fds;
  ASSERT_TRUE(platform::ReadWholeFile(dir + "/fds", &fds));
  EXPECT_EQ(fds.find("socket:"), std::string::npos) << fds;
}

}  // namespace
