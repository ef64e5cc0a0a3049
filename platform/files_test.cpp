#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* folder = opendir(dir.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(folder);
  }
  return names;
}

TEST(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
  const std::string dir = platform::UseFreshRuntimeDir();
  const std::string path = dir + "/wallet";
  const std::string first("balance\0\x01\xff", 10);
  ASSERT_TRUE(platform::WriteFileAtomic(path, first.data(), first.size()));
  std::string got;
  ASSERT_TRUE(platform::ReadWholeFile(path, &got));
  EXPECT_EQ(got, first);
  ASSERT_TRUE(platform::WriteFileAtomic(path, "new", 3));
  ASSERT_TRUE(platform::ReadWholeFile(path, &got));
  EXPECT_EQ(got, "new");
  ASSERT_TRUE(platform::WriteFileAtomic(path, "", 0));
  ASSERT_TRUE(platform::ReadWholeFile(path, &got));
  EXPECT_EQ(got, "");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"wallet"});
}

TEST(FilesTest, FailuresAreReported) {
  const std::string dir = platform::UseFreshRuntimeDir();
  std::string got = "unchanged";
  EXPECT_FALSE(platform::ReadWholeFile(dir + "/missing", &got));
  EXPECT_EQ(got, "unchanged");
  EXPECT_FALSE(platform::WriteFileAtomic(dir + "/no/such/folder/file", "x", 1));
  EXPECT_FALSE(platform::FileExists(dir + "/missing"));
}

TEST(FilesTest, MakeDirectoriesMakesEveryLevel) {
  const std::string dir = platform::UseFreshRuntimeDir();
  const std::string deep = dir + "/games/craps/res";
  EXPECT_TRUE(platform::MakeDirectories(deep));
  EXPECT_TRUE(platform::MakeDirectories(deep));      // already there
  EXPECT_TRUE(platform::MakeDirectories(deep + "/"));  // trailing slash
  EXPECT_TRUE(platform::FileExists(deep));
  ASSERT_TRUE(platform::WriteFileAtomic(dir + "/file", "x", 1));
  EXPECT_FALSE(platform::MakeDirectories(dir + "/file/below"));
  EXPECT_FALSE(platform::MakeDirectories(""));
}

TEST(FilesTest, ExecutableDirHoldsThisProgram) {
  EXPECT_TRUE(platform::FileExists(platform::ExecutableDir() + "/platform_test"));
}

TEST(FilesTest, GetEnvGivesEmptyForUnset) {
  setenv("CASINO_TEST_VALUE", "v", 1);
  EXPECT_EQ(platform::GetEnv("CASINO_TEST_VALUE"), "v");
  unsetenv("CASINO_TEST_VALUE");
  EXPECT_EQ(platform::GetEnv("CASINO_TEST_VALUE"), "");
  EXPECT_EQ(platform::GetEnv(nullptr), "");
}

}  // namespace
