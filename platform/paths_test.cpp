/*
 * Checks how path spellings with backslashes or the wrong case resolve against real files, and
 * that opening a file follows the same resolution. The fixture makes a working folder two levels
 * below a root, and SetUp then puts two small files under that root, each with its own text.
 * Relative paths in the tests start with "../../" to climb from the working folder to the root.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

// A private folder that is the working folder while the test runs.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Touch(root_ + "/Casino.cfg", "root");
    Touch(root_ + "/wav/C_Chip.WAV", "chip");
  }
  static void Touch(const std::string& path, const char* text) {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
  }
  static std::string Contents(FILE* f) {
    // Reads at most 63 bytes, enough for the short texts used here, and closes f, so the caller
    // must not use it again.
    char buffer[64] = {};
    const size_t got = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    return std::string(buffer, got);
  }
  // Must stay declared before root_, which is initialised from it.
  platform::ScopedWorkingFolder folder_{"Games/Craps", {"wav"}};
  const std::string root_ = folder_.Root();
};

TEST_F(PathsTest, TranslatesSlashesAndCaseFolderByFolder) {
  struct Case {
    const char* given;
    const char* expected;
  } cases[] = {
      {"..\\..\\Casino.cfg", "../../Casino.cfg"},
      {"..\\..\\casino.CFG", "../../Casino.cfg"},
      {"../../WAV/c_chip.wav", "../../wav/C_Chip.WAV"},
      {"..\\..\\games\\CRAPS", "../../Games/Craps"},
      // No match: the rest is kept as given.
      {"..\\..\\Sounds\\x.wav", "../../Sounds/x.wav"},
      {"../../wav/new.wav", "../../wav/new.wav"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::TranslatePath(c.given), c.expected) << c.given;
  }
  EXPECT_EQ(platform::TranslatePath((root_ + "/GAMES/craps").c_str()), root_ + "/Games/Craps");
}

TEST_F(PathsTest, AmongSeveralCaseMatchesTheFirstInSortedOrderWins) {
  // Needs a disk that keeps names differing only in case apart. c_Chip.wav then has three
  // candidates, and upper-case letters sort before lower-case ones: C_CHIP.wav, C_Chip.WAV,
  // c_chip.wav.
  Touch(root_ + "/wav/c_chip.wav", "lower");
  Touch(root_ + "/wav/C_CHIP.wav", "upper");
  // The exact spelling always wins; otherwise "C_CHIP.wav" sorts first.
  EXPECT_EQ(platform::TranslatePath("../../wav/c_chip.wav"), "../../wav/c_chip.wav");
  EXPECT_EQ(platform::TranslatePath("../../wav/c_Chip.wav"), "../../wav/C_CHIP.wav");
}

TEST_F(PathsTest, OpenFileReadsThroughMismatchedCaseAndWritesTheGivenNameInTheMatchedFolder) {
  FILE* read = platform::OpenFile("..\\..\\WAV\\c_chip.wav", "rb");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Contents(read), "chip");

  FILE* write = platform::OpenFile("..\\..\\WAV\\New.cfg", "w");
  ASSERT_NE(write, nullptr);
  std::fputs("new", write);
  std::fclose(write);
  // stat gets the exact spelling, so it shows that New.cfg kept its case while WAV led to wav.
  struct stat info;
  EXPECT_EQ(stat((root_ + "/wav/New.cfg").c_str(), &info), 0);

  // Writing over an existing file of another case replaces that file.
  write = platform::OpenFile("..\\..\\CASINO.CFG", "wt");
  ASSERT_NE(write, nullptr);
  std::fputs("over", write);
  std::fclose(write);
  read = platform::OpenFile("../../Casino.cfg", "rt");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Contents(read), "over");

  // Opening for writing creates no missing folder.
  EXPECT_EQ(platform::OpenFile("..\\..\\missing\\x.cfg", "w"), nullptr);
  EXPECT_EQ(platform::OpenFile("missing.cfg", "r"), nullptr);
}

}  // namespace
