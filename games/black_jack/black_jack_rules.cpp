// Black Jack table rules.
#include "games/black_jack/black_jack_rules.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace black_jack {

int32_t CardPoints(int32_t value) { return value > 10 ? 10 : value; }

// Bounded at 13, unlike CardPoints, which turns every value above 10 into 10.
bool IsTenValued(int32_t value) { return value >= 10 && value <= 13; }

int32_t HandTotal(const CardHand& hand) {
  int32_t total = 0;
  int32_t soft = 0;
  BlackJackTotals(&hand, &total, &soft);
  return total;
}

// A soft total of 0 means there is none. An ace and a 6 give 17 here, the total that
// DealerTakesCard stands on.
int32_t BestTotal(const CardHand& hand) {
  int32_t total = 0;
  int32_t soft = 0;
  BlackJackTotals(&hand, &total, &soft);
  return soft != 0 ? soft : total;
}

int32_t UpCardValue(const CardHand& dealer) { return dealer.count > 0 ? dealer.cards[0].value : 0; }

// The order of the dealer's cards matters: king then ace qualifies, ace then king does not.
bool HalfLossApplies(const CardHand& dealer) {
  return IsTenValued(UpCardValue(dealer)) && IsBlackJack(&dealer) == 1;
}

// Points are compared, not ranks, so a 10 and a king may be split.
bool IsSplittablePair(const CardHand& hand) {
  return hand.count == 2 && CardPoints(hand.cards[0].value) == CardPoints(hand.cards[1].value);
}

bool DealerDraws(const CardHand& hand1, const CardHand& hand2, bool split, const CardHand& dealer) {
  // One split hand still standing is enough to make the dealer play, and an ace with a king counts
  // as a plain 21 here.
  if (split) return !(HandTotal(hand1) >= 22 && HandTotal(hand2) >= 22);
  if (HandTotal(hand1) > 21) return false;
  // Against an up card of 2 to 9 the dealer cannot hold a blackjack, so the player's has already
  // won. A ten or an ace still has to be played out.
  const int32_t up = UpCardValue(dealer);
  return !(IsBlackJack(&hand1) == 1 && up >= 2 && up <= 9);
}

bool DealerTakesCard(const CardHand& dealer) { return BestTotal(dealer) <= 16; }

Payout WinFactor(const CardHand& hand, bool split, const CardHand& dealer) {
  const bool blackJack = !split && IsBlackJack(&hand) == 1;
  const bool dealerBlackJack = IsBlackJack(&dealer) == 1;
  // Tested before the dealer's bust, so a player who busts loses even when the dealer busts too.
  if (HandTotal(hand) > 21) return Payout::kLose;
  const Payout win = blackJack ? Payout::kBlackJack : Payout::kWin;
  const int32_t dealerBest = BestTotal(dealer);
  if (dealerBest > 21) return win;
  const int32_t best = BestTotal(hand);
  // Equal totals are not yet a push: at 21 a two-card blackjack beats a longer 21, on either side.
  if (best == dealerBest) {
    if (blackJack && !dealerBlackJack) return Payout::kBlackJack;
    if (blackJack && dealerBlackJack) return Payout::kPush;
    if (dealerBlackJack) return Payout::kLose;
    return Payout::kPush;
  }
  return best > dealerBest ? win : Payout::kLose;
}

const char* PayoutFlag(Payout payout) {
  switch (payout) {
    case Payout::kWin: return "WIN";
    case Payout::kBlackJack: return "WIN2.5";
    case Payout::kPush: return "PUSH";
    case Payout::kLose: break;
  }
  return "LOOSE";
}

Cents WinAmount(Payout payout, Cents stake) {
  switch (payout) {
    case Payout::kWin: return stake;
    // Multiplied before dividing, so 1001 gives 3003 / 2 = 1501.
    case Payout::kBlackJack: return stake * 3 / 2;
    default: return 0;
  }
}

Cents LossAmount(Cents stake, bool doubled, const CardHand& dealer) {
  // A doubled stake of 2000 loses 1000 here, which is the stake before doubling.
  return doubled && HalfLossApplies(dealer) ? stake / 2 : stake;
}

Cents InsuranceFor(Cents stake) { return stake / 2; }

Cents InsuranceWin(Cents insurance) { return 2 * insurance; }

// *bet is written only on kNone.
BetError ParseBet(const char* text, Cents minBet, Cents maxBet, Cents* bet) {
  if (!text) return BetError::kNotANumber;
  // What a "%lf" conversion would take: blanks, then a number.
  std::string_view view(text);
  while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front())))
    view.remove_prefix(1);
  while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back())))
    view.remove_suffix(1);
  char* end = nullptr;
  std::strtod(text, &end);
  // strtod decides only whether a number starts the text; its value is dropped. "10abc" therefore
  // passes here and fails below as out of range, while "abc" stops here.
  if (end == text || view.empty()) return BetError::kNotANumber;
  // Only a plain amount of whole cents counts: no nan, inf, sign or exponent.
  Cents cents = 0;
  if (!ParseCents(view, &cents) || !(minBet <= cents && cents <= maxBet))
    return BetError::kOutOfRange;
  *bet = cents;
  return BetError::kNone;
}

}  // namespace black_jack
