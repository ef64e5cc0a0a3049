// The frame's state: one copy per program.
#include "shell/frame/frame.h"

int32_t running = 0;
int32_t appActive = 0;
DWORD lastPingTime = 0;
DWORD lastFrameTime = 0;
char fatalText[512] = {};
HINSTANCE appInstance = nullptr;
HWND mainWindow = 0;
HDC windowDC = nullptr;
HACCEL accelTable = nullptr;
void* clientState = nullptr;
uint8_t* serverState = nullptr;
const GameDescriptor* currentGame = nullptr;
