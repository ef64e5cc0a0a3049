// Field-by-field reading and writing of the saved Pai Gow Poker server record.
#include "games/pai_gow_poker/pai_gow_server_record.h"

#include <cstring>

#include "shell/account/money.h"
#include "shell/record/little_endian.h"
#include "shell/kits/server_kit.h"
#include "shell/kits/name_first_record.h"
#include "shell/kits/saved_fields.h"

namespace pai_gow {

// The shell takes the name from offset 0 and the state from offset 16 through this layout, so both
// must stay equal to kGameName and kState below. Moving either field alone would let the shell
// read other bytes than the writer put there.
const ServerRecordLayout kPaiGowServerLayout = NameFirstLayout(kPaiGowRecordSize, kPaiGowRecordKey);

namespace {

// Field offsets of the saved layout.
enum : size_t {
  kGameName = 0,
  kState = 16,
  // The state is one 4-byte word, so 20..23 stay unused and the 8-byte amounts start at 24.
  kMinBet = 24,
  kMaxBet = 32,
  kBet = 40,
  kWin = 48,
  kMoney = 56,
  kPlayerCards = 64,
  kBankerCards = 92,
  // The banker's codes end at 92 + 7 * 4 = 120; bytes 120..123 are padding, not data.
  kPlayerRanks = 124,
  kPlayerSuits = 152,
  kBankerRanks = 180,
  kBankerSuits = 208,
  kLastValue = 236,
  kBankerPattern = 248,
  kBankerAnalysis = 260,
  kLowFirst = 292,
  kLowSecond = 296,
  kOutcome = 300,
  kHighWon = 304,
  // The last word ends at 308 + 4 = 312, which must remain kPaiGowRecordSize.
  kLowWon = 308,
};

// Limits, stake and win lie within the amount range; the balance within the
// account's.
constexpr saved_fields::CentsAt<PaiGowServerState> kAmounts[] = {
    {kMinBet, &PaiGowServerState::minBet},
    {kMaxBet, &PaiGowServerState::maxBet},
    {kBet, &PaiGowServerState::bet},
    {kWin, &PaiGowServerState::win},
    {kMoney, &PaiGowServerState::money, kMaxBalanceCents},
};

// Writer and reader share this table, so a field keeps one offset in both directions.
// PositionsAreSound and NotesAreSound judge the values after reading.
constexpr saved_fields::WordAt<PaiGowServerState> kWords[] = {
    {kLowFirst, &PaiGowServerState::lowFirst}, {kLowSecond, &PaiGowServerState::lowSecond},
    {kOutcome, &PaiGowServerState::outcome},   {kHighWon, &PaiGowServerState::highWon},
    {kLowWon, &PaiGowServerState::lowWon},
};

using saved_fields::GetWordRun;
using saved_fields::PutWordRun;

// Both ends count as inside.
bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

bool AllZero(const int32_t* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (values[i] != 0) return false;
  }
  return true;
}

// The states between a round's deal and the next "BEGINPLAY" or the end.
bool RoundIsDealt(int32_t state) {
  // This relies on the state numbers being consecutive within each range; a state inserted between
  // them is treated as dealt.
  return InRange(state, kSendBeginPlay, kSendEndPlay) || InRange(state, kSendLeave, kFinish);
}

bool SameCards(const SevenCards& a, const SevenCards& b) {
  return std::memcmp(a.rank, b.rank, sizeof a.rank) == 0 &&
         std::memcmp(a.suit, b.suit, sizeof a.suit) == 0;
}

// Accepts either cards that are all zero, in a state without a deal, or a full set of fourteen.
// Cards left from a finished round pass in any state, because the next deal overwrites them.
bool CardsAreSound(const PaiGowServerState& s) {
  const bool neverDealt = AllZero(s.playerCards, kHandSize) && AllZero(s.bankerCards, kHandSize) &&
                          AllZero(s.player.rank, kHandSize) && AllZero(s.player.suit, kHandSize) &&
                          AllZero(s.banker.rank, kHandSize) && AllZero(s.banker.suit, kHandSize);
  // Code 0 is a real card, but fourteen zeros would be duplicates, so all zeros can stand for
  // "never dealt".
  if (neverDealt) return !RoundIsDealt(s.state);
  int32_t all[2 * kHandSize];
  std::memcpy(all, s.playerCards, sizeof s.playerCards);
  std::memcpy(all + kHandSize, s.bankerCards, sizeof s.bankerCards);
  for (int i = 0; i < 2 * kHandSize; ++i) {
    // The range is checked here, before CardsFromCodes below works on the codes.
    if (!IsCardCode(all[i])) return false;
    for (int j = 0; j < i; ++j) {
      if (all[j] == all[i]) return false;
    }
  }
  // Ranks and suits are saved beside the codes, so they are derived again and must agree.
  return SameCards(s.player, CardsFromCodes(s.playerCards)) &&
         SameCards(s.banker, CardsFromCodes(s.bankerCards));
}

bool AmountsAreSound(const PaiGowServerState& s) {
  if (s.minBet < 0 || s.minBet > s.maxBet) return false;
  // The stake must be present from the deal's answer onwards. In other states it may be 0, or a
  // value within the limits, such as the one left by a refused debit.
  const bool betTaken = InRange(s.state, kSendFirstDeal, kSendEndPlay);
  const bool betInLimits = s.bet > 0 && s.bet >= s.minBet && s.bet <= s.maxBet;
  if (betTaken ? !betInLimits : (s.bet != 0 && !betInLimits)) return false;
  // A pending win must be exactly what the stake pays: a bet of 2500 allows 0 or 4875 and nothing
  // else.
  return s.win == 0 || (s.bet > 0 && s.win == WinOfStake(s.bet));
}

bool PositionsAreSound(const PaiGowServerState& s) {
  const int32_t a = s.lowFirst, b = s.lowSecond;
  if (!InRange(a, 0, kHandSize) || !InRange(b, 0, kHandSize)) return false;
  // Here the positions are still as received, 1..7; the upper end was checked above.
  if (s.state == kCheckSplit) return a != b && a >= 1 && b >= 1;
  // From the showdown on they are array indexes, so 7 would point past the seventh card.
  if (InRange(s.state, kShowdown, kSendEndPlay)) return a != b && a < kHandSize && b < kHandSize;
  // In the other states the pair is a leftover or still 0,0, so equal values are fine.
  return true;
}

bool NotesAreSound(const PaiGowServerState& s) {
  const HandValue& v = s.lastValue;
  const SevenCardPattern& p = s.bankerNotes.pattern;
  if (!InRange(v.type, kNoPair, kFiveAces) || !InRange(v.primary, 0, 15) ||
      !InRange(v.secondary, 0, kAce)) {
    return false;
  }
  if (!InRange(p.pattern, kNoPairs, kFiveAcesAndPair) || !InRange(p.primary, 0, kAce) ||
      !InRange(p.secondary, 0, kAce)) {
    return false;
  }
  // The first word is a category with its own range; the seven after it share 0..15.
  if (!InRange(s.bankerNotes.analysis[0], kNoStraightOrFlush, kStraightAndFlush)) return false;
  for (int i = 1; i < 8; ++i) {
    if (!InRange(s.bankerNotes.analysis[i], 0, 15)) return false;
  }
  return InRange(s.outcome, kPlayerWins, kPush) && InRange(s.highWon, 0, 1) &&
         InRange(s.lowWon, 0, 1);
}

}  // namespace

void WritePaiGowServerRecord(const PaiGowServerState& s, uint8_t (&out)[kPaiGowRecordSize]) {
  // Clearing first gives the padding fixed bytes, so equal states give equal records.
  std::memset(out, 0, sizeof out);
  server_kit::WriteGameName(s.gameName, out + kGameName);
  PutI32(out + kState, s.state);
  saved_fields::PutCents(out, s, kAmounts);
  PutWordRun(out + kPlayerCards, s.playerCards);
  PutWordRun(out + kBankerCards, s.bankerCards);
  PutWordRun(out + kPlayerRanks, s.player.rank);
  PutWordRun(out + kPlayerSuits, s.player.suit);
  PutWordRun(out + kBankerRanks, s.banker.rank);
  PutWordRun(out + kBankerSuits, s.banker.suit);
  const SevenCardPattern& p = s.bankerNotes.pattern;
  // Copying into arrays fixes the saved order of the members, whatever their order in the struct.
  const int32_t value[3] = {s.lastValue.type, s.lastValue.primary, s.lastValue.secondary};
  const int32_t pattern[3] = {p.pattern, p.primary, p.secondary};
  PutWordRun(out + kLastValue, value);
  PutWordRun(out + kBankerPattern, pattern);
  PutWordRun(out + kBankerAnalysis, s.bankerNotes.analysis);
  saved_fields::PutWords(out, s, kWords);
}

bool ReadPaiGowServerRecord(const uint8_t* data, size_t size, PaiGowServerState* state) {
  if (!data || !state || size != kPaiGowRecordSize) return false;
  // Everything is read into a local copy, so a refusal at any later step leaves *state as it was.
  PaiGowServerState s;
  if (!server_kit::ReadGameName(data + kGameName, "PG", s.gameName)) return false;
  s.state = GetI32(data + kState);
  // The state comes first because the card, stake and position checks choose their rules by it.
  if (!IsPaiGowServerState(s.state)) return false;
  if (!saved_fields::GetCents(data, &s, kAmounts)) return false;
  GetWordRun(data + kPlayerCards, s.playerCards);
  GetWordRun(data + kBankerCards, s.bankerCards);
  GetWordRun(data + kPlayerRanks, s.player.rank);
  GetWordRun(data + kPlayerSuits, s.player.suit);
  GetWordRun(data + kBankerRanks, s.banker.rank);
  GetWordRun(data + kBankerSuits, s.banker.suit);
  int32_t value[3], pattern[3];
  GetWordRun(data + kLastValue, value);
  GetWordRun(data + kBankerPattern, pattern);
  s.lastValue = {value[0], value[1], value[2]};
  s.bankerNotes.pattern = {pattern[0], pattern[1], pattern[2]};
  GetWordRun(data + kBankerAnalysis, s.bankerNotes.analysis);
  saved_fields::GetWords(data, &s, kWords);
  if (!CardsAreSound(s) || !AmountsAreSound(s) || !PositionsAreSound(s) || !NotesAreSound(s)) {
    return false;
  }
  *state = s;
  return true;
}

int PaiGowServerLoad(PaiGowServerState* state, int user) {
  // ReadPaiGowServerRecord is handed over as the check, so loading applies the same rules as a
  // direct read.
  return server_kit::LoadServerRecord(kPaiGowServerLayout, user, "PG", ReadPaiGowServerRecord,
                                      state, server_kit::InvalidRecord::kSilent);
}

}  // namespace pai_gow
