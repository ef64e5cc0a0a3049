// Keno's options end to end: dialog 106 changing what the next start reads,
// the bytes an orderly quit writes, a second start that leaves both files as
// they are, and Help.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "tests/e2e/keno_e2e_support.h"

namespace {

constexpr int kHelp = 2, kPlayOne = 9;

std::string CasinoCfg(const KenoTree& keno) { return keno.ReadFile(keno.Path("run/Casino.cfg")); }
std::string KenoCfg(const KenoTree& keno) { return keno.ReadFile(keno.GameFile("Keno.cfg")); }

TEST(KenoOptions, AnOrderlyQuitWritesBothFiles) {
  KenoTree keno;
  ASSERT_EQ(
      keno.Run("wait BEGINPLAYANSWER\nframes 5\nclose\nwait CLIENTEXITANSWER\n", KenoKnobs("3")), 0)
      << keno.Record();
  // The window maximised (as the defaults start it); animations, sound
  // effects and music on; the fifth word as read.
  EXPECT_EQ(CasinoCfg(keno), Bytes({1, 0, 1, 0, 1, 0, 1, 0, 0, 0}));
  // New Game on, the reserved word kept.
  EXPECT_EQ(KenoCfg(keno), Bytes({1, 0, 1, 0}));
}

// The shared file's fifth word belongs to no switch: Keno writes it back as
// it read it.
TEST(KenoOptions, TheSharedFilesFifthWordIsWrittenBackAsRead) {
  KenoTree keno;
  keno.WriteFile(keno.Path("run/Casino.cfg"), Bytes({0, 0, 1, 0, 0, 0, 0, 0, 5, 7}));
  ASSERT_EQ(
      keno.Run("wait BEGINPLAYANSWER\nframes 5\nclose\nwait CLIENTEXITANSWER\n", KenoKnobs("3")), 0)
      << keno.Record();
  EXPECT_EQ(CasinoCfg(keno), Bytes({0, 0, 1, 0, 0, 0, 0, 0, 5, 7}));
}

TEST(KenoOptions, TheDialogChangesWhatTheNextStartReads) {
  KenoTree keno;
  keno.WriteFile(keno.GameFile("Keno.cfg"), Bytes({1, 0, 9, 0}));
  const std::string first =
      "wait BEGINPLAYANSWER\nframes 5\n"
      "dialog uncheck 1014;uncheck 1008;uncheck 1009;press 1\nkey o\n"
      "frames 5\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(keno.Run(first, KenoKnobs("3")), 0) << keno.Record();
  EXPECT_NE(keno.Record().find("dialog\tKeno Configuration"), std::string::npos) << keno.Record();
  EXPECT_EQ(KenoCfg(keno), Bytes({0, 0, 9, 0})) << "the reserved word as read";
  EXPECT_EQ(CasinoCfg(keno), Bytes({1, 0, 0, 0, 1, 0, 0, 0, 0, 0}));

  // The next start: without the New Game button any key ends a play's
  // results (A marks nothing again), and no music plays.
  const std::string second = "wait BEGINPLAYANSWER\nframes 5\n" + MarkNumbers({5, 17, 42}) +
                             "frames 5\n" + ClickButton(kPlayOne) + "wait SHOOTANSWER\n" +
                             KeyFor("A", 11) +
                             "wait BEGINPLAYANSWER\nframes 5\nclose\nwait CLIENTEXITANSWER\n";
  keno.WriteFile(keno.Tree().Record(), "");
  ASSERT_EQ(keno.Run(second, KenoKnobs("3")), 0) << keno.Record() << keno.TrafficText();
  EXPECT_EQ(CountTaken(keno.Traffic(), "client>server", "ENDPLAY"), 2);
  EXPECT_EQ(keno.Record().find("music\tplay"), std::string::npos) << keno.Record();
}

// A second start while Keno runs brings the first window forward and ends
// without writing either file.
TEST(KenoOptions, ASecondStartLeavesBothFilesAsTheyAre) {
  KenoTree keno;
  const std::string casinoBytes = Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::string kenoBytes = Bytes({0, 0, 5, 0});
  keno.WriteFile(keno.Path("run/Casino.cfg"), casinoBytes);
  keno.WriteFile(keno.GameFile("Keno.cfg"), kenoBytes);
  const int pid = keno.Start("wait BEGINPLAYANSWER\nframes 200\nclose\nwait CLIENTEXITANSWER\n",
                             KenoKnobs("3"));
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitUntil(
      20000, [&] { return CountTaken(keno.Traffic(), "server>client", "BEGINPLAYANSWER") == 1; }));
  const int second = keno.Tree().StartGameAlone(KenoKnobs("3"), "keno");
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second, 20000), 0);
  EXPECT_EQ(keno.Record().find("box\tKeno"), std::string::npos) << "no message";
  EXPECT_EQ(CasinoCfg(keno), casinoBytes);
  EXPECT_EQ(KenoCfg(keno), kenoBytes);
  EXPECT_EQ(WaitForExit(pid, 30000), 0) << keno.Record();
  // The first one's quit writes what it read.
  EXPECT_EQ(KenoCfg(keno), kenoBytes);
}

TEST(KenoOptions, HelpOpensTheGamesPage) {
  KenoTree keno;
  const std::string script = "wait BEGINPLAYANSWER\nframes 5\n" + ClickButton(kHelp) +
                             "key F1\nframes 5\nclose\nwait CLIENTEXITANSWER\n";
  ASSERT_EQ(keno.Run(script, KenoKnobs("3", {{"CASINO_HELP_SITE", "https://help.test"}})), 0)
      << keno.Record();
  const std::string record = keno.Record();
  size_t opened = 0;
  for (size_t at = record.find("open\thttps://help.test/help/ke.htm\n"); at != std::string::npos;
       at = record.find("open\thttps://help.test/help/ke.htm\n", at + 1)) {
    ++opened;
  }
  EXPECT_EQ(opened, 2u) << "the Help button and F1\n" << record;
}

}  // namespace
