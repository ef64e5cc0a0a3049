// The banker's house way: which two of its seven cards go into the two-card
// hand. The pattern of the seven ranks and their straights and flushes
// choose a rule, and the rule picks the two cards. Fixed tables, nothing
// random.
#pragma once

#include <cstdint>

#include "games/pai_gow_poker/pai_gow_house_way_tables.h"
#include "games/pai_gow_poker/pai_gow_seven_cards.h"

namespace pai_gow {

// What the house way worked out, as the saved record keeps it.
struct HouseWayNotes {
  SevenCardPattern pattern;
  int32_t analysis[8] = {};
};

// The banker's two-card hand as p * 10 + q, p and q its positions (0..6,
// different) in dealt order.
int HouseWay(const SevenCards& banker, HouseWayNotes* notes = nullptr);

}  // namespace pai_gow
