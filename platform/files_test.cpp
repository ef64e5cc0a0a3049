/*
 * Runs the platform file helpers against real entries on disk: plain files, links, a FIFO, a
 * directory and files past their bound. Tests that create entries first take a fresh runtime
 * directory, so names from one test can't reach another. One helper lists what a folder holds and
 * another builds the hostile entries. The refusal test then sends each of those through the
 * kind-aware readers and most of them through the kindless ones, checking both the result and what
 * was left in the caller's variables.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

// The names in dir without "." and "..", in whatever order readdir gives them, so a test that
// expects more than one name has to sort first. A folder that can't be opened gives an empty list.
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
  // The length is spelt out because the text holds a NUL: 7 letters and 3 more bytes make 10.
  // Built from the bare literal, the string would stop after "balance" and the binary bytes would
  // go untested.
  const std::string first("balance\0\x01\xff", 10);
  ASSERT_TRUE(platform::WriteFileAtomic(path, first.data(), first.size()));
  std::string got;
  ASSERT_TRUE(platform::ReadWholeFile(path, &got));
  EXPECT_EQ(got, first);
  // Three bytes over ten: a write in place without truncation would leave the old tail, and the
  // comparison below would show it.
  ASSERT_TRUE(platform::WriteFileAtomic(path, "new", 3));
  ASSERT_TRUE(platform::ReadWholeFile(path, &got));
  EXPECT_EQ(got, "new");
  // Zero bytes is a valid write. It leaves an empty file that reads back successfully, not a
  // missing one.
  ASSERT_TRUE(platform::WriteFileAtomic(path, "", 0));
  ASSERT_TRUE(platform::ReadWholeFile(path, &got));
  EXPECT_EQ(got, "");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"wallet"});
}

TEST(FilesTest, FailuresAreReported) {
  const std::string dir = platform::UseFreshRuntimeDir();
  // A marker value, so that a failed read which clears or partly fills the caller's string is
  // noticed.
  std::string got = "unchanged";
  EXPECT_FALSE(platform::ReadWholeFile(dir + "/missing", &got));
  EXPECT_EQ(got, "unchanged");
  // The atomic write doesn't create missing folders on the way; MakeDirectories has to come first.
  EXPECT_FALSE(platform::WriteFileAtomic(dir + "/no/such/folder/file", "x", 1));
  EXPECT_FALSE(platform::FileExists(dir + "/missing"));
}

// The hostile files a name can stand for; none may block or be read whole.
struct HostileCase {
  const char* name;
  const char* reason;  // in the refusal's text
};

// Makes the entry that the case name stands for. A name without a branch here returns false, so a
// new row in the table stops at the ASSERT_TRUE until its maker is added.
bool MakeHostile(const std::string& path, const std::string& name) {
  if (name == "fifo") return mkfifo(path.c_str(), 0600) == 0;
  if (name == "directory") return mkdir(path.c_str(), 0700) == 0;
  // The link itself is an ordinary entry; only following it leads to the endless device, so the
  // check has to be made on the target.
  if (name == "zero-link") return symlink("/dev/zero", path.c_str()) == 0;
  if (name == "sparse-2g" || name == "wallet-too-large") {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    // The shift is done in off_t because 2 << 30 is 2147483648, one more than a 32-bit int holds.
    // The other length is 65537, a single byte over the wallet bound of 65536.
    const off_t length = name == "sparse-2g" ? (off_t{2} << 30) : 64 * 1024 + 1;
    // ftruncate sets the length without writing data, so the 2 GiB file costs almost no disk space
    // or time.
    const bool ok = ftruncate(fd, length) == 0;
    close(fd);
    return ok;
  }
  return false;
}

TEST(FilesTest, WhatIsNoRegularFileOfItsSizeIsRefusedWithoutWaiting) {
  const std::string dir = platform::UseFreshRuntimeDir();
  const HostileCase cases[] = {
      {"fifo", "is a FIFO, not a regular file"},
      {"directory", "is a directory, not a regular file"},
      {"zero-link", "is a character device, not a regular file"},
      {"sparse-2g", "holds 2147483648 bytes, more than a wallet may (65536)"},
      {"wallet-too-large", "holds 65537 bytes, more than a wallet may (65536)"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name;
    ASSERT_TRUE(MakeHostile(path, c.name));

    std::string contents = "unchanged";
    std::string error;
    EXPECT_EQ(platform::ReadFileOfKind(path, platform::FileKind::Wallet, &contents, &error),
              platform::FileOpen::Refused);
    EXPECT_EQ(contents, "unchanged");
    // The whole message is compared, so the path, one space and the reason must match exactly.
    EXPECT_EQ(error, path + " " + c.reason);

    // Starts as a plausible descriptor, so the -1 expected below proves that the refusal wrote it.
    int fd = 7;
    uint64_t size = 7;
    // Called without an error string, which the refusal path has to accept.
    EXPECT_EQ(platform::OpenForReading(path, platform::FileKind::Wallet, &fd, &size),
              platform::FileOpen::Refused);
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(platform::OpenStreamForReading(path.c_str(), platform::FileKind::Wallet), nullptr);
    // Nor through the readers without a kind (the last is only too large
    // for a wallet), nor, but for the large files, to write.
    const std::string name = c.name;
    if (name == "wallet-too-large") continue;
    EXPECT_FALSE(platform::ReadWholeFile(path, &contents));
    EXPECT_EQ(platform::OpenFile(path.c_str(), "rb"), nullptr);
    if (name != "sparse-2g") {
      EXPECT_EQ(platform::OpenFile(path.c_str(), "w"), nullptr);
    }
  }
  // The large files are left as they were by the write refusals above.
  struct stat info;
  ASSERT_EQ(stat((dir + "/sparse-2g").c_str(), &info), 0);
  EXPECT_EQ(info.st_size, off_t{2} << 30);
}

TEST(FilesTest, ARegularFileWithinItsKindsBoundIsReadAndAMissingOneIsMissing) {
  const std::string dir = platform::UseFreshRuntimeDir();
  const std::string path = dir + "/wallet";
  const std::string text(65536, 'w');  // exactly the bound
  ASSERT_TRUE(platform::WriteFileAtomic(path, text.data(), text.size()));
  std::string contents;
  std::string error;
  EXPECT_EQ(platform::ReadFileOfKind(path, platform::FileKind::Wallet, &contents, &error),
            platform::FileOpen::Opened);
  EXPECT_EQ(contents, text);

  // A link to a regular file is read as the file.
  ASSERT_EQ(symlink(path.c_str(), (dir + "/link").c_str()), 0);
  EXPECT_EQ(platform::ReadFileOfKind(dir + "/link", platform::FileKind::Wallet, &contents),
            platform::FileOpen::Opened);
  EXPECT_EQ(contents, text);

  FILE* stream = platform::OpenStreamForReading(path.c_str(), platform::FileKind::Wallet);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(std::fgetc(stream), 'w');
  std::fclose(stream);

  // Each kind has its own bound.
  const std::string bigger(65537, 'o');
  ASSERT_TRUE(platform::WriteFileAtomic(path, bigger.data(), bigger.size()));
  // The same 65537 bytes are one too many for options and within the bound for a picture, so only
  // the kind decides the outcome.
  EXPECT_EQ(platform::ReadFileOfKind(path, platform::FileKind::Options, &contents, &error),
            platform::FileOpen::Refused);
  EXPECT_EQ(platform::ReadFileOfKind(path, platform::FileKind::Picture, &contents, &error),
            platform::FileOpen::Opened);

  EXPECT_EQ(platform::ReadFileOfKind(dir + "/none", platform::FileKind::Wallet, &contents, &error),
            platform::FileOpen::Missing);
  // Here path is a regular file, so the lookup fails because a component isn't a folder, not
  // because a name is absent. Both count as Missing.
  EXPECT_EQ(platform::ReadFileOfKind(path + "/below", platform::FileKind::Wallet, &contents),
            platform::FileOpen::Missing);
}

TEST(FilesTest, AFileThatTellsNoSizeIsReadWhole) {
  // /proc gives its files the size 0; their text is read all the same.
  std::string stat;
  EXPECT_EQ(platform::ReadFileOfKind("/proc/self/stat", platform::FileKind::Any, &stat),
            platform::FileOpen::Opened);
  // The line begins with the process id and the program name in parentheses. Finding the pid at
  // offset 0 shows that text was read despite the reported size.
  EXPECT_EQ(stat.find(std::to_string(getpid()) + " ("), 0u);
}

TEST(FilesTest, MakeDirectoriesMakesEveryLevel) {
  const std::string dir = platform::UseFreshRuntimeDir();
  const std::string deep = dir + "/games/craps/res";
  EXPECT_TRUE(platform::MakeDirectories(deep));
  EXPECT_TRUE(platform::MakeDirectories(deep));        // already there
  EXPECT_TRUE(platform::MakeDirectories(deep + "/"));  // trailing slash
  EXPECT_TRUE(platform::FileExists(deep));
  ASSERT_TRUE(platform::WriteFileAtomic(dir + "/file", "x", 1));
  // A regular file in the middle of the path can't be turned into a folder, so this fails instead
  // of replacing it.
  EXPECT_FALSE(platform::MakeDirectories(dir + "/file/below"));
  EXPECT_FALSE(platform::MakeDirectories(""));
}

TEST(FilesTest, ExecutableDirHoldsThisProgram) {
  // Depends on the test binary being called platform_test; renaming the build target breaks this
  // check.
  EXPECT_TRUE(platform::FileExists(platform::ExecutableDir() + "/platform_test"));
}

TEST(FilesTest, GetEnvGivesEmptyForUnset) {
  // The last argument overwrites a value inherited from the environment.
  setenv("CASINO_TEST_VALUE", "v", 1);
  EXPECT_EQ(platform::GetEnv("CASINO_TEST_VALUE"), "v");
  unsetenv("CASINO_TEST_VALUE");
  EXPECT_EQ(platform::GetEnv("CASINO_TEST_VALUE"), "");
  EXPECT_EQ(platform::GetEnv(nullptr), "");
}

}  // namespace
