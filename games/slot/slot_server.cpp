// The Slot machine game server: one state per frame step, each waiting for
// its message or its free send slot, never blocking. A spin is booked before
// its answer is built, so a booking failure answers "fail" alone.
#include "games/slot/slot_server.h"

#include <cstdio>

#include "games/slot/slot_rules.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/kits/server_exchanges.h"
#include "shell/kits/server_kit.h"
#include "shell/kits/spin_server.h"

namespace slot {

namespace {

using namespace server_kit;

constexpr int kGameRunningErr = -9;
constexpr const char* kSpinAnswer = "SPINANSWER";

// "BEGINPLAY": the balance read then is what the spins are checked against.
const char* KeepMoney(SlotServerState* s, double balance) {
  s->money = CentsFromDollars(balance);
  return nullptr;
}

// The hello and each round's begin answer the balance; the slot machine
// names the account codes its own way.
constexpr ServerExchanges<SlotServerState> kExchanges = {
    .opening = spin_server::kOpening,
    .playCommand = "SPIN",
    .playOrLeaveText = kExpectedSpinOrEndText,
    .beginRound = KeepMoney,
    .dbErrorName = DbErrorName,
};

// State 5: the held "SPIN".
void Spin(SlotServerState* s, CComm* ch, int user) {
  ch->StartReading();
  const char* betText = ch->recvBuffer.GetValue("BET");
  if (!betText) return Fail(s, ch, kSpinAnswer, kNoBetTagText);
  SlotBet bet;
  switch (ParseSlotBet(betText, &bet)) {
    case SlotBetError::kNotNumbers: return Fail(s, ch, kSpinAnswer, kBadBetListText);
    case SlotBetError::kOutOfBounds: return Fail(s, ch, kSpinAnswer, kInvalidBetListText);
    case SlotBetError::kNone: break;
  }
  if (bet.stake > s->money) return Fail(s, ch, kSpinAnswer, kInvalidBetListText);

  const SlotSpin spin = SpinReels(bet.wholeCoins);
  const int code = BookNet(user, SpinNet(bet, spin.winCoins));
  if (code != DB_OK) return Fail(s, ch, kSpinAnswer, DbErrorName(code));

  char winList[96];
  std::snprintf(winList, sizeof winList, "%i,%i,%i,%f,%i", spin.stops[0], spin.stops[1],
                spin.stops[2], static_cast<double>(spin.winCoins), spin.code);
  BeginOk(ch, kSpinAnswer);
  AddValue(ch, "WINLIST", winList);
  ch->DoneReading();
  s->state = kSendSpin;
}

}  // namespace

const char* DbErrorName(int code) {
  if (code == kGameRunningErr) return "A game is already running";
  return ::DbErrorName(code);
}

// The opening, the end of a round and of the game, a failure (the slot
// machine forfeits nothing) and a state not known run through the exchanges.
int SlotServerProtocol(SlotServerState* s, CComm* ch, int user) {
  return spin_server::Step(s, ch, user, kExchanges, Spin);
}

}  // namespace slot
