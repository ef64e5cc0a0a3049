/*
 * Draws the chip stacks of a Black Jack table and flies them between the stakes, the dealer's tray
 * and the player's corner. DrawBetStacks rebuilds the list of standing stacks from the client
 * state; StartChipMoves then queues movers for one event, and StepChipMovers is called once per
 * frame until it returns 1. A mover can take its stack out of the standing list when it starts and
 * add one when it lands, finding stacks by their exact spot. So the stakes must be standing before
 * the moves that carry them away begin.
 */
#include "games/black_jack/black_jack_chip_movers.h"

#include <cstdint>
#include <span>

#include "games/black_jack/black_jack_client.h"
#include "games/black_jack/black_jack_layout.h"
#include "games/black_jack/black_jack_rules.h"
#include "games/black_jack/black_jack_table_cards.h"
#include "games/black_jack/black_jack_table_draw.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/kits/chip_stacks.h"
#include "shell/cards/card_sheet.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_setup.h"
#include "shell/kits/chip_values.h"

namespace black_jack {

namespace L = black_jack_layout;
using L::Point;
using namespace table_draw;

namespace {

constexpr int kChipFrames = 10;
// Winnings land below the stake they were won by; a won insurance beside it.
constexpr Point kWinOffset{0, 34};
constexpr Point kInsuranceWinOffset{36, 0};

}  // namespace

// ---------------------------------------------------------------------------
// Chip stacks and movers
// ---------------------------------------------------------------------------

namespace {

using chips::kChipValues;
// In the order of kChipValues, which the chip sheet pairs with these sprites; the half chip comes
// last.
constexpr chip_stacks::Rect kChipSprites[6] = {
    card_sheet::ChipLit(0), card_sheet::ChipLit(1), card_sheet::ChipLit(2),
    card_sheet::ChipLit(3), card_sheet::ChipLit(4), card_sheet::kHalfChip,
};
const chip_stacks::ChipSheet kChips{kChipValues, kChipSprites, true, card_sheet::kChipStackStep};

// A stack standing on the table: drawn into the background at its spot.
struct Stack {
  double amount = 0;
  Point spot{};
  int row = 0;  // its row of the chip jitter table
};
constexpr int kMaxStacks = 20;
Stack standing[kMaxStacks];
int standingCount = 0;

// Splits an amount into chips and returns how many pieces were written. The buffer must hold
// kMaxStackPieces, because the span is made with that length whatever the caller passes.
int Pieces(double amount, chip_stacks::StackPiece* pieces) {
  return chip_stacks::ChipPieces(
      kChips, static_cast<float>(amount),
      std::span<chip_stacks::StackPiece>(pieces, chip_stacks::kMaxStackPieces));
}

// The row decides how a stack's chips are shifted, so a stack drawn again, or flown, with the same
// row keeps its look. Larger rows wrap around the table.
chip_stacks::StackJitter Jitter(int row) {
  return chip_stacks::StackJitter(card_table::chipJitter[row % card_table::kJitterRows],
                                  card_table::kJitterEntries);
}

void DrawChipStack(int row, double amount, Point at) {
  chip_stacks::StackPiece pieces[chip_stacks::kMaxStackPieces];
  const int n = Pieces(amount, pieces);
  chip_stacks::DrawStack(kChips, std::span<const chip_stacks::StackPiece>(pieces, n), at,
                         Jitter(row));
}

// Works out the piece count again from the amount, as it sets how much background to restore. A
// neighbour overlapping that area is wiped too and has to be redrawn.
void EraseStack(const Stack& stack) {
  chip_stacks::StackPiece pieces[chip_stacks::kMaxStackPieces];
  chip_stacks::RestoreStackArea(kChips, stack.spot, Pieces(stack.amount, pieces));
}

void Stand(double amount, Point spot, int row) {
  // An empty amount takes no entry, so callers can pass every stake unchecked. When the list is
  // full the stack is neither recorded nor drawn.
  if (amount <= 0 || standingCount >= kMaxStacks) return;
  standing[standingCount++] = Stack{amount, spot, row};
  DrawChipStack(row, amount, spot);
}

void RedrawStanding() {
  for (int i = 0; i < standingCount; ++i)
    DrawChipStack(standing[i].row, standing[i].amount, standing[i].spot);
}

// Takes the stack at the spot off the table; the others are drawn again over
// the restored area. Its amount, or 0 when none stood there.
double TakeStack(Point spot) {
  for (int i = 0; i < standingCount; ++i) {
    if (standing[i].spot.x != spot.x || standing[i].spot.y != spot.y) continue;
    // Copied first, because closing the gap overwrites this entry. The shift keeps the remaining
    // stacks in their drawing order.
    const Stack taken = standing[i];
    for (int j = i + 1; j < standingCount; ++j) standing[j - 1] = standing[j];
    --standingCount;
    // The stack has already left the list, so the redraw that follows cannot bring it back.
    EraseStack(taken);
    RedrawStanding();
    return taken.amount;
  }
  return 0;
}

}  // namespace

void EraseBetStacks() {
  for (int i = 0; i < standingCount; ++i) EraseStack(standing[i]);
  standingCount = 0;
  RedrawStanding();
}

namespace {

// The split spots apply as soon as the cards lie split, the state says so or a second stake
// exists; any one of these is enough. A null state falls back on the cards alone.
const L::StakeSpots& Spots(const BlackJackClientState* s) {
  return TableHandsSplit() || (s && (s->splitState != 0 || s->stake2 > 0)) ? L::kSplitSpots
                                                                           : L::kSingleSpots;
}

}  // namespace

void DrawBetStacks(const BlackJackClientState* s) {
  EraseBetStacks();
  if (!s) return;
  const L::StakeSpots& spots = Spots(s);
  // Rows 0 to 5 belong to these six stacks in this order, and StartChipMoves uses the same numbers
  // so that a stack does not change shape when it lifts off.
  Stand(s->stake1, spots.stake1, 0);
  Stand(s->extra1, spots.extra1, 1);
  Stand(s->insurance1, spots.insurance1, 2);
  Stand(s->stake2, spots.stake2, 3);
  Stand(s->extra2, spots.extra2, 4);
  Stand(s->insurance2, spots.insurance2, 5);
}

// Renders a stack into slot n of the pile bitmap, its bottom chip at
// (1 + 34 n, pile height - chip height).
namespace {

int RenderStackSprite(int slot, double amount, int row) {
  CDib& pile = card_table::chipPileDib;
  if (pile.GetWidth() == 0) return 0;
  const int x = slot * card_table::kChipPileSlotWidth;
  // Clipped to its own slot, so shifted chips cannot spill into the next stack's picture. The full
  // clip is put back afterwards for other users of the bitmap.
  pile.SetClipRect(x, 0, x + card_table::kChipPileSlotWidth, pile.GetHeight());
  chip_stacks::StackPiece pieces[chip_stacks::kMaxStackPieces];
  const int n = Pieces(amount, pieces);
  chip_stacks::RenderStack(&pile, kChips, std::span<const chip_stacks::StackPiece>(pieces, n),
                           Point{x + 1, pile.GetHeight() - card_sheet::kChipHeight}, Jitter(row));
  pile.SetClipRect(0, 0, pile.GetWidth(), pile.GetHeight());
  return 1;
}

// kRestoreStart lifts the standing stack off the table on the first step, and kPasteEnd leaves one
// at the target. Without kPasteEnd the chips are gone on arrival, as at the dealer's tray.
enum MoverFlags : int { kRestoreStart = 1, kPasteEnd = 2 };

struct Mover {
  double amount = 0;
  int slot = 0, row = 0;
  Point from{}, to{};  // the stack's bottom chip
  // Position and step per frame in fixed point, so slow moves keep their fractions of a pixel.
  int64_t x = 0, y = 0, dx = 0, dy = 0;
  int frames = 1, frame = 0;
  int flags = 0;
  bool done = false;
};
constexpr int kMaxMovers = 20;
Mover movers[kMaxMovers];
int moverCount = 0;

}  // namespace

// Forgets the movers where they are without landing them; the standing list is untouched.
void ClearMovers() { moverCount = 0; }

namespace {

void AddMover(double amount, Point from, Point to, int flags, int row) {
  if (amount <= 0 || moverCount >= kMaxMovers) return;
  Mover& m = movers[moverCount];
  m = Mover{};
  m.amount = amount;
  // The thirteenth mover shares slot 0 with the first. This works because a slot is rendered only
  // at its mover's first step, and every mover queued here carries a flag and so waits for those
  // ahead.
  m.slot = moverCount % 12;
  m.row = row;
  m.from = from;
  m.to = to;
  m.frames = Frames(kChipFrames);
  m.x = static_cast<int64_t>(from.x) << kFixedShift;
  m.y = static_cast<int64_t>(from.y) << kFixedShift;
  // From x 100 to 140 in 10 frames gives 4 pixels a frame. The frame count must be at least 1, as
  // it is the divisor.
  m.dx = ((static_cast<int64_t>(to.x) - from.x) << kFixedShift) / m.frames;
  m.dy = ((static_cast<int64_t>(to.y) - from.y) << kFixedShift) / m.frames;
  m.flags = flags;
  ++moverCount;
}

void StepMover(Mover& m) {
  if (m.frame == 0) {
    // Taken off before the first flying picture is drawn, so the stack is not seen in both places.
    if (m.flags & kRestoreStart) TakeStack(m.from);
    RenderStackSprite(m.slot, m.amount, m.row);
  }
  ++m.frame;
  m.x += m.dx;
  m.y += m.dy;
  // With 10 frames the sprite is drawn on steps 1 to 9, and the tenth only lands it.
  if (m.frame < m.frames) {
    const CDib& pile = card_table::chipPileDib;
    const int h = pile.GetHeight();
    // x and y stand for the bottom chip, but the sprite is a whole slot with that chip one pixel
    // in and at its foot, so both offsets are taken off.
    screenBuffer.DrawSprite(static_cast<int>(m.x >> kFixedShift) - 1,
                            static_cast<int>(m.y >> kFixedShift) - (h - card_sheet::kChipHeight),
                            &pile, m.slot * card_table::kChipPileSlotWidth, 0,
                            card_table::kChipPileSlotWidth, h, TransparentKey());
    return;
  }
  // Lands on the exact target and not on x and y, which may fall short because the step was
  // rounded.
  if (m.flags & kPasteEnd) Stand(m.amount, m.to, m.row);
  m.done = true;
}

}  // namespace

int StepChipMovers() {
  for (int i = 0; i < moverCount; ++i) {
    Mover& m = movers[i];
    if (m.done) continue;
    StepMover(m);
    // Flagged movers therefore run one after another; when one finishes, the next takes its first
    // step in the same call.
    if (m.flags != 0 && !m.done) return 0;  // it holds the ones behind it back
  }
  for (int i = 0; i < moverCount; ++i) {
    if (!movers[i].done) return 0;
  }
  // Also reached at once when nothing was queued, so an event without chips costs no waiting.
  return 1;
}

namespace {

Point Offset(Point p, Point by) { return Point{p.x + by.x, p.y + by.y}; }

// Queues the moves for one hand. A loss sends the stakes to the tray, a win brings the winnings
// out beside a stake that stays where it is, and for other results nothing moves.
void SettleHand(HandResult result, double stake, double extra, double won, Point stakeSpot,
                Point extraSpot, int row, const CardHand& dealer) {
  switch (result) {
    case HandResult::kLost:
      AddMover(stake, stakeSpot, L::kDealerTray, kRestoreStart, row);
      // A doubled hand against a dealer blackjack under a ten gives up only
      // its first stake.
      if (!(extra > 0 && HalfLossApplies(dealer)))
        AddMover(extra, extraSpot, L::kDealerTray, kRestoreStart, row + 1);
      break;
    case HandResult::kWin:
    case HandResult::kBlackJack:
      // Row + 6 keeps winnings clear of the stake rows: hand one uses 0 and 1 with 6, hand two 3
      // and 4 with 9, which leaves 8 for won insurance.
      AddMover(won, L::kDealerTray, Offset(stakeSpot, kWinOffset), kPasteEnd, row + 6);
      break;
    default: break;
  }
}

}  // namespace

void StartChipMoves(ChipMoves moves, const BlackJackClientState* s) {
  ClearMovers();
  if (!s) return;
  const L::StakeSpots& single = L::kSingleSpots;
  const L::StakeSpots& split = L::kSplitSpots;
  switch (moves) {
    case ChipMoves::kLostInsurance:
      AddMover(s->insurance1, Spots(s).insurance1, L::kDealerTray, kRestoreStart, 2);
      break;
    case ChipMoves::kSplitStakes:
      // Both sets of spots are named outright, since this move runs from one to the other while
      // Spots gives only one. The second stake has no stack yet and comes from the player's
      // corner.
      AddMover(s->stake1, single.stake1, split.stake1, kRestoreStart | kPasteEnd, 0);
      AddMover(s->stake2, L::kPlayerCorner, split.stake2, kPasteEnd, 3);
      AddMover(s->insurance1, single.insurance1, split.insurance1, kRestoreStart | kPasteEnd, 2);
      break;
    case ChipMoves::kBustStake:
      AddMover(s->stake1, split.stake1, L::kDealerTray, kRestoreStart, 0);
      AddMover(s->extra1, split.extra1, L::kDealerTray, kRestoreStart, 1);
      break;
    case ChipMoves::kSettlement: {
      const L::StakeSpots& spots = Spots(s);
      SettleHand(s->result1, s->stake1, s->extra1, s->win1, spots.stake1, spots.extra1, 0,
                 s->dealerHand);
      SettleHand(s->result2, s->stake2, s->extra2, s->win2, spots.stake2, spots.extra2, 3,
                 s->dealerHand);
      if (s->insuranceWon && s->insurance1 > 0) {
        // Insurance pays two to one, so 5 brings 10 from the tray while the 5 itself stays
        // standing.
        AddMover(2 * s->insurance1, L::kDealerTray, Offset(spots.insurance1, kInsuranceWinOffset),
                 kPasteEnd, 8);
      }
      break;
    }
    case ChipMoves::kToPlayer:
      // Everything left standing goes back to the player.
      for (int i = 0; i < standingCount; ++i) {
        // Only queued here; the standing list shrinks later, as each mover takes its stack, so
        // this loop reads it unchanged.
        AddMover(standing[i].amount, standing[i].spot, L::kPlayerCorner, kRestoreStart,
                 standing[i].row);
      }
      break;
  }
}

void RestoreTrayArea() {
  screenBuffer.RestoreBackground(L::kTrayArea.x, L::kTrayArea.y, L::kTrayArea.w, L::kTrayArea.h);
}

}  // namespace black_jack
