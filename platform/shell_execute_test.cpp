/*
 * Tests opening at two levels. ShellExecute is judged by its return value and by the lines it adds
 * to the file named in CASINO_RECORD, which needs the headless backend; the opener search, the
 * launch and the address conversions are called directly. Each fixture test gets a fresh folder_
 * for its records, scripts and pages, and TearDown unsets both variables so that no setting
 * reaches the next test.
 */
#include "platform/shell_execute.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/platform_test_support.h"

namespace {

class ShellExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = platform::UseFreshRuntimeDir(); }
  void TearDown() override {
    unsetenv("CASINO_NO_BROWSER");
    unsetenv("CASINO_RECORD");
  }
  std::string folder_;
};

TEST_F(ShellExecuteTest, HeadlessRecordsTheAddress) {
  const std::string record = folder_ + "/record";
  setenv("CASINO_RECORD", record.c_str(), 1);
  EXPECT_GT(
      ShellExecute(0, "open", "http://casino.example/help/cr.htm", nullptr, ".", SW_SHOWDEFAULT),
      32);
  // This makes the headless call report failure, yet the request is still recorded, as the second
  // expected line shows.
  setenv("CASINO_NO_BROWSER", "1", 1);
  EXPECT_LE(ShellExecute(0, "open", "help/bj.htm", nullptr, ".", SW_SHOWDEFAULT), 32);
  // A null file returns before anything is recorded, so the record has no third line.
  EXPECT_EQ(ShellExecute(0, "open", nullptr, nullptr, ".", SW_SHOWDEFAULT), 2);
  std::string contents;
  ASSERT_TRUE(platform::ReadWholeFile(record, &contents));
  EXPECT_EQ(contents, "open\thttp://casino.example/help/cr.htm\nopen\thelp/bj.htm\n");
}

TEST_F(ShellExecuteTest, NoOpenerOnThePathIsFileNotFound) {
  EXPECT_EQ(platform::detail::LaunchOpener("help/cr.htm", "", ""), 2);
  EXPECT_EQ(platform::detail::LaunchOpener("help/cr.htm", "", folder_ + ":/nonexistent"), 2);
}

TEST_F(ShellExecuteTest, OpenerFoundOnThePathGetsTheFileAsOneArgument) {
  // A stand-in opener that writes its arguments, one a line.
  const std::string bin = folder_ + "/bin";
  ASSERT_TRUE(platform::MakeDirectories(bin));
  const std::string out = folder_ + "/args";
  {
    std::ofstream script(bin + "/xdg-open");
    // The script writes to a temporary name and renames it at the end, so the polling below cannot
    // read half the output.
    script << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " << out << ".tmp\nmv " << out
           << ".tmp " << out << "\n";
  }
  // FindOpener accepts only an executable file, and a stream creates one without that permission.
  chmod((bin + "/xdg-open").c_str(), 0700);
  EXPECT_EQ(platform::detail::FindOpener("/nonexistent:" + bin), bin + "/xdg-open");
  // A shell would split this at the space and the semicolon and run the touch. Arriving as one
  // argument, it gives exactly one output line and no "pwned" file.
  const std::string file = "http://x.example/a b;$(touch " + folder_ + "/pwned)";
  EXPECT_GT(platform::detail::LaunchOpener(file, folder_, "/nonexistent:" + bin), 32);
  std::string contents;
  // The launch does not wait for the opener, so this looks up to 500 times, 10 ms apart: about
  // five seconds.
  for (int i = 0; i < 500 && !platform::ReadWholeFile(out, &contents); ++i) Sleep(10);
  EXPECT_EQ(contents, file + "\n");
  EXPECT_FALSE(platform::FileExists(folder_ + "/pwned"));
}

TEST_F(ShellExecuteTest, FileAddressesAreAbsoluteNormalAndEncoded) {
  EXPECT_EQ(platform::FileAddress("/tmp/run/games/craps/"), "file:///tmp/run/games/craps");
  EXPECT_EQ(platform::FileAddress("/a/./b/../c"), "file:///a/c");
  EXPECT_EQ(platform::FileAddress("/"), "file:///");
  // The % itself becomes %25, and a two-byte UTF-8 character is encoded byte by byte, as %C3%A9.
  EXPECT_EQ(platform::FileAddress("/my games/100%#?\xC3\xA9"),
            "file:///my%20games/100%25%23%3F%C3%A9");
  platform::ScopedWorkingFolder work;
  // Normalising "." leaves a trailing slash, which FileAddress strips, so both sides match.
  EXPECT_EQ(platform::FileAddress("."), platform::FileAddress(work.Root()));
  EXPECT_EQ(platform::FileAddress("help"), platform::FileAddress(work.Root()) + "/help");
}

TEST_F(ShellExecuteTest, AFileAddressNamesItsPathOrNothing) {
  // An empty path stands for a refused address: bad or cut-off percent digits, an encoded zero
  // byte, another host or another scheme.
  struct Case {
    const char* address;
    const char* path;
  } cases[] = {
      {"file:///my%20games/100%25/cr.htm", "/my games/100%/cr.htm"},
      {"file://localhost/a/b.htm", "/a/b.htm"},
      {"file:///a/b.htm#bets", "/a/b.htm"},
      {"file:///a/%zz.htm", ""},
      {"file:///a/b%2", ""},
      {"file:///a/%00.htm", ""},
      {"file://host/a.htm", ""},
      {"https://x.example/a.htm", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::detail::FileAddressPath(c.address), c.path) << c.address;
  }
  // A round trip: left unencoded, the # would end the path and the % would start an escape.
  const std::string odd = folder_ + "/a b%#/page.htm";
  EXPECT_EQ(platform::detail::FileAddressPath(platform::FileAddress(odd)), odd);
}

TEST_F(ShellExecuteTest, AMissingLocalFileIsNotFoundAndOneThatIsThereOpens) {
  const std::string record = folder_ + "/record";
  setenv("CASINO_RECORD", record.c_str(), 1);
  const std::string page = folder_ + "/help page.htm";
  // The temporary stream closes at the end of this statement, so the page is complete on disk
  // before ShellExecute looks for it.
  std::ofstream(page) << "<p>help</p>\n";
  EXPECT_GT(
      ShellExecute(0, "open", platform::FileAddress(page).c_str(), nullptr, ".", SW_SHOWDEFAULT),
      32);
  // The missing page gives 2 but is recorded all the same.
  EXPECT_EQ(ShellExecute(0, "open", platform::FileAddress(folder_ + "/gone.htm").c_str(), nullptr,
                         ".", SW_SHOWDEFAULT),
            2);
  std::string contents;
  ASSERT_TRUE(platform::ReadWholeFile(record, &contents));
  EXPECT_EQ(contents, "open\t" + platform::FileAddress(page) + "\nopen\t" +
                          platform::FileAddress(folder_ + "/gone.htm") + "\n");
}

TEST(WinHelpTest, DoesNothing) { EXPECT_EQ(WinHelp(0, "../../CASINO.HLP", HELP_QUIT, 0), 1); }

}  // namespace
