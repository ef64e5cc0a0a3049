// The Keno game server: one state per frame step, each waiting for its
// message or its free send slot, never blocking.
#include "games/keno/keno_server.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/account/money.h"
#include "shell/kits/server_exchanges.h"
#include "shell/kits/server_kit.h"

namespace keno {

namespace {

using namespace server_kit;

// The opening: account errors named with DB_NO_PROPERTY_ERR; the round's
// check reads the balance of its "BEGINPLAY".
constexpr ServerExchanges<KenoServerState> kExchanges = {
    .opening = {kWaitClientInit, kSendClientInit, kSendBeginPlay, kWaitShootOrQuit, kCheckPlay},
    .playCommand = "SHOOT",
    .playOrLeaveText = kExpectedShootOrEndText,
    .dbNames = DbNames::kWithNoProperty,
    .beginRound = [](KenoServerState* s, double balance) -> const char* {
      s->money = balance;
      return nullptr;
    },
};

// The text of the first check the play fails, or null when it passes.
const char* RefusalOf(const KenoServerState& play) {
  switch (CheckKenoBets(play)) {
    case kTooManySpots: return kTooManySpotsText;
    case kTooFewSpots: return kTooFewSpotsText;
    case kNotEnoughMoney: return kNotEnoughMoneyText;
    default: break;
  }
  if (!IsKenoBet(play.bet) || !IsKenoRounds(play.rounds)) return kIllegalBetText;
  // Every round's stake must be covered before the first is drawn.
  if (Cents{play.bet} * play.rounds * 100 > CentsFromDollars(play.money))
    return kNotEnoughMoneyText;
  if (MarkedCount(play.numbers) != play.spots) return kIllegalCountText;
  if (!MarkedNumbersValid(play.numbers)) return kIllegalNumbersText;
  return nullptr;
}

// State 5: the held "SHOOT" and its "BETLIST". Only a play that passes every
// check enters the record; a refused one leaves its spots and bet cleared.
void CheckPlay(KenoServerState* s, CComm* ch) {
  ch->StartReading();
  s->spots = 0;
  s->bet = 0;
  const char* text = ch->recvBuffer.GetValue("BETLIST");
  if (!text) return Fail(s, ch, "SHOOTANSWER", kNoBetTagText);
  KenoBetList list;
  if (!ParseKenoBetList(text, &list)) return Fail(s, ch, "SHOOTANSWER", kBadBetListText);
  KenoServerState play = *s;
  play.spots = list.spots;
  play.bet = list.bet;
  play.rounds = list.rounds;
  for (int i = 0; i < kKenoMaxSpots; ++i) play.numbers[i] = list.numbers[i];
  if (const char* refusal = RefusalOf(play)) return Fail(s, ch, "SHOOTANSWER", refusal);
  *s = play;
  ch->DoneReading();
  s->state = kPlayAccepted;
}

// State 17: every round is drawn and paid, and the net of all of them is
// booked in one call; the answer is built only once the booking is done, so
// a failed booking answers "fail" alone and changes no balance.
void DrawRounds(KenoServerState* s, CComm* ch, int user) {
  if (!ch->CanSend()) return;
  std::string winLists[kKenoMaxRounds];
  const int rounds = std::clamp(s->rounds, 0, kKenoMaxRounds);
  Cents net = 0;
  for (int r = 0; r < rounds; ++r) {
    DrawKenoRound(s->drawn);
    s->hits = CountHits(s->numbers, s->drawn);
    const int32_t pay = KenoPayout(s->spots, s->hits, s->bet);
    winLists[r] = FormatWinList(s->drawn, s->hits, pay);
    net += (Cents{pay} - s->bet) * 100;
  }
  // The play was released when it was accepted; a message come since stays held.
  const int code = BookNet(user, net);
  if (code != DB_OK) return Fail(s, ch, "SHOOTANSWER", DbErrorName(code), Held::kKeep);
  BeginOk(ch, "SHOOTANSWER");
  for (int r = 0; r < rounds; ++r) {
    char name[24];
    std::snprintf(name, sizeof name, "WINLIST%0d", r);
    AddValue(ch, name, winLists[r].c_str());
  }
  s->state = kSendShootAnswer;
}

}  // namespace

bool IsKenoServerState(int32_t state) {
  return KenoSharedStates::Holds(state) || (state >= kWaitShootOrQuit && state <= kPlayAccepted) ||
         state == kDrawRounds || state == kSendShootAnswer;
}

int CheckKenoBets(const KenoServerState& s) {
  if (s.spots > kKenoMaxSpots) return kTooManySpots;
  if (s.spots < kKenoMinSpots) return kTooFewSpots;
  if (Cents{s.bet} * 100 > CentsFromDollars(s.money)) return kNotEnoughMoney;
  return kBetsOk;
}

const char* DbErrorName(int code) { return ::DbErrorName(code, true); }

int KenoServerProtocol(KenoServerState* s, CComm* ch, int user) {
  ch->RetryWakeUp();
  switch (s->state) {
    case kCheckPlay:
      if (ch->CanSend()) CheckPlay(s, ch);
      break;
    case kPlayAccepted: s->state = kDrawRounds; break;
    case kDrawRounds: DrawRounds(s, ch, user); break;
    case kSendShootAnswer: SendThen(ch, s, kWaitEndPlay); break;
    default:
      // The opening, the end of a round and of the game, a failure, a state
      // not known.
      return StepExchanges(s, ch, user, kExchanges);
  }
  return 0;
}

}  // namespace keno
