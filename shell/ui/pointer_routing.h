// The pointer's messages over a game's buttons handed to the game's own
// actions: the move, and the press and release of either mouse button; and a
// forced press (a key's or a replay's) as the press and release of one.
#pragma once

// A game's actions at the button id under the pointer (0: none); one left
// out (null) does nothing.
struct PointerActions {
  void (*move)(int id, bool leftHeld) = nullptr;
  void (*leftDown)(int id) = nullptr;
  void (*leftUp)(int id) = nullptr;
  void (*rightDown)(int id) = nullptr;
  void (*rightUp)(int id) = nullptr;
};

// WM_MOUSEMOVE (with whether the left button is held in keyState) and the
// four button messages go to their action; any other message to none.
void RoutePointer(const PointerActions& actions, int id, int message, int keyState);
// The press and release of the button, by the right mouse button for
// kRightClick and by the left for any other code.
void PressForcedButton(const PointerActions& actions, int id, int code);
