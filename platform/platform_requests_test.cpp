// The screenshot request: another process asks a window's owner for a PNG.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/png_file.h"
#include "platform/platform_test_support.h"

namespace {

int copyDataSeen = 0;

LRESULT ShotProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) ++copyDataSeen;
  if (message == WM_DESTROY) PostQuitMessage(copyDataSeen);
  return DefWindowProc(window, message, wParam, lParam);
}

// A 4x2 window whose pixel (x, y) shows palette index x + 4 * y as (x + 4y) * 20 in red.
HWND MakeDrawnWindow() {
  WNDCLASS windowClass = {0, ShotProc, nullptr, "ShotTarget"};
  RegisterClass(&windowClass);
  const HWND window = CreateWindow("ShotTarget", "shot", WS_POPUP, 0, 0, 4, 2, 0, nullptr, nullptr);
  if (!window) return 0;
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + 8 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 8;
  for (int i = 0; i < 8; ++i) logical->palPalEntry[i] = {static_cast<uint8_t>(i * 20), 0, 0, 0};
  const HDC dc = GetDC(window);
  SelectPalette(dc, CreatePalette(logical), FALSE);
  RealizePalette(dc);
  const uint8_t bits[8] = {4, 5, 6, 7, 0, 1, 2, 3};  // bottom row first
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * 2);
  BITMAPINFOHEADER header{};
  header = {sizeof header, 4, 2, 1, 8, 0, 0, 0, 0, 0, 0};
  std::memcpy(info.data(), &header, sizeof header);
  for (uint16_t i = 0; i < 256; ++i) std::memcpy(&info[sizeof header + 2 * i], &i, 2);
  StretchDIBits(dc, 0, 0, 4, 2, 0, 0, 4, 2, bits, reinterpret_cast<const BITMAPINFO*>(info.data()),
                DIB_PAL_COLORS, SRCCOPY);
  return window;
}

TEST(WindowPngRequest, TheOwnerWritesThePngWithoutItsProcedureSeeingTheRequest) {
  const std::string dir = platform::UseFreshRuntimeDir();
  const int child = platform::ForkChild([] {
    if (!MakeDrawnWindow()) return 90;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return static_cast<int>(msg.wParam);
  });
  HWND window = 0;
  for (int i = 0; i < 1000 && !window; ++i) {
    window = FindWindow("ShotTarget", nullptr);
    if (!window) Sleep(5);
  }
  ASSERT_NE(window, 0u);
  ASSERT_NE(GetWindowProcessId(window), GetCurrentProcessId());

  const std::string path = dir + "/table.png";
  ASSERT_TRUE(platform::RequestWindowPng(window, path));
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  std::string error;
  ASSERT_TRUE(platform::detail::ReadPngFile(path, &width, &height, &rgb, &error)) << error;
  ASSERT_EQ(width, 4);
  ASSERT_EQ(height, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(rgb[(y * 4 + x) * 3], (x + 4 * y) * 20) << x << "," << y;
    }
  }
  // A folder that does not exist: the owner answers that it wrote nothing.
  EXPECT_FALSE(platform::RequestWindowPng(window, dir + "/missing/table.png"));
  EXPECT_FALSE(platform::RequestWindowPng(window, ""));
  // A block of the request's kind without a usable path is refused too.
  const std::string embedded("a\0b", 3);
  const UINT kind = RegisterWindowMessage("-=! casino platform screenshot !=-");
  const COPYDATASTRUCT bad{kind, 3, embedded.data()};
  EXPECT_EQ(SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&bad)), 0);
  // Other WM_COPYDATA still reaches the procedure.
  const COPYDATASTRUCT game{1, 3, "abc"};
  SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&game));

  PostMessage(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(platform::WaitChild(child, 10000), 1);  // the procedure saw one block only
}

}  // namespace
