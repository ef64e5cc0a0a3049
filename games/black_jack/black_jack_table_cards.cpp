/*
 * Animates cards on the table a frame at a time and keeps its own record of the hands as drawn,
 * apart from the hands passed in. A Begin call prepares a move; the matching Step call is then
 * made once per frame and returns 0 while work remains and 1 when it is done. Dealing, the hole
 * card, the split and collecting share one flight, so only one card can move at once and moves
 * must run one after another. Totals and win amounts remember their place and text so that they
 * can be erased later.
 */
#include "games/black_jack/black_jack_table_cards.h"

#include <array>
#include <cstdio>

#include "games/black_jack/black_jack_layout.h"
#include "games/black_jack/black_jack_table_draw.h"
#include "games/black_jack/black_jack_view.h"
#include "shell/audio/sound_play.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_kit.h"

namespace black_jack {

namespace L = black_jack_layout;
using L::Point;
using namespace table_draw;

namespace {

constexpr int kCardFrames = 11;
constexpr int kSplitFrames = 10;
constexpr int kCollectFrames = 5;
// Where the two cards of the single hand are lifted from in a split. They lie only 18 pixels
// across and 10 down from each other.
constexpr Point kSplitSecondFrom{376, 230};
constexpr Point kSplitFirstFrom{358, 240};

}  // namespace

// ---------------------------------------------------------------------------
// Cards and the hands shown
// ---------------------------------------------------------------------------

namespace {

// A card joins its hand here when its flight starts, not when it lands, so counts run ahead of the
// picture by the card in the air. The face-down card is not in hands at all: only holeCard records
// it.
struct Shown {
  CardHand hands[4];      // by TablePlace
  bool holeCard = false;  // the dealer's second card lies face down
  bool split = false;     // the hands were split this round
} shown;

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
  // Index 0 is the back, so faces start at 1 within a suit: suit number 2 with value 5 gives 13 *
  // 2 + 5 = 31.
  if (card.suit < DIAMOND || card.suit > SPADE || card.value < 1 || card.value > 13) return 0;
  return 13 * card.suit + card.value;
}

// Draws into the background, so the card stays on the table; SpriteCard is for a card still
// moving.
void PasteCard(int entry, Point at) {
  const Point src = L::kCardSheetTable[entry];
  screenBuffer.DrawToBackground(at.x, at.y, &sheetDib, src.x, src.y, L::kCardWidth, L::kCardHeight,
                                Key());
}
void SpriteCard(int entry, Point at) {
  const Point src = L::kCardSheetTable[entry];
  screenBuffer.DrawSprite(at.x, at.y, &sheetDib, src.x, src.y, L::kCardWidth, L::kCardHeight,
                          Key());
}
void RestoreCardArea(Point at) {
  screenBuffer.RestoreBackground(at.x, at.y, L::kCardWidth, L::kCardHeight);
}

// ---- totals -------------------------------------------------------------

struct TotalBox {
  bool shown = false;
  int x = 0, y = 0;
  char text[24] = "";
};
TotalBox totals[4];
std::array<TotalBox, 2> winBoxes;

// Erasing passes the same position and text as drawing did, which is why the box stores them. A
// box that is not shown is left alone, so repeated calls do nothing.
void EraseBox(TotalBox* box) {
  if (!box->shown) return;
  card_table::EraseTextBox(box->x, box->y, "%s", box->text);
  box->shown = false;
}
void DrawBox(TotalBox* box, int x, int y, const char* text) {
  EraseBox(box);
  box->x = x;
  box->y = y;
  // The box is drawn from this copy, so a text cut to 23 characters is still erased with exactly
  // what was drawn.
  std::snprintf(box->text, sizeof box->text, "%s", text);
  card_table::DrawTextBox(x, y, "%s", box->text);
  box->shown = true;
}

// Both figures appear only when they differ and soft is not zero: total 7 with soft 17 reads
// "7/17". A split hand is passed blackJackShown as false, so it shows its number instead of the
// words.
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
  // The dealer's shown hand may hold one card while the face-down one occupies position 1, so the
  // count alone would put the box on top of it.
  if (place == kDealerPlace && shown.holeCard) last = 1;
  if (last < 0) return;
  char text[24];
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
Flight flight;

// Replaces the whole flight, so fields not named here return to their defaults: curved path,
// drawn, frame 0. Callers wanting a straight or undrawn flight must set that after this call.
void StartFlight(int entry, Point from, Point to, int frames, float bendY, int place) {
  // clang-format off
  flight = Flight{.active = true, .entry = entry, .from = from, .to = to, .bendY = bendY,
                  .frames = frames, .place = place};
  // clang-format on
}

Point FlightPoint(const Flight& f) {
  if (f.straight) {
    // Fixed point keeps the fraction of a step: moving 7 pixels in 10 frames is 3.5 at frame 5,
    // shown as 3. Rounding does not build up into the landing place, since StepFlight pastes at
    // the target itself.
    const int64_t dx = (static_cast<int64_t>(f.to.x - f.from.x) << kFixedShift) / f.frames;
    const int64_t dy = (static_cast<int64_t>(f.to.y - f.from.y) << kFixedShift) / f.frames;
    return Point{
        static_cast<int>(((static_cast<int64_t>(f.from.x) << kFixedShift) + dx * f.frame) >>
                         kFixedShift),
        static_cast<int>(((static_cast<int64_t>(f.from.y) << kFixedShift) + dy * f.frame) >>
                         kFixedShift)};
  }
  return Point{InterpolatePath(f.from.x, f.bendX, f.to.x, 0.25f, f.frame, f.frames),
               InterpolatePath(f.from.y, f.bendY, f.to.y, f.endBendY, f.frame, f.frames)};
}

// One frame of the flight; true once it landed (pasted unless told not to).
bool StepFlight(bool paste = true) {
  // Counting comes first, so 11 frames mean ten sprites and then the landing, and a flight of one
  // frame lands on its first step without a sprite.
  ++flight.frame;
  if (flight.frame < flight.frames) {
    if (flight.draw) SpriteCard(flight.entry, FlightPoint(flight));
    return false;
  }
  if (paste) PasteCard(flight.entry, flight.to);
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
  const bool playerBehind = player && hand.count < player->count;
  const bool dealerBehind = dealer && dealerShown.count < dealer->count;
  if (!playerBehind && !dealerBehind) return false;
  // With two player cards waiting, the first goes to the player, then the dealer catches up, then
  // the player gets the second. Later the player's cards go before the dealer's.
  const bool dealerFirst =
      dealerBehind && (!playerBehind || (player->count == 2 && hand.count == 1));
  if (dealerFirst) {
    const int i = dealerShown.count;
    const Card card = dealer->cards[i];
    EraseBox(&totals[kDealerPlace]);
    AddCardToHand(&dealerShown, card.suit, card.value);
    if (i == 1) {
      // The hole card turns over where it lies.
      shown.holeCard = false;
      StartFlight(Entry(card), CardAt(kDealerPlace, i), CardAt(kDealerPlace, i), 1, 0.9f,
                  kDealerPlace);
    } else {
      PlaySoundFile(L::kDealSound, 0, kSoundEffect);
      StartFlight(Entry(card), L::kShoe, CardAt(kDealerPlace, i), Frames(kCardFrames), 0.9f,
                  kDealerPlace);
    }
    return true;
  }
  const int i = hand.count;
  const Card card = player->cards[i];
  PlaySoundFile(L::kDealSound, 0, kSoundEffect);
  EraseBox(&totals[place]);
  AddCardToHand(&hand, card.suit, card.value);
  StartFlight(Entry(card), L::kShoe, CardAt(place, i), Frames(kCardFrames), 1.8f, place);
  return true;
}

bool CaughtUp(const CardHand* dealer, const CardHand* player, int place) {
  return (!player || ShownHand(place).count >= player->count) &&
         (!dealer || ShownHand(kDealerPlace).count >= dealer->count);
}

// One frame of a card's flight (the next one starts in the frame after a
// card landed); 1 once the shown hands have caught up.
}  // namespace

int DealCardStep(const CardHand* dealer, const CardHand* player, int place) {
  // The dealer's place is refused too, since the place names the player's hand; the dealer's is
  // always handled alongside it.
  if (place < kRightPlace || place > kSinglePlace) place = kSinglePlace;
  if (!flight.active && !StartNextCard(dealer, player, place)) return 1;
  if (!StepFlight()) return 0;
  // The card that landed may be the dealer's, so the total follows the flight's place and not the
  // argument.
  ShowTotal(flight.place, ShownHand(flight.place));
  return CaughtUp(dealer, player, place) ? 1 : 0;
}

// Flies the card back and adds nothing to the dealer's shown hand. That hand therefore stays one
// short, and StartNextCard later turns the card over as index 1 once the dealer's real hand has
// it.
void BeginHoleCard() {
  StartFlight(0, L::kShoe, L::kHoleCard, Frames(kCardFrames), 0.9f, kDealerPlace);
}
int HoleCardStep() {
  if (!flight.active) return 1;
  if (!StepFlight()) return 0;
  shown.holeCard = true;
  return 1;
}

void ShowDealerTotal(const CardHand* dealer) {
  if (dealer) ShowTotal(kDealerPlace, *dealer);
}
void EraseDealerTotal() { EraseBox(&totals[kDealerPlace]); }

// ---- the split move ---------------------------------------------------------

namespace {

int splitPhase = 0;

}  // namespace

// The single hand is kept, because SplitCardsStep reads its two cards from it and clears it at the
// end. The left and right hands should be empty, as each card is sent to position 0.
void BeginSplitMove() {
  splitPhase = 0;
  shown.split = true;
  EraseBox(&totals[kSinglePlace]);
}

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
    // Restoring the second card's area also wipes the part of the first card it overlaps, so the
    // first is pasted again.
    if (splitPhase == 0) PasteCard(Entry(single.cards[0]), kSplitFirstFrom);
    AddCardToHand(&ShownHand(place), card.suit, card.value);
    StartFlight(Entry(card), from, CardAt(place, 0), Frames(kSplitFrames), 0, place);
    flight.straight = true;
  }
  if (!StepFlight()) return 0;
  ShowTotal(flight.place, ShownHand(flight.place));
  // After the first landing the phase becomes 1 and the next call launches the other card; after
  // the second it becomes 2 and the move ends.
  if (++splitPhase < 2) return 0;
  ClearHand(&single);
  return 1;
}

// ---- collecting -------------------------------------------------------------

namespace {

CardHand collectBuffer{};

}  // namespace

// Works on a copy that is counted down, leaving the caller's hand untouched. A null hand gives an
// empty copy, so the first step just clears the shown hand and finishes.
void BeginCollectCards(const CardHand* hand) {
  ClearHand(&collectBuffer);
  if (hand) collectBuffer = *hand;
}

namespace {

// Kinds and places are numbered differently: kind 1 is the single hand, whose place is 3.
int CollectPlaceOf(int kind) {
  switch (kind) {
    case kCollectDealer: return kDealerPlace;
    case kCollectRight: return kRightPlace;
    case kCollectLeft: return kLeftPlace;
    default: return kSinglePlace;
  }
}

}  // namespace

int CollectCardsStep(int kind) {
  const int place = CollectPlaceOf(kind);
  if (!flight.active) {
    if (collectBuffer.count <= 0 || collectBuffer.count > 52) {
      ClearHand(&ShownHand(place));
      return 1;
    }
    // Cards leave from the last to the first. The shown hand keeps its full count until the final
    // card has gone.
    const int i = --collectBuffer.count;
    const Point at = CardAt(place, i);
    RestoreCardArea(at);
    // Lifting a card clears what it overlapped, so the remaining ones are pasted again in order,
    // lowest first.
    for (int j = 0; j < i; ++j) PasteCard(Entry(collectBuffer.cards[j]), CardAt(place, j));
    StartFlight(Entry(collectBuffer.cards[i]), at, L::kDiscard, Frames(kCollectFrames), 0.25f,
                place);
    flight.straight = true;
    flight.draw = Animations();
  }
  // The card flies off as a sprite: nothing is left at the discard holder.
  if (!StepFlight(false)) return 0;
  if (collectBuffer.count > 0) return 0;
  ClearHand(&ShownHand(place));
  return 1;
}

void RedrawHandTotals() {
  for (TotalBox& box : totals) EraseBox(&box);
  for (TotalBox& box : winBoxes) EraseBox(&box);
}

void DrawWinTextBox(int x, int y, Cents amount) {
  // Two amounts can stand at once; a third call replaces the second box.
  TotalBox* box = winBoxes[0].shown ? &winBoxes[1] : &winBoxes[0];
  char text[24];
  std::snprintf(text, sizeof text, "$%.2f", Dollars(amount));
  DrawBox(box, x + L::kWinBoxOffset.x + 4, y + L::kWinBoxOffset.y, text);
}

// Boxes are marked as gone without being erased, so the table picture has to be repainted
// separately. The split phase and collecting copy are set by their own Begin calls.
void ClearTableCards() {
  for (CardHand& hand : shown.hands) ClearHand(&hand);
  shown.holeCard = false;
  shown.split = false;
  flight = Flight{};
  for (TotalBox& box : totals) box.shown = false;
  for (TotalBox& box : winBoxes) box.shown = false;
}

// Drops a flight in progress. Its card already counts in the shown hand, so DealCardStep will not
// deal it again.
void BeginCardMove() { flight.active = false; }

// Any other place yields the single hand. The reference is to the live hand, which changes as
// steps run.
const CardHand& ShownCards(int place) {
  return shown.hands[place >= 0 && place < 4 ? place : kSinglePlace];
}
bool HoleCardShown() { return shown.holeCard; }
bool TableHandsSplit() { return shown.split; }

}  // namespace black_jack
