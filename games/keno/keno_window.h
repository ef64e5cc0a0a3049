// The Keno window: its procedure over the button table (keno_input.h, which
// the program installs with it), the close request, and the frame's client
// and server steps.
#pragma once

#include "platform/platform.h"

class CComm;

namespace keno {

LRESULT KenoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void HandleCloseRequest(HWND window);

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
