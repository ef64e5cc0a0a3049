// The Black Jack table's view. The hands shown on the table catch up with the
// client's hands card by card, each flying from the shoe; stakes are stacks
// drawn into the background, and the chip movers fly rendered stacks between
// the spots, the dealer's tray and the player's corner. With animations off
// every flight takes one frame.
#include "games/black_jack/black_jack_table_view.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "games/black_jack/black_jack_client.h"
#include "games/black_jack/black_jack_layout.h"
#include "games/black_jack/black_jack_rules.h"
#include "games/black_jack/black_jack_view.h"
#include "games/black_jack/black_jack_window.h"
#include "platform/platform.h"
#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/kits/chip_stacks.h"
#include "shell_b/card_table_kit.h"
#include "shell_b/card_table_setup.h"

namespace black_jack {

namespace L = black_jack_layout;
using L::Point;

namespace {

// Or-ed onto a colour by Key, the movers' sprite call and the marker; the blits here that take a
// transparent colour get it in this form.
constexpr int kKeyFlag = 0x1000000;
// Frame counts include the landing frame: 11 frames are ten drawn sprites and then the paste at
// the end point.
constexpr int kCardFrames = 11;
constexpr int kSplitFrames = 10;
constexpr int kCollectFrames = 5;
constexpr int kChipFrames = 10;
constexpr int kFixedShift = 21;
// Where the single hand's two cards lie when a split begins. The second is 18 right of the first
// and 10 above it, so they overlap, and lifting one damages the other's picture.
constexpr Point kSplitSecondFrom{376, 230};
constexpr Point kSplitFirstFrom{358, 240};
// Winnings land below the stake they were won by; a won insurance beside it.
constexpr Point kWinOffset{0, 34};
constexpr Point kInsuranceWinOffset{36, 0};

// Read at the time of the call, since transparentColour can be set after this unit is initialised,
// as the test's set-up does.
int Key() { return transparentColour | kKeyFlag; }
bool Animations() { return casinoCfg.animations != 0; }
// The result is a divisor in the flights and the chip movers, so it must not be zero. With one
// frame the first step is also the landing.
int Frames(int frames) { return Animations() ? frames : 1; }

// ---------------------------------------------------------------------------
// Cards and the hands shown
// ---------------------------------------------------------------------------

enum Place : int { kDealerPlace = 0, kRightPlace = 1, kLeftPlace = 2, kSinglePlace = 3 };

// What the player sees, which lags behind the client's hands while cards are in the air. A card is
// added here when its flight starts, not when it lands, so the counts include the card being
// flown.
struct Shown {
  CardHand hands[4];  // by Place
  bool holeCard = false;  // the dealer's second card lies face down
  bool split = false;     // the hands were split this round
} shown;

// Place of card i of a hand, with i counted from 0. A place outside the named ones falls to the
// single hand's layout.
Point CardAt(int place, int i) {
  switch (place) {
    case kDealerPlace: return L::DealerCard(i);
    case kRightPlace: return L::RightCard(i);
    case kLeftPlace: return L::LeftCard(i);
    default: return L::SingleCard(i);
  }
}

// The card sheet entry of a card; the back for anything else (the client
// refuses such cards before they reach a hand).
int Entry(const Card& card) {
  // With the value held to 1..13 the suits cannot run into each other: suit number n fills entries
  // 13n + 1 to 13n + 13, so value 5 of suit number 2 is entry 31.
  if (card.suit < DIAMOND || card.suit > SPADE || card.value < 1 || card.value > 13) return 0;
  return 13 * card.suit + card.value;
}

// Puts a card into the background, where it stays until RestoreCardArea clears its rectangle; that
// also clears whatever parts of neighbouring cards lie inside it.
void PasteCard(int entry, Point at) {
  const Point src = L::kCardSheetTable[entry];
  screenBuffer.DrawToBackground(at.x, at.y, &sheetDib, src.x, src.y, L::kCardWidth, L::kCardHeight, Key());
}
// Draws a card for the current frame without touching the background, so a flying card leaves
// nothing to restore along its path.
void SpriteCard(int entry, Point at) {
  const Point src = L::kCardSheetTable[entry];
  screenBuffer.DrawSprite(at.x, at.y, &sheetDib, src.x, src.y, L::kCardWidth, L::kCardHeight, Key());
}
void RestoreCardArea(Point at) { screenBuffer.RestoreBackground(at.x, at.y, L::kCardWidth, L::kCardHeight); }

// ---- totals -------------------------------------------------------------

struct TotalBox {
  bool shown = false;
  int x = 0, y = 0;
  char text[24] = "";
};
TotalBox totals[4];
// Two boxes, one for each hand of a split; DrawWinTextBox fills the first free one.
std::array<TotalBox, 2> winBoxes;

void EraseBox(TotalBox* box) {
  if (!box->shown) return;
  card_table::EraseTextBox(box->x, box->y, "%s", box->text);
  box->shown = false;
}
// The old box goes first, while its former place and text are still stored; overwriting them
// earlier would leave its picture on the table.
void DrawBox(TotalBox* box, int x, int y, const char* text) {
  EraseBox(box);
  box->x = x;
  box->y = y;
  std::snprintf(box->text, sizeof box->text, "%s", text);
  card_table::DrawTextBox(x, y, "%s", box->text);
  box->shown = true;
}

// An ace and a six give "7/17", the total first and the soft total after it. When there is no
// separate soft total one number is written. The words "Black Jack" need both the caller's consent
// and a hand that qualifies, so a split hand of ace and king reads "21".
void TotalText(const CardHand& hand, bool blackJackShown, char* text, size_t size) {
  int32_t total = 0, soft = 0;
  BlackJackTotals(&hand, &total, &soft);
  if (blackJackShown && IsBlackJack(&hand)) {
    std::snprintf(text, size, "Black Jack");
  } else if (soft != 0 && soft != total) {
    std::snprintf(text, size, "%d/%d", total, soft);
  } else {
    std::snprintf(text, size, "%d", total);
  }
}

// The total of a hand beside its last card (the dealer's beside the hole
// card while it lies face down).
void ShowTotal(int place, const CardHand& hand) {
  int last = hand.count - 1;
  // The hole card is not in the shown hand, whose count is still 1 then. Taking index 1 puts the
  // box beside the face-down card instead of under it.
  if (place == kDealerPlace && shown.holeCard) last = 1;
  if (last < 0) return;
  char text[24];
  // Split hands are left out here: two cards making 21 after a split are shown as a number.
  TotalText(hand, place == kDealerPlace || place == kSinglePlace, text, sizeof text);
  const Point at = CardAt(place, last);
  DrawBox(&totals[place], at.x + L::kTotalOffset, at.y, text);
}

// ---- card flights ---------------------------------------------------------

struct Flight {
  bool active = false;
  int entry = 0;
  Point from{}, to{};
  float bendX = 0.25f, bendY = 0.9f, endBendY = -0.25f;
  bool straight = false;  // the split move: a straight line
  int frame = 0, frames = 1;
  bool draw = true;  // collected cards without animations are not drawn
  int place = kSinglePlace;
};
// Shared by dealing, the hole card, the split and the collection, so one of these must finish
// before another begins: their step functions continue whatever flight is active.
Flight flight;

// Replaces the whole record, which resets frame, straight and draw. Callers that want a straight
// or undrawn flight must therefore set those fields after this call.
void StartFlight(int entry, Point from, Point to, int frames, float bendY, int place) {
  flight = Flight{.active = true, .entry = entry, .from = from, .to = to, .bendY = bendY,
                  .frames = frames, .place = place};
}

Point FlightPoint(const Flight& f) {
  // The step per frame keeps its fraction: 34 pixels in 10 frames are 3.4 a frame, so frame 9 is
  // 30 pixels along, where a whole-pixel step of 3 would give 27. Widening to 64 bits comes before
  // the shift, since a distance of 1024 shifted by 21 no longer fits a 32-bit int.
  if (f.straight) {
    const int64_t dx = (static_cast<int64_t>(f.to.x - f.from.x) << kFixedShift) / f.frames;
    const int64_t dy = (static_cast<int64_t>(f.to.y - f.from.y) << kFixedShift) / f.frames;
    return Point{static_cast<int>(((static_cast<int64_t>(f.from.x) << kFixedShift) + dx * f.frame) >> kFixedShift),
                 static_cast<int>(((static_cast<int64_t>(f.from.y) << kFixedShift) + dy * f.frame) >> kFixedShift)};
  }
  return Point{InterpolatePath(f.from.x, f.bendX, f.to.x, 0.25f, f.frame, f.frames),
               InterpolatePath(f.from.y, f.bendY, f.to.y, f.endBendY, f.frame, f.frames)};
}

// One frame of the flight; true once it landed (pasted unless told not to).
bool StepFlight(bool paste = true) {
  // Counting comes before drawing, so the start position is not drawn and a one-frame flight lands
  // at once. The landing uses the exact end point, which hides the rounding of the path.
  ++flight.frame;
  if (flight.frame < flight.frames) {
    if (flight.draw) SpriteCard(flight.entry, FlightPoint(flight));
    return false;
  }
  if (paste) PasteCard(flight.entry, flight.to);
  // The rest of the record stays readable after landing; the deal and split steps still take
  // flight.place from it for the total.
  flight.active = false;
  return true;
}

CardHand& ShownHand(int place) { return shown.hands[place]; }

// Starts the next card's flight: the player's next card, but the dealer's
// while the player holds two cards of which one is shown; false when the
// shown hands have caught up.
bool StartNextCard(const CardHand* dealer, const CardHand* player, int place) {
  CardHand& hand = ShownHand(place);
  CardHand& dealerShown = ShownHand(kDealerPlace);
  // A null hand counts as having nothing to deal, so either side can be dealt alone.
  const bool playerBehind = player && hand.count < player->count;
  const bool dealerBehind = dealer && dealerShown.count < dealer->count;
  if (!playerBehind && !dealerBehind) return false;
  // With two player cards and one dealer card to show, this gives player, dealer, player. Once the
  // player has caught up, the dealer's remaining cards follow.
  const bool dealerFirst = dealerBehind && (!playerBehind || (player->count == 2 && hand.count == 1));
  if (dealerFirst) {
    const int i = dealerShown.count;
    const Card card = dealer->cards[i];
    // The box stands beside the hand's last card, where the new card would cover it, so it goes
    // before the flight. It is drawn again with the new total once the card has landed.
    EraseBox(&totals[kDealerPlace]);
    AddCardToHand(&dealerShown, card.suit, card.value);
    // Index 1 is the dealer's second card, which already lies on the table as a back. A one-frame
    // flight from its place to the same place pastes the face over it, without the dealing sound.
    if (i == 1) {
      // The hole card turns over where it lies.
      shown.holeCard = false;
      StartFlight(Entry(card), CardAt(kDealerPlace, i), CardAt(kDealerPlace, i), 1, 0.9f, kDealerPlace);
    } else {
      PlaySoundFile(L::kDealSound, 0, kSoundEffect);
      StartFlight(Entry(card), L::kShoe, CardAt(kDealerPlace, i), Frames(kCardFrames), 0.9f, kDealerPlace);
    }
    return true;
  }
  const int i = hand.count;
  const Card card = player->cards[i];
  PlaySoundFile(L::kDealSound, 0, kSoundEffect);
  EraseBox(&totals[place]);
  AddCardToHand(&hand, card.suit, card.value);
  // The player's cards bend more strongly in y, 1.8 against the dealer's 0.9.
  StartFlight(Entry(card), L::kShoe, CardAt(place, i), Frames(kCardFrames), 1.8f, place);
  return true;
}

// Uses "at least" because the shown hand may hold more cards than the client's; nothing is ever
// taken back here.
bool CaughtUp(const CardHand* dealer, const CardHand* player, int place) {
  return (!player || ShownHand(place).count >= player->count) &&
         (!dealer || ShownHand(kDealerPlace).count >= dealer->count);
}

// One frame of a card's flight (the next one starts in the frame after a
// card landed); 1 once the shown hands have caught up.
int DealCardStep(const CardHand* dealer, const CardHand* player, int place) {
  // The dealer's place is refused as well: this argument names the player's hand, and the dealer's
  // cards come through the dealer argument.
  if (place < kRightPlace || place > kSinglePlace) place = kSinglePlace;
  if (!flight.active && !StartNextCard(dealer, player, place)) return 1;
  if (!StepFlight()) return 0;
  ShowTotal(flight.place, ShownHand(flight.place));
  return CaughtUp(dealer, player, place) ? 1 : 0;
}

// The back flies like a dealt card but is not added to the dealer's shown hand, as its face is
// unknown here. That is what later makes StartNextCard treat index 1 as the card to turn over.
void BeginHoleCard() {
  StartFlight(0, L::kShoe, L::kHoleCard, Frames(kCardFrames), 0.9f, kDealerPlace);
}
int HoleCardStep() {
  if (!flight.active) return 1;
  if (!StepFlight()) return 0;
  // Set on landing, so that a total drawn from now on moves over beside the hole card.
  shown.holeCard = true;
  return 1;
}

// Writes the total of the hand passed in, not of the shown one; the shown state decides just where
// the box stands.
void ShowDealerTotal(const CardHand* dealer) {
  if (dealer) ShowTotal(kDealerPlace, *dealer);
}
void EraseDealerTotal() { EraseBox(&totals[kDealerPlace]); }

// ---- the split move ---------------------------------------------------------

int splitPhase = 0;

void BeginSplitMove() {
  splitPhase = 0;
  // From here on Spots answers with the split layout, until ClearTableHands resets the flag.
  shown.split = true;
  EraseBox(&totals[kSinglePlace]);
}

// Moves one card after the other, one frame per call, and returns 1 when both lie in their new
// hands. The single hand is cleared last because both cards are read from it; with fewer than two
// cards it is cleared at once and nothing flies.
int SplitCardsStep(const BlackJackClientState*) {
  CardHand& single = ShownHand(kSinglePlace);
  if (!flight.active) {
    if (single.count < 2 || splitPhase >= 2) {
      ClearHand(&single);
      return 1;
    }
    // The second card to the left hand, then the first to the right one.
    const int i = splitPhase == 0 ? 1 : 0;
    const Card card = single.cards[i];
    const Point from = splitPhase == 0 ? kSplitSecondFrom : kSplitFirstFrom;
    const int place = splitPhase == 0 ? kLeftPlace : kRightPlace;
    RestoreCardArea(from);
    // Clearing the second card's rectangle also cut into the first card, which has to lie there
    // whole until its own move.
    if (splitPhase == 0) PasteCard(Entry(single.cards[0]), kSplitFirstFrom);
    AddCardToHand(&ShownHand(place), card.suit, card.value);
    StartFlight(Entry(card), from, CardAt(place, 0), Frames(kSplitFrames), 0, place);
    // Must follow StartFlight, which resets it. The bend of 0 passed above has no effect on a
    // straight line.
    flight.straight = true;
  }
  if (!StepFlight()) return 0;
  ShowTotal(flight.place, ShownHand(flight.place));
  if (++splitPhase < 2) return 0;
  ClearHand(&single);
  return 1;
}

// ---- collecting -------------------------------------------------------------

CardHand collectBuffer{};

// Works on a copy, so the count can run down without changing the caller's hand. A null hand
// leaves the copy empty, and the first step then ends the collection.
void BeginCollectCards(const CardHand* hand) {
  ClearHand(&collectBuffer);
  if (hand) collectBuffer = *hand;
}

int CollectPlaceOf(int kind) {
  switch (kind) {
    case kCollectDealer: return kDealerPlace;
    case kCollectRight: return kRightPlace;
    case kCollectLeft: return kLeftPlace;
    default: return kSinglePlace;
  }
}

int CollectCardsStep(int kind) {
  const int place = CollectPlaceOf(kind);
  if (!flight.active) {
    // A count outside 1..52 ends the collection before any card is indexed. The shown hand is
    // emptied here too, so it does not survive a collection with nothing to move.
    if (collectBuffer.count <= 0 || collectBuffer.count > 52) {
      ClearHand(&ShownHand(place));
      return 1;
    }
    // The last card leaves first, since it lies on top of the others.
    const int i = --collectBuffer.count;
    const Point at = CardAt(place, i);
    RestoreCardArea(at);
    // The restored rectangle took parts of the cards below with it. They are pasted from the first
    // up, so the overlaps come out as they were dealt.
    for (int j = 0; j < i; ++j) PasteCard(Entry(collectBuffer.cards[j]), CardAt(place, j));
    StartFlight(Entry(collectBuffer.cards[i]), at, L::kDiscard, Frames(kCollectFrames), 0.25f, place);
    flight.straight = true;
    flight.draw = Animations();
  }
  if (!StepFlight(false)) return 0;
  PasteCard(0, L::kDiscard);  // the discard holder shows the backs
  if (collectBuffer.count > 0) return 0;
  ClearHand(&ShownHand(place));
  return 1;
}

// ---------------------------------------------------------------------------
// Chip stacks and movers
// ---------------------------------------------------------------------------

constexpr int kChipDollars[5] = {1, 5, 25, 100, 500};
constexpr chip_stacks::Rect kChipSprites[6] = {
    card_sheet::ChipLit(0), card_sheet::ChipLit(1), card_sheet::ChipLit(2),
    card_sheet::ChipLit(3), card_sheet::ChipLit(4), card_sheet::kHalfChip,
};
const chip_stacks::ChipSheet kChips{kChipDollars, kChipSprites, true, card_sheet::kChipStackStep};

// A stack standing on the table: drawn into the background at its spot.
struct Stack {
  double amount = 0;
  Point spot{};
  int row = 0;  // its row of the chip jitter table
};
constexpr int kMaxStacks = 20;
// The stacks now drawn in the background, in drawing order, without gaps from 0 to standingCount -
// 1. This list is what lets a stack be erased and its neighbours be repaired.
Stack standing[kMaxStacks];
int standingCount = 0;

// Breaks an amount into chips and returns how many there are. The array passed in must have room
// for kMaxStackPieces. As an example, 612.5 becomes 500, 100, 5, 5, 1, 1 and the half chip.
int Pieces(double amount, chip_stacks::StackPiece* pieces) {
  return chip_stacks::ChipPieces(kChips, static_cast<float>(amount),
                                 std::span<chip_stacks::StackPiece>(pieces, chip_stacks::kMaxStackPieces));
}

// The row wraps at the table's size, so any non-negative row number will do. A stack drawn again
// with its own row gets the same offsets, which keeps its chips from shifting.
chip_stacks::StackJitter Jitter(int row) {
  return chip_stacks::StackJitter(card_table::chipJitter[row % card_table::kJitterRows], card_table::kJitterEntries);
}

void DrawChipStack(int row, double amount, Point at) {
  chip_stacks::StackPiece pieces[chip_stacks::kMaxStackPieces];
  const int n = Pieces(amount, pieces);
  chip_stacks::DrawStack(kChips, std::span<const chip_stacks::StackPiece>(pieces, n), at, Jitter(row));
}

// The area depends on the number of chips, so the amount must be the one the stack was drawn with.
void EraseStack(const Stack& stack) {
  chip_stacks::StackPiece pieces[chip_stacks::kMaxStackPieces];
  chip_stacks::RestoreStackArea(kChips, stack.spot, Pieces(stack.amount, pieces));
}

void Stand(double amount, Point spot, int row) {
  // Amounts of zero are ignored, which lets callers pass stakes without testing them. Beyond 20
  // stacks a new one is neither listed nor drawn.
  if (amount <= 0 || standingCount >= kMaxStacks) return;
  standing[standingCount++] = Stack{amount, spot, row};
  DrawChipStack(row, amount, spot);
}

void RedrawStanding() {
  for (int i = 0; i < standingCount; ++i) DrawChipStack(standing[i].row, standing[i].amount, standing[i].spot);
}

// Takes the stack at the spot off the table; the others are drawn again over
// the restored area. Its amount, or 0 when none stood there.
double TakeStack(Point spot) {
  for (int i = 0; i < standingCount; ++i) {
    // Spots are compared exactly, so a mover has to start from the very point the stack was stood
    // on.
    if (standing[i].spot.x != spot.x || standing[i].spot.y != spot.y) continue;
    // Copied out first, as closing the gap overwrites this entry. The shift keeps the order of the
    // rest, and so the way they overlap when redrawn.
    const Stack taken = standing[i];
    for (int j = i + 1; j < standingCount; ++j) standing[j - 1] = standing[j];
    --standingCount;
    EraseStack(taken);
    RedrawStanding();
    return taken.amount;
  }
  return 0;
}

void EraseBetStacks() {
  for (int i = 0; i < standingCount; ++i) EraseStack(standing[i]);
  standingCount = 0;
  RedrawStanding();
}

const L::StakeSpots& Spots(const BlackJackClientState* s) {
  // Split spots apply as soon as the table has begun the split or the client's state shows one. A
  // null state is allowed and leaves the choice to the table's own flag.
  return shown.split || (s && (s->splitState != 0 || s->stake2 > 0)) ? L::kSplitSpots : L::kSingleSpots;
}

// Rebuilds the stacks from the client's state; a null state just clears them. Each kind of stake
// has its own jitter row, 0 to 2 for the first hand and 3 to 5 for the second.
void DrawBetStacks(const BlackJackClientState* s) {
  EraseBetStacks();
  if (!s) return;
  const L::StakeSpots& spots = Spots(s);
  Stand(s->stake1, spots.stake1, 0);
  Stand(s->extra1, spots.extra1, 1);
  Stand(s->insurance1, spots.insurance1, 2);
  Stand(s->stake2, spots.stake2, 3);
  Stand(s->extra2, spots.extra2, 4);
  Stand(s->insurance2, spots.insurance2, 5);
}

// Renders a stack into slot n of the pile bitmap, its bottom chip at
// (1 + 34 n, pile height - chip height).
int RenderStackSprite(int slot, double amount, int row) {
  CDib& pile = card_table::chipPileDib;
  if (pile.GetWidth() == 0) return 0;
  const int x = slot * card_table::kChipPileSlotWidth;
  // Clipping to the slot keeps chips with a sideways offset out of the neighbouring slots. The
  // full rectangle is set again afterwards, or later drawing into the bitmap would stay confined
  // to this slot.
  pile.SetClipRect(x, 0, x + card_table::kChipPileSlotWidth, pile.GetHeight());
  chip_stacks::StackPiece pieces[chip_stacks::kMaxStackPieces];
  const int n = Pieces(amount, pieces);
  chip_stacks::RenderStack(&pile, kChips, std::span<const chip_stacks::StackPiece>(pieces, n),
                           Point{x + 1, pile.GetHeight() - card_sheet::kChipHeight}, Jitter(row));
  pile.SetClipRect(0, 0, pile.GetWidth(), pile.GetHeight());
  return 1;
}

// Whether the stack is lifted from the table at the start and whether it stands there at the end.
// Any flag also makes the mover hold back those queued behind it.
enum MoverFlags : int { kRestoreStart = 1, kPasteEnd = 2 };

struct Mover {
  double amount = 0;
  int slot = 0, row = 0;
  Point from{}, to{};  // the stack's bottom chip
  int64_t x = 0, y = 0, dx = 0, dy = 0;
  int frames = 1, frame = 0;
  int flags = 0;
  bool done = false;
};
constexpr int kMaxMovers = 20;
Mover movers[kMaxMovers];
int moverCount = 0;

void ClearMovers() { moverCount = 0; }

void AddMover(double amount, Point from, Point to, int flags, int row) {
  if (amount <= 0 || moverCount >= kMaxMovers) return;
  Mover& m = movers[moverCount];
  m = Mover{};
  m.amount = amount;
  // Movers twelve apart share a slot. The picture is rendered when a mover starts, not here, so
  // one waiting in the queue does not overwrite the picture of one still flying.
  m.slot = moverCount % 12;
  m.row = row;
  m.from = from;
  m.to = to;
  m.frames = Frames(kChipFrames);
  m.x = static_cast<int64_t>(from.x) << kFixedShift;
  m.y = static_cast<int64_t>(from.y) << kFixedShift;
  // The division drops a fraction far below a pixel, and the end uses m.to itself, so no error
  // reaches the table.
  m.dx = ((static_cast<int64_t>(to.x) - from.x) << kFixedShift) / m.frames;
  m.dy = ((static_cast<int64_t>(to.y) - from.y) << kFixedShift) / m.frames;
  m.flags = flags;
  ++moverCount;
}

void StepMover(Mover& m) {
  // On its first step the mover lifts its stack off the background before any sprite is drawn, so
  // the stack is not seen at both places. Waiting movers leave theirs standing until their turn.
  if (m.frame == 0) {
    if (m.flags & kRestoreStart) TakeStack(m.from);
    RenderStackSprite(m.slot, m.amount, m.row);
  }
  ++m.frame;
  m.x += m.dx;
  m.y += m.dy;
  if (m.frame < m.frames) {
    const CDib& pile = card_table::chipPileDib;
    const int h = pile.GetHeight();
    // The bottom chip was rendered one pixel in from the slot's left edge and at the foot of the
    // bitmap. Taking off 1 and h - kChipHeight puts that chip exactly on the mover's position.
    screenBuffer.DrawSprite(static_cast<int>(m.x >> kFixedShift) - 1,
                            static_cast<int>(m.y >> kFixedShift) - (h - card_sheet::kChipHeight), &pile,
                            m.slot * card_table::kChipPileSlotWidth, 0, card_table::kChipPileSlotWidth, h,
                            transparentColour | kKeyFlag);
    return;
  }
  if (m.flags & kPasteEnd) Stand(m.amount, m.to, m.row);
  m.done = true;
}

// Advances the queue by one frame and returns 1 when all have arrived, at once for an empty queue.
// A mover that lands lets the next take its first step in the same call, so two movers of 10
// frames need 19 calls, and without animations the whole queue finishes in one.
int StepChipMovers() {
  for (int i = 0; i < moverCount; ++i) {
    Mover& m = movers[i];
    if (m.done) continue;
    StepMover(m);
    if (m.flags != 0 && !m.done) return 0;  // it holds the ones behind it back
  }
  for (int i = 0; i < moverCount; ++i) {
    if (!movers[i].done) return 0;
  }
  return 1;
}

Point Offset(Point p, Point by) { return Point{p.x + by.x, p.y + by.y}; }

// Moves the chips of one hand. A loss sends its stakes to the tray, a win brings the winnings
// beside the stake, which stays where it is. A push or an unplayed hand moves nothing; what is
// left standing goes with kToPlayer.
void SettleHand(HandResult result, double stake, double extra, double won, Point stakeSpot, Point extraSpot,
                int row, const CardHand& dealer) {
  switch (result) {
    case HandResult::kLost:
      AddMover(stake, stakeSpot, L::kDealerTray, kRestoreStart, row);
      // A doubled hand against a dealer blackjack under a ten gives up only
      // its first stake.
      if (!(extra > 0 && HalfLossApplies(dealer))) AddMover(extra, extraSpot, L::kDealerTray, kRestoreStart, row + 1);
      break;
    case HandResult::kWin:
    case HandResult::kBlackJack:
      // Six above the hand's own row gives 6 and 9 for the winnings, apart from the rows of the
      // stakes.
      AddMover(won, L::kDealerTray, Offset(stakeSpot, kWinOffset), kPasteEnd, row + 6);
      break;
    default: break;
  }
}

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
      // Names both layouts outright, because Spots would already give the split one once the move
      // has begun. The second stake is new money and comes from the player's corner, so it has no
      // stack to lift.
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
      SettleHand(s->result1, s->stake1, s->extra1, s->win1, spots.stake1, spots.extra1, 0, s->dealerHand);
      SettleHand(s->result2, s->stake2, s->extra2, s->win2, spots.stake2, spots.extra2, 3, s->dealerHand);
      if (s->insuranceWon && s->insurance1 > 0) {
        // Insurance pays two to one: 5 staked brings 10 from the tray, laid beside the stake.
        AddMover(2 * s->insurance1, L::kDealerTray, Offset(spots.insurance1, kInsuranceWinOffset), kPasteEnd, 8);
      }
      break;
    }
    case ChipMoves::kToPlayer:
      // Everything left standing goes back to the player.
      for (int i = 0; i < standingCount; ++i) {
        AddMover(standing[i].amount, standing[i].spot, L::kPlayerCorner, kRestoreStart, standing[i].row);
      }
      break;
  }
}

void RestoreTrayArea() {
  screenBuffer.RestoreBackground(L::kTrayArea.x, L::kTrayArea.y, L::kTrayArea.w, L::kTrayArea.h);
}

// Takes away the totals and the win boxes that are shown; it draws no new ones itself.
void RedrawHandTotals() {
  for (TotalBox& box : totals) EraseBox(&box);
  for (TotalBox& box : winBoxes) EraseBox(&box);
}

void DrawWinTextBox(int x, int y, Cents amount) {
  // The second box takes over when the first is in use. A further call replaces the second, since
  // DrawBox erases what it held.
  TotalBox* box = winBoxes[0].shown ? &winBoxes[1] : &winBoxes[0];
  char text[24];
  std::snprintf(text, sizeof text, "$%.2f", Dollars(amount));
  DrawBox(box, x + L::kWinBoxOffset.x + 4, y + L::kWinBoxOffset.y, text);
}

// ---------------------------------------------------------------------------
// Voice
// ---------------------------------------------------------------------------

const char* NumberFile(int n) {
  if (n >= shared_sounds::kFirstNumber && n <= shared_sounds::kLastNumber) {
    return shared_sounds::kNumber[n - shared_sounds::kFirstNumber];
  }
  return nullptr;
}

void SayNumber(int n, int synchronous) {
  // Numbers without a recording are passed over in silence.
  if (const char* file = NumberFile(n)) PlaySoundFile(file, synchronous, kSoundVoice);
}

// Mode 1 speaks the larger of the two totals and heeds the synchronous argument. Other modes speak
// total and soft total one after the other, always synchronously so that they do not overlap: ace
// and six are "7", a pause, "17". Setting noBlackJack has a two-card 21 spoken as a number, as
// after a split.
void SayHandTotal(const CardHand* hand, int synchronous, int noBlackJack, int mode) {
  if (!hand) return;
  if (!noBlackJack && IsBlackJack(hand)) {
    PlaySoundFile(L::kBlackJackSound, synchronous, kSoundVoice);
    return;
  }
  int32_t total = 0, soft = 0;
  BlackJackTotals(hand, &total, &soft);
  if (mode == 1) {
    SayNumber(soft > total ? soft : total, synchronous);
  } else if (soft != 0 && soft != total) {
    SayNumber(total, 1);
    Sleep(50);
    SayNumber(soft, 1);
  } else {
    SayNumber(total, 1);
  }
}

void PlayResultSound(HandResult result) {
  switch (result) {
    case HandResult::kWin:
    case HandResult::kBlackJack: PlaySoundFile(shared_sounds::kPlayerWins, 1, kSoundVoice); break;
    case HandResult::kLost: PlaySoundFile(shared_sounds::kDealerWins, 1, kSoundVoice); break;
    case HandResult::kPush: PlaySoundFile("../wav/c_Push.wav", 1, kSoundVoice); break;
    case HandResult::kNotPlayed: break;
  }
}

// The marker over one split hand, shown at once for its (synchronous) sound.
void FlashMarker(int activeHand) {
  const L::Rect frame = L::MarkerFrame(0);
  const int x = activeHand == 1 ? L::kMarkerRightX : L::kMarkerLeftX;
  screenBuffer.DrawSprite(x, L::kMarkerBaseY, &sheetDib, frame.x, frame.y, frame.w, frame.h,
                          markerKeyColour | kKeyFlag);
  // Flushed straight away because the sound that follows blocks, and no frame would otherwise be
  // shown before it ends.
  screenBuffer.Flush(windowDC, drawOriginX, drawOriginY, 0);
}

// Runs through both hands in one blocking call, the right hand first. An unplayed hand still gets
// its marker but no sound.
void ShowHandResults(HandResult hand1, HandResult hand2) {
  FlashMarker(1);
  PlayResultSound(hand1);
  FlashMarker(2);
  PlayResultSound(hand2);
  screenBuffer.Flush(windowDC, drawOriginX, drawOriginY, 0);
}

// Resets the record of the table without touching its pixels: the boxes are marked as gone, not
// erased. The standing stacks are not part of it and need EraseBetStacks.
void ClearTableHands() {
  for (CardHand& hand : shown.hands) ClearHand(&hand);
  shown.holeCard = false;
  shown.split = false;
  flight = Flight{};
  ClearMovers();
  for (TotalBox& box : totals) box.shown = false;
  for (TotalBox& box : winBoxes) box.shown = false;
}

// Drops any flight so that the next step starts a new card. A card still in the air already counts
// as shown and would not be pasted, so call this between moves.
void BeginCardMove() { flight.active = false; }

}  // namespace

// Any other place gives the single hand. The reference is to the live state and changes with the
// following steps.
const CardHand& ShownCards(int place) { return shown.hands[place >= 0 && place < 4 ? place : kSinglePlace]; }
bool HoleCardShown() { return shown.holeCard; }

BlackJackView TableView() {
  return BlackJackView{
      .clearTableHands = ClearTableHands,
      .beginCardMove = BeginCardMove,
      .dealCardStep = DealCardStep,
      .beginHoleCard = BeginHoleCard,
      .holeCardStep = HoleCardStep,
      .showDealerTotal = ShowDealerTotal,
      .eraseDealerTotal = EraseDealerTotal,
      .beginSplitMove = BeginSplitMove,
      .splitCardsStep = SplitCardsStep,
      .beginCollectCards = BeginCollectCards,
      .collectCardsStep = CollectCardsStep,
      .startChipMoves = StartChipMoves,
      .stepChipMovers = StepChipMovers,
      .drawBetStacks = DrawBetStacks,
      .eraseBetStacks = EraseBetStacks,
      .restoreTrayArea = RestoreTrayArea,
      .redrawHandTotals = RedrawHandTotals,
      .sayHandTotal = SayHandTotal,
      .showHandResults = ShowHandResults,
      .drawWinTextBox = DrawWinTextBox,
  };
}

void InstallTableView() { blackJackView = TableView(); }

}  // namespace black_jack
