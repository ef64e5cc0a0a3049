// Small helpers of the table games: the path of a moving piece, the jitter
// of chips in a stack, the balance display with its chip buttons, and the
// glyph numbers of the dot-matrix scroller font.
#pragma once

#include <cstdint>

#include "shell/kits/chip_values.h"

// One coordinate of a point on the path from a to c after `step` of `steps`
// frames, bowed by b and d. Zero (or fewer) steps: the move is over, c.
int InterpolatePath(int a, float b, int c, float d, int step, int steps);

inline constexpr int kChipOffsetCount = 20;
extern int8_t chipOffsets[kChipOffsetCount];
// Each entry -1, 0 or +1 from the shared generator, in order.
void FillRandomOffsets();

// Where the balance stands, which chip buttons it may enable, and whether
// chips may be laid now; the defaults are the reference game's.
struct BalanceForm {
  int x = 18, y = 434, width = 80, height = 13;
  int chipIds[chips::kChipCount] = {5, 6, 7, 8, 9};  // the chips' buttons, smallest first
  int (*bettingOpen)() = nullptr;                    // null: chips may not be laid
};
extern BalanceForm balanceForm;

// Draws "$%.2f" of the balance, disables the chip buttons and, while chips
// may be laid, enables each chip whose value the balance covers; then redraws.
void ShowBalance(double balance);

// Scroller glyph number of a character (0 for any the font lacks); the
// asterisk is glyph 43 only in the font that has it.
int GlyphIndex(char character, bool withAsterisk = false);
