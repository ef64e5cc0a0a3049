// The settlement of a roll on the table: the losing stacks fly to the house,
// the winning bets show their payouts and fly to the winnings pile, a come
// or don't-come bet moves chip by chip onto its number; and, when the player
// leaves, the stacks fly back to the player or to the house. Each step is
// called once per frame: 0 while it runs, 1 when done; with the animations
// option off it does all its work in its first call.
#pragma once

#include "games/craps/craps_layout.h"

namespace craps {

inline constexpr int kListEnd = 999;
// Room for every bet and the end mark: a come-out seven on a crowded table
// decides more than thirty bets, and nothing may be written past the end.
inline constexpr int kBetListRoom = 68;
extern int wonList[kBetListRoom];   // paid and returned bets, in bet order
extern int lostList[kBetListRoom];  // lost bets, in bet order

// Frames of the flights, and where the stacks fly.
inline constexpr int kLoserFlightFrames = 20;
inline constexpr int kPayShowFrames = 30;
inline constexpr int kPayFlightFrames = 15;
inline constexpr int kReturnFlightFrames = 7;
inline constexpr int kCollectFlightFrames = 10;
inline constexpr craps_layout::Point kLosersGoTo{631, 118};
inline constexpr craps_layout::Point kReturnsGoTo{98, 305};
inline constexpr craps_layout::Point kCollectedGoTo{624, 124};
inline constexpr craps_layout::Rect kPileArea{358, 356, 90, 100};
inline constexpr craps_layout::Point kPilePlace[3]{{410, 427}, {388, 419}, {432, 435}};

// Builds the lists and totals of the roll in the current record, sets up the
// come and don't-come moves, draws the puck and redraws the stacks.
void SettleTable();
int TakeLosersStep();
int PayWinnersStep();
int ComeBetMoveStep(int amount, int target);
int DontComeMoveStep(int amount, int target);
int ReturnBetsStep();
int CollectBetsQuitStep();
// The winnings pile of a total at its places (the pile area cleared first):
// one stack below 5000, two below 10000, three below 20000, none above.
void DrawWinningsPile(float total);
// Every step back to its start-up state.
void ResetSettlementSteps();

}  // namespace craps
