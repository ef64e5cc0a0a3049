// The Roulette game server: one state per frame step, each waiting for its
// message or its free send slot, never blocking. A spin is booked before its
// answer is built, so a booking failure answers "fail" alone.
#include "games/roulette/roulette_server.h"

#include <cstdio>
#include <cstring>

#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/kits/server_exchanges.h"
#include "shell/kits/server_kit.h"
#include "shell/kits/spin_server.h"

namespace roulette {

namespace {

using namespace server_kit;

constexpr const char* kSpinAnswer = "SPINANSWER";

// The limits in the order of the "CLIENTINITANSWER" tags.
struct LimitKey {
  const char* key;
  const char* tag;
  Cents RouletteLimits::*field;
};
constexpr LimitKey kLimitKeys[6] = {
    {"minTableRoulette", "MINTABLE", &RouletteLimits::tableMin},
    {"maxTableRoulette", "MAXTABLE", &RouletteLimits::tableMax},
    {"minNrRoulette", "MINNR", &RouletteLimits::numberMin},
    {"maxNrRoulette", "MAXNR", &RouletteLimits::numberMax},
    {"minExternRoulette", "MINEXTERN", &RouletteLimits::outsideMin},
    {"maxExternRoulette", "MAXEXTERN", &RouletteLimits::outsideMax},
};

// The six limits, kept once all are read; the first failing read answers.
int ReadLimits(RouletteServerState* s, int user, double balance) {
  if (const int code = ReadLimitTable(user, kLimitKeys, &s->limits); code != DB_OK) return code;
  s->money = CentsFromDollars(balance);
  return DB_OK;
}

void AddLimits(const RouletteServerState* s, CComm* ch) {
  for (const LimitKey& k : kLimitKeys) AddCents(ch, k.tag, s->limits.*k.field);
}

// A fresh table against the balance of now.
const char* BeginRound(RouletteServerState* s, double balance) {
  std::memset(s->bets, 0, sizeof s->bets);
  s->money = CentsFromDollars(balance);
  return nullptr;
}

// "SPIN" stays held for the spin; "ENDPLAY" is the player's way out. An
// account error is named with its no-property name.
constexpr ServerExchanges<RouletteServerState> kExchanges = {
    .opening = spin_server::kOpening,
    .playCommand = "SPIN",
    .playOrLeaveText = kExpectedSpinOrEndText,
    .dbNames = DbNames::kWithNoProperty,
    .readInit = ReadLimits,
    .addInitTags = AddLimits,
    .beginRound = BeginRound,
};

// State 5: the held "SPIN": its bets, the check, the draw and the booking.
void Spin(RouletteServerState* s, CComm* ch, int user) {
  ch->StartReading();
  const char* betList = ch->recvBuffer.GetValue("BETLIST");
  if (!betList) return Fail(s, ch, kSpinAnswer, kNoBetTagText);
  int64_t total = 0;
  if (!ParseBetList(betList, s->bets, &total)) return Fail(s, ch, kSpinAnswer, kBadBetListText);
  const int32_t check = CheckRouletteBets(*s, total);
  if (check != kBetsOk) return Fail(s, ch, kSpinAnswer, BetCheckText(*s, check).c_str());

  const SpinOutcome outcome = SettleSpin(DrawResult(), s->bets);
  const int code = BookNet(user, (outcome.returned - total) * 100);
  if (code != DB_OK) return Fail(s, ch, kSpinAnswer, DbErrorName(code));

  BeginOk(ch, kSpinAnswer);
  AddValue(ch, "WINLIST", outcome.winList.c_str());
  ch->DoneReading();
  s->state = kSendSpin;
}

}  // namespace

int32_t CheckRouletteBets(const RouletteServerState& s, int64_t total) {
  const RouletteLimits& l = s.limits;
  // A spin of nothing passes and books nothing.
  if (total == 0) return kBetsOk;
  if (total < 0) return kBelowTableMin;
  // The five-number spot is held to the number limits only as the client
  // adds chips: the whole spin's check stops below it.
  for (BetSpot id = kFirstSpot; id < kFiveNumbers; ++id) {
    if (s.bets[id] == 0) continue;
    const Cents bet = static_cast<Cents>(s.bets[id]) * 100;
    if (IsOutsideSpot(id)) {
      if (bet < l.outsideMin) return kBelowOutsideMin;
      if (bet > l.outsideMax) return kAboveOutsideMax;
    } else {
      if (bet < l.numberMin) return kBelowNumberMin;
      if (bet > l.numberMax) return kAboveNumberMax;
    }
  }
  const Cents sum = total * 100;
  if (sum < l.tableMin) return kBelowTableMin;
  if (sum > l.tableMax) return kAboveTableMax;
  if (sum > s.money) return kNotEnoughMoney;
  return kBetsOk;
}

std::string BetCheckText(const RouletteServerState& s, int32_t code) {
  const RouletteLimits& l = s.limits;
  const struct {
    const char* format;
    Cents limit;
  } texts[] = {
      {"", 0},
      {"The table's minimum is set to $%.0f!", l.tableMin},
      {"The table's maximum is set to $%.0f!", l.tableMax},
      {"The minimum limit on all numbers is set to $%.0f!", l.numberMin},
      {"The maximum limit on a number is set to $%.0f!", l.numberMax},
      {"The minimum limit on all none numbers is set to $%.0f!", l.outsideMin},
      {"The maximum limit on all none numbers is set to $%.0f!", l.outsideMax},
  };
  if (code == kNotEnoughMoney) return "you don't have enough money to play your bet";
  if (code <= kBetsOk || code >= kNotEnoughMoney) return "";
  char text[96];
  std::snprintf(text, sizeof text, texts[code].format, Dollars(texts[code].limit));
  return text;
}

const char* DbErrorName(int code) { return ::DbErrorName(code, true); }

// The opening, the end of a round and of the game, a failure (Roulette
// forfeits nothing) and a state not known run through the exchanges.
int RouletteServerProtocol(RouletteServerState* s, CComm* ch, int user) {
  return spin_server::Step(s, ch, user, kExchanges, Spin);
}

}  // namespace roulette
