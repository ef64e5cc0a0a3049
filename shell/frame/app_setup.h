// Program set-up and shut-down: one instance only, the options, the main
// window, the sprite sheet, the button map, the screen buffer and the palette.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shell/frame/frame_state.h"
#include "shell/frame/window_title.h"
#include "shell/graphics/dib.h"
#include "shell/graphics/palette.h"
#include "shell/graphics/screen_buffer.h"

// Filled once at start-up; the shell reads the platform id, the screen size
// and the bits per pixel.
struct SystemInfoRecord {
  uint32_t processor;
  uint32_t totalMemory;
  uint32_t platformId;  // 0 would be the 16-bit host; never here
  uint32_t version;
  uint32_t build;
  uint16_t screenWidth;
  uint16_t screenHeight;
  uint16_t bitsPerPixel;
};

extern SystemInfoRecord systemInfo;
extern CDib sheetDib;
extern int transparentColour;  // palette index of the sheet's transparent pixel
extern int16_t statusFontKey;  // key colour of the status-line font
// The blit key of the transparent pixels, and of the status font's background.
inline int TransparentKey() { return ColourKey(transparentColour); }
inline int StatusFontKey() { return ColourKey(statusFontKey); }
// The status-line font the game's descriptor names, with the key colour that
// the set-up reads written into it.
extern FontTable statusFontTable;

// 1 when the program may go on, 0 when it must end. showCommand is SW_HIDE
// when the program was started hidden.
int AppSetup(FrameState& frame, const char* commandLine, int showCommand);
void AppShutdown(FrameState& frame);
// Reads the game's sprite sheet into sheetDib, scrambled-only when its form
// says so; a failure reports its text through FatalError and gives 0.
int LoadDataFile();

// "Error:\n" and the formatted text; shown at once in the reference form,
// only stored in the program frame's fatalText in the others.
void FatalError(const char* format, ...);
void ReadSystemInfo(SystemInfoRecord* record);
int SetupWindows(FrameState& frame);
void UpdateDrawOrigin(HWND window, int width, int height);
void CenterWindowOver(HWND window, HWND owner);

// Seeds the C library generator once with the time times the tick count, or
// with CASINO_SEED when that is set (tests fix the draws with it).
void SeedRandom();
// The C library generator: 0 to 32767.
int Random();
