/*
 * Draws the status line, the bet total, the client status and the latency bar. Two texts share the
 * status line: PrintStatusMsg draws a passing one, while savedStatusText waits until a null format
 * brings it back. statusPending links them, set when the saved text is covered or replaced and
 * cleared when it is drawn. StatusHoverTimeout drives both steps from statusTimer. StampSendTime
 * must run before UpdateLatencyMeter, which measures from that stamp.
 */
#include "shell/ui/status_line.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/frame/app_setup.h"
#include "shell/ui/button_table.h"
#include "shell/account/player_record.h"
#include "shell/graphics/screen_buffer.h"

StatusLineForm statusForm;
int32_t statusTimer = 0;
int32_t statusPending = 0;
char savedStatusText[kStatusTextMax + 1] = "";
DWORD sendTime = 0;
int32_t latencyLevel = 0;

namespace {

// Formats into out (bytes long); the length the whole text would have, or -1
// when it cannot be formatted (out is then empty).
int FormatBounded(char* out, size_t bytes, const char* format, va_list args) {
  const int length = std::vsnprintf(out, bytes, format, args);
  if (length < 0) out[0] = '\0';
  return length;
}

void DrawStatus(const char* text) {
  screenBuffer.RestoreBackground(statusForm.x, statusForm.y, statusForm.width, statusForm.height);
  DrawFontText(statusForm.x, statusForm.y, statusForm.width, text);
}

}  // namespace

void PrintStatusMsg(const char* format, ...) {
  if (!format) {
    if (statusPending == 1) {
      DrawStatus(savedStatusText);
      statusPending = 0;
    }
    return;
  }
  char text[kStatusTextMax + 1];
  va_list args;
  va_start(args, format);
  const int length = FormatBounded(text, sizeof text, format, args);
  va_end(args);
  // vsnprintf reports the untruncated length, so 281 characters are noticed here although text
  // holds only the first 280.
  if (length > kStatusTextMax) std::snprintf(text, sizeof text, "PrintStatusMsg: String to long");
  DrawStatus(text);
  statusPending = 1;
}

void SetStatusText(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  FormatBounded(savedStatusText, sizeof savedStatusText, format, args);  // cut at 280
  va_end(args);
  statusPending = 1;
}

void ShowStatusText(const char* text) {
  // SetStatusText raises statusPending, without which the null call would draw nothing.
  SetStatusText("%s", text);
  PrintStatusMsg(nullptr);
}

void StatusHoverTimeout() {
  if (hoverButton != 0 && IsButtonEnabled(hoverButton)) {
    statusTimer = 0;
    return;
  }
  // The timer is tested before it is raised, so 15 is seen on the 16th call and 50 on the 51st.
  // Blanking sets statusPending, which lets the call at 50 draw; that draw clears it, so later
  // frames do nothing.
  if (statusTimer == 15) PrintStatusMsg("");
  if (statusTimer >= 50) PrintStatusMsg(nullptr);
  // Stops at the maximum, since signed overflow is undefined.
  if (statusTimer < INT32_MAX) ++statusTimer;
}

void DrawFontText(int x, int y, int width, const char* text) {
  const int16_t* font = statusForm.font;
  if (!font || !text || !screenBuffer.sheet) return;
  std::string shown;
  int used = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    // Without the cast, bytes above 127 could turn negative where char is signed.
    int c = static_cast<unsigned char>(*p);
    if (!((c >= 32 && c <= 90) || (c >= 97 && c <= 122))) c = ' ';
    // Two leading values, then three per character, the third being the width.
    const int glyphWidth = font[2 + (c - kFontFirstChar) * 3 + 2];
    // Each glyph takes one pixel more than its width: with 4-pixel glyphs and width 14, two use 10
    // and a third would need 15.
    if (used + glyphWidth + 1 > width) break;
    used += glyphWidth + 1;
    shown.push_back(static_cast<char>(c));
  }
  screenBuffer.DrawString(screenBuffer.sheet, font, shown.c_str(), x, y, StatusFontKey());
}

void DrawMainClientStatus() {
  screenBuffer.RestoreBackground(590, 467, 50, 13);
  DrawFontText(590, 467, 50, playerRecord.GetStatus());
}

void ShowTotalBet(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "Total bet $%.2f", amount);
  screenBuffer.RestoreBackground(340, 9, 132, 13);
  if (statusForm.font && screenBuffer.sheet) {
    screenBuffer.DrawString(screenBuffer.sheet, statusForm.font, text, 340, 9, StatusFontKey());
  }
}

void StampSendTime() { sendTime = GetTickCount(); }

int LatencyLevelFor(DWORD delay) {
  static constexpr DWORD kBounds[6] = {100, 300, 900, 2700, 8100, 24300};
  for (int i = 0; i < 6; ++i) {
    // The bounds are exclusive: 99 gives level 0 and 100 gives level 1.
    if (delay < kBounds[i]) return i;
  }
  return 6;
}

void UpdateLatencyMeter() {
  // Unsigned subtraction survives a wrap of the tick count: from 0xFFFFFF00 to 0x2B is still 299.
  const int level = LatencyLevelFor(GetTickCount() - sendTime);
  if (level == latencyLevel) return;
  latencyLevel = level;
  // Clears the old bar first, so a shorter one leaves no remainder; level 0 stays blank.
  screenBuffer.RestoreBackground(statusForm.meterX, statusForm.meterY, statusForm.meterWidth,
                                 statusForm.meterHeight);
  if (level > 0 && screenBuffer.sheet) {
    // The width is 5 pixels at level 1 and 40 at level 6.
    screenBuffer.DrawToBackground(statusForm.meterX, statusForm.meterY, screenBuffer.sheet,
                                  statusForm.meterSpriteX, statusForm.meterSpriteY, 7 * level - 2,
                                  statusForm.meterHeight, -1);
  }
}
