/*
 * Animates the table through step functions that advance by one frame a call, return 0 while busy
 * and 1 when finished. Their progress lives in file-level variables, reset on completion, so a
 * step has to be called until it returns 1; one abandoned halfway would resume there in the next
 * round. The settlement also writes to the client state, taking lifted piles out of it so that
 * redraws show what is left. TableView gathers the functions into one BaccaratView, and
 * InstallTableView puts that into the global baccaratView.
 */
#include "games/baccarat/baccarat_table_view.h"

#include <array>
#include <vector>

#include "games/baccarat/baccarat_client.h"
#include "games/baccarat/baccarat_layout.h"
#include "games/baccarat/baccarat_rules.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/options.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_piles.h"

namespace baccarat {

namespace layout = baccarat_layout;
using card_table::DrawAsSprite;
using card_table::DrawToTable;
using card_table::RestoreTable;
using layout::Point;
using layout::Rect;

namespace {

// Read anew on every call, so switching animations off in mid-flight makes the card or pile land
// on the next step.
bool AnimationsOn() { return casinoCfg.animations != 0; }

void Effect(const char* file) { PlaySoundFile(file, 0, kSoundEffect); }
void Say(const char* file) { PlaySoundFile(file, 1, kSoundVoice); }

// A code outside the deck, such as that of an undrawn card, gives the card back, so CardFace gets
// nothing but valid indices.
Rect Face(int32_t code) {
  return code >= 0 && code < kDeckSize ? layout::CardFace(code) : layout::kCardBack;
}
void DrawCard(Point place, int32_t code) { DrawToTable(place, Face(code)); }
void ClearCard(Point place) { RestoreTable(place, layout::kCardWidth, layout::kCardHeight); }

// A card from the shoe to its place: 0 while it flies, 1 once its face lies
// there (at once with animations off).
int FlyFromShoe(Point place, int32_t code, int* frame) {
  // With 15 flight frames, calls 0 to 14 draw the moving card and the 16th lays it down, so a card
  // takes 16 calls, or one with animations off.
  if (AnimationsOn() && *frame < layout::kCardFlightFrames) {
    const int x =
        InterpolatePath(layout::kShoe.x, 0, place.x, 0, *frame, layout::kCardFlightFrames);
    const int y =
        InterpolatePath(layout::kShoe.y, 0, place.y, 0, *frame, layout::kCardFlightFrames);
    // The card travels face down; its code matters first when it lands.
    DrawAsSprite({x, y}, layout::kCardBack);
    ++*frame;
    return 0;
  }
  DrawCard(place, code);
  *frame = 0;
  return 1;
}

// ---- the first four cards ---------------------------------------------------

int dealCard = 0;  // 0..3: P1, P2, B1, B2
// 0 means that the next card has not started, which is also what triggers its sound.
int dealFrame = 0;

int DealFirstCardsStep(int p1, int p2, int b1, int b2) {
  const std::array<int, 4> codes{p1, p2, b1, b2};
  static constexpr std::array<Point, 4> kPlaces{layout::kP1, layout::kP2, layout::kB1, layout::kB2};
  // dealFrame is 0 just on a card's first call, so the sound plays once a card, and not at all
  // with animations off.
  if (dealFrame == 0 && AnimationsOn()) Effect(layout::kDealSound);
  if (!FlyFromShoe(kPlaces[dealCard], codes[dealCard], &dealFrame)) return 0;
  // The next card starts on the next call, so the four cards take 4 calls without animations and
  // 64 with them.
  if (++dealCard < 4) return 0;
  dealCard = 0;
  return 1;
}

// ---- the totals --------------------------------------------------------------

int PlayerTwo(const BaccaratClientState* s) { return (s->points[kP1] + s->points[kP2]) % 10; }
// Only the last digit counts: points 9 and 1 make 10, shown as 0.
int BankerTwo(const BaccaratClientState* s) { return (s->points[kB1] + s->points[kB2]) % 10; }
// Means something only if the third card was drawn, because points[kP3] can hold a value for an
// undrawn card too. Check PlayerDrew first; the same goes for BankerThree and BankerDrew.
int PlayerThree(const BaccaratClientState* s) { return (PlayerTwo(s) + s->points[kP3]) % 10; }
int BankerThree(const BaccaratClientState* s) { return (BankerTwo(s) + s->points[kB3]) % 10; }
bool PlayerDrew(const BaccaratClientState* s) { return s->cardsShown[kShownP3] != kNotDrawn; }
bool BankerDrew(const BaccaratClientState* s) { return s->cardsShown[kShownB3] != kNotDrawn; }

constexpr const char* kPlayerText = "Player has ; %d";
constexpr const char* kBankerText = "Banker has ; %d";

void ShowTotals(const BaccaratClientState* s, int afterThirdCards) {
  if (!afterThirdCards) {
    card_table::DrawTextBox(layout::kPlayerTotal.x, layout::kPlayerTotal.y, kPlayerText,
                            PlayerTwo(s));
    card_table::DrawTextBox(layout::kBankerTotal.x, layout::kBankerTotal.y, kBankerText,
                            BankerTwo(s));
    return;
  }
  // A side that drew gets its new total in a separate box; a side that stood keeps its two-card
  // total on the table.
  if (PlayerDrew(s)) {
    card_table::DrawTextBox(layout::kPlayerThirdTotal.x, layout::kPlayerThirdTotal.y, kPlayerText,
                            PlayerThree(s));
  }
  if (BankerDrew(s)) {
    card_table::DrawTextBox(layout::kBankerThirdTotal.x, layout::kBankerThirdTotal.y, kBankerText,
                            BankerThree(s));
  }
}

// The table comes back under the whole box a text was drawn in: the kit's
// font is wider than the fixed erase areas of the layout allow for.
void EraseTotals(const BaccaratClientState* s, int atEnd) {
  const bool player = PlayerDrew(s), banker = BankerDrew(s);
  // Before the new totals appear, the old one goes just for a side that drew. A side that stood
  // still needs its box until the end.
  if (!atEnd) {
    // clang-format off
    if (player) card_table::EraseTextBox(layout::kPlayerTotal.x, layout::kPlayerTotal.y, kPlayerText, PlayerTwo(s));
    if (banker) card_table::EraseTextBox(layout::kBankerTotal.x, layout::kBankerTotal.y, kBankerText, BankerTwo(s));
    // clang-format on
    return;
  }
  // At the end one box is left for each side, and which one depends on whether it drew. Text and
  // number must equal those drawn, as the erased area follows from them.
  if (player) {
    card_table::EraseTextBox(layout::kPlayerThirdTotal.x, layout::kPlayerThirdTotal.y, kPlayerText,
                             PlayerThree(s));
  } else {
    card_table::EraseTextBox(layout::kPlayerTotal.x, layout::kPlayerTotal.y, kPlayerText,
                             PlayerTwo(s));
  }
  if (banker) {
    card_table::EraseTextBox(layout::kBankerThirdTotal.x, layout::kBankerThirdTotal.y, kBankerText,
                             BankerThree(s));
  } else {
    card_table::EraseTextBox(layout::kBankerTotal.x, layout::kBankerTotal.y, kBankerText,
                             BankerTwo(s));
  }
}

int sayPhase = 0;
int sayPause = 50;  // the first pause after start-up is longer

// Spreads the speech over several calls: one for the player's total, sayPause calls of waiting,
// one for the banker's total. That makes 1 + 50 + 1 = 52 calls the first time and 1 + 20 + 1 = 22
// later.
int SayTotals(const BaccaratClientState* s) {
  switch (sayPhase) {
    case 0:
      Say(layout::kPlayerHasSound);
      Say(layout::NumberSound(PlayerTwo(s)));
      sayPhase = 1;
      return 0;
    case 1:
      if (--sayPause > 0) return 0;
      sayPhase = 2;
      return 0;
    default:
      Say(layout::kBankerHasSound);
      Say(layout::NumberSound(BankerTwo(s)));
      // The pause was counted down to 0 and has to be set again for the next round.
      sayPause = 20;
      sayPhase = 0;
      return 1;
  }
}

// ---- the third cards -----------------------------------------------------------

int thirdPhase = 4;  // 4 the player's, 5 the banker's
int thirdFrame = 0;

int DealThirdCardsStep(int p3, int b3) {
  // Reads thirdPhase at the time of the call, so the same lambda gives the banker's code once the
  // phase has moved to 5.
  auto code = [&] { return thirdPhase == 4 ? p3 : b3; };
  auto skipUndrawn = [&] {
    while (thirdPhase <= 5 && code() == kNotDrawn) ++thirdPhase;
    // Past phase 5 no card is left; the phase goes back to 4 for the next round and the caller
    // reports done.
    if (thirdPhase <= 5) return false;
    thirdPhase = 4;
    return true;
  };
  // Undrawn cards are skipped between flights and not during one. If neither side draws, the step
  // is done on its first call without a sound or a frame.
  if (thirdFrame == 0 && skipUndrawn()) return 1;
  const bool player = thirdPhase == 4;
  if (thirdFrame == 0) {
    Say(player ? layout::kPlayerCardSound : layout::kBankerCardSound);
    if (AnimationsOn()) Effect(layout::kDealSound);
  }
  if (!FlyFromShoe(player ? layout::kP3 : layout::kB3, code(), &thirdFrame)) return 0;
  ++thirdPhase;
  // Looks ahead at once, so an undrawn banker card costs no extra frame: with only the player
  // drawing, the call that lays the card also returns 1.
  return skipUndrawn() ? 1 : 0;
}

// ---- the piles -------------------------------------------------------------------

enum Side : int { kPlayerSide = 0, kBankerSide = 1, kTieSide = 2 };
// Relies on the three area buttons being numbered in a row as player, banker, tie. Another button
// gives a value outside 0 to 2, which DrawAreaPiles rejects.
int AreaOf(int button) { return button - kPlayerAreaButton; }

// Whatever is neither player nor banker falls through to the tie stake, so the area has to be
// checked beforehand.
double StakeOf(const BaccaratClientState* s, int area) {
  return area == kPlayerSide ? s->playerBet : area == kBankerSide ? s->bankerBet : s->tieBet;
}

void ClearPileArea(Point base) {
  RestoreTable(layout::PileCorner(base), layout::kPileAreaWidth, layout::kPileAreaHeight);
}

// Tie, banker, player: back to front, as the piles overlap.
void DrawStakePiles(const double stakes[3]) {
  for (int area : {kTieSide, kBankerSide, kPlayerSide}) {
    if (stakes[area] > 0) card_table::DrawChipPile(stakes[area], layout::kStakePiles[area]);
  }
}

void DrawAreaPiles(const BaccaratClientState* s, int button, double stake) {
  const int changed = AreaOf(button);
  if (changed < kPlayerSide || changed > kTieSide) return;
  double stakes[3] = {s->playerBet, s->bankerBet, s->tieBet};
  // The given stake replaces the recorded one for this drawing alone; the client state is not
  // changed.
  stakes[changed] = stake;
  // Cleared even for a stake of 0, so that a removed bet disappears. The other areas are cleared
  // only if they hold a pile, and all are then drawn again because they overlap.
  ClearPileArea(layout::kStakePiles[changed]);
  for (int area : {kPlayerSide, kBankerSide, kTieSide}) {
    if (area != changed && stakes[area] > 0) ClearPileArea(layout::kStakePiles[area]);
  }
  DrawStakePiles(stakes);
}

// LiftPile sets the lifted tie or banker bet to 0 while the win pile still lies there, and WinPile
// needs that stake to work out its size.
double movedStake = 0;  // the stake of the paid area that has flown already

// The paid area's win pile: what the round paid on top of the stakes it gave
// back (on a paid tie the player and banker stakes are pushed, not won).
double WinPile(const BaccaratClientState* s) {
  const int paid = s->resultKind;
  if (paid < kPlayerSide || paid > kTieSide) return 0;
  // Stakes of 10, 20 and a tie stake of 5 with a win of 75 give 75 - 5 - 30 = 40. Once the tie
  // stake has been lifted the record says 0, and movedStake supplies the 5, so the pile stays at
  // 40.
  const double stake = StakeOf(s, paid) > 0 ? StakeOf(s, paid) : movedStake;
  double pile = s->win - stake;
  if (paid == kTieSide) pile -= s->playerBet + s->bankerBet;
  return pile > 0 ? pile : 0;
}

void RedrawAllPiles(const BaccaratClientState* s) {
  const double stakes[3] = {s->playerBet, s->bankerBet, s->tieBet};
  for (int area : {kPlayerSide, kBankerSide, kTieSide}) {
    if (stakes[area] > 0) ClearPileArea(layout::kStakePiles[area]);
  }
  const int paid = s->resultKind;
  // kNothingPaid lies outside this range, so setting it is enough to keep a win pile from being
  // drawn.
  if (paid >= kPlayerSide && paid <= kTieSide) {
    ClearPileArea(layout::kWinPiles[paid]);
    card_table::DrawChipPile(WinPile(s), layout::kWinPiles[paid]);
  }
  DrawStakePiles(stakes);
}

void ClearBetPiles() {
  // Clears all three places whatever the state holds, so it also works after the bets were reset.
  // Win piles are not touched.
  for (Point base : layout::kStakePiles) ClearPileArea(base);
}

// ---- the settlement -----------------------------------------------------------------

bool ToPlayer(const BaccaratClientState& s, int area) {
  // A tie pushes the player and banker stakes.
  return s.resultKind == area || s.winner == kTie;
}

}  // namespace

std::vector<PileFlight> SettlementFlights(const BaccaratClientState& s) {
  std::vector<PileFlight> flights;
  // On a paid tie, win also contains the returned player and banker stakes. They fly as piles of
  // their own and must not be counted again in the tie's win pile.
  const double pushed = s.resultKind == kTiePaid ? s.playerBet + s.bankerBet : 0;
  for (int area : {kTieSide, kBankerSide, kPlayerSide}) {
    const double stake = StakeOf(&s, area);
    if (stake > 0) {
      flights.push_back({area, false, stake, layout::PileCorner(layout::kStakePiles[area]),
                         ToPlayer(s, area) ? layout::kToPlayer : layout::kToDealer});
    }
    // Worked out for every area but meaningful for the paid one alone; elsewhere it may be
    // negative. A banker stake of 20 with a win of 39 gives 19.
    const double won = s.win - stake - (area == kTieSide ? pushed : 0);
    if (s.resultKind == area && won > 0) {
      flights.push_back(
          {area, true, won, layout::PileCorner(layout::kWinPiles[area]), layout::kToPlayer});
    }
  }
  return flights;
}

namespace {

// Kept between frames, because LiftPile sets bets in the state to 0; a list made anew in
// mid-settlement would lack flights and settleIndex would point at the wrong pile.
std::vector<PileFlight> settlement;
size_t settleIndex = 0;
int settleFrame = 0;

// The pile leaves its place: rendered for the flight, its area cleared; the
// tie's and the banker's piles leave the record, and the paid pile's win
// pile goes with its flight.
void LiftPile(BaccaratClientState* s, const PileFlight& f) {
  // Rendered once, at the lift; the following frames just place this sprite, so one pile flies at
  // a time.
  card_table::RenderChipPileSprite(f.amount);
  ClearPileArea(f.win ? layout::kWinPiles[f.area] : layout::kStakePiles[f.area]);
  if (f.win) {
    // The player's flights come last, so no other area's pile needs repair; resultKind is then
    // cleared at the end of SettleChipsStep.
    if (f.area != kPlayerSide) {
      s->resultKind = kNothingPaid;
      RedrawAllPiles(s);
    }
    return;
  }
  if (f.area == kPlayerSide) return;
  // Has to be set before the redraw, which sizes the remaining win pile with it once the bet is 0.
  movedStake = f.amount;
  (f.area == kTieSide ? s->tieBet : s->bankerBet) = 0;
  RedrawAllPiles(s);
}

int SettleChipsStep(BaccaratClientState* s) {
  if (settleIndex == 0 && settleFrame == 0) settlement = SettlementFlights(*s);
  while (settleIndex < settlement.size()) {
    const PileFlight& f = settlement[settleIndex];
    // settleFrame is 0 on a pile's first call alone, so it is lifted once, before its first flight
    // frame.
    if (settleFrame == 0) LiftPile(s, f);
    if (AnimationsOn() && settleFrame < layout::kPileFlightFrames) {
      const int x = InterpolatePath(f.from.x, 0, f.to.x, 0, settleFrame, layout::kPileFlightFrames);
      const int y = InterpolatePath(f.from.y, 0, f.to.y, 0, settleFrame, layout::kPileFlightFrames);
      card_table::DrawFlyingChipPile({x, y});
      ++settleFrame;
      return 0;
    }
    // With animations off a pile takes its one frame.
    const bool shown = !AnimationsOn();
    settleFrame = 0;
    ++settleIndex;
    // With animations on, the loop goes straight to the next pile in the same call. With them off
    // it stops after each pile, so four piles take four calls and a fifth reports done.
    if (shown) return 0;
  }
  // A paid pile that had no flight (nothing won on top) is not drawn again.
  s->resultKind = kNothingPaid;
  settleIndex = 0;
  // Otherwise the next round's win pile could be reduced by this round's stake.
  movedStake = 0;
  return 1;
}

// ---- the collection ---------------------------------------------------------------------

int collectPhase = 0;  // 0 B3, 1 B2, 2 B1, 3 P3, 4 P2, 5 P1
int collectFrame = 0;

int CollectCardsStep(const BaccaratClientState* s) {
  const int32_t* c = s->cardsShown;
  struct Card {
    Point place;
    int32_t code;
  };
  // Each side is collected from its third card back to its first, the reverse of the dealing
  // order.
  const Card cards[6] = {{layout::kB3, c[kShownB3]}, {layout::kB2, c[kShownB2]},
                         {layout::kB1, c[kShownB1]}, {layout::kP3, c[kShownP3]},
                         {layout::kP2, c[kShownP2]}, {layout::kP1, c[kShownP1]}};
  while (collectPhase < 6) {
    const Card& card = cards[collectPhase];
    // Undrawn cards take no frame. With animations off the loop never returns early, and all cards
    // go in one call.
    if (card.code == kNotDrawn) {
      ++collectPhase;
      continue;
    }
    if (collectFrame == 0) {
      // The card leaves its place; those under it are drawn again.
      ClearCard(card.place);
      // Clearing a card also wipes what it overlapped, so the side's remaining cards are laid
      // again from the first upwards. For B3 at phase 0 that is index 2 (B1), then 1 (B2); the
      // player's side ends at index 5 (P1).
      const int firstOfSide = collectPhase < 3 ? 2 : 5;
      for (int under = firstOfSide; under > collectPhase; --under) {
        if (cards[under].code != kNotDrawn) DrawCard(cards[under].place, cards[under].code);
      }
    }
    if (AnimationsOn() && collectFrame < layout::kCollectFrames) {
      const int x = InterpolatePath(card.place.x, 0, layout::kDiscard.x, 0, collectFrame,
                                    layout::kCollectFrames);
      const int y = InterpolatePath(card.place.y, 0, layout::kDiscard.y, 0, collectFrame,
                                    layout::kCollectFrames);
      DrawAsSprite({x, y}, Face(card.code));
      ++collectFrame;
      return 0;
    }
    // The next card starts in this same call, so there is no idle frame between two cards.
    collectFrame = 0;
    ++collectPhase;
  }
  collectPhase = 0;
  return 1;
}

// ---- the chip marker ------------------------------------------------------------------------

int markerChip = -1;

void DrawChipMarker(int chip) {
  // An index outside the chips draws nothing and leaves the remembered marker as it was. One
  // marker is remembered, so an earlier one must be erased before another is drawn.
  if (chip < 0 || chip >= kChipCount) return;
  DrawToTable(layout::kMarkerPlaces[chip], layout::kChipMarker);
  markerChip = chip;
}

void EraseChipMarker() {
  // With no marker on the table nothing happens, so erasing twice does no harm.
  if (markerChip < 0) return;
  RestoreTable(layout::kMarkerPlaces[markerChip], layout::kMarkerEraseSize,
               layout::kMarkerEraseSize);
  markerChip = -1;
}

}  // namespace

// Every view returned holds the same functions and therefore shares the same progress variables;
// two views cannot run independently.
BaccaratView TableView() {
  return BaccaratView{
      .dealFirstCardsStep = DealFirstCardsStep,
      .showTotals = ShowTotals,
      .eraseTotals = EraseTotals,
      .sayTotals = SayTotals,
      .dealThirdCardsStep = DealThirdCardsStep,
      .settleChipsStep = SettleChipsStep,
      .collectCardsStep = CollectCardsStep,
      .drawAreaPiles = DrawAreaPiles,
      .redrawAllPiles = RedrawAllPiles,
      .clearBetPiles = ClearBetPiles,
      .drawChipMarker = DrawChipMarker,
      .eraseChipMarker = EraseChipMarker,
  };
}

// Replaces the global view alone. Steps already under way keep their progress, so it does not
// serve as a reset.
void InstallTableView() { baccaratView = TableView(); }

}  // namespace baccarat
