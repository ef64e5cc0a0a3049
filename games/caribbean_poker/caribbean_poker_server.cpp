// The Caribbean Poker game server: one state per frame step, each waiting
// for its message or its free send slot, never blocking.
#include "games/caribbean_poker/caribbean_poker_server.h"

#include <cstdio>
#include <string>

#include "games/caribbean_poker/caribbean_poker_rules.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/kits/server_exchanges.h"
#include "shell/kits/server_kit.h"

namespace caribbean_poker {

namespace {

using namespace server_kit;
constexpr auto Is = SameText;

// "%i,%i,..." of count card codes.
std::string CardList(const int32_t* cards, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    out += std::to_string(cards[i]);
  }
  return out;
}

// The table's limits, kept once both are read.
int ReadLimits(CaribbeanServerState* s, int user, double /*balance*/) {
  double minBet = 0;
  double maxBet = 0;
  int code = dbGetLimit(user, "minBetCaribbeanStud", &minBet);
  if (code == DB_OK) code = dbGetLimit(user, "maxBetCaribbeanStud", &maxBet);
  if (code != DB_OK) return code;
  s->minBet = CentsFromDollars(minBet);
  s->maxBet = CentsFromDollars(maxBet);
  return DB_OK;
}

void AddLimits(const CaribbeanServerState* s, CComm* ch) {
  AddCents(ch, "MINBET", s->minBet);
  AddCents(ch, "MAXBET", s->maxBet);
}

// A fresh round with its ten cards fixed; the limits stay.
const char* BeginRound(CaribbeanServerState* s, double balance) {
  CaribbeanServerState fresh;
  fresh.minBet = s->minBet;
  fresh.maxBet = s->maxBet;
  fresh.money = CentsFromDollars(balance);
  *s = fresh;
  DealCards(s->cards);
  return nullptr;
}

// The failure answers of the opening and of the ante keep the received
// message; the game ends after them either way.
constexpr ServerExchanges<CaribbeanServerState> kExchanges = {
    .opening = {kWaitClientInit, kSendClientInit, kSendBeginPlay, kWaitFirstDealOrEnd, kCheckAnte},
    .playCommand = "FIRSTDEAL",
    .playOrLeaveText = kExpectedFirstDealOrEndText,
    .held = Held::kKeep,
    .readInit = ReadLimits,
    .addInitTags = AddLimits,
    .beginRound = BeginRound,
};

// State 5: the held "FIRSTDEAL"; the ante is debited at once.
void CheckAnteStep(CaribbeanServerState* s, CComm* ch, int user) {
  ch->StartReading();
  Cents ante = 0;
  const AnteError error =
      CheckAnte(ch->recvBuffer.GetValue("ANTE"), s->minBet, s->maxBet, s->money, &ante);
  if (error != AnteError::kNone) {
    return Fail(s, ch, "FIRSTDEALANSWER", AnteErrorText(error), Held::kKeep);
  }
  s->ante = ante;
  if (dbSubMoney(user, Dollars(ante)) != DB_OK) {
    return Fail(s, ch, "FIRSTDEALANSWER", kAnteTooBigText, Held::kKeep);
  }
  s->money -= ante;
  BeginOk(ch, "FIRSTDEALANSWER");
  AddValue(ch, "FIRSTCARDS", CardList(s->cards, 6).c_str());
  AddCents(ch, "MONEYLEFT", s->money);
  ch->DoneReading();
  s->state = kSendFirstDeal;
}

// State 7: the call or the fold stays held for its answer.
void CallOrFold(CaribbeanServerState* s, CComm* ch) {
  ch->StartReading();
  const char* command = ReceivedCommand(ch);
  if (Is(command, "PLAYERBET")) {
    s->state = kCall;
  } else if (Is(command, "PLAYERSUR")) {
    s->state = kFold;
  } else {
    Fail(s, ch, "PLAYERBETANSWER", kUnknownCallOrFoldText);
  }
}

// State 8: the ante stays lost; the dealer's hidden cards go out.
void Fold(CaribbeanServerState* s, CComm* ch) {
  BeginOk(ch, "PLAYERSURANSWER");
  AddValue(ch, "SECONDCARDS", CardList(s->cards + 6, 4).c_str());
  ch->DoneReading();
  s->state = kSendSecondCards;
}

// State 9: the showdown and its booking. A booking the account refuses is
// answered as the failure it is, with nothing booked.
void Call(CaribbeanServerState* s, CComm* ch, int user) {
  s->call = 2 * s->ante;
  s->credit = 0;
  const CallSettlement settled = SettleCall(CompareCaribbeanHands(s->cards, &s->showdown), s->ante);
  s->result = settled.result;
  int code = DB_OK;
  if (settled.credit > 0) code = dbAddMoney(user, Dollars(settled.credit));
  if (settled.debit > 0) code = dbSubMoney(user, Dollars(settled.debit));
  if (code != DB_OK) return FailDb(s, ch, "PLAYERBETANSWER", code);
  s->credit = settled.credit;
  s->money += settled.credit - settled.debit;

  std::string list = CardList(s->cards + 6, 4);
  char tail[64];
  std::snprintf(tail, sizeof tail, ",%i,%f", s->result, Dollars(s->money));
  list += tail;
  BeginOk(ch, "PLAYERBETANSWER");
  AddValue(ch, "SECONDCARDS", list.c_str());
  ch->DoneReading();
  s->state = kSendSecondCards;
}

}  // namespace

bool IsCaribbeanServerState(int32_t state) {
  return CaribbeanSharedStates::Holds(state) ||
         (state >= kWaitFirstDealOrEnd && state <= kSendSecondCards);
}

int CaribbeanServerProtocol(CaribbeanServerState* s, CComm* ch, int user) {
  ch->RetryWakeUp();
  switch (s->state) {
    case kCheckAnte:
      if (ch->CanSend()) CheckAnteStep(s, ch, user);
      break;
    case kSendFirstDeal: SendThen(ch, s, kWaitCallOrFold); break;
    case kWaitCallOrFold:
      if (Ready(ch)) CallOrFold(s, ch);
      break;
    case kFold:
      if (ch->CanSend()) Fold(s, ch);
      break;
    case kCall:
      if (ch->CanSend()) Call(s, ch, user);
      break;
    case kSendSecondCards: SendThen(ch, s, kWaitEndPlay); break;
    default:
      // The opening, the end of a round and of the game, a failure, a state
      // not known.
      return StepExchanges(s, ch, user, kExchanges);
  }
  return 0;
}

}  // namespace caribbean_poker
