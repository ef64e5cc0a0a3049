// Field-by-field reading and writing of the saved Video Poker server record.
#include "games/video_poker/video_poker_server_record.h"

#include <cstring>

#include "shell/account/money.h"
#include "shell/record/little_endian.h"
#include "shell/kits/saved_fields.h"
#include "shell/kits/server_kit.h"
#include "shell/kits/name_first_record.h"

namespace video_poker {

const ServerRecordLayout kVideoPokerServerLayout =
    NameFirstLayout(kVideoPokerRecordSize, kVideoPokerRecordKey, kVideoPokerStateOffset);

namespace {

// Field offsets of the saved layout.
enum : size_t {
  kGameName = 0,
  kCards = 16,        // 5 x {i32 suit, i32 value, i32 held}
  kSortScratch = 76,  // 5 x 4 bytes the evaluation once used; they mean nothing
  kDeck = 96,
  kReserved1 = 516,
  kStake = 520,
  kBalance = 528,
  kCoinValue = 536,
  kState = kVideoPokerStateOffset,
  kReserved2 = 548,
};
constexpr size_t kCardSize = 12;
static_assert(kCards + kHandCards * kCardSize == kSortScratch);
static_assert(kDeck + kCardHandSavedSize == kReserved1);
static_assert(kReserved2 + 4 == kVideoPokerRecordSize);

// A slot is empty (all zero) or a card with a held flag of 0 or 1.
bool ValidSlot(const HeldCard& c) {
  if (c.card.suit == 0 && c.card.value == 0 && c.held == 0) return true;
  return IsDeckCard(c.card) && (c.held == 0 || c.held == 1);
}

// No card stands twice among the five slots and the deck.
bool CardsDistinct(const VideoPokerServerState& s) {
  bool seen[4][14] = {};
  auto take = [&seen](int32_t suit, int32_t value) {
    bool& slot = seen[suit][value];
    if (slot) return false;
    slot = true;
    return true;
  };
  for (const HeldCard& c : s.cards) {
    if (c.card.value != 0 && !take(c.card.suit, c.card.value)) return false;
  }
  for (int32_t i = 0; i < s.deck.count; ++i) {
    if (!take(s.deck.cards[i].suit, s.deck.cards[i].value)) return false;
  }
  return true;
}

// The amounts, each whole cents from 0: a stake and a coin value within the
// amount range, the balance within the account's.
constexpr saved_fields::CentsAt<VideoPokerServerState> kAmounts[] = {
    {kStake, &VideoPokerServerState::stake},
    {kBalance, &VideoPokerServerState::balance, kMaxBalanceCents},
    {kCoinValue, &VideoPokerServerState::coinValue},
};

// The coin value in cents: 0 before the first deal of a round, else one of
// the three values.
bool CoinValueValid(Cents cents) {
  return cents == 0 || cents == 25 || cents == 100 || cents == 500;
}

// 0 to 5 coins of the coin value, exactly.
bool StakeValid(Cents cents, Cents coinValue) {
  return cents == 0 || (coinValue != 0 && cents % coinValue == 0 && cents / coinValue <= kMaxCoins);
}

// A dealt round not yet booked holds its stake from the deal to the draw;
// a failure answer still waiting to go out may hold one or not.
bool StakeFitsState(int32_t state, Cents stake) {
  if (state == kSendFailure) return true;
  const bool open = state == kSendDeal || state == kWaitFinalDeal || state == kDraw;
  return open == (stake > 0);
}

}  // namespace

void WriteVideoPokerServerRecord(const VideoPokerServerState& s,
                                 uint8_t (&out)[kVideoPokerRecordSize]) {
  std::memset(out, 0, sizeof out);
  server_kit::WriteGameName(s.gameName, out + kGameName);
  for (int i = 0; i < kHandCards; ++i) {
    uint8_t* card = out + kCards + i * kCardSize;
    PutI32(card, s.cards[i].card.suit);
    PutI32(card + 4, s.cards[i].card.value);
    PutI32(card + 8, s.cards[i].held);
  }
  WriteCardHand(s.deck, out + kDeck);
  saved_fields::PutCents(out, s, kAmounts);
  PutI32(out + kState, s.state);
}

bool ReadVideoPokerServerRecord(const uint8_t* data, size_t size, VideoPokerServerState* state) {
  if (!data || !state || size != kVideoPokerRecordSize) return false;
  VideoPokerServerState s;
  if (!server_kit::ReadGameName(data + kGameName, "VP", s.gameName)) return false;
  s.state = GetI32(data + kState);
  if (!IsVideoPokerServerState(s.state)) return false;
  for (int i = 0; i < kHandCards; ++i) {
    const uint8_t* card = data + kCards + i * kCardSize;
    s.cards[i] = {{GetI32(card), GetI32(card + 4)}, GetI32(card + 8)};
    if (!ValidSlot(s.cards[i])) return false;
  }
  if (!ReadCardHand(data + kDeck, &s.deck) || !CardsDistinct(s)) return false;
  if (!saved_fields::GetCents(data, &s, kAmounts) || !CoinValueValid(s.coinValue) ||
      !StakeValid(s.stake, s.coinValue) || !StakeFitsState(s.state, s.stake)) {
    return false;
  }
  *state = s;
  return true;
}

int VideoPokerServerLoad(VideoPokerServerState* state, int user) {
  return server_kit::LoadServerRecord(kVideoPokerServerLayout, user, "VP",
                                      ReadVideoPokerServerRecord, state,
                                      server_kit::InvalidRecord::kReport);
}

}  // namespace video_poker
