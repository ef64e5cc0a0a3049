#include "games/slot/slot_client.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "games/slot/slot_money.h"
#include "games/slot/slot_options.h"
#include "games/slot/slot_view.h"
#include "shell/audio/sound_play.h"
#include "shell/comm/comm.h"
#include "shell/frame/options.h"
#include "shell/kits/chip_values.h"
#include "shell/kits/client_exchanges.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"

namespace slot {

SlotClientState* slotClient = nullptr;
SlotMachine slotMachine;
SlotDisplay slotDisplay;

namespace {

using State = SlotClientState;
using enum SlotClientState::StateId;
using client_kit::AddTagValue;
using client_kit::AmountFailure;
using client_kit::BeginWhenFree;
using client_kit::Fail;
using client_kit::SendThen;
using client_kit::TakeOk;

constexpr const char* kSpinsSound = "../wav/sl_spins.wav";
constexpr int32_t kBlankText = 100;
constexpr int32_t kWelcomeText = 0;
constexpr int32_t kAttractTexts = 5;

bool AnimationsOn() { return casinoCfg.animations != 0; }

// The server's balance taken: the balance outside the machine is what the
// server holds less the credits and the bet in the machine, which the server
// has not been charged for. False when the server holds less than that.
bool TakeServerMoney(State* s, Cents money) {
  const Cents inMachine = CreditCents(s) + CoinsCents(s->bet);
  if (money < inMachine) return false;
  s->serverMoney = Dollars(money);
  s->balance = Dollars(money - inMachine);
  return true;
}

void EnableMachineButtons() {
  for (int id = kFirstMachineButton; id <= kLastMachineButton; ++id) SetButtonEnabled(id, true);
}

// ---- the states -------------------------------------------------------------

// The balance of a held "ok" answer, checked against what is in the
// machine: null once taken, else the failure text.
const char* ReadServerMoney(State* s, CComm* ch, const client_kit::AmountRow& row) {
  Cents money = 0;
  if (const char* error = AmountFailure(ch, row.tag, &money, row.missing, row.bad)) return error;
  return TakeServerMoney(s, money) ? nullptr : row.bad;
}

const char* ReadInitMoney(State* s, CComm* ch) {
  return ReadServerMoney(s, ch, client_kit::kInitMoney);
}

const char* ReadBeginMoney(State* s, CComm* ch) {
  return ReadServerMoney(s, ch, client_kit::kBeginMoney);
}

// The hello was answered: the machine shows its lamp, the welcome text and
// the lever at rest.
void InitTaken(State* s, std::span<const Cents> /*amounts*/) {
  s->spinRequest = 0;
  slotView.showDenomination(slotMachine.denomination);
  slotView.clearScrollerPanel();
  slotView.composeScrollerText(kWelcomeText);
  slotView.drawLeverAtRest();
}

// A round begins: the meters drawn, the buttons the credits allow enabled
// and the machine unlocked.
void BeginTaken(State* s, Cents /*balance*/) {
  ClearSlotHighlights();
  ShowSlotBalance(s);
  ShowCreditMeter(s);
  ShowWinMeter(s);
  const Cents credits = CreditCents(s);
  if (credits > 0) {
    SetButtonEnabled(kBetOneButton, true);
    SetButtonEnabled(kBetThreeButton, credits >= 3 * CoinCents());
    SetButtonEnabled(kCashOutButton, true);
    ShowStatusText("Press bet");
  } else {
    ShowStatusText("Insert coins please");
  }
  EnableMachineButtons();
  SetButtonEnabled(kQuitButton, true);
  slotView.showDenomination(slotMachine.denomination);
  RedrawButtons();
  ClearRequests(s);
  slotMachine.machineLocked = 0;
}

// The opening and closing exchanges, in this game's numbers; both answers'
// balances are read here, against the credits and the bet in the machine.
constexpr client_kit::ClientExchanges<State> kExchanges = {
    .opening = {kBeginInit, kSendInit, kWaitInit, kBeginPlay, kSendBegin, kWaitBegin, kNoBet},
    .closing = {kSendEnd, kWaitEnd, kBeginPlay, kSendQuit, kWaitQuit, kBeginExit, kSendExit,
                kWaitExit},
    .beginQuit = kBeginQuit,
    .readInit = ReadInitMoney,
    .readBegin = ReadBeginMoney,
    .initBegun = [](State*) { DrawMainClientStatus(); },
    .initTaken = InitTaken,
    .beginTaken = BeginTaken,
};

// The first part of a spin: the panel blanked, the lights off, the buttons
// but the machines' disabled; the reels start ten frames later.
void StartSpin(State* s) {
  slotMachine.machineLocked = 1;
  s->lastBet = s->bet;
  slotView.clearScrollerPanel();
  ClearSlotHighlights();
  ClearLedPanel();
  slotDisplay.winAnimationCount = 0;
  slotView.composeScrollerText(kBlankText);
  DisableSlotButtons();
  EnableMachineButtons();
  RedrawButtons();
  slotMachine.spinStartFrames = 0;
  s->state = kSpinStart;
}

void BetStands(State* s) {
  if (s->quitRequest) {
    s->state = kBeginQuit;
  } else if (s->bet < 1) {
    // The bet went back with a cash-out or a change of machine.
    ClearRequests(s);
    s->state = kNoBet;
  } else if (s->spinRequest) {
    ClearRequests(s);
    StartSpin(s);
  }
}

void SpinStart(State* s) {
  if (++slotMachine.spinStartFrames < kSpinStartFrames) return;
  PlaySoundFile(kSpinsSound, 0, kSoundEffect);
  for (int32_t& spinning : s->reelSpinning) spinning = 1;
  ShowStatusText("Spinning, please wait.");
  s->state = kBeginSpin;
}

void BeginSpin(State* s, CComm* ch) {
  if (!BeginWhenFree(ch, "SPIN")) return;
  const int32_t coins = static_cast<int32_t>(std::lround(s->bet));
  char bet[64];
  std::snprintf(bet, sizeof bet, "%lf,%lf", static_cast<double>(coins), Dollars(CoinCents()));
  AddTagValue(ch, "BET", bet);
  slotMachine.spinCoins = coins;
  s->bet = 0;
  s->state = kSendSpin;
}

void WaitSpin(State* s, CComm* ch) {
  if (!TakeOk(s, ch, "SPINANSWER", "WAITSPINANSWER: Invalid answerstring: wanted SPINANSWER",
              "WAITSPINANSWER: Answer != ok")) {
    return;
  }
  if (!ch->FindTag("WINLIST")) return Fail(s, ch, "WAITSPINANSWER: Can't find tag WINLIST");
  WinList list;
  if (!ReadWinList(ch->GetTagValue(), slotMachine.spinCoins, &list)) {
    return Fail(s, ch, "WAITSPINANSWER: Can't get WINLIST data");
  }
  client_kit::Release(ch);
  for (int reel = 0; reel < kReels; ++reel) slotMachine.stops[reel] = list.stops[reel];
  slotMachine.winCode = list.code;
  s->win = list.winCoins;
  // The bet left the credits when it was laid.
  SetCreditCents(s, CreditCents(s) + list.winCoins * CoinCents());
  ShowStatusText("Spinning, please wait..");
  s->state = kShowSpinning;
}

void StopReel(State* s, int reel, int32_t next) {
  s->reelSpinning[reel] = 0;
  if (slotView.stopReelStep(reel, slotMachine.stops[reel])) s->state = next;
}

void Payout(State* s) {
  const int coins = static_cast<int>(s->win);
  if (coins <= 0 || slotView.coinPayoutStep(s, coins, kWinPayout)) s->state = kBeginEnd;
}

int Step(State* s, CComm* ch) {
  switch (s->state) {
    case kNoBet:
      if (s->quitRequest) {
        s->state = kBeginQuit;
      } else if (s->bet > 0) {
        ShowStatusText("Press spin to start");
        s->state = kBetStands;
      }
      return 0;
    case kBetStands: BetStands(s); return 0;
    case kSpinStart: SpinStart(s); return 0;
    case kBeginSpin: BeginSpin(s, ch); return 0;
    case kSendSpin: SendThen(s, ch, kWaitSpin); return 0;
    case kWaitSpin: WaitSpin(s, ch); return 0;
    case kShowSpinning:
      ShowStatusText("Spinning, please wait...");
      s->state = kSpinning;
      return 0;
    case kSpinning: s->state = kSpinningOn; return 0;
    case kSpinningOn: s->state = kStopReel1; return 0;
    case kStopReel1: StopReel(s, 0, kStopReel2); return 0;
    case kStopReel2: StopReel(s, 1, kStopReel3); return 0;
    case kStopReel3: StopReel(s, 2, kPayout); return 0;
    case kPayout: Payout(s); return 0;
    case kBeginEnd: client_kit::Begin(s, ch, "ENDPLAY", kSendEnd); return 0;
    default:
      // The opening, the closing exchanges and the end states; any state
      // outside the table (a damaged record) ends as after a failure.
      return client_kit::StepExchanges(s, ch, kExchanges);
  }
}

// ---- the display, after every state's work ----------------------------------

// The lever: the spin is asked for on the pull's tenth frame (or when the
// pull ends sooner), at once with animations off.
void LeverStep(State* s) {
  if (!s->leverRequest) return;
  if (!AnimationsOn()) {
    s->spinRequest = 1;
    s->leverRequest = 0;
    return;
  }
  if (++slotMachine.leverFrames == kLeverSpinFrame) s->spinRequest = 1;
  if (slotView.leverPullStep()) {
    if (slotMachine.leverFrames < kLeverSpinFrame) s->spinRequest = 1;
    s->leverRequest = 0;
    slotMachine.leverFrames = 0;
  }
}

void CashOutShowerStep(State* s) {
  if (!slotMachine.cashOutDrop) return;
  if (AnimationsOn() && !slotView.coinPayoutStep(s, slotMachine.cashOutCoins, kCashOutShower)) {
    return;
  }
  slotMachine.cashOutDrop = 0;
  ClearLedPanel();
  slotDisplay.winAnimationCount = 0;
}

void LightsStep(State* s) {
  const bool animations = AnimationsOn();
  if (animations) {
    for (int reel = 0; reel < kReels; ++reel) {
      if (s->reelSpinning[reel]) slotView.spinReelStep(reel);
    }
  }
  if (slotDisplay.coinSlotRunning && (!animations || slotView.coinInsertStep())) {
    slotDisplay.coinSlotRunning = 0;
  }
  if (slotDisplay.titleLightsOn && animations) {
    slotView.titleLightsStep(slotDisplay.titleLightsMode);
  }
  if (slotDisplay.payRowBlinkOn && slotMachine.winCode > kNoWin &&
      slotMachine.winCode < kWinCodes) {
    slotView.blinkPayRowStep(slotMachine.winCode);
  }
}

bool ThreeTopSymbols() {
  for (int32_t stop : slotMachine.stops) {
    if (stop < 0 || stop >= kStops || ReelStrip[stop] != kTopSymbol) return false;
  }
  return true;
}

// The dot-matrix lights of a win while the scroller is stopped: the jackpot
// run, or B and A in turn; seven counted runs end them.
void WinLightsStep() {
  if (!slotDisplay.winLightsOn || !slotCfg.showScroller || !slotView.scrollerStopped()) return;
  if (ThreeTopSymbols()) {
    if (slotView.jackpotAnimation()) ++slotDisplay.winAnimationCount;
  } else if (slotDisplay.winAnimationBNext) {
    if (slotView.winAnimationB()) slotDisplay.winAnimationBNext = 0;
  } else if (slotView.winAnimationA()) {
    ++slotDisplay.winAnimationCount;
    slotDisplay.winAnimationBNext = 1;
  }
  if (slotDisplay.winAnimationCount > kWinAnimationRuns) {
    slotDisplay.winAnimationCount = 0;
    ClearLedPanel();
  }
}

// The attract show while nothing is bet: every 1700 frames the lights or a
// text that run are stopped, else the title lights and the next text take
// turns.
void AttractStep(const State* s) {
  SlotMachine& m = slotMachine;
  if (s->state != kNoBet) {
    m.attractCountdown = kAttractFrames;
    m.attractFlag = 0;
    return;
  }
  if (m.attractCountdown > 0 && --m.attractCountdown == 0) m.attractFlag = 1;
  if (!m.attractFlag || !AnimationsOn()) return;
  if (slotDisplay.titleLightsOn || !slotView.scrollerStopped()) {
    slotView.composeScrollerText(kBlankText);
    ClearSlotHighlights();
  } else if (m.attractLightsNext) {
    slotDisplay.titleLightsOn = 1;
    slotDisplay.titleLightsMode = m.attractTitleMode;
    m.attractTitleMode = 1 - m.attractTitleMode;
    m.attractLightsNext = 0;
  } else {
    slotView.composeScrollerText(m.attractText);
    m.attractText = m.attractText % kAttractTexts + 1;
    m.attractLightsNext = 1;
  }
  m.attractFlag = 0;
  m.attractCountdown = kAttractFrames;
}

void ScrollerStep() {
  if (slotView.stepScroller() == 1) {
    slotView.composeScrollerText(kBlankText);
    slotView.clearScrollerPanel();
  }
}

void DisplayStep(State* s) {
  LeverStep(s);
  CashOutShowerStep(s);
  LightsStep(s);
  WinLightsStep();
  AttractStep(s);
  ScrollerStep();
}

// A decimal number of at most nine digits, without sign or leading zero.
bool ParseCount(std::string_view text, int32_t* out) {
  if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return false;
  int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  *out = value;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------

SlotClientState* NewSlotClientState() {
  auto* s = new (std::nothrow) SlotClientState{};
  if (!s) return nullptr;
  // A coin value the server does not play would refuse every spin (and a
  // zero one divide the credits by nothing): the $1 machine instead.
  Cents coin = 0;
  const bool playable = ReadPlayableDenomination(slotMachine.denomination, &coin);
  slotMachine = SlotMachine{};
  slotMachine.denomination = playable ? Dollars(coin) : 1.0;
  slotMachine.machineLocked = 1;
  slotDisplay = SlotDisplay{};
  slotClient = s;
  return s;
}

void* CreateSlotClient() { return NewSlotClientState(); }

void DeleteClientState(void* record) {
  auto* s = static_cast<SlotClientState*>(record);
  if (!s) return;
  if (slotClient == s) slotClient = nullptr;
  delete s;
}

void RequestAction(SlotClientState* s, char letter) {
  if (s && letter == 'S') s->spinRequest = 1;
}

void ClearRequests(SlotClientState* s) {
  if (s) s->spinRequest = 0;
}

int SlotClientProtocol(void* record, CComm* channel, int /*user*/) {
  auto* s = static_cast<SlotClientState*>(record);
  if (!s || !channel) return -2;
  channel->RetryWakeUp();
  const int code = Step(s, channel);
  DisplayStep(s);
  return code;
}

// ---------------------------------------------------------------------------
// Displays
// ---------------------------------------------------------------------------

void ShowSlotBalance(const SlotClientState* s) {
  slotView.drawBalance(s->balance);
  const Cents balance = CentsFromDollars(s->balance);
  for (int i = 0; i < 5; ++i) {
    SetButtonEnabled(kFirstInsertButton + i, balance >= chips::ChipCents(i));
  }
  RedrawButtons();
}

void ShowCreditMeter(const SlotClientState* s) { slotView.drawCreditMeter(s->credits); }

void ShowBetMeter(const SlotClientState* s) { slotView.drawBetMeter(s->bet); }

void ShowWinMeter(const SlotClientState* s) {
  slotView.drawWinMeter(s->win);
  if (s->win != 0 && slotMachine.winCode != kNoWin) {
    slotDisplay.payRowBlinkOn = 1;
    slotDisplay.winLightsOn = 1;
  }
}

void DisableSlotButtons() {
  for (int id = 0; id < kSlotButtonCount; ++id) {
    if (id != kHelpButton && id != kOptionsButton && id != kQuitButton) SetButtonEnabled(id, false);
  }
  UpdateCursor();
}

void ClearSlotHighlights() {
  slotView.clearHighlights(slotDisplay.titleLightsOn, slotDisplay.payRowBlinkOn);
  slotDisplay.titleLightsOn = 0;
  slotDisplay.payRowBlinkOn = 0;
}

void ClearLedPanel() {
  slotDisplay.winLightsOn = 0;
  slotView.clearLedPanel();
}

// ---------------------------------------------------------------------------
// Message pieces
// ---------------------------------------------------------------------------

bool ReadWinList(const char* text, int32_t coinsBet, WinList* out) {
  if (!text || !out) return false;
  // Five fields between commas: three stops, the win, the win code.
  std::string_view fields[5];
  if (!client_kit::SplitFields(text, fields)) return false;
  WinList list;
  for (int reel = 0; reel < kReels; ++reel) {
    if (!ParseCount(fields[reel], &list.stops[reel]) || list.stops[reel] >= kStops) return false;
  }
  if (!ParseCount(fields[4], &list.code) || list.code >= kWinCodes) return false;
  const std::string winText(fields[3]);
  char* stop = nullptr;
  errno = 0;
  const double win = std::strtod(winText.c_str(), &stop);
  if (winText.empty() || *stop != '\0' || errno == ERANGE || !std::isfinite(win) || win < 0) {
    return false;
  }
  // The pay row the strip gives and the amount the pay table gives for it.
  const int32_t code =
      SlotWinCode(ReelStrip[list.stops[0]], ReelStrip[list.stops[1]], ReelStrip[list.stops[2]]);
  const int32_t pay = SlotPayCoins(code, coinsBet);
  if (list.code != code || win != static_cast<double>(pay)) return false;
  list.winCoins = pay;
  *out = list;
  return true;
}

}  // namespace slot
