#include "games/pai_gow_poker/pai_gow_table_view.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "games/pai_gow_poker/pai_gow_client.h"
#include "games/pai_gow_poker/pai_gow_layout.h"
#include "games/pai_gow_poker/pai_gow_setup.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/options.h"
#include "shell/graphics/font_text_width.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/status_line.h"
#include "shell/kits/chip_stacks.h"
#include "shell/kits/chip_values.h"
#include "shell/ui/table_kit.h"
#include "shell/cards/card_sheet.h"
#include "shell/card_table/card_table_kit.h"

namespace pai_gow {

namespace {

namespace layout = pai_gow_layout;
using layout::Point;
using layout::Rect;

constexpr int kCardFlightFrames = 10;
constexpr int kSlideFrames = 8;
constexpr int kTurnEvery = 9;  // frames between two cards turned or laid out
constexpr int kStackFlightFrames = 9;
constexpr int kHouseFlightFrames = 7;
// The stack bitmap holds a stack's bottom chip here, so that the bitmap's
// top-left is the flight's point.
constexpr Point kStackBottomInDib{1, layout::kFlyingStackHeight - card_sheet::kChipHeight};
constexpr Point kGatherPlayer{297, 305};
constexpr Point kGatherBanker{260, 46};

using chips::kChipValues;
constexpr std::array<Rect, 5> kChipSprites = {card_sheet::ChipLit(0), card_sheet::ChipLit(1),
                                              card_sheet::ChipLit(2), card_sheet::ChipLit(3),
                                              card_sheet::ChipLit(4)};
const chip_stacks::ChipSheet kChips{kChipValues, kChipSprites, false, card_sheet::kChipStackStep};

int backDesign = 1;  // toggled before the first round, so that it shows design 0
// The running animation: its step (a card, a phase) and the frame within it.
int step = 0;
int frame = 0;

bool Animated() { return casinoCfg.animations != 0; }

void Effect(const char* file) { PlaySoundFile(file, 0, kSoundEffect); }

void Begin() { step = frame = 0; }

Point Along(Point from, Point to, int at, int frames) {
  return {InterpolatePath(from.x, 0, to.x, 0, at, frames),
          InterpolatePath(from.y, 0, to.y, 0, at, frames)};
}

void DrawCard(Point at, Rect face) {
  screenBuffer.DrawToBackground(at.x, at.y, &sheetDib, face.x, face.y, face.w, face.h,
                                transparentColour);
}
void DrawFace(Point at, int32_t code) { DrawCard(at, layout::CardFace(code)); }
void DrawBack(Point at) { DrawCard(at, layout::kBack[backDesign]); }
void FlyingCard(Point at, Rect face) {
  screenBuffer.DrawSprite(at.x, at.y, &sheetDib, face.x, face.y, face.w, face.h, transparentColour);
}
void FlyingDib(Point at, const CDib& dib) {
  screenBuffer.DrawSprite(at.x, at.y, &dib, 0, 0, dib.GetWidth(), dib.GetHeight(),
                          transparentColour);
}
void Erase(Point at, int w = layout::kCardWidth, int h = layout::kCardHeight) {
  screenBuffer.RestoreBackground(at.x, at.y, w, h);
}

// One card's flight of `frames` frames: the sound at its start, the sprite
// along the way; true on the frame it lands (animations off: at once).
bool Flight(Point from, Point to, Rect face, int frames) {
  if (frame == 0) Effect(layout::kDealSound);
  if (!Animated() || frame >= frames) return true;
  FlyingCard(Along(from, to, frame, frames), face);
  ++frame;
  return false;
}

// Steps through `count` items, one every kTurnEvery frames (each frame with
// animations off), calling draw(i) for each; true when all are drawn.
template <typename Draw>
bool EveryFewFrames(int count, Draw draw) {
  if (step >= count) return true;
  if (!Animated() || frame % kTurnEvery == 0) {
    draw(step);
    ++step;
  }
  ++frame;
  return step >= count;
}

std::span<const int8_t> Jitter(int row) { return card_table::chipJitter[row]; }

int StackPieces(Cents amount,
                std::array<chip_stacks::StackPiece, chip_stacks::kMaxStackPieces>& pieces) {
  return chip_stacks::ChipPieces(kChips, static_cast<float>(Dollars(amount / 100 * 100)), pieces);
}

void RenderStack(int row, Cents amount) {
  std::array<chip_stacks::StackPiece, chip_stacks::kMaxStackPieces> pieces{};
  const int n = StackPieces(amount, pieces);
  chip_stacks::RenderStack(&FlyingStackDib(), kChips, std::span(pieces).first(n), kStackBottomInDib,
                           Jitter(row));
}

// ---- the step functions ------------------------------------------------------

int ShowDeckDesign() {
  backDesign ^= 1;
  DrawBack(layout::kShoeAt);
  return 1;
}

void BeginAnimation() { Begin(); }

int DealStep(const int32_t (&cards)[kHandSize], Cents bet) {
  // The stake's stack waits in the flying-stack bitmap from the deal on.
  if (step == 0 && frame == 0) RenderStack(0, bet);
  if (step < kHandSize) {
    // The card flies face down and lies face up at its place.
    const Rect back = layout::kBack[backDesign];
    if (!Flight(layout::kShoeAt, layout::kPlayerCard[step], back, kCardFlightFrames)) return 0;
    DrawFace(layout::kPlayerCard[step], cards[step]);
  } else if (step < 2 * kHandSize) {
    const int k = step - kHandSize;
    const Rect back = layout::kBack[backDesign];
    if (!Flight(layout::kShoeAt, layout::DealerCard(k), back, kCardFlightFrames)) return 0;
    DrawBack(layout::DealerCard(k));
  } else if (step == 2 * kHandSize) {
    // The banker's last two backs slide right as one stack.
    if (frame == 0) {
      Effect(layout::kMoveSound);
      Erase(layout::DealerCard(5), layout::kDealerStep + layout::kCardWidth);
    }
    if (Animated() && frame < kSlideFrames) {
      FlyingDib(Along(layout::kTwoBackFrom, layout::kDealerLow[0], frame++, kSlideFrames),
                twoBackDib[backDesign]);
      return 0;
    }
    screenBuffer.DrawToBackground(layout::kDealerLow[0].x, layout::kDealerLow[0].y,
                                  &twoBackDib[backDesign], 0, 0, layout::kTwoBackWidth,
                                  layout::kCardHeight, transparentColour);
  } else {
    // The five others slide left to the five-card place.
    if (frame == 0) {
      Effect(layout::kMoveSound);
      Erase(layout::DealerCard(0), 4 * layout::kDealerStep + layout::kCardWidth);
    }
    if (Animated() && frame < kSlideFrames) {
      FlyingDib(Along(layout::DealerCard(0), layout::kDealerHigh[4], frame++, kSlideFrames),
                fiveBackDib[backDesign]);
      return 0;
    }
    screenBuffer.DrawToBackground(layout::kDealerHigh[4].x, layout::kDealerHigh[4].y,
                                  &fiveBackDib[backDesign], 0, 0, layout::kFiveBackWidth,
                                  layout::kCardHeight, transparentColour);
    Begin();
    return 1;
  }
  ++step;
  frame = 0;
  return 0;
}

// A card between its place in the row and a slot; `in` towards the slot.
int MoveCard(int slot, int32_t code, int index, int frames, bool in) {
  if (slot < 1 || slot > 2 || index < 0 || index >= kHandSize || !IsCardCode(code)) return 1;
  const Point place = layout::kPlayerCard[index], target = layout::kSlot[slot - 1];
  const Point from = in ? place : target, to = in ? target : place;
  if (frame == 0) Erase(from);
  const Rect face = layout::CardFace(code);
  if (!Flight(from, to, face, frames)) return 0;
  DrawCard(to, face);
  Begin();
  return 1;
}

int MoveCardToSlot(int slot, int32_t code, int index, int frames) {
  return MoveCard(slot, code, index, frames, true);
}
int MoveCardFromSlot(int slot, int32_t code, int index, int frames) {
  return MoveCard(slot, code, index, frames, false);
}

int LayOutPlayerHand(const int32_t (&high)[5]) {
  if (step == 0 && frame == 0) {
    for (const Point& place : layout::kPlayerCard) Erase(place);
  }
  const bool done = EveryFewFrames(5, [&](int i) {
    Effect(layout::kTurnSound);
    DrawFace(layout::kPlayerHigh[i], high[i]);
  });
  if (done) Begin();
  return done ? 1 : 0;
}

// The banker's fan keeps the order of its backs, the rightmost card on top:
// turned from the right, its first card whole and the others as the strips
// the cards to their right leave showing.
void DrawStrip(Point at, int32_t code, bool whole) {
  const Rect face = layout::CardFace(code);
  screenBuffer.DrawToBackground(at.x, at.y, &sheetDib, face.x, face.y,
                                whole ? face.w : layout::kFanStep, face.h, transparentColour);
}

int TurnDealerHands(const int32_t (&high)[5], const int32_t (&low)[2]) {
  const bool done = EveryFewFrames(7, [&](int i) {
    Effect(layout::kTurnSound);
    if (i < 5) {
      DrawStrip(layout::kDealerHigh[i], high[i], i == 0);
    } else {
      DrawStrip(layout::kDealerLow[i - 5], low[i - 5], i == 6);
    }
  });
  if (done) Begin();
  return done ? 1 : 0;
}

void WinText(char* out, size_t size, Cents win) {
  std::snprintf(out, size, "Player wins; $%.2f", Dollars(win));
}

Cents shownWin = 0;  // the win whose text stands on the table
int shownWinX = layout::kWinTextAt.x;

// The win text's place: its own, unless its box would reach the five-card
// hand laid out to its right; then it ends just short of the hand's first
// card.
int WinTextX(const char* text) {
  constexpr int kGap = 3;                                         // between the box and the card
  const int boxRight = FontTextWidth(statusForm.font, text) + 3;  // past x, as the box is drawn
  return std::min(layout::kWinTextAt.x, layout::kPlayerHigh[0].x - kGap - boxRight);
}

void ShowPlayerWin(Cents win) {
  shownWin = win;
  DrawChipStack(1, win, layout::kWinStackAt.x, layout::kWinStackAt.y);
  char text[48];
  WinText(text, sizeof text, win);
  shownWinX = WinTextX(text);
  card_table::DrawTextBox(shownWinX, layout::kWinTextAt.y, "%s", text);
}

// A stack's flight of `frames` frames; true once it has arrived.
bool StackFlight(Point from, Point to, int frames) {
  if (frame >= frames) return true;
  chip_stacks::DrawFlyingStack(FlyingStackDib(), from, to, frame++, frames);
  return false;
}

int SettleChipsStep(int32_t outcome, Cents bet, Cents win) {
  const bool playerWon = outcome == kPlayerWins && win > 0;
  if (step == 0) {
    if (!playerWon) {
      step = 1;
    } else {
      if (frame == 0) {
        char text[48];
        WinText(text, sizeof text, shownWin);
        card_table::EraseTextBox(shownWinX, layout::kWinTextAt.y, "%s", text);
        const Rect area = layout::kWinArea;
        screenBuffer.RestoreBackground(area.x, area.y, area.w, area.h);
        RenderStack(1, win);
      }
      if (!StackFlight(layout::kWinFlightFrom, layout::kPlayerTray, kStackFlightFrames)) return 0;
      step = 1;
      frame = 0;
    }
  }
  if (frame == 0) {
    const Rect area = layout::kBetArea;
    screenBuffer.RestoreBackground(area.x, area.y, area.w, area.h);
    RenderStack(0, bet);
  }
  const bool toPlayer = outcome == kPlayerWins || outcome == kPush;
  const bool arrived =
      toPlayer ? StackFlight(layout::kBetFlightFrom, layout::kPlayerTray, kStackFlightFrames)
               : StackFlight(layout::kBetFlightFrom, layout::kHouseTray, kHouseFlightFrames);
  if (!arrived) return 0;
  Begin();
  return 1;
}

// The places the cards of a hand lie on after the showdown.
void ErasePlayerCards() {
  Erase(layout::kPlayerHigh[0], 4 * layout::kFanStep + layout::kCardWidth);
  for (const Point& slot : layout::kSlot) Erase(slot);
}
void EraseBankerCards() {
  Erase(layout::kDealerHigh[4],
        layout::kDealerLow[1].x + layout::kCardWidth - layout::kDealerHigh[4].x);
}

int CollectCardsStep(const PaiGowClientState*) {
  // Phases: the player's cards gather, fly off; the banker's gather, fly off.
  static constexpr int kFramesOn[4] = {4, 4, 4, 6};
  const int frames = Animated() ? kFramesOn[step] : 1;
  if (frame == 0) {
    if (step == 0) ErasePlayerCards();
    if (step == 2) EraseBankerCards();
  }
  const CDib& pile = twoBackDib[backDesign];
  switch (step) {
    case 0: FlyingDib(Along(layout::kPlayerHigh[0], kGatherPlayer, frame, frames), pile); break;
    case 1: FlyingDib(Along(kGatherPlayer, layout::kCollectTo, frame, frames), pile); break;
    case 2: FlyingDib(Along(layout::kDealerHigh[4], kGatherBanker, frame, frames), pile); break;
    default: FlyingDib(Along(kGatherBanker, layout::kCollectTo, frame, frames), pile); break;
  }
  if (++frame < frames) return 0;
  frame = 0;
  if (++step < 4) return 0;
  Begin();
  return 1;
}

void DrawBetStack(Cents bet) {
  card_table::ClearBetStackArea();
  DrawChipStack(0, bet, layout::kBetStackAt.x, layout::kBetStackAt.y);
}

}  // namespace

void DrawChipStack(int row, Cents amount, int x, int y) {
  if (row < 0 || row >= card_table::kJitterRows) row = 0;
  std::array<chip_stacks::StackPiece, chip_stacks::kMaxStackPieces> pieces{};
  const int n = StackPieces(amount, pieces);
  chip_stacks::DrawStack(kChips, std::span(pieces).first(n), {x, y}, Jitter(row));
}

int CurrentBackDesign() { return backDesign; }

PaiGowView TablePaiGowView() {
  return PaiGowView{
      .showDeckDesign = ShowDeckDesign,
      .beginDeal = BeginAnimation,
      .dealStep = DealStep,
      .beginCardMove = BeginAnimation,
      .moveCardToSlot = MoveCardToSlot,
      .moveCardFromSlot = MoveCardFromSlot,
      .beginLayOut = BeginAnimation,
      .layOutPlayerHand = LayOutPlayerHand,
      .beginTurn = BeginAnimation,
      .turnDealerHands = TurnDealerHands,
      .showPlayerWin = ShowPlayerWin,
      .beginSettle = BeginAnimation,
      .settleChipsStep = SettleChipsStep,
      .beginCollect = BeginAnimation,
      .collectCardsStep = CollectCardsStep,
      .drawBetStack = DrawBetStack,
  };
}

void InstallTableView() { paiGowView = TablePaiGowView(); }

}  // namespace pai_gow
