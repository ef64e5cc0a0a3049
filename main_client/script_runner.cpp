// The scripted player's steps at run time.
#include "main_client/script_runner.h"

#include <filesystem>

#include "main_client/box_record.h"
#include "shell/comm/tag_list.h"

namespace {

// Runs a parsed script against the game through a ScriptHost. The caller reports taken commands to
// NoteTaken and calls Advance with the current time, which runs steps until one has to wait, fails
// or is the last. RunStep and its helpers share one result code: 1 for finished, 0 for call again,
// -1 for failed. The step's start time, the unmatched commands and the state of record polling
// carry over between calls, and WaitHint tells how long the next call can wait.
constexpr WPARAM kLeftButtonDown = 0x0001;   // MK_LBUTTON
constexpr WPARAM kRightButtonDown = 0x0002;  // MK_RBUTTON
constexpr LPARAM kKeyDownBits = 1;           // repeat count 1
constexpr LPARAM kKeyUpBits = 0xC0000001;    // repeat 1, previous state down, released

// Packs y into the high half and x into the low half, as mouse messages expect: (100, 50) gives 50
// * 65536 + 100 = 3276900.
LPARAM Point(int x, int y) { return (static_cast<LPARAM>(y) << 16) | static_cast<LPARAM>(x); }

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptStep> scriptSteps, ScriptHost* scriptHost, DWORD now)
    : steps(std::move(scriptSteps)), host(scriptHost), stepStart(now) {
  // Advance reads steps[current] while running, so an empty script has to be done from the start.
  if (steps.empty()) status = Status::Done;
}

// Commands are kept even when the current step is not a wait, so a text that arrives during an
// earlier step can still satisfy a later one.
void ScriptRunner::NoteTaken(const std::string& command) {
  if (status == Status::Running) unmatched.push_back(command);
}

void ScriptRunner::StartStep(DWORD now) {
  stepStart = now;
  // Makes an expect-box step read the record on its first pass, whatever an earlier step polled.
  recordPolled = false;
}

ScriptRunner::Status ScriptRunner::Advance(DWORD now) {
  // Steps that finish at once follow each other within one call, all with the same now; a step
  // that returns 0 ends the call.
  while (status == Status::Running) {
    const int result = RunStep(steps[current], now);
    if (result < 0) {
      // current stays on the failed step, so CurrentStepText still names it.
      status = Status::Failed;
    } else if (result == 0) {
      break;
    } else if (++current == steps.size()) {
      status = Status::Done;
      unmatched.clear();
    } else {
      StartStep(now);
    }
  }
  return status;
}

// Returns the failure code so that callers can end with it; Advance then sets the status.
int ScriptRunner::Fail(const ScriptStep& step, const std::string& reason) {
  failure = DescribeStep(step) + ": " + reason;
  return -1;
}

int ScriptRunner::RunStep(const ScriptStep& step, DWORD now) {
  // Unsigned subtraction stays right when the clock wraps: a start of 0xFFFFFFFB and a now of 5
  // give 10.
  const DWORD elapsed = now - stepStart;
  switch (step.kind) {
    case StepKind::Wait:
      for (size_t i = 0; i < unmatched.size(); ++i) {
        if (CompareNoCase(unmatched[i].c_str(), step.text.c_str()) == 0) {
          // Drops the match and everything older, so waits follow the order of the texts. With A,
          // B, C noted, waiting for B leaves only C, and a later wait for A needs a new A.
          unmatched.erase(unmatched.begin(), unmatched.begin() + static_cast<long>(i) + 1);
          return 1;
        }
      }
      // Tested after the search, so a text that is already noted counts even when the time is up.
      if (elapsed >= step.timeoutMs) {
        return Fail(step, "no text with this command was taken within " +
                              std::to_string(step.timeoutMs) + " ms");
      }
      return 0;
    case StepKind::Frames: return elapsed >= static_cast<DWORD>(step.frames) * kFrameMs ? 1 : 0;
    case StepKind::Shot: return Shot(step, now);
    case StepKind::Dialog: return Dialog(step, now);
    case StepKind::ExpectBox: {
      const bool timedOut = elapsed >= step.timeoutMs;
      // Reads on the first pass, then once per interval, and a last time at the time limit before
      // the step fails.
      if (!recordPolled || now - lastRecordPoll >= kRecordPollMs || timedOut) {
        recordPolled = true;
        lastRecordPoll = now;
        if (AnyBoxContains(ParseBoxLines(host->ReadRecord()), step.text)) return 1;
      }
      if (timedOut) {
        return Fail(step, "no box with this text within " + std::to_string(step.timeoutMs) + " ms");
      }
      return 0;
    }
    case StepKind::Kill:
      return host->KillGame() ? 1 : Fail(step, "there is no game process to kill");
    case StepKind::Crash: host->Crash(); return 1;
    case StepKind::Click:
    case StepKind::RightClick:
    case StepKind::Key:
    case StepKind::Close: return PostSequence(step, now);
  }
  return Fail(step, "unknown step");
}

int ScriptRunner::PostSequence(const ScriptStep& step, DWORD now) {
  // A missing window is not an error at first: the step is tried again until kWindowWaitMs has
  // passed since it began.
  if (!host->GameWindow()) {
    if (now - stepStart >= kWindowWaitMs) return Fail(step, "the game window is not known");
    return 0;
  }
  struct Post {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Post> posts;
  const LPARAM point = Point(step.x, step.y);
  switch (step.kind) {
    case StepKind::Click:
      posts = {{WM_MOUSEMOVE, 0, point},
               {WM_LBUTTONDOWN, kLeftButtonDown, point},
               {WM_LBUTTONUP, 0, point}};
      break;
    case StepKind::RightClick:
      posts = {{WM_MOUSEMOVE, 0, point},
               {WM_RBUTTONDOWN, kRightButtonDown, point},
               {WM_RBUTTONUP, 0, point}};
      break;
    case StepKind::Key:
      posts.push_back({WM_KEYDOWN, step.virtualKey, kKeyDownBits});
      if (step.character) {
        // The cast through unsigned char keeps a negative char from widening into a huge WPARAM.
        posts.push_back({WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(step.character)),
                         kKeyDownBits});
      }
      posts.push_back({WM_KEYUP, step.virtualKey, kKeyUpBits});
      break;
    // RunStep sends four kinds here, so this branch is Close.
    default: posts = {{WM_CLOSE, 0, 0}}; break;
  }
  for (const Post& post : posts) {
    if (!host->PostToGame(post.message, post.wParam, post.lParam)) {
      return Fail(step, "the game window is gone");
    }
  }
  return 1;
}

int ScriptRunner::Shot(const ScriptStep& step, DWORD now) {
  if (!host->GameWindow()) {
    if (now - stepStart >= kWindowWaitMs) return Fail(step, "the game window is not known");
    return 0;
  }
  // The game runs in its own folder: name the file from ours.
  std::error_code failed;
  const std::filesystem::path path = std::filesystem::absolute(step.text, failed);
  if (failed) return Fail(step, "cannot resolve the file name");
  // A bare file name was made absolute above, so its folder is the current one and is checked here
  // too.
  if (path.has_parent_path() && !platform::MakeDirectories(path.parent_path().string())) {
    return Fail(step, "cannot make the folder " + path.parent_path().string());
  }
  // Both the host's answer and the file itself are required; one attempt is made, with no retry.
  if (!host->SaveGamePng(path.string()) || !platform::FileExists(path.string())) {
    return Fail(step, "the game wrote no screenshot to " + path.string());
  }
  return 1;
}

int ScriptRunner::Dialog(const ScriptStep& step, DWORD now) {
  if (!host->GameWindow()) {
    if (now - stepStart >= kWindowWaitMs) return Fail(step, "the game window is not known");
    return 0;
  }
  if (!host->SendDialogSteps(step.text))
    return Fail(step, "the game did not take the dialog steps");
  return 1;
}

std::string ScriptRunner::CurrentStepText() const {
  // After the last step current equals steps.size(), which must not be used as an index.
  return current < steps.size() ? DescribeStep(steps[current]) : std::string("the end");
}

// For a wait of 10000 ms that began 3000 ms ago the hint is 7000. A script that is done or failed
// gives the largest DWORD, as it needs no further call.
DWORD ScriptRunner::WaitHint(DWORD now) const {
  if (status != Status::Running) return 0xFFFFFFFFu;
  const ScriptStep& step = steps[current];
  const DWORD elapsed = now - stepStart;
  auto left = [&](DWORD total) { return elapsed >= total ? 0 : total - elapsed; };
  switch (step.kind) {
    case StepKind::Wait: return left(step.timeoutMs);
    case StepKind::Frames: return left(static_cast<DWORD>(step.frames) * kFrameMs);
    case StepKind::ExpectBox: return kRecordPollMs;
    // These steps stay unfinished only while the game window is not known, so they are tried again
    // every 10 ms or so.
    default: return 10;
  }
}
