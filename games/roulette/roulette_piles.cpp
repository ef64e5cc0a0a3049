// The pile table of the layout (drawn in perspective: rows of the inside
// bets run up and to the right), and the chips and areas of a pile.
#include "games/roulette/roulette_piles.h"

#include <algorithm>

namespace roulette {

namespace {

// The pile points of the spots 32 to 185, in id order.
constexpr Point kSpotPoints[kLastSpot - kFirstSpot + 1] = {
    {208, 187}, {225, 174}, {243, 160}, {261, 146}, {279, 132}, {295, 120},
    {220, 194}, {237, 180}, {255, 166}, {273, 152}, {291, 138}, {306, 125},
    {233, 200}, {250, 186}, {268, 172}, {285, 158}, {304, 144}, {319, 131},
    {245, 206}, {263, 192}, {280, 178}, {298, 164}, {316, 149}, {331, 137},
    {258, 213}, {275, 199}, {293, 184}, {311, 170}, {329, 155}, {344, 143},
    {271, 220}, {289, 205}, {306, 191}, {324, 176}, {342, 161}, {357, 148},
    {285, 227}, {302, 212}, {320, 197}, {337, 182}, {355, 167}, {370, 154},
    {298, 233}, {315, 218}, {333, 203}, {350, 188}, {368, 173}, {383, 160},
    {311, 240}, {328, 225}, {346, 210}, {363, 195}, {381, 179}, {396, 166},
    {325, 247}, {342, 232}, {360, 217}, {376, 201}, {394, 185}, {409, 172},
    {340, 254}, {357, 239}, {374, 224}, {391, 208}, {409, 192}, {424, 179},
    {353, 261}, {370, 245}, {387, 230}, {404, 214}, {422, 198}, {436, 185},
    {366, 268}, {383, 252}, {401, 236}, {418, 221}, {435, 204}, {450, 191},
    {380, 275}, {398, 259}, {415, 243}, {432, 227}, {449, 211}, {464, 197},
    {396, 283}, {413, 266}, {430, 250}, {446, 234}, {464, 217}, {478, 204},
    {410, 291}, {427, 274}, {445, 257}, {460, 241}, {478, 224}, {493, 210},
    {424, 298}, {442, 281}, {459, 264}, {475, 248}, {493, 231}, {507, 217},
    {440, 305}, {456, 288}, {474, 271}, {490, 255}, {507, 238}, {521, 224},
    {455, 313}, {471, 296}, {489, 278}, {505, 262}, {521, 244}, {536, 230},
    {469, 321}, {486, 303}, {503, 285}, {519, 269}, {536, 251}, {550, 237},
    {485, 328}, {502, 311}, {519, 293}, {535, 276}, {552, 259}, {566, 244},
    {500, 336}, {517, 318}, {534, 300}, {549, 283}, {566, 265}, {580, 251},
    {516, 345}, {533, 326}, {550, 308}, {565, 291}, {582, 273}, {596, 258},
    {547, 360}, {580, 323}, {612, 287}, {206, 239}, {314, 296}, {433, 358},
    {139, 258}, {192, 287}, {247, 316}, {303, 348}, {363, 380}, {426, 415},
    {187, 167}, {216, 148}, {241, 126}, {282, 114},
};

constexpr Rect kChipSprites[kChipKinds] = {
    {641, 391, kChipWidth, kChipHeight}, {641, 409, kChipWidth, kChipHeight},
    {641, 427, kChipWidth, kChipHeight}, {641, 445, kChipWidth, kChipHeight},
    {641, 463, kChipWidth, kChipHeight},
};

constexpr Rect Clamped(int left, int top, int right, int bottom) {
  top = std::max(top, 0);
  return {left, top, right - left, std::max(bottom - top, 0)};
}

}  // namespace

const chip_stacks::ChipSheet rouletteChips{
    .values = kChipValues, .sprites = kChipSprites, .fractionChip = false, .step = kChipStep};

const int8_t kPileOffsets[kPileOffsetCount] = {1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0,
                                               0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1};

const BetSpot kPileOrder[kPileOrderSize] = {
    185, 184, 37, 36, 43, 183, 35, 42, 49, 182, 34, 41, 48, 55, 33, 40,
    47, 54, 61, 32, 39, 46, 53, 60, 67, 38, 45, 52, 59, 66, 73, 44,
    51, 58, 65, 72, 79, 50, 57, 64, 71, 78, 85, 56, 63, 70, 77, 84,
    91, 62, 69, 76, 83, 90, 97, 68, 75, 82, 89, 96, 103, 74, 81, 88,
    95, 102, 109, 80, 87, 94, 101, 108, 115, 86, 93, 100, 107, 114, 121, 92,
    99, 106, 113, 120, 127, 98, 105, 112, 119, 126, 133, 104, 111, 118, 125, 132,
    139, 110, 117, 124, 131, 138, 145, 116, 123, 130, 137, 144, 151, 122, 129, 136,
    143, 150, 157, 128, 135, 142, 149, 156, 163, 134, 141, 148, 155, 162, 169, 140,
    147, 154, 161, 168, 146, 153, 160, 167, 152, 159, 166, 158, 165, 164, 172, 171,
    170, 173, 176, 177, 178, 174, 179, 180, 175, 181,
};

Point SpotPoint(BetSpot spot) {
  if (!IsBetSpot(spot)) return {0, 0};
  return kSpotPoints[spot - kFirstSpot];
}

BetSpot StraightSpot(int32_t result) {
  if (result == 0) return kZero;
  if (result == kDoubleZeroResult) return kDoubleZero;
  if (result < 1 || result > 36) return 0;
  return kFirstSpot + 12 * ((result - 1) / 3) + 2 * ((result - 1) % 3);
}

int64_t PileHeight(int64_t dollars) {
  int64_t count = 0;
  for (int chip = kChipKinds - 1; chip >= 0 && dollars > 0; --chip) {
    count += dollars / kChipValues[chip];
    dollars %= kChipValues[chip];
  }
  return count;
}

int VisibleChips(Point at) {
  // Chip i's sprite spans rows at.y - 3i - 8 to at.y - 3i + 7.
  return at.y + 8 <= 0 ? 0 : (at.y + 7) / kChipStep + 1;
}

int ShownHeight(int64_t dollars, Point at) {
  return static_cast<int>(std::min<int64_t>(PileHeight(dollars), VisibleChips(at)));
}

int PileChips(int64_t dollars, Point at, std::span<PileChip> out) {
  const int shown = std::min<int>(ShownHeight(dollars, at), static_cast<int>(out.size()));
  int n = 0;
  for (int chip = kChipKinds - 1; chip >= 0 && n < shown; --chip) {
    for (int64_t left = dollars / kChipValues[chip]; left > 0 && n < shown; --left) {
      const Point centre{at.x + kPileOffsets[n % kPileOffsetCount], at.y - kChipStep * n};
      out[static_cast<size_t>(n++)] = {chip, {centre.x - kChipWidth / 2, centre.y - kChipHeight / 2}};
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

Rect PileArea(Point at, int height) {
  return Clamped(at.x - 12, at.y - kChipStep * height - 8, at.x + 12, at.y + 8);
}

}  // namespace roulette
