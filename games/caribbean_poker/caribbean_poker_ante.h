// The ante entry of the Caribbean Poker table: chips laid on the ante and
// taken off it, the re-ante, and the rules that keep the ante within the
// table limits and at most a third of the balance (the call takes two antes
// more).
#pragma once

namespace caribbean_poker {

// Adds (amount > 0) or removes (amount < 0) chips on the ante.
void PlaceAnteChip(double amount);
// Lays the last ante again, or a third of the balance when that is less.
void RepeatLastBet();
// Whether a press on the ante spot would lay a different ante.
int CanRepeatLastBet();
// The chip a right press on the ante spot takes off the ante: the smallest
// chip the ante is not a whole number of.
int TopChip(double ante);

}  // namespace caribbean_poker
