/*
 * Runs the player's side of a Keno game as a state machine that moves one step per frame in
 * KenoClientProtocol. Step handles the states of marking, sending, showing and closing a play, and
 * passes the opening, quit and exit states to the shared exchanges through kExchanges. A press of
 * Play only takes the stakes off the shown balance and leaves a request; Marking picks it up,
 * BuildBetList notes the numbers sent, and ReadRounds holds the answer against them before
 * anything is shown. The flags and lists beside the record outlive it, so NewKenoClientState sets
 * them afresh.
 */
#include "games/keno/keno_client.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>

#include "games/keno/keno_layout.h"
#include "games/keno/keno_view.h"
#include "platform/platform.h"
#include "shell/account/money.h"
#include "shell/audio/sound_play.h"
#include "shell/comm/comm.h"
#include "shell/comm/tag_list.h"
#include "shell/kits/client_exchanges.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/options.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "shell/card_table/card_table_config.h"

namespace keno {

KenoClientState* kenoClient = nullptr;
int32_t boardLocked = 1;
int32_t playButtonsOff = 1;
int32_t creditOk = 1;
int32_t replayRequest = 0;
int32_t anyKeyPressed = 0;
int32_t sparkleOn = 0;
int32_t lastNumbers[kKenoMaxSpots] = {};
int32_t hitList[kKenoMaxSpots + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t clientStepCounter = 0;

namespace {

using State = KenoClientState;
using enum KenoClientState::StateId;
using client_kit::BeginWhenFree;
using client_kit::SendThen;
using client_kit::TakeOk;

constexpr const char* kNoWinList = "WAITSHOOTANSWER: Can't find tag WINLISTx";
constexpr const char* kBadWinList = "WAITSHOOTANSWER: Can't get WINLIST data";
constexpr const char* kClientPrefix = "CLIENT: ";
constexpr const char* kServerPrefix = "\nSERVER: ";

Cents C(double dollars) { return CentsFromDollars(dollars); }

using client_kit::Fail;

// The server's errormsg of a failure keeps only the room that "CLIENT: ",
// the client's text and "\nSERVER: " leave in the fatal box's
// kFatalTextSize characters, so the composed text never passes them.
void FitServerText(State* s) {
  // With "WAITSHOOTANSWER: Answer != ok" (29 characters) used is 8 + 29 + 9 = 46, so room is 114:
  // 113 characters of server text and the NUL.
  const size_t used =
      std::strlen(kClientPrefix) + std::strlen(s->errorText) + std::strlen(kServerPrefix);
  // A client text that fills the box alone leaves room for the NUL only; without this case the
  // unsigned subtraction would wrap to a huge room.
  const size_t room = used < sizeof s->text ? sizeof s->text - used : 1;
  if (std::strlen(s->text) >= room) s->text[room - 1] = '\0';
}

void EnableBetsAndCells() {
  SetButtonsEnabled(kBetOneButton, kBetTenButton, true);
  SetButtonsEnabled(kFirstCellButton, kLastCellButton, true);
}

// Play, Quit, the bets, New Game and the number cells (9 to 111) off.
void DisableBetButtons() {
  // Quit lies inside this range, so a caller that leaves the player a way out enables it again
  // afterwards.
  DisableButtonRange(kPlayOneButton, kLastCellButton);
  UpdateCursor();
}

void RedrawButtons(const State* s) { kenoView.redrawButtons(s); }

void ShowStatus(const char* text) {
  ShowStatusText(text);
  kenoView.flushText();
}

bool InputBlocked() { return btnPlaybackClient.IsInputBlocked() != 0; }

void ShowRound(State* s, int32_t r) {
  s->currentRow = r;
  s->currentHits = s->hits[r];
  s->currentWin = s->win[r];
}

// ---- the states -------------------------------------------------------------

void InitTaken(State* s, std::span<const Cents> read) {
  s->money = Dollars(read[client_kit::kMoneyRow]);
  s->playRequest = 0;
  // This bet stands when PressDefaultBet presses nothing, as with a first balance of exactly $5.
  s->bet = 5;
  kenoView.clearScrollerPanel();
  if (!InputBlocked()) kenoView.composeScrollerText(kWelcomeText, s);
}

// Clears the last game's marks and counts but leaves sentSnapshot and lastBet, from which
// OpenBoard may still press the default bet or replay the last numbers.
void PlayBegins(State* s) {
  clientStepCounter = 0;
  std::fill(std::begin(s->marked), std::end(s->marked), 0);
  s->spots = 0;
  s->currentHits = 0;
  s->currentWin = 0;
  kenoView.showKenoBet(s->bet, 0);
  kenoView.showPlayerWin(s->currentWin);
  playButtonsOff = 1;
  ClearRequests(s);
  DisableBetButtons();
}

void BeginTaken(State* s, Cents money) {
  s->money = Dollars(money);
  kenoView.showBalance(s->money);
  kenoView.showNumberCount(s->spots);
  kenoView.showKenoBet(s->bet, 0);
  if (C(s->money) <= 0 && !InputBlocked()) {
    MessageBox(MainWindow(), "Your credit balance is low", "Keno",
               MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
  }
}

// The opening and closing exchanges, in this game's numbers.
constexpr client_kit::ClientExchanges<State> kExchanges = {
    .opening = {kBeginInit, kSendInit, kWaitInit, kBeginPlay, kSendBegin, kWaitBegin, kOpenBoard},
    .closing = {kSendEnd, kWaitEnd, kBeginPlay, kSendQuit, kWaitQuit, kBeginExit, kSendExit,
                kWaitExit},
    .beginQuit = kBeginQuit,
    .initBegun = [](State*) { kenoView.drawMainClientStatus(); },
    .initTaken = InitTaken,
    .playBegins = PlayBegins,
    .beginTaken = BeginTaken,
};

// The default bet, as presses of the bet buttons: $5 when the balance is
// above $5, then the last bet, then $1 when the balance is from $1 to below
// $5 (each press falls back to a bet the balance covers).
void PressDefaultBet(const State& s) {
  // The last press decides. With $7 and a last bet of $10, the first press gives $5 and the second
  // asks for $10, which BetOfButton lowers to $5. At exactly $5 with no last bet nothing is
  // pressed.
  const Cents money = C(s.money);
  if (money > 500) PressButtonKey(kBetFiveButton, kLeftClick);
  if (s.lastBet == 1) PressButtonKey(kBetOneButton, kLeftClick);
  if (s.lastBet == 5) PressButtonKey(kBetFiveButton, kLeftClick);
  if (s.lastBet == 10) PressButtonKey(kBetTenButton, kLeftClick);
  if (money >= 100 && money < 500) PressButtonKey(kBetOneButton, kLeftClick);
}

void OpenBoard(State* s) {
  ClearRequests(s);
  DisableBetButtons();
  for (int id : {kHelpButton, kOptionsButton, kQuitButton}) EnableButton(id);
  EnableBetsAndCells();
  RedrawButtons(s);
  // Unlocked before the presses below, since a replay marks its numbers through the input handler
  // as a player would.
  boardLocked = 0;
  PressDefaultBet(*s);
  // Comes after PressDefaultBet, which reads lastBet: the replay sets it to 0 and presses its own
  // bet last, so that bet stands.
  if (replayRequest) ReplayLastNumbers(s);
  ShowStatus("Mark one to ten numbers and then press Play");
  s->state = kMarking;
}

// The Play buttons follow the marks, the bet and the balance.
void ApplyPlayButtonRules(State* s) {
  const Cents money = C(s->money);
  const Cents bet = Cents{s->bet} * 100;
  // playButtonsOff lets this run once per crossing of the three numbers, not each frame; later bet
  // changes go through UpdatePlayButtons. With $30 and a $5 bet, five rounds need $25 and are
  // enabled, ten need $50 and stay off.
  if (s->spots >= kKenoMinSpots && playButtonsOff && s->bet >= 1) {
    playButtonsOff = 0;
    EnableButton(kPlayOneButton);
    if (5 * bet <= money) EnableButton(kPlayFiveButton);
    if (10 * bet <= money) EnableButton(kPlayTenButton);
    RedrawButtons(s);
  }
  if (s->spots < kKenoMinSpots && !playButtonsOff) {
    playButtonsOff = 1;
    DisableBetButtons();
    EnableButton(kQuitButton);
    EnableBetsAndCells();
    RedrawButtons(s);
  }
  // creditOk makes the rule below $1 act once. Exactly $1 meets neither test, so it changes
  // nothing; a balance above $1 arms the rule again.
  if (money > 100) creditOk = 1;
  if (money < 100 && creditOk) {
    creditOk = 0;
    DisableBetButtons();
    EnableButton(kQuitButton);
    RedrawButtons(s);
  }
}

// A play the server would take: anything else pressed (a damaged record)
// is dropped and the player may press again.
bool PlayIsSound(const State& s) {
  return CheckPlay(s) == kPlayOk && IsKenoBet(s.bet) && IsKenoRounds(s.rounds);
}

void Marking(State* s) {
  kenoView.stepScroller();
  if (s->quitRequest) {
    s->state = kBeginQuit;
    return;
  }
  ApplyPlayButtonRules(s);
  if (!s->playRequest) return;
  if (!PlayIsSound(*s)) {
    ClearRequests(s);
    return;
  }
  ClearRequests(s);
  s->multiRound = s->rounds > 1 ? 1 : 0;
  ShowStatus(" ");
  DisableBetButtons();
  RedrawButtons(s);
  boardLocked = 1;
  s->state = kBeginShoot;
}

void BeginShoot(State* s, CComm* ch) {
  if (!BeginWhenFree(ch, "SHOOT")) return;
  client_kit::AddTagValue(ch, "BETLIST", BuildBetList(s).c_str());
  s->state = kSendShoot;
}

void ReadRounds(State* s, CComm* ch) {
  // Every round is read and checked into this local array first. A bad or absent round then fails
  // the play before any result in the record has changed, and the channel is released only once
  // its texts have been read.
  KenoWinList read[kKenoMaxRounds];
  const int32_t rounds = std::clamp(s->rounds, 1, kKenoMaxRounds);
  for (int32_t r = 0; r < rounds; ++r) {
    char name[24];
    std::snprintf(name, sizeof name, "WINLIST%0d", r);
    const char* text = ch->recvBuffer.GetValue(name);
    if (!text) return Fail(s, ch, kNoWinList);
    if (!ReadRound(text, *s, &read[r])) return Fail(s, ch, kBadWinList);
  }
  client_kit::Release(ch);
  for (int32_t r = 0; r < rounds; ++r) {
    std::copy(std::begin(read[r].drawn), std::end(read[r].drawn), s->drawn[r]);
    s->hits[r] = read[r].hits;
    s->win[r] = read[r].pay;
  }
  s->state = s->multiRound ? kStartRows : kStartDraw;
}

// Each row of a multi-round play, then its win flash; the round's return
// goes onto the shown balance as its row is complete.
void ShowRow(State* s) {
  // ShowRow and kFlashRow take turns until roundIndex reaches rounds. The index moves on before
  // the flash, so the flash sees the next round's index while currentRow, currentHits and
  // currentWin still describe the finished one.
  if (s->roundIndex >= s->rounds || s->roundIndex >= kKenoMaxRounds) {
    s->state = kShowResult;
    return;
  }
  ShowRound(s, s->roundIndex);
  if (!kenoView.stepRoundRow(s)) return;
  // Reached once per round, since the state leaves here: the return is added once however many
  // frames the row took.
  s->money = Dollars(C(s->money) + Cents{s->win[s->roundIndex]} * 100);
  kenoView.showBalance(s->money);
  ++s->roundIndex;
  s->state = kFlashRow;
}

void ShowResult(State* s) {
  kenoView.clearScrollerPanel();
  kenoView.composeScrollerText(kPlayResultText, s);
  // Filled with -1 first because CollectHits writes no end mark. currentRow is the last round
  // shown, so after a multi-round play these are that round's hits.
  std::fill(std::begin(hitList), std::end(hitList), -1);
  kenoView.stepSparkle(nullptr);
  CollectHits(s->drawn[s->currentRow], lastNumbers, std::clamp(s->spots, 0, kKenoMaxSpots),
              hitList);
  if (!s->multiRound) kenoView.showRoundResult(kRoundHits, s);
  sparkleOn = 1;
  s->state = kSettle;
}

void Settle(State* s) {
  // ShowRow has already added each return of a multi-round play, so only a single round is booked
  // here: $95 after a $5 stake becomes $105 with a $10 return.
  if (!s->multiRound) {
    // The shown balance and the record's agree: the round's return is on it.
    s->money = Dollars(C(s->money) + Cents{s->currentWin} * 100);
    kenoView.showBalance(s->money);
  } else {
    int32_t total = 0;
    for (int32_t r = 0; r < std::min(s->rounds, kKenoMaxRounds); ++r) total += s->win[r];
    s->currentWin = total;
  }
  // Kept now because CloseGame sets bet to 0 and the next PlayBegins clears spots.
  s->lastSpots = s->spots;
  s->lastBet = s->bet;
  if (s->currentWin >= 1) {
    PlaySoundFile(keno_layout::kPlayWinsSound, 0, kSoundEffect);
    kenoView.showPlayerWin(s->currentWin);
  }
  s->state = kOpenResults;
}

void OpenResults(State* s) {
  // Cleared on entry, so only keys pressed while the results are up count, and a Space from here
  // on reaches the next OpenBoard.
  anyKeyPressed = 0;
  replayRequest = 0;
  boardLocked = 1;
  EnableButton(kQuitButton);
  if (card_table::NewGameButtonOn()) {
    EnableButton(kNewGameButton);
    ShowStatus("Press New Game to continue or space to replay the last numbers");
  } else {
    ShowStatus("Press any key, or space to replay the last numbers");
  }
  RedrawButtons(s);
  s->state = kResults;
}

void Results(State* s) {
  kenoView.stepScroller();
  // quitRequest stays set: the play ends, a new one begins, and Marking then turns to the quit
  // exchange.
  if (s->quitRequest || (!card_table::NewGameButtonOn() && anyKeyPressed)) {
    s->state = kCloseGame;
  } else if (s->newGameRequest) {
    ClearRequests(s);
    DisableBetButtons();
    RedrawButtons(s);
    s->state = kCloseGame;
  }
}

void CloseGame(State* s) {
  ShowStatus(" ");
  kenoView.clearBoardPanel();
  kenoView.clearResultsPanel();
  s->bet = 0;
  sparkleOn = 0;
  s->state = kBeginEnd;
}

int Step(State* s, CComm* ch) {
  KenoView& v = kenoView;
  switch (s->state) {
    case kOpenBoard: OpenBoard(s); return 0;
    case kMarking: Marking(s); return 0;
    case kBeginShoot: BeginShoot(s, ch); return 0;
    case kSendShoot: SendThen(s, ch, kWaitShoot); return 0;
    case kWaitShoot:
      if (TakeOk(s, ch, "SHOOTANSWER", "WAITSHOOTANSWER: Invalid answerstring: wanted SHOOTANSWER",
                 "WAITSHOOTANSWER: Answer != ok")) {
        s->state = kReadRounds;  // the answer stays held for its rounds
      }
      return 0;
    case kReadRounds: ReadRounds(s, ch); return 0;
    case kStartRows:
      s->roundIndex = 0;
      s->state = kShowRow;
      return 0;
    case kStartDraw:
      ShowRound(s, 0);
      v.showRoundResult(kRoundNumber, s);
      s->state = kDraw;
      return 0;
    case kShowRow: ShowRow(s); return 0;
    case kFlashRow:
      if (v.stepRoundWinFlash(s)) s->state = kShowRow;
      return 0;
    case kDraw:
      if (v.stepKenoDraw(s)) s->state = kShowResult;
      return 0;
    case kShowResult: ShowResult(s); return 0;
    case kSettle: Settle(s); return 0;
    case kOpenResults: OpenResults(s); return 0;
    case kResults: Results(s); return 0;
    case kCloseGame: CloseGame(s); return 0;
    case kBeginEnd: client_kit::Begin(s, ch, "ENDPLAY", kSendEnd); return 0;
    default: return client_kit::StepExchanges(s, ch, kExchanges);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------

KenoClientState* NewKenoClientState() {
  auto* s = new (std::nothrow) KenoClientState{};
  if (!s) return nullptr;
  boardLocked = 1;
  playButtonsOff = 1;
  creditOk = 1;
  replayRequest = 0;
  anyKeyPressed = 0;
  sparkleOn = 0;
  std::fill(std::begin(lastNumbers), std::end(lastNumbers), 0);
  std::fill(std::begin(hitList), std::end(hitList), -1);
  clientStepCounter = 0;
  kenoClient = s;
  return s;
}

void* CreateKenoClient() { return NewKenoClientState(); }

void DeleteClientState(void* record) { client_kit::DeleteRecord(record, &kenoClient); }

void ClearRequests(KenoClientState* s) {
  if (!s) return;
  s->playRequest = 0;
  s->newGameRequest = 0;
}

void RequestAction(KenoClientState* s, char letter) {
  if (!s) return;
  if (letter == 'N') s->newGameRequest = 1;
  if (letter == 'S') s->playRequest = 1;
}

// Each place in the row adds its number at most once, and the stop at kKenoMaxSpots leaves the
// last slot of hitList untouched as its end mark.
int CollectHits(const int32_t (&row)[kKenoDrawn], const int32_t* numbers, int count, int32_t* out) {
  int appended = 0;
  for (int32_t n : row) {
    if (appended == kKenoMaxSpots) break;
    for (int i = 0; i < count; ++i) {
      if (numbers[i] == n) {
        out[appended++] = n;
        break;
      }
    }
  }
  return appended;
}

// The count of numbers is tested before the bet, so its code wins when both are wrong. Bets below
// $1 pass here, so callers also ask IsKenoBet.
int CheckPlay(const KenoClientState& s) {
  if (s.spots < kKenoMinSpots) return kTooFewNumbers;
  if (s.spots > kKenoMaxSpots) return kTooManyNumbers;
  if (s.bet > 10) return kBetAboveMaximum;
  return kPlayOk;
}

// Every check comes before the first change, so a refused press leaves the balance, the rounds and
// the requests as they were.
int PlayRounds(KenoClientState* s, int32_t rounds) {
  if (!s) return -1;
  if (const int code = CheckPlay(*s); code != kPlayOk) return code;
  if (!IsKenoBet(s->bet) || !IsKenoRounds(rounds)) return -1;
  const Cents stakes = Cents{s->bet} * rounds * 100;
  if (stakes > C(s->money)) return -1;
  s->money = Dollars(C(s->money) - stakes);
  s->rounds = rounds;
  s->multiRound = rounds > 1 ? 1 : 0;
  kenoView.showBalance(s->money);
  kenoView.showKenoBet(s->bet, rounds);
  RequestAction(s, 'S');
  // Locked at once, so the marks cannot change before Marking takes up the request.
  boardLocked = 1;
  return kPlayOk;
}

int32_t BetOfButton(int button, double money) {
  const Cents balance = C(money);
  int32_t bet = 0;
  if (button == kBetTenButton) bet = 10;
  if (button == kBetFiveButton) bet = 5;
  if (button == kBetOneButton) bet = 1;
  // Largest first, so a bet can fall more than once: $10 with $3 in hand becomes $5 and then $1.
  if (bet == 10 && balance < 1000) bet = 5;
  if (bet == 5 && balance < 500) bet = 1;
  if (bet == 1 && balance < 100) bet = 0;
  return bet;
}

void ReplayLastNumbers(KenoClientState* s) {
  // lastBet is also the sign that there is something to replay; it is set to 0 below, so a second
  // call does nothing until another play has settled.
  if (!s || s->lastBet == 0) return;
  kenoView.clearBoardPanel();
  std::copy(std::begin(s->sentSnapshot), std::end(s->sentSnapshot), s->marked);
  s->spots = 0;
  s->bet = s->lastBet;
  std::fill(std::begin(s->sentSnapshot), std::end(s->sentSnapshot), 0);
  s->lastBet = 0;
  s->lastSpots = 0;
  // The numbers are marked again by their own presses, without the chip sound.
  const uint16_t effects = casinoCfg.soundEffects;
  casinoCfg.soundEffects = 0;
  for (int32_t n = 1; n <= kKenoNumbers; ++n) {
    if (s->marked[n] == 0) continue;
    // Taken out before its press, which then marks it anew and counts it in spots.
    s->marked[n] = 0;
    PressButtonKey(n + kFirstCellButton - 1, kLeftClick);
  }
  casinoCfg.soundEffects = effects;
  const int bet = s->bet == 1 ? kBetOneButton : s->bet == 5 ? kBetFiveButton : kBetTenButton;
  PressButtonKey(bet, kLeftClick);
  kenoView.showPlayerWin(s->currentWin);
}

int KenoClientProtocol(void* record, CComm* channel, int /*user*/) {
  auto* s = static_cast<KenoClientState*>(record);
  if (!s || !channel) return -2;
  channel->RetryWakeUp();
  // Replayed presses go in before the step, so that the step already sees what they set.
  btnPlaybackClient.ReplayButtons(clientStepCounter);
  const int code = client_kit::CountedStep(s, channel, Step, &clientStepCounter);
  // The text is cut on the step that enters the failure, before a later step shows the box; a text
  // already cut fits and is left alone.
  if (s->state == State::kFailWrite || s->state == State::kFailBox) FitServerText(s);
  if (sparkleOn) kenoView.stepSparkle(hitList);
  return code;
}

// ---------------------------------------------------------------------------
// Message pieces
// ---------------------------------------------------------------------------

std::string BuildBetList(KenoClientState* s) {
  std::fill(std::begin(lastNumbers), std::end(lastNumbers), 0);
  std::fill(std::begin(s->sentSnapshot), std::end(s->sentSnapshot), 0);
  KenoBetList play;
  play.spots = s->spots;
  play.bet = s->bet;
  play.rounds = s->rounds;
  int count = 0;
  for (int32_t n = 1; n <= kKenoNumbers && count < kKenoMaxSpots; ++n) {
    if (s->marked[n] != n) continue;
    lastNumbers[count] = n;
    play.numbers[count] = n;
    s->sentSnapshot[n] = n;
    ++count;
  }
  return FormatBetList(play);
}

bool ReadRound(const char* text, const KenoClientState& s, KenoWinList* out) {
  KenoWinList round;
  if (!ParseKenoWinList(text, &round) || !DrawnNumbersValid(round.drawn)) return false;
  // The server's hits and pay are worked out again here from the numbers BuildBetList stored, so
  // it must have run for this play. Two of three numbers on a $5 bet must pay $10, and a claim of
  // $20 is refused.
  if (round.hits != CountHits(lastNumbers, round.drawn)) return false;
  if (round.pay != KenoPayout(s.spots, round.hits, s.bet)) return false;
  *out = round;
  return true;
}

}  // namespace keno
