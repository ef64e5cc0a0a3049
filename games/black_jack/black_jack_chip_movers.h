// The chips on the table: the stake stacks drawn into the background at
// their spots, and the chip movers that fly rendered stacks between the
// spots, the dealer's tray and the player's corner.
#pragma once

#include "games/black_jack/black_jack_view.h"

namespace black_jack {

struct BlackJackClientState;

// The six stakes of the record at their spots (the split ones once the hands
// were split), after the stacks standing were erased.
void DrawBetStacks(const BlackJackClientState* s);
void EraseBetStacks();
// The movers of one point of the round, from the record's stakes and results
// and the stacks standing; StepChipMovers runs them (1 when all are done).
void StartChipMoves(ChipMoves moves, const BlackJackClientState* s);
int StepChipMovers();
void ClearMovers();
void RestoreTrayArea();

}  // namespace black_jack
