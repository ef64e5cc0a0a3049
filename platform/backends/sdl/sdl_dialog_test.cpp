// A drawn dialog and a box over a drawn table picture, on real windows under
// a private X server, read back through the X server.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backends/sdl/cell_picture.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "platform/platform.h"
#include "platform/png_file.h"

namespace {

using platform::testing::GrabScreen;
using platform::testing::Pump;
using platform::testing::XServer;

// Palette entry v is (4v, 200 - v, 60 + v).
void TableColour(int v, uint8_t rgb[3]) {
  rgb[0] = static_cast<uint8_t>(4 * v);
  rgb[1] = static_cast<uint8_t>(200 - v);
  rgb[2] = static_cast<uint8_t>(60 + v);
}

// The table picture behind the dialogs and boxes, drawn into a window.
struct Table {
  platform::testing::CellPicture picture{TableColour};
  mutable HPALETTE palette = nullptr;
  void Draw(HWND window) const {
    palette = picture.MakePalette();
    const HDC dc = GetDC(window);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    picture.Draw(dc);
  }
};

// The host window: when another process sends WM_USER + 7 it presses the
// keys in `keys` on its own SDL window, so the dialog or box only answers if
// its loop serves other processes.
Uint32 hostSdlId = 0;
std::vector<SDL_Keycode> keys;

LRESULT HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 7) {
    for (SDL_Keycode key : keys) {
      SDL_Event event{};
      event.key = {SDL_KEYDOWN, 0, hostSdlId, SDL_PRESSED,
                   0,           0, 0,         {SDL_SCANCODE_UNKNOWN, key, KMOD_NONE, 0}};
      SDL_PushEvent(&event);
    }
    return 42;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

struct Screen {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  bool Is(int x, int y, uint8_t r, uint8_t g, uint8_t b) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return p[0] == r && p[1] == g && p[2] == b;
  }
};

class SdlDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const XServer& server = XServer::Get();
    ASSERT_TRUE(server.Error().empty()) << server.Error();
    platform::UseFreshRuntimeDir();
    WNDCLASS hostClass = {CS_OWNDC, HostProc, nullptr, "SdlDialogHost"};
    ASSERT_TRUE(RegisterClass(&hostClass));
    const int width = 640 + 2 * GetSystemMetrics(SM_CXFRAME);
    const int height = 480 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
    host_ = CreateWindow("SdlDialogHost", "dialog host", WS_OVERLAPPEDWINDOW, 100, 60, width,
                         height, 0, nullptr, nullptr);
    ASSERT_NE(host_, 0u);
    ShowWindow(host_, SW_SHOWNORMAL);
    Pump(100);
    table_.Draw(host_);
    Pump(200);
    for (Uint32 id = 1; id < 64; ++id) {
      SDL_Window* sdl = SDL_GetWindowFromID(id);
      if (sdl && std::strcmp(SDL_GetWindowTitle(sdl), "dialog host") == 0) hostSdlId = id;
    }
    ASSERT_NE(hostSdlId, 0u);
    ASSERT_TRUE(platform::MakeDirectories(CASINO_TEST_ARTIFACTS));
  }
  void TearDown() override {
    DestroyWindow(host_);
    if (table_.palette) DeletePalette(table_.palette);
  }

  // Another process photographs the screen, then presses the keys.
  int StartPhotographer(const std::string& shot) {
    std::remove(shot.c_str());
    const HWND target = host_;
    const std::string display = XServer::Get().Display();
    return platform::ForkChild([target, display, shot] {
      Sleep(400);
      std::string error;
      if (!GrabScreen(display, shot, &error)) return 2;
      return SendMessage(target, WM_USER + 7, 0, 0) == 42 ? 0 : 1;
    });
  }

  static Screen Read(const std::string& shot) {
    Screen screen;
    std::string error;
    EXPECT_TRUE(
        platform::detail::ReadPngFile(shot, &screen.width, &screen.height, &screen.rgb, &error))
        << error;
    return screen;
  }

  // Where the host's client area is on the screen (no window manager runs).
  POINT ClientOrigin() const {
    RECT outer{};
    GetWindowRect(host_, &outer);
    return {outer.left + GetSystemMetrics(SM_CXFRAME),
            outer.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION)};
  }

  void ExpectTableAt(const Screen& screen, int x, int y) const {
    uint8_t rgb[3];
    table_.picture.ColourAt(x, y, rgb);
    const POINT origin = ClientOrigin();
    EXPECT_TRUE(screen.Is(origin.x + x, origin.y + y, rgb[0], rgb[1], rgb[2]))
        << "table point " << x << "," << y;
  }

  HWND host_ = 0;
  Table table_;
};

struct Options {
  HWND owner = 0;
  bool animations = false, music = false;
  RECT placed{};
  std::vector<std::string> commands;
} options;

// Centres the dialog over its owner, as the games do, ticks the first box
// and reads both back on OK or Cancel.
INT_PTR OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    RECT own{}, owner{};
    GetWindowRect(dialog, &own);
    GetWindowRect(options.owner, &owner);
    const int w = own.right - own.left, h = own.bottom - own.top;
    SetWindowPos(dialog, 0, owner.left + (owner.right - owner.left - w) / 2,
                 owner.top + (owner.bottom - owner.top - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    GetWindowRect(dialog, &options.placed);
    CheckDlgButton(dialog, 1008, BST_CHECKED);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  options.commands.push_back(std::to_string(LOWORD(wParam)));
  if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
    options.animations = IsDlgButtonChecked(dialog, 1008) == BST_CHECKED;
    options.music = IsDlgButtonChecked(dialog, 1009) == BST_CHECKED;
    EndDialog(dialog, LOWORD(wParam));
  }
  return 1;
}

TEST_F(SdlDialogTest, ADialogIsDrawnOverTheTableAndAnswersKeysFromItsLoop) {
  using K = DialogControlKind;
  DialogTemplate dialog{"Test Configuration", 260, 150, {}, {}};
  dialog.controls = {
      {K::GroupBox, -1, "Options", 8, 4, 244, 80},
      {K::CheckBox, 1008, "Show &animations", 20, 24, 200, 18},
      {K::CheckBox, 1009, "Play &midi music", 20, 50, 200, 18},
      {K::PushButton, IDOK, "&Ok", 30, 108, 80, 28, true},
      {K::PushButton, IDCANCEL, "&Cancel", 150, 108, 80, 28},
  };
  options = Options();
  options.owner = host_;
  // "m" ticks "Play &midi music"; Return presses the default button.
  keys = {SDLK_m, SDLK_RETURN};
  const std::string shot = std::string(CASINO_TEST_ARTIFACTS) + "/sdl_dialog.png";
  const int child = StartPhotographer(shot);
  EXPECT_EQ(DialogBox(nullptr, &dialog, host_, OptionsProc), IDOK);
  EXPECT_EQ(platform::WaitChild(child, 30000), 0);
  EXPECT_TRUE(options.animations);
  EXPECT_TRUE(options.music);
  EXPECT_EQ(options.commands, (std::vector<std::string>{"1009", "1"}));

  const Screen screen = Read(shot);
  ASSERT_EQ(screen.width, 1024);
  const RECT& d = options.placed;
  EXPECT_EQ(d.right - d.left, 260);
  EXPECT_EQ(d.bottom - d.top, 150 + 24);
  // The title bar, the ticked box's mark, the unticked one's white, the face.
  EXPECT_TRUE(screen.Is(d.right - 6, d.top + 4, 10, 36, 106));
  const int markTop = d.top + 24 + 24 + (18 - 13) / 2;
  EXPECT_TRUE(screen.Is(d.left + 20 + 6, markTop + 6, 0, 0, 0));
  const int otherTop = d.top + 24 + 50 + (18 - 13) / 2;
  EXPECT_TRUE(screen.Is(d.left + 20 + 6, otherTop + 6, 255, 255, 255));
  EXPECT_TRUE(screen.Is(d.right - 4, d.bottom - 4, 212, 208, 200));
  // The table around the dialog is untouched.
  ExpectTableAt(screen, 5, 5);
  ExpectTableAt(screen, 634, 474);
  ExpectTableAt(screen, 85, 300);
}

TEST_F(SdlDialogTest, ABoxIsDrawnOverTheTable) {
  keys = {SDLK_RETURN};
  const std::string shot = std::string(CASINO_TEST_ARTIFACTS) + "/sdl_box_over_table.png";
  const int child = StartPhotographer(shot);
  EXPECT_EQ(MessageBox(host_, "Unable to show the config dialog", "Test Game", MB_OK), IDOK);
  EXPECT_EQ(platform::WaitChild(child, 30000), 0);
  const Screen screen = Read(shot);
  const POINT origin = ClientOrigin();
  int titlePixels = 0;
  for (int y = origin.y; y < origin.y + 480; ++y) {
    for (int x = origin.x; x < origin.x + 640; ++x) titlePixels += screen.Is(x, y, 10, 36, 106);
  }
  EXPECT_GT(titlePixels, 2000);
  ExpectTableAt(screen, 5, 5);
  ExpectTableAt(screen, 634, 474);
}

}  // namespace
