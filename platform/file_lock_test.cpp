/*
 * Takes, contests and drops locks on files in a temporary folder made for each test. Two holders
 * in one process are enough, because flock ties a lock to each separate opening of the file and
 * not to the process.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("file-lock-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever a run that stopped early left under the same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(FileLockTest, OneHolderAtATimeAndFreeAgainOnceDropped) {
  platform::FileLock first, second;
  std::string error;
  ASSERT_EQ(platform::TryLockFile(Path("wallet.lock"), &first, &error),
            platform::LockResult::Locked)
      << error;
  EXPECT_TRUE(first.Held());
  EXPECT_TRUE(fs::is_regular_file(Path("wallet.lock")));
  // A second opening, even in the same process, finds it taken.
  EXPECT_EQ(platform::TryLockFile(Path("wallet.lock"), &second, &error),
            platform::LockResult::Busy);
  EXPECT_FALSE(second.Held());
  // Another lock file is another lock.
  platform::FileLock other;
  EXPECT_EQ(platform::TryLockFile(Path("root.lock"), &other, &error), platform::LockResult::Locked);

  platform::UnlockFile(&first);
  EXPECT_FALSE(first.Held());
  // The object that was refused as busy can be used again as it is.
  EXPECT_EQ(platform::TryLockFile(Path("wallet.lock"), &second, &error),
            platform::LockResult::Locked);
  platform::UnlockFile(&second);
  platform::UnlockFile(&other);
}

// The folder cannot be opened for writing, the link is not followed although its target is a
// regular file, and the last path lacks its parent folder, which O_CREAT does not make. Each
// reason must name the path.
TEST_F(FileLockTest, ALockFileThatIsNoRegularFileIsRefused) {
  fs::create_directories(Path("folder"));
  std::ofstream(Path("target")) << "";
  fs::create_symlink(Path("target"), Path("link"));
  for (const char* name : {"folder", "link", "missing/wallet.lock"}) {
    platform::FileLock lock;
    std::string error;
    EXPECT_EQ(platform::TryLockFile(Path(name), &lock, &error), platform::LockResult::Failed)
        << name;
    EXPECT_FALSE(lock.Held());
    EXPECT_NE(error.find(Path(name)), std::string::npos) << error;
  }
}

}  // namespace
