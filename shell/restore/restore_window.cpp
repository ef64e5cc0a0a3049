// The "Restoring" window: a frame without caption bar in light grey, centred
// on the screen, with its one line of text drawn in the status-line font of
// the game's sprite sheet.
#include "shell/restore/restore_window.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/status_line.h"

HWND restoreWindow = 0;
HWND restoreText = 0;

namespace {

constexpr int kWindowWidth = 300;
constexpr int kWindowHeight = 150;
constexpr int kTextX = 30, kTextY = 30, kTextWidth = 240, kTextHeight = 70;

// The window's picture: a light grey client area with the text in black.
enum : uint8_t { kGrey = 0, kBlack = 1 };
struct TwoColourInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colours[2];
};

LRESULT StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// Draws the text at (x, y) of a top-down picture with the status-line font,
// cut at the last whole character within width. Without a font or a sheet
// the picture stays plain.
void DrawText(std::vector<uint8_t>* rows, int pictureWidth, int pictureHeight, int x, int y,
              int width, const char* text) {
  const int16_t* font = statusForm.font;
  if (!font || sheetDib.IsEmpty()) return;
  const int glyphHeight = font[0];
  int left = x;
  for (const char* p = text; *p; ++p) {
    int c = static_cast<unsigned char>(*p);
    if (c < kFontFirstChar || c > kFontLastChar) c = kFontFirstChar;
    const int g = c - kFontFirstChar;
    const int sx = font[2 + 3 * g], sy = font[3 + 3 * g], glyphWidth = font[4 + 3 * g];
    if (left + glyphWidth > x + width) break;
    for (int row = 0; row < glyphHeight; ++row) {
      for (int column = 0; column < glyphWidth; ++column) {
        const uint8_t* pixel = sheetDib.PixelAddress(sx + column, sy + row);
        const int px = left + column, py = y + row;
        if (!pixel || *pixel == static_cast<uint8_t>(statusFontKey)) continue;
        if (px < 0 || py < 0 || px >= pictureWidth || py >= pictureHeight) continue;
        (*rows)[static_cast<size_t>(py) * pictureWidth + px] = kBlack;
      }
    }
    left += glyphWidth + 1;
  }
}

void PaintRestoreWindow() {
  RECT client{};
  GetClientRect(restoreWindow, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height, kGrey);
  DrawText(&rows, width, height, kTextX, kTextY, kTextWidth, kRestoreWindowText);

  // Stored bottom-up with rows of a multiple of four bytes.
  const int stride = (width + 3) / 4 * 4;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height, kGrey);
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = rows.data() + static_cast<size_t>(y) * width;
    std::copy(from, from + width, bits.begin() + static_cast<size_t>(height - 1 - y) * stride);
  }
  TwoColourInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biClrUsed = 2;
  info.colours[kGrey] = {192, 192, 192, 0};
  info.colours[kBlack] = {0, 0, 0, 0};
  StretchDIBits(GetDC(restoreWindow), 0, 0, width, height, 0, 0, width, height, bits.data(),
                reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

LRESULT RestoreWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

void CreateRestoreWindow() {
  // A class that is there already is no failure; a window that cannot be
  // made is.
  const HINSTANCE instance = AppInstance();
  const WNDCLASS windowClass = {CS_HREDRAW | CS_VREDRAW, RestoreWndProc, instance,
                                kRestoreWindowClass};
  RegisterClass(&windowClass);
  const WNDCLASS staticClass = {0, StaticWndProc, instance, kStaticControlClass};
  RegisterClass(&staticClass);

  const int x = (GetSystemMetrics(SM_CXSCREEN) - kWindowWidth) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - kWindowHeight) / 2;
  restoreWindow = CreateWindow(kRestoreWindowClass, kRestoreWindowTitle, WS_VISIBLE | WS_DLGFRAME,
                               x, y, kWindowWidth, kWindowHeight, 0, instance, nullptr);
  if (!restoreWindow) return;
  ShowWindow(restoreWindow, SW_SHOWNORMAL);
  UpdateWindow(restoreWindow);
  PaintRestoreWindow();
  restoreText = CreateWindow(kStaticControlClass, kRestoreWindowText, WS_CHILD | WS_VISIBLE, kTextX,
                             kTextY, kTextWidth, kTextHeight, restoreWindow, instance, nullptr);
  if (!restoreText) return;
  ShowWindow(restoreText, SW_SHOWNORMAL);
  UpdateWindow(restoreText);
}

void DestroyRestoreWindow() {
  if (restoreText) DestroyWindow(restoreText);
  if (restoreWindow) DestroyWindow(restoreWindow);
  restoreText = 0;
  restoreWindow = 0;
}
