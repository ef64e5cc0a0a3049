// The Keno pay tables, the draw and the play and round texts.
#include "games/keno/keno_rules.h"

#include <cstdio>

#include "shell/frame/app_setup.h"

namespace keno {

// Rows by 10 - spots (the rows of 2 and 1 spots pay nothing), columns by
// misses. The $5 and $10 tables are the $1 table times 5 and 10, held at
// no more than 100000.
const int32_t KenoPayTable[3][kKenoMaxSpots][kKenoPayColumns] = {
    {
        {100000, 5000, 1000, 200, 20, 5},
        {90000, 5000, 500, 50, 5, 0},
        {80000, 1500, 100, 10, 0, 0},
        {12500, 250, 25, 5, 0, 0},
        {2000, 50, 10, 2, 0, 0},
        {400, 20, 5, 0, 0, 0},
        {100, 5, 2, 0, 0, 0},
        {50, 2, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0},
    },
    {
        {100000, 25000, 5000, 1000, 100, 25},
        {100000, 25000, 2500, 250, 25, 0},
        {100000, 7500, 500, 50, 0, 0},
        {62500, 1250, 125, 25, 0, 0},
        {10000, 250, 50, 10, 0, 0},
        {2000, 100, 25, 0, 0, 0},
        {500, 25, 10, 0, 0, 0},
        {250, 10, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0},
    },
    {
        {100000, 50000, 10000, 2000, 200, 50},
        {100000, 50000, 5000, 500, 50, 0},
        {100000, 15000, 1000, 100, 0, 0},
        {100000, 2500, 250, 50, 0, 0},
        {20000, 500, 100, 20, 0, 0},
        {4000, 200, 50, 0, 0, 0},
        {1000, 50, 20, 0, 0, 0},
        {500, 20, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0},
    },
};

// How many leading columns of a row can pay, indexed by spots: 10 spots pay for 0 to 5 misses, 3
// spots for 0 or 1. It must match the nonzero columns of all three tables and never exceed
// kKenoPayColumns.
const int32_t KenoPayDepth[kKenoMaxSpots + 1] = {0, 0, 0, 2, 3, 3, 4, 4, 4, 5, 6};

// KenoPayout picks its table from the same three bets by its own test, so a new bet has to be
// added there too.
bool IsKenoBet(int32_t bet) { return bet == 1 || bet == 5 || bet == 10; }
bool IsKenoRounds(int32_t rounds) { return rounds == 1 || rounds == 5 || rounds == 10; }

// Turns spots and hits into misses and looks the pay up. With 6 spots, 4 hits and a bet of 5,
// there are 2 misses, below the depth of 4, so table 1, row 4, column 2 gives 50.
int32_t KenoPayout(int32_t spots, int32_t hits, int32_t bet) {
  // Has to come first, since spots indexes KenoPayDepth below.
  if (spots < 1 || spots > kKenoMaxSpots) return 0;
  const int32_t misses = spots - hits;
  // Negative misses mean more hits than spots; the depth test also keeps the column inside the
  // row.
  if (misses < 0 || KenoPayDepth[spots] <= misses) return 0;
  const int table = bet == 1 ? 0 : bet == 5 ? 1 : bet == 10 ? 2 : -1;
  if (table < 0) return 0;
  return KenoPayTable[table][kKenoMaxSpots - spots][misses];
}

// Fills the places in order and draws a place again until it differs from all earlier ones. This
// ends only while kKenoDrawn is no more than kKenoNumbers, and Random() must not be negative for
// the range to start at 1.
void DrawKenoRound(int32_t (&drawn)[kKenoDrawn]) {
  for (int place = 0; place < kKenoDrawn; ++place) {
    bool repeat = true;
    while (repeat) {
      drawn[place] = Random() % kKenoNumbers + 1;
      repeat = false;
      for (int earlier = 0; earlier < place; ++earlier)
        repeat = repeat || drawn[earlier] == drawn[place];
    }
  }
}

// Unmarked places hold 0, which matches no drawn number, so they need no skipping.
int32_t CountHits(const int32_t (&numbers)[kKenoMaxSpots], const int32_t (&drawn)[kKenoDrawn]) {
  int32_t hits = 0;
  for (int32_t n : drawn) {
    bool marked = false;
    for (int32_t m : numbers) marked = marked || m == n;
    hits += marked ? 1 : 0;
  }
  return hits;
}

namespace {

// One decimal integer at *p, moved past it: an optional "-" and digits with
// no leading zero, within 32 bits.
bool ReadInteger(const char** p, int32_t* out) {
  // Works on a copy, so *p and *out change only on success.
  const char* q = *p;
  const bool negative = *q == '-';
  if (negative) ++q;
  if (*q < '0' || *q > '9') return false;
  // A lone "0" passes, "05" does not.
  if (*q == '0' && q[1] >= '0' && q[1] <= '9') return false;
  int64_t value = 0;
  for (; *q >= '0' && *q <= '9'; ++q) {
    value = value * 10 + (*q - '0');
    // Lets 2147483648 through for the sake of "-2147483648", and stops longer digit runs before
    // the 64-bit value can overflow.
    if (value > INT32_MAX + int64_t{1}) return false;
  }
  if (negative) value = -value;
  // Without a minus sign, 2147483648 is refused here.
  if (value > INT32_MAX || value < INT32_MIN) return false;
  *out = static_cast<int32_t>(value);
  *p = q;
  return true;
}

// Exactly count integers separated by single commas and nothing else.
template <int count>
bool ReadIntegerList(const char* text, int32_t (&values)[count]) {
  if (!text) return false;
  const char* p = text;
  for (int i = 0; i < count; ++i) {
    // No comma is expected before the first value.
    if (i > 0 && *p++ != ',') return false;
    if (!ReadInteger(&p, &values[i])) return false;
  }
  return *p == '\0';
}

}  // namespace

// Reads into a local array, so *out is untouched on failure. Only the form is checked here; bet,
// rounds and numbers have their own checks.
bool ParseKenoBetList(const char* text, KenoBetList* out) {
  if (!out) return false;
  int32_t values[3 + kKenoMaxSpots];
  if (!ReadIntegerList(text, values)) return false;
  out->spots = values[0];
  out->bet = values[1];
  out->rounds = values[2];
  for (int i = 0; i < kKenoMaxSpots; ++i) out->numbers[i] = values[3 + i];
  return true;
}

int32_t MarkedCount(const int32_t (&numbers)[kKenoMaxSpots]) {
  int32_t count = 0;
  for (int32_t n : numbers) count += n != 0 ? 1 : 0;
  return count;
}

// Zeros are unmarked places and may repeat; any other number may appear once.
bool MarkedNumbersValid(const int32_t (&numbers)[kKenoMaxSpots]) {
  bool seen[kKenoNumbers + 1] = {};
  for (int32_t n : numbers) {
    if (n == 0) continue;
    // The range tests must precede seen[n], which they keep in bounds.
    if (n < 1 || n > kKenoNumbers || seen[n]) return false;
    seen[n] = true;
  }
  return true;
}

// Writes the order ParseKenoBetList reads: spots, bet, rounds, then every place, zeros included.
std::string FormatBetList(const KenoBetList& list) {
  std::string out = std::to_string(list.spots) + "," + std::to_string(list.bet) + "," +
                    std::to_string(list.rounds);
  for (int32_t n : list.numbers) out += "," + std::to_string(n);
  return out;
}

bool ParseKenoWinList(const char* text, KenoWinList* out) {
  if (!out) return false;
  int32_t values[kKenoDrawn + 2];
  if (!ReadIntegerList(text, values)) return false;
  for (int i = 0; i < kKenoDrawn; ++i) out->drawn[i] = values[i];
  out->hits = values[kKenoDrawn];
  out->pay = values[kKenoDrawn + 1];
  return true;
}

// Unlike MarkedNumbersValid, this refuses 0, as every place must hold a drawn number.
bool DrawnNumbersValid(const int32_t (&drawn)[kKenoDrawn]) {
  bool seen[kKenoNumbers + 1] = {};
  for (int32_t n : drawn) {
    if (n < 1 || n > kKenoNumbers || seen[n]) return false;
    seen[n] = true;
  }
  return true;
}

std::string FormatWinList(const int32_t (&drawn)[kKenoDrawn], int32_t hits, int32_t pay) {
  std::string out;
  char number[16];
  for (int32_t n : drawn) {
    // The longest value, "-2147483648,", takes 13 bytes with its terminator. The comma after the
    // last drawn number separates it from the hits.
    std::snprintf(number, sizeof number, "%i,", n);
    out += number;
  }
  std::snprintf(number, sizeof number, "%i,%i", hits, pay);
  out += number;
  return out;
}

}  // namespace keno
