// The chip piles of the Roulette table as data: where each bet spot's pile
// stands, the order piles are drawn in so that nearer piles cover farther
// ones, the chips of a pile and the place of each, and the table areas a
// pile's change repaints. The view only copies sprites to these places.
#pragma once

#include <cstdint>
#include <span>

#include "games/roulette/roulette_rules.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/kits/chip_stacks.h"

namespace roulette {

using sheet_layout::Point;
using sheet_layout::Rect;

// The chips: $1, $5, $25, $100, $500, each 22 x 16 in the sheet.
inline constexpr int kChipKinds = 5;
inline constexpr int kChipValues[kChipKinds] = {1, 5, 25, 100, 500};
inline constexpr int kChipWidth = 22;
inline constexpr int kChipHeight = 16;
inline constexpr int kChipStep = 3;  // pixels each chip lies above the one below
extern const chip_stacks::ChipSheet rouletteChips;
// Horizontal offsets of the chips of a pile by chip number, wrapping round
// for piles of more than 29 chips.
inline constexpr int kPileOffsetCount = 29;
extern const int8_t kPileOffsets[kPileOffsetCount];

// Where the pile of the payout stands.
inline constexpr Point kPayoutPoint{168, 332};

// The table point of a bet spot's pile; (0, 0) for an id that is no spot.
Point SpotPoint(BetSpot spot);
// The 154 bet spots, farthest pile first (the order piles are drawn in).
inline constexpr int kPileOrderSize = 154;
extern const BetSpot kPileOrder[kPileOrderSize];
// The straight-up spot of a result (0 to 37); 0 for no result.
BetSpot StraightSpot(int32_t result);

// The chips an amount of dollars is split into, greedy from $500 down: the
// pile's true height (0 for no amount).
int64_t PileHeight(int64_t dollars);
// The most chips of a pile standing at this point that reach into the scene:
// chips above them lie wholly above its top edge and are never drawn.
int VisibleChips(Point at);
// The height a pile's areas are figured with: its chips, but no more than
// reach into the scene.
int ShownHeight(int64_t dollars, Point at);

// One chip of a pile: which chip, and the top-left corner of its sprite.
struct PileChip {
  int chip;  // 0 to 4 for $1 to $500
  Point place;
};
// The chips of a pile of `dollars` at `at`, bottom-up ($500 chips first):
// chip i centred at (at.x + offset[i mod 29], at.y - 3i). Writes the chips
// that reach into the scene, at most out.size(); returns how many.
int PileChips(int64_t dollars, Point at, std::span<PileChip> out);
// Enough room for the tallest pile the scene can show.
inline constexpr int kMaxShownChips = 170;

// Areas of a pile of height c at its point, clamped at the scene's top:
// the column DrawSpotPile repaints (x - 12 to x + 12, y - 3c - 8 to y + 12);
// the wider one RedrawPilesAround repaints (x - 14 to x + 15, y - 3c - 74 to
// y + 9); and the table ErasePile puts back (x - 12, y - 3c - 8, 24 wide,
// 3c + 16 high).
Rect SpotColumn(Point at, int height);
Rect AroundColumn(Point at, int height);
Rect PileArea(Point at, int height);

}  // namespace roulette
