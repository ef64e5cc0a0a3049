// Set-up of a game program. For now: the window class, the 640x480 main window
// shown or kept hidden, and the seed; graphics, options and sound join later.
#include "shell/app_setup.h"

#include <cstdio>
#include <ctime>

#include "shell/frame.h"

namespace {
constexpr int kSceneWidth = 640;
constexpr int kSceneHeight = 480;
}  // namespace

void SeedRandom() {
  CrtSrand(static_cast<unsigned>(static_cast<uint32_t>(time(nullptr)) * GetTickCount()));
}

int Random() { return CrtRand(); }

int AppSetup(const char* /*commandLine*/, int showCommand) {
  SeedRandom();
  WNDCLASS windowClass = {};
  windowClass.lpfnWndProc = currentGame->windowProcedure;
  windowClass.hInstance = appInstance;
  windowClass.lpszClassName = currentGame->className;
  if (!RegisterClass(&windowClass)) {
    snprintf(fatalText, sizeof fatalText, "Error:\n%s", "Failed to setup the windows!");
    return 0;
  }
  mainWindow = CreateWindow(currentGame->className, currentGame->title, 0, 0, 0, kSceneWidth,
                            kSceneHeight, 0, appInstance, nullptr);
  if (!mainWindow) {
    snprintf(fatalText, sizeof fatalText, "Error:\n%s", "Failed to setup the windows!");
    return 0;
  }
  ShowWindow(mainWindow, showCommand == SW_HIDE ? SW_HIDE : SW_SHOWNORMAL);
  UpdateWindow(mainWindow);
  return 1;
}

void AppShutdown() {}
