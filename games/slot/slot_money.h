// The money moves of the machine's buttons and keys: money inserted, cashed
// out and carried to another machine, coins bet, the spin and the lever.
// The money lives in the client alone until a spin: the server books only
// each spin's net. Every move works in whole cents (the record's credits are
// coins of the denomination, so a $1 note in the $5 machine is 0.2 of a
// coin), so that the balance and the machine's credits and bet always add
// up to what the server holds. A move acts only while the machine is open;
// it returns true when it changed the machine.
#pragma once

#include <cstdint>

#include "shell/account/money.h"

namespace slot {

struct SlotClientState;

// The machine takes its buttons: not locked, and the protocol waits for a
// bet or a spin.
bool MachineOpen(const SlotClientState* s);

// ---- Whole cents ------------------------------------------------------------
// One coin of the current machine.
Cents CoinCents();
// A number of coins of the current machine.
Cents CoinsCents(double coins);
// The credits in the machine.
Cents CreditCents(const SlotClientState* s);
// The balance, the credits and the coins bet: what the server holds.
Cents PlayerCents(const SlotClientState* s);
// Sets the credits to this many cents' worth of coins.
void SetCreditCents(SlotClientState* s, Cents cents);

// ---- The moves ----------------------------------------------------------------
// Insert $1, $5, $25, $100 or $500 that the balance covers.
bool InsertMoney(SlotClientState* s, int dollars);
// Credits and bet back into the balance; the whole coins drop.
bool CashOut(SlotClientState* s);
// One more coin (up to three) from whole credits.
bool BetOne(SlotClientState* s);
// The bet made up to three coins, with three credits in the machine; with
// "Spin on betmax" the spin starts at once.
bool BetThree(SlotClientState* s);
// The Spin button and the Enter key, with a coin or more bet.
bool PressSpin(SlotClientState* s);
// The lever, with a coin or more bet: the spin follows from its pull.
bool PullLever(SlotClientState* s);
// The Space key: the last spin's bet laid again from the credits; a box
// when they do not cover it.
bool BetAgain(SlotClientState* s);
// Another machine (a denomination the server plays): the machine's credits
// and bet go back as dollars, and the whole dollars of them come into the
// new machine as its coins.
bool ChangeMachine(SlotClientState* s, double denomination);

}  // namespace slot
