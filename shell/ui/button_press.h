// How a game's input handler follows a press: the button held down by the
// left or the right mouse button, drawn pressed while held, acted on only
// when released over it while it is still enabled; the hover text; and the
// mouse messages handed to the game's handler unless a replay blocks input.
#pragma once

#include "platform/platform.h"

// Draws the button in its enabled or disabled look.
void DrawButtonNormal(int id);
// A press on an enabled button holds it (in *held) and draws it pressed;
// false for a disabled one.
bool HoldButton(int* held, int id);
// A release lets the held button go: true when it was released over the
// held button, still enabled (the press counts); otherwise the held button
// is drawn normal again and false.
bool ReleaseHeldButton(int* held, int id);
// A mouse move: the held button shows pressed while the left button is held
// over it, else normal; a newly hovered enabled button shows its name (null:
// none) on the status line.
void FollowPointer(int held, int id, bool leftHeld, const char* hoverName);
// WM_MOUSEMOVE and the left and right button messages go to the game's input
// handler (buttonForm) with the point, unless a replay blocks input. True
// for those messages.
bool RouteMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
