/*
 * Drives the script runner with made-up clock values and a fake host, so no test sleeps or needs a
 * game process. A test hands the runner its steps, usually parsed from a script text, then calls
 * Advance with the time it wants, while NoteTaken plays the part of the relayed traffic. The host
 * notes what the runner asks of it and answers from plain fields, which a test may change between
 * two Advance calls. One Advance runs on through as many steps as can finish at that time, so
 * several steps often end in a single call.
 */
#include "main_client/script_runner.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "platform/platform_test_support.h"

namespace {

// One message as the runner posted it. Equality over all three parts lets a whole sequence, with
// its order, be compared as one vector.
struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Posted& other) const {
    return message == other.message && wParam == other.wParam && lParam == other.lParam;
  }
};

// Notes each request and answers from its public fields. The runner keeps only a pointer to its
// host, so every test declares the host before the runner that uses it.
class FakeHost : public ScriptHost {
 public:
  HWND GameWindow() override { return window; }
  bool PostToGame(UINT message, WPARAM wParam, LPARAM lParam) override {
    // A refused post is not noted, so posts holds only what the game would have received.
    if (!postsWork) return false;
    posts.push_back({message, wParam, lParam});
    return true;
  }
  std::string ReadRecord() override {
    ++recordReads;
    return record;
  }
  bool SaveGamePng(const std::string& path) override {
    shots.push_back(path);
    // The file is written whatever the answer will be, so a test can have a yes without a file, or
    // a file without a yes.
    if (writeShot) platform::WriteFileAtomic(path, "png", 3);
    return answerShot;
  }
  bool KillGame() override {
    ++kills;
    return killWorks;
  }
  // Only counted: control comes back to the runner, which a real crash would not allow.
  void Crash() override { ++crashes; }
  bool SendDialogSteps(const std::string& steps) override {
    dialogSteps.push_back(steps);
    return answerDialog;
  }

  // Nonzero, so the game counts as announced from the start; tests of the wait for the window set
  // it to 0 first.
  HWND window = 0x0000123400000001ull;
  bool postsWork = true;
  std::vector<Posted> posts;
  std::string record;
  int recordReads = 0;
  std::vector<std::string> shots;
  bool writeShot = true;
  bool answerShot = true;
  std::vector<std::string> dialogSteps;
  bool answerDialog = true;
  int kills = 0;
  bool killWorks = true;
  int crashes = 0;
};

// EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns a
// value.
std::vector<ScriptStep> Parse(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(ParseScript(text, &steps, &error)) << error;
  return steps;
}

using Status = ScriptRunner::Status;

TEST(ScriptRunner, AWaitTakesATextThatCameEarlyButNeverTheSameTextTwice) {
  FakeHost host;
  ScriptRunner runner(Parse("wait beginplay\nwait BEGINPLAY\n"), &host, 1000);
  runner.NoteTaken("CLIENTINIT");
  runner.NoteTaken("BEGINPLAY");
  EXPECT_EQ(runner.Advance(1001), Status::Running);  // the first wait took it
  EXPECT_EQ(runner.CurrentStepText(), "line 2: wait BEGINPLAY");
  runner.NoteTaken("BEGINPLAYANSWER");
  // The whole command has to be equal; a longer one that merely begins with BEGINPLAY does not
  // count.
  EXPECT_EQ(runner.Advance(1002), Status::Running);
  runner.NoteTaken("BEGINPLAY");
  EXPECT_EQ(runner.Advance(1003), Status::Done);
}

TEST(ScriptRunner, AWaitLooksOnlyAfterThePreviousWaitsMatch) {
  FakeHost host;
  ScriptRunner runner(Parse("wait ENDPLAY\nwait BEGINPLAY 100\n"), &host, 0);
  runner.NoteTaken("BEGINPLAY");
  runner.NoteTaken("ENDPLAY");
  EXPECT_EQ(runner.Advance(10), Status::Running);  // BEGINPLAY came before ENDPLAY
  EXPECT_EQ(runner.Advance(109), Status::Running);
  EXPECT_EQ(runner.Advance(110), Status::Failed);
  EXPECT_EQ(runner.Failure(),
            "line 2: wait BEGINPLAY: no text with this command was taken within 100 ms");
}

TEST(ScriptRunner, PostsMouseAndKeyMessagesToTheGameWindow) {
  FakeHost host;
  ScriptRunner runner(Parse("click 10 470\nrclick 639 1\nkey a\nkey F1\nclose\n"), &host, 0);
  EXPECT_EQ(runner.Advance(0), Status::Done);
  // A mouse position has y in the high 16 bits and x in the low 16: (470 << 16) | 10 is
  // 0x01D6000A.
  const LPARAM first = (470 << 16) | 10;
  const LPARAM second = (1 << 16) | 639;
  // Each click is a move, a press and a release at one point; the press carries its button's flag
  // in wParam, 1 for left and 2 for right. A key that yields a character gets a WM_CHAR between
  // down and up, so F1 has none. The key-up lParam is a repeat count of 1 with bits 30 and 31 set,
  // which mark a key that was down and is being released.
  const std::vector<Posted> expected = {
      {WM_MOUSEMOVE, 0, first},     {WM_LBUTTONDOWN, 1, first},
      {WM_LBUTTONUP, 0, first},     {WM_MOUSEMOVE, 0, second},
      {WM_RBUTTONDOWN, 2, second},  {WM_RBUTTONUP, 0, second},
      {WM_KEYDOWN, 0x41, 1},        {WM_CHAR, 'a', 1},
      {WM_KEYUP, 0x41, 0xC0000001}, {WM_KEYDOWN, 0x70, 1},
      {WM_KEYUP, 0x70, 0xC0000001}, {WM_CLOSE, 0, 0},
  };
  EXPECT_EQ(host.posts, expected);
}

TEST(ScriptRunner, PostingWaitsForTheGameWindowAndFailsWhenItIsGone) {
  FakeHost host;
  host.window = 0;
  ScriptRunner runner(Parse("close\nclick 1 1\n"), &host, 50);
  EXPECT_EQ(runner.Advance(60), Status::Running);
  EXPECT_TRUE(host.posts.empty());
  host.window = 7;
  host.postsWork = false;
  // With a window present, a failed post ends the step at once instead of using up the window
  // wait.
  EXPECT_EQ(runner.Advance(70), Status::Failed);
  EXPECT_EQ(runner.Failure(), "line 1: close: the game window is gone");

  FakeHost neverAnnounced;
  neverAnnounced.window = 0;
  ScriptRunner waiting(Parse("key SPACE\n"), &neverAnnounced, 0);
  EXPECT_EQ(waiting.Advance(ScriptRunner::kWindowWaitMs - 1), Status::Running);
  EXPECT_EQ(waiting.Advance(ScriptRunner::kWindowWaitMs), Status::Failed);
}

TEST(ScriptRunner, FramesKeepServingForTwentyMillisecondsEach) {
  FakeHost host;
  ScriptRunner runner(Parse("frames 3\nclose\n"), &host, 100);
  // Three frames last 3 * 20 = 60 ms from the start at 100, so the step ends at 160 and has 1 ms
  // left here.
  EXPECT_EQ(runner.Advance(159), Status::Running);
  EXPECT_EQ(runner.WaitHint(159), 1u);
  EXPECT_TRUE(host.posts.empty());
  // The call that ends the frames also runs the close.
  EXPECT_EQ(runner.Advance(160), Status::Done);
  EXPECT_EQ(host.posts.size(), 1u);
}

TEST(ScriptRunner, AShotNamesTheFileFromOurFolderAndNeedsTheGamesYesAndTheFile) {
  const std::string dir = platform::UseFreshRuntimeDir();
  ASSERT_EQ(chdir(dir.c_str()), 0);
  const std::string wanted = dir + "/out/table.png";
  const struct {
    const char* what;
    bool answers, writes;
    bool done;
  } cases[] = {
      {"written", true, true, true},
      {"said yes but wrote nothing", true, false, false},
      {"said no", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case leaves its file behind, and the second must start without one.
    std::remove(wanted.c_str());
    FakeHost host;
    host.answerShot = c.answers;
    host.writeShot = c.writes;
    ScriptRunner runner(Parse("shot out/table.png\n"), &host, 0);
    EXPECT_EQ(runner.Advance(0), c.done ? Status::Done : Status::Failed);
    EXPECT_EQ(host.shots, std::vector<std::string>{wanted});
    if (!c.done) {
      EXPECT_EQ(runner.Failure(),
                "line 1: shot out/table.png: the game wrote no screenshot to " + wanted);
    }
  }

  FakeHost early;
  early.window = 0;
  ScriptRunner waiting(Parse("shot /tmp/x.png\n"), &early, 0);
  EXPECT_EQ(waiting.Advance(ScriptRunner::kWindowWaitMs - 1), Status::Running);
  // While there is no window the host is not even asked.
  EXPECT_TRUE(early.shots.empty());
  EXPECT_EQ(waiting.Advance(ScriptRunner::kWindowWaitMs), Status::Failed);
}

TEST(ScriptRunner, DialogStepsGoToTheGameOnceItIsKnown) {
  FakeHost host;
  host.window = 0;
  ScriptRunner runner(Parse("dialog uncheck 1008;press 1\n"), &host, 0);
  EXPECT_EQ(runner.Advance(10), Status::Running);
  EXPECT_TRUE(host.dialogSteps.empty());
  host.window = 0x0000123400000001ull;
  EXPECT_EQ(runner.Advance(20), Status::Done);
  EXPECT_EQ(host.dialogSteps, std::vector<std::string>{"uncheck 1008;press 1"});

  FakeHost refusing;
  refusing.answerDialog = false;
  ScriptRunner refused(Parse("dialog press 2\n"), &refusing, 0);
  EXPECT_EQ(refused.Advance(0), Status::Failed);
  EXPECT_EQ(refused.Failure(), "line 1: dialog press 2: the game did not take the dialog steps");
}

TEST(ScriptRunner, ExpectBoxWaitsForARecordedBoxAndPollsTheRecordSparingly) {
  FakeHost host;
  host.record = "sound\tx.wav\n";
  ScriptRunner runner(Parse("expect-box mainclient is lost\n"), &host, 0);
  EXPECT_EQ(runner.Advance(0), Status::Running);
  EXPECT_EQ(runner.Advance(10), Status::Running);
  // The record was read at 0 and is not due again until 50, so the call at 10 did without it.
  EXPECT_EQ(host.recordReads, 1);
  // A line still being written does not count.
  host.record += "box\tFATAL ERROR\tConnection with mainclient is lost";
  EXPECT_EQ(runner.Advance(ScriptRunner::kRecordPollMs), Status::Running);
  host.record += "\t65552\t1\n";
  EXPECT_EQ(runner.Advance(2 * ScriptRunner::kRecordPollMs), Status::Done);

  FakeHost empty;
  ScriptRunner timing(Parse("expect-box never\n"), &empty, 0);
  EXPECT_EQ(timing.Advance(kExpectBoxMs - 1), Status::Running);
  EXPECT_EQ(timing.Advance(kExpectBoxMs), Status::Failed);
  EXPECT_EQ(timing.Failure(), "line 1: expect-box never: no box with this text within 10000 ms");
}

TEST(ScriptRunner, AKillEndsTheGameAndLaterWaitsMatchTheRestartedGamesTexts) {
  FakeHost host;
  ScriptRunner runner(Parse("wait BEGINPLAYANSWER\nkill\nwait CLIENTINIT\nwait ENDPLAYANSWER\n"),
                      &host, 0);
  runner.NoteTaken("CLIENTINIT");
  runner.NoteTaken("BEGINPLAYANSWER");
  EXPECT_EQ(runner.Advance(1), Status::Running);
  EXPECT_EQ(host.kills, 1);
  // The restarted game's texts: its CLIENTINIT comes after the kill's wait.
  host.window = 0;
  runner.NoteTaken("CLIENTINIT");
  runner.NoteTaken("ENDPLAYANSWER");
  EXPECT_EQ(runner.Advance(2), Status::Done);

  FakeHost none;
  none.killWorks = false;
  ScriptRunner failing(Parse("kill\n"), &none, 0);
  EXPECT_EQ(failing.Advance(1), Status::Failed);
  EXPECT_EQ(failing.Failure(), "line 1: kill: there is no game process to kill");
}

TEST(ScriptRunner, ACrashEndsTheHostAtThatStep) {
  FakeHost host;
  ScriptRunner runner(Parse("wait DEALANSWER\ncrash\n"), &host, 0);
  EXPECT_EQ(runner.Advance(1), Status::Running);
  EXPECT_EQ(host.crashes, 0) << "not before the answer";
  runner.NoteTaken("DEALANSWER");
  // The status is not looked at, since a real crash would never return one.
  runner.Advance(2);
  EXPECT_EQ(host.crashes, 1);
}

TEST(ScriptRunner, AnEmptyScriptIsDoneAtOnce) {
  FakeHost host;
  ScriptRunner runner({}, &host, 0);
  EXPECT_EQ(runner.Advance(0), Status::Done);
}

}  // namespace
