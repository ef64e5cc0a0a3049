// The game window's placement as the shared options keep it for the next
// start: maximised or shown normally.
#pragma once

#include "platform/platform.h"

// Where the window stands, for the shared options' start-maximised word:
// maximised 1, shown normally 0; a minimised or hidden window leaves it.
void RememberWindowPlacement(HWND window);
