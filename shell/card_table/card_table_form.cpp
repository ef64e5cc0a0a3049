#include "shell/card_table/card_table_form.h"

namespace card_table {

const CardTableGame* cardTable = nullptr;

void UseCardTable(const CardTableGame* game) { cardTable = game; }

const CardTableForm& Form() {
  static constexpr CardTableForm kReference = kPaiGowPokerTable;
  return cardTable ? cardTable->form : kReference;
}

CardTableRoles RolesOf(void* record) {
  if (!record || !cardTable || !cardTable->rolesOf) return {};
  return cardTable->rolesOf(record);
}

}  // namespace card_table
