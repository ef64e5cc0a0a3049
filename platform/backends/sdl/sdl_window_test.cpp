// Real windows on the sdl backend, under a private X server. What the window
// shows is read back through the X server, not from the layer's own copy.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/sdl/cell_picture.h"
#include "platform/backends/sdl/sdl_keys.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "platform/platform_test_support.h"
#include "platform/window_surface.h"

namespace {

// The path of a screenshot kept with the test run's artifacts. A run forced
// onto another present path (the .texture variants, which run beside the
// plain ones) keeps its own files, so the two never read each other's.
std::string ArtifactPath(const std::string& name) {
  const std::string path = platform::GetEnv("CASINO_SDL_PRESENT");
  const size_t dot = name.rfind('.');
  const std::string file =
      path.empty() ? name : name.substr(0, dot) + "_" + path + name.substr(dot);
  return std::string(CASINO_TEST_ARTIFACTS) + "/" + file;
}

using platform::testing::GrabScreen;
using platform::testing::Pump;
using platform::testing::XServer;

struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Posted> received;

LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_KEYDOWN && message <= WM_CHAR) received.push_back({message, wParam, lParam});
  if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP)
    received.push_back({message, wParam, lParam});
  if (message == WM_CLOSE) {
    received.push_back({message, wParam, lParam});
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Palette entry v is (v, 255 - v, 37 * v mod 256).
void SceneColour(int index, uint8_t rgb[3]) {
  rgb[0] = static_cast<uint8_t>(index);
  rgb[1] = static_cast<uint8_t>(255 - index);
  rgb[2] = static_cast<uint8_t>(37 * index);
}

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const XServer& server = XServer::Get();
    ASSERT_TRUE(server.Error().empty()) << server.Error();
    platform::UseFreshRuntimeDir();
    received.clear();
    WNDCLASS windowClass = {CS_OWNDC | CS_DBLCLKS, Proc, nullptr, "SdlTest"};
    ASSERT_TRUE(RegisterClass(&windowClass));
  }

  // A game-sized window, centred as the games place theirs.
  HWND MakeGameWindow() {
    const int width = 640 + 2 * GetSystemMetrics(SM_CXFRAME);
    const int height = 480 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return CreateWindow("SdlTest", "sdl test", WS_OVERLAPPEDWINDOW, x, y, width, height, 0, nullptr,
                        nullptr);
  }

  // The SDL window showing `window`, found by its title.
  static SDL_Window* SdlWindowTitled(const char* title) {
    for (Uint32 id = 1; id < 64; ++id) {
      SDL_Window* sdl = SDL_GetWindowFromID(id);
      if (sdl && std::strcmp(SDL_GetWindowTitle(sdl), title) == 0) return sdl;
    }
    return nullptr;
  }
};

// The whole X screen as a PNG, taken by an X client of its own.

TEST_F(SdlWindowTest, ThePaletteColoursOfABlitReachTheXServerAtTheClientArea) {
  const platform::DisplayInfo display = platform::GetDisplayInfo();
  EXPECT_EQ(display.width, 1024);
  EXPECT_EQ(display.height, 768);
  EXPECT_GE(display.bitsPerPixel, 24);

  const HWND window = MakeGameWindow();
  ASSERT_NE(window, 0u);
  RECT client{}, outer{};
  ASSERT_TRUE(GetClientRect(window, &client));
  ASSERT_TRUE(GetWindowRect(window, &outer));
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);

  const platform::testing::CellPicture scene(SceneColour);
  const HPALETTE palette = scene.MakePalette();
  ASSERT_NE(palette, nullptr);
  const HDC dc = GetDC(window);
  SelectPalette(dc, palette, FALSE);
  EXPECT_EQ(RealizePalette(dc), 256u);
  ShowWindow(window, SW_SHOWNORMAL);
  Pump(200);
  EXPECT_EQ(scene.Draw(dc), 480);
  Pump(300);

  ASSERT_TRUE(platform::MakeDirectories(CASINO_TEST_ARTIFACTS));
  const std::string shot = ArtifactPath("sdl_window.png");
  std::string error;
  ASSERT_TRUE(GrabScreen(XServer::Get().Display(), shot, &error)) << error;
  int width = 0, height = 0;
  std::vector<uint8_t> screen;
  ASSERT_TRUE(platform::detail::ReadPngFile(shot, &width, &height, &screen, &error)) << error;
  ASSERT_EQ(width, 1024);
  ASSERT_EQ(height, 768);

  // With no window manager the client area sits where the layer put it.
  RECT placed{};
  GetWindowRect(window, &placed);
  const int left = placed.left + GetSystemMetrics(SM_CXFRAME);
  const int top = placed.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  const struct {
    int x, y;
  } points[] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {85, 5}, {300, 200}, {560, 470}};
  for (const auto& point : points) {
    SCOPED_TRACE(testing::Message() << "client point " << point.x << "," << point.y);
    uint8_t expected[3];
    scene.ColourAt(point.x, point.y, expected);
    const size_t at = (static_cast<size_t>(top + point.y) * width + left + point.x) * 3;
    EXPECT_EQ(screen[at], expected[0]);
    EXPECT_EQ(screen[at + 1], expected[1]);
    EXPECT_EQ(screen[at + 2], expected[2]);
  }
  // Outside the window the screen stays as Xvfb made it.
  const size_t outside = (static_cast<size_t>(top - 30) * width + left - 30) * 3;
  EXPECT_FALSE(screen[outside] == 1 && screen[outside + 1] == 254);
  DestroyWindow(window);
  DeletePalette(palette);
}

// The window's client area as the X server shows it (RGB rows), kept with
// the test run's artifacts.
std::vector<uint8_t> ScreenAtClientArea(HWND window, const std::string& name) {
  const platform::detail::WindowSurface* surface = platform::detail::SurfaceOf(window);
  EXPECT_NE(surface, nullptr);
  if (!surface) return {};
  EXPECT_TRUE(platform::MakeDirectories(CASINO_TEST_ARTIFACTS));
  const std::string shot = ArtifactPath(name);
  std::string error;
  int width = 0, height = 0;
  std::vector<uint8_t> screen;
  EXPECT_TRUE(GrabScreen(XServer::Get().Display(), shot, &error)) << error;
  EXPECT_TRUE(platform::detail::ReadPngFile(shot, &width, &height, &screen, &error)) << error;
  const RECT c = surface->client;
  std::vector<uint8_t> area;
  for (int y = c.top; y < c.bottom; ++y) {
    for (int x = c.left; x < c.right; ++x) {
      const bool on = x >= 0 && y >= 0 && x < width && y < height;
      for (int k = 0; k < 3; ++k)
        area.push_back(on ? screen[(static_cast<size_t>(y) * width + x) * 3 + k] : 0);
    }
  }
  return area;
}

std::vector<uint8_t> WindowPixels(HWND window) {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  EXPECT_TRUE(platform::CaptureWindow(window, &width, &height, &rgb));
  return rgb;
}

// Where two pictures of the same window differ: how many pixels, and the first.
std::string Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width) {
  if (a.size() != b.size())
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  size_t count = 0, first = 0;
  for (size_t i = 0; i < a.size(); i += 3) {
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) {
      if (count++ == 0) first = i / 3;
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels, the first at " + std::to_string(first % width) + "," +
         std::to_string(first / width);
}

// An 8-bit bitmap of one palette index, drawn through the window's palette.
int DrawBlock(HDC dc, int x, int y, int w, int h, uint8_t index) {
  std::vector<uint8_t> bits(static_cast<size_t>((w + 3) / 4 * 4) * h, index);
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * 2);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = w;
  header.biHeight = h;
  header.biPlanes = 1;
  header.biBitCount = 8;
  std::memcpy(info.data(), &header, sizeof header);
  for (uint16_t i = 0; i < 256; ++i) std::memcpy(&info[sizeof header + 2 * i], &i, 2);
  return StretchDIBits(dc, x, y, w, h, 0, 0, w, h, bits.data(),
                       reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_PAL_COLORS, SRCCOPY);
}

// After the first frame only the rectangles drawn go to the screen; a new
// palette sends the whole window again.
TEST_F(SdlWindowTest, OnlyTheDrawnRectanglesGoToTheScreenUntilThePaletteChanges) {
  const HWND window = MakeGameWindow();
  ASSERT_NE(window, 0u);
  const platform::testing::CellPicture scene(SceneColour);
  const HPALETTE palette = scene.MakePalette();
  const HDC dc = GetDC(window);
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  ShowWindow(window, SW_SHOWNORMAL);
  Pump(200);
  scene.Draw(dc);
  Pump(300);
  const std::vector<uint8_t> first = WindowPixels(window);
  // The path asked for: a renderer behind the window only for the texture.
  SDL_Window* sdl = SdlWindowTitled("sdl test");
  ASSERT_NE(sdl, nullptr);
  EXPECT_EQ(SDL_GetRenderer(sdl) != nullptr, platform::GetEnv("CASINO_SDL_PRESENT") == "texture");

  // Pixels changed behind the layer's back are not drawn: they must stay
  // off the screen while the frames show only what was drawn.
  platform::detail::WindowSurface* surface = platform::detail::SurfaceOf(window);
  ASSERT_NE(surface, nullptr);
  std::fill(surface->pixels.begin(), surface->pixels.begin() + 640 * 40, 0x00FF00FFu);
  for (int frame = 0; frame < 5; ++frame) {
    ASSERT_EQ(DrawBlock(dc, 300 + 7 * frame, 300, 40, 30, static_cast<uint8_t>(200 + frame)), 30);
    ASSERT_EQ(DrawBlock(dc, 20, 450, 3, 3, 9), 3);
    Pump(40);
  }
  Pump(200);
  std::vector<uint8_t> expected = WindowPixels(window);
  std::copy(first.begin(), first.begin() + 640 * 40 * 3, expected.begin());
  EXPECT_EQ(Differences(ScreenAtClientArea(window, "sdl_dirty_rectangles.png"), expected, 640), "");

  std::vector<uint8_t> block(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) logical->palPalEntry[i] = {static_cast<uint8_t>(i), 0, 0, 0};
  const HPALETTE other = CreatePalette(logical);
  SelectPalette(dc, other, FALSE);
  RealizePalette(dc);
  Pump(300);
  EXPECT_EQ(
      Differences(ScreenAtClientArea(window, "sdl_new_palette.png"), WindowPixels(window), 640),
      "");
  DestroyWindow(window);
  DeletePalette(other);
  DeletePalette(palette);
}

// A window that grows shows the scene where it is drawn next and black
// around it, nothing of the old frame; later frames again send only their
// rectangles.
TEST_F(SdlWindowTest, AGrownWindowShowsTheSceneCentredOnBlack) {
  WNDCLASS redraws = {CS_HREDRAW | CS_VREDRAW | CS_OWNDC, Proc, nullptr, "SdlRedraws"};
  ASSERT_TRUE(RegisterClass(&redraws));
  const HWND window =
      CreateWindow("SdlRedraws", "grows", WS_POPUP, 40, 30, 640, 480, 0, nullptr, nullptr);
  ASSERT_NE(window, 0u);
  const platform::testing::CellPicture scene(SceneColour);
  const HPALETTE palette = scene.MakePalette();
  const HDC dc = GetDC(window);
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  ShowWindow(window, SW_SHOWNORMAL);
  Pump(200);
  scene.Draw(dc);
  Pump(300);

  ASSERT_TRUE(SetWindowPos(window, 0, 40, 30, 900, 700, SWP_NOZORDER));
  Pump(200);
  // The scene drawn at its new place, as the games centre theirs.
  const int x0 = (900 - 640) / 2, y0 = (700 - 480) / 2;
  ASSERT_EQ(DrawBlock(dc, x0, y0, 640, 480, 3), 480);
  Pump(300);
  std::vector<uint8_t> expected(900 * 700 * 3, 0);
  uint8_t rgb[3];
  SceneColour(3, rgb);
  for (int y = y0; y < y0 + 480; ++y) {
    for (int x = x0; x < x0 + 640; ++x)
      std::copy(rgb, rgb + 3, &expected[(static_cast<size_t>(y) * 900 + x) * 3]);
  }
  EXPECT_EQ(Differences(WindowPixels(window), expected, 900), "");
  EXPECT_EQ(Differences(ScreenAtClientArea(window, "sdl_grown.png"), expected, 900), "");

  ASSERT_EQ(DrawBlock(dc, x0 + 10, y0 + 10, 60, 40, 77), 40);
  Pump(300);
  EXPECT_EQ(Differences(ScreenAtClientArea(window, "sdl_grown_then_drawn.png"),
                        WindowPixels(window), 900),
            "");
  DestroyWindow(window);
  DeletePalette(palette);
}

TEST_F(SdlWindowTest, DeviceInputArrivesAsWindowMessagesInClientCoordinates) {
  const HWND window = MakeGameWindow();
  ASSERT_NE(window, 0u);
  ShowWindow(window, SW_SHOWNORMAL);
  Pump(100);
  SDL_Window* sdl = SdlWindowTitled("sdl test");
  ASSERT_NE(sdl, nullptr);
  const Uint32 id = SDL_GetWindowID(sdl);
  received.clear();

  auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); };
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button = {SDL_MOUSEBUTTONDOWN, 0, id, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 17, 300};
  push(event);
  event.button = {SDL_MOUSEBUTTONUP, 0, id, 0, SDL_BUTTON_LEFT, SDL_RELEASED, 1, 0, 17, 300};
  push(event);
  event.button = {SDL_MOUSEBUTTONDOWN, 0, id, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 2, 0, 17, 300};
  push(event);
  event.button = {SDL_MOUSEBUTTONDOWN, 0, id, 0, SDL_BUTTON_RIGHT, SDL_PRESSED, 1, 0, 639, 0};
  push(event);
  event = {};
  event.key = {SDL_KEYDOWN, 0, id, SDL_PRESSED, 0, 0, 0, {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 0}};
  push(event);
  event.key.repeat = 1;
  push(event);
  event.key = {SDL_KEYUP, 0, id, SDL_RELEASED, 0, 0, 0, {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 0}};
  push(event);
  event.key = {SDL_KEYDOWN, 0, id, SDL_PRESSED,
               0,           0, 0,  {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 0}};
  push(event);
  event = {};
  event.text.type = SDL_TEXTINPUT;
  event.text.windowID = id;
  std::strcpy(event.text.text, "b");
  push(event);
  event = {};
  event.window = {SDL_WINDOWEVENT, 0, id, SDL_WINDOWEVENT_CLOSE, 0, 0, 0, 0, 0};
  push(event);
  Pump(100);

  const LPARAM at = (300 << 16) | 17;
  const std::vector<Posted> expected = {
      {WM_LBUTTONDOWN, MK_LBUTTON, at},
      {WM_LBUTTONUP, 0, at},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, at},
      {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 639},
      {WM_KEYDOWN, 'A', 1},
      {WM_KEYDOWN, 'A', 1 | (1 << 30)},
      {WM_KEYUP, 'A', 0xC0000001},
      {WM_KEYDOWN, VK_ESCAPE, 1},
      {WM_CHAR, 0x1B, 1},
      {WM_CHAR, 'b', 1},
      {WM_CLOSE, 0, 0},
  };
  ASSERT_EQ(received.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "message " << i);
    EXPECT_EQ(received[i].message, expected[i].message);
    EXPECT_EQ(received[i].wParam, expected[i].wParam);
    EXPECT_EQ(received[i].lParam, expected[i].lParam);
  }
  // WM_CLOSE was only posted: the window is still there.
  EXPECT_TRUE(IsWindow(window));
}

// A box keeps serving other processes while it is up; keys answer it.
HWND boxWindow = 0;
Uint32 boxSdlId = 0;
int served = 0;

LRESULT BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 7) {
    // Another process reached us while the box is up: press its key now.
    ++served;
    SDL_Event event{};
    event.key = {
        SDL_KEYDOWN, 0,
        boxSdlId,    SDL_PRESSED,
        0,           0,
        0,           {SDL_SCANCODE_UNKNOWN, static_cast<SDL_Keycode>(wParam), KMOD_NONE, 0}};
    SDL_PushEvent(&event);
    return 42;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(SdlWindowTest, ABoxAnswersKeysAndServesOtherProcessesMeanwhile) {
  WNDCLASS boxClass = {0, BoxProc, nullptr, "SdlBoxTest"};
  ASSERT_TRUE(RegisterClass(&boxClass));
  boxWindow = CreateWindow("SdlBoxTest", "box host", WS_OVERLAPPEDWINDOW, 100, 100, 648, 508, 0,
                           nullptr, nullptr);
  ASSERT_NE(boxWindow, 0u);
  ShowWindow(boxWindow, SW_SHOWNORMAL);
  Pump(100);
  SDL_Window* sdl = SdlWindowTitled("box host");
  ASSERT_NE(sdl, nullptr);
  boxSdlId = SDL_GetWindowID(sdl);

  const struct {
    UINT flags;
    SDL_Keycode key;
    int answer;
  } cases[] = {
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, SDLK_RETURN, IDNO},
      {MB_YESNO, SDLK_RETURN, IDYES},
      {MB_YESNO, SDLK_ESCAPE, IDNO},
      {MB_OKCANCEL, SDLK_ESCAPE, IDCANCEL},
      {MB_OK | MB_SETFOREGROUND, SDLK_ESCAPE, IDOK},
  };
  const std::string shot = ArtifactPath("sdl_box.png");
  ASSERT_TRUE(platform::MakeDirectories(CASINO_TEST_ARTIFACTS));
  std::remove(shot.c_str());
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " key " << c.key);
    served = 0;
    // The key comes only from inside a send of another process, so the box
    // answers only if its loop served that send. The first time, that
    // process also photographs the screen with the box up.
    const HWND target = boxWindow;
    const std::string display = XServer::Get().Display();
    const int child = platform::ForkChild([target, key = c.key, first, display, shot] {
      Sleep(first ? 300 : 50);
      std::string error;
      if (first && !GrabScreen(display, shot, &error)) return 2;
      return SendMessage(target, WM_USER + 7, static_cast<WPARAM>(key), 0) == 42 ? 0 : 1;
    });
    first = false;
    EXPECT_EQ(MessageBox(boxWindow, "Quit the game?\nA second line.", "Question", c.flags),
              c.answer);
    EXPECT_EQ(served, 1);
    EXPECT_EQ(platform::WaitChild(child, 30000), 0);
  }
  // The box's title bar colour shows inside the host's client area.
  int width = 0, height = 0;
  std::vector<uint8_t> screen;
  std::string error;
  ASSERT_TRUE(platform::detail::ReadPngFile(shot, &width, &height, &screen, &error)) << error;
  RECT outer{};
  GetWindowRect(boxWindow, &outer);
  int titlePixels = 0;
  for (int y = outer.top + 24; y < outer.bottom - 4 && y < height; ++y) {
    for (int x = outer.left + 4; x < outer.right - 4 && x < width; ++x) {
      const uint8_t* p = &screen[(static_cast<size_t>(y) * width + x) * 3];
      if (p[0] == 10 && p[1] == 36 && p[2] == 106) ++titlePixels;
    }
  }
  EXPECT_GT(titlePixels, 2000);
  DestroyWindow(boxWindow);
}

// What the activation tests' windows hear.
std::vector<WPARAM> activations;
std::vector<UINT> keysHeard;
LRESULT ActivationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATEAPP) activations.push_back(wParam);
  if (message >= WM_KEYDOWN && message <= WM_CHAR) keysHeard.push_back(message);
  if (message == WM_GETMINMAXINFO) {
    // As the games ask: at least the framed size of a 640x480 client area.
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    limits->ptMinTrackSize = {650, 510};
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class SdlActivationTest : public SdlWindowTest {
 protected:
  void SetUp() override {
    SdlWindowTest::SetUp();
    activations.clear();
    keysHeard.clear();
    WNDCLASS activationClass = {0, ActivationProc, nullptr, "SdlActivationTest"};
    RegisterClass(&activationClass);
  }
  void TearDown() override {
    for (HWND window : made) DestroyWindow(window);
    unsetenv("CASINO_BOX_ANSWERS");
    platform::detail::ResetBoxScript();
  }
  HWND Make(const char* title, DWORD style, int x, int y, int width, int height) {
    const HWND window =
        CreateWindow("SdlActivationTest", title, style, x, y, width, height, 0, nullptr, nullptr);
    made.push_back(window);
    return window;
  }
  std::vector<HWND> made;
};

// With no window manager nothing but the layer gives the focus: a hidden
// start, whose main window stays hidden and which shows only a small window,
// is active from that window on, also after a box in a window of its own
// (its main window is hidden) took the focus and closed again.
TEST_F(SdlActivationTest, ASmallShownWindowMakesAHiddenStartActiveAndABoxLeavesItActive) {
  const HWND main = Make("hidden main", WS_OVERLAPPEDWINDOW, 0, 0, 650, 510);
  ShowWindow(main, SW_HIDE);
  Pump(100);
  EXPECT_TRUE(activations.empty()) << "nothing shown, nothing active";

  const HWND small = Make("Restoring", WS_POPUP | WS_DLGFRAME | WS_VISIBLE, 362, 309, 300, 150);
  ASSERT_NE(small, 0u);
  Pump(100);
  ASSERT_FALSE(activations.empty());
  EXPECT_EQ(activations.back(), 1u);

  setenv("CASINO_BOX_ANSWERS", "ok", 1);
  platform::detail::ResetBoxScript();
  EXPECT_EQ(MessageBox(main, "Event data loaded", "INFO", MB_SETFOREGROUND), IDOK);
  Pump(300);
  EXPECT_EQ(activations.back(), 1u) << "the application is still active after the box";

  // The main window shown and the small one gone: still active.
  ShowWindow(main, SW_SHOWNORMAL);
  DestroyWindow(small);
  Pump(200);
  EXPECT_EQ(activations.back(), 1u);
}

// Keys posted to a window while a box is up in it (a scripted player's) are
// the box's: Escape is its Cancel, Return its default button, and neither the
// key nor its character or release reaches the window, also when they come
// after the box closed.
TEST_F(SdlActivationTest, KeysPostedWhileABoxIsUpAnswerItAndNeverReachTheWindow) {
  const HWND window = Make("box owner", WS_OVERLAPPEDWINDOW, 100, 100, 650, 510);
  ShowWindow(window, SW_SHOWNORMAL);
  Pump(100);
  const struct {
    UINT flags;
    UINT key;
    WPARAM character;
    int answer;
  } cases[] = {
      {MB_OKCANCEL, VK_ESCAPE, 0x1B, IDCANCEL},
      {MB_YESNO, VK_ESCAPE, 0x1B, IDNO},
      {MB_OK, VK_ESCAPE, 0x1B, IDOK},
      {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, '\r', IDNO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " key " << c.key);
    keysHeard.clear();
    PostMessage(window, WM_KEYDOWN, c.key, 1);
    EXPECT_EQ(MessageBox(window, "Quit the game?", "Question", c.flags), c.answer);
    // The rest of the keystroke after the box closed.
    PostMessage(window, WM_CHAR, c.character, 1);
    PostMessage(window, WM_KEYUP, c.key, 0xC0000001);
    Pump(100);
    EXPECT_TRUE(keysHeard.empty());
  }
  // A key that no box took reaches the window as before.
  PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 1);
  Pump(50);
  EXPECT_EQ(keysHeard, std::vector<UINT>{WM_KEYDOWN});
}

// A bare popup keeps the size it was made with, even when its procedure asks
// for a larger tracking size (which only bounds dragging a sizing frame): on
// a small screen the games' bare window stays as large as the screen.
TEST_F(SdlActivationTest, ABarePopupKeepsItsSizeWhateverTheTrackingSize) {
  const HWND window = Make("bare popup", WS_POPUP, 0, 0, 640, 480);
  ShowWindow(window, SW_SHOWNORMAL);
  Pump(200);
  RECT client{};
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  SDL_Window* sdl = SdlWindowTitled("bare popup");
  ASSERT_NE(sdl, nullptr);
  int width = 0, height = 0;
  SDL_GetWindowSize(sdl, &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
}

TEST(SdlKeys, VirtualKeysOfTheKeysTheGamesUse) {
  using platform::detail::VirtualKeyOf;
  const struct {
    SDL_Keycode key;
    UINT virtualKey;
  } cases[] = {
      {SDLK_a, 'A'},       {SDLK_z, 'Z'},       {SDLK_0, '0'},         {SDLK_9, '9'},
      {SDLK_ESCAPE, 0x1B}, {SDLK_RETURN, 0x0D}, {SDLK_KP_ENTER, 0x0D}, {SDLK_SPACE, 0x20},
      {SDLK_F1, 0x70},     {SDLK_F12, 0x7B},    {SDLK_HOME, 0x24},     {SDLK_END, 0x23},
      {SDLK_LEFT, 0x25},   {SDLK_UP, 0x26},     {SDLK_RIGHT, 0x27},    {SDLK_DOWN, 0x28},
      {SDLK_KP_0, 0x60},   {SDLK_KP_9, 0x69},   {SDLK_F13, 0},         {SDLK_UNKNOWN, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyOf(c.key), c.virtualKey) << SDL_GetKeyName(c.key);
}

}  // namespace
