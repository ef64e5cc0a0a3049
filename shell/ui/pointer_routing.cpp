// The pointer's messages handed to a game's actions.
#include "shell/ui/pointer_routing.h"

#include "platform/platform.h"
#include "shell/ui/button_table.h"

namespace {
void Run(void (*action)(int), int id) {
  if (action) action(id);
}
}  // namespace

void RoutePointer(const PointerActions& a, int id, int message, int keyState) {
  switch (message) {
    case WM_MOUSEMOVE:
      // keyState is a set of flags, hence the mask: MK_LBUTTON together with MK_SHIFT still counts
      // as held.
      if (a.move) a.move(id, (keyState & MK_LBUTTON) != 0);
      break;
    case WM_LBUTTONDOWN: Run(a.leftDown, id); break;
    case WM_LBUTTONUP: Run(a.leftUp, id); break;
    case WM_RBUTTONDOWN: Run(a.rightDown, id); break;
    case WM_RBUTTONUP: Run(a.rightUp, id); break;
    default: break;
  }
}

void PressForcedButton(const PointerActions& a, int id, int code) {
  // Down goes before up, the order a real click gives. A code of 0 takes the left branch.
  if (code == kRightClick) {
    Run(a.rightDown, id);
    Run(a.rightUp, id);
  } else {
    Run(a.leftDown, id);
    Run(a.leftUp, id);
  }
}
