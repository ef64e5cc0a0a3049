// A client record of a card table for the kit's tests, with its roles.
#pragma once

#include <cstdint>
#include <string>

#include "shell/frame/frame.h"
#include "shell/card_table/card_table_form.h"

namespace card_table_test {

struct TableRecord {
  double bet = 0;
  double lastBet = 0;
  double money = 0;
  double minBet = 5;
  double maxBet = 500;
  char resultText[card_table::kResultTextBytes] = "";
  std::string statusString;
  int32_t deal = 0, newGame = 0, done = 0, quit = 0;
  int32_t cards[7] = {};
  int32_t slots[2] = {};
};

inline card_table::CardTableRoles RolesOfTable(void* record) {
  TableRecord* r = static_cast<TableRecord*>(record);
  card_table::CardTableRoles roles = card_table::NamedRoles(r);
  card_table::AddRequests(&roles, {&r->deal, &r->newGame, &r->done});
  card_table::AddRequests(&roles, r->cards);
  card_table::AddRequests(&roles, r->slots);
  return roles;
}

// Installs the form with the test record's roles and makes the record
// current, as the main loop publishes it; undone at the end.
class InstalledTable {
 public:
  explicit InstalledTable(const card_table::CardTableForm& form, TableRecord* record)
      : game_{form, RolesOfTable} {
    card_table::UseCardTable(&game_);
    ProgramFrame().clientState = record;
  }
  ~InstalledTable() {
    card_table::UseCardTable(nullptr);
    ProgramFrame().clientState = nullptr;
  }
  InstalledTable(const InstalledTable&) = delete;
  InstalledTable& operator=(const InstalledTable&) = delete;

 private:
  card_table::CardTableGame game_;
};

}  // namespace card_table_test
