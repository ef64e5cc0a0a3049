// The account: the balance the game server books stakes and wins on, and the
// built-in table limits.
#pragma once

#include <cstddef>

// Result codes of the account and the record file.
enum : int {
  DB_OK = 0,
  DB_INVALID_DATA_ERR = -1,
  DB_NOT_UNIQUE_ERR = -2,
  DB_CUSTOMER_NOT_FOUND_ERR = -3,
  DB_INVALID_CONTENT_ERR = -4,
  DB_NO_CREDITCARD_ERR = -5,
  DB_ACCOUNT_NOT_ZERO_ERR = -6,
  DB_INVALID_CARD_ERR = -7,
  DB_NOT_ENOUGH_MONEY_ERR = -8,
  DB_NO_PROPERTY_ERR = -16,
  DB_NO_RECORD_ERR = -18,
};

struct GameLimit {
  const char* key;
  double value;
};
extern const GameLimit GameLimitTable[25];

extern double accountBalance;  // 3000.0 at start

int dbGetLimit(int user, const char* key, double* value);
int dbGetMoney(int user, double* value);
int dbAddMoney(int user, double amount);
int dbSubMoney(int user, double amount);

// The name of codes -8 to -1 ("DB_INVALID_DATA_ERR" ...), with -16 only when
// withNoProperty is set; "UNKNOWN DB ERROR" for any other code.
const char* DbErrorName(int code, bool withNoProperty = false);
