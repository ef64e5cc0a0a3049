/*
 * Holds the one installed game descriptor and answers the kit's questions about it; with none
 * installed, callers get default values and null roles, so they need no check of their own.
 */
#include "shell/card_table/card_table_form.h"

namespace card_table {

const CardTableGame* cardTable = nullptr;

void UseCardTable(const CardTableGame* game) { cardTable = game; }

const CardTableForm& Form() {
  static constexpr CardTableForm kNoGame{};
  return cardTable ? cardTable->form : kNoGame;
}

namespace {
void AddRequest(CardTableRoles* roles, int32_t* flag) {
  // With 16 flags stored the list is full, and further ones are dropped without telling the
  // caller.
  if (roles->requestCount < 0 || roles->requestCount >= kMaxRequestFlags) return;
  roles->requests[roles->requestCount++] = flag;
}
}  // namespace

void AddRequests(CardTableRoles* roles, std::initializer_list<int32_t*> flags) {
  for (int32_t* flag : flags) AddRequest(roles, flag);
}

void AddRequests(CardTableRoles* roles, std::span<int32_t> flags) {
  for (int32_t& flag : flags) AddRequest(roles, &flag);
}

CardTableRoles RolesOf(void* record) {
  if (!record || !cardTable || !cardTable->rolesOf) return {};
  return cardTable->rolesOf(record);
}

}  // namespace card_table
