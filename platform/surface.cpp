// Device contexts and 8-bit blits into a window's client-area pixels. The
// display is a true-colour device: a window shows palette indices through the
// colours of the palette last realised into its device context.
#include <algorithm>
#include <cstring>

#include "platform/palette_table.h"
#include "platform/window_surface.h"

namespace platform::detail {
namespace {

// The whole screen's context (GetDC(0)): it answers questions about the
// device but draws nothing.
constexpr uintptr_t kScreenDc = 0x8;

// Limits how far behind the start of the header a colour table may begin, since biSize is used as
// its offset.
constexpr uint32_t kLargestHeader = 124;
// At most 32768 pixels a side, which keeps the size of a bitmap within 2^30 bytes.
constexpr int32_t kLargestSide = 1 << 15;

// One value for the whole process; SetSystemPaletteUse ignores which context it is given.
UINT systemPaletteUse = SYSPAL_STATIC;

// Looks the window up again at every call instead of keeping a pointer, so a context whose window
// is gone gives null, which the callers treat as failure.
WindowSurface* SurfaceOfDc(HDC dc) {
  return SurfaceOf(WindowOfSurfaceDc(reinterpret_cast<uintptr_t>(dc)));
}

bool IsScreenDc(HDC dc) { return reinterpret_cast<uintptr_t>(dc) == kScreenDc; }

// Packed as 0x00RRGGBB, the layout CaptureWindow takes apart again: 10, 20, 30 gives 0x0A141E.
uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}

// The colour every pixel value 0-255 shows as, from the bitmap's colour table.
bool PixelColours(const BITMAPINFO* info, UINT usage, const WindowSurface& surface,
                  std::array<uint32_t, 256>* colours) {
  const BITMAPINFOHEADER& header = info->bmiHeader;
  // Zero stands for a full table of 256. UsableHeader must have passed the header first: its limit
  // of 256 keeps the writes below inside the array.
  const uint32_t count = header.biClrUsed == 0 ? 256 : header.biClrUsed;
  const auto* table = reinterpret_cast<const uint8_t*>(info) + header.biSize;
  // Pixel values beyond a short table show as black.
  colours->fill(0);
  for (uint32_t value = 0; value < count; ++value) {
    if (usage == DIB_PAL_COLORS) {
      uint16_t index = 0;
      // The table is an array of 16-bit palette indices here. It is copied out because it need not
      // be aligned for its type.
      std::memcpy(&index, table + 2 * value, sizeof index);
      (*colours)[value] = index < 256 ? surface.display[index] : 0;
    } else {
      RGBQUAD quad;
      std::memcpy(&quad, table + 4 * value, sizeof quad);
      (*colours)[value] = Rgb(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
    }
  }
  return true;
}

// Accepts only uncompressed 8-bit bitmaps with rows stored bottom-up; a negative height, which
// marks top-down rows, fails. StretchDIBits relies on these limits when it computes offsets into
// the table and the bits.
bool UsableHeader(const BITMAPINFO* info, UINT usage) {
  if (!info) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biSize <= kLargestHeader && h.biPlanes == 1 &&
         h.biBitCount == 8 && h.biCompression == 0 && h.biWidth > 0 && h.biHeight > 0 &&
         h.biWidth <= kLargestSide && h.biHeight <= kLargestSide && h.biClrUsed <= 256 &&
         (usage == DIB_PAL_COLORS || usage == DIB_RGB_COLORS);
}

}  // namespace

// Keeps the list free of rectangles that lie inside another one. Once `whole` is set, further
// rectangles add nothing.
void DirtyArea::Add(const RECT& r) {
  if (whole || r.left >= r.right || r.top >= r.bottom) return;
  auto inside = [](const RECT& a, const RECT& b) {
    return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
  };
  // A frame's flush draws last frame's rectangles and this frame's, mostly
  // the same ones: keep each area once.
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    // Returning in mid-loop leaves the list intact: had an earlier entry been dropped for lying
    // inside r, it would lie inside this one too, which the list never allows.
    if (inside(r, rects[i])) return;
    if (!inside(rects[i], r)) rects[kept++] = rects[i];
  }
  count = kept;
  // No room left: the whole window is marked instead, and the separate rectangles are no longer
  // needed.
  if (count == kRoom) {
    whole = true;
    count = 0;
    return;
  }
  rects[count++] = r;
}

}  // namespace platform::detail

using platform::detail::SurfaceOf;
using platform::detail::SurfaceOfDc;
using platform::detail::WindowSurface;

// A window has one context, kept in its surface, so repeated calls return the same handle and
// nothing is allocated.
HDC GetDC(HWND window) {
  if (window == 0) return reinterpret_cast<HDC>(platform::detail::kScreenDc);
  const WindowSurface* surface = SurfaceOf(window);
  return surface ? reinterpret_cast<HDC>(surface->dc) : nullptr;
}

// There is nothing to free; the result only tells whether the context is known.
int ReleaseDC(HWND, HDC dc) { return platform::detail::IsScreenDc(dc) || SurfaceOfDc(dc) ? 1 : 0; }

HWND WindowFromDC(HDC dc) {
  return platform::detail::WindowOfSurfaceDc(reinterpret_cast<uintptr_t>(dc));
}

// Only notes the palette. The colours used by blits stay as they are until RealizePalette.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  WindowSurface* surface = SurfaceOfDc(dc);
  if (!surface) return nullptr;
  const HPALETTE previous = surface->selected;
  surface->selected = palette;
  return previous;
}

// Copies the selected palette's colours into the surface and returns how many were taken, at most
// 256. Entries past a smaller palette become black. Pixels already drawn are not recomputed here,
// as StretchDIBits stores colours and not indices.
UINT RealizePalette(HDC dc) {
  WindowSurface* surface = SurfaceOfDc(dc);
  std::vector<PALETTEENTRY> entries;
  if (!surface || !platform::detail::PaletteEntriesOf(surface->selected, &entries)) return 0;
  const size_t n = std::min<size_t>(entries.size(), surface->display.size());
  std::array<uint32_t, 256> display{};
  for (size_t i = 0; i < n; ++i) {
    display[i] = platform::detail::Rgb(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
  }
  // New colours: the whole window is shown again with them.
  if (display != surface->display) {
    // Reached only on a real change, so realising the same palette every frame does not force a
    // full redraw.
    surface->display = display;
    surface->dirty.AddWhole();
  }
  return static_cast<UINT>(n);
}

int GetDeviceCaps(HDC dc, int index) {
  if (!platform::detail::IsScreenDc(dc) && !SurfaceOfDc(dc)) return 0;
  constexpr int kBitBlt = 0x0001, kStretchDib = 0x2000, kDibToDevice = 0x0200;
  switch (index) {
    case BITSPIXEL: return 32;
    // The RC_PALETTE bit is left out, which tells a caller that the device is not palette-based.
    case RASTERCAPS: return kBitBlt | kDibToDevice | kStretchDib;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    // The usual answer of a device with more than 8 bits a pixel.
    case NUMCOLORS: return -1;
    case PLANES: return 1;
    default: return 0;
  }
}

// An unknown value changes nothing and returns 0; otherwise the result is the previous setting,
// which a caller can use to restore it.
UINT SetSystemPaletteUse(HDC, UINT use) {
  if (use != SYSPAL_STATIC && use != SYSPAL_NOSTATIC) return 0;
  const UINT previous = platform::detail::systemPaletteUse;
  platform::detail::systemPaletteUse = use;
  return previous;
}

// Reports no entries and leaves the caller's buffer untouched.
UINT GetSystemPaletteEntries(HDC, UINT, UINT, PALETTEENTRY*) { return 0; }

// Copies without scaling: unequal source and destination sizes are refused. Returns the number of
// rows drawn after clipping, and 0 when nothing was drawn.
int StretchDIBits(HDC dc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc,
                  int hSrc, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  WindowSurface* surface = SurfaceOfDc(dc);
  if (!surface || !bits || rop != SRCCOPY || !platform::detail::UsableHeader(info, usage)) return 0;
  if (wDest != wSrc || hDest != hSrc || wSrc <= 0 || hSrc <= 0) return 0;
  const int64_t bitmapWidth = info->bmiHeader.biWidth;
  const int64_t bitmapHeight = info->bmiHeader.biHeight;
  const int64_t clientWidth = platform::detail::Width(surface->client);
  const int64_t clientHeight = platform::detail::Height(surface->client);
  // Stored rows are padded to a multiple of 4 bytes: a width of 5 takes 8.
  const int64_t stride = (bitmapWidth + 3) / 4 * 4;
  const int64_t w = wSrc, h = hSrc;
  // Offsets k (columns) and j (rows, from the top of the rectangle) that land
  // inside both the bitmap and the client area. Row j comes from stored row
  // ySrc + h - 1 - j, counted from the bottom as the rows are stored.
  const int64_t firstColumn =
      std::max<int64_t>({0, -static_cast<int64_t>(xDest), -static_cast<int64_t>(xSrc)});
  // At xDest 98 in a client area 100 wide, an 8-column blit ends at column 2.
  const int64_t endColumn = std::min<int64_t>({w, clientWidth - xDest, bitmapWidth - xSrc});
  // The last term skips rows above the bitmap's top: with ySrc 4, h 4 and a height of 6, rows 0
  // and 1 would need stored rows 7 and 6, so drawing starts at 2.
  const int64_t firstRow =
      std::max<int64_t>({0, -static_cast<int64_t>(yDest), ySrc + h - bitmapHeight});
  // ySrc + h keeps the stored row from going below 0 when ySrc is negative.
  const int64_t endRow = std::min<int64_t>({h, clientHeight - yDest, ySrc + h});
  if (firstColumn >= endColumn || firstRow >= endRow) return 0;

  std::array<uint32_t, 256> colours;
  platform::detail::PixelColours(info, usage, *surface, &colours);
  const auto* source = static_cast<const uint8_t*>(bits);
  for (int64_t j = firstRow; j < endRow; ++j) {
    const int64_t storedRow = ySrc + h - 1 - j;
    const uint8_t* from = source + storedRow * stride + xSrc + firstColumn;
    // The window's pixels run from the top row down without padding, unlike the bitmap's.
    uint32_t* to = surface->pixels.data() + (yDest + j) * clientWidth + xDest + firstColumn;
    for (int64_t k = firstColumn; k < endColumn; ++k) *to++ = colours[*from++];
  }
  // In client coordinates, after clipping, with right and bottom exclusive.
  surface->dirty.Add(
      {static_cast<int32_t>(xDest + firstColumn), static_cast<int32_t>(yDest + firstRow),
       static_cast<int32_t>(xDest + endColumn), static_cast<int32_t>(yDest + endRow)});
  return static_cast<int>(endRow - firstRow);
}

namespace platform {

// A negative size is taken as 0, giving an empty scene, for which CaptureWindow falls back to the
// whole client area.
void SetWindowScene(HWND window, int x, int y, int width, int height) {
  detail::WindowSurface* surface = SurfaceOf(window);
  if (!surface) return;
  surface->scene = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

bool CaptureWindow(HWND window, int* width, int* height, std::vector<uint8_t>* rgb) {
  const detail::WindowSurface* surface = SurfaceOf(window);
  if (!surface || !width || !height || !rgb) return false;
  const int clientWidth = detail::Width(surface->client);
  const int clientHeight = detail::Height(surface->client);
  // The loops below index by the client size, so a buffer of another size is refused before
  // anything is written to the results.
  if (surface->pixels.size() !=
      static_cast<size_t>(clientWidth) * static_cast<size_t>(clientHeight)) {
    return false;
  }
  // The scene, clipped to the client area; all of it when no scene is set or none is left.
  RECT part = {0, 0, clientWidth, clientHeight};
  const RECT& scene = surface->scene;
  if (scene.right > scene.left && scene.bottom > scene.top) {
    const RECT clipped = {std::max<int32_t>(scene.left, 0), std::max<int32_t>(scene.top, 0),
                          std::min<int32_t>(scene.right, clientWidth),
                          std::min<int32_t>(scene.bottom, clientHeight)};
    if (clipped.right > clipped.left && clipped.bottom > clipped.top) part = clipped;
  }
  *width = detail::Width(part);
  *height = detail::Height(part);
  // Three bytes a pixel, red first, rows from the top down with no padding between them.
  rgb->resize(static_cast<size_t>(*width) * static_cast<size_t>(*height) * 3);
  uint8_t* out = rgb->data();
  for (int row = part.top; row < part.bottom; ++row) {
    const uint32_t* from =
        surface->pixels.data() + static_cast<size_t>(row) * clientWidth + part.left;
    for (int column = part.left; column < part.right; ++column) {
      const uint32_t pixel = *from++;
      *out++ = static_cast<uint8_t>(pixel >> 16);
      *out++ = static_cast<uint8_t>(pixel >> 8);
      *out++ = static_cast<uint8_t>(pixel);
    }
  }
  return true;
}

}  // namespace platform
