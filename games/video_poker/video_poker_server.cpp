// The Video Poker game server: one state per frame step, each waiting for
// its message or its free send slot, never blocking. An answer is built only
// after every check of its request passed, so a failure answer never carries
// half of an ok answer.
#include "games/video_poker/video_poker_server.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/kits/server_exchanges.h"
#include "shell/kits/server_kit.h"

namespace video_poker {

namespace {

using namespace server_kit;
constexpr auto Is = SameText;

constexpr const char* kDealAnswer = "FIRSTDEALANSWER";
constexpr const char* kDrawAnswer = "FINALDEALANSWER";

// "WONNR" with the class as a whole number.
void AddHandClass(CComm* ch, int32_t handClass) {
  ch->AddTag("WONNR");
  SetTagValueLong(ch, handClass);
}

// Each card behind its marker "CARD1" .. "CARD5".
void AddCards(CComm* ch, const VideoPokerServerState& s) {
  for (int i = 0; i < kHandCards; ++i) {
    char marker[16];
    std::snprintf(marker, sizeof marker, "CARD%d", i + 1);
    ch->AddTag(marker);
    AddCardTags(ch, s.cards[i].card.suit, s.cards[i].card.value);
  }
}

// The deck's top card into the slot, not held.
bool TakeCard(VideoPokerServerState* s, int slot) {
  HeldCard& slotCard = s->cards[slot];
  slotCard.held = 0;
  return TakeTopCard(&s->deck, &slotCard.card.suit, &slotCard.card.value) == 1;
}

// The first tag of that name in the received message: 1 for "yes" in any
// case, 0 for another value, -1 when there is none.
int GetYesNoTag(CComm* ch, const char* name) {
  const char* value = ch->recvBuffer.GetValue(name);
  if (!value) return -1;
  return Is(value, "yes") ? 1 : 0;
}

// --- the opening -----------------------------------------------------------

int KeepBalance(VideoPokerServerState* s, int /*user*/, double balance) {
  s->balance = CentsFromDollars(balance);
  return DB_OK;
}

// A fresh round: everything but the name and the balance is cleared.
const char* BeginRound(VideoPokerServerState* s, double /*noBalance*/) {
  VideoPokerServerState fresh;
  std::memcpy(fresh.gameName, s->gameName, sizeof fresh.gameName);
  fresh.balance = s->balance;
  *s = fresh;
  // A failed shuffle leaves the deck short, which the deal refuses.
  ShuffleDeck(&s->deck);
  return nullptr;
}

// The balance goes out with the init alone; the draw's answer carries it on.
constexpr ServerExchanges<VideoPokerServerState> kExchanges = {
    .opening = {kWaitClientInit, kSendClientInit, kSendBeginPlay, kWaitDealOrEnd, kDeal},
    .playCommand = "FIRSTDEAL",
    .playOrLeaveText = kExpectedDealOrEndText,
    .beginBalance = BeginBalance::kNone,
    .readInit = KeepBalance,
    .beginRound = BeginRound,
};

// --- state 5 --------------------------------------------------------------

void Deal(VideoPokerServerState* s, CComm* ch) {
  ch->StartReading();
  const char* betText = ch->recvBuffer.GetValue("BET");
  if (!betText) return Fail(s, ch, kDealAnswer, kNoBetTagText);
  int32_t coins = 0;
  switch (ParseBetCoins(betText, &coins)) {
    case AmountError::kNotANumber: return Fail(s, ch, kDealAnswer, kNoBetDataText);
    case AmountError::kOutOfRange: return Fail(s, ch, kDealAnswer, kInvalidBetText);
    case AmountError::kNone: break;
  }
  const char* coinText = ch->recvBuffer.GetValue("COINVALUE");
  if (!coinText) return Fail(s, ch, kDealAnswer, kNoCoinValueTagText);
  Cents coinValue = 0;
  switch (ParseCoinValue(coinText, &coinValue)) {
    case AmountError::kNotANumber: return Fail(s, ch, kDealAnswer, kNoCoinValueDataText);
    case AmountError::kOutOfRange: return Fail(s, ch, kDealAnswer, kInvalidCoinValueText);
    case AmountError::kNone: break;
  }
  // Nothing is debited here: the round is booked once, at the draw.
  const Cents stake = coins * coinValue;
  if (stake > s->balance) return Fail(s, ch, kDealAnswer, kInvalidBetText);
  if (s->deck.count != 52) return Fail(s, ch, kDealAnswer, kFirstDealDeckText);
  for (int i = 0; i < kHandCards; ++i) {
    if (!TakeCard(s, i)) return Fail(s, ch, kDealAnswer, kTakeCardText);
  }
  // Only a dealt round has a stake, so a failure before here forfeits nothing.
  s->stake = stake;
  s->coinValue = coinValue;
  BeginOk(ch, kDealAnswer);
  AddHandClass(ch, EvaluatePokerHand(*s));
  AddCards(ch, *s);
  ch->DoneReading();
  s->state = kSendDeal;
}

// --- state 7 --------------------------------------------------------------

void WaitFinalDeal(VideoPokerServerState* s, CComm* ch) {
  ch->StartReading();
  if (!Is(ReceivedCommand(ch), "FINALDEAL")) return FailUnexpected(s, ch, kExpectedFinalDealText);
  s->state = kDraw;  // the request stays held for the draw
}

// --- state 25 -------------------------------------------------------------

void Draw(VideoPokerServerState* s, CComm* ch, int user) {
  ch->StartReading();
  int32_t held[kHandCards];
  for (int i = 0; i < kHandCards; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "HOLD%d", i + 1);
    held[i] = GetYesNoTag(ch, name);
    if (held[i] < 0) return Fail(s, ch, kDrawAnswer, (std::string(kNoHoldTagText) + name).c_str());
  }
  for (int i = 0; i < kHandCards; ++i) s->cards[i].held = held[i];
  // The row of the pay table is the whole number of coins staked.
  if (!IsCoinValue(s->coinValue) || s->stake < s->coinValue ||
      s->stake > kMaxCoins * s->coinValue) {
    return Fail(s, ch, kDrawAnswer, kFinalDealMoneyText);
  }
  if (s->deck.count != 52 - kHandCards) return Fail(s, ch, kDrawAnswer, kFinalDealDeckText);
  for (int i = 0; i < kHandCards; ++i) {
    if (held[i]) continue;
    if (!TakeCard(s, i)) return Fail(s, ch, kDrawAnswer, kTakeCardText);
  }
  const int32_t handClass = EvaluatePokerHand(*s);
  const int32_t coins = static_cast<int32_t>(s->stake / s->coinValue);
  const Cents won = s->coinValue * PaidCoins(coins, handClass);
  const Cents net = won - s->stake;
  int code = BookNet(user, net);
  if (code != DB_OK) return FailDb(s, ch, kDrawAnswer, code);
  s->stake = 0;  // booked: a later failure forfeits nothing more
  double balance = 0;
  code = dbGetMoney(user, &balance);
  if (code != DB_OK) return FailDb(s, ch, kDrawAnswer, code);
  s->balance = CentsFromDollars(balance);
  BeginOk(ch, kDrawAnswer);
  AddCards(ch, *s);
  AddHandClass(ch, handClass);
  AddNumber(ch, "MONEYWON", Dollars(won));
  AddNumber(ch, "MONEYLEFT", balance);
  ch->DoneReading();
  s->state = kSendDraw;
}

}  // namespace

bool IsVideoPokerServerState(int32_t state) {
  return VideoPokerSharedStates::Holds(state) ||
         (state >= kWaitDealOrEnd && state <= kWaitFinalDeal) || state == kDraw ||
         state == kSendDraw;
}

void ForfeitStakes(VideoPokerServerState* s, int user) {
  if (s->stake > 0) dbSubMoney(user, Dollars(s->stake));
  s->stake = 0;
}

int32_t EvaluatePokerHand(const VideoPokerServerState& s) { return EvaluatePokerHand(s.cards); }

int VideoPokerServerProtocol(VideoPokerServerState* s, CComm* ch, int user) {
  ch->RetryWakeUp();
  switch (s->state) {
    case kDeal:
      if (ch->CanSend()) Deal(s, ch);
      break;
    case kSendDeal: SendThen(ch, s, kWaitFinalDeal); break;
    case kWaitFinalDeal:
      if (Ready(ch)) WaitFinalDeal(s, ch);
      break;
    case kDraw:
      if (ch->CanSend()) Draw(s, ch, user);
      break;
    case kSendDraw: SendThen(ch, s, kWaitEndPlay); break;
    default:
      // The opening and the end states; a failure forfeits the open stake,
      // once its answer is taken.
      return StepExchanges(s, ch, user, kExchanges, [s, user] { ForfeitStakes(s, user); });
  }
  return 0;
}

}  // namespace video_poker
