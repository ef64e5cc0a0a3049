// The stake ledger of a Black Jack round. Stakes are only recorded when
// placed (each tested against the balance); the account is booked when a
// stake is won or lost. Results are 0 or an account error code.
#pragma once

#include "games/black_jack/black_jack_rules.h"
#include "games/black_jack/black_jack_server.h"

namespace black_jack {

// 1 when the balance covers the open stakes and the amount, else 0.
int CanCoverStake(const BlackJackServerState& s, int user, Cents amount);
// The balance less the open stakes.
int MoneyLeft(const BlackJackServerState& s, int user, Cents* out);

int PlaceStake1(BlackJackServerState* s, int user, Cents amount);
int PlaceStake2(BlackJackServerState* s, int user, Cents amount);
int PlaceInsurance1(BlackJackServerState* s, int user, Cents amount);
// Raise the hand's stake to amount (twice the old stake).
int DoubleStake1(BlackJackServerState* s, int user, Cents amount);
int DoubleStake2(BlackJackServerState* s, int user, Cents amount);

// Whether each hand was doubled: the first split hand by the state kept
// when the second began.
bool Hand1Doubled(const BlackJackServerState& s);
bool Hand2Doubled(const BlackJackServerState& s);

int WinStake1(BlackJackServerState* s, int user, Payout payout);
int WinStake2(BlackJackServerState* s, int user, Payout payout);
int LoseStake1(BlackJackServerState* s, int user);
int LoseStake2(BlackJackServerState* s, int user);
int WinInsurance1(BlackJackServerState* s, int user);
int WinInsurance2(BlackJackServerState* s, int user);
int LoseInsurance1(BlackJackServerState* s, int user);
int LoseInsurance2(BlackJackServerState* s, int user);

// An abandoned round loses every open stake: hand 1, hand 2, then both
// insurances.
void ForfeitStakes(BlackJackServerState* s, int user);

}  // namespace black_jack
