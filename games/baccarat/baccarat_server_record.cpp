// Field-by-field reading and writing of the saved Baccarat server record,
// and the checks a loaded record must pass.
#include "games/baccarat/baccarat_server_record.h"

#include <cstring>

#include "shell/account/money.h"
#include "shell/record/little_endian.h"
#include "shell/kits/server_kit.h"
#include "shell/kits/name_first_record.h"
#include "shell/kits/saved_fields.h"

namespace baccarat {

// Defined outside the unnamed namespace because the header declares it extern for other code to
// use.
const ServerRecordLayout kBaccaratServerLayout =
    NameFirstLayout(kBaccaratRecordSize, kBaccaratRecordKey);

namespace {

// Field offsets of the saved layout.
enum : size_t {
  // Saved records depend on these numbers, so moving one makes existing records unreadable. The
  // name takes 16 bytes, each amount 8 and each word 4; the last word ends at 156 + 4 = 160, the
  // record size.
  kGameName = 0,
  // The state ends at byte 20 and the limits start at 32; the bytes between belong to no field and
  // are written as 0.
  kState = 16,
  kMinBet = 32,
  kMaxBet = 40,
  kMaxTable = 48,
  kWin = 56,
  kMoney = 64,
  kPlayerBet = 72,
  kBankerBet = 80,
  kTieBet = 88,
  kPoints = 96,
  kCards = 120,
  kResultKind = 144,
  kWinner = 148,
  kPlayerTotal = 152,
  kBankerTotal = 156,
};

// Limits and stakes lie within the amount range; the balance within the
// account's.
constexpr saved_fields::CentsAt<BaccaratLimits> kLimits[] = {
    {kMinBet, &BaccaratLimits::minBet},
    {kMaxBet, &BaccaratLimits::maxBet},
    {kMaxTable, &BaccaratLimits::maxTable},
};
// The balance has its own upper bound because it may exceed what a single stake or limit can be.
constexpr saved_fields::CentsAt<BaccaratServerState> kBalance[] = {
    {kMoney, &BaccaratServerState::money, kMaxBalanceCents},
};
constexpr saved_fields::CentsAt<BaccaratStakes> kStakes[] = {
    {kPlayerBet, &BaccaratStakes::player},
    {kBankerBet, &BaccaratStakes::banker},
    {kTieBet, &BaccaratStakes::tie},
};
constexpr saved_fields::CentsAt<BaccaratRound> kRoundWin[] = {{kWin, &BaccaratRound::win}};

using RoundField = saved_fields::WordAt<BaccaratRound>;
// Saving, loading, the zero check and the replay check all walk this table, so a word added here
// is covered by all four. The win is an amount, not a word, and is handled beside it each time.
constexpr RoundField kOutcome[] = {
    {kResultKind, &BaccaratRound::resultKind},
    {kWinner, &BaccaratRound::winner},
    {kPlayerTotal, &BaccaratRound::playerTotal},
    {kBankerTotal, &BaccaratRound::bankerTotal},
};

// 0 is also kPlayerPaid and kPlayerWins, so the kind and the winner alone would not show that a
// round is unevaluated; the totals and the win must be 0 too.
bool OutcomeIsZero(const BaccaratRound& r) {
  for (const RoundField& f : kOutcome) {
    if (r.*f.field != 0) return false;
  }
  return r.win == 0;
}

// Every code other than kNotDrawn must already be known to be a standard one, since it indexes
// seen; both callers check that first.
bool DrawnCodesAreDistinct(const BaccaratRound& r) {
  bool seen[kDeckSize] = {};
  for (int32_t code : r.cards) {
    // Both third cards may be undrawn, so this code can rightly occur twice.
    if (code == kNotDrawn) continue;
    if (seen[code]) return false;
    seen[code] = true;
  }
  return true;
}

// No deal yet.
bool IsEmptyRound(const BaccaratRound& r) {
  // Code 0 is a real card, but six of them cannot come from one deck, so an empty round is never
  // mistaken for a deal.
  for (int i = 0; i < kDealSize; ++i) {
    if (r.cards[i] != 0 || r.points[i] != 0) return false;
  }
  return OutcomeIsZero(r);
}

// Six distinct codes with their ranks, not evaluated yet.
bool IsFreshDeal(const BaccaratRound& r) {
  for (int i = 0; i < kDealSize; ++i) {
    // The point slots still hold ranks here: code 12 goes with 14, not with 1. kNotDrawn is
    // refused even for the third cards, as draws are decided only by the evaluation.
    if (!card_code::IsStandardCode(r.cards[i]) || r.points[i] != card_code::RankOfCode(r.cards[i]))
      return false;
  }
  return DrawnCodesAreDistinct(r) && OutcomeIsZero(r);
}

// An evaluated round: the saved points, replayed with the stakes, give the
// saved draws, totals and outcome.
bool IsEvaluatedRound(const BaccaratRound& r, const BaccaratStakes& stakes) {
  for (int i = 0; i < kDealSize; ++i) {
    // Only the two third cards may be marked as not drawn.
    const bool third = i == kP3 || i == kB3;
    const bool notDrawn = third && r.cards[i] == kNotDrawn;
    if (!notDrawn && !card_code::IsStandardCode(r.cards[i])) return false;
    if (r.points[i] < 0 || r.points[i] > 9) return false;
    // An undrawn card's code was overwritten by kNotDrawn, so its point can only be checked for
    // range. For other cards the code decides: code 10 is rank 12 and must have point 0.
    if (!notDrawn && r.points[i] != BaccaratPoint(card_code::RankOfCode(r.cards[i]))) return false;
  }
  if (!DrawnCodesAreDistinct(r)) return false;
  BaccaratRound again = r;
  // Both third codes get an ordinary card code, so that a kNotDrawn found after the replay comes
  // from the rules and not from the record.
  again.cards[kP3] = again.cards[kB3] = 0;
  EvaluateBaccarat(again, stakes);
  for (int i : {kP3, kB3}) {
    // Only drawn or not drawn is compared, because the real third codes were replaced above.
    if ((again.cards[i] == kNotDrawn) != (r.cards[i] == kNotDrawn)) return false;
  }
  for (const RoundField& f : kOutcome) {
    if (again.*f.field != r.*f.field) return false;
  }
  return again.win == r.win;
}

// The cards and stakes a record may hold in its state.
bool RoundFitsState(const BaccaratServerState& s) {
  // A sum of 0 means that every stake is 0 only because the reader has refused negative stakes
  // before this call.
  const bool empty = IsEmptyRound(s.round) && s.stakes.Total() == 0;
  const bool dealt = IsFreshDeal(s.round) && s.stakes.Total() == 0;
  switch (s.state) {
    case kWaitClientInit:
    case kSendClientInit: return empty;
    // Empty before the first round; after a finished one the old cards and stakes stay until the
    // next "BEGINPLAY" clears them.
    case kWaitBeginPlay: return empty || IsEvaluatedRound(s.round, s.stakes);
    case kSendBeginPlay:
    case kWaitDealOrEnd:
    case kDeal:
    // The player may leave instead of staking, so the closing states hold cards that were dealt
    // but not played.
    case kSendLeave:
    case kWaitClientExit:
    case kSendClientExit:
    case kFinish:
    case kEnded: return dealt;
    case kSendDeal:
    case kWaitEndPlay:
    case kSendEndPlay: return IsEvaluatedRound(s.round, s.stakes);
    default:  // a failure may come at any point of the round
      return empty || dealt || IsEvaluatedRound(s.round, s.stakes);
  }
}

}  // namespace

void WriteBaccaratServerRecord(const BaccaratServerState& s, uint8_t (&out)[kBaccaratRecordSize]) {
  // Clears the bytes no field covers, so equal states give equal records.
  std::memset(out, 0, sizeof out);
  server_kit::WriteGameName(s.gameName, out + kGameName);
  PutI32(out + kState, s.state);
  saved_fields::PutCents(out, s.limits, kLimits);
  saved_fields::PutCents(out, s, kBalance);
  saved_fields::PutCents(out, s.stakes, kStakes);
  saved_fields::PutCents(out, s.round, kRoundWin);
  saved_fields::PutWordRun(out + kPoints, s.round.points);
  saved_fields::PutWordRun(out + kCards, s.round.cards);
  saved_fields::PutWords(out, s.round, kOutcome);
}

bool ReadBaccaratServerRecord(const uint8_t* data, size_t size, BaccaratServerState* state) {
  if (!data || !state || size != kBaccaratRecordSize) return false;
  // Everything is read into a local state and copied out at the end, which leaves *state alone on
  // any refusal.
  BaccaratServerState s;
  if (!server_kit::ReadGameName(data + kGameName, "BA", s.gameName)) return false;
  s.state = GetI32(data + kState);
  // Must come before RoundFitsState, whose default branch would take an unknown number for a
  // failure state.
  if (!IsBaccaratServerState(s.state)) return false;
  if (!saved_fields::GetCents(data, &s.limits, kLimits) ||
      !saved_fields::GetCents(data, &s, kBalance) ||
      !saved_fields::GetCents(data, &s.stakes, kStakes) ||
      !saved_fields::GetCents(data, &s.round, kRoundWin)) {
    return false;
  }
  // The words are taken as they stand; their ranges are checked by RoundFitsState below.
  saved_fields::GetWordRun(data + kPoints, s.round.points);
  saved_fields::GetWordRun(data + kCards, s.round.cards);
  saved_fields::GetWords(data, &s.round, kOutcome);
  // The stakes go first: RoundFitsState relies on their being non-negative and replays the round
  // with them.
  if (!CheckBaccaratBets(s.stakes, s.limits) || !RoundFitsState(s)) return false;
  *state = s;
  return true;
}

int BaccaratServerLoad(BaccaratServerState* state, int user) {
  return server_kit::LoadServerRecord(kBaccaratServerLayout, user, "BA", ReadBaccaratServerRecord,
                                      state, server_kit::InvalidRecord::kSilent);
}

}  // namespace baccarat
