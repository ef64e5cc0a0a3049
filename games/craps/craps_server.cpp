// The Craps game server: one state per frame step, each waiting for its
// message or its free send slot, never blocking.
#include "games/craps/craps_server.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/kits/server_exchanges.h"
#include "shell/kits/server_kit.h"

namespace craps {

namespace {

// The bet index of member k of a family starting at first.
int Member(int first, int k) { return first + k; }

using namespace server_kit;
constexpr auto Is = SameText;

struct LimitKey {
  const char* key;
  double CrapsLimits::*field;
};
constexpr LimitKey kLimitKeys[10] = {
    {"minBetCraps", &CrapsLimits::minBet},
    {"maxBetCraps", &CrapsLimits::maxBet},
    {"maxOddsCraps", &CrapsLimits::maxOdds},
    {"maxTableCraps", &CrapsLimits::maxTable},
    {"minBetPropCraps", &CrapsLimits::minBetProp},
    {"anyCraps", &CrapsLimits::anyCraps},
    {"ThreeOrElevenCraps", &CrapsLimits::threeOrEleven},
    {"TwoOrTwelveCraps", &CrapsLimits::twoOrTwelve},
    {"FourOrTenCraps", &CrapsLimits::fourOrTen},
    {"SixOrEightCraps", &CrapsLimits::sixOrEight},
};

// The table's limits are read with the balance of "CLIENTINIT"; once all are
// there the table starts afresh: everything but the game name and the limits
// is cleared.
int ReadLimits(CrapsServerState* s, int user, double /*balance*/) {
  CrapsLimits limits;
  for (const LimitKey& k : kLimitKeys) {
    const int code = dbGetLimit(user, k.key, &(limits.*k.field));
    if (code != DB_OK) return code;
  }
  s->table = CrapsTable{};
  s->table.limits = limits;
  s->table.comeOut = 1;
  s->winTotal = s->stakeTotal = 0;
  s->money = 0;
  s->quitFlag = 0;
  s->dbError = 0;
  return DB_OK;
}

void AddLimits(const CrapsServerState* s, CComm* ch) {
  const CrapsLimits& limits = s->table.limits;
  AddNumber(ch, "MINBET", limits.minBet);
  AddNumber(ch, "MAXBET", limits.maxBet);
  AddNumber(ch, "MAXODDS", limits.maxOdds);
  AddNumber(ch, "MAXTABLE", limits.maxTable);
  AddNumber(ch, "MINBETPROP", limits.minBetProp);
  AddNumber(ch, "ANYCRAPS", limits.anyCraps);
  AddNumber(ch, "THREEORELEVENCRAPS", limits.threeOrEleven);
  AddNumber(ch, "TWOORTWELVECRAPS", limits.twoOrTwelve);
  AddNumber(ch, "FOURORTENCRAPS", limits.fourOrTen);
  AddNumber(ch, "SIXOREIGHTCRAPS", limits.sixOrEight);
}

// A fresh round: the stakes are cleared, and the roll is fixed now and
// revealed only in "BETDATA".
const char* BeginRound(CrapsServerState* s, double balance) {
  s->money = balance;
  CrapsTable& t = s->table;
  for (Cents& stake : t.stake) stake = 0;
  t.previousDie1 = t.die1;
  t.previousDie2 = t.die2;
  t.die1 = CrtRand() % 6 + 1;
  t.die2 = CrtRand() % 6 + 1;
  return nullptr;
}

// The round's request is "ROLLDICE"; the wait for it is the game's own
// (RollOrQuit), since the leave carries the "QUITFLAG".
constexpr ServerExchanges<CrapsServerState> kExchanges = {
    .opening = {kWaitClientInit, kSendClientInit, kSendBeginPlay, kWaitRollOrQuit, kReadBets},
    .playCommand = "ROLLDICE",
    .playOrLeaveText = kExpectedRollOrEndText,
    .readInit = ReadLimits,
    .addInitTags = AddLimits,
    .beginRound = BeginRound,
};

// Reads a "BET" list into the table, or builds the failure answer. A list
// with a stake the saved record cannot hold exactly is refused as invalid.
bool ReadBets(CrapsServerState* s, CComm* ch, const char* expectedAnswer, const char* text) {
  Cents stakes[kBetSlots];
  int working[4];
  const BetListError error = ParseBetList(text, stakes, working);
  if (error == BetListError::kIndex) {
    FailReceived(s, ch, expectedAnswer, kBadBetIndexText);
    return false;
  }
  if (error == BetListError::kAmount) {
    FailReceived(s, ch, expectedAnswer, kBadBetAmountText);
    return false;
  }
  CrapsTable& t = s->table;
  std::memcpy(t.stake, stakes, sizeof stakes);
  t.workingPlace = working[0];
  t.workingBuy = working[1];
  t.workingComeOdds = working[2];
  t.workingHardways = working[3];
  return true;
}

// A stake (and the most it can return, 32 times itself) survives the saved
// record's 32-bit floats exactly.
bool FitsRecord(Cents stake) {
  Cents back = 0;
  const Cents most = stake * 32;
  return CentsFromRecordFloat(RecordFloatFromCents(stake), false, &back) && back == stake &&
         CentsFromRecordFloat(RecordFloatFromCents(most), false, &back) && back == most;
}

// State 4: "ROLLDICE" stays held for state 5; "ENDPLAY" with "QUITFLAG" quits.
void RollOrQuit(CrapsServerState* s, CComm* ch, int user) {
  ch->StartReading();
  const char* command = ReceivedCommand(ch);
  if (Is(command, "ROLLDICE")) {
    s->state = kReadBets;
    return;
  }
  if (!Is(command, "ENDPLAY")) return FailUnexpected(s, ch, kExpectedRollOrEndText);
  const char* flagText = ch->recvBuffer.GetValue("QUITFLAG");
  int flag = 0;
  char extra = 0;
  if (!flagText || std::sscanf(flagText, "%i%c", &flag, &extra) != 1) {
    return FailReceived(s, ch, "ENDPLAYANSWER", kExpectedQuitFlagText);
  }
  s->quitFlag = flag != 0 ? 1 : 0;

  CrapsTable& t = s->table;
  if (s->quitFlag) {
    // The player gives up what is on the table now: the list the client sends
    // with the quit, or else what the last roll left standing. Stakes an earlier
    // roll paid or took are booked already and never charged again.
    Cents forfeit = StandingStake(t);
    if (const char* bets = ch->recvBuffer.GetValue("BET")) {
      if (!ReadBets(s, ch, "ENDPLAYANSWER", bets)) return;
      // A list that leaves out standing bets still loses them.
      const Cents listed = TotalStake(t);
      if (listed > forfeit) forfeit = listed;
    }
    if (forfeit > 0) dbSubMoney(user, static_cast<double>(forfeit) / 100.0);
  } else {
    const Cents contract = ContractStake(t);
    if (contract > 0) {
      dbSubMoney(user, static_cast<double>(contract) / 100.0);
      return FailReceived(s, ch, "ENDPLAYANSWER", kIllegalQuitText);
    }
  }
  BeginOk(ch, "ENDPLAYANSWER");
  ch->DoneReading();
  s->state = kSendLeave;
}

// State 5: the held "ROLLDICE" and its "BET" list.
void CheckBets(CrapsServerState* s, CComm* ch, int user) {
  ch->StartReading();
  const char* bets = ch->recvBuffer.GetValue("BET");
  if (!bets) bets = "";
  if (!ReadBets(s, ch, "BETANSWER", bets)) return;
  double balance = 0;
  const int code = dbGetMoney(user, &balance);
  if (code != DB_OK) return FailDb(s, ch, "BETANSWER", code);
  bool fits = true;
  for (int i = 0; i < kBetCount; ++i) fits = fits && FitsRecord(s->table.stake[i]);
  if (!fits || !CheckCrapsBets(s->table, CentsFromDollars(balance))) {
    return Fail(s, ch, "BETANSWER", kInvalidBetText);
  }
  BeginOk(ch, "BETANSWER");
  ch->DoneReading();
  s->state = kSendBetAnswer;
}

void WaitSendResult(CrapsServerState* s, CComm* ch) {
  if (!ch->HasMessage()) return;
  ch->StartReading();
  if (!Is(ReceivedCommand(ch), "SENDRESULT") || !ch->recvBuffer.GetValue("RESULT")) {
    if (!ch->CanSend()) return;
    return FailWrongCommand(s, ch, "SENDRESULT");
  }
  ch->DoneReading();
  s->state = kResolve;
}

// The net of the roll is booked in one call, so a failure books nothing.
void Settle(CrapsServerState* s, int user) {
  const CrapsBooking booking = BookingOf(s->table);
  s->winTotal = booking.winTotal;
  s->stakeTotal = booking.stakeTotal;
  s->dbError = BookNet(user, booking.net);
  s->state = kBuildBetData;
}

void BuildBetData(CrapsServerState* s, CComm* ch) {
  if (!ch->CanSend()) return;
  ch->BeginMessage();
  ch->AddCommand("BETDATA");
  if (s->dbError != DB_OK) {
    ch->AddAnswer("dberror");
    ch->AddErrorMsg(DbErrorName(s->dbError));
    s->state = kSendFailure;
    return;
  }
  AddValue(ch, "RESULT", FormatBetData(s->table).c_str());
  s->state = kSendBetData;
}

}  // namespace

bool IsCrapsServerState(int32_t state) {
  return CrapsSharedStates::Holds(state) || (state >= kWaitRollOrQuit && state <= kSendBetAnswer) ||
         (state >= kBuildBetData && state <= kSettle) || state == kWaitSendResult;
}

BetListError ParseBetList(const char* text, Cents (&stakes)[kBetSlots], int (&working)[4]) {
  Cents read[kBetSlots] = {};
  bool seen[kBetSlots] = {};
  const char* p = text ? text : "";
  while (*p != '#') {
    // The index: two characters, a "@" in the second place ending it.
    if (p[0] < '0' || p[0] > '9' || p[1] == '\0') return BetListError::kIndex;
    int index = p[0] - '0';
    if (p[1] != '@') {
      if (p[1] < '0' || p[1] > '9') return BetListError::kIndex;
      index = index * 10 + (p[1] - '0');
    }
    p += 2;
    if (index >= kBetCount || seen[index]) return BetListError::kIndex;
    const char* end = std::strchr(p, '$');
    Cents cents = 0;
    if (!end || !ParseCents(std::string_view(p, static_cast<size_t>(end - p)), &cents)) {
      return BetListError::kAmount;
    }
    seen[index] = true;
    read[index] = cents;
    p = end + 1;
  }
  ++p;
  int flags[4];
  for (int k = 0; k < 4; ++k) {
    if (p[k] != '0' && p[k] != '1') return BetListError::kAmount;
    flags[k] = p[k] == '1' ? 1 : 0;
  }
  if (p[4] != '\0') return BetListError::kAmount;
  std::memcpy(stakes, read, sizeof read);
  std::memcpy(working, flags, sizeof flags);
  return BetListError::kNone;
}

std::string FormatBetData(const CrapsTable& t) {
  std::string out;
  for (int i = 0; i < kBetCount; ++i) {
    if (t.result[i] == 0) continue;
    char index[4];
    std::snprintf(index, sizeof index, i < 10 ? "%d@" : "%d", i);
    out += index;
    out += FormatResult(t.result[i]);
    out += '$';
  }
  // clang-format off
  const int numbers[16] = {t.die1,             t.die2,             t.point,
                           t.comeOut,          t.comePoint[4],     t.comePoint[5],
                           t.comePoint[6],     t.comePoint[8],     t.comePoint[9],
                           t.comePoint[10],    t.dontComePoint[4], t.dontComePoint[5],
                           t.dontComePoint[6], t.dontComePoint[8], t.dontComePoint[9],
                           t.dontComePoint[10]};
  // clang-format on
  out += '#';
  for (int g = 0; g < 4; ++g) {
    char group[17];
    const int* n = numbers + g * 4;
    std::snprintf(group, sizeof group, g == 0 ? "%i,%i,%i,%i" : ",%i,%i,%i,%i", n[0], n[1], n[2],
                  n[3]);
    out += group;
  }
  return out;
}

Cents StandingStake(const CrapsTable& t) {
  Cents total = 0;
  for (int i = 0; i < kBetCount; ++i) {
    if (t.result[i] == kResultStays) total += t.tableStake[i];
  }
  return total;
}

Cents ContractStake(const CrapsTable& t) {
  auto standing = [&t](int i) { return t.result[i] == kResultStays ? t.tableStake[i] : 0; };
  Cents total = t.comeOut == 0 ? standing(kPassline) + standing(kComeBet) : 0;
  for (int k = 0; k < 6; ++k) {
    total += standing(Member(kComePoint4, k)) + standing(Member(kDontComePoint4, k));
  }
  return total;
}

int CrapsServerProtocol(CrapsServerState* s, CComm* ch, int user) {
  ch->RetryWakeUp();
  switch (s->state) {
    case kWaitRollOrQuit:
      if (Ready(ch)) RollOrQuit(s, ch, user);
      break;
    case kReadBets:
      if (ch->CanSend()) CheckBets(s, ch, user);
      break;
    case kSendBetAnswer: SendThen(ch, s, kWaitSendResult); break;
    case kWaitSendResult: WaitSendResult(s, ch); break;
    case kResolve:
      ResolveRoll(s->table);
      s->state = kSettle;
      break;
    case kSettle: Settle(s, user); break;
    case kBuildBetData: BuildBetData(s, ch); break;
    case kSendBetData: SendThen(ch, s, kWaitEndPlay); break;
    default:
      // The opening, the end of a round and of the game, a failure, a state
      // not known.
      return StepExchanges(s, ch, user, kExchanges);
  }
  return 0;
}

}  // namespace craps
