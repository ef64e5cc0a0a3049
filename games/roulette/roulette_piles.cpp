// The pile table of the layout (drawn in perspective: rows of the inside
// bets run up and to the right), and the chips and areas of a pile.
#include "games/roulette/roulette_piles.h"

#include <algorithm>

namespace roulette {

namespace {

// Turns the dollars on a bet spot into a pile of chip sprites and the rectangles around it.
// PileHeight counts the chips, ShownHeight limits them to those that reach the scene, and
// PileChips places that many. The area functions take a height in chips and pass through Clamped,
// which cuts at the scene's top edge, so a rectangle wholly above it gets height 0.
constexpr Rect Clamped(int left, int top, int right, int bottom) {
  top = std::max(top, 0);
  return {left, top, right - left, std::max(bottom - top, 0)};
}

}  // namespace

const chip_stacks::ChipSheet rouletteChips{
    .values = kChipValues, .sprites = kChipSprites, .fractionChip = false, .step = kChipStep};

const int8_t kPileOffsets[kPileOffsetCount] = {1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0,
                                               0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1};

// Holds each spot from 32 to 185 once. Spots 32 to 169 run in diagonals with steps of 7, such as
// 35, 42, 49.
const BetSpot kPileOrder[kPileOrderSize] = {
    185, 184, 37,  36,  43,  183, 35,  42,  49,  182, 34,  41,  48,  55,  33,  40,  47,  54,
    61,  32,  39,  46,  53,  60,  67,  38,  45,  52,  59,  66,  73,  44,  51,  58,  65,  72,
    79,  50,  57,  64,  71,  78,  85,  56,  63,  70,  77,  84,  91,  62,  69,  76,  83,  90,
    97,  68,  75,  82,  89,  96,  103, 74,  81,  88,  95,  102, 109, 80,  87,  94,  101, 108,
    115, 86,  93,  100, 107, 114, 121, 92,  99,  106, 113, 120, 127, 98,  105, 112, 119, 126,
    133, 104, 111, 118, 125, 132, 139, 110, 117, 124, 131, 138, 145, 116, 123, 130, 137, 144,
    151, 122, 129, 136, 143, 150, 157, 128, 135, 142, 149, 156, 163, 134, 141, 148, 155, 162,
    169, 140, 147, 154, 161, 168, 146, 153, 160, 167, 152, 159, 166, 158, 165, 164, 172, 171,
    170, 173, 176, 177, 178, 174, 179, 180, 175, 181,
};

// Numbers lie 2 spots apart and rows of three 12 apart: 17 gives kFirstSpot + 60 + 2. Other
// results give 0.
BetSpot StraightSpot(int32_t result) {
  if (result == 0) return kZero;
  if (result == kDoubleZeroResult) return kDoubleZero;
  if (result < 1 || result > 36) return 0;
  return kFirstSpot + 12 * ((result - 1) / 3) + 2 * ((result - 1) % 3);
}

// Takes the largest chips first, so $630 is 500 + 100 + 25 + 5, four chips.
int64_t PileHeight(int64_t dollars) {
  int64_t count = 0;
  for (int chip = kChipKinds - 1; chip >= 0 && dollars > 0; --chip) {
    count += dollars / kChipValues[chip];
    dollars %= kChipValues[chip];
  }
  return count;
}

// With at.y = 20, chips 0 to 9 show, so 10. The test for 0 is needed because division truncates
// towards zero: at.y = -8 would otherwise give 1.
int VisibleChips(Point at) {
  // Chip i's sprite spans rows at.y - 3i - 8 to at.y - 3i + 7.
  return at.y + 8 <= 0 ? 0 : (at.y + 7) / kChipStep + 1;
}

int ShownHeight(int64_t dollars, Point at) {
  return static_cast<int>(std::min<int64_t>(PileHeight(dollars), VisibleChips(at)));
}

// Fills from the bottom with the largest chips and stops at the shown height or the end of out; n
// is both index and level.
int PileChips(int64_t dollars, Point at, std::span<PileChip> out) {
  const int shown = std::min<int>(ShownHeight(dollars, at), static_cast<int>(out.size()));
  int n = 0;
  for (int chip = kChipKinds - 1; chip >= 0 && n < shown; --chip) {
    for (int64_t left = dollars / kChipValues[chip]; left > 0 && n < shown; --left) {
      const Point centre{at.x + kPileOffsets[n % kPileOffsetCount], at.y - kChipStep * n};
      out[static_cast<size_t>(n++)] = {chip,
                                       {centre.x - kChipWidth / 2, centre.y - kChipHeight / 2}};
    }
    dollars %= kChipValues[chip];
  }
  return n;
}

Rect SpotColumn(Point at, int height) {
  return Clamped(at.x - 12, at.y - kChipStep * height - 8, at.x + 12, at.y + 12);
}

Rect AroundColumn(Point at, int height) {
  return Clamped(at.x - 14, at.y - kChipStep * height - 74, at.x + 15, at.y + 9);
}

// Leaves room for one chip above the pile: at.y = 50 and height 5 cover rows 27 to 57.
Rect PileArea(Point at, int height) {
  return Clamped(at.x - 12, at.y - kChipStep * height - 8, at.x + 12, at.y + 8);
}

}  // namespace roulette
