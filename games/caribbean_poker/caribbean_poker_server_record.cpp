// Field-by-field reading and writing of the saved Caribbean Poker server
// record, and the checks a loaded record must pass.
#include "games/caribbean_poker/caribbean_poker_server_record.h"

#include <cstring>

#include "games/caribbean_poker/caribbean_poker_rules.h"
#include "shell/account/money.h"
#include "shell/record/little_endian.h"
#include "shell/kits/server_kit.h"
#include "shell/kits/name_first_record.h"
#include "shell/kits/saved_fields.h"

namespace caribbean_poker {

// Turns the live server state into a fixed-size saved record and back, accepting a loaded record
// only if its fields could have come from a real round. The offset tables drive writer and reader
// alike, so both sides agree on where each field lies. On reading, RoundOf works out from the
// cards, ante and settlement how far the round had got, replaying the showdown if a call was
// settled, and RoundFitsState then tests that against the saved state number. CaribbeanServerLoad
// hands this reader to the shell's loader.
const ServerRecordLayout kCaribbeanServerLayout =
    NameFirstLayout(kCaribbeanRecordSize, kCaribbeanRecordKey);

namespace {

// Field offsets of the saved layout; the words between them are reserved.
enum : size_t {
  // These offsets are the saved format, so moving one makes existing records unreadable. The words
  // at 20 and 112 belong to no field.
  kGameName = 0,
  kState = 16,
  kCall = 24,
  kMinBet = 32,
  kMaxBet = 40,
  kAnte = 48,
  kCredit = 56,
  kMoney = 64,
  kCards = 72,
  kResult = 116,
  kPlayerFlags = 120,
  kDealerFlags = 212,
  kPlayerSuits = 304,
  kPlayerRanks = 324,
  kDealerSuits = 344,
  kDealerRanks = 364,
  kConvertedCard = 384,
  kDealerNotQualified = 388,
  kDecidingStep = 392,
  kCompareResult = 396,
  kKickerResult = 400,
};

// The stakes and limits stay within the money range; the balance may be
// anything the account held at "BEGINPLAY" (up to kMaxBalanceCents, either
// sign).
constexpr saved_fields::CentsAt<CaribbeanServerState> kAmounts[] = {
    {kCall, &CaribbeanServerState::call},     {kMinBet, &CaribbeanServerState::minBet},
    {kMaxBet, &CaribbeanServerState::maxBet}, {kAnte, &CaribbeanServerState::ante},
    {kCredit, &CaribbeanServerState::credit},
};

constexpr saved_fields::WordAt<CaribbeanShowdown> kShowdownWords[] = {
    {kConvertedCard, &CaribbeanShowdown::convertedCard},
    {kDealerNotQualified, &CaribbeanShowdown::dealerNotQualified},
    {kDecidingStep, &CaribbeanShowdown::decidingStep},
    {kCompareResult, &CaribbeanShowdown::compareResult},
    {kKickerResult, &CaribbeanShowdown::kickerResult},
};

// Ties a record offset to a showdown array of kHandSize words, so one loop serves suits and ranks
// of both hands.
struct HandArrays {
  size_t offset;
  int32_t (CaribbeanShowdown::*field)[kHandSize];
};
constexpr HandArrays kHandArrays[] = {
    {kPlayerSuits, &CaribbeanShowdown::playerSuits},
    {kPlayerRanks, &CaribbeanShowdown::playerRanks},
    {kDealerSuits, &CaribbeanShowdown::dealerSuits},
    {kDealerRanks, &CaribbeanShowdown::dealerRanks},
};

// Stores one 32-bit word per flag in the order of kHandFlagField, which makes that table's order
// part of the saved format; ReadFlags must walk it the same way.
void WriteFlags(const PokerHandFlags& flags, uint8_t* out) {
  for (int i = 0; i < kHandFlagFields; ++i) PutI32(out + 4 * i, flags.*kHandFlagField[i]);
}
void ReadFlags(const uint8_t* data, PokerHandFlags* flags) {
  for (int i = 0; i < kHandFlagFields; ++i) flags->*kHandFlagField[i] = GetI32(data + 4 * i);
}

// What the round's fields hold, whatever the state.
enum class Round {
  kBlank,     // nothing dealt
  kDealt,     // ten cards, no ante
  kAnted,     // the ante taken (also after a fold)
  kSettled,   // the call settled and booked
  kUnbooked,  // the call settled, its booking refused
  kInvalid,
};

// Code 0 is also a real card, but ten zeros can't be a deal, because CardsDealt rejects
// duplicates. RoundOf can therefore test for blank first without ambiguity.
bool CardsBlank(const int32_t (&cards)[kDealSize]) {
  for (int32_t code : cards) {
    if (code != 0) return false;
  }
  return true;
}

bool CardsDealt(const int32_t (&cards)[kDealSize]) {
  bool seen[kDeckSize] = {};
  for (int32_t code : cards) {
    if (!card_code::IsStandardCode(code) || seen[code]) return false;
    seen[code] = true;
  }
  return true;
}

// Classifies the round from its fields alone, without looking at s.state. Any combination the
// server's steps could not have produced comes out as kInvalid.
Round RoundOf(const CaribbeanServerState& s) {
  const bool noShowdown = s.showdown == CaribbeanShowdown{};
  const bool nothingSettled = s.call == 0 && s.credit == 0 && s.result == 0 && noShowdown;
  if (CardsBlank(s.cards)) {
    return nothingSettled && s.ante == 0 ? Round::kBlank : Round::kInvalid;
  }
  if (!CardsDealt(s.cards)) return Round::kInvalid;
  if (s.ante == 0) return nothingSettled ? Round::kDealt : Round::kInvalid;
  if (!(s.minBet <= s.ante && s.ante <= s.maxBet)) return Round::kInvalid;
  // CheckAnte demands a balance of three antes and one is then debited, so at least two must
  // remain to cover the call: an ante of 1000 cents needs 2000 left.
  if (nothingSettled) return s.money >= 2 * s.ante ? Round::kAnted : Round::kInvalid;
  CaribbeanShowdown again;
  // The showdown depends just on the cards, so it is computed again and must match the saved one
  // in every field, along with the call and the result.
  const CallSettlement settled = SettleCall(CompareCaribbeanHands(s.cards, &again), s.ante);
  if (s.call != 2 * s.ante || !(s.showdown == again) || s.result != settled.result) {
    return Round::kInvalid;
  }
  // With an ante of 1000 and a win by two pair, the credit due is 2000 + 4000 = 6000. A saved 6000
  // is kSettled, 0 is kUnbooked and 5000 is kInvalid. When the dealer wins, the credit due is 0,
  // so the round counts as kSettled.
  if (s.credit == settled.credit) return Round::kSettled;
  return s.credit == 0 ? Round::kUnbooked : Round::kInvalid;
}

bool RoundFitsState(int32_t state, Round round) {
  if (round == Round::kInvalid) return false;
  switch (state) {
    case kWaitClientInit:
    case kSendClientInit: return round == Round::kBlank;
    case kWaitBeginPlay:
      // Blank before the first round; otherwise the finished round's fields stay in place until
      // BeginRound replaces them.
      return round == Round::kBlank || round == Round::kAnted || round == Round::kSettled;
    case kSendFirstDeal:
    case kWaitCallOrFold:
    case kFold:
    case kCall: return round == Round::kAnted;
    case kSendSecondCards:
    case kWaitEndPlay:
    // A fold reaches these states with the ante taken and no showdown, a call with its settlement
    // booked.
    case kSendEndPlay: return round == Round::kAnted || round == Round::kSettled;
    case kSendFailure:
    case kFailed:  // a failure may come at any point of the round
      return true;
    default:  // from "BEGINPLAY" to the ante, or on the way out before it
      return round == Round::kDealt;
  }
}

}  // namespace

void WriteCaribbeanServerRecord(const CaribbeanServerState& s,
                                uint8_t (&out)[kCaribbeanRecordSize]) {
  // Clears the reserved words too, so equal states give identical records.
  std::memset(out, 0, sizeof out);
  server_kit::WriteGameName(s.gameName, out + kGameName);
  PutI32(out + kState, s.state);
  saved_fields::PutCents(out, s, kAmounts);
  PutF64(out + kMoney, Dollars(s.money));
  saved_fields::PutWordRun(out + kCards, s.cards);
  PutI32(out + kResult, s.result);
  WriteFlags(s.showdown.playerFlags, out + kPlayerFlags);
  WriteFlags(s.showdown.dealerFlags, out + kDealerFlags);
  for (const HandArrays& a : kHandArrays) {
    saved_fields::PutWordRun(out + a.offset, s.showdown.*a.field);
  }
  saved_fields::PutWords(out, s.showdown, kShowdownWords);
}

bool ReadCaribbeanServerRecord(const uint8_t* data, size_t size, CaribbeanServerState* state) {
  if (!data || !state || size != kCaribbeanRecordSize) return false;
  // Everything is read into a local copy, so a rejected record leaves *state untouched.
  CaribbeanServerState s;
  if (!server_kit::ReadGameName(data + kGameName, "CS", s.gameName)) return false;
  s.state = GetI32(data + kState);
  // Must come before RoundFitsState, whose default case would accept an unknown state number
  // paired with a freshly dealt round.
  if (!IsCaribbeanServerState(s.state)) return false;
  if (!saved_fields::GetCents(data, &s, kAmounts) ||
      !ReadSavedMoney(GetF64(data + kMoney), SavedMoneyType::kFloat64, MoneySign::kSigned,
                      kMaxBalanceCents, &s.money)) {
    return false;
  }
  if (s.minBet > s.maxBet) return false;
  saved_fields::GetWordRun(data + kCards, s.cards);
  s.result = GetI32(data + kResult);
  ReadFlags(data + kPlayerFlags, &s.showdown.playerFlags);
  ReadFlags(data + kDealerFlags, &s.showdown.dealerFlags);
  for (const HandArrays& a : kHandArrays) {
    saved_fields::GetWordRun(data + a.offset, s.showdown.*a.field);
  }
  saved_fields::GetWords(data, &s.showdown, kShowdownWords);
  if (!RoundFitsState(s.state, RoundOf(s))) return false;
  *state = s;
  return true;
}

int CaribbeanServerLoad(CaribbeanServerState* state, int user) {
  return server_kit::LoadServerRecord(kCaribbeanServerLayout, user, "CS", ReadCaribbeanServerRecord,
                                      state, server_kit::InvalidRecord::kSilent);
}

}  // namespace caribbean_poker
