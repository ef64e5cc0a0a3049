// Running casino and test_game from a test: a run tree of its own, the
// programs with their knobs, and readers for the files they leave.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "shell/graphics/sheet_layout.h"

using EnvList = std::vector<std::pair<std::string, std::string>>;

// The directions of the traffic file: a text the client sent, one the
// server sent.
inline constexpr const char* kUp = "client>server";
inline constexpr const char* kDown = "server>client";

// One line of casino's traffic file.
struct TrafficLine {
  unsigned long ms = 0;
  std::string direction;  // kUp or kDown
  bool taken = false;
  std::string text;
  std::string command;  // the text's "command" tag, "" when none
};
std::vector<TrafficLine> ParseTraffic(const std::string& contents);

// The value of a tag in a relayed text ("" when absent); values in these
// tests need no decoding.
std::string TagValue(const std::string& text, const std::string& name);

// Readers of the texts casino relayed and the peer took.
// The value of a tag in the first taken text with that command ("" when there
// is none).
std::string TakenTag(const std::vector<TrafficLine>& traffic, const std::string& command,
                     const std::string& tag);
// The values of a tag in the taken texts with that command, in order.
std::vector<std::string> TakenValues(const std::vector<TrafficLine>& traffic,
                                     const std::string& command, const std::string& tag);
// The commands of the taken texts in one direction, in order; those the
// client sent.
std::vector<std::string> TakenCommands(const std::vector<TrafficLine>& traffic,
                                       const std::string& direction);
std::vector<std::string> ClientCommands(const std::vector<TrafficLine>& traffic);
// How many texts with this command were taken.
int TakenCount(const std::vector<TrafficLine>& traffic, const std::string& command);

// The balance line of a wallet's text ("balance=3005.00"), "" when none.
std::string WalletBalance(const std::string& wallet);
// True when the record holds a box with exactly this title and text.
bool HasBox(const std::string& record, const std::string& title, const std::string& text);
// How often a piece stands in a text (a line of the record, say).
int Occurrences(const std::string& text, const std::string& piece);

// The knobs of a table's headless run: a 640x480 screen (the scene at the
// window's corner), the seed of the draws, and any more.
EnvList SceneKnobs(const std::string& seed, const EnvList& more = {});
// A script step at a scene point ("click 320 240"), or at a rectangle's
// centre.
std::string ScriptStep(const std::string& step, sheet_layout::Point at);
std::string ScriptStepAtCentre(const std::string& step, const sheet_layout::Rect& place);
// Bytes of a file as a string.
std::string FileBytes(std::initializer_list<int> bytes);

// A temporary folder with a run tree, a record file and a fresh runtime
// directory for the test's process and its children.
class RunTree {
 public:
  RunTree();
  ~RunTree();
  RunTree(const RunTree&) = delete;
  RunTree& operator=(const RunTree&) = delete;

  std::string Path(const std::string& name) const { return dir + "/" + name; }
  std::string Root() const { return Path("run"); }
  std::string Wallet() const { return Path("run/wallet"); }
  std::string Traffic() const { return Path("traffic.txt"); }
  std::string Record() const { return Path("record.txt"); }
  std::string ScriptFile() const { return Path("script.txt"); }

  // Writes the script and starts casino --headless (or, windowed, on the
  // window backend) on the game (test_game, or test_game_idle_sleep on the idle-sleep
  // frame) with it (no --script when the text is empty). The pid, or -1.
  int StartCasino(const std::string& script, const EnvList& knobs, bool windowed = false,
                  const std::string& game = "test_game") const;
  // Starts the game alone, in its run folder.
  int StartGameAlone(const EnvList& knobs, const std::string& game = "test_game") const;

  std::string ReadFile(const std::string& path) const;
  void WriteFile(const std::string& path, const std::string& text) const;
  std::vector<TrafficLine> ReadTraffic() const { return ParseTraffic(ReadFile(Traffic())); }

 private:
  EnvList Environment(const EnvList& knobs, bool windowed) const;
  std::string dir;
};

// Waits for a child to end; its exit status, or -1000 after the timeout (the
// child is then killed).
int WaitForExit(int pid, DWORD timeoutMs);

// Ends a run in real windows: casino, then the game behind the window of
// this class, when it is still there.
void EndWindowedRun(int casino, const char* gameWindowClass);

// True once a process has ended: gone, or ended and not collected yet by
// whoever took it over.
bool ProcessEnded(int pid);

// Waits (keeping this process's messages served) until the condition holds
// or the time is up; its last result.
template <typename Condition>
bool WaitUntil(DWORD timeoutMs, Condition condition) {
  const DWORD start = timeGetTime();
  for (;;) {
    if (condition()) return true;
    if (timeGetTime() - start >= timeoutMs) return condition();
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    Sleep(10);
  }
}
