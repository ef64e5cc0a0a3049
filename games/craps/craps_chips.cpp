#include "games/craps/craps_chips.h"

#include <algorithm>
#include <cmath>

#include "games/craps/craps_client.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_options.h"
#include "shell/frame/app_setup.h"
#include "shell/account/money.h"
#include "shell/graphics/screen_buffer.h"

namespace layout = craps_layout;

namespace craps {

namespace {

constexpr int kPieceW = 22, kPieceH = 16;
constexpr int kHighlightW = 16, kHighlightH = 24;

// Horizontal offsets of the pieces of a stack by piece number; a stack taller
// than the table wraps round it.
constexpr int kStackJitter[29] = {1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0,
                                  0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1};
constexpr int kFlyingJitterCount = 20;

// Stacks lower on the screen are drawn later so that they cover those above.
constexpr int kChipDrawOrder[kSpotCount] = {
    17, 18, 51, 24, 19, 52, 25, 20, 53, 26, 21, 54, 27, 22, 55, 28, 23, 56, 29, 39, 40, 41, 42,
    43, 44, 5,  45, 11, 6,  46, 12, 7,  47, 13, 8,  48, 14, 9,  49, 15, 10, 50, 16, 33, 34, 35,
    36, 37, 38, 4,  32, 2,  3,  0,  1,  30, 31, 57, 58, 60, 59, 61, 64, 62, 63, 65, 66};

constexpr int kChipDollars[5] = {1, 5, 25, 100, 500};

int Key() { return transparentColour | 0x1000000; }

bool InRange(int bet, int first, int last) { return bet >= first && bet <= last; }

// The sheet position of a piece.
void PieceSource(StackPiece piece, int* sx, int* sy) {
  switch (piece) {
    case kPieceFraction: *sx = layout::kFractionChip.x; *sy = layout::kFractionChip.y; return;
    case kPieceLay: *sx = layout::kLayMarker.x; *sy = layout::kLayMarker.y; return;
    case kPieceBuy: *sx = layout::kBuyMarker.x; *sy = layout::kBuyMarker.y; return;
    case kPieceOn: *sx = layout::kOnMarker.x; *sy = layout::kOnMarker.y; return;
    case kPieceOff: *sx = layout::kOffMarker.x; *sy = layout::kOffMarker.y; return;
    default:
      *sx = layout::kChipPiece[piece].x;
      *sy = layout::kChipPiece[piece].y;
      return;
  }
}

// The chips of an amount (greedy, largest first) and its fraction chip.
int ChipPieces(float amount, StackPiece (&pieces)[kMaxStackPieces]) {
  if (!(amount > 0) || !std::isfinite(amount)) return 0;
  Cents left = std::llround(static_cast<double>(amount) * 100.0);
  int n = 0;
  for (int chip = 4; chip >= 0; --chip) {
    const Cents value = static_cast<Cents>(kChipDollars[chip]) * 100;
    while (left >= value && n < kMaxStackPieces - 2) {
      pieces[n++] = static_cast<StackPiece>(chip);
      left -= value;
    }
  }
  if (left > 0) pieces[n++] = kPieceFraction;
  return n;
}

// Whole chips of the whole-dollar part of a stake (1 for none).
int WholeChipCount(float stake) {
  if (!(stake > 0) || !std::isfinite(stake)) return 1;
  long long dollars = static_cast<long long>(std::min(stake, 1e9f));
  int count = 0;
  for (int chip = 4; chip >= 0; --chip) {
    count += static_cast<int>(dollars / kChipDollars[chip]);
    dollars %= kChipDollars[chip];
  }
  return std::max(count, 1);
}

bool MarkersShow(const CrapsClientState& s) {
  return showWorkingMarkers == 1 && OnOffMarkerOn() && s.point == 0;
}

}  // namespace

ChipSpot chipSpot[kSpotCount] = {};
int32_t showWorkingMarkers = 1;
int32_t selectedChipSlot = 0;
CDib flyingChipDib;

namespace {
// The spot positions come from the layout; heights start at 0.
struct SpotInit {
  SpotInit() {
    for (int i = 0; i < kSpotCount; ++i) {
      chipSpot[i] = {layout::kChipSpot[i].x, layout::kChipSpot[i].y, 0};
    }
  }
} spotInit;
}  // namespace

int StackPieces(float amount, int bet, const CrapsClientState& s,
                StackPiece (&pieces)[kMaxStackPieces]) {
  int n = ChipPieces(amount, pieces);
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
  for (int p = 0; p < n; ++p) {
    int sx, sy;
    PieceSource(pieces[p], &sx, &sy);
    screenBuffer.DrawToBackground(x - 11 + kStackJitter[p % 29], y - 8 - 3 * p, &sheetDib, sx, sy,
                                  kPieceW, kPieceH, Key());
  }
  if (bet >= 0 && bet < kSpotCount) chipSpot[bet].height = n;
}

void EraseChipStack(const float* stakes, int bet, int* height) {
  if (!stakes || bet < 0 || bet >= kSpotCount) return;
  const int h = WholeChipCount(stakes[bet]) + 1;  // room for a fraction chip or marker
  if (height) *height = h;
  const int top = std::max(0, chipSpot[bet].y - 8 - 3 * h);
  screenBuffer.RestoreBackground(chipSpot[bet].x - 12, top, 24, 3 * h + 16);
}

void DrawAllChipStacks(int eraseWorking) {
  CrapsClientState* s = crapsClient;
  if (!s) return;
  if (eraseWorking == 1) {
    for (int bet = 11; bet <= 16; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
    for (int bet = 33; bet <= 38; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
    for (int bet = 58; bet <= 61; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
  }
  for (int bet : kChipDrawOrder) {
    if (s->stake[bet] != 0.0f) {
      DrawChipStack(s->stake[bet], chipSpot[bet].x, chipSpot[bet].y, bet);
    } else {
      chipSpot[bet].height = 0;
    }
  }
}

void EraseWorkingMarkers() {
  CrapsClientState* s = crapsClient;
  if (!s) return;
  for (int bet = 11; bet <= 16; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
  for (int bet = 33; bet <= 38; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
  for (int bet = 45; bet <= 50; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
  for (int bet = 58; bet <= 61; ++bet) EraseChipStack(s->stake, bet, &s->erasedHeight);
}

void SetChip(CrapsClientState* s, int index) {
  if (!s) return;
  if (index >= 0 && index < 5) {
    s->chipIndex = index;
    s->chipValue = kChipDollars[index];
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
  EraseChipSelector();
  const Cents free = CentsFromDollars(s->money) - CentsFromDollars(s->totalBet);
  // Each smaller chip is tried only when the larger one is not covered.
  static constexpr int kSteps[4] = {4, 3, 2, 1};  // the chip that is too large
  bool lowered = true;
  for (int k = 0; k < 4 && lowered; ++k) {
    const int chip = kSteps[k];
    lowered = free < static_cast<Cents>(kChipDollars[chip]) * 100;
    if (lowered && (s->chipIndex == chip || s->chipIndex == kNoChip)) SetChip(s, chip - 1);
  }
  if (lowered && free < 100) SetChip(s, kNoChip);
  if (s->chipIndex >= 0 && s->chipIndex < 5) {
    selectedChipSlot = s->chipIndex;
    const auto& place = layout::kSelectorPlace[selectedChipSlot];
    screenBuffer.DrawToBackground(place.x, place.y, &sheetDib, layout::kSelectorHighlight.x,
                                  layout::kSelectorHighlight.y, kHighlightW, kHighlightH, Key());
  }
}

void RedrawChipSelector() { SelectAffordableChip(); }

int LargestChip(int amount) {
  for (int chip = 4; chip >= 0; --chip) {
    if (amount >= kChipDollars[chip]) return kChipDollars[chip];
  }
  return amount;
}

int RenderStackSprite(CDib* target, float amount, int x0, int y0) {
  if (!target || amount == 0.0f) return 0;
  StackPiece pieces[kMaxStackPieces];
  const int n = ChipPieces(amount, pieces);
  target->Fill(0, 0, target->GetWidth(), target->GetHeight(), transparentColour & 0xFF);
  for (int p = 0; p < n; ++p) {
    int sx, sy;
    PieceSource(pieces[p], &sx, &sy);
    sheetDib.Blit(target, x0 + kStackJitter[p % kFlyingJitterCount], y0 + 45 - 3 * p, sx, sy,
                  kPieceW, kPieceH, Key());
  }
  return n;
}

}  // namespace craps
