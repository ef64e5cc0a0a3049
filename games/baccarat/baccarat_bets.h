// The bet entry of the Baccarat table: chips laid on Player, Banker and Tie
// and taken off them within the table's limits, and the last round's stakes
// laid again.
#pragma once

namespace baccarat {

// Adds (amount > 0) or removes (amount < 0) chips on an area (10 Player,
// 11 Banker, 12 Tie); 1 when the stakes changed.
int PlaceBaccaratChip(double amount, int area);

// Whether Space would lay the last round's stakes again: betting is open, a
// last stake is not 0, the balance covers them, and one differs from the
// stake now on its area.
int CanRepeatLastBet();
// Lays the last round's stakes again; the chips are pressed as they would be
// laid by hand, so that a restore's replay lays the same stakes.
void RepeatLastBet();
// 1 while RepeatLastBet presses the chips: the area presses then lay nothing.
int LayingLastBet();

// The biggest chip an amount holds: 4 from 500, ... 0 from 1; -1 below 1.
int ChipIndexForAmount(double amount);

}  // namespace baccarat
