// The presses of a table's mouse buttons, as every game's input handler
// takes them: a press holds an enabled button and draws it pressed; the
// release acts only when it comes over the same button, still enabled; a
// move draws the held button pressed while the pointer stays on it, and names
// an enabled button the pointer enters on the status line.
#pragma once

#include <span>

#include "platform/platform.h"
#include "shell/ui/button_table.h"

// Holds the button (*held := id) and draws it pressed, when it is enabled;
// false (nothing held) otherwise.
bool HoldButton(int* held, int id);
// Lets the held button go (*held := 0): true when the release came over it
// and it is still enabled; otherwise it is drawn in its normal look again.
bool ReleaseHeldButton(int* held, int id);
// The button's look as it stands: 1 enabled, 0 disabled.
void DrawButtonNormal(int id);
// A pointer move over button id (0: none) with the left button held down or
// not, while `held` is held (0: none): the held button pressed or normal, and
// hoverText(id), when the pointer enters an enabled button with a text.
void TrackPointer(int held, int id, bool leftHeld, const char* (*hoverText)(int id));

// A message of the game's window: the five mouse messages go to the button
// table's input handler with the scene point of lParam and the key state,
// unless the player's input is blocked (a replay runs). True for those five,
// handled or ignored; false for any other message.
bool RouteMouseToButtons(UINT message, WPARAM wParam, LPARAM lParam);

// Fills a game's button table from its layout: every id a hot spot of no size
// first, then each laid-out button (id, kind, scene rectangle, three looks)
// with its start value.
template <typename Layout>
void FillButtonTable(std::span<ButtonEntry> table, std::span<const Layout> buttons,
                     bool (*startsEnabled)(int id)) {
  for (ButtonEntry& entry : table) {
    entry = ButtonEntry{kButtonHotSpot, 0, 0, {{-1, -1}, {-1, -1}, {-1, -1}}, 0, 0, 0, 0, -1};
  }
  for (const Layout& b : buttons) {
    if (b.id <= 0 || static_cast<size_t>(b.id) >= table.size()) continue;
    ButtonEntry& e = table[b.id];
    e.kind = b.kind;
    e.x = b.scene.x;
    e.y = b.scene.y;
    for (int look = 0; look < 3; ++look) {
      e.source[look][0] = b.look[look].x;
      e.source[look][1] = b.look[look].y;
    }
    e.width = b.scene.w;
    e.height = b.scene.h;
    e.enabled = startsEnabled(b.id) ? 1 : 0;
  }
}
