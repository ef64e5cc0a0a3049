// The palettes this process made, for the device contexts that use them.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace platform::detail {

// The entries of a live palette; false for a deleted or unknown handle.
bool PaletteEntriesOf(HPALETTE palette, std::vector<PALETTEENTRY>* entries);

// The first index of exactly this colour, else the nearest by squared RGB
// distance (the first of equals). Empty lists give CLR_INVALID.
UINT NearestIndex(const std::vector<PALETTEENTRY>& entries, COLORREF colour);

}  // namespace platform::detail
