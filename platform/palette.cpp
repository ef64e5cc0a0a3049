// Logical palettes: lists of up to 1024 colours that a device context can
// select and realise.
#include <algorithm>
#include <unordered_set>

#include "platform/palette_table.h"

// An HPALETTE is a pointer to one of these.
struct PaletteObject {
  std::vector<PALETTEENTRY> entries;
};

namespace platform::detail {
namespace {

constexpr UINT kMostEntries = 1024;

// Handles are checked against this set before use, so a deleted or made-up
// handle is refused instead of followed.
std::unordered_set<PaletteObject*>& Live() {
  // Never freed, so handles can still be checked while other static objects are destroyed at exit.
  static auto* live = new std::unordered_set<PaletteObject*>;
  return *live;
}

// Compares the pointer's value without reading through it. The functions that take a handle go
// through here first and give their failure value on null.
PaletteObject* Find(HPALETTE palette) {
  return palette && Live().count(palette) ? palette : nullptr;
}

}  // namespace

bool PaletteEntriesOf(HPALETTE palette, std::vector<PALETTEENTRY>* entries) {
  const PaletteObject* found = Find(palette);
  if (!found) return false;
  *entries = found->entries;
  return true;
}

UINT NearestIndex(const std::vector<PALETTEENTRY>& entries, COLORREF colour) {
  if (entries.empty()) return CLR_INVALID;
  // Red is the lowest byte: 0x0A0AC8 gives red 200, green 10 and blue 10.
  const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  UINT best = 0;
  // -1 means nothing has been measured yet, so the first entry is taken whatever its distance.
  int bestDistance = -1;
  for (UINT i = 0; i < entries.size(); ++i) {
    const int dr = entries[i].peRed - r, dg = entries[i].peGreen - g, db = entries[i].peBlue - b;
    // At most 3 * 255 * 255 = 195075, well inside an int.
    const int distance = dr * dr + dg * dg + db * db;
    if (distance == 0) return i;
    // Strictly less, so an earlier entry keeps its place against a later one equally far away.
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace platform::detail

using platform::detail::Find;

// The caller must supply palNumEntries colours behind the header. They are copied, so the caller's
// block may be freed afterwards.
HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0 ||
      palette->palNumEntries > platform::detail::kMostEntries) {
    return nullptr;
  }
  auto* made = new PaletteObject;
  made->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  platform::detail::Live().insert(made);
  return made;
}

BOOL DeletePalette(HPALETTE palette) {
  PaletteObject* found = Find(palette);
  if (!found) return FALSE;
  // Taken out of the set before the object is freed, so the set holds no dangling pointer.
  platform::detail::Live().erase(found);
  delete found;
  return TRUE;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  const PaletteObject* found = Find(palette);
  if (!found) return 0;
  const UINT size = static_cast<UINT>(found->entries.size());
  // Without a buffer the answer is the palette's size.
  if (!entries) return size;
  // Must come before the subtraction below, which is unsigned and would wrap for a start past the
  // end.
  if (start >= size) return 0;
  // Clipped to what is there: 3 entries, start 1 and count 4 give min(4, 2) = 2.
  const UINT n = std::min(count, size - start);
  std::copy_n(found->entries.begin() + start, n, entries);
  return n;
}

// Overwrites existing entries and does not grow the palette; what does not fit is dropped, and the
// result tells how many were written.
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
  PaletteObject* found = Find(palette);
  if (!found || !entries) return 0;
  const UINT size = static_cast<UINT>(found->entries.size());
  if (start >= size) return 0;
  const UINT n = std::min(count, size - start);
  std::copy_n(entries, n, found->entries.begin() + start);
  return n;
}

BOOL ResizePalette(HPALETTE palette, UINT count) {
  PaletteObject* found = Find(palette);
  if (!found || count == 0 || count > platform::detail::kMostEntries) return FALSE;
  // Growing keeps the old entries and adds black ones, which NearestIndex then considers like the
  // rest. Shrinking drops the tail.
  found->entries.resize(count, PALETTEENTRY{0, 0, 0, 0});
  return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour) {
  const PaletteObject* found = Find(palette);
  if (!found) return CLR_INVALID;
  return platform::detail::NearestIndex(found->entries, colour);
}
