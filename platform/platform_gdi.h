// Drawing, window geometry, system information, sound and files as the games
// use them: palettes, 8-bit blits through the selected palette, PlaySound.
// Included by platform.h; implemented by each backend.
#pragma once

#include <cstdint>
#include <cstdio>

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

struct RECT {
  int32_t left, top, right, bottom;
};
struct POINT {
  int32_t x, y;
};
struct MINMAXINFO {
  POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

// Window styles (CreateWindow's style).
enum : DWORD {
  WS_OVERLAPPED = 0x00000000,
  WS_POPUP = 0x80000000,
  WS_CHILD = 0x40000000,
  WS_VISIBLE = 0x10000000,
  WS_MAXIMIZE = 0x01000000,
  WS_CLIPCHILDREN = 0x02000000,
  WS_DLGFRAME = 0x00400000,
  WS_OVERLAPPEDWINDOW = 0x00CF0000,
};
// Class styles.
enum : UINT { CS_VREDRAW = 0x1, CS_HREDRAW = 0x2, CS_DBLCLKS = 0x8, CS_OWNDC = 0x20 };

BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
enum : UINT { SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4 };
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);

enum : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CYCAPTION = 4,
  SM_CXFRAME = 32,
  SM_CYFRAME = 33,
};
int GetSystemMetrics(int index);

// ---------------------------------------------------------------------------
// Device contexts, palettes and 8-bit blits
// ---------------------------------------------------------------------------

typedef uint32_t COLORREF;  // 0x00BBGGRR
inline COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct PALETTEENTRY {
  uint8_t peRed, peGreen, peBlue, peFlags;
};
enum : uint8_t { PC_RESERVED = 1, PC_EXPLICIT = 2, PC_NOCOLLAPSE = 4 };
struct LOGPALETTE {
  uint16_t palVersion;  // 0x300
  uint16_t palNumEntries;
  PALETTEENTRY palPalEntry[1];  // palNumEntries entries follow
};
typedef struct PaletteObject* HPALETTE;

struct RGBQUAD {
  uint8_t rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFOHEADER {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;  // positive: rows bottom-up
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};
// The colour table follows the header: RGBQUADs, or with DIB_PAL_COLORS u16
// indices into the palette selected into the device context.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
enum : UINT { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };
constexpr DWORD SRCCOPY = 0x00CC0020;

// The window's drawing surface; one per window, kept for the whole run.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HWND WindowFromDC(HDC dc);

HPALETTE CreatePalette(const LOGPALETTE* palette);
BOOL DeletePalette(HPALETTE palette);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
BOOL ResizePalette(HPALETTE palette, UINT count);
// The first entry of exactly this colour, else the nearest; CLR_INVALID for no palette.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
// Selecting and realising a palette sets the colours that the window shows
// palette indices with.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);

// The display is a true-colour device: RASTERCAPS has no RC_PALETTE.
enum : int { BITSPIXEL = 12, RASTERCAPS = 38, SIZEPALETTE = 104, NUMRESERVED = 106 };
enum : int { RC_PALETTE = 0x0100 };
enum : int { PLANES = 14, NUMCOLORS = 24 };  // NUMCOLORS: -1 on a true-colour device
int GetDeviceCaps(HDC dc, int index);
enum : UINT { SYSPAL_STATIC = 1, SYSPAL_NOSTATIC = 2 };
UINT SetSystemPaletteUse(HDC dc, UINT use);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);

// Copies a rectangle of an 8-bit picture (DIB_PAL_COLORS: u16 indices into the
// selected palette, identity here) 1:1 to the window's client area at
// (xDest, yDest); ySrc counts from the bottom row as stored. Parts outside the
// client area are cut. Nothing happens for a destroyed window. The window
// shows the result at the next look at the message queue. Returns the number
// of rows copied.
int StretchDIBits(HDC dc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc,
                  int hSrc, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// ---------------------------------------------------------------------------
// Sound: one voice per process; a new sound stops the old one.
// ---------------------------------------------------------------------------

enum : DWORD {
  SND_SYNC = 0x0000,
  SND_ASYNC = 0x0001,
  SND_NODEFAULT = 0x0002,
  SND_MEMORY = 0x0004,
  SND_LOOP = 0x0008,
  SND_PURGE = 0x0040,
  SND_FILENAME = 0x00020000,
};
// sound: a file path (SND_FILENAME) or a whole WAV file image in memory
// (SND_MEMORY, which must stay valid while it plays); null with SND_PURGE
// stops what plays. SND_SYNC returns when the sound has ended. A missing or
// unplayable sound is silent and gives 0.
BOOL PlaySound(const void* sound, HINSTANCE module, DWORD flags);

// ---------------------------------------------------------------------------
// Files with the games' path spellings
// ---------------------------------------------------------------------------

namespace platform {
// Backslashes become slashes, and a name whose case differs from the file on
// disk (folder by folder) still opens it.
std::string TranslatePath(const char* path);
FILE* OpenFile(const char* path, const char* mode);

// Screen facts for the set-up's checks.
struct DisplayInfo {
  int width;
  int height;
  int bitsPerPixel;
};
DisplayInfo GetDisplayInfo();

// Where the program draws its scene inside the window's client area. Mouse
// input posted by another process is in scene coordinates, and a capture is
// of the scene. Until it is set, the scene is the whole client area.
void SetWindowScene(HWND window, int x, int y, int width, int height);
// The pixels a window shows, as 8-bit RGB rows top-down (the scene's size);
// empty when the window is not ours. For tests and the screenshot step.
bool CaptureWindow(HWND window, int* width, int* height, std::vector<uint8_t>* rgb);
// Writes the window's pixels as a PNG file.
bool SaveWindowPng(HWND window, const std::string& path);

// Asks the process that owns `window` to write that window's pixels as a PNG
// file at `path` (absolute, or relative to that process's folder). The
// window's procedure never sees the request. True when the owner answered
// that it wrote the file.
bool RequestWindowPng(HWND window, const std::string& path);
// Asks another process's window to come to the front (restored when
// minimised); its platform layer answers, the window procedure never sees it.
bool RequestRaise(HWND window);
}  // namespace platform
