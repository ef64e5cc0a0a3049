// A card table's client record as the kit takes it on: made current with a
// fresh chip jitter table and the balance display's chips, and its roles
// read from fields that carry the roles' own names.
#pragma once

#include <initializer_list>

#include "shell/card_table/card_table_form.h"

namespace card_table {

// A new client record's table: the game is installed for the kit, the chip
// jitter table refilled, and the balance display enables the table's chip
// buttons (firstChipButton on, one a chip, smallest first) only while
// betting is open. The rest of the balance display stays as it is.
void StartClientRecord(const CardTableGame* game, int firstChipButton);

// The roles of a record whose fields carry the roles' names (bet, lastBet,
// money, minBet, maxBet, resultText, statusString), with these request flags
// in their order (the first kMaxRequestFlags of them).
template <class Client>
CardTableRoles NamedRoles(Client* s, std::initializer_list<int32_t*> requests) {
  CardTableRoles roles;
  roles.bet = &s->bet;
  roles.lastBet = &s->lastBet;
  roles.money = &s->money;
  roles.minBet = &s->minBet;
  roles.maxBet = &s->maxBet;
  roles.resultText = s->resultText;
  roles.statusString = &s->statusString;
  for (int32_t* flag : requests) {
    if (roles.requestCount == kMaxRequestFlags) break;
    roles.requests[roles.requestCount++] = flag;
  }
  return roles;
}

}  // namespace card_table
