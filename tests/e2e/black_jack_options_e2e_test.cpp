// Black Jack's options and help end to end on the headless backend: dialog
// 106 changes what the next start reads, an orderly quit writes both options
// files with their bytes, a second start leaves both alone, and Help opens
// the game's page.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "tests/e2e/black_jack_e2e_support.h"

namespace {

using namespace black_jack_e2e;

std::string SharedCfg(const BlackJackTree& bj) { return bj.GameFile("../../Casino.cfg"); }
std::string OwnCfg(const BlackJackTree& bj) { return bj.GameFile("BJack.cfg"); }

const std::string kQuit = "frames 50\n" + Press(15) + "wait CLIENTEXITANSWER\n";

TEST(BlackJackOptions, Dialog106ChangesWhatTheNextStartReadsAndTheQuitWritesBothFiles) {
  struct Run {
    const char* steps;        // the dialog's script
    std::string shared, own;  // both files after the run
  };
  // The lengths are spelled out because the bytes hold zeros, at which a plain literal would be
  // cut. The third run presses 2 instead of 1, so its changes are dropped and it expects the
  // second run's bytes again; the fourth turns on one byte in each file.
  const Run runs[] = {
      {"uncheck 1008;uncheck 105;uncheck 1010;press 1", std::string("\1\0\0\0\1\0\1\0\0\0", 10),
       std::string("\0\0\0\0", 4)},
      {"press 1", std::string("\1\0\0\0\1\0\1\0\0\0", 10), std::string("\0\0\0\0", 4)},
      {"check 1010;uncheck 1006;press 2", std::string("\1\0\0\0\1\0\1\0\0\0", 10),
       std::string("\0\0\0\0", 4)},
      {"check 105;check 1008;press 1", std::string("\1\0\1\0\1\0\1\0\0\0", 10),
       std::string("\1\0\0\0", 4)},
  };
  // One tree serves all the runs: each start reads the files the quit before it wrote, so the
  // order of the runs matters.
  BlackJackTree bj;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.steps);
    // The dialog's answers stand in the script ahead of the key O.
    const std::string script =
        std::string("wait BEGINPLAYANSWER\nframes 25\ndialog ") + run.steps + "\nkey O\n" + kQuit;
    ASSERT_EQ(bj.Run(script, SceneKnobs("1")), 0) << bj.Record();
    EXPECT_EQ(bj.Tree().ReadFile(SharedCfg(bj)), run.shared);
    EXPECT_EQ(bj.Tree().ReadFile(OwnCfg(bj)), run.own);
  }
  const std::string record = bj.Record();
  // Read once after the loop, the record must hold one dialog line for each run, the one ended
  // with press 2 included.
  EXPECT_EQ(Occurrences(record, "dialog\tBlack Jack Configuration"),
            static_cast<int>(std::size(runs)))
      << record;
}

TEST(BlackJackOptions, ASecondStartRaisesTheFirstAndLeavesBothFilesAsTheyWere) {
  BlackJackTree bj;
  const std::string shared("\0\0\1\0\0\0\1\0\0\0", 10);
  const std::string own("\0\0", 2);  // short: any write would lengthen it
  bj.Tree().WriteFile(SharedCfg(bj), shared);
  bj.Tree().WriteFile(OwnCfg(bj), own);
  // With an empty script nothing quits the game, so it stays open until the test closes its
  // window.
  const int casino = bj.Tree().StartCasino("", SceneKnobs("1"), false, "black_jack");
  ASSERT_GT(casino, 0);
  // The first game must have its round's answer before its window is looked up and the second
  // start is made.
  ASSERT_TRUE(WaitUntil(10000, [&] {
    for (const TrafficLine& line : bj.Traffic()) {
      if (line.taken && line.command == "BEGINPLAYANSWER") return true;
    }
    return false;
  }));
  const HWND first = FindWindow("Black Jack", nullptr);
  ASSERT_NE(first, 0u);

  const int second = bj.Tree().StartGameAlone({}, "black_jack");
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second, 10000), 0);
  // Compared while the first game still runs: its own orderly quit writes both files, so after the
  // close these bytes would prove nothing about the second start.
  EXPECT_EQ(bj.Tree().ReadFile(SharedCfg(bj)), shared);
  EXPECT_EQ(bj.Tree().ReadFile(OwnCfg(bj)), own);
  const std::string record = bj.Record();
  EXPECT_NE(record.find("raise\tBlack Jack"), std::string::npos) << record;
  // The same handle shows that the first window is still the one found, neither replaced nor
  // closed.
  EXPECT_EQ(FindWindow("Black Jack", nullptr), first);
  // The condition never holds, so this is a plain pause of one second.
  WaitUntil(1000, [] { return false; });  // betting opens
  // Posting does not wait for the window to handle the message, hence the wait for casino's exit
  // after it.
  PostMessage(first, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForExit(casino, 20000), 0);
}

TEST(BlackJackOptions, HelpOpensTheGamesPageFromTheButtonAndF1) {
  BlackJackTree bj;
  const std::string script = "wait BEGINPLAYANSWER\nframes 25\n" + Press(3) + Key("F1") + kQuit;
  ASSERT_EQ(bj.Run(script, SceneKnobs("1", {{"CASINO_HELP_SITE", "https://help.test"}})), 0)
      << bj.Record();
  const std::string record = bj.Record();
  // One opening comes from the button and one from F1. The newline in the searched text makes the
  // address match only when it ends there.
  EXPECT_EQ(Occurrences(record, "open\thttps://help.test/help/bj.htm\n"), 2) << record;
}

}  // namespace
