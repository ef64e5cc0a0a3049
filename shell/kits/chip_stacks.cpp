/*
 * Splits money amounts into chip indexes and puts the resulting piles on the scene. ChipPieces
 * fills a piece list that DrawStack paints straight onto the table or RenderStack paints into a
 * bitmap, which DrawFlyingStack then shows at one point of its flight per call. The functions keep
 * no state of their own, but drawing uses the globals screenBuffer and sheetDib. Loops over chips
 * run from the last index down, so values must rise with the index.
 */
#include "shell/kits/chip_stacks.h"

#include <algorithm>
#include <cmath>

#include "shell/frame/app_setup.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/table_kit.h"

namespace chip_stacks {

namespace {

int ChipCount(const ChipSheet& chips) { return static_cast<int>(chips.values.size()); }

Cents ChipCents(const ChipSheet& chips, int chip) {
  return static_cast<Cents>(chips.values[static_cast<std::size_t>(chip)]) * 100;
}

// The sheet rectangle of a piece, null when the sheet has none.
const Rect* Sprite(const ChipSheet& chips, StackPiece piece) {
  if (piece < 0 || static_cast<std::size_t>(piece) >= chips.sprites.size()) return nullptr;
  return &chips.sprites[static_cast<std::size_t>(piece)];
}

int Offset(StackJitter jitter, std::size_t p) {
  // The empty check comes first because the modulo would otherwise divide by zero.
  return jitter.empty() ? 0 : jitter[p % jitter.size()];
}

}  // namespace

int ChipPieces(const ChipSheet& chips, float amount, std::span<StackPiece> pieces) {
  if (!(amount > 0) || !std::isfinite(amount) || pieces.empty()) return 0;
  Cents left = std::llround(static_cast<double>(amount) * 100.0);
  const int room = static_cast<int>(pieces.size());
  // Holding one place back keeps the fraction write below inside the span, even with a room of 1,
  // where no whole chip fits.
  const int chipRoom = chips.fractionChip ? room - 1 : room;
  int n = 0;
  for (int chip = ChipCount(chips) - 1; chip >= 0; --chip) {
    const Cents value = ChipCents(chips, chip);
    // With chips of 1, 5, 25, 100 and 500 dollars, 37.50 is 3750 cents: one 25, two 5s and two 1s
    // leave 50 for the fraction chip.
    while (left >= value && n < chipRoom) {
      pieces[static_cast<std::size_t>(n++)] = static_cast<StackPiece>(chip);
      left -= value;
    }
  }
  if (chips.fractionChip && left > 0) pieces[static_cast<std::size_t>(n++)] = FractionPiece(chips);
  return n;
}

int WholeChipCount(const ChipSheet& chips, float stake) {
  if (!(stake > 0) || !std::isfinite(stake)) return 1;
  // The cap keeps the conversion to an integer in range, and the cast drops the cents.
  long long dollars = static_cast<long long>(std::min(stake, 1e9f));
  int count = 0;
  for (int chip = ChipCount(chips) - 1; chip >= 0; --chip) {
    const int value = chips.values[static_cast<std::size_t>(chip)];
    if (value <= 0) continue;
    count += static_cast<int>(dollars / value);
    dollars %= value;
  }
  return std::max(count, 1);
}

int LargestChipValue(const ChipSheet& chips, int amount) {
  for (int chip = ChipCount(chips) - 1; chip >= 0; --chip) {
    const int value = chips.values[static_cast<std::size_t>(chip)];
    if (amount >= value) return value;
  }
  return amount;
}

int AffordableChip(const ChipSheet& chips, int chosen, int none, Cents free) {
  bool lowered = true;
  for (int chip = ChipCount(chips) - 1; chip >= 1 && lowered; --chip) {
    // Each uncovered chip hands the choice one step down, and the first covered one ends the loop.
    // With those same chips, 1000 cents free and chip 3 chosen, the choice goes 3, 2, 1 and stops,
    // as 1000 covers the 500 of chip 1.
    lowered = free < ChipCents(chips, chip);
    if (lowered && (chosen == chip || chosen == none)) chosen = chip - 1;
  }
  if (lowered && !chips.values.empty() && free < ChipCents(chips, 0)) chosen = none;
  return chosen;
}

void DrawStack(const ChipSheet& chips, std::span<const StackPiece> pieces, Point bottom,
               StackJitter jitter) {
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const Rect* r = Sprite(chips, pieces[p]);
    // Height follows the piece number, so a skipped piece still leaves its gap.
    if (!r) continue;
    screenBuffer.DrawToBackground(bottom.x + Offset(jitter, p),
                                  bottom.y - chips.step * static_cast<int>(p), &sheetDib, r->x,
                                  r->y, r->w, r->h, TransparentKey());
  }
}

void RestoreStackArea(const ChipSheet& chips, Point bottom, int pieces) {
  if (chips.sprites.empty()) return;
  const Rect& chip = chips.sprites[0];
  const int top = std::max(0, bottom.y - chips.step * pieces);
  screenBuffer.RestoreBackground(bottom.x - 1, top, chip.w + 2, chips.step * pieces + chip.h);
}

void RenderStack(CDib* target, const ChipSheet& chips, std::span<const StackPiece> pieces,
                 Point bottom, StackJitter jitter) {
  if (!target) return;
  // Pixels no piece covers keep the key colour, so the table shows through them in flight.
  target->Fill(0, 0, target->GetWidth(), target->GetHeight(), transparentColour & 0xFF);
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const Rect* r = Sprite(chips, pieces[p]);
    if (!r) continue;
    sheetDib.Blit(target, bottom.x + Offset(jitter, p), bottom.y - chips.step * static_cast<int>(p),
                  r->x, r->y, r->w, r->h, TransparentKey());
  }
}

void DrawFlyingStack(const CDib& stack, Point from, Point to, int step, int steps) {
  const int x = InterpolatePath(from.x, 0, to.x, 0, step, steps);
  const int y = InterpolatePath(from.y, 0, to.y, 0, step, steps);
  screenBuffer.DrawSprite(x, y, &stack, 0, 0, stack.GetWidth(), stack.GetHeight(),
                          TransparentKey());
}

}  // namespace chip_stacks
