// The Caribbean Poker game server: one state per frame step, each waiting
// for its message or its free send slot, never blocking.
#include "games/caribbean_poker/caribbean_poker_server.h"

#include <cstdio>
#include <string>

#include "games/caribbean_poker/caribbean_poker_rules.h"
#include "shell/account.h"
#include "shell/comm.h"
#include "shell/game_server.h"
#include "shell/server_kit.h"

namespace caribbean_poker {

namespace {

using server_kit::AddNumber;
using server_kit::AddValue;
using server_kit::ReceivedCommand;
using server_kit::Ready;
constexpr auto Is = server_kit::SameText;

double Dollars(Cents cents) { return static_cast<double>(cents) / 100.0; }

// The failure answer is built; the received message stays held when keep is
// set (the game ends after the answer either way).
void ToFailure(CaribbeanServerState* s, CComm* ch, bool keep) {
  if (!keep) ch->DoneReading();
  s->state = kSendFailure;
}

// answerCommand, "fail" and the text.
void FailWith(CaribbeanServerState* s, CComm* ch, const char* answerCommand, const char* text,
              bool keep) {
  ch->BeginMessage();
  ch->AddCommand(answerCommand);
  ch->AddAnswer("fail");
  ch->AddErrorMsg(text);
  ToFailure(s, ch, keep);
}

void FailWrongCommand(CaribbeanServerState* s, CComm* ch, const char* wanted, bool keep) {
  server_kit::BeginWrongCommand(ch, wanted);
  ToFailure(s, ch, keep);
}

void FailDb(CaribbeanServerState* s, CComm* ch, const char* answerCommand, int code, bool keep) {
  FailWith(s, ch, answerCommand, DbErrorName(code), keep);
}

void SendThen(CComm* ch, CaribbeanServerState* s, int32_t next) {
  server_kit::SendThen(ch, &s->state, next);
}

// Builds the "ok" answer to the wanted command and releases the message; any
// other command gets the command error.
void Answer(CaribbeanServerState* s, CComm* ch, const char* wanted, const char* answerCommand,
            int32_t next) {
  ch->StartReading();
  if (!ch->IsCommand(wanted)) return FailWrongCommand(s, ch, wanted, false);
  ch->BeginMessage();
  ch->AddCommand(answerCommand);
  ch->AddAnswer("ok");
  ch->DoneReading();
  s->state = next;
}

// "%i,%i,..." of count card codes.
std::string CardList(const int32_t* cards, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    out += std::to_string(cards[i]);
  }
  return out;
}

// State 0.
void ClientInit(CaribbeanServerState* s, CComm* ch, int user) {
  ch->StartReading();
  if (!ch->IsCommand("CLIENTINIT")) return FailWrongCommand(s, ch, "CLIENTINIT", true);
  double balance = 0;
  double minBet = 0;
  double maxBet = 0;
  int code = dbGetMoney(user, &balance);
  if (code == DB_OK) code = dbGetLimit(user, "minBetCaribbeanStud", &minBet);
  if (code == DB_OK) code = dbGetLimit(user, "maxBetCaribbeanStud", &maxBet);
  if (code != DB_OK) return FailDb(s, ch, "CLIENTINITANSWER", code, true);
  s->minBet = CentsFromDollars(minBet);
  s->maxBet = CentsFromDollars(maxBet);

  ch->BeginMessage();
  ch->AddCommand("CLIENTINITANSWER");
  ch->AddAnswer("ok");
  AddNumber(ch, "MONEYAMOUNT", balance);
  AddNumber(ch, "MINBET", minBet);
  AddNumber(ch, "MAXBET", maxBet);
  ch->DoneReading();
  s->state = kSendClientInit;
}

// State 2: the answer, then a fresh round with its ten cards fixed.
void BeginPlay(CaribbeanServerState* s, CComm* ch, int user) {
  ch->StartReading();
  if (!ch->IsCommand("BEGINPLAY")) return FailWrongCommand(s, ch, "BEGINPLAY", true);
  double balance = 0;
  const int code = dbGetMoney(user, &balance);
  if (code != DB_OK) return FailDb(s, ch, "BEGINPLAYANSWER", code, true);
  ch->BeginMessage();
  ch->AddCommand("BEGINPLAYANSWER");
  ch->AddAnswer("ok");
  AddNumber(ch, "MONEYAMOUNT", balance);
  ch->DoneReading();

  CaribbeanServerState fresh;
  fresh.minBet = s->minBet;
  fresh.maxBet = s->maxBet;
  fresh.money = CentsFromDollars(balance);
  *s = fresh;
  DealCards(s->cards);
  ResetRecorders();
  s->state = kSendBeginPlay;
}

// State 4: "FIRSTDEAL" stays held for state 5; "ENDPLAY" leaves before the ante.
void FirstDealOrEnd(CaribbeanServerState* s, CComm* ch) {
  ch->StartReading();
  const char* command = ReceivedCommand(ch);
  if (Is(command, "FIRSTDEAL")) {
    s->state = kCheckAnte;
    return;
  }
  if (!Is(command, "ENDPLAY")) {
    server_kit::BeginFailure(ch, nullptr, kExpectedFirstDealOrEndText);
    return ToFailure(s, ch, false);
  }
  ch->BeginMessage();
  ch->AddCommand("ENDPLAYANSWER");
  ch->AddAnswer("ok");
  ch->DoneReading();
  s->state = kSendLeaveEndPlay;
}

// State 5: the held "FIRSTDEAL"; the ante is debited at once.
void CheckAnteStep(CaribbeanServerState* s, CComm* ch, int user) {
  ch->StartReading();
  Cents ante = 0;
  const AnteError error =
      CheckAnte(ch->recvBuffer.GetValue("ANTE"), s->minBet, s->maxBet, s->money, &ante);
  if (error != AnteError::kNone) {
    return FailWith(s, ch, "FIRSTDEALANSWER", AnteErrorText(error), true);
  }
  s->ante = ante;
  if (dbSubMoney(user, Dollars(ante)) != DB_OK) {
    return FailWith(s, ch, "FIRSTDEALANSWER", kAnteTooBigText, true);
  }
  s->money -= ante;
  ch->BeginMessage();
  ch->AddCommand("FIRSTDEALANSWER");
  ch->AddAnswer("ok");
  AddValue(ch, "FIRSTCARDS", CardList(s->cards, 6).c_str());
  AddNumber(ch, "MONEYLEFT", Dollars(s->money));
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
    FailWith(s, ch, "PLAYERBETANSWER", kUnknownCallOrFoldText, false);
  }
}

// State 8: the ante stays lost; the dealer's hidden cards go out.
void Fold(CaribbeanServerState* s, CComm* ch) {
  ch->BeginMessage();
  ch->AddCommand("PLAYERSURANSWER");
  ch->AddAnswer("ok");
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
  if (code != DB_OK) return FailDb(s, ch, "PLAYERBETANSWER", code, false);
  s->credit = settled.credit;
  s->money += settled.credit - settled.debit;

  std::string list = CardList(s->cards + 6, 4);
  char tail[64];
  std::snprintf(tail, sizeof tail, ",%i,%f", s->result, Dollars(s->money));
  list += tail;
  ch->BeginMessage();
  ch->AddCommand("PLAYERBETANSWER");
  ch->AddAnswer("ok");
  AddValue(ch, "SECONDCARDS", list.c_str());
  ch->DoneReading();
  s->state = kSendSecondCards;
}

}  // namespace

bool IsCaribbeanServerState(int32_t state) {
  return state >= kWaitClientInit && state <= kFailed && state != 13;
}

int CaribbeanServerProtocol(CaribbeanServerState* s, CComm* ch, int user) {
  ch->RetryWakeUp();
  switch (s->state) {
    case kWaitClientInit:
      if (Ready(ch)) ClientInit(s, ch, user);
      break;
    case kSendClientInit:
      SendThen(ch, s, kWaitBeginPlay);
      break;
    case kWaitBeginPlay:
      if (Ready(ch)) BeginPlay(s, ch, user);
      break;
    case kSendBeginPlay:
      SendThen(ch, s, kWaitFirstDealOrEnd);
      break;
    case kWaitFirstDealOrEnd:
      if (Ready(ch)) FirstDealOrEnd(s, ch);
      break;
    case kCheckAnte:
      if (ch->CanSend()) CheckAnteStep(s, ch, user);
      break;
    case kSendFirstDeal:
      SendThen(ch, s, kWaitCallOrFold);
      break;
    case kWaitCallOrFold:
      if (Ready(ch)) CallOrFold(s, ch);
      break;
    case kFold:
      if (ch->CanSend()) Fold(s, ch);
      break;
    case kCall:
      if (ch->CanSend()) Call(s, ch, user);
      break;
    case kSendSecondCards:
      SendThen(ch, s, kWaitEndPlay);
      break;
    case kWaitEndPlay:
      if (Ready(ch)) Answer(s, ch, "ENDPLAY", "ENDPLAYANSWER", kSendEndPlay);
      break;
    case kSendEndPlay:
      SendThen(ch, s, kWaitBeginPlay);
      break;
    case kSendLeaveEndPlay:
      SendThen(ch, s, kWaitClientExit);
      break;
    case kWaitClientExit:
      if (Ready(ch)) Answer(s, ch, "CLIENTEXIT", "CLIENTEXITANSWER", kSendClientExit);
      break;
    case kSendClientExit:
      SendThen(ch, s, kFinish);
      break;
    case kFinish:
      s->state = kEnded;
      return -1;
    case kSendFailure:
      SendThen(ch, s, kFailed);
      break;
    case kEnded:
      return -1;
    case kFailed:
      return -2;
    default:
      s->state = kFailed;
      return -2;
  }
  return 0;
}

}  // namespace caribbean_poker
