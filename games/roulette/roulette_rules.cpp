// The odds and winning-spot tables, built once from the layout, and the
// bet and win lists of a spin.
#include "games/roulette/roulette_rules.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "shell/frame/app_setup.h"

namespace roulette {

namespace {

// Odds of the twelve places of an inside row.
constexpr int32_t kInsideOdds[12] = {35, 17, 35, 17, 35, 11, 17, 8, 17, 8, 17, 5};
// The last row (34, 35, 36) has its straights, splits and street only.
constexpr int kLastRowPlaces = 6;

constexpr std::array<int32_t, kSpotSlots> BuildOdds() {
  std::array<int32_t, kSpotSlots> odds{};
  for (int r = 0; r < kInsideRows; ++r) {
    const int places = r == kInsideRows - 1 ? kLastRowPlaces : 12;
    for (int k = 0; k < places; ++k) odds[InsideSpot(r, k)] = kInsideOdds[k];
  }
  for (BetSpot id = kFirstColumn; id < kLow; ++id) odds[id] = 2;  // columns and dozens
  for (BetSpot id = kLow; id <= kHigh; ++id) odds[id] = 1;
  odds[kZero] = 35;
  odds[kZeroDoubleZero] = 17;
  odds[kDoubleZero] = 35;
  odds[kFiveNumbers] = 6;
  return odds;
}

using Row = std::array<BetSpot, kWinningRowSize>;

struct RowBuilder {
  Row row{};
  int count = 0;
  constexpr void Add(BetSpot id) { row[count++] = id; }
};

// A result n in 1 .. 36 in layout row r and column c: the inside spots
// around it by layout row from the top, the six-lines and street of the
// first two columns, the five numbers for 1 to 3, then the outside bets.
constexpr Row BuildNumberRow(int n) {
  const int r = (n - 1) / 3;
  const int c = (n - 1) % 3;
  constexpr int kAround[3][3] = {{6, 7, -1}, {7, 8, 9}, {9, 10, 11}};
  constexpr int kOwn[3][3] = {{0, 1, -1}, {1, 2, 3}, {3, 4, 5}};
  RowBuilder b;
  auto addPlaces = [&b](int row, const int(&places)[3]) {
    for (int k : places) {
      if (k >= 0) b.Add(InsideSpot(row, k));
    }
  };
  if (r > 0) addPlaces(r - 1, kAround[c]);
  addPlaces(r, kOwn[c]);
  if (r < kInsideRows - 1) addPlaces(r, kAround[c]);
  if (c < 2) {
    if (r > 0) b.Add(InsideSpot(r - 1, 11));
    b.Add(InsideSpot(r, 5));
    if (r < kInsideRows - 1) b.Add(InsideSpot(r, 11));
  }
  if (n <= 3) b.Add(kFiveNumbers);
  b.Add(n <= 18 ? kLow : kHigh);
  b.Add(kFirstDozen + (n - 1) / 12);
  b.Add(n % 2 == 0 ? kEven : kOdd);
  b.Add(kRedNumbers[n] ? kRed : kBlack);
  b.Add(kFirstColumn + c);
  return b.row;
}

constexpr std::array<Row, kResults> BuildWinning() {
  std::array<Row, kResults> rows{};
  rows[0] = Row{kZero, kZeroDoubleZero, kFiveNumbers};
  rows[kDoubleZeroResult] = Row{kZeroDoubleZero, kDoubleZero, kFiveNumbers};
  for (int n = 1; n <= 36; ++n) rows[n] = BuildNumberRow(n);
  return rows;
}

// A decimal number of at most ten digits followed by a comma; p moves past
// the comma. False at the end of the text or before any other character.
bool ReadNumber(const char*& p, int64_t* out) {
  int64_t value = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (++digits > 10) return false;
    value = value * 10 + (*p - '0');
  }
  if (digits == 0) return false;
  *out = value;
  if (*p != ',') return false;
  ++p;
  return true;
}

// A number of a list that may be its last: a decimal number of at most ten
// digits, followed by a comma (p moves past it) or by the end of the text.
bool ReadListEnd(const char*& p, int64_t* out) {
  const char* start = p;
  if (ReadNumber(p, out)) return true;
  p = start;
  int64_t value = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (++digits > 10) return false;
    value = value * 10 + (*p - '0');
  }
  if (digits == 0 || *p != '\0') return false;
  *out = value;
  return true;
}

}  // namespace

const std::array<int32_t, kSpotSlots> SpotOddsTable = BuildOdds();
const std::array<Row, kResults> WinningSpotTable = BuildWinning();

bool ParseBetList(const char* text, int32_t (&bets)[kSpotSlots], int64_t* total) {
  if (!text) return false;
  int32_t read[kSpotSlots] = {};
  int64_t sum = 0;
  const char* p = text;
  for (;;) {
    int64_t id = 0;
    int64_t amount = 0;
    if (!ReadNumber(p, &id)) return false;
    if (id == 0) {
      // The closing "0,0", with or without its comma, ends the text.
      if (p[0] != '0') return false;
      ++p;
      if (*p == ',') ++p;
      if (*p != '\0') return false;
      break;
    }
    if (!ReadNumber(p, &amount)) return false;
    if (!IsBetSpot(static_cast<BetSpot>(id)) || read[id] != 0) return false;
    if (amount < 1 || amount > kMaxSpotAmount) return false;
    read[id] = static_cast<int32_t>(amount);
    sum += amount;
  }
  std::memcpy(bets, read, sizeof read);
  *total = sum;
  return true;
}

std::string BuildBetList(const int32_t (&bets)[kSpotSlots]) {
  std::string list;
  char pair[32];
  for (BetSpot id = kFirstSpot; id <= kLastSpot; ++id) {
    if (bets[id] <= 0) continue;
    std::snprintf(pair, sizeof pair, "%i,%i,", id, bets[id]);
    list += pair;
  }
  return list + "0,0";
}

bool ParseWinList(const char* text, WinList* out) {
  if (!text) return false;
  WinList read;
  const char* p = text;
  int64_t result = -1;
  if (!ReadNumber(p, &result) || result >= kResults) return false;
  read.result = static_cast<int32_t>(result);
  for (;;) {
    int64_t id = 0;
    int64_t win = 0;
    if (!ReadListEnd(p, &id)) return false;
    if (id == 0) {
      // The closing "0,0": its second 0 may be left out.
      if (*p != '\0' && (!ReadListEnd(p, &win) || win != 0 || *p != '\0')) return false;
      break;
    }
    if (p[-1] != ',' || !ReadListEnd(p, &win)) return false;
    if (win == 0) {
      if (*p != '\0') return false;
      break;
    }
    if (p[-1] != ',') return false;
    if (!IsBetSpot(static_cast<BetSpot>(id)) || read.wins[id] != 0) return false;
    if (win > kMaxSpotAmount * 35) return false;
    read.wins[id] = win;
  }
  *out = read;
  return true;
}

SpinOutcome SettleSpin(int32_t result, const int32_t (&bets)[kSpotSlots]) {
  SpinOutcome out;
  out.result = result;
  if (result < 0 || result >= kResults) return out;
  char pair[48];
  std::snprintf(pair, sizeof pair, "%i,", result);
  out.winList = pair;
  for (BetSpot id : WinningSpotTable[result]) {
    if (id == 0) break;
    const int64_t bet = bets[id];
    if (bet == 0) continue;
    out.returned += (SpotOddsTable[id] + 1) * bet;
    std::snprintf(pair, sizeof pair, "%i,%lld,", id,
                  static_cast<long long>(bet * SpotOddsTable[id]));
    out.winList += pair;
  }
  out.winList += "0,0";
  return out;
}

int32_t DrawResult() { return Random() % kResults; }

}  // namespace roulette
