/*
 * Turns dollar amounts into stacks of chip pieces, draws and erases them on the table, and keeps
 * the chosen chip within the free balance. A stake becomes a list of piece numbers, gets at most
 * one marker on top, and is drawn upwards from its spot. Erasing works out the height from the
 * stakes handed in, so it has to run while they still hold the amounts on screen. Drawing and
 * selection read the current client record and do nothing without one. The selector remembers the
 * highlighted slot, which must be erased before a new one is stored.
 */
#include "games/craps/craps_chips.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "games/craps/craps_client.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_options.h"
#include "shell/frame/app_setup.h"
#include "shell/account/money.h"
#include "shell/graphics/screen_buffer.h"

namespace layout = craps_layout;

namespace craps {

namespace {

constexpr int kHighlightW = 16, kHighlightH = 24;

// Horizontal offsets of the pieces of a stack by piece number; a stack taller
// than the table wraps round it. A flying stack uses the first 20.
constexpr int8_t kStackJitter[29] = {1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0,
                                     0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1};
constexpr chip_stacks::StackJitter kSpotJitter{kStackJitter};
constexpr chip_stacks::StackJitter kFlyingJitter = kSpotJitter.first(20);

// Stacks lower on the screen are drawn later so that they cover those above.
constexpr int kChipDrawOrder[kSpotCount] = {
    17, 18, 51, 24, 19, 52, 25, 20, 53, 26, 21, 54, 27, 22, 55, 28, 23, 56, 29, 39, 40, 41, 42,
    43, 44, 5,  45, 11, 6,  46, 12, 7,  47, 13, 8,  48, 14, 9,  49, 15, 10, 50, 16, 33, 34, 35,
    36, 37, 38, 4,  32, 2,  3,  0,  1,  30, 31, 57, 58, 60, 59, 61, 64, 62, 63, 65, 66};

// Indexed by piece number, so the order must follow the StackPiece enum: five chips, fraction,
// lay, buy, on, off. The assertion below catches a wrong count but not two entries swapped.
constexpr layout::Rect kStackSprites[] = {
    layout::kChipPiece[0], layout::kChipPiece[1], layout::kChipPiece[2], layout::kChipPiece[3],
    layout::kChipPiece[4], layout::kFractionChip, layout::kLayMarker,    layout::kBuyMarker,
    layout::kOnMarker,     layout::kOffMarker,
};
static_assert(std::size(kStackSprites) == kPieceOff + 1);

// The bottom piece of a stack whose bottom chip is centred at (x, y).
chip_stacks::Point StackBottom(int x, int y) {
  // Pieces are placed by their top left corner; with 22x16 pieces a centre of (100, 50) gives (89,
  // 42).
  return {x - layout::kPieceWidth / 2, y - layout::kPieceHeight / 2};
}

bool InRange(int bet, int first, int last) { return bet >= first && bet <= last; }

// On/Off markers need all three: the flag, the player's option and no point on the table.
bool MarkersShow(const CrapsClientState& s) {
  return showWorkingMarkers == 1 && OnOffMarkerOn() && s.point == 0;
}

}  // namespace

const chip_stacks::ChipSheet crapsChips{
    .values = layout::kChipValues, .sprites = kStackSprites, .fractionChip = true, .step = 3};

ChipSpot chipSpot[kSpotCount] = {};
int32_t showWorkingMarkers = 1;
int32_t selectedChipSlot = 0;
CDib flyingChipDib;

namespace {
// The spot positions come from the layout; heights start at 0.
struct SpotInit {
  // This runs once during static initialization, after chipSpot above it, so the positions are in
  // place before main starts.
  SpotInit() {
    for (int i = 0; i < kSpotCount; ++i) {
      chipSpot[i] = {layout::kChipSpot[i].x, layout::kChipSpot[i].y, 0};
    }
  }
} spotInit;
}  // namespace

int StackPieces(float amount, int bet, const CrapsClientState& s,
                StackPiece (&pieces)[kMaxStackPieces]) {
  // One place is kept for the marker.
  int n = chip_stacks::ChipPieces(crapsChips, amount,
                                  std::span<StackPiece>(pieces).first(kMaxStackPieces - 1));
  // At most one marker goes on top, and -1 means none. Buy spots (45 to 50) and lay spots (51 to
  // 56) have one even when On/Off markers are hidden, so a zero amount there would still give one
  // piece; callers have to skip empty stakes.
  int marker = -1;
  const bool working = MarkersShow(s);
  if (InRange(bet, 45, 50)) {
    marker = working ? (s.workingBuy ? kPieceOn : kPieceOff) : kPieceBuy;
  } else if (working && InRange(bet, 33, 38)) {
    marker = s.workingPlace ? kPieceOn : kPieceOff;
  } else if (working && InRange(bet, 11, 16)) {
    marker = s.workingComeOdds ? kPieceOn : kPieceOff;
  } else if (working && InRange(bet, 58, 61)) {
    marker = s.workingHardways ? kPieceOn : kPieceOff;
  } else if (InRange(bet, 51, 56)) {
    marker = kPieceLay;
  }
  if (marker >= 0) pieces[n++] = static_cast<StackPiece>(marker);
  return n;
}

void DrawChipStack(float amount, int x, int y, int bet) {
  if (!crapsClient) return;
  StackPiece pieces[kMaxStackPieces];
  const int n = StackPieces(amount, bet, *crapsClient, pieces);
  chip_stacks::DrawStack(crapsChips, std::span<const StackPiece>(pieces, n), StackBottom(x, y),
                         kSpotJitter);
  // A pile that belongs to no spot, such as winnings drawn with bet 67, is drawn without a height
  // being recorded.
  if (bet >= 0 && bet < kSpotCount) chipSpot[bet].height = n;
}

void EraseChipStack(const float* stakes, int bet, int* height) {
  if (!stakes || bet < 0 || bet >= kSpotCount) return;
  // Room for a fraction chip or marker.
  const int h = chip_stacks::WholeChipCount(crapsChips, stakes[bet]) + 1;
  // The height is also handed back to callers that want it; for 37.5 it is 6, from the chips 25,
  // 5, 5, 1, 1 and one more place.
  if (height) *height = h;
  chip_stacks::RestoreStackArea(crapsChips, StackBottom(chipSpot[bet].x, chipSpot[bet].y), h);
}

void DrawAllChipStacks(int eraseWorking) {
  CrapsClientState* s = crapsClient;
  if (!s) return;
  // On these spots a marker can come and go, so a stack drawn over the old one could leave its
  // marker showing above. Buy stacks have a marker in either state, at the same height. All
  // erasing comes before the first stack is drawn, because a restored area may cut into a
  // neighbouring stack.
  if (eraseWorking == 1) {
    for (int bet = 11; bet <= 16; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
    for (int bet = 33; bet <= 38; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
    for (int bet = 58; bet <= 61; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
  }
  // The order array names each of the 67 spots once; a number entered twice would push another
  // out, and that stake would not be drawn.
  for (int bet : kChipDrawOrder) {
    if (s->stake[bet] != 0.0f) {
      DrawChipStack(s->stake[bet], chipSpot[bet].x, chipSpot[bet].y, bet);
    } else {
      chipSpot[bet].height = 0;
    }
  }
}

// Whole stacks are erased here, chips included, so the stacks have to be drawn again afterwards
// for the stakes to show.
void EraseWorkingMarkers() {
  CrapsClientState* s = crapsClient;
  if (!s) return;
  for (int bet = 11; bet <= 16; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
  for (int bet = 33; bet <= 38; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
  for (int bet = 45; bet <= 50; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
  for (int bet = 58; bet <= 61; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
}

// The three chip fields are changed together here so that they agree: index 2 gives 25 and -25,
// and an index outside 0 to 4 gives kNoChip with both values 0.
void SetChip(CrapsClientState* s, int index) {
  if (!s) return;
  if (index >= 0 && index < 5) {
    s->chipIndex = index;
    s->chipValue = layout::kChipValues[index];
  } else {
    s->chipIndex = kNoChip;
    s->chipValue = 0;
  }
  s->negChipValue = -s->chipValue;
}

void EraseChipSelector() {
  if (selectedChipSlot < 0 || selectedChipSlot > 4) return;
  const auto& place = layout::kSelectorPlace[selectedChipSlot];
  screenBuffer.RestoreBackground(place.x, place.y, kHighlightW, kHighlightH);
}

void SelectAffordableChip() {
  CrapsClientState* s = crapsClient;
  if (!s) return;
  // The old highlight goes first, while selectedChipSlot still names its place.
  EraseChipSelector();
  // Both amounts are rounded to whole cents before subtracting, so a float total does not leave a
  // stray fraction. With 3000 in money and 2990 bet, 1000 cents are free and a $500 choice falls
  // to the $5 chip.
  const Cents free = CentsFromDollars(s->money) - CentsFromDollars(s->totalBet);
  const int chip = chip_stacks::AffordableChip(crapsChips, s->chipIndex, kNoChip, free);
  // The choice is set when it falls, and made none again below the $1 chip.
  if (chip != s->chipIndex || (chip == kNoChip && free < 100)) SetChip(s, chip);
  // Without a chip nothing is highlighted, and selectedChipSlot keeps the last slot.
  if (s->chipIndex >= 0 && s->chipIndex < 5) {
    selectedChipSlot = s->chipIndex;
    const auto& place = layout::kSelectorPlace[selectedChipSlot];
    screenBuffer.DrawToBackground(place.x, place.y, &sheetDib, layout::kSelectorHighlight.x,
                                  layout::kSelectorHighlight.y, kHighlightW, kHighlightH,
                                  TransparentKey());
  }
}

void RedrawChipSelector() { SelectAffordableChip(); }

int LargestChip(int amount) { return chip_stacks::LargestChipValue(crapsChips, amount); }

int RenderStackSprite(CDib* target, float amount, int x0, int y0) {
  if (!target || amount == 0.0f) return 0;
  StackPiece pieces[kMaxStackPieces];
  // A flying stack has no marker, only chips and the fraction chip. Its bottom piece starts 45
  // rows below y0, and at 3 rows a piece the sixteenth reaches y0 itself.
  const int n = chip_stacks::ChipPieces(crapsChips, amount,
                                        std::span<StackPiece>(pieces).first(kMaxStackPieces - 1));
  chip_stacks::RenderStack(target, crapsChips, std::span<const StackPiece>(pieces, n),
                           {x0, y0 + 45}, kFlyingJitter);
  return n;
}

}  // namespace craps
