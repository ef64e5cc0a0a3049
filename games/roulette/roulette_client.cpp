/*
 * Runs a Roulette client one state per call: the opening exchanges, betting, the spin and its
 * answer, the wheel and ball, the payout, then the closing of the game and the opening of the
 * next. RouletteClientProtocol hands the record to Step, which handles the states of the game
 * itself and passes the rest to the shared exchanges through kExchanges. The record holds bets,
 * wins and money, while rouletteTable holds the result, history, flags and counters that
 * NewRouletteClientState resets with it. The pile functions move dollars between bets, money and
 * total together, then repaint the part of the table concerned.
 */
#include "games/roulette/roulette_client.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>

#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_piles.h"
#include "games/roulette/roulette_sound.h"
#include "games/roulette/roulette_view.h"
#include "platform/platform.h"
#include "shell/audio/shared_sounds.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/options.h"
#include "shell/kits/client_exchanges.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"

namespace roulette {

RouletteClientState* rouletteClient = nullptr;
RouletteTable rouletteTable;

namespace {

using State = RouletteClientState;
using enum RouletteClientState::StateId;
using client_kit::BeginWhenFree;
using client_kit::Fail;
using client_kit::SendThen;
using client_kit::TakeOk;
using client_kit::When;

constexpr const char* kTitle = "Roulette";
constexpr const char* kPlaceBetsText = "Place your bets please and press on wheel to spin.";
constexpr const char* kRollSound = roulette_layout::kRollSound;
constexpr const char* kPlayerWinsSound = roulette_layout::kPlayerWinsSound;
constexpr int kPauseFrames = 61;

// Amounts are doubles in the record but are compared and added as whole cents, so repeated bets do
// not pile up rounding errors.
Cents C(double dollars) { return CentsFromDollars(dollars); }
// Whole dollars onto an amount of the record, kept on its cent.
double Plus(double amount, int64_t dollars) { return Dollars(C(amount) + dollars * 100); }

bool AnimationsOn() { return casinoCfg.animations != 0; }

// ---- the states -------------------------------------------------------------

// The balance, then the table's, the number bets' and the outside bets'
// limits, which fail with one text.
constexpr const char* kLimitText = "WAITCLIENTINITANSWER: Can't get one of the max/min amounts";
constexpr int kInitRows = 7;
// The order of the rows matters to InitTaken: the money comes first and row i fills kLimitFields[i
// - 1], so a row moved here must be moved there too.
constexpr client_kit::AmountRow kInitAmounts[kInitRows] = {
    client_kit::kInitMoney,
    {"MINTABLE", kLimitText, kLimitText},
    {"MAXTABLE", kLimitText, kLimitText},
    {"MINNR", kLimitText, kLimitText},
    {"MAXNR", kLimitText, kLimitText},
    {"MINEXTERN", kLimitText, kLimitText},
    {"MAXEXTERN", kLimitText, kLimitText},
};
constexpr double State::*kLimitFields[kInitRows - 1] = {
    &State::tableMin,  &State::tableMax,   &State::numberMin,
    &State::numberMax, &State::outsideMin, &State::outsideMax,
};

// Forgets the last bets as well as the current ones: with lastTotal at 0, RepeatLastBets refuses
// until a spin has been sent.
void InitTaken(State* s, std::span<const Cents> read) {
  s->money = Dollars(read[client_kit::kMoneyRow]);
  for (int i = 1; i < kInitRows; ++i) s->*kLimitFields[i - 1] = Dollars(read[i]);
  std::memset(s->bets, 0, sizeof s->bets);
  std::memset(s->lastBets, 0, sizeof s->lastBets);
  s->total = s->lastTotal = 0;
  s->spinRequest = 0;
  ShowStatusText(kPlaceBetsText);
  rouletteView.showChipMarker(0);
}

// The stakes of winning bets are still in bets after a spin, so they are dropped for the new game.
// lastBets stays, because OpenTable may place it again.
void PlayBegins(State* s) { std::memset(s->bets, 0, sizeof s->bets); }

// The server's balance replaces the client's own sum. That is how the stakes of winning bets,
// which PayWins does not credit, get back into the money.
void BeginTaken(State* s, Cents money) {
  s->money = Dollars(money);
  ShowBalance(*s);
  ShowTotalBet(*s);
  if (money <= 0)
    MessageBox(MainWindow(), "Your credit balance is low.", kTitle, MB_OK | MB_ICONEXCLAMATION);
}

// The opening and closing exchanges, in this game's numbers; the answers'
// tags are read anywhere in the message.
constexpr client_kit::ClientExchanges<State> kExchanges = {
    .opening = {kBeginInit, kSendInit, kWaitInit, kBeginPlay, kSendBegin, kWaitBegin, kOpenTable},
    .closing = {kSendEnd, kWaitEnd, kBeginPlay, kSendQuit, kWaitQuit, kBeginExit, kSendExit,
                kWaitExit},
    .beginQuit = kBeginQuit,
    .initRows = kInitAmounts,
    .lookup = client_kit::Lookup::kAnywhere,
    .initBegun = [](State*) { DrawMainClientStatus(); },
    .initTaken = InitTaken,
    .playBegins = PlayBegins,
    .beginTaken = BeginTaken,
};

void OpenTable(State* s) {
  ClearRequests(s);
  DisableButtonRange(kSpinButton, kLastTableButton);
  EnableButton(kSpinButton);
  EnableButton(kQuitButton);
  RedrawButtons();
  rouletteTable.tableLocked = 0;
  // BeginTaken has set the new balance by now, so the repeat is checked against the server's
  // figure. The request is cleared even when the repeat is refused.
  if (rouletteTable.repeatBetRequest) RepeatLastBets(s);
  rouletteTable.repeatBetRequest = 0;
  s->state = kBetting;
}

void Betting(State* s) {
  if (s->quitRequest) {
    s->state = kBeginQuit;
    return;
  }
  if (!s->spinRequest) return;
  ClearRequests(s);
  // From here RouletteClientProtocol turns the wheel idly after each step, with animations on,
  // until TurnWheel clears the flag.
  s->spinning = 1;
  ShowStatusText("Spinning, please wait.");
  DisableButtonRange(kSpinButton, kLastTableButton);
  RedrawButtons();
  s->state = kBeginSpin;
}

void BeginSpin(State* s, CComm* ch) {
  if (!BeginWhenFree(ch, "SPIN")) return;
  const std::string list = BuildBetList(s->bets);
  client_kit::AddTagValue(ch, "BETLIST", list.c_str());
  // RemoveLostPiles will zero entries of bets, so the copy for a repeat is taken here.
  std::memcpy(s->lastBets, s->bets, sizeof s->bets);
  s->lastTotal = s->total;
  std::memset(s->wins, 0, sizeof s->wins);
  // WaitSpin only sets this to 1, so without the reset an earlier win would play its sound again
  // on a loss.
  rouletteTable.anyWin = 0;
  s->state = kSendSpin;
}

void WaitSpin(State* s, CComm* ch) {
  if (!TakeOk(s, ch, "SPINANSWER", "WAITSPINANSWER: Invalid answerstring: wanted SPINANSWER",
              "WAITSPINANSWER: Answer != ok")) {
    return;
  }
  const char* list = ch->recvBuffer.GetValue("WINLIST");
  if (!list) return Fail(s, ch, "WAITSPINANSWER: Can't find tag WINLIST");
  ShowStatusText("Spinning, please wait..");
  WinList read;
  // The list is judged against s->bets, so the bets must not change between BuildBetList and this
  // answer. It is also read in full before Release gives the channel back.
  if (!ReadWinList(list, s->bets, &read))
    return Fail(s, ch, "WAITSPINANSWER: Can't get WINLIST data");
  client_kit::Release(ch);
  rouletteTable.result = read.result;
  for (BetSpot id = kFirstSpot; id <= kLastSpot; ++id) {
    s->wins[id] = read.wins[id];
    if (read.wins[id] > 0) rouletteTable.anyWin = 1;
  }
  s->state = kStartCloseUp;
}

void TurnWheel(State* s) {
  // Ends the idle turning, since turnWheelTo moves the wheel from here on. Without animations the
  // ball run and its sound are skipped as well.
  s->spinning = 0;
  if (!AnimationsOn()) {
    s->state = kAddHistory;
    return;
  }
  if (!rouletteView.turnWheelTo(rouletteTable.result)) return;
  PlayRouletteSound(kRollSound, true);
  s->state = kBallRun;
}

void CallResult(State* s) {
  const int32_t result = rouletteTable.result;
  rouletteView.clearCloseUp();
  ShowTotalBet(*s);
  rouletteView.drawNumberName(result);
  // The win field shows 0 until PayWins puts in the sum. AnnounceNumber plays its files to their
  // end, so the win sound starts only after the spoken result.
  ShowPlayerWin(0);
  AnnounceNumber(result);
  if (rouletteTable.anyWin) PlayRouletteSound(kPlayerWinsSound, false);
  s->state = kPayWins;
}

// Does one state's work and returns; a state that waits is entered again on the next call. The
// enum's numbers do not give the running order: kWaitSpin (11) leads by way of kStartCloseUp (12)
// to kTurnWheel (9).
int Step(State* s, CComm* ch) {
  RouletteView& v = rouletteView;
  RouletteTable& t = rouletteTable;
  switch (s->state) {
    case kOpenTable: OpenTable(s); return 0;
    case kBetting: Betting(s); return 0;
    case kBeginSpin: BeginSpin(s, ch); return 0;
    case kSendSpin: SendThen(s, ch, kWaitSpin); return 0;
    case kWaitSpin: WaitSpin(s, ch); return 0;
    case kStartCloseUp:
      v.startCloseUp(t.result);
      ShowStatusText("Spinning, please wait...");
      s->state = kTurnWheel;
      return 0;
    case kTurnWheel: TurnWheel(s); return 0;
    case kBallRun: When(s, v.ballRun(t.result), kAddHistory); return 0;
    case kAddHistory:
      AddToHistory(t.result);
      s->state = kRedrawStraight;
      return 0;
    case kRedrawStraight:
      RedrawPilesAround(*s, StraightSpot(t.result), 0);
      s->state = kPause;
      return 0;
    case kPause: When(s, WaitSixtyFrames(), kRemoveLost); return 0;
    case kRemoveLost: When(s, RemoveLostPiles(s), kCallResult); return 0;
    case kCallResult: CallResult(s); return 0;
    case kPayWins:
      PayWins(s);
      EnableButton(kQuitButton);
      RedrawButtons();
      s->state = kShowResults;
      return 0;
    case kShowResults:
      // Keys pressed during the spin must not close the results view or ask for a repeat, so both
      // flags start afresh.
      t.anyKeyPressed = 0;
      t.repeatBetRequest = 0;
      ShowStatusText("Press any key, or spacebar to bet last bet again.");
      s->state = kWaitResults;
      return 0;
    case kWaitResults: When(s, s->quitRequest || t.anyKeyPressed, kClearForNext); return 0;
    case kClearForNext:
      ShowStatusText(kPlaceBetsText);
      v.clearTable(t.history);
      v.clearCloseUp();
      // The balance to come already holds the stakes left on the table. With total at 0,
      // RepeatLastBets does not add them a second time.
      s->total = 0;
      s->state = kBeginEnd;
      return 0;
    case kBeginEnd: client_kit::Begin(s, ch, "ENDPLAY", kSendEnd); return 0;
    default: return client_kit::StepExchanges(s, ch, kExchanges);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------

RouletteClientState* NewRouletteClientState() {
  auto* s = new (std::nothrow) RouletteClientState{};
  if (!s) return nullptr;
  rouletteTable = RouletteTable{};
  // A plain 0 would read as the number zero, so empty places need a value of their own.
  std::fill(std::begin(rouletteTable.history), std::end(rouletteTable.history), kNoHistory);
  rouletteClient = s;
  return s;
}

void* CreateRouletteClient() { return NewRouletteClientState(); }

void DeleteClientState(void* record) { client_kit::DeleteRecord(record, &rouletteClient); }

int RequestAction(RouletteClientState* s, char letter) {
  if (!s || letter != 'S') return 0;
  s->spinRequest = 1;
  return 1;
}

void ClearRequests(RouletteClientState* s) {
  if (s) s->spinRequest = 0;
}

int RouletteClientProtocol(void* record, CComm* channel, int /*user*/) {
  auto* s = static_cast<RouletteClientState*>(record);
  if (!s || !channel) return -2;
  channel->RetryWakeUp();
  const int code = Step(s, channel);
  // Turning after the step keeps the wheel moving through the states that wait for the server,
  // without code in any of them.
  if (s->spinning && AnimationsOn()) rouletteView.turnWheelIdle();
  return code;
}

// ---------------------------------------------------------------------------
// Text fields
// ---------------------------------------------------------------------------

void ShowBalance(const RouletteClientState& s) {
  rouletteView.drawBalance(s.money);
  const Cents money = C(s.money);
  // A chip is enabled only when the money covers it in full: 99 cents leave even the $1 chip
  // disabled.
  for (int chip = 0; chip < kChipKinds; ++chip) {
    SetButtonEnabled(kFirstChipButton + chip, money >= static_cast<Cents>(kChipValues[chip]) * 100);
  }
  rouletteView.redrawChipMarker();
  RedrawButtons();
}

void ShowTotalBet(const RouletteClientState& s) { rouletteView.drawTotalBet(s.total); }

void ShowPlayerWin(int64_t dollars) { rouletteView.drawPlayerWin(static_cast<double>(dollars)); }

namespace {
struct ResultNames {
  char names[kResults][16];
  ResultNames() {
    std::snprintf(names[0], sizeof names[0], "0 ZERO");
    std::snprintf(names[kDoubleZeroResult], sizeof names[0], "00 DOUBLE ZERO");
    for (int n = 1; n <= 36; ++n) {
      std::snprintf(names[n], sizeof names[n], "%d %s %s", n, IsRed(n) ? "RED" : "BLACK",
                    n % 2 ? "ODD" : "EVEN");
    }
  }
};
const ResultNames kResultNames;
bool IsResult(int32_t result) { return result >= 0 && result < kResults; }
}  // namespace

const char* ResultName(int32_t result) {
  return IsResult(result) ? kResultNames.names[result] : "";
}

int AnnouncementFiles(int32_t result, const char* (&files)[3]) {
  if (!IsResult(result)) return 0;
  static_assert(shared_sounds::kFirstNumber == 0 && shared_sounds::kLastNumber == 36);
  // kNumber covers 0 to 36, so 37, the double zero, has a file of its own and must not be used as
  // an index.
  files[0] = result == kDoubleZeroResult ? roulette_layout::kDoubleZeroSound
                                         : shared_sounds::kNumber[result];
  if (result == 0 || result == kDoubleZeroResult) return 1;
  files[1] = IsRed(result) ? "../wav/ro_red.wav" : "../wav/ro_black.wav";
  files[2] = result % 2 ? "../wav/ro_odd.wav" : "../wav/ro_even.wav";
  return 3;
}

void AnnounceNumber(int32_t result) {
  if (!casinoCfg.soundEffects) return;
  const char* files[3] = {};
  const int n = AnnouncementFiles(result, files);
  for (int i = 0; i < n; ++i) PlayRouletteSoundToEnd(files[i]);
}

// ---------------------------------------------------------------------------
// Chip piles
// ---------------------------------------------------------------------------

namespace {
// Takes the taller of the present pile and the one before the change, so the repaint also reaches
// where the old pile stood.
int PileHeightOf(const RouletteClientState& s, BetSpot spot, int leastHeight) {
  return std::max(ShownHeight(s.bets[spot], SpotPoint(spot)), leastHeight);
}
}  // namespace

void DrawSpotPile(const RouletteClientState& s, BetSpot spot, int leastHeight) {
  if (!IsBetSpot(spot)) return;
  rouletteView.drawPiles(s.bets, SpotColumn(SpotPoint(spot), PileHeightOf(s, spot, leastHeight)));
}

void RedrawPilesAround(const RouletteClientState& s, BetSpot spot, int leastHeight) {
  if (!IsBetSpot(spot)) return;
  rouletteView.drawPiles(s.bets, AroundColumn(SpotPoint(spot), PileHeightOf(s, spot, leastHeight)));
}

int ErasePile(const RouletteClientState& s, BetSpot spot) {
  if (!IsBetSpot(spot)) return 0;
  // The height comes from the bet as it stands, so callers erase before they change the bet and
  // hand the result on as leastHeight.
  const int height = ShownHeight(s.bets[spot], SpotPoint(spot));
  rouletteView.restoreTable(PileArea(SpotPoint(spot), height));
  return height;
}

bool PlaceChip(RouletteClientState* s, BetSpot spot, int32_t dollars) {
  if (!IsBetSpot(spot) || dollars <= 0 || C(s->money) < static_cast<Cents>(dollars) * 100)
    return false;
  const int before = s->bets[spot] > 0 ? ErasePile(*s, spot) : 0;
  s->bets[spot] += dollars;
  // For a $25 chip on $3000, 300000 - 2500 cents gives 2975 while total goes up by 25, so money
  // plus total stays the same.
  s->money = Plus(s->money, -dollars);
  s->total = Plus(s->total, dollars);
  ShowBalance(*s);
  ShowTotalBet(*s);
  DrawSpotPile(*s, spot, before);
  return true;
}

bool RemoveChip(RouletteClientState* s, BetSpot spot, int32_t dollars) {
  if (!IsBetSpot(spot) || s->bets[spot] <= 0 || dollars <= 0) return false;
  const int before = ErasePile(*s, spot);
  const int32_t back = std::min(s->bets[spot], dollars);
  s->bets[spot] -= back;
  s->money = Plus(s->money, back);
  s->total = Plus(s->total, -back);
  ShowBalance(*s);
  ShowTotalBet(*s);
  DrawSpotPile(*s, spot, before);
  return true;
}

bool RepeatLastBets(RouletteClientState* s) {
  // The chips on the table count as money, since they are taken back first: $5 left and $25 placed
  // cover last bets of $30. A refusal comes before any change, so the table stays as it was.
  if (C(s->lastTotal) <= 0 || C(s->lastTotal) > C(s->money) + C(s->total)) return false;
  rouletteView.clearTable(rouletteTable.history);
  std::memset(s->bets, 0, sizeof s->bets);
  s->money = Dollars(C(s->money) + C(s->total));
  s->total = 0;
  for (BetSpot id = kFirstSpot; id <= kLastSpot; ++id) {
    const int32_t bet = s->lastBets[id];
    if (bet <= 0) continue;
    s->bets[id] = bet;
    s->money = Plus(s->money, -bet);
    s->total = Plus(s->total, bet);
    DrawSpotPile(*s, id, 0);
  }
  ShowBalance(*s);
  ShowTotalBet(*s);
  return true;
}

// The search goes on from removeIndex, which outlives the call. Winning piles are passed over and
// keep their stake, so wins must already be those of the current spin.
int RemoveLostPiles(RouletteClientState* s) {
  int32_t& at = rouletteTable.removeIndex;
  for (at = std::max(at, kFirstSpot); at <= kLastSpot; ++at) {
    if (s->bets[at] > 0 && s->wins[at] == 0) break;
  }
  if (at > kLastSpot) {
    at = kFirstSpot;
    return 1;
  }
  const BetSpot spot = at++;
  const int height = ErasePile(*s, spot);
  s->bets[spot] = 0;
  // Erasing may have taken parts of neighbouring piles with it. The bet is 0 by now, so only the
  // old height tells how far to repaint.
  RedrawPilesAround(*s, spot, height);
  return 0;
}

int64_t PayWins(RouletteClientState* s) {
  int64_t sum = 0;
  for (BetSpot id = kFirstSpot; id <= kLastSpot; ++id) {
    if (s->wins[id] <= 0) continue;
    // Just the win is credited: $5 on the winning number adds 175, and the 5 stays in bets until
    // the next balance.
    s->money = Plus(s->money, s->wins[id]);
    sum += s->wins[id];
  }
  ShowBalance(*s);
  ShowPlayerWin(sum);
  if (sum > 0) rouletteView.drawPayoutPile(sum);
  return sum;
}

void AddToHistory(int32_t result) {
  int32_t* h = rouletteTable.history;
  std::memmove(h + 1, h, sizeof(int32_t) * (kHistorySize - 1));
  h[0] = IsResult(result) ? result : kNoHistory;
  rouletteView.drawHistory(h);
}

int WaitSixtyFrames() {
  if (rouletteTable.waitCounter < kPauseFrames) {
    ++rouletteTable.waitCounter;
    return 0;
  }
  rouletteTable.waitCounter = 0;
  return 1;
}

// ---------------------------------------------------------------------------
// Message pieces
// ---------------------------------------------------------------------------

bool ReadWinList(const char* text, const int32_t (&bets)[kSpotSlots], WinList* out) {
  WinList read;
  if (!ParseWinList(text, &read)) return false;
  // The result read is settled again on the client's own bets and that list is parsed the same
  // way, so the two win tables compare entry by entry. With $5 on spot 94 and 17 drawn, 175 passes
  // and 176 does not. The caller's WinList is written only after the match.
  const SpinOutcome due = SettleSpin(read.result, bets);
  WinList expected;
  if (!ParseWinList(due.winList.c_str(), &expected)) return false;
  if (std::memcmp(read.wins, expected.wins, sizeof read.wins) != 0) return false;
  *out = read;
  return true;
}

}  // namespace roulette
