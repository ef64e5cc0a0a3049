// The fixed tables of the house way.
#include "games/pai_gow_poker/pai_gow_house_way_tables.h"

#include <string_view>

#include "games/pai_gow_poker/pai_gow_cards.h"

namespace pai_gow {

namespace {

int32_t RankOfLetter(char c) {
  switch (c) {
    case 'A': return kAce;
    case 'K': return kKing;
    case 'Q': return kQueen;
    case 'J': return kJack;
    case 'T': return kTen;
    default: return c >= '2' && c <= '9' ? c - '0' : 0;
  }
}

// Two pair (Table B). Rows: the high pair; columns: the low pair K down to 2.
// "SN": split when the best single is below S, or is S with the next single
// at most N; ".": always split; "-": no such hand.
struct TableBRow {
  int32_t high;
  const char* entries;
};
constexpr TableBRow kTableB[] = {
    {kAce, ".  .  .  .  .  .  .  .  .  .  .  ."},    {kKing, "-  .  .  .  .  .  .  .  AJ .  .  ."},
    {kQueen, "-  -  .  .  AJ AJ AJ AJ AT A9 A8 A7"}, {kJack, "-  -  -  AQ AT AT AT A9 A7 A2 A2 A3"},
    {kTen, "-  -  -  -  A8 A9 A5 A2 A2 KJ KJ KJ"},   {9, "-  -  -  -  -  A2 A2 KJ KJ KJ KT K8"},
    {8, "-  -  -  -  -  -  KJ KJ KT KT K4 K3"},      {7, "-  -  -  -  -  -  -  KT K9 K2 K2 K3"},
    {6, "-  -  -  -  -  -  -  -  K2 K2 K2 QT"},      {5, "-  -  -  -  -  -  -  -  -  QT Q9 Q9"},
    {4, "-  -  -  -  -  -  -  -  -  -  Q5 Q3"},      {3, "-  -  -  -  -  -  -  -  -  -  -  J9"},
};

// Full house with an ace as best single (Table C). Rows: the pair (the first
// row holds aces down to nines); columns: the three, A down to 2. A rank:
// the two singles go in front when the next single is at least that rank;
// ".": the pair always goes in front; "-": no such hand.
struct TableCRow {
  int32_t lowestPair;
  const char* entries;
};
constexpr TableCRow kTableC[] = {
    {9, "- . . . . . . . . . . . ."}, {8, ". . . . . . - . . . K K K"},
    {7, ". . . . . . . - K K K K K"}, {6, ". . . . . K K K - K K Q Q"},
    {5, ". . K K K K K K K - Q Q Q"}, {4, ". Q K K K K K K Q Q - J J"},
    {3, ". Q K K Q Q Q Q Q Q Q - T"}, {2, ". J J Q Q Q Q Q J J J T -"},
};

// The entry in column `column` of a row of space-separated entries.
std::string_view Entry(const char* row, int column) {
  std::string_view text(row);
  int index = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = i;
    while (end < text.size() && text[end] != ' ') ++end;
    if (end > i && index++ == column) return text.substr(i, end - i);
    i = end;
  }
  return {};
}

}  // namespace

bool FullHouseSinglesInFront(int32_t pair, int32_t three, int32_t nextSingle) {
  for (const TableCRow& row : kTableC) {
    if (pair < row.lowestPair) continue;
    const std::string_view e = Entry(row.entries, kAce - three);
    if (e.size() != 1 || e[0] == '.' || e[0] == '-') return false;
    return nextSingle >= RankOfLetter(e[0]);
  }
  return false;
}

bool FourOfAKindSplits(int32_t four, int32_t e, int32_t d) {
  switch (four) {
    case kAce: return true;
    case kKing: return e < kAce || d < kQueen;
    case kQueen: return e < kAce || d < kTen;
    case kJack: return e < kAce || d == 2;
    case kTen: return e < kKing || (e == kKing && d < kQueen);
    case 9: return e < kKing || (e == kKing && d == 2);
    case 8: return e < kQueen || (e == kQueen && d < kJack);
    case 7: return e < kQueen || (e == kQueen && d == 2);
    default: return false;
  }
}

bool AceAndSecondInFront(int32_t p, int32_t x, int32_t h2) {
  switch (h2) {
    case kJack: return (p == 9 && x <= 7) || (p == 10 && x < 10);
    case kQueen:
      return (p == 8 && x <= 9) || (p == 9 && x <= 10) || ((p == 10 || p == 11) && x < p);
    case kKing:
      return ((p == 7 || p == 8) && x <= 10) || ((p == 9 || p == 10) && x <= 11) ||
             (p == 11 && x < 11) || p == 12;
    default: return false;
  }
}

bool SplitTwoPair(int32_t highPair, int32_t lowPair, int32_t bestSingle, int32_t nextSingle) {
  for (const TableBRow& row : kTableB) {
    if (row.high != highPair) continue;
    const std::string_view e = Entry(row.entries, kKing - lowPair);
    if (e.size() != 2) return true;  // "." always splits; "-" is no such hand
    const int32_t s = RankOfLetter(e[0]), n = RankOfLetter(e[1]);
    return bestSingle < s || (bestSingle == s && nextSingle <= n);
  }
  return true;
}

}  // namespace pai_gow
