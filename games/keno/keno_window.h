// The Keno window: its procedure, the button table of 112 entries with the
// mouse and button handler, the configuration dialog, and the frame's client
// and server steps.
#pragma once

#include <cstdint>

#include "games/keno/keno_layout.h"
#include "platform/platform.h"
#include "shell/ui/button_table.h"
#include "shell/ui/casino_option_boxes.h"

class CComm;

namespace keno {

struct KenoClientState;

inline constexpr int kKenoButtons = keno_layout::kButtonCount;  // ids 0..111; 0 is no button

extern ButtonEntry kenoButtons[kKenoButtons];

// Builds the table from the layout (every button enabled) and hands it, its
// ranges and the input handler to the shell.
void InstallKenoButtons();

// The text the status line shows while the pointer is on the button; null
// for the number cells and ids outside the table.
const char* HoverName(int id);

// The mouse and button handler. With forcedId 0 the button map gives the
// button under (x, y) less the drawing origin and `message` is the mouse
// message; with a forced id (a key, a default bet, the replay) that button
// is released at once: message 2 as a right release, any other as a left
// one. A map value outside the table is no button.
void KenoInputHandler(int x, int y, int message, int keyState, int forcedId);
int PressedButton();
void ReleaseHeldButtons();

// An enabled button in look 1, a disabled one in look 0; the bet buttons
// are lit only while they are the current bet.
void DrawKenoButton(int id);
void RedrawKenoButtons(const KenoClientState* s);
// After a bet change, while Play one round is enabled: Play five and ten
// rounds follow what the balance covers.
void UpdatePlayButtons(KenoClientState* s);

LRESULT KenoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void HandleCloseRequest(HWND window);

// Dialog 106.
enum KenoConfigControl : int {
  kCtlSoundEffects = kCasinoSoundEffectsBox,
  kCtlAnimations = kCasinoAnimationsBox,
  kCtlMidiMusic = kCasinoMidiMusicBox,
  kCtlNewGameButton = 1014,
};
const DialogTemplate& KenoConfigTemplate();
bool ShowKenoConfigDialog();

// The frame's client step; and what the frame does with the server step's
// result: the box "SERVER FATAL ERROR" once, when the server first reports a
// fatal error (-2). Returns the code.
int KenoClientFrameStep(void* record, CComm* channel, int user);
int ReportServerStep(int code);
// Forgets that the server's failure was shown (a new run, and tests).
void ResetServerFailureBox();

// Every frame after the shell's status-line timeout: over a number cell the
// status line is blanked at 15 frames and its text drawn again from 50 on,
// as off the buttons (the shell holds it over every enabled button).
void KenoStatusHover();

}  // namespace keno
