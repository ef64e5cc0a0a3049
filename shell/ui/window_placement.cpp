/*
 * Turns a window's current show state into the maximised word of casinoCfg.
 */
#include "shell/ui/window_placement.h"

#include "shell/frame/options.h"

void RememberWindowPlacement(HWND window) {
  if (IsZoomed(window)) {
    casinoCfg.maximised = 1;
  } else if (!IsIconic(window) && IsWindowVisible(window)) {
    casinoCfg.maximised = 0;
  }
}
