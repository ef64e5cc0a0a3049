// Set-up and shut-down of a game program, and the helpers the frame and the
// games use: system information, the drawing origin, centring and the random
// numbers.
#include "shell/frame/app_setup.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "shell/graphics/button_map.h"
#include "shell/frame/frame_state.h"
#include "shell/frame/game_descriptor.h"
#include "shell/frame/options.h"
#include "shell/restore/restore.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/audio/sound_play.h"

SystemInfoRecord systemInfo = {};
CDib sheetDib;
int transparentColour = 0;
int16_t statusFontKey = 0;
FontTable statusFontTable = {};

namespace {

constexpr size_t kFormatBuffer = 256;

const SetupForm& Form() { return ProgramFrame().game->setup; }

// The sheet's pixel at (x, y) as a palette index; -1 when there is none.
int SheetPixel(int x, int y) {
  const uint8_t* pixel = sheetDib.PixelAddress(x, y);
  return pixel ? *pixel : -1;
}

constexpr int kAcceleratorTable = 103;

int SetupAccelerators(FrameState& frame) {
  frame.accelTable = LoadAccelerators(frame.appInstance, kAcceleratorTable);
  SeedRandom();
  return frame.accelTable != nullptr;
}

}  // namespace

int LoadDataFile() {
  const bool read = Form().scrambledSheet ? sheetDib.LoadScrambled(Form().sheetFile)
                                          : sheetDib.Load(Form().sheetFile);
  if (read) return 1;
  if (Form().namesSheetFile) {
    FatalError("Failed to load the \"%s\" file!", Form().sheetFile);
  } else {
    FatalError("Failed to load the bitmap data!");
  }
  return 0;
}

namespace {

int RemapBitmaps(const FrameState& frame) {
  if (!sheetDib.MapToPalette(palette.handle)) return 0;
  if (Form().remapWorkDibs && !Form().remapWorkDibs()) return 0;
  const int fontKey = SheetPixel(Form().fontKeyX, Form().fontKeyY);
  const int transparent = SheetPixel(Form().transparentX, Form().transparentY);
  if (fontKey < 0 || transparent < 0) return 0;
  statusFontKey = static_cast<int16_t>(fontKey);
  statusFontTable[1] = statusFontKey;
  transparentColour = transparent;
  screenBuffer.Invalidate(3);
  screenBuffer.Flush(frame.windowDC, drawOriginX, drawOriginY, 1);
  if (Form().fillWorkDibs) Form().fillWorkDibs(transparentColour);
  return 1;
}

}  // namespace

void SeedRandom() {
  // CASINO_SEED fixes the seed, so that a test knows the draws to come.
  const std::string seed = platform::GetEnv("CASINO_SEED");
  if (!seed.empty()) {
    CrtSrand(static_cast<unsigned>(std::strtoul(seed.c_str(), nullptr, 10)));
    return;
  }
  CrtSrand(static_cast<unsigned>(static_cast<uint32_t>(time(nullptr)) * GetTickCount()));
}

int Random() { return CrtRand(); }

void FatalError(const char* format, ...) {
  char message[kFormatBuffer];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  FrameState& frame = ProgramFrame();
  snprintf(frame.fatalText, sizeof frame.fatalText, "Error:\n%s", message);
  if (Form().fatalErrorAtOnce) {
    MessageBox(0, frame.fatalText, "ERROR", MB_SETFOREGROUND);
    frame.fatalText[0] = '\0';
  }
}

void ReadSystemInfo(SystemInfoRecord* record) {
  const platform::DisplayInfo display = platform::GetDisplayInfo();
  *record = {};
  record->platformId = 2;
  record->screenWidth = static_cast<uint16_t>(display.width);
  record->screenHeight = static_cast<uint16_t>(display.height);
  record->bitsPerPixel = static_cast<uint16_t>(display.bitsPerPixel);
}

void UpdateDrawOrigin(HWND window, int width, int height) {
  RECT client = {};
  GetClientRect(window, &client);
  drawOriginX = (client.right - client.left - width) / 2;
  drawOriginY = (client.bottom - client.top - height) / 2;
  platform::SetWindowScene(window, drawOriginX, drawOriginY, width, height);
}

void CenterWindowOver(HWND window, HWND owner) {
  RECT own = {}, over = {};
  GetWindowRect(window, &own);
  GetWindowRect(owner, &over);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  int x = over.left + (over.right - over.left - width) / 2;
  int y = over.top + (over.bottom - over.top - height) / 2;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (x < 0) {
    x = 0;
  } else if (x + width > screenWidth) {
    x = screenWidth - width;
  }
  if (y < 0) {
    y = 0;
  } else if (y + height > screenHeight) {
    y = screenHeight - height;
  }
  SetWindowPos(window, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

int SetupWindows(FrameState& frame) {
  const GameDescriptor& game = *frame.game;
  WNDCLASS windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  windowClass.lpfnWndProc = game.windowProcedure;
  windowClass.hInstance = frame.appInstance;
  windowClass.lpszClassName = game.className;
  if (!RegisterClass(&windowClass)) return 0;

  int width = kScreenWidth + 2 * GetSystemMetrics(SM_CXFRAME);
  int height = kScreenHeight + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (screenWidth <= width || screenHeight <= height) {
    width = kScreenWidth;
    height = kScreenHeight;
  }
  DWORD style = WS_CLIPCHILDREN;
  if (casinoCfg.maximised == 1) style |= WS_MAXIMIZE;
  style |= screenHeight > kScreenHeight ? WS_OVERLAPPEDWINDOW : WS_POPUP;

  frame.mainWindow =
      CreateWindow(game.className, game.title, style, (screenWidth - width) / 2,
                   (screenHeight - height) / 2, width, height, 0, frame.appInstance, nullptr);
  if (!frame.mainWindow) return 0;
  SetWindowTitle(frame.mainWindow, "%s", game.title);
  UpdateDrawOrigin(frame.mainWindow, kScreenWidth, kScreenHeight);
  frame.windowDC = GetDC(frame.mainWindow);
  return frame.windowDC != nullptr;
}

namespace {

// One instance only: a second start raises the first and ends. Then the
// display must show 256 colours, where the game's form checks it.
bool StartRefused(const FrameState& frame) {
  const GameDescriptor& game = *frame.game;
  if (HWND first = FindWindow(game.className, nullptr)) {
    if (IsIconic(first)) ShowWindow(first, SW_RESTORE);
    SetForegroundWindow(first);
    return true;
  }
  ReadSystemInfo(&systemInfo);
  if (game.setup.colourCheck && systemInfo.bitsPerPixel < 8) {
    MessageBox(0,
               "This game requires 256 colors or more!\nChange to display mode that has at least "
               "256 colors and try again.",
               game.title, MB_ICONHAND | MB_SETFOREGROUND);
    return true;
  }
  return false;
}

// The accelerators, the main window, the work bitmaps, the sprite sheet and
// the button map; a failure has reported its text.
int SetupWindowAndResources(FrameState& frame) {
  const SetupForm& form = frame.game->setup;
  if (!SetupAccelerators(frame)) {
    FatalError("Failed to setup application!");
    return 0;
  }
  if (!SetupWindows(frame)) {
    FatalError("Failed to setup the windows!");
    return 0;
  }
  if (form.createWorkDibs) form.createWorkDibs();
  if (!LoadDataFile()) return 0;

  buttonMap = LoadButtonMap(form.buttonMapFile);
  if (!buttonMap) {
    if (form.namesSheetFile) FatalError("Failed to load the \"%s\" file!", form.buttonMapFile);
    return 0;
  }
  return 1;
}

// The screen buffer, the palette realised in the window's display context and
// the bitmaps mapped onto it; a failure has reported its text.
int SetupScreenAndPalette(const FrameState& frame) {
  if (!screenBuffer.Init(frame.windowDC, &sheetDib, kScreenWidth, kScreenHeight)) {
    FatalError("Failed to setup buffers!");
    return 0;
  }
  if (!palette.CreatePaletteFromDib(sheetDib)) {
    FatalError("Unable to create the palette!");
    return 0;
  }
  palette.MakeIdentityPalette(frame.windowDC);
  SelectPalette(frame.windowDC, palette.handle, FALSE);
  RealizePalette(frame.windowDC);
  if (!RemapBitmaps(frame)) {
    FatalError("Unable to remap bitmaps!");
    return 0;
  }
  return 1;
}

// The window shown, or kept hidden for the restore of a saved round.
void ShowOrBeginRestore(const FrameState& frame, int showCommand) {
  if (showCommand != SW_HIDE || !frame.game->setup.hiddenRestore) {
    ShowWindow(frame.mainWindow, casinoCfg.maximised == 1 ? SW_MAXIMIZE : SW_SHOWNORMAL);
    UpdateWindow(frame.mainWindow);
    return;
  }
  ShowWindow(frame.mainWindow, SW_HIDE);
  UpdateWindow(frame.mainWindow);
  BeginRestoreMode();
}

int SetupSteps(FrameState& frame, int showCommand) {
  const SetupForm& form = frame.game->setup;
  if (StartRefused(frame)) return 0;
  LoadConfigs(form.optionsFile, form.options, form.optionsDefaults, form.optionsSize);
  if (!SetupWindowAndResources(frame) || !SetupScreenAndPalette(frame)) return 0;
  if (form.clearsFifthOptionsWord) casinoCfg.fifth = 0;
  ShowOrBeginRestore(frame, showCommand);
  return 1;
}

}  // namespace

int AppSetup(FrameState& frame, const char* /*commandLine*/, int showCommand) {
  const int ready = SetupSteps(frame, showCommand);
  // A form whose failed start writes nothing forgets that it read the options.
  if (!ready && Form().failedStartWritesNothing) configsLoaded = false;
  return ready;
}

void AppShutdown(FrameState& frame) {
  const SetupForm& form = Form();
  // Only a run that read the options writes them back, so a second instance
  // or a refused display leaves the stored choices alone.
  if (configsLoaded && form.optionsFile) {
    // A restore that is still running has the voice samples muted: the file
    // gets the player's own choice.
    const bool voiceHeld = heldPlayerOptions.held && voiceOption.set;
    if (voiceHeld) voiceOption.set(heldPlayerOptions.voiceSamples);
    WriteGameCfg(form.optionsFile, form.options, form.optionsSize);
    if (voiceHeld) voiceOption.set(0);
  }
  if (frame.accelTable) {
    DestroyAcceleratorTable(frame.accelTable);
    frame.accelTable = nullptr;
  }
  screenBuffer.Free();
  sheetDib.Free();
  palette.Delete();
  if (form.freeWorkDibs) form.freeWorkDibs();
  FreeButtonMap(buttonMap);
  buttonMap = nullptr;
}
