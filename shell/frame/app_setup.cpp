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
#include "shell/frame/frame.h"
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

const SetupForm& Form() { return currentGame->setup; }

// The sheet's pixel at (x, y) as a palette index; -1 when there is none.
int SheetPixel(int x, int y) {
  const uint8_t* pixel = sheetDib.PixelAddress(x, y);
  return pixel ? *pixel : -1;
}

constexpr int kAcceleratorTable = 103;

int SetupAccelerators() {
  accelTable = LoadAccelerators(appInstance, kAcceleratorTable);
  SeedRandom();
  return accelTable != nullptr;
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

int RemapBitmaps() {
  if (!sheetDib.MapToPalette(palette.handle)) return 0;
  if (Form().remapWorkDibs && !Form().remapWorkDibs()) return 0;
  const int fontKey = SheetPixel(Form().fontKeyX, Form().fontKeyY);
  const int transparent = SheetPixel(Form().transparentX, Form().transparentY);
  if (fontKey < 0 || transparent < 0) return 0;
  statusFontKey = static_cast<int16_t>(fontKey);
  statusFontTable[1] = statusFontKey;
  transparentColour = transparent;
  screenBuffer.Invalidate(3);
  screenBuffer.Flush(windowDC, drawOriginX, drawOriginY, 1);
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
  snprintf(fatalText, sizeof fatalText, "Error:\n%s", message);
  if (Form().fatalErrorAtOnce) {
    MessageBox(0, fatalText, "ERROR", MB_SETFOREGROUND);
    fatalText[0] = '\0';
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

int SetupWindows() {
  WNDCLASS windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  windowClass.lpfnWndProc = currentGame->windowProcedure;
  windowClass.hInstance = appInstance;
  windowClass.lpszClassName = currentGame->className;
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

  mainWindow = CreateWindow(currentGame->className, currentGame->title, style,
                            (screenWidth - width) / 2, (screenHeight - height) / 2, width, height,
                            0, appInstance, nullptr);
  if (!mainWindow) return 0;
  SetWindowTitle(mainWindow, "%s", currentGame->title);
  UpdateDrawOrigin(mainWindow, kScreenWidth, kScreenHeight);
  windowDC = GetDC(mainWindow);
  return windowDC != nullptr;
}

namespace {

int SetupSteps(int showCommand) {
  const SetupForm& form = Form();

  // One instance only: a second start raises the first and ends.
  if (HWND first = FindWindow(currentGame->className, nullptr)) {
    if (IsIconic(first)) ShowWindow(first, SW_RESTORE);
    SetForegroundWindow(first);
    return 0;
  }

  ReadSystemInfo(&systemInfo);
  if (form.colourCheck && systemInfo.bitsPerPixel < 8) {
    MessageBox(0,
               "This game requires 256 colors or more!\nChange to display mode that has at least "
               "256 colors and try again.",
               currentGame->title, MB_ICONHAND | MB_SETFOREGROUND);
    return 0;
  }

  LoadConfigs(form.optionsFile, form.options, form.optionsDefaults, form.optionsSize);

  if (!SetupAccelerators()) {
    FatalError("Failed to setup application!");
    return 0;
  }
  if (!SetupWindows()) {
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
  if (!screenBuffer.Init(windowDC, &sheetDib, kScreenWidth, kScreenHeight)) {
    FatalError("Failed to setup buffers!");
    return 0;
  }
  if (!palette.CreatePaletteFromDib(sheetDib)) {
    FatalError("Unable to create the palette!");
    return 0;
  }
  palette.MakeIdentityPalette(windowDC);
  SelectPalette(windowDC, palette.handle, FALSE);
  RealizePalette(windowDC);
  if (!RemapBitmaps()) {
    FatalError("Unable to remap bitmaps!");
    return 0;
  }
  if (form.clearsFifthOptionsWord) casinoCfg.fifth = 0;

  if (showCommand != SW_HIDE || !form.hiddenRestore) {
    ShowWindow(mainWindow, casinoCfg.maximised == 1 ? SW_MAXIMIZE : SW_SHOWNORMAL);
    UpdateWindow(mainWindow);
    return 1;
  }
  ShowWindow(mainWindow, SW_HIDE);
  UpdateWindow(mainWindow);
  BeginRestoreMode();
  return 1;
}

}  // namespace

int AppSetup(const char* /*commandLine*/, int showCommand) {
  const int ready = SetupSteps(showCommand);
  // A form whose failed start writes nothing forgets that it read the options.
  if (!ready && Form().failedStartWritesNothing) configsLoaded = false;
  return ready;
}

void AppShutdown() {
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
  if (accelTable) {
    DestroyAcceleratorTable(accelTable);
    accelTable = nullptr;
  }
  screenBuffer.Free();
  sheetDib.Free();
  palette.Delete();
  if (form.freeWorkDibs) form.freeWorkDibs();
  FreeButtonMap(buttonMap);
  buttonMap = nullptr;
}
