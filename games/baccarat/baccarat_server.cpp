// The Baccarat game server: one state per frame step, each waiting for its
// message or its free send slot, never blocking.
#include "games/baccarat/baccarat_server.h"

#include <cstdio>
#include <string_view>

#include "shell/account/account.h"
#include "shell/frame/app_setup.h"
#include "shell/comm/comm.h"
#include "shell/kits/server_exchanges.h"
#include "shell/kits/server_kit.h"

namespace baccarat {

namespace {

using namespace server_kit;

// The failure answers of the init, begin-play and deal states keep the
// received message; the game ends after them either way.
void FailDeal(BaccaratServerState* s, CComm* ch, const char* text) {
  Fail(s, ch, "DEALANSWER", text, Held::kKeep);
}

struct LimitKey {
  const char* key;
  Cents BaccaratLimits::*field;
};
constexpr LimitKey kLimitKeys[3] = {
    {"minBetBaccarat", &BaccaratLimits::minBet},
    {"maxBetBaccarat", &BaccaratLimits::maxBet},
    {"maxTableBaccarat", &BaccaratLimits::maxTable},
};

int ReadLimits(BaccaratServerState* s, int user, double /*balance*/) {
  return ReadLimitTable(user, kLimitKeys, &s->limits);
}

void AddLimits(const BaccaratServerState* s, CComm* ch) {
  AddCents(ch, "MINBET", s->limits.minBet);
  AddCents(ch, "MAXBET", s->limits.maxBet);
  AddCents(ch, "MAXTABLE", s->limits.maxTable);
}

// A fresh round: everything but the name and the limits is cleared, and the
// cards are fixed now, before the stakes are known.
const char* BeginRound(BaccaratServerState* s, double balance) {
  s->money = CentsFromDollars(balance);
  s->stakes = BaccaratStakes{};
  s->round = BaccaratRound{};
  DealCards(s->round.cards, Random);
  CardRanksOfDeal(s->round.cards, s->round.points);
  return nullptr;
}

// The failure answers of the opening and the deal keep the received
// message; the game ends after them either way.
constexpr ServerExchanges<BaccaratServerState> kExchanges = {
    .opening = {kWaitClientInit, kSendClientInit, kSendBeginPlay, kWaitDealOrEnd, kDeal},
    .playCommand = "DEAL",
    .playOrLeaveText = kExpectedDealOrEndText,
    .held = Held::kKeep,
    .readInit = ReadLimits,
    .addInitTags = AddLimits,
    .beginRound = BeginRound,
};

// State 5: the held "DEAL". All stakes are debited first and the win, stakes
// of the paid area included, credited afterwards.
void Deal(BaccaratServerState* s, CComm* ch, int user) {
  ch->StartReading();
  const char* bets = ch->recvBuffer.GetValue("BETS");
  if (!bets) return FailDeal(s, ch, kNoBetTagText);
  BaccaratStakes stakes;
  if (!ParseBaccaratBets(bets, &stakes)) return FailDeal(s, ch, kBadBetDataText);
  if (!CheckBaccaratBets(stakes, s->limits)) return FailDeal(s, ch, kInvalidBetText);
  const Cents total = stakes.Total();
  if (dbSubMoney(user, Dollars(total)) != DB_OK) return FailDeal(s, ch, kMoneyWriteText);
  s->stakes = stakes;
  s->money -= total;
  EvaluateBaccarat(s->round, stakes);
  if (s->round.win != 0) {
    s->money += s->round.win;
    dbAddMoney(user, Dollars(s->round.win));
  }

  BeginOk(ch, "DEALANSWER");
  AddValue(ch, "CARDS", FormatCards(s->round).c_str());
  AddCents(ch, "MONEYLEFT", s->money);
  ch->DoneReading();
  s->state = kSendDeal;
}

// "0", "0.00", "000.0": a stake left empty.
bool IsZeroAmount(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == '0') ++i;
  if (i == 0) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] == '0') ++i;
  }
  return i == text.size();
}

bool ParseStake(std::string_view text, Cents* out) {
  if (IsZeroAmount(text)) {
    *out = 0;
    return true;
  }
  return ParseCents(text, out);
}

}  // namespace

bool IsBaccaratServerState(int32_t state) {
  return BaccaratSharedStates::Holds(state) || (state >= kWaitDealOrEnd && state <= kSendDeal);
}

bool ParseBaccaratBets(const char* text, BaccaratStakes* stakes) {
  if (!text || !stakes) return false;
  std::string_view rest(text);
  Cents values[3] = {};
  for (int k = 0; k < 3; ++k) {
    const size_t comma = rest.find(',');
    if (!ParseStake(rest.substr(0, comma), &values[k])) return false;
    if (comma == std::string_view::npos) {
      rest = {};
      break;
    }
    rest.remove_prefix(comma + 1);
    // A comma after the third amount leaves text nobody reads.
    if (k == 2) return false;
  }
  *stakes = BaccaratStakes{values[0], values[1], values[2]};
  return true;
}

std::string FormatCards(const BaccaratRound& r) {
  char text[256];
  std::snprintf(text, sizeof text, "%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%f,%i", r.cards[0],
                r.cards[1], r.cards[2], r.cards[3], r.cards[4], r.cards[5], r.points[0],
                r.points[1], r.points[2], r.points[3], r.points[4], r.points[5], r.resultKind,
                Dollars(r.win), r.winner);
  return text;
}

int BaccaratServerProtocol(BaccaratServerState* s, CComm* ch, int user) {
  ch->RetryWakeUp();
  switch (s->state) {
    case kDeal:
      if (Ready(ch)) Deal(s, ch, user);
      break;
    case kSendDeal: SendThen(ch, s, kWaitEndPlay); break;
    default:
      // The opening, the end of a round and of the game, a failure, a state
      // not known.
      return StepExchanges(s, ch, user, kExchanges);
  }
  return 0;
}

}  // namespace baccarat
