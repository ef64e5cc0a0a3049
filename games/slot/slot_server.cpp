// The Slot machine game server: one state per frame step, each waiting for
// its message or its free send slot, never blocking. A spin is booked before
// its answer is built, so a booking failure answers "fail" alone.
#include "games/slot/slot_server.h"

#include <cstdio>

#include "games/slot/slot_rules.h"
#include "shell/account.h"
#include "shell/comm.h"
#include "shell/server_kit.h"

namespace slot {

namespace {

using server_kit::AddNumber;
using server_kit::AddValue;
using server_kit::ReceivedCommand;
using server_kit::Ready;
constexpr auto Is = server_kit::SameText;

constexpr int kGameRunningErr = -9;
constexpr const char* kSpinAnswer = "SPINANSWER";

double Dollars(Cents cents) { return static_cast<double>(cents) / 100.0; }

void ToFailure(SlotServerState* s, CComm* ch) {
  ch->DoneReading();
  s->state = kSendFailure;
}

// The failure answer of a spin: "SPINANSWER", "fail" and the text.
void FailSpin(SlotServerState* s, CComm* ch, const char* text) {
  ch->BeginMessage();
  ch->AddCommand(kSpinAnswer);
  ch->AddAnswer("fail");
  ch->AddErrorMsg(text);
  ToFailure(s, ch);
}

void FailDb(SlotServerState* s, CComm* ch, const char* answerCommand, int code) {
  ch->BeginMessage();
  ch->AddCommand(answerCommand);
  ch->AddAnswer("fail");
  ch->AddErrorMsg(DbErrorName(code));
  ToFailure(s, ch);
}

void FailWrongCommand(SlotServerState* s, CComm* ch, const char* wanted) {
  server_kit::BeginWrongCommand(ch, wanted);
  ToFailure(s, ch);
}

void BeginOk(CComm* ch, const char* answerCommand) {
  ch->BeginMessage();
  ch->AddCommand(answerCommand);
  ch->AddAnswer("ok");
}

void SendThen(CComm* ch, SlotServerState* s, int32_t next) {
  server_kit::SendThen(ch, &s->state, next);
}

// States 0 and 2: the balance goes out in "MONEYAMOUNT"; "BEGINPLAY" also
// keeps it as the money the spin is checked against.
void AnswerWithBalance(SlotServerState* s, CComm* ch, int user, const char* wanted,
                       const char* answerCommand, bool keepMoney, int32_t next) {
  ch->StartReading();
  if (!ch->IsCommand(wanted)) return FailWrongCommand(s, ch, wanted);
  double balance = 0;
  const int code = dbGetMoney(user, &balance);
  if (code != DB_OK) return FailDb(s, ch, answerCommand, code);
  if (keepMoney) s->money = CentsFromDollars(balance);
  BeginOk(ch, answerCommand);
  AddNumber(ch, "MONEYAMOUNT", balance);
  ch->DoneReading();
  s->state = next;
}

// State 4: "SPIN" stays held for the spin; "ENDPLAY" is the player's way out.
void SpinOrEnd(SlotServerState* s, CComm* ch) {
  ch->StartReading();
  const char* command = ReceivedCommand(ch);
  if (Is(command, "SPIN")) {
    s->state = kSpin;
    return;
  }
  if (!Is(command, "ENDPLAY")) {
    server_kit::BeginFailure(ch, nullptr, kExpectedSpinOrEndText);
    return ToFailure(s, ch);
  }
  BeginOk(ch, "ENDPLAYANSWER");
  ch->DoneReading();
  s->state = kSendQuit;
}

// State 5: the held "SPIN".
void Spin(SlotServerState* s, CComm* ch, int user) {
  ch->StartReading();
  const char* betText = ch->recvBuffer.GetValue("BET");
  if (!betText) return FailSpin(s, ch, kNoBetTagText);
  SlotBet bet;
  switch (ParseSlotBet(betText, &bet)) {
    case SlotBetError::kNotNumbers: return FailSpin(s, ch, kBadBetListText);
    case SlotBetError::kOutOfBounds: return FailSpin(s, ch, kInvalidBetListText);
    case SlotBetError::kNone: break;
  }
  if (bet.stake > s->money) return FailSpin(s, ch, kInvalidBetListText);

  const SlotSpin spin = SpinReels(bet.wholeCoins);
  const Cents net = SpinNet(bet, spin.winCoins);
  int code = DB_OK;
  if (net > 0) code = dbAddMoney(user, Dollars(net));
  if (net < 0) code = dbSubMoney(user, Dollars(-net));
  if (code != DB_OK) return FailDb(s, ch, kSpinAnswer, code);

  char winList[96];
  std::snprintf(winList, sizeof winList, "%i,%i,%i,%f,%i", spin.stops[0], spin.stops[1],
                spin.stops[2], static_cast<double>(spin.winCoins), spin.code);
  BeginOk(ch, kSpinAnswer);
  AddValue(ch, "WINLIST", winList);
  ch->DoneReading();
  s->state = kSendSpin;
}

// States 7 and 11: a command answered with "ok" alone.
void Answer(SlotServerState* s, CComm* ch, const char* wanted, const char* answerCommand,
            int32_t next) {
  ch->StartReading();
  if (!ch->IsCommand(wanted)) return FailWrongCommand(s, ch, wanted);
  BeginOk(ch, answerCommand);
  ch->DoneReading();
  s->state = next;
}

}  // namespace

bool IsSlotServerState(int32_t state) {
  return state >= kWaitClientInit && state <= kFailed && state != 9;
}

const char* DbErrorName(int code) {
  if (code == kGameRunningErr) return "A game is already running";
  return ::DbErrorName(code);
}

int SlotServerProtocol(SlotServerState* s, CComm* ch, int user) {
  ch->RetryWakeUp();
  switch (s->state) {
    case kWaitClientInit:
      if (Ready(ch)) {
        AnswerWithBalance(s, ch, user, "CLIENTINIT", "CLIENTINITANSWER", false, kSendClientInit);
      }
      break;
    case kSendClientInit:
      SendThen(ch, s, kWaitBeginPlay);
      break;
    case kWaitBeginPlay:
      if (Ready(ch)) {
        AnswerWithBalance(s, ch, user, "BEGINPLAY", "BEGINPLAYANSWER", true, kSendBeginPlay);
      }
      break;
    case kSendBeginPlay:
      SendThen(ch, s, kWaitSpinOrEnd);
      break;
    case kWaitSpinOrEnd:
      if (Ready(ch)) SpinOrEnd(s, ch);
      break;
    case kSpin:
      if (ch->CanSend()) Spin(s, ch, user);
      break;
    case kSendSpin:
      SendThen(ch, s, kWaitEndPlay);
      break;
    case kWaitEndPlay:
      if (Ready(ch)) Answer(s, ch, "ENDPLAY", "ENDPLAYANSWER", kSendEndPlay);
      break;
    case kSendEndPlay:
      SendThen(ch, s, kWaitBeginPlay);
      break;
    case kSendQuit:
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
      // The game's forfeit hook does nothing in the slot machine.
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

}  // namespace slot
