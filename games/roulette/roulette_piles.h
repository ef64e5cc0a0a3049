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
#include "shell/kits/chip_values.h"

namespace roulette {

using sheet_layout::Point;
using sheet_layout::Rect;

// The chips: $1, $5, $25, $100, $500, each 22 x 16 in the sheet.
inline constexpr int kChipKinds = chips::kChipCount;
using chips::kChipValues;
inline constexpr int kChipWidth = 22;
inline constexpr int kChipHeight = 16;
inline constexpr int kChipStep = 3;  // pixels each chip lies above the one below
inline constexpr Rect kChipSprites[kChipKinds] = {
    {641, 391, kChipWidth, kChipHeight}, {641, 409, kChipWidth, kChipHeight},
    {641, 427, kChipWidth, kChipHeight}, {641, 445, kChipWidth, kChipHeight},
    {641, 463, kChipWidth, kChipHeight},
};
extern const chip_stacks::ChipSheet rouletteChips;
// Horizontal offsets of the chips of a pile by chip number, wrapping round
// for piles of more than 29 chips.
inline constexpr int kPileOffsetCount = 29;
extern const int8_t kPileOffsets[kPileOffsetCount];

// Where the pile of the payout stands.
inline constexpr Point kPayoutPoint{168, 332};

// The pile points of the spots 32 to 185, in id order.
inline constexpr Point kSpotPoints[kLastSpot - kFirstSpot + 1] = {
    {208, 187}, {225, 174}, {243, 160}, {261, 146}, {279, 132}, {295, 120}, {220, 194}, {237, 180},
    {255, 166}, {273, 152}, {291, 138}, {306, 125}, {233, 200}, {250, 186}, {268, 172}, {285, 158},
    {304, 144}, {319, 131}, {245, 206}, {263, 192}, {280, 178}, {298, 164}, {316, 149}, {331, 137},
    {258, 213}, {275, 199}, {293, 184}, {311, 170}, {329, 155}, {344, 143}, {271, 220}, {289, 205},
    {306, 191}, {324, 176}, {342, 161}, {357, 148}, {285, 227}, {302, 212}, {320, 197}, {337, 182},
    {355, 167}, {370, 154}, {298, 233}, {315, 218}, {333, 203}, {350, 188}, {368, 173}, {383, 160},
    {311, 240}, {328, 225}, {346, 210}, {363, 195}, {381, 179}, {396, 166}, {325, 247}, {342, 232},
    {360, 217}, {376, 201}, {394, 185}, {409, 172}, {340, 254}, {357, 239}, {374, 224}, {391, 208},
    {409, 192}, {424, 179}, {353, 261}, {370, 245}, {387, 230}, {404, 214}, {422, 198}, {436, 185},
    {366, 268}, {383, 252}, {401, 236}, {418, 221}, {435, 204}, {450, 191}, {380, 275}, {398, 259},
    {415, 243}, {432, 227}, {449, 211}, {464, 197}, {396, 283}, {413, 266}, {430, 250}, {446, 234},
    {464, 217}, {478, 204}, {410, 291}, {427, 274}, {445, 257}, {460, 241}, {478, 224}, {493, 210},
    {424, 298}, {442, 281}, {459, 264}, {475, 248}, {493, 231}, {507, 217}, {440, 305}, {456, 288},
    {474, 271}, {490, 255}, {507, 238}, {521, 224}, {455, 313}, {471, 296}, {489, 278}, {505, 262},
    {521, 244}, {536, 230}, {469, 321}, {486, 303}, {503, 285}, {519, 269}, {536, 251}, {550, 237},
    {485, 328}, {502, 311}, {519, 293}, {535, 276}, {552, 259}, {566, 244}, {500, 336}, {517, 318},
    {534, 300}, {549, 283}, {566, 265}, {580, 251}, {516, 345}, {533, 326}, {550, 308}, {565, 291},
    {582, 273}, {596, 258}, {547, 360}, {580, 323}, {612, 287}, {206, 239}, {314, 296}, {433, 358},
    {139, 258}, {192, 287}, {247, 316}, {303, 348}, {363, 380}, {426, 415}, {187, 167}, {216, 148},
    {241, 126}, {282, 114},
};
// The table point of a bet spot's pile; (0, 0) for an id that is no spot.
constexpr Point SpotPoint(BetSpot spot) {
  return IsBetSpot(spot) ? kSpotPoints[spot - kFirstSpot] : Point{0, 0};
}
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
