/*
 * Turns money amounts into stacks of chip pieces and draws them, and copies sheet pictures onto
 * the table. Drawing, counting and sprite rendering share one split of the amount and one jitter
 * row, so the same amount gives the same pile in each. A flying pile takes two steps: it is
 * rendered once into chipPileDib, then drawn from there at each position.
 */
#include "shell/card_table/card_table_piles.h"

#include <array>
#include <span>

#include "shell/frame/app_setup.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/kits/chip_stacks.h"
#include "shell/cards/card_sheet.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_setup.h"
#include "shell/kits/chip_values.h"

namespace card_table {

namespace {

using sheet_layout::Point;
using sheet_layout::Rect;

constexpr std::array<Rect, 6> kPieces{card_sheet::ChipLit(0), card_sheet::ChipLit(1),
                                      card_sheet::ChipLit(2), card_sheet::ChipLit(3),
                                      card_sheet::ChipLit(4), card_sheet::kHalfChip};
const chip_stacks::ChipSheet kChipSheet{chips::kChipValues, kPieces, true,
                                        card_sheet::kChipStackStep};

using Pieces = std::array<chip_stacks::StackPiece, chip_stacks::kMaxStackPieces>;

// Fills the array from its start and returns how many pieces are in use; callers must pass on only
// that many. The amount is narrowed to float for the split.
int PilePieces(double amount, Pieces* pieces) {
  return chip_stacks::ChipPieces(kChipSheet, static_cast<float>(amount), *pieces);
}

// Every pile uses row 0 of the jitter table, so its chips keep their sideways offsets when the
// pile changes from table picture to sprite.
chip_stacks::StackJitter Jitter() { return chipJitter[0]; }

}  // namespace

void DrawChipPile(double amount, Point base) {
  Pieces pieces{};
  const int n = PilePieces(amount, &pieces);
  chip_stacks::DrawStack(kChipSheet, std::span(pieces).first(n), base, Jitter());
}

int ChipPileCount(double amount) {
  Pieces pieces{};
  return PilePieces(amount, &pieces);
}

// Must run before DrawFlyingChipPile, and again whenever the amount changes, since that function
// only copies the finished picture.
void RenderChipPileSprite(double amount) {
  Pieces pieces{};
  const int n = PilePieces(amount, &pieces);
  chip_stacks::RenderStack(&chipPileDib, kChipSheet, std::span(pieces).first(n), {1, 60}, Jitter());
}

void DrawFlyingChipPile(Point at) {
  const CDib& pile = chipPileDib;
  // Without a rendered picture there is no size to draw, so nothing is shown.
  if (pile.IsEmpty()) return;
  screenBuffer.DrawSprite(at.x, at.y, &pile, 0, 0, pile.GetWidth(), pile.GetHeight(),
                          transparentColour);
}

// Goes into the background, so the picture stays across frames until RestoreTable is called for
// its area.
void DrawToTable(Point at, const Rect& src) {
  screenBuffer.DrawToBackground(at.x, at.y, &sheetDib, src.x, src.y, src.w, src.h,
                                transparentColour);
}

void DrawAsSprite(Point at, const Rect& src) {
  screenBuffer.DrawSprite(at.x, at.y, &sheetDib, src.x, src.y, src.w, src.h, transparentColour);
}

void RestoreTable(Point at, int width, int height) {
  screenBuffer.RestoreBackground(at.x, at.y, width, height);
}

}  // namespace card_table
