// The status line under the table (texts drawn with the status-line font,
// hover texts that time out), the total-bet display, the main client's
// status and the latency meter.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Where a game puts these; the defaults are the reference game's.
struct StatusLineForm {
  int x = 6, y = 467, width = 580, height = 13;
  const int16_t* font = nullptr;  // the status-line FontTable (see screen_buffer.h)
  int meterX = 0, meterY = 458, meterWidth = 41, meterHeight = 7;
  int meterSpriteX = 342, meterSpriteY = 510;
};

extern StatusLineForm statusForm;

inline constexpr int kStatusTextMax = 280;  // longer texts are refused
extern int32_t statusTimer;
extern int32_t statusPending;
extern char savedStatusText[kStatusTextMax + 1];
extern DWORD sendTime;
extern int32_t latencyLevel;

// Formats (printf rules) and shows the text on the status line; a text of
// more than 280 characters shows "PrintStatusMsg: String to long". The saved
// text counts as covered afterwards. A null format draws the saved text again,
// only when it is covered.
void PrintStatusMsg(const char* format, ...);
// The game's status text, shown by the next PrintStatusMsg(nullptr). Kept to
// 280 characters.
void SetStatusText(const char* format, ...);
// The text, taken as it is (no format), saved and shown at once.
void ShowStatusText(const char* text);
// Every frame: blanks the line 15 frames after the pointer left the enabled
// buttons, and brings the saved text back at 50.
void StatusHoverTimeout();
// Draws text with the status-line font, cut at the last whole character
// within `width`; characters the font lacks are blanks.
void DrawFontText(int x, int y, int width, const char* text);
void DrawMainClientStatus();
void ShowTotalBet(double amount);

// Latency meter: the time the play request left, and the bar drawn when its
// answer arrived (one 7-pixel step per level).
void StampSendTime();
void UpdateLatencyMeter();
// 0 to 6 for a delay in milliseconds.
int LatencyLevelFor(DWORD delay);
