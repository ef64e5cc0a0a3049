/*
 * Owns one GDI palette handle, fills it from a bitmap's colour table and can then refit it to the
 * device's system palette. Every release goes through Delete, which clears the handle so that a
 * repeated call does nothing. MakeIdentityPalette edits the held palette in place, so
 * CreatePaletteFromDib has to succeed first for it to have any effect.
 */
#include "shell/graphics/palette.h"

#include <algorithm>
#include <cstdlib>

CGdiHandle palette;

CGdiHandle::CGdiHandle() : handle(nullptr) {}

CGdiHandle::~CGdiHandle() { Delete(); }

void CGdiHandle::Delete() {
  if (handle) DeletePalette(handle);
  handle = nullptr;
}

int CGdiHandle::CreatePaletteFromDib(const CDib& dib) {
  const int count = std::min(dib.GetNumColors(), 256);
  const RGBQUAD* colours = dib.GetColorTable();
  if (count <= 0 || !colours) return 0;
  const size_t size = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(count);
  LOGPALETTE* description = static_cast<LOGPALETTE*>(std::calloc(1, size));
  if (!description) return 0;
  description->palVersion = 0x300;
  description->palNumEntries = static_cast<uint16_t>(count);
  PALETTEENTRY* entries = description->palPalEntry;
  for (int i = 0; i < count; ++i) {
    entries[i] = {colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
  }
  HPALETTE made = CreatePalette(description);
  std::free(description);
  if (!made) return 0;
  // The old palette goes only once the new one exists, so a failed call leaves the held palette
  // usable.
  Delete();
  handle = made;
  return 1;
}

int CGdiHandle::MakeIdentityPalette(HDC dc) {
  if ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) == 0) return 0;
  const int statics = GetDeviceCaps(dc, NUMRESERVED);
  // The entry buffer holds 256 entries; a larger system palette is cut to it.
  const int size = std::clamp(GetDeviceCaps(dc, SIZEPALETTE), 0, 256);
  if (statics > 256) return 1;
  if (!handle || size == 0) return 1;

  // Makes the system palette forget the colours of other applications.
  SetSystemPaletteUse(dc, SYSPAL_NOSTATIC);
  SetSystemPaletteUse(dc, SYSPAL_STATIC);

  HPALETTE previous = SelectPalette(dc, handle, FALSE);
  RealizePalette(dc);
  SelectPalette(dc, previous, FALSE);

  PALETTEENTRY entries[256] = {};
  const UINT got = std::min<UINT>(GetSystemPaletteEntries(dc, 0, static_cast<UINT>(size), entries),
                                  static_cast<UINT>(size));
  // With 20 reserved colours and 256 entries, half is 10: entries 0-9 and 246-255 get no flag, the
  // 236 between get PC_NOCOLLAPSE.
  const int half = std::max(statics, 0) / 2;
  for (int i = 0; i < size; ++i) {
    if (static_cast<UINT>(i) >= got) entries[i] = {0, 0, 0, 0};
    entries[i].peFlags = (i < half || i >= size - half) ? 0 : PC_NOCOLLAPSE;
  }
  // Resizing comes first because a palette made from 16 colours has no room for the rest.
  ResizePalette(handle, static_cast<UINT>(size));
  SetPaletteEntries(handle, 0, static_cast<UINT>(size), entries);
  return 1;
}
