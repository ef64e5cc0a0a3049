// The scripted player: steps one a line; "#" starts a comment line and blank
// lines are ignored.
//   wait COMMAND [MS]   until a taken text with that "command" (default 10000 ms)
//   click X Y           left click at a scene point
//   rclick X Y          right click
//   key NAME            a letter or digit, ESCAPE, RETURN, SPACE, F1..F12, HOME,
//                       END, LEFT, RIGHT, UP, DOWN
//   frames N            keep serving for N x 20 ms
//   shot FILE           a screenshot
//   expect-box TEXT     until a recorded box's text contains TEXT (10 s)
//   dialog STEPS        steps for the game's next dialog, separated by ";":
//                       "check ID", "uncheck ID", "press ID"
//   close               WM_CLOSE to the game window
//   kill                kills the game's process at once (SIGKILL); a game
//                       that dies in the middle of a round is started again
//                       and later waits match the texts of the new process
//   crash               kills casino itself at once (SIGKILL), as a power cut
//                       would end it; the game is left to find its main
//                       client gone
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

// clang-format off
enum class StepKind { Wait, Click, RightClick, Key, Frames, Shot, ExpectBox, Dialog, Close, Kill, Crash };
// clang-format on

struct ScriptStep {
  StepKind kind = StepKind::Close;
  int line = 0;         // line number in the script file
  std::string text;     // Wait: the command; Key: its name; Shot: the file;
                        // ExpectBox: the text; Dialog: the steps
  DWORD timeoutMs = 0;  // Wait and ExpectBox
  int x = 0, y = 0;     // Click, RightClick
  UINT virtualKey = 0;  // Key
  char character = 0;   // Key: the WM_CHAR character, 0 for keys without one
  int frames = 0;       // Frames
};

constexpr DWORD kDefaultWaitMs = 10000;
constexpr DWORD kExpectBoxMs = 10000;
constexpr DWORD kFrameMs = 20;

// The virtual-key code of a key name and its character (0 when the key is not
// printable). False for an unknown name.
bool KeyByName(const std::string& name, UINT* virtualKey, char* character);

// Parses a whole script. False with "line N: ..." in *error at the first bad
// line.
bool ParseScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error);

// Whether text is a list of dialog steps as the "dialog" step takes them.
bool ValidDialogSteps(const std::string& text, std::string* error);

// "line 3: wait BEGINPLAY": how a failure names its step.
std::string DescribeStep(const ScriptStep& step);
