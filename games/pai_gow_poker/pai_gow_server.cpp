// The Pai Gow Poker game server: one state per frame step, each waiting for
// its message or its free send slot, never blocking.
#include "games/pai_gow_poker/pai_gow_server.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/account/account.h"
#include "shell/frame/app_setup.h"
#include "shell/comm/comm.h"
#include "shell/kits/deck_deal.h"
#include "shell/kits/server_exchanges.h"
#include "shell/kits/server_kit.h"

namespace pai_gow {

namespace {

using namespace server_kit;
constexpr auto Is = SameText;

// The table's limits beside the balance of "CLIENTINIT".
int ReadLimits(PaiGowServerState* s, int user, double balance) {
  double minBet = 0, maxBet = 0;
  int code = dbGetLimit(user, "minBetPaiGowPoker", &minBet);
  if (code == DB_OK) code = dbGetLimit(user, "maxBetPaiGowPoker", &maxBet);
  if (code != DB_OK) return code;
  s->money = CentsFromDollars(balance);
  s->minBet = CentsFromDollars(minBet);
  s->maxBet = CentsFromDollars(maxBet);
  return DB_OK;
}

void AddLimits(const PaiGowServerState* s, CComm* ch) {
  AddCents(ch, "MINBET", s->minBet);
  AddCents(ch, "MAXBET", s->maxBet);
}

// A fresh round: the name, the state, the limits and the balance read now
// stay, the rest is cleared, and the fourteen cards are dealt.
const char* BeginRound(PaiGowServerState* s, double balance) {
  PaiGowServerState fresh;
  std::memcpy(fresh.gameName, s->gameName, sizeof fresh.gameName);
  fresh.state = s->state;
  fresh.minBet = s->minBet;
  fresh.maxBet = s->maxBet;
  fresh.money = CentsFromDollars(balance);
  *s = fresh;
  DealCards(s);
  SplitCardCodes(s);
  return nullptr;
}

// "FIRSTDEAL" stays held for state 5; "ENDPLAY" leaves before betting.
constexpr ServerExchanges<PaiGowServerState> kExchanges = {
    .opening = {kWaitClientInit, kSendClientInit, kSendBeginPlay, kWaitFirstDeal, kCheckBet},
    .playCommand = "FIRSTDEAL",
    .playOrLeaveText = kExpectedFirstDealText,
    .readInit = ReadLimits,
    .addInitTags = AddLimits,
    .beginRound = BeginRound,
};

std::string JoinCodes(const int32_t* values, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, i == 0 ? "%i" : ",%i", values[i]);
    out += number;
  }
  return out;
}

// State 5: the stake of the held "FIRSTDEAL", checked and debited.
void CheckBet(PaiGowServerState* s, CComm* ch, int user) {
  ch->StartReading();
  const char* text = ch->recvBuffer.GetValue("BET");
  if (!text) {
    ch->BeginMessage();
    ch->AddCommand("FIRSTDEALANSWER");
    ch->AddErrorMsg(kNoBetTagText);
    return ToFailure(s, ch);
  }
  Cents stake = 0;
  switch (ReadStake(text, s->minBet, s->maxBet, &stake)) {
    case StakeRead::kNotANumber: return Fail(s, ch, "FIRSTDEALANSWER", kBadBetDataText);
    case StakeRead::kOutOfRange: return Fail(s, ch, "FIRSTDEALANSWER", kInvalidBetText);
    case StakeRead::kOk: break;
  }
  // The stake is the round's bet before the account is asked for it; a
  // refused debit ends the game, so nothing is ever paid on such a bet.
  s->bet = stake;
  if (dbSubMoney(user, Dollars(stake)) != DB_OK) {
    return Fail(s, ch, "FIRSTDEALANSWER", kBetTooBigText);
  }
  s->money -= stake;
  BeginOk(ch, "FIRSTDEALANSWER");
  AddValue(ch, "FIRSTCARDS", JoinCodes(s->playerCards, kHandSize).c_str());
  AddNumber(ch, "MONEYLEFT", Dollars(s->money));
  ch->DoneReading();
  s->state = kSendFirstDeal;
}

// State 7: "PLAYERDONE" with a well-formed "SECONDCARDS" stays held for the
// check; anything else ends the game.
void ReadPlayerDone(PaiGowServerState* s, CComm* ch) {
  ch->StartReading();
  const char* cards = ch->recvBuffer.GetValue("SECONDCARDS");
  int32_t first = 0, second = 0;
  if (!Is(ReceivedCommand(ch), "PLAYERDONE") || !cards ||
      !ReadSecondCards(cards, &first, &second)) {
    return Fail(s, ch, "PLAYERDONEANSWER", kUnknownErrorText);
  }
  s->lowFirst = first;
  s->lowSecond = second;
  s->state = kCheckSplit;
}

void CheckSplit(PaiGowServerState* s) {
  s->lowFirst -= 1;
  s->lowSecond -= 1;
  s->state =
      IsValidSplit(s->player, s->lowFirst, s->lowSecond, &s->lastValue) ? kShowdown : kRefuseSplit;
}

// State 9: the banker's split, the showdown and the payout.
void Showdown(PaiGowServerState* s, CComm* ch, int user) {
  ch->BeginMessage();
  ch->AddCommand("PLAYERDONEANSWER");
  const int pq = HouseWay(s->banker, &s->bankerNotes);
  const int p = pq / 10, q = pq % 10;
  const Settlement result = SettleHands(s->banker, q, p, s->player, s->lowFirst, s->lowSecond);
  s->outcome = result.outcome;
  s->highWon = result.highWon;
  s->lowWon = result.lowWon;
  s->lastValue = result.last;
  Cents credit = 0;
  if (result.outcome == kPlayerWins) {
    s->win = WinOfStake(s->bet);
    credit = s->win;
  } else if (result.outcome == kPush) {
    credit = s->bet;
  }
  const int code = BookNet(user, credit);
  if (code != DB_OK) {
    ch->AddAnswer("error");
    ch->AddErrorMsg(DbErrorName(code));
    return ToFailure(s, ch);
  }
  s->money += credit;
  ch->AddAnswer("ok");
  s->win = 0;
  int32_t numbers[12];
  std::memcpy(numbers, s->bankerCards, sizeof s->bankerCards);
  numbers[7] = s->outcome;
  numbers[8] = q;
  numbers[9] = p;
  numbers[10] = s->highWon;
  numbers[11] = s->lowWon;
  AddValue(ch, "DEALERCARDS", JoinCodes(numbers, 12).c_str());
  ch->DoneReading();
  s->state = kSendShowdown;
}

void RefuseSplit(PaiGowServerState* s, CComm* ch) {
  ch->BeginMessage();
  ch->AddCommand("PLAYERDONEANSWER");
  ch->AddAnswer("cardfail");
  ch->DoneReading();
  s->state = kSendCardFail;
}

}  // namespace

bool IsPaiGowServerState(int32_t state) {
  return PaiGowSharedStates::Holds(state) || (state >= kWaitFirstDeal && state <= kSendCardFail);
}

void DealCards(PaiGowServerState* s) {
  int32_t cards[2 * kHandSize];
  deck_deal::DealFromDeck(kDeckSize, cards, Random);
  std::memcpy(s->playerCards, cards, sizeof s->playerCards);
  std::memcpy(s->bankerCards, cards + kHandSize, sizeof s->bankerCards);
}

void SplitCardCodes(PaiGowServerState* s) {
  s->player = CardsFromCodes(s->playerCards);
  s->banker = CardsFromCodes(s->bankerCards);
}

Cents WinOfStake(Cents stake) { return (stake * 195 + 50) / 100; }

StakeRead ReadStake(const char* text, Cents minBet, Cents maxBet, Cents* stake) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value)) return StakeRead::kNotANumber;
  Cents cents = 0;
  if (!ParseCents(text, &cents) || cents < minBet || cents > maxBet) return StakeRead::kOutOfRange;
  *stake = cents;
  return StakeRead::kOk;
}

bool ReadSecondCards(const char* text, int32_t* first, int32_t* second) {
  long values[2];
  const char* p = text;
  for (int i = 0; i < 2; ++i) {
    if (*p < '0' || *p > '9') return false;
    char* end = nullptr;
    errno = 0;
    values[i] = std::strtol(p, &end, 10);
    if (errno != 0 || *end != (i == 0 ? ',' : '\0')) return false;
    p = end + 1;
  }
  if (values[0] < 1 || values[0] > kHandSize || values[1] < 1 || values[1] > kHandSize ||
      values[0] == values[1]) {
    return false;
  }
  *first = static_cast<int32_t>(values[0]);
  *second = static_cast<int32_t>(values[1]);
  return true;
}

int PaiGowServerProtocol(PaiGowServerState* s, CComm* ch, int user) {
  ch->RetryWakeUp();
  switch (s->state) {
    case kCheckBet:
      if (ch->CanSend()) CheckBet(s, ch, user);
      break;
    case kSendFirstDeal: SendThen(ch, s, kWaitPlayerDone); break;
    case kWaitPlayerDone:
      if (Ready(ch)) ReadPlayerDone(s, ch);
      break;
    case kCheckSplit: CheckSplit(s); break;
    case kShowdown:
      if (ch->CanSend()) Showdown(s, ch, user);
      break;
    case kSendShowdown: SendThen(ch, s, kWaitEndPlay); break;
    case kRefuseSplit:
      if (ch->CanSend()) RefuseSplit(s, ch);
      break;
    case kSendCardFail: SendThen(ch, s, kWaitPlayerDone); break;
    default:
      // The opening, the end of a round and of the game, a failure (nothing
      // is forfeit: the stake was debited when it was taken), a state not
      // known.
      return StepExchanges(s, ch, user, kExchanges);
  }
  return 0;
}

}  // namespace pai_gow
