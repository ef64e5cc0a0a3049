// The account: one balance and the built-in table limits.
#include "shell/account/account.h"

#include <cstring>

// One balance serves every user id: the functions below take a user but never tell two apart. It
// counts dollars in a double, so sums over many bookings can land slightly off a whole cent.
double accountBalance = 3000.0;

// Searched in this order; the first row with the key wins.
const GameLimit GameLimitTable[25] = {
    {"minBetBlackJack", 5},       {"maxBetBlackJack", 500},   {"minTableRoulette", 5},
    {"maxTableRoulette", 500},    {"minNrRoulette", 1},       {"maxNrRoulette", 100},
    {"minExternRoulette", 5},     {"maxExternRoulette", 500}, {"minBetCaribbeanStud", 5},
    {"maxBetCaribbeanStud", 500}, {"minBetPaiGowPoker", 5},   {"maxBetPaiGowPoker", 500},
    {"minBetCraps", 5},           {"minBetPropCraps", 2},     {"maxBetCraps", 500},
    {"maxOddsCraps", 3},          {"maxTableCraps", 500},     {"anyCraps", 65},
    {"ThreeOrElevenCraps", 35},   {"TwoOrTwelveCraps", 17},   {"FourOrTenCraps", 65},
    {"SixOrEightCraps", 50},      {"minBetBaccarat", 5},      {"maxBetBaccarat", 500},
    {"maxTableBaccarat", 500},
};

// Users other than 0 all get the same limits, as user is only checked against 0. The key must
// match in full and in case, and *value is written only on a hit, so a caller's default survives a
// miss.
int dbGetLimit(int user, const char* key, double* value) {
  if (user == 0 || !key || !value) return DB_INVALID_DATA_ERR;
  for (const GameLimit& limit : GameLimitTable) {
    if (std::strcmp(limit.key, key) == 0) {
      *value = limit.value;
      return DB_OK;
    }
  }
  return DB_NO_PROPERTY_ERR;
}

int dbGetMoney(int, double* value) {
  if (!value) return DB_INVALID_DATA_ERR;
  *value = accountBalance;
  return DB_OK;
}

// The sign is not checked: adding -200 to 100 gives -100 and still returns DB_OK.
int dbAddMoney(int, double amount) {
  accountBalance += amount;
  return DB_OK;
}

int dbSubMoney(int, double amount) {
  // Tested before the booking, so a refusal leaves the balance as it was. Taking exactly the whole
  // balance gives 0, which passes.
  if (accountBalance - amount < 0) return DB_NOT_ENOUGH_MONEY_ERR;
  accountBalance -= amount;
  return DB_OK;
}

const char* DbErrorName(int code, bool withNoProperty) {
  switch (code) {
    case DB_INVALID_DATA_ERR: return "DB_INVALID_DATA_ERR";
    case DB_NOT_UNIQUE_ERR: return "DB_NOT_UNIQUE_ERR";
    case DB_CUSTOMER_NOT_FOUND_ERR: return "DB_CUSTOMER_NOT_FOUND_ERR";
    case DB_INVALID_CONTENT_ERR: return "DB_INVALID_CONTENT_ERR";
    case DB_NO_CREDITCARD_ERR: return "DB_NO_CREDITCARD_ERR";
    case DB_ACCOUNT_NOT_ZERO_ERR: return "DB_ACCOUNT_NOT_ZERO_ERR";
    case DB_INVALID_CARD_ERR: return "DB_INVALID_CARD_ERR";
    case DB_NOT_ENOUGH_MONEY_ERR: return "DB_NOT_ENOUGH_MONEY_ERR";
    case DB_NO_PROPERTY_ERR:
      // Without the flag this leaves the switch and gets the same text as an unlisted code, as
      // DB_OK and DB_NO_RECORD_ERR do.
      if (withNoProperty) return "DB_NO_PROPERTY_ERR";
      break;
    default: break;
  }
  return "UNKNOWN DB ERROR";
}
