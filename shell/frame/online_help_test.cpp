// The help page's address, the note for an offline player and the box when
// no browser opens it (the headless record shows what was opened).
#include "shell/frame/online_help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/shell_execute.h"
#include "platform/platform_test_support.h"
#include "shell/account/player_record.h"

namespace {

// Gives each test its own working folder with a single installed page, help/cr.htm, so a test can
// name a page that is there or one that is missing.
class OnlineHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = folder_.Path("record.txt");
    platform::SetEnv("CASINO_RECORD", record_.c_str());
    platform::SetEnv("CASINO_HELP_SITE", "");
    platform::SetEnv("CASINO_NO_BROWSER", "");
    platform::ClearRecordedBoxes();
    // The form is shared by the whole program; a page or title set by an earlier test must not
    // carry over.
    helpForm = HelpForm{};
    ASSERT_TRUE(platform::MakeDirectories(folder_.Path("help")));
    // The temporary stream is closed at the end of this statement, so the page is complete on disk
    // before the test begins.
    std::ofstream(folder_.Path("help/cr.htm")) << "<p>Craps</p>\n";
  }
  // The installed page's address, as the working folder gives it.
  std::string LocalSite() const { return platform::FileAddress(folder_.Root()); }
  std::string Record() const {
    std::string text;
    platform::ReadWholeFile(record_, &text);
    return text;
  }
  platform::ScopedWorkingFolder folder_;
  std::string record_;
};

TEST_F(OnlineHelpTest, TheSiteComesFromTheEnvironmentOrTheWorkingFolder) {
  EXPECT_EQ(helpSiteAddress(), LocalSite());
  // Searching backwards from position 0 can only match at the start, so this checks the prefix.
  EXPECT_EQ(helpSiteAddress().rfind("file:///", 0), 0u) << helpSiteAddress();
  platform::SetEnv("CASINO_HELP_SITE", "http://localhost:8000");
  EXPECT_EQ(helpSiteAddress(), "http://localhost:8000");
  // This page is not installed in the folder, yet no box is expected, because the site is now a
  // web address.
  helpForm.page = "help/bj.htm";
  playerRecord.SetStatus("ONLINE");
  ShowOnlineHelp();
  EXPECT_NE(Record().find("open\thttp://localhost:8000/help/bj.htm"), std::string::npos)
      << Record();
  EXPECT_TRUE(platform::RecordedBoxes().empty());
}

TEST_F(OnlineHelpTest, OnlyTheExactOfflineStatusShowsTheNoteFirst) {
  // The comparison is exact: lower case, a trailing space and an empty status all go without the
  // note.
  for (const char* status : {"OFFLINE", "offline", "OFFLINE ", ""}) {
    platform::ClearRecordedBoxes();
    playerRecord.SetStatus(status);
    ShowOnlineHelp();
    const bool note = std::string(status) == "OFFLINE";
    // The count also shows that the page opened, since a failure would add a box of its own.
    ASSERT_EQ(platform::RecordedBoxes().size(), note ? 1u : 0u) << status;
    if (note) {
      EXPECT_EQ(platform::RecordedBoxes()[0].title, "Help");
      EXPECT_EQ(platform::RecordedBoxes()[0].flags, UINT{MB_SETFOREGROUND});
    }
  }
  EXPECT_NE(Record().find("open\t" + LocalSite() + "/help/cr.htm\n"), std::string::npos)
      << Record();
}

TEST_F(OnlineHelpTest, AMissingLocalPageShowsWhereToGoByHand) {
  playerRecord.SetStatus("ONLINE");
  helpForm.page = "help/bj.htm";  // not installed here
  ShowOnlineHelp();
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u) << Record();
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "ERROR");
  EXPECT_NE(platform::RecordedBoxes()[0].text.find(LocalSite() + "/help/"), std::string::npos);
}

TEST_F(OnlineHelpTest, NoBrowserShowsWhereToGoByHand) {
  // The default page is installed here, so the failure can only come from this setting.
  platform::SetEnv("CASINO_NO_BROWSER", "1");
  playerRecord.SetStatus("ONLINE");
  helpForm.errorTitle = "Error";
  ShowOnlineHelp();
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
  const platform::RecordedBox& box = platform::RecordedBoxes()[0];
  EXPECT_EQ(box.title, "Error");
  EXPECT_EQ(box.flags, UINT{MB_SETFOREGROUND});
  EXPECT_EQ(box.text.rfind("Your www browser is not associated with .htm files.\n", 0), 0u);
  EXPECT_NE(box.text.find(LocalSite() + "/help/"), std::string::npos);
}

}  // namespace
