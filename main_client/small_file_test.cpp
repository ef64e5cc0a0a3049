// Small files: read when they are regular and small, refused at once when
// they are anything else, however large or slow they would be to read.
#include "main_client/small_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "platform/platform_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(SmallFile, OnlyASmallRegularFileIsRead) {
  platform::ScopedWorkingFolder folder;
  std::ofstream("small") << "balance=1.00\n";
  // One byte more than the 100 that the reads below allow.
  std::ofstream("large") << std::string(101, 'x');
  fs::create_symlink("small", "link");
  fs::create_symlink("gone", "dangling");
  // The kind is that of the link's target, a device here, whose data would never end.
  fs::create_symlink("/dev/zero", "zero");
  fs::create_directory("folder");
  // Opening a fifo to read blocks until a writer comes, so a reader that opened before looking at
  // the kind would hang here.
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  {
    // Sparse: large on paper, nothing on disk.
    std::ofstream sparse("sparse", std::ios::binary);
    // One byte written at offset 2^31 - 1 makes the file exactly 2^31 bytes long.
    sparse.seekp((1LL << 31) - 1);
    sparse.put('\0');
  }

  const struct {
    const char* name;
    SmallFileRead result;
    const char* reason;
  } cases[] = {
      {"small", SmallFileRead::Read, ""},
      {"link", SmallFileRead::Read, ""},
      {"missing", SmallFileRead::Missing, ""},
      {"dangling", SmallFileRead::Missing, ""},
      {"large", SmallFileRead::Refused, "larger than 100 bytes"},
      {"sparse", SmallFileRead::Refused, "larger than 100 bytes"},
      {"zero", SmallFileRead::Refused, "not a regular file"},
      {"folder", SmallFileRead::Refused, "not a regular file"},
      {"fifo", SmallFileRead::Refused, "not a regular file"},
  };
  for (const auto& c : cases) {
    // The marker shows that contents is left alone unless the result is Read.
    std::string contents = "unchanged", error;
    EXPECT_EQ(ReadSmallFile(c.name, 100, &contents, &error), c.result) << c.name;
    if (c.result == SmallFileRead::Read) {
      EXPECT_EQ(contents, "balance=1.00\n") << c.name;
    } else {
      EXPECT_EQ(contents, "unchanged") << c.name;
      // For the Missing cases the reason is empty and found in any string, so this asks nothing of
      // their error.
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
  }
}

}  // namespace
