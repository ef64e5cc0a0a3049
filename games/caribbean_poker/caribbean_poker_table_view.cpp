/*
 * Draws the table one frame at a time through a set of functions that TableView hands to the
 * client protocol. The step functions return 0 while they have more to draw and 1 when finished,
 * and keep their place between calls in file-level counters. A step must therefore be called with
 * the same arguments until it returns 1, or the next round starts in the middle. Cards and piles
 * at rest are drawn into the table itself, moving ones as sprites over it. The deal, the shoe and
 * the collection share the back design, which flips as the collection ends.
 */
#include "games/caribbean_poker/caribbean_poker_table_view.h"

#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/options.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_piles.h"

namespace caribbean_poker {

namespace layout = caribbean_poker_layout;
using card_table::DrawAsSprite;
using card_table::DrawChipPile;
using card_table::DrawToTable;
using card_table::RestoreTable;
using layout::Point;
using layout::Rect;

int32_t backDesign = 1;

namespace {

// Read afresh at each call, so a change of the option takes effect in the middle of a running
// step.
bool AnimationsOn() { return casinoCfg.animations != 0; }

void Effect(const char* file) { PlaySoundFile(file, 0, kSoundEffect); }

void RestoreSlot(int slot) {
  RestoreTable(layout::kCardSlots[slot], layout::kCardWidth, layout::kCardHeight);
}

// Any code outside 0 to 51 gives the card's back; the deal passes -1 to lay a card face down.
Rect CardPicture(int32_t code) {
  return code >= 0 && code < 52 ? layout::CardFace(code) : layout::CardBack(backDesign);
}

// ---- the steps ---------------------------------------------------------------

void DrawShoeCard() { DrawToTable(layout::kShoe, layout::FlightSprite(backDesign, 0)); }

void DrawAnteStack(double ante) {
  card_table::ClearBetStackArea();
  DrawChipPile(ante, layout::kAntePile);
}

void LayCallChips(double ante) { DrawChipPile(2 * ante, layout::kCallPile); }

// The total includes the ante's win, so the call's win is what is left: 1004 with an ante of 10
// leaves 994. The amount written in the box is rounded to whole dollars.
void ShowWinAmount(double total, double ante) {
  DrawChipPile(ante, layout::kAnteWinPile);
  const double callWin = total - ante;
  if (card_table::ChipPileCount(callWin) <= layout::kMaxPileChips) {
    DrawChipPile(callWin, layout::kCallWinPile);
    return;
  }
  // Too tall a pile: the win box with the amount written in it.
  DrawToTable(layout::kWinBoxAt, layout::kWinBox);
  card_table::DrawTextBox(layout::kWinTextAt.x, layout::kWinTextAt.y, "You win $%.0f", callWin);
}

int dealCard = 0;  // the card of the deal in flight, 0..9
int dealFrame = 0;

// Lays one card after the other. With animations on a card takes ten flight frames and one call to
// land, 110 calls for the deal; with them off it lands on its first call, 10 in all.
int DealCardsStep(const int32_t* first) {
  const bool animate = AnimationsOn();
  if (dealFrame == 0) {
    // With animations off the cards follow each other a frame apart, so the sound plays for the
    // first one only.
    if (dealCard == 0 || animate) Effect(layout::kDealSound);
    // The last card takes the shoe's picture with it, so the shoe is cleared as that card leaves.
    if (dealCard == layout::kSlots - 1 && animate) {
      const Rect shoe = layout::FlightSprite(backDesign, 0);
      RestoreTable(layout::kShoe, shoe.w, shoe.h);
    }
  }
  const Point slot = layout::kCardSlots[dealCard];
  if (animate && dealFrame < layout::kFlightFrames) {
    const int x = InterpolatePath(layout::kShoe.x, -0.9f, slot.x, -0.9f, dealFrame, 10);
    const int y = InterpolatePath(layout::kShoe.y, 0.0f, slot.y, 0.9f, dealFrame, 10);
    DrawAsSprite({x, y}, layout::FlightSprite(backDesign, dealFrame));
    ++dealFrame;
    return 0;
  }
  // Slots 0-4 the player's cards, 5-8 the dealer's hidden ones, 9 his up card.
  const int32_t code = dealCard < 5 ? first[dealCard] : dealCard == 9 ? first[5] : -1;
  DrawToTable(slot, CardPicture(code));
  dealFrame = 0;
  if (++dealCard < layout::kSlots) return 0;
  // Back to the first card, so that the next round's deal starts from the beginning.
  dealCard = 0;
  return 1;
}

int turnCounter = 10;  // the first turn of the first round comes at once
int turned = 0;

// Turns a card when the counter is full, then counts ten calls before the next, which puts turns
// 11 calls apart. The counter is not refilled at the end: the first animated round takes 1 + 3 *
// 11 = 34 calls, later ones 4 * 11 = 44.
int TurnDealerCardsStep(const int32_t* second) {
  if (!AnimationsOn()) {
    for (int i = 0; i < 4; ++i) DrawToTable(layout::kCardSlots[5 + i], CardPicture(second[i]));
    Effect(layout::kTurnSound);
    turned = 0;
    return 1;
  }
  if (turnCounter < 10) {
    ++turnCounter;
    return 0;
  }
  turnCounter = 0;
  DrawToTable(layout::kCardSlots[5 + turned], CardPicture(second[turned]));
  Effect(layout::kTurnSound);
  if (++turned < 4) return 0;
  turned = 0;
  return 1;
}

int showSlot = 0;
int showFrame = 0;

void ShowSlot(int slot, const int32_t* playerOrder, const int32_t* dealerOrder) {
  const int32_t code = slot < 5 ? playerOrder[slot] : dealerOrder[slot - 5];
  DrawToTable(layout::kCardSlots[slot], CardPicture(code));
}

// Redraws the ten slots in the display order, one on every second call: slot 0 on the first call
// and slot 9 on the nineteenth. With animations off a single call does it.
int ShowHandsStep(const int32_t* playerOrder, const int32_t* dealerOrder) {
  if (!AnimationsOn()) {
    for (int slot = 0; slot < layout::kSlots; ++slot) ShowSlot(slot, playerOrder, dealerOrder);
    return 1;
  }
  // The counter goes up on the idle calls too, so it has to be cleared with the slot at the end,
  // or the next showing could begin on an idle call.
  if (showFrame++ % 2 != 0) return 0;
  ShowSlot(showSlot, playerOrder, dealerOrder);
  if (++showSlot < layout::kSlots) return 0;
  showSlot = 0;
  showFrame = 0;
  return 1;
}

// Phases 4..0 the player's cards, 9..5 the dealer's; 0 and 5 are the flights.
int collectPhase = 4;
int collectFrame = 0;

// Gathers each hand towards its leftmost slot, then flies it off, the player's first. Animated,
// that is 4 slides and 9 calls for the player, 4 slides and 6 calls for the dealer, 23 in all.
// With animations off the flights shrink to one call each, which leaves 10.
int CollectCardsStep(const int32_t* player, int32_t dealerCard) {
  const bool animate = AnimationsOn();
  const int phase = collectPhase;
  const bool dealer = phase >= 5;
  const Rect top = CardPicture(dealer ? dealerCard : player[4]);
  // The slot is cleared in the table and the card drawn there only as a sprite, so it leaves
  // nothing behind when it moves on.
  if (phase != 0 && phase != 5) {
    // The top card slides one slot to the left over the fan.
    RestoreSlot(phase);
    DrawAsSprite(layout::kCardSlots[phase], top);
    collectPhase = phase - 1;
    return 0;
  }
  RestoreSlot(phase);
  const Point from = layout::kCardSlots[phase];
  const int frames = dealer ? 4 : 7;
  if (animate && collectFrame <= frames) {
    const int x = dealer ? InterpolatePath(from.x, 0, 160, 0, collectFrame, frames)
                         : InterpolatePath(from.x, 0, 160, -1.5f, collectFrame, frames);
    const int y = dealer ? InterpolatePath(from.y, 0, 0, 0.9f, collectFrame, frames)
                         : InterpolatePath(from.y, 0, 0, 1.9f, collectFrame, frames);
    DrawAsSprite({x, y}, top);
    ++collectFrame;
    return 0;
  }
  collectFrame = 0;
  if (!dealer) {
    collectPhase = 9;
    return 0;
  }
  collectPhase = 4;
  // Flipped between 0 and 1 only after the last card has gone, so a round keeps one back design
  // from the shoe to the collection.
  backDesign ^= 1;
  return 1;
}

// A pile's area's top-left, where its flight starts.
Point PileCorner(Point base) {
  const Rect area = layout::PileArea(base);
  return {area.x, area.y};
}

// An amount of 0 or less means that there is nothing to fly in this phase.
struct Flight {
  double amount;
  Point from;
};
int settlePhase = 0;  // 0 the ante's win, 1 the ante, 2 the call's win, 3 the call
int settleFrame = 0;

// Flies up to four piles one after another, to the player's tray if chipsReturn is 1 and otherwise
// to the dealer's, in which case the wins are left out. A flight takes seven frames and one
// closing call, so three piles take 24 calls.
int SettleChipsStep(double anteWin, double ante, double callWin, double call, int32_t chipsReturn) {
  const bool toPlayer = chipsReturn == 1;
  const bool winAsText = toPlayer && card_table::ChipPileCount(callWin) > layout::kMaxPileChips;
  const Flight flights[4] = {
      {toPlayer && anteWin > 0 ? anteWin : 0, PileCorner(layout::kAnteWinPile)},
      {ante, PileCorner(layout::kAntePile)},
      {toPlayer && !winAsText ? callWin : 0, PileCorner(layout::kCallWinPile)},
      {call, PileCorner(layout::kCallPile)},
  };
  // Phases with nothing to fly are passed over; a call's win written as text
  // has its box cleared instead.
  auto skipEmpty = [&] {
    // Written as "not greater than 0", so that a NaN amount is passed over as well.
    while (settlePhase < 4 && !(flights[settlePhase].amount > 0)) {
      if (settlePhase == 2 && winAsText && callWin > 0) {
        const Rect& area = layout::kWinTextArea;
        RestoreTable({area.x, area.y}, area.w, area.h);
      }
      ++settlePhase;
    }
    if (settlePhase < 4) return false;
    settlePhase = 0;
    settleFrame = 0;
    return true;
  };
  // Empty phases are skipped only between flights; a pile already in the air is carried on to its
  // end.
  if (settleFrame == 0 && skipEmpty()) return 1;
  for (;;) {
    const Flight& f = flights[settlePhase];
    if (settleFrame == 0) {
      // The resting pile is wiped from the table and rendered once as a sprite, which the later
      // frames of this flight use again.
      RestoreTable(f.from, layout::kPileAreaWidth, layout::kPileAreaHeight);
      card_table::RenderChipPileSprite(f.amount);
    }
    if (AnimationsOn() && settleFrame < 7) {
      const Point to = toPlayer ? layout::kPlayerTray : layout::kDealerTray;
      const float bend = toPlayer ? 0.9f : 0.0f;
      const int x = InterpolatePath(f.from.x, 0, to.x, bend, settleFrame, 7);
      const int y = InterpolatePath(f.from.y, 0, to.y, bend, settleFrame, 7);
      card_table::DrawFlyingChipPile({x, y});
      ++settleFrame;
      return 0;
    }
    settleFrame = 0;
    ++settlePhase;
    if (skipEmpty()) return 1;
    // Animated, the next pile waits for the next frame. Otherwise the loop goes on and settles the
    // remaining piles within this one call.
    if (AnimationsOn()) return 0;
  }
}

}  // namespace

CaribbeanView TableView() {
  return CaribbeanView{
      .drawShoeCard = DrawShoeCard,
      .drawAnteStack = DrawAnteStack,
      .layCallChips = LayCallChips,
      .showWinAmount = ShowWinAmount,
      .dealCardsStep = DealCardsStep,
      .turnDealerCardsStep = TurnDealerCardsStep,
      .showHandsStep = ShowHandsStep,
      .collectCardsStep = CollectCardsStep,
      .settleChipsStep = SettleChipsStep,
  };
}

// Replaces the view as a whole, so the client protocol draws through these functions from its next
// use of it.
void InstallTableView() { caribbeanView = TableView(); }

}  // namespace caribbean_poker
