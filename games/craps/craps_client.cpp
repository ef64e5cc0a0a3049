/*
 * Runs a craps table from the client side as a state machine that moves one step per call: it
 * takes bets, trades messages with the server over the channel and shows each roll.
 * CrapsClientProtocol passes every step to Step, which handles the betting and message states,
 * then offers the rest to StepShow and last to the shared exchanges, which call back through
 * kExchanges. All of them work on one CrapsClientState; button presses reach it as request flags
 * that Betting consumes. The result message stays held during the whole show, and the balance is
 * booked after it, so the order of the states matters.
 */
#include "games/craps/craps_client.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "games/craps/craps_bet_entry.h"
#include "games/craps/craps_chips.h"
#include "games/craps/craps_options.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_rules.h"
#include "games/craps/craps_view.h"
#include "games/craps/craps_window.h"
#include "platform/platform.h"
#include "shell/frame/app_setup.h"
#include "shell/kits/client_exchanges.h"
#include "shell/kits/client_kit.h"
#include "shell/ui/button_table.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame_view.h"
#include "shell/account/money.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/audio/sound_play.h"
#include "shell/ui/status_line.h"
#include "shell/ui/table_kit.h"

namespace craps {

namespace layout = craps_layout;

CrapsClientState* crapsClient = nullptr;
// Starts at 0 again in each round (PlayBegins) because ReplayCrapsButtons is given this count
// before every step; a count running on across rounds would not match a single round replayed by
// itself.
int32_t clientStepCounter = 0;
int32_t bettingOpen = 0;
int32_t scrollerRestart = 0;
// Betting reads this right after CheckMinimumBets fails, to pick the message for the bet
// concerned.
int32_t failedMinimumIndex = 0;

namespace {

using enum CrapsClientState::StateId;
using client_kit::AddTagValue;
using client_kit::BeginWhenFree;
using client_kit::Fail;
using client_kit::Held;
using client_kit::ParseNumber;
using client_kit::SendThen;
using client_kit::When;

constexpr const char* kNoError = "No error";
constexpr int kExitButton = 4;
constexpr int kRollButton = 10;

// The record holds its totals as float dollars; summing in whole cents first means rounding to
// float happens just once, here.
float FloatOf(Cents cents) { return static_cast<float>(Dollars(cents)); }

Cents StakeSum(const CrapsClientState& s) {
  Cents total = 0;
  for (int i = 0; i < kBetCount; ++i) {
    // Adding in cents keeps float errors from piling up: stakes of 5 and 2.5 give 500 + 250 = 750.
    // Zero, negative and NaN stakes all fail the comparison and are skipped.
    if (s.stake[i] > 0) total += CentsFromDollars(s.stake[i]);
  }
  return total;
}

// Reads the tags of "CLIENTINITANSWER" in order into the record; the failure
// text, or null.
const char* ReadInitAnswer(CrapsClientState* s, CComm* channel) {
  // `into` points into the live record, so nothing may be written through it until every tag has
  // been read. A null `missing` means that an absent tag reports the same text as an unreadable
  // one.
  struct Field {
    const char* tag;
    double* into;
    const char* missing;
    const char* bad;
  };
  const Field fields[] = {
      {"MONEYAMOUNT", &s->money, "WAITCLIENTINITANSWER: Can't find tag MONEYAMOUNT",
       "WAITCLIENTINITANSWER: Can't get moneyamount"},
      {"MINBET", &s->minBet, "WAITCLIENTINITANSWER: Can't find tag MINBET",
       "WAITCLIENTINITANSWER: Can't get minBet"},
      {"MAXBET", &s->maxBet, "WAITCLIENTINITANSWER: Can't find tag MAXBET",
       "WAITCLIENTINITANSWER: Can't get maxBet"},
      {"MAXODDS", &s->maxOdds, "WAITCLIENTINITANSWER: Can't find tag MAXODDS",
       "WAITCLIENTINITANSWER: Can't get maxOdds"},
      {"MAXTABLE", &s->maxTable, "WAITCLIENTINITANSWER: Can't find tag MAXTABLE",
       "WAITCLIENTINITANSWER: Can't get maxTable"},
      {"MINBETPROP", &s->minBetProp, nullptr, "WAITCLIENTINITANSWER: Can't get minBetProp"},
      {"ANYCRAPS", &s->anyCraps, nullptr, "WAITCLIENTINITANSWER: Can't get anyCraps"},
      {"THREEORELEVENCRAPS", &s->threeOrElevenCraps, nullptr,
       "WAITCLIENTINITANSWER: Can't get ThreeOrElevenCraps"},
      {"TWOORTWELVECRAPS", &s->twoOrTwelveCraps, nullptr,
       "WAITCLIENTINITANSWER: Can't get TwoOrTwelveCraps"},
      {"FOURORTENCRAPS", &s->fourOrTenCraps, nullptr,
       "WAITCLIENTINITANSWER: Can't get FourOrTenCraps"},
      {"SIXOREIGHTCRAPS", &s->sixOrEightCraps, nullptr,
       "WAITCLIENTINITANSWER: Can't get SixOrEightCraps"},
  };
  // Holds the parsed numbers until all are good, so a failure at a late tag leaves the record's
  // balance and limits untouched. Its size and the copy loop below must match the number of rows
  // in `fields`.
  double values[11];
  int k = 0;
  for (const Field& f : fields) {
    if (!channel->FindTag(f.tag)) return f.missing ? f.missing : f.bad;
    if (!ParseNumber(channel->GetTagValue(), &values[k])) return f.bad;
    ++k;
  }
  for (int i = 0; i < 11; ++i) *fields[i].into = values[i];
  return nullptr;
}

// "CLIENTINITANSWER" starts the table afresh: every game field is cleared;
// the balance, the limits, the texts and the protocol state stay.
void ClearGameFields(CrapsClientState* s) {
  // Starts from zeros, so a field added to the record is cleared by default; one that must survive
  // has to be copied below.
  CrapsClientState fresh{};
  fresh.zero = 0;
  fresh.state = s->state;
  fresh.money = s->money;
  fresh.minBet = s->minBet;
  fresh.maxBet = s->maxBet;
  fresh.maxTable = s->maxTable;
  fresh.maxOdds = s->maxOdds;
  fresh.minBetProp = s->minBetProp;
  fresh.anyCraps = s->anyCraps;
  fresh.threeOrElevenCraps = s->threeOrElevenCraps;
  fresh.twoOrTwelveCraps = s->twoOrTwelveCraps;
  fresh.fourOrTenCraps = s->fourOrTenCraps;
  fresh.sixOrEightCraps = s->sixOrEightCraps;
  fresh.errorText = s->errorText;
  // The record owns this string. Without the copy the pointer would be lost here and
  // DeleteClientState could no longer free it.
  fresh.heapText = s->heapText;
  *s = fresh;
  // The point is now 0, and comeOut must be 1 exactly when the point is 0. A record breaking this
  // pair would be saved but refused when loaded.
  s->comeOut = 1;
  s->puckPhase = 1;
  // Zero would be a real chip index, the $1 chip, so "none" has to be set explicitly.
  s->chipIndex = kNoChip;
}

// Stores the four options as 0 or 1, the only values the state file accepts for them. BuildBetList
// asks the options again and does not read these copies.
void CopyWorkingOptions(CrapsClientState* s) {
  s->workingBuy = WorkingBuyOn() ? 1 : 0;
  s->workingPlace = WorkingPlaceOn() ? 1 : 0;
  s->workingComeOdds = WorkingComeOddsOn() ? 1 : 0;
  s->workingHardways = WorkingHardwaysOn() ? 1 : 0;
}

// Puts the puck straight in its place without the PuckMoveStep animation, as needed once a saved
// round has been loaded.
void DrawPuck(const CrapsClientState& s) {
  if (s.point != 0) {
    DrawPuckOn(s.point);
  } else {
    DrawPuckOff();
  }
}

// The spoken number of a total 2..11; none for 12, which has its own call.
const char* NumberSample(int total) {
  if (total < shared_sounds::kFirstNumber || total > shared_sounds::kLastNumber) return nullptr;
  return layout::kNumberSound[total - shared_sounds::kFirstNumber];
}

// The hard and easy ways of 4, 6, 8 and 10.
// clang-format off
const char* HardSample(int d) { return layout::kHardSound[d == 4 ? 0 : d == 6 ? 1 : d == 8 ? 2 : 3]; }
// Both functions map 4, 6, 8 to entries 0, 1, 2 and everything else to 3, so the caller must pass
// one of the four even totals; RollCallSamples does so inside its case for them.
const char* EasySample(int d) { return layout::kEasySound[d == 4 ? 0 : d == 6 ? 1 : d == 8 ? 2 : 3]; }
// clang-format on

void PlaySamples(const char* const* samples, int count, bool lastNotWaited) {
  for (int i = 0; i < count; ++i) {
    // Waiting keeps the phrases from talking over each other. With lastNotWaited and a count of 1,
    // the single sample is also the last, so it starts without a wait.
    const bool wait = !(lastNotWaited && i == count - 1);
    PlaySoundFile(samples[i], wait ? 1 : 0, kSoundVoice);
  }
}

// Two decimal digits at p, or a digit and "@"; -1 when neither.
int ReadIndex(const char* p) {
  // The second character is looked at only when the first is a digit, so an empty string is never
  // read past its end. "7@" gives 7 and "66" gives 66.
  if (p[0] < '0' || p[0] > '9') return -1;
  if (p[1] == '@') return p[0] - '0';
  if (p[1] < '0' || p[1] > '9') return -1;
  return (p[0] - '0') * 10 + (p[1] - '0');
}

// One decimal integer of the tail ("-" allowed); advances *p.
bool ReadInt(const char** p, int32_t* out) {
  // Works on a copy, so a failure leaves *p where it was.
  const char* q = *p;
  bool negative = false;
  if (*q == '-') {
    negative = true;
    ++q;
  }
  // At least one digit is required; a lone "-" fails here.
  if (*q < '0' || *q > '9') return false;
  long value = 0;
  while (*q >= '0' && *q <= '9') {
    value = value * 10 + (*q - '0');
    // Checked after each digit, so value never passes 10,000,009 and cannot overflow even a 32-bit
    // long.
    if (value > 1000000) return false;
    ++q;
  }
  *out = static_cast<int32_t>(negative ? -value : value);
  *p = q;
  return true;
}

bool IsBoxNumber(int n) {
  for (int box : kBoxNumbers) {
    if (box == n) return true;
  }
  return false;
}

bool IsFlag(int32_t v) { return v == 0 || v == 1; }
// 0 stands for no point, otherwise it must be one of the box numbers.
bool IsPointValue(int32_t v) { return v == 0 || IsBoxNumber(v); }

}  // namespace

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------

CrapsClientState* NewCrapsClientState() {
  auto* s = new (std::nothrow) CrapsClientState{};
  if (!s) return nullptr;
  // The record owns this copy. If it cannot be made, the record is deleted again so that the
  // caller gets either a complete record or null.
  s->heapText = DupString("");
  if (!s->heapText) {
    delete s;
    return nullptr;
  }
  s->state = kBeginInit;
  s->chipIndex = kNoChip;
  s->errorText = kNoError;
  FillRandomOffsets();
  // The balance display enables the chip buttons only while betting is open.
  balanceForm.bettingOpen = IsBettingOpen;
  // Set only when the record is complete; a failed creation leaves the earlier pointer alone.
  crapsClient = s;
  return s;
}

void* CreateCrapsClient() { return NewCrapsClientState(); }

// The text goes first, since its only pointer lies inside the record. A null record skips that
// part.
void DeleteClientState(void* record) {
  if (auto* s = static_cast<CrapsClientState*>(record)) FreeString(s->heapText);
  client_kit::DeleteRecord(record, &crapsClient);
}

// Both flags go together, so handling one request also drops the other. It runs when betting
// opens, when a request is taken and when a result has arrived, which discards presses made in
// between.
void ClearRequests(CrapsClientState* s) {
  if (!s) return;
  s->rollRequest = 0;
  s->quitRequest = 0;
}

// Only leaves a flag; nothing happens until Betting runs its next step. Other letters are ignored.
void RequestAction(CrapsClientState* s, char letter) {
  if (!s) return;
  if (letter == 'R') s->rollRequest = 1;
  if (letter == 'E') s->quitRequest = 1;
}

// A saved round is replayed at a hidden start and also in a shown window.
int RestoreReplaying() { return restoreMode != 0 || btnPlaybackClient.playing != 0 ? 1 : 0; }
int IsBettingOpen() { return bettingOpen == 1 ? 1 : 0; }

// ---------------------------------------------------------------------------
// Message pieces
// ---------------------------------------------------------------------------

bool BuildBetList(const CrapsClientState& s, std::string* out) {
  // Built in a local string so that *out keeps its old value when a stake is refused.
  std::string list;
  for (int i = 0; i < kBetCount; ++i) {
    if (!(s.stake[i] > 0)) continue;
    // Infinity passes the test above and has no value in whole cents, so it must be stopped before
    // the conversion.
    if (!std::isfinite(s.stake[i])) return false;
    const Cents cents = CentsFromDollars(s.stake[i]);
    // A positive stake too small to make one cent fails the whole list instead of being dropped
    // silently.
    if (cents <= 0 || cents > kMaxAmountCents) return false;
    char index[4];
    // The index always fills two characters, which is what ReadIndex expects on the way back: bet
    // 3 becomes "3@" and bet 12 becomes "12", with the amount directly after.
    std::snprintf(index, sizeof index, i < 10 ? "%d@" : "%d", i);
    list += index;
    list += FormatCents2(cents);
    list += '$';
  }
  // The "#" is written even with no bets. The flags follow in the order place, buy, come odds,
  // hardways, which differs from the record's field order; with place and come odds on, the tail
  // is "#1010".
  list += '#';
  list += WorkingPlaceOn() ? '1' : '0';
  list += WorkingBuyOn() ? '1' : '0';
  list += WorkingComeOddsOn() ? '1' : '0';
  list += WorkingHardwaysOn() ? '1' : '0';
  *out = list;
  return true;
}

const char* ParseBetData(const char* text, BetData* out) {
  static constexpr const char* kBadResult = "CONVERTING: Couldnt convert Bet result from server";
  static constexpr const char* kBadTail = "CONVERTING: Couldnt convert Dice,ComePoints from server";
  // Everything is collected here and copied to *out only at the end, so a refused value leaves the
  // caller's data unchanged. Bets the text does not name keep a result of 0.
  BetData d{};
  const char* p = text;
  while (*p != '#') {
    // Both characters of the index must exist before ReadIndex looks at them and p moves on by
    // two.
    if (*p == '\0' || p[1] == '\0') return kBadResult;
    const int index = ReadIndex(p);
    if (index < 0 || index >= kBetCount) return kBadResult;
    p += 2;
    const char* dollar = std::strchr(p, '$');
    const char* hash = std::strchr(p, '#');
    // The "$" has to belong to this entry; one found beyond the "#" would pull the tail into the
    // amount.
    if (!dollar || (hash && hash < dollar)) return kBadResult;
    const size_t length = static_cast<size_t>(dollar - p);
    // 24 characters and the terminator fit into the 32-byte buffer.
    if (length == 0 || length > 24) return kBadResult;
    char amount[32];
    std::memcpy(amount, p, length);
    amount[length] = '\0';
    double value = 0;
    if (!ParseNumber(amount, &value)) return kBadResult;
    // These three negative values are codes and are stored as they are; any other negative number
    // is refused by the range test.
    const bool code = value == -1.0 || value == -2.0 || value == -3.0;
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!code && !(value >= 0 && value <= Dollars(64 * kMaxAmountCents))) return kBadResult;
    d.result[index] = static_cast<float>(value);
    p = dollar + 1;
  }
  ++p;  // the "#"
  // Two dice, the point, the come-out flag, six come flags and six don't-come flags make 16.
  int32_t numbers[16];
  for (int k = 0; k < 16; ++k) {
    if (k > 0) {
      if (*p != ',') return kBadTail;
      ++p;
    }
    if (!ReadInt(&p, &numbers[k])) return kBadTail;
  }
  if (*p != '\0') return kBadTail;
  d.die1 = numbers[0];
  d.die2 = numbers[1];
  d.point = numbers[2];
  d.comeOut = numbers[3];
  if (d.die1 < 1 || d.die1 > 6 || d.die2 < 1 || d.die2 > 6) return kBadTail;
  // A come-out roll and a set point exclude each other: point 6 with comeOut 1 is refused, and so
  // is point 0 with comeOut 0.
  if (!IsPointValue(d.point) || !IsFlag(d.comeOut) || (d.comeOut == 1) != (d.point == 0)) {
    return kBadTail;
  }
  for (int k = 0; k < 6; ++k) {
    // The flags come in box number order, so k = 3 is the 8: its come flag is numbers[7] and its
    // don't-come flag numbers[13].
    d.comePoint[k] = numbers[4 + k];
    d.dontComePoint[k] = numbers[10 + k];
    if (!IsFlag(d.comePoint[k]) || !IsFlag(d.dontComePoint[k])) return kBadTail;
  }
  *out = d;
  return nullptr;
}

int AnnouncementSamples(const CrapsClientState& s, const char* (&out)[2]) {
  // Uses the values from before the roll, because WaitResult has already put the outcome into
  // comeOut and point; announcing those would give the roll away.
  if (s.comeOutBeforeRoll == 1) {
    out[0] = layout::kComeOutSound;
    return 1;
  }
  out[0] = layout::kShooterSound;
  if (IsBoxNumber(s.pointBeforeRoll)) {
    out[1] = NumberSample(s.pointBeforeRoll);
    return 2;
  }
  return 1;
}

int RollCallSamples(const CrapsClientState& s, const char* (&out)[4], bool* lastNotWaited) {
  *lastNotWaited = false;
  const int d = s.die1 + s.die2;
  const bool before = s.comeOutBeforeRoll == 1;
  const bool after = s.comeOut == 1;
  // True when this roll set the point: it was a come-out roll and the next one is not.
  const bool setsPoint = before && !after;
  const bool hard = s.die1 == s.die2;
  int n = 0;
  switch (d) {
    case 2:
    case 3:
      out[n++] = NumberSample(d);
      out[n++] = d == 2 ? layout::kCraps2Sound : layout::kCraps3Sound;
      break;
    case 12:
      out[n++] = layout::kCraps12Sound;
      *lastNotWaited = true;
      break;
    case 7:
    case 11: {
      const bool eleven = d == 11;
      out[n++] = eleven ? layout::kYoElevenSound : NumberSample(7);
      // A come-out 7 or 11 wins and leaves the table in come-out, hence both flags. With a point
      // set, 11 is only named as the roll, while 7 is the seven-out, which also ends in come-out
      // but did not start there.
      if (before && after) {
        out[n++] = eleven ? layout::kWinnerElevenSound : layout::kWinnerSevenSound;
        out[n++] = layout::kPayTheLineSound;
      } else if (eleven) {
        out[n++] = layout::kRollIsSound;
        out[n++] = NumberSample(11);
      } else {
        out[n++] = layout::kSevenOutSound;
      }
      break;
    }
    case 5:
    case 9:
      out[n++] = NumberSample(d);
      // An odd total cannot be thrown with equal dice, so 5 and 9 need no hard or easy call.
      out[n++] = setsPoint ? layout::kPointSound : layout::kRollIsSound;
      out[n++] = NumberSample(d);
      break;
    case 4:
    case 6:
    case 8:
    case 10:
      out[n++] = NumberSample(d);
      out[n++] = hard ? HardSample(d) : EasySample(d);
      // The longest call: a come-out 3 + 3 gives the number, the hard way, the point phrase and
      // the number again, filling all four places of `out`.
      if (setsPoint) {
        out[n++] = layout::kPointSound;
        out[n++] = NumberSample(d);
      }
      break;
    default: break;
  }
  return n;
}

// ---------------------------------------------------------------------------
// The protocol step
// ---------------------------------------------------------------------------

namespace {

// The "CLIENTINITANSWER" was read whole (ReadInitAnswer): the table starts
// afresh with its balance and limits.
void InitTaken(CrapsClientState* s, std::span<const Cents> /*amounts*/) {
  // Must come first, since the calls below show and use the cleared fields.
  ClearGameFields(s);
  // In a restore the puck is drawn by ReloadRound, once the saved point is known.
  if (!RestoreReplaying()) DrawPuckOff();
  ShowTotalBet(s->totalBet);
  CopyWorkingOptions(s);
  UpdateBetSpotButtons();
  ResetScroller();
  ComposeScrollerText(0);
  EnableButton(kExitButton);
  // Picks a starting chip by balance: $20 gives index 1, $3 gives index 0, and $0.50 gives no
  // chip.
  SetChip(s, s->money >= 5 ? 1 : (s->money >= 1 ? 0 : kNoChip));
  SelectAffordableChip();
}

// Each round starts from a saved client state, so that a restore can show it
// again from the table it started with.
void PlayBegins(CrapsClientState* s) {
  clientStepCounter = 0;
  FillRandomOffsets();
  bettingOpen = 1;
  // Skipped in a replay, because saving would overwrite the very round that ReloadRound is about
  // to load. The loader accepts only a record in state kBeginPlay, so the save has to happen
  // before the state moves on.
  if (!RestoreReplaying()) SaveClientState(s);
}

// A restore replays the round from the saved client state; the protocol
// state and the texts stay this record's.
void ReloadRound(CrapsClientState* s) {
  // A loaded record carries kBeginPlay as its state; without putting the present state back, the
  // client would begin the round again instead of going on to betting.
  const int32_t state = s->state;
  const char* errorText = s->errorText;
  char* heapText = s->heapText;
  const int loaded = LoadClientState(s);
  s->state = state;
  s->errorText = errorText;
  s->heapText = heapText;
  if (!loaded) return client_kit::FailWithoutMessage(s, "RECONNECT ERROR!");
  UpdateBetSpotButtons();
  DrawAllChipStacks(0);
  DrawPuck(*s);
}

// The balance of "BEGINPLAYANSWER": whole cents, never below zero.
void BeginTaken(CrapsClientState* s, Cents money) {
  s->money = Dollars(money);
  // A low balance only brings this notice and the round goes on; OpenBetting then leaves the Roll
  // button as it is instead of enabling it.
  if (CentsFromDollars(s->money) < CentsFromDollars(s->minBet)) {
    MessageBox(MainWindow(), "Your credit balance is low.", "Craps", MB_OK);
  }
  s->moneyAtBegin = s->money;
  // The stakes on the table are still part of `money`, as Book takes them out only when lost. With
  // $100 and $20 staked, the player sees $80.
  ShowBalance(s->money - s->totalBet);
  // Comes last because a successful load replaces the whole record, including the balance just
  // set; OpenBetting shows the loaded one.
  if (RestoreReplaying()) ReloadRound(s);
}

// The opening and closing exchanges, in this game's numbers. The quit's
// "ENDPLAY" carries the "QUITFLAG" and is begun by the game's own step.
constexpr client_kit::ClientExchanges<CrapsClientState> kExchanges = {
    .opening = {kBeginInit, kSendInit, kWaitInit, kBeginPlay, kSendBegin, kWaitBegin, kOpenBetting},
    .closing = {kSendEnd, kWaitEnd, kBeginPlay, kSendQuit, kWaitQuit, kBeginExit, kSendExit,
                kWaitExit},
    .beginQuit = kBeginQuit,
    .latency = client_kit::LatencyRead::kOnOk,
    .readInit = ReadInitAnswer,
    .initBegun = [](CrapsClientState*) { DrawMainClientStatus(); },
    .initTaken = InitTaken,
    .playBegins = PlayBegins,
    .beginTaken = BeginTaken,
};

void OpenBetting(CrapsClientState* s) {
  ShowBalance(s->money - s->totalBet);
  ClearRequests(s);
  if (CentsFromDollars(s->money) >= CentsFromDollars(s->minBet)) EnableButton(kRollButton);
  RedrawButtons();
  RedrawChipSelector();
  ShowStatusText("Place your bet please");
  s->state = kBetting;
}

void Betting(CrapsClientState* s) {
  StepScroller();
  // Roll is looked at before quit, so if both are set the quit is dropped by ClearRequests.
  if (s->rollRequest) {
    ClearRequests(s);
    if (!CheckMinimumBets(s)) {
      // In a replay the failed check stays quiet, so no message box stops it. Either way the state
      // remains kBetting and the player can go on betting.
      if (!RestoreReplaying()) {
        MessageBox(MainWindow(), MinimumBetText(*s, failedMinimumIndex), "Craps",
                   MB_OK | MB_ICONEXCLAMATION);
      }
    } else {
      screenBuffer.RestoreBackground(358, 356, 75, 100);
      screenBuffer.RestoreBackground(336, 26, 145, 17);
      ResetScroller();
      if (!AnimationsOn()) {
        DisableTableButtons();
      } else {
        DisableBetButtons();
        EraseChipSelector();
      }
      DisableButton(kExitButton);
      RedrawButtons();
      bettingOpen = 0;
      s->state = kBeginRoll;
    }
  } else if (s->quitRequest) {
    ClearRequests(s);
    bettingOpen = 0;
    // With quitFlag 1 the player gives up the stakes and they are collected; otherwise they are
    // handed back before the quit.
    s->state = s->quitFlag == 1 ? kCollectBets : kReturnBets;
  }
  if (scrollerRestart) {
    ComposeScrollerText(20);
    scrollerRestart = 0;
  }
}

void BeginRoll(CrapsClientState* s, CComm* channel) {
  // Tested before the list is built, so BeginWhenFree below can be called without checking its
  // result. While the slot is taken, the state stays and the next step tries again.
  if (!client_kit::SendSlotFree(channel)) return;
  std::string list;
  // Checked before the message is begun, so a bad stake never leaves a half-filled ROLLDICE
  // behind.
  if (!BuildBetList(*s, &list)) {
    return Fail(s, channel, "CONVERTING: Couldnt convert Bet amount for server");
  }
  BeginWhenFree(channel, "ROLLDICE");
  AddTagValue(channel, "BET", list.c_str());
  s->state = kSendRoll;
}

void WaitBetAnswer(CrapsClientState* s, CComm* channel) {
  if (!Held(channel)) return;
  if (!channel->IsCommand("BETANSWER")) {
    return Fail(s, channel, "WAITBETCHECKANSWER: Can't find command BETANSWER");
  }
  // A missing tag becomes null and passes both comparisons to reach the last failure text.
  const char* answer = channel->FindTag("answer") ? channel->GetTagValue() : nullptr;
  if (answer && CompareNoCase(answer, "ok") == 0) {
    channel->DoneReading();
    s->state = kBeginResult;
    return;
  }
  if (answer && CompareNoCase(answer, "fail") == 0) {
    return Fail(s, channel, "WAITBETCHECKANSWER: Invalid Bet on Craps Table");
  }
  Fail(s, channel, "WAITBETCHECKANSWER: Answer != ok/fail");
}

// "BETDATA" is read and stays held until the round's "ENDPLAY" is begun.
void WaitResult(CrapsClientState* s, CComm* channel) {
  if (!Held(channel)) return;
  if (!channel->IsCommand("BETDATA")) {
    return Fail(s, channel, "WAITRESULTDATA: Couldn't find BETDATA command");
  }
  const char* value = channel->recvBuffer.GetValue("RESULT");
  if (!value) {
    const char* answer = channel->recvBuffer.GetValue("answer");
    if (answer && CompareNoCase(answer, "dberror") == 0) {
      return Fail(s, channel, "WAITRESULTDATA: Couldn't update Database");
    }
    return Fail(s, channel, "WAITRESULTDATA: Couldn't find result tag");
  }
  BetData data;
  // The whole value is checked before the record is touched, so a bad result never changes part of
  // the table.
  if (const char* error = ParseBetData(value, &data)) return Fail(s, channel, error);
  // The old come-out flag, dice and point must be saved before the new ones overwrite them below;
  // the announcement and the call depend on the difference.
  s->comeOutBeforeRoll = s->comeOut;
  for (int i = 0; i < kClientBetSlots; ++i) s->result[i] = data.result[i];
  s->previousDie1 = s->die1;
  s->previousDie2 = s->die2;
  s->pointBeforeRoll = s->point;
  s->die1 = data.die1;
  s->die2 = data.die2;
  s->point = data.point;
  s->comeOut = data.comeOut;
  for (int k = 0; k < 6; ++k) {
    // The record's arrays are indexed by the box number itself, the message by position: k = 3
    // goes to entry 8.
    s->comePoint[kBoxNumbers[k]] = data.comePoint[k];
    s->dontComePoint[kBoxNumbers[k]] = data.dontComePoint[k];
  }
  // Taken before the show, while the stakes are still those the roll was made with.
  for (int i = 0; i < kBetCount; ++i) s->previousStake[i] = s->stake[i];
  s->state = kClearRequests;
}

void Announce(CrapsClientState* s) {
  const char* samples[2];
  const int n = AnnouncementSamples(*s, samples);
  PlaySamples(samples, n, false);
  // On a come-out roll, 0 and 2 both lead to throw C and 1 to throw B, so throw A is seen only
  // when a point is set.
  const int r = Random() % 3;
  if (r == 0) {
    s->state = s->comeOutBeforeRoll == 1 ? kThrowC : kThrowA;
  } else {
    s->state = r == 1 ? kThrowB : kThrowC;
  }
}

void CallRoll(CrapsClientState* s) {
  if (VoiceSamplesOn()) {
    const char* samples[4];
    bool lastNotWaited = false;
    const int n = RollCallSamples(*s, samples, &lastNotWaited);
    PlaySamples(samples, n, lastNotWaited);
  }
  // Moves on even with voices off, otherwise the show would stop here.
  s->state = kSettle;
}

// The money of the roll: the payouts in, the lost stakes out, and the total
// of the stakes that stay.
void Book(CrapsClientState* s) {
  // Worked in cents: $100 with $15 won and $5 lost is 10000 + 1500 - 500 = 11000, booked as $110.
  Cents money = CentsFromDollars(s->money);
  if (s->winTotal != 0.0f) money += CentsFromDollars(s->winTotal);
  if (s->lossTotal != 0.0f) {
    money -= CentsFromDollars(s->lossTotal);
    // Cleared once booked, so the same loss cannot be taken off again.
    s->lossTotal = 0;
  }
  s->money = Dollars(money);
  s->totalBet = FloatOf(StakeSum(*s));
  ShowBalance(s->money - s->totalBet);
  ShowTotalBet(s->totalBet);
  EnableTableButtons();
  // Has to follow EnableTableButtons. Roll stays off until the next round has begun and
  // OpenBetting has checked the balance.
  DisableButton(kRollButton);
  UpdateBetSpotButtons();
  RedrawDiceOnTable();
  EnableButton(kExitButton);
  RedrawButtons();
  if (s->point == 0) {
    showWorkingMarkers = 1;
    DrawAllChipStacks(1);
  }
  s->state = kBeginEnd;
}

// One frame step of the show of a roll, from the result to its booking:
// true when the state is one of them.
bool StepShow(CrapsClientState* s) {
  switch (s->state) {
    case kClearRequests:
      ClearRequests(s);
      s->state = kStick;
      return true;
    case kStick: When(s, StickCollectStep(), kAnnounce); return true;
    case kAnnounce: Announce(s); return true;
    case kThrowA: When(s, ThrowDiceStepA(), kShowDice); return true;
    case kThrowB: When(s, ThrowDiceStepB(), kShowDice); return true;
    case kThrowC: When(s, ThrowDiceStepC(), kShowDice); return true;
    case kShowDice: {
      const int32_t dice[2] = {s->die1, s->die2};
      DrawRollDice(dice);
      s->state = kPuck;
      return true;
    }
    case kPuck: When(s, PuckMoveStep(s->point, s->comeOut), kCallRoll); return true;
    case kCallRoll: CallRoll(s); return true;
    case kSettle:
      SettleTable();
      // The text depends on winTotal, so the table is settled first.
      ComposeScrollerText(s->winTotal != 0.0f ? 1 : 2);
      s->state = kTakeLosers;
      return true;
    case kTakeLosers: When(s, TakeLosersStep(), kPayWinners); return true;
    case kPayWinners: When(s, PayWinnersStep(), kComeMove); return true;
    case kComeMove:
      When(s, ComeBetMoveStep(s->comeMoveAmount, s->comeMoveSpot), kDontComeMove);
      return true;
    case kDontComeMove:
      When(s, DontComeMoveStep(s->dontComeMoveAmount, s->dontComeMoveSpot), kBook);
      return true;
    case kBook: Book(s); return true;
    default: return false;
  }
}

// Returns 0 for the states handled here and in StepShow; any other code comes from the shared
// exchanges.
int Step(CrapsClientState* s, CComm* channel) {
  switch (s->state) {
    case kOpenBetting: OpenBetting(s); return 0;
    case kBetting: Betting(s); return 0;
    case kBeginRoll: BeginRoll(s, channel); return 0;
    case kSendRoll: SendThen(s, channel, kWaitBetAnswer); return 0;
    case kWaitBetAnswer: WaitBetAnswer(s, channel); return 0;
    case kBeginResult:
      if (BeginWhenFree(channel, "SENDRESULT")) {
        AddTagValue(channel, "RESULT", "");
        s->state = kSendResult;
      }
      return 0;
    case kSendResult: SendThen(s, channel, kWaitResult); return 0;
    case kWaitResult: WaitResult(s, channel); return 0;
    case kBeginEnd:
      if (BeginWhenFree(channel, "ENDPLAY")) {
        // Released only when ENDPLAY has really begun; while the send slot is taken, the held
        // message stays and the step repeats.
        channel->DoneReading();  // the held "BETDATA"
        s->state = kSendEnd;
      }
      return 0;
    case kReturnBets:
      if (ReturnBetsStep()) {
        s->totalBet = FloatOf(StakeSum(*s));
        // No stakes are subtracted here, because the bets have just gone back to the player.
        ShowBalance(s->money);
        s->state = kBeginQuit;
      }
      return 0;
    case kCollectBets: When(s, CollectBetsQuitStep(), kBeginQuit); return 0;
    case kBeginQuit:
      if (BeginWhenFree(channel, "ENDPLAY")) {
        char flag[16];
        std::snprintf(flag, sizeof flag, "%i", static_cast<int>(s->quitFlag));
        AddTagValue(channel, "QUITFLAG", flag);
        s->state = kSendQuit;
      }
      return 0;
    default:
      // Asked before the shared exchanges, so that those see only states the game does not handle
      // itself.
      if (StepShow(s)) return 0;
      return client_kit::StepExchanges(s, channel, kExchanges);
  }
}

}  // namespace

int CrapsClientProtocol(void* record, CComm* channel, int /*user*/) {
  auto* s = static_cast<CrapsClientState*>(record);
  if (!s || !channel) return -2;
  channel->RetryWakeUp();
  // Replayed presses go in before the step, so that the step run at this count already sees them.
  ReplayCrapsButtons(clientStepCounter);
  const int code = client_kit::CountedStep(s, channel, Step, &clientStepCounter);
  return code;
}

}  // namespace craps
