// Runs the scripted player's steps, one at a time, from the main loop. It
// never blocks: Advance does what can be done now and says whether the script
// still runs, has completed or has failed.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "main_client/script.h"
#include "platform/platform.h"

// What the runner needs of the main client.
class ScriptHost {
 public:
  virtual HWND GameWindow() = 0;  // 0 until the game announced itself
  virtual bool PostToGame(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual std::string ReadRecord() = 0;  // what the game recorded in this run
  // Asks the game to write what its window shows as a PNG file at `path`
  // (absolute); true when it answered that it did.
  virtual bool SaveGamePng(const std::string& path) {
    return platform::RequestWindowPng(GameWindow(), path);
  }
  // Kills the game's process; false when there is none to kill.
  virtual bool KillGame() { return false; }
  // Kills the host's own process at once; a host that cannot, does nothing.
  virtual void Crash() {}
  // Hands the game steps for its next dialog; true when it took them.
  virtual bool SendDialogSteps(const std::string& steps) {
    return platform::RequestDialogScript(GameWindow(), steps);
  }

 protected:
  ~ScriptHost() = default;
};

class ScriptRunner {
 public:
  enum class Status { Running, Done, Failed };
  static constexpr DWORD kRecordPollMs = 50;
  // A step that posts to the game waits this long for its window.
  static constexpr DWORD kWindowWaitMs = 10000;

  ScriptRunner(std::vector<ScriptStep> steps, ScriptHost* host, DWORD now);

  // The "command" of every text the game took, in order (upper or lower
  // case). A wait matches the next one after the text the previous wait
  // matched, so a text that came early is not missed.
  void NoteTaken(const std::string& command);

  Status Advance(DWORD now);
  Status CurrentStatus() const { return status; }
  // "line 4: wait ENDPLAY: ..." once failed.
  const std::string& Failure() const { return failure; }
  // The step that runs now (for the report of a run that ended early).
  std::string CurrentStepText() const;
  // Milliseconds until Advance has something to do without new traffic.
  DWORD WaitHint(DWORD now) const;

 private:
  // 1: the step is done; 0: it still runs; -1: it failed (failure is set).
  int RunStep(const ScriptStep& step, DWORD now);
  int PostSequence(const ScriptStep& step, DWORD now);
  int Shot(const ScriptStep& step, DWORD now);
  int Dialog(const ScriptStep& step, DWORD now);
  int Fail(const ScriptStep& step, const std::string& reason);
  void StartStep(DWORD now);

  std::vector<ScriptStep> steps;
  ScriptHost* host;
  size_t current = 0;
  DWORD stepStart;
  DWORD lastRecordPoll = 0;
  bool recordPolled = false;
  std::deque<std::string> unmatched;  // taken commands no wait has used yet
  Status status = Status::Running;
  std::string failure;
};
