/*
 * Checks which folder platform::RuntimeDir picks and which it refuses. Each test starts with a
 * fresh folder in base, points the environment at a path below it and calls RuntimeDir; a refusal
 * shows as an empty result with a reason in the error string. The environment belongs to the whole
 * process, so each test sets the variables it relies on.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

class RuntimeDirTest : public ::testing::Test {
 protected:
  void SetUp() override { base = platform::UseFreshRuntimeDir(); }
  void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }
  std::string base;
};

// Keeps only the permission bits. A path that stat cannot examine gives 0, which never equals the
// expected 0700, so a folder that was not created fails the check too.
mode_t ModeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST_F(RuntimeDirTest, ChosenFromTheEnvironmentInOrder) {
  const std::string own = base + "/own/deeper";
  setenv("CASINO_RUNTIME_DIR", own.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
  // The old text shows that a successful call clears the string.
  std::string error = "stale";
  EXPECT_EQ(platform::RuntimeDir(&error), own);
  EXPECT_EQ(error, "");
  EXPECT_EQ(ModeOf(own), 0700u);

  unsetenv("CASINO_RUNTIME_DIR");
  EXPECT_EQ(platform::RuntimeDir(), base + "/casino");
  EXPECT_EQ(ModeOf(base + "/casino"), 0700u);

  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(platform::RuntimeDir(), "/tmp/casino-" + std::to_string(getuid()));
}

TEST_F(RuntimeDirTest, FolderOthersMayWriteIsRefused) {
  const std::string open = base + "/open";
  ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
  // mkdir's mode is cut down by the umask (0777 under 022 becomes 0755), so chmod sets the exact
  // bits.
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  setenv("CASINO_RUNTIME_DIR", open.c_str(), 1);
  std::string error;
  EXPECT_EQ(platform::RuntimeDir(&error), "");
  EXPECT_NE(error.find(open), std::string::npos) << error;
  EXPECT_NE(error.find("0777"), std::string::npos) << error;

  // Nothing is published or reachable there.
  WNDCLASS windowClass = {0, DefWindowProc, nullptr, "Refused"};
  ASSERT_TRUE(RegisterClass(&windowClass));
  // The window must still be created; only its socket stays away.
  ASSERT_NE(CreateWindow("Refused", "r", 0, 0, 0, 1, 1, 0, nullptr, nullptr), 0u);
  EXPECT_FALSE(platform::FileExists(open + "/" + std::to_string(getpid()) + ".sock"));

  ASSERT_EQ(chmod(open.c_str(), 0755), 0);  // read-only for others is fine
  EXPECT_EQ(platform::RuntimeDir(), open);
}

TEST_F(RuntimeDirTest, FolderOfAnotherUserIsRefused) {
  // Only a privileged process can chown a folder to another user.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  const std::string foreign = base + "/foreign";
  ASSERT_EQ(mkdir(foreign.c_str(), 0700), 0);
  ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
  setenv("CASINO_RUNTIME_DIR", foreign.c_str(), 1);
  std::string error;
  EXPECT_EQ(platform::RuntimeDir(&error), "");
  EXPECT_NE(error.find("another user"), std::string::npos) << error;
}

TEST_F(RuntimeDirTest, AFileIsNoFolder) {
  const std::string file = base + "/file";
  ASSERT_TRUE(platform::WriteFileAtomic(file, "x", 1));
  setenv("CASINO_RUNTIME_DIR", file.c_str(), 1);
  std::string error;
  EXPECT_EQ(platform::RuntimeDir(&error), "");
  EXPECT_FALSE(error.empty());
}

}  // namespace
