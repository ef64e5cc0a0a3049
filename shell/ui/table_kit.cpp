/*
 * Path and glyph arithmetic keeps no state of its own, while the jitter table and the balance form
 * are globals shared with the callers. The balance form has to be set up before the balance is
 * shown, as it gives both the place of the text and the answer to whether chips may be laid.
 */
#include "shell/ui/table_kit.h"

#include <cmath>
#include <cstdio>

#include "shell/frame/app_setup.h"
#include "shell/ui/button_table.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/status_line.h"

int8_t chipOffsets[kChipOffsetCount] = {};
BalanceForm balanceForm;

int InterpolatePath(int a, float b, int c, float d, int step, int steps) {
  if (steps == 0) return c;
  const double scale = 128.0 / steps;
  // K and k truncate the same product when step equals steps, so the last step meets c exactly
  // even where K is 127.
  const int K = static_cast<int>(steps * scale);
  const int k = static_cast<int>(step * scale);
  if (K == 0) return c;
  // The bow terms carry k * (K - k) and vanish at both ends: with a = c = 100, b = d = 1, K = 128
  // and k = 64 this is (64 * 164 + 64 * 164) / 128 = 164.
  const float value = ((K - k) * (a + k * b) + k * (c + (K - k) * d)) / K;
  // Converting a float outside the range of int is undefined, so such a value ends the move at c.
  if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f) return c;
  return static_cast<int>(value);
}

void FillRandomOffsets() {
  for (int8_t& offset : chipOffsets) offset = static_cast<int8_t>(Random() % 3 - 1);
}

void ShowBalance(double balance) {
  char text[64];
  std::snprintf(text, sizeof text, "$%.2f", balance);
  screenBuffer.RestoreBackground(balanceForm.x, balanceForm.y, balanceForm.width,
                                 balanceForm.height);
  if (statusForm.font && screenBuffer.sheet) {
    screenBuffer.DrawString(screenBuffer.sheet, statusForm.font, text, balanceForm.x, balanceForm.y,
                            StatusFontKey());
  }
  DisableChipButtons();
  if (balanceForm.bettingOpen && balanceForm.bettingOpen() == 1) {
    for (int i = 0; i < chips::kChipCount; ++i) {
      if (balance >= chips::kChipValues[i]) EnableButton(balanceForm.chipIds[i]);
    }
  }
  RedrawButtons();
}

int GlyphIndex(char character, bool withAsterisk) {
  const unsigned char c = static_cast<unsigned char>(character);
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= '1' && c <= '9') return c - '1' + 32;
  switch (c) {
    case '!': return 27;
    case ':': return 28;
    case '$': return 29;
    case '.': return 30;
    case ',': return 31;
    case '0': return 41;
    case '\'': return 42;
    case '*': return withAsterisk ? 43 : 0;
    default: return 0;
  }
}
