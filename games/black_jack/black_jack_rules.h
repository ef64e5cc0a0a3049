// Black Jack table rules as pure functions: card points, the best total, the
// dealer's drawing rule, the payout of a finished hand and the amounts a
// stake wins or loses. Money is in whole cents.
#pragma once

#include <cstdint>

#include "shell/account/money.h"
#include "shell/cards/card_hand.h"

namespace black_jack {

// Jack, queen and king count 10; every other card its value (an ace 1).
int32_t CardPoints(int32_t value);
bool IsTenValued(int32_t value);

// The hand's total of BlackJackTotals (a soft 21 reports 21).
int32_t HandTotal(const CardHand& hand);
// The soft total when there is one, else the total.
int32_t BestTotal(const CardHand& hand);

// The dealer's up card (slot 0); 0 without one.
int32_t UpCardValue(const CardHand& dealer);
// The dealer holds a blackjack and shows a ten-valued up card: a doubled
// hand that loses gives up only its first half.
bool HalfLossApplies(const CardHand& dealer);

// Two cards of equal points.
bool IsSplittablePair(const CardHand& hand);

// Whether the dealer draws at all after the player's hands are finished:
// not when the only hand busted or is a blackjack against an up card of 2 to
// 9, nor when both split hands busted.
bool DealerDraws(const CardHand& hand1, const CardHand& hand2, bool split, const CardHand& dealer);
// The dealer draws to 16 and stands on every 17, a soft 17 included.
bool DealerTakesCard(const CardHand& dealer);

// The payout factor of a finished hand: 0, 1 (push), 2 (even money) or 2.5
// (a blackjack). A hand of a split is never a blackjack.
enum class Payout : int32_t { kLose = 0, kPush = 1, kWin = 2, kBlackJack = 3 };
Payout WinFactor(const CardHand& hand, bool split, const CardHand& dealer);
// "LOOSE", "PUSH", "WIN", "WIN2.5".
const char* PayoutFlag(Payout payout);

// What a won stake adds to the balance: factor × stake − stake (a blackjack
// wins one and a half times the stake, cut to the cent); 0 for a push.
Cents WinAmount(Payout payout, Cents stake);
// What a lost stake takes: all of it, or half of it for a doubled hand
// under HalfLossApplies.
Cents LossAmount(Cents stake, bool doubled, const CardHand& dealer);
// Insurance is half the hand's stake, cut to the cent; it pays 2 to 1.
Cents InsuranceFor(Cents stake);
Cents InsuranceWin(Cents insurance);

// Reads a bet from a message: a number of whole cents within [minBet, maxBet].
enum class BetError { kNone, kNotANumber, kOutOfRange };
BetError ParseBet(const char* text, Cents minBet, Cents maxBet, Cents* bet);

}  // namespace black_jack
