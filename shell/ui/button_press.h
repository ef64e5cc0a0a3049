// How a game's input handler follows a press: the button held down by the
// left or the right mouse button, drawn pressed while held, acted on only
// when released over it while it is still enabled; the hover text; and the
// mouse messages handed to the game's handler unless a replay blocks input.
#pragma once

#include <span>

#include "platform/platform.h"
#include "shell/ui/button_layout.h"
#include "shell/ui/button_table.h"

// Draws the button in its enabled or disabled look.
void DrawButtonNormal(int id);
// A press on an enabled button holds it (in *held) and draws it pressed;
// false for a disabled one.
bool HoldButton(int* held, int id);
// A key shortcut, a simulated press and a replayed press are the release
// alone: the button becomes the held one, without its pressed look or its
// press sound, for the release that follows.
void HoldForcedButton(int* held, int id);
// The same for a game whose forced press reaches enabled buttons only: a
// disabled button leaves nothing held, so the release that follows neither
// acts nor redraws it.
void HoldForcedEnabledButton(int* held, int id);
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

// Fills a game's button table from its layout: every id a hot spot of no size
// first, then each laid-out button (id, kind, scene rectangle, three looks)
// with its start value.
// The layout's kinds are the button table's.
static_assert(int{button_layout::kOpaque} == kButtonOpaque &&
              int{button_layout::kHotSpot} == kButtonHotSpot &&
              int{button_layout::kKeyed} == kButtonKeyed);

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
