// Field-by-field reading and writing of the saved Black Jack server record.
#include "games/black_jack/black_jack_server_record.h"

#include <cstring>
#include <iterator>

#include "shell/record/little_endian.h"
#include "shell/kits/server_kit.h"
#include "shell/kits/name_first_record.h"
#include "shell/kits/saved_fields.h"

namespace black_jack {

// Moves a round between its state in memory and a fixed byte image. Tables pair offsets with
// members, and the writer and the reader walk the same tables, so a table entry serves both
// directions. The reader fills a local state and copies it out after the last check. Order matters
// there: hands are validated before their cards are counted, and the limits are read before the
// stakes that are measured against them. The loader passes this reader and the layout to the
// shared server kit.
const ServerRecordLayout kBlackJackServerLayout =
    NameFirstLayout(kBlackJackRecordSize, kBlackJackRecordKey, kBlackJackStateOffset);

namespace {

// Field offsets of the saved layout.
enum : size_t {
  kGameName = 0,
  kCurrentHand = 16,
  kDealerHand = 436,
  kDeck = 856,
  kFinishedHand1 = 1276,
  kFinishedHand2 = 1696,
  kSplitHand = 2116,
  kRequestedBet = 2536,
  kDoubleState1 = 2544,  // hand 1's double after a split; zero in records without one
  kDoubleState = 2548,
  kSplitState = 2552,
  kSplitAces = 2556,
  kState = kBlackJackStateOffset,
  kInsured1 = 2564,
  kInsured2 = 2568,
  // The word before ends at 2572; four unused bytes follow, so the 64-bit amounts start on a
  // multiple of 8.
  kStake1 = 2576,
  kStake2 = 2584,
  kInsurance1 = 2592,
  kInsurance2 = 2600,
  kMinBet = 2608,
  kMaxBet = 2616,
};
// The last amount starts at 2616 and takes 8 bytes, which gives 2624.
static_assert(kMaxBet + 8 == kBlackJackRecordSize);
static_assert(kSplitHand + kCardHandSavedSize == kRequestedBet);

struct HandField {
  size_t offset;
  CardHand BlackJackServerState::*field;
};
constexpr HandField kHands[6] = {
    {kCurrentHand, &BlackJackServerState::currentHand},
    {kDealerHand, &BlackJackServerState::dealerHand},
    {kDeck, &BlackJackServerState::deck},
    {kFinishedHand1, &BlackJackServerState::finishedHand1},
    {kFinishedHand2, &BlackJackServerState::finishedHand2},
    {kSplitHand, &BlackJackServerState::splitHand},
};

// Whole words (all start at 0) and the highest value each may hold.
constexpr saved_fields::WordAt<BlackJackServerState> kWords[] = {
    {kDoubleState1, &BlackJackServerState::doubleState1},
    {kDoubleState, &BlackJackServerState::doubleState},
    {kSplitState, &BlackJackServerState::splitState},
    {kSplitAces, &BlackJackServerState::splitAces},
    {kInsured1, &BlackJackServerState::insured1},
    {kInsured2, &BlackJackServerState::insured2},
};
// Matched to kWords by position: the double and split states go up to 2, the flags up to 1. The
// assertion below compares the lengths alone, so a reordering must be made in both tables.
constexpr int32_t kWordMost[] = {2, 2, 2, 1, 1, 1};
static_assert(std::size(kWordMost) == std::size(kWords));

// Every amount of the record is whole cents, at least 0, within the money range.
constexpr saved_fields::CentsAt<BlackJackServerState> kLimits[] = {
    {kMinBet, &BlackJackServerState::minBet},
    {kMaxBet, &BlackJackServerState::maxBet},
};
// Kept apart from kLimits because the reader caps these amounts by maxBet, which must have been
// read by then.
constexpr saved_fields::CentsAt<BlackJackServerState> kStakes[] = {
    {kRequestedBet, &BlackJackServerState::requestedBet},
    {kStake1, &BlackJackServerState::stake1},
    {kStake2, &BlackJackServerState::stake2},
    {kInsurance1, &BlackJackServerState::insurance1},
    {kInsurance2, &BlackJackServerState::insurance2},
};

// Compares the cards in order, so the same cards in another order count as different hands.
bool SameHand(const CardHand& a, const CardHand& b) {
  if (a.count != b.count) return false;
  for (int32_t i = 0; i < a.count; ++i) {
    if (a.cards[i].suit != b.cards[i].suit || a.cards[i].value != b.cards[i].value) return false;
  }
  return true;
}

// The hands hold the cards of one deck: each card at most once (a finished
// hand may still be the copy of the hand in play), 52 in all once a round has
// been dealt, none before the first.
bool CardsOfOneDeck(const BlackJackServerState& s) {
  // Indexed directly by suit and value, so a hand must have passed ReadCardHand before it comes
  // here.
  bool seen[4][14] = {};
  int total = 0;
  auto take = [&](const CardHand& hand) {
    for (int32_t i = 0; i < hand.count; ++i) {
      bool& slot = seen[hand.cards[i].suit][hand.cards[i].value];
      if (slot) return false;
      slot = true;
      ++total;
    }
    return true;
  };
  if (!take(s.deck) || !take(s.dealerHand) || !take(s.currentHand) || !take(s.splitHand))
    return false;
  // A finished hand equal to the hand in play is skipped, since its cards are counted already. In
  // the middle of a split it is a different hand and counts: deck 45, dealer 2, hand in play 2 and
  // first hand 3 make 52.
  for (const CardHand* finished : {&s.finishedHand1, &s.finishedHand2}) {
    if (!SameHand(*finished, s.currentHand) && !take(*finished)) return false;
  }
  return total == 0 || total == 52;
}

}  // namespace

void WriteBlackJackServerRecord(const BlackJackServerState& s,
                                uint8_t (&out)[kBlackJackRecordSize]) {
  // Clears the gap before stake1 too, so equal states give equal bytes.
  std::memset(out, 0, sizeof out);
  server_kit::WriteGameName(s.gameName, out + kGameName);
  for (const HandField& f : kHands) WriteCardHand(s.*f.field, out + f.offset);
  saved_fields::PutWords(out, s, kWords);
  PutI32(out + kState, s.state);
  saved_fields::PutCents(out, s, kLimits);
  saved_fields::PutCents(out, s, kStakes);
}

bool ReadBlackJackServerRecord(const uint8_t* data, size_t size, BlackJackServerState* state) {
  if (!data || !state || size != kBlackJackRecordSize) return false;
  BlackJackServerState s;
  if (!server_kit::ReadGameName(data + kGameName, "BJ", s.gameName)) return false;
  s.state = GetI32(data + kState);
  if (!IsBlackJackServerState(s.state)) return false;
  for (const HandField& f : kHands) {
    if (!ReadCardHand(data + f.offset, &(s.*f.field))) return false;
  }
  if (!CardsOfOneDeck(s)) return false;
  saved_fields::GetWords(data, &s, kWords);
  for (size_t i = 0; i < std::size(kWords); ++i) {
    const int32_t word = s.*kWords[i].field;
    if (word < 0 || word > kWordMost[i]) return false;
  }
  if (!saved_fields::GetCents(data, &s, kLimits) || s.minBet > s.maxBet) return false;
  if (!saved_fields::GetCents(data, &s, kStakes)) return false;
  for (const auto& f : kStakes) {
    // A double brings a stake to twice the bet: with a maximum of 500.00, 1000.00 still passes and
    // 1000.01 is refused.
    if (s.*f.field > 2 * s.maxBet) return false;
  }
  *state = s;
  return true;
}

int BlackJackServerLoad(BlackJackServerState* state, int user) {
  return server_kit::LoadServerRecord(kBlackJackServerLayout, user, "BJ", ReadBlackJackServerRecord,
                                      state, server_kit::InvalidRecord::kReport);
}

}  // namespace black_jack
