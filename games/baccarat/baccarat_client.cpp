/*
 * Runs the client's side of a Baccarat session as a state machine that never waits inside a call:
 * BaccaratClientProtocol replays due button presses and then has Step do the work of s->state. A
 * round goes from betting through the DEAL message and the check of its answer to showing cards,
 * totals and result, settling chips and sending ENDPLAY; the opening and closing exchanges come
 * from the shared client kit. Buttons reach the machine only through flags, such as dealRequest,
 * exitRequest and continueRequested, which a later step picks up. The balance is taken from the
 * server's messages, not worked out from the win.
 */
#include "games/baccarat/baccarat_client.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>

#include "games/baccarat/baccarat_layout.h"
#include "games/baccarat/baccarat_rules.h"
#include "games/baccarat/baccarat_view.h"
#include "platform/platform.h"
#include "shell/audio/sound_play.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame_view.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/kits/chip_stacks.h"
#include "shell/kits/client_exchanges.h"

namespace baccarat {

BaccaratClientState* baccaratClient = nullptr;
// PlayBegins sets this to 0 and ReplayButtons is given it, so replayed presses are placed by the
// steps since the play began.
int32_t clientStepCounter = 0;
// Prompt clears this and WaitContinue leaves its state once it is nonzero.
int32_t continueRequested = 0;

namespace {

using State = BaccaratClientState;
using enum BaccaratClientState::StateId;
using namespace client_kit;

namespace layout = baccarat_layout;

// The call-out of the winner: player, banker, tie.
constexpr const char* kWinnerSounds[3] = {layout::kPlayerWinsSound, layout::kBankerWinsSound,
                                          layout::kTieSound};
constexpr const char* kBadCards = "WAITDEALANSWER: Can't convert cards and winamount";

// The first pause of the totals after start-up is shorter.
bool firstTotalsPause = true;

Cents C(double dollars) { return CentsFromDollars(dollars); }

Cents TotalStakes(const State& s) { return C(s.playerBet) + C(s.bankerBet) + C(s.tieBet); }
void ShowFreeBalance(const State& s) { ShowBalance(Dollars(C(s.money) - TotalStakes(s))); }

bool ThirdCardDrawn(const State& s) {
  return s.cardsShown[kShownP3] != kNotDrawn || s.cardsShown[kShownB3] != kNotDrawn;
}

// The button playback still has presses of a restored round to give: the
// client's own presses are then in its log already.
bool PlaybackReplaying() { return btnPlaybackClient.playing != 0 || !btnPlaybackClient.IsEmpty(); }

// A round of a restore is being replayed (or its replay has just ended).
bool Restoring() { return restoreMode != 0 || PlaybackReplaying(); }

// The round's fields, cleared for a fresh table; the money, the limits, the
// chip and the texts stay.
void ClearRound(State* s) {
  // Nothing paid is the resting value: RoundWinnings then gives 0 whatever the other fields hold.
  s->resultKind = kNothingPaid;
  s->winner = 0;
  s->programPress = 0;
  for (int i = 0; i < 6; ++i) s->cardsShown[i] = s->points[i] = 0;
  s->playerBet = s->bankerBet = s->tieBet = 0;
  s->lastPlayerBet = s->lastBankerBet = s->lastTieBet = 0;
  s->dealRequest = s->exitRequest = 0;
  s->totalBets = 0;
  s->win = 0;
  s->bettingShown = 0;
  s->pauseFrames = 0;
}

// ---- the states -------------------------------------------------------------

// The "CLIENTINITANSWER" amounts: the balance, the bet's limits and the
// table's limit (at least the smallest bet).
constexpr int kMaxTableRow = 3;
// InitTaken picks the amounts by row number, so the order matters: MAXTABLE is the fourth row and
// kMaxTableRow is 3. A row put in ahead of it shifts that index.
constexpr client_kit::AmountRow kInitAmounts[] = {
    client_kit::kInitMoney,
    client_kit::kInitMinBet,
    client_kit::kInitMaxBet,
    {"MAXTABLE", "WAITCLIENTINITANSWER: Can't find tag MAXTABLE",
     "WAITCLIENTINITANSWER: Can't get maxTable", /*aboveZero=*/false,
     /*atLeastRow=*/client_kit::kMinBetRow},
};

void InitTaken(State* s, std::span<const Cents> read) {
  const Cents money = read[client_kit::kMoneyRow];
  ClearRound(s);
  s->money = Dollars(money);
  s->minBet = Dollars(read[client_kit::kMinBetRow]);
  s->maxBet = Dollars(read[client_kit::kMaxBetRow]);
  s->maxTable = Dollars(read[kMaxTableRow]);
  // The marker is erased before the choice changes and drawn after it, so that none is left on the
  // old chip.
  baccaratView.eraseChipMarker();
  // The limits here are cents: from $5.00 chip 1 is chosen, from $1.00 chip 0, below that none. A
  // balance of $3.50 is 350 and gives chip 0.
  ChooseChip(s, money >= 500 ? 1 : money >= 100 ? 0 : kNoChip);
  if (s->chipChoice != kNoChip) baccaratView.drawChipMarker(s->chipChoice);
}

void PlayBegins(State* s) {
  clientStepCounter = 0;
  card_table::FillRandomOffsets();
  // Only the present stakes are cleared. The last round's stay, so that RepeatLastBet can lay them
  // in the new play.
  s->playerBet = s->bankerBet = s->tieBet = 0;
  s->totalBets = 0;
  // A pending Exit outlives the round, and a player on the way out is not asked to bet.
  if (!s->exitRequest) PlaySoundFile(layout::kPlaceSound, 0, kSoundVoice);
}

void BeginTaken(State* s, Cents money) {
  s->money = Dollars(money);
  // This only tells the player; the state is not changed here.
  if (money < C(s->minBet)) {
    MessageBox(MainWindow(), "Your credit balance is low.", "Baccarat",
               MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
  }
  ShowBalance(s->money);
}

// The opening and closing exchanges, in this game's numbers.
constexpr client_kit::ClientExchanges<State> kExchanges = {
    .opening = {kBeginInit, kSendInit, kWaitInit, kBeginPlay, kSendBegin, kWaitBegin, kOpenBetting},
    .closing = {kSendEnd, kWaitEnd, kBeginPlay, kSendQuit, kWaitQuit, kBeginExit, kSendExit,
                kWaitExit},
    .beginQuit = kBeginQuit,
    .initRows = kInitAmounts,
    .initBegun = [](State*) { DrawMainClientStatus(); },
    .initTaken = InitTaken,
    .playBegins = PlayBegins,
    .beginTaken = BeginTaken,
};

void OpenBetting(State* s) {
  // Drops a Deal pressed too early but keeps a pending Exit, which Betting then obeys.
  ClearRequests(s);
  SetButtonsEnabled(kFirstChipButton, kLastChipButton, true);
  SelectAffordableChip(s);
  EnableAreaButtons();
  SetButtonEnabled(kExitButton, true);
  ShowStatusText("Place your bets please");
  RedrawButtons();
  s->bettingShown = 0;
  s->state = kBetting;
}

// The client presses the chosen chip's button itself, so that the choice is
// in the log a restore replays.
void PressChosenChip(State* s) {
  if (s->chipChoice < 0 || s->chipChoice >= kChipCount) return;
  PressForLog(s, kFirstChipButton + s->chipChoice);
}

void Betting(State* s) {
  // Runs on the first step of each betting phase only; OpenBetting sets the flag back to 0.
  if (!s->bettingShown) {
    if (!PlaybackReplaying()) PressChosenChip(s);
    card_table::bettingOpen = 1;
    ShowFreeBalance(*s);
    s->bettingShown = 1;
  }
  // Deal comes before Exit. With both pending and valid stakes the round is played, and since
  // ClearRequests leaves exitRequest set, the exit follows after it.
  if (s->dealRequest && BetsValid(s)) {
    card_table::bettingOpen = 0;
    ClearRequests(s);
    ShowStatusText("");
    DisableButtonRange(kFirstChipButton, kNewGameButton);
    RedrawButtons();
    baccaratView.eraseChipMarker();
    s->state = kBeginDeal;
  } else if (s->exitRequest) {
    card_table::bettingOpen = 0;
    ClearRequests(s);
    s->state = kBeginQuit;
  }
  // A Deal with stakes the table does not take stays pending.
}

void BeginDeal(State* s, CComm* ch) {
  // While the channel is not free the state stays as it is, so the next step tries again.
  if (!BeginWhenFree(ch, "DEAL")) return;
  char bets[96];
  // %lf writes six decimals, so stakes of 25, 0 and 10 go out as "25.000000,0.000000,10.000000",
  // in the order player, banker, tie.
  std::snprintf(bets, sizeof bets, "%lf,%lf,%lf", Dollars(C(s->playerBet)),
                Dollars(C(s->bankerBet)), Dollars(C(s->tieBet)));
  AddTagValue(ch, "BETS", bets);
  // Remembered as soon as the message is made, because PlayBegins clears the present stakes before
  // the next betting.
  s->lastPlayerBet = s->playerBet;
  s->lastBankerBet = s->bankerBet;
  s->lastTieBet = s->tieBet;
  s->state = kSendDeal;
}

void WaitDeal(State* s, CComm* ch) {
  if (!TakeOk(s, ch, "DEALANSWER", "WAITDEAL: Invalid answerstring: wanted DEALANSWER",
              "WAITDEAL: Answer != ok")) {
    return;
  }
  // FindTag makes CARDS the tag that GetTagValue reads below, so no other tag may be looked up in
  // between.
  if (!ch->FindTag("CARDS")) return Fail(s, ch, "WAITFIRSTDEAL: Can't find tag CARDS");
  // A restore replays the server's answer to the stakes the player laid
  // then; should the replayed presses have laid others, the round is still
  // shown (the money is the server's), never ended.
  const BaccaratStakes stakes{C(s->playerBet), C(s->bankerBet), C(s->tieBet)};
  // The cards and the money are read into locals first. An answer that fails on either leaves the
  // round's fields untouched.
  DealtCards dealt;
  // Null stakes leave out only the comparison of result kind and win; the cards, the drawing rules
  // and the winner are still checked.
  if (!ReadDealtCards(ch->GetTagValue(), Restoring() ? nullptr : &stakes, &dealt)) {
    return Fail(s, ch, kBadCards);
  }
  Cents money = 0;
  if (const char* error =
          AmountFailure(ch, "MONEYLEFT", &money, "WAITDEAL: Can't find tag MONEYLEFT",
                        "WAITDEAL: Can't get MONEYLEFT data")) {
    return Fail(s, ch, error);
  }
  // The message is let go only after its last tag has been read.
  client_kit::Release(ch);
  // The answer lists both first pairs before the third cards: P1, P2, B1, B2, P3, B3. cardsShown
  // has its own order, while points keeps that of the answer.
  static constexpr int kShownAt[6] = {kShownP1, kShownP2, kShownB1, kShownB2, kShownP3, kShownB3};
  for (int i = 0; i < 6; ++i) {
    s->cardsShown[kShownAt[i]] = dealt.cards[i];
    s->points[i] = dealt.points[i];
  }
  s->resultKind = dealt.resultKind;
  s->win = Dollars(dealt.win);
  s->winner = dealt.winner;
  // The new balance is stored now but shown only by ShowResult, after the cards; showing it here
  // would give the result away.
  s->money = Dollars(money);
  s->state = kDealFirstCards;
}

// The pause of the two-card totals: spoken with voice call-outs on, else a
// count of frames.
void SayTotals(State* s) {
  if (card_table::VoiceSamplesOn()) {
    // While the totals are still being spoken the state stays, and the next step asks again.
    if (!baccaratView.sayTotals(s)) return;
  } else {
    // 0 means that no pause is running. A pause of 3 is set and counted to 2, then 1, then 0, so
    // the third step goes on. Line by line the count must end at 0, or the next round would start
    // with a used one.
    if (s->pauseFrames == 0) s->pauseFrames = firstTotalsPause ? kFirstTotalsPause : kTotalsPause;
    if (--s->pauseFrames > 0) return;
    firstTotalsPause = false;
  }
  s->pauseFrames = 0;
  baccaratView.eraseTotals(s, 0);
  s->state = kDealThirdCards;
}

void ShowResult(State* s) {
  baccaratView.showTotals(s, 1);
  // The test keeps the index inside the three sounds.
  if (s->winner >= 0 && s->winner <= 2) PlaySoundFile(kWinnerSounds[s->winner], 0, kSoundVoice);
  // A paid round gets its prompt here together with the winnings; Prompt writes the text for the
  // rounds that paid nothing.
  if (s->resultKind != kNothingPaid) {
    const bool newGame = card_table::NewGameButtonOn();
    char status[160];
    std::snprintf(status, sizeof status, "%s - You won $%s",
                  newGame ? "Press new game to continue" : "Press anywhere to continue",
                  FormatCents2(RoundWinnings(s)).c_str());
    s->statusString = status;
    SetStatusText("%s", status);
    baccaratView.redrawAllPiles(s);
    if (newGame) SetButtonEnabled(kNewGameButton, true);
  }
  ShowBalance(s->money);
  s->state = kPrompt;
}

void Prompt(State* s) {
  // Cleared on entry, so that a press made while the cards were dealt does not skip the result.
  continueRequested = 0;
  ClearRequests(s);
  SetButtonEnabled(kExitButton, true);
  if (s->resultKind == kNothingPaid) card_table::PromptToContinue(s, kNewGameButton);
  RedrawButtons();
  PrintStatusMsg(nullptr);
  s->state = kWaitContinue;
}

void WaitContinue(State* s) {
  // Exit ends the wait too. Its flag stays set through the settling and is obeyed once the round
  // is closed.
  if (!continueRequested && !s->exitRequest) return;
  ShowStatusText("");
  s->state = kSettleChips;
}

// Does the work of one state and returns. The animation steps are called again on later calls
// until they report that they are done, as kSettleChips spells out; states not listed here belong
// to the shared exchanges.
int Step(State* s, CComm* ch) {
  BaccaratView& v = baccaratView;
  switch (s->state) {
    case kOpenBetting: OpenBetting(s); return 0;
    case kBetting: Betting(s); return 0;
    case kBeginDeal: BeginDeal(s, ch); return 0;
    case kSendDeal: SendThen(s, ch, kWaitDeal); return 0;
    case kWaitDeal: WaitDeal(s, ch); return 0;
    case kDealFirstCards:
      When(s,
           v.dealFirstCardsStep(s->cardsShown[kShownP1], s->cardsShown[kShownP2],
                                s->cardsShown[kShownB1], s->cardsShown[kShownB2]),
           kShowTwoCardTotals);
      return 0;
    case kShowTwoCardTotals:
      v.showTotals(s, 0);
      s->state = kSayTotals;
      return 0;
    case kSayTotals: SayTotals(s); return 0;
    case kDealThirdCards:
      // With no third card on either side the dealing is skipped and the result follows at once.
      if (!ThirdCardDrawn(*s)) {
        s->state = kShowResult;
      } else {
        When(s, v.dealThirdCardsStep(s->cardsShown[kShownP3], s->cardsShown[kShownB3]),
             kShowResult);
      }
      return 0;
    case kShowResult: ShowResult(s); return 0;
    case kPrompt: Prompt(s); return 0;
    case kWaitContinue: WaitContinue(s); return 0;
    case kSettleChips:
      if (v.settleChipsStep(s)) {
        v.eraseTotals(s, 1);
        s->state = kCollectCards;
      }
      return 0;
    case kCollectCards: When(s, v.collectCardsStep(s), kBeginEnd); return 0;
    case kBeginEnd: client_kit::Begin(s, ch, "ENDPLAY", kSendEnd); return 0;
    default: return client_kit::StepExchanges(s, ch, kExchanges);
  }
}

// A whole decimal integer, nothing else.
bool ParseInt(const char* begin, const char* end, int32_t* out) {
  // Eleven characters are the longest 32-bit value, "-2147483648", which with its NUL fits the
  // buffer.
  if (begin == end || end - begin > 11) return false;
  char buffer[16];
  // The field ends at a comma, not at a NUL, so strtol needs a copy of its own.
  std::memcpy(buffer, begin, static_cast<size_t>(end - begin));
  buffer[end - begin] = '\0';
  char* stop = nullptr;
  errno = 0;
  const long value = std::strtol(buffer, &stop, 10);
  // A long can be wider than 32 bits, so the range is tested as well as errno. Text left after the
  // digits, as in "12x", is refused.
  if (*stop != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
  // strtol skips leading blanks and takes a plus sign; this refuses " 5" and "+5".
  if (!(buffer[0] == '-' || (buffer[0] >= '0' && buffer[0] <= '9'))) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------

card_table::CardTableRoles BaccaratRoles(void* record) {
  auto* s = static_cast<BaccaratClientState*>(record);
  return card_table::RolesWithBet(s, &s->totalBets, nullptr, {&s->dealRequest});
}

namespace {

// The card-table kit's values for Baccarat.
constexpr card_table::CardTableForm kBaccaratTable{
    .gameTitle = "Baccarat",
    .optionsFile = layout::kOptionsFile,
    .dialogTitle = "Baccarat Configuration",
    .dialogWidth = 151,
    .dialogHeight = 119,
    .newGameBoxText = "&Enable new game button",
    .musicFile = layout::kMusic,
    .statusSeparator = " ",
    .textBoxSourceX = layout::kTextBoxSource.x,
    .textBoxSourceY = layout::kTextBoxSource.y,
    .textBoxBytes = 20,
    .textBoxKeyedOnFontKey = true,
};

}  // namespace

const card_table::CardTableGame baccaratCardTable{kBaccaratTable, BaccaratRoles};

// Gives null when memory runs out, with the globals left as they were. The flags reset here live
// outside the record and would otherwise carry over from an earlier client.
BaccaratClientState* NewBaccaratClientState() {
  auto* s = new (std::nothrow) BaccaratClientState{};
  if (!s) return nullptr;
  card_table::StartCardTableClient(&baccaratCardTable, kFirstChipButton);
  card_table::bettingOpen = 0;
  continueRequested = 0;
  firstTotalsPause = true;
  baccaratClient = s;
  return s;
}

void* CreateBaccaratClient() { return NewBaccaratClientState(); }

// The global's address goes along so that it need not be left pointing at a deleted record.
void DeleteClientState(void* record) { client_kit::DeleteRecord(record, &baccaratClient); }

// Only notes the wish; the state machine acts on it in a later step. Letters other than 'D' and
// 'E' do nothing.
void RequestAction(BaccaratClientState* s, char letter) {
  if (!s) return;
  if (letter == 'D') s->dealRequest = 1;
  if (letter == 'E') s->exitRequest = 1;
}

// Clears the Deal request alone. An Exit request has to last until a state that can obey it;
// ClearRound is what resets it.
void ClearRequests(BaccaratClientState* s) {
  if (s) s->dealRequest = 0;
}

int BaccaratClientProtocol(void* record, CComm* channel, int /*user*/) {
  auto* s = static_cast<BaccaratClientState*>(record);
  if (!s || !channel) return -2;
  channel->RetryWakeUp();
  // The replay comes before the step, so a press due now is seen by this same step.
  btnPlaybackClient.ReplayButtons(clientStepCounter);
  const int code = client_kit::CountedStep(s, channel, Step, &clientStepCounter);
  return code;
}

// ---------------------------------------------------------------------------
// Bets
// ---------------------------------------------------------------------------

bool BetsValid(const BaccaratClientState* s) {
  const BaccaratStakes stakes{C(s->playerBet), C(s->bankerBet), C(s->tieBet)};
  const BaccaratLimits limits{C(s->minBet), C(s->maxBet), C(s->maxTable)};
  // An empty table is refused here before the limits are asked, so Deal needs at least one stake.
  return stakes.Total() > 0 && CheckBaccaratBets(stakes, limits) != 0;
}

// Keeps chipChoice and chipValue in step: an index outside the chips gives kNoChip with a value of
// 0.
void ChooseChip(BaccaratClientState* s, int chip) {
  if (chip >= 0 && chip < kChipCount) {
    s->chipChoice = chip;
    s->chipValue = kChipValues[chip];
  } else {
    s->chipChoice = kNoChip;
    s->chipValue = 0;
  }
}

void SelectAffordableChip(BaccaratClientState* s) {
  // The selector reads only the chips' values.
  static constexpr chip_stacks::ChipSheet kChips{kChipValues, {}, false, 0};
  baccaratView.eraseChipMarker();
  // The free part of the balance is worked out from the three stakes, not from totalBets: 100 with
  // 30 laid leaves 70.
  const Cents free = C(s->money) - TotalStakes(*s);
  const int chip = chip_stacks::AffordableChip(kChips, s->chipChoice, kNoChip, free);
  // The choice is set when it falls, and made none again below the $1 chip.
  if (chip != s->chipChoice || free < chips::ChipCents(0)) ChooseChip(s, chip);
  if (s->chipChoice != kNoChip) baccaratView.drawChipMarker(s->chipChoice);
}

// Presses a button on the client's behalf so that it enters the restore log. programPress is set
// for the length of the press, which lets the button's handling tell it from one by the player.
void PressForLog(BaccaratClientState* s, int id) {
  ButtonEntry* b = ButtonAtId(id);
  if (!b) return;
  // The button is enabled for the press even if it is disabled at the moment, and gets its former
  // setting back afterwards.
  const int32_t enabled = b->enabled;
  b->enabled = 1;
  s->programPress = 1;
  ReplayButton(id, kLeftClick);
  s->programPress = 0;
  // Looked up again because the press may have changed the button table, and the first pointer
  // need not be good any more.
  if (ButtonEntry* again = ButtonAtId(id)) again->enabled = enabled;
}

void EnableAreaButtons() {
  // The whole range goes off first and the wanted buttons come on after; the other order could
  // switch them off again.
  DisableButtonRange(kFirstChipButton, kNewGameButton);
  for (int id : {kExitButton, kTieAreaButton, kBankerAreaButton, kPlayerAreaButton})
    SetButtonEnabled(id, true);
}

// The win includes the stake given back, so that stake is taken off: a win of 20.00 on a player
// stake of 10.00 shows as 10.00. A round that paid nothing gives 0.
Cents RoundWinnings(const BaccaratClientState* s) {
  Cents back = 0;  // the stakes the round gave back
  switch (s->resultKind) {
    case kPlayerPaid: back = C(s->playerBet); break;
    case kBankerPaid: back = C(s->bankerBet); break;
    case kTiePaid: back = C(s->tieBet); break;
    default: return 0;
  }
  // Only a replay whose stakes differ from the dealt ones could go below.
  return std::max<Cents>(C(s->win) - back, 0);
}

// ---------------------------------------------------------------------------
// Message pieces
// ---------------------------------------------------------------------------

namespace {

// The fifteen values between commas: twelve cards and points, the result
// kind, the win, the winner.
bool ParseDealtFields(const char* text, DealtCards* out) {
  const char* fields[16];
  const char* ends[16];
  int count = 0;
  const char* p = text;
  while (true) {
    // Tested before the write, so the arrays cannot overflow. A comma after the fifteenth value
    // starts a sixteenth and is refused too.
    if (count == 15) return false;  // more than fifteen values
    fields[count] = p;
    const char* comma = std::strchr(p, ',');
    ends[count] = comma ? comma : p + std::strlen(p);
    ++count;
    if (!comma) break;
    p = comma + 1;
  }
  if (count != 15) return false;
  // Filled in full before it is copied out, so a bad field leaves the caller's value alone.
  DealtCards d;
  for (int i = 0; i < 6; ++i) {
    // Card i and its point stand six fields apart: the third card is field 2 and its point field
    // 8. The kind, the win and the winner follow as 12, 13 and 14.
    if (!ParseInt(fields[i], ends[i], &d.cards[i])) return false;
    if (!ParseInt(fields[6 + i], ends[6 + i], &d.points[i])) return false;
  }
  if (!ParseInt(fields[12], ends[12], &d.resultKind)) return false;
  if (!ParseInt(fields[14], ends[14], &d.winner)) return false;
  // ParseAmount takes C text, so the field is copied to end at its comma.
  const std::string winText(fields[13], ends[13]);
  if (!ParseAmount(winText.c_str(), &d.win)) return false;
  *out = d;
  return true;
}

// Each card a code of the deck (a third card may be not drawn), each point
// that of its card, no card twice; a result kind and a winner of the game.
bool IsDealOfTheDeck(const DealtCards& d) {
  for (int i = 0; i < kDealSize; ++i) {
    if (d.points[i] < 0 || d.points[i] > 9) return false;
    const int32_t code = d.cards[i];
    const bool third = i == kP3 || i == kB3;
    // A third card not drawn has no rank to compare its point with. Skipping it also keeps two
    // such cards from counting as a duplicate.
    if (third && code == kNotDrawn) continue;
    if (!card_code::IsStandardCode(code) ||
        d.points[i] != BaccaratPoint(card_code::RankOfCode(code)))
      return false;
    for (int j = 0; j < i; ++j) {
      if (d.cards[j] == code) return false;
    }
  }
  // Both range tests rely on the order of the enum values, with kNothingPaid last among the kinds
  // and kTie last among the winners.
  if (d.resultKind < kPlayerPaid || d.resultKind > kNothingPaid) return false;
  return d.winner >= kPlayerWins && d.winner <= kTie;
}

// The round the rules make of these points is the one received: the same
// third cards drawn, the same winner; with the stakes, the same result kind
// and win.
bool FollowsTheRules(const DealtCards& d, const BaccaratStakes* stakes) {
  // Plays the received cards through the game's own rules and compares what comes out.
  BaccaratRound round;
  for (int i = 0; i < kDealSize; ++i) {
    // A card reported as not drawn goes in as 0, so the comparison below shows whether the rules
    // themselves leave it undrawn and not merely what was put in.
    round.cards[i] = d.cards[i] == kNotDrawn ? 0 : d.cards[i];
    round.points[i] = d.points[i];
  }
  // Without stakes the round is played with none; its result kind and win then mean nothing and
  // are not compared.
  EvaluateBaccarat(round, stakes ? *stakes : BaccaratStakes{});
  for (int i : {kP3, kB3}) {
    if ((round.cards[i] == kNotDrawn) != (d.cards[i] == kNotDrawn)) return false;
  }
  if (round.winner != d.winner) return false;
  // Paid kinds and winners share their numbering, so a paid kind must equal the winner. This holds
  // even when no stakes are given.
  if (d.resultKind != kNothingPaid && d.resultKind != d.winner) return false;
  return !stakes || (round.resultKind == d.resultKind && round.win == d.win);
}

}  // namespace

// The checks run from form to deck to rules, and each relies on the one before: points are
// compared with the rules only once the cards are known to be valid. Null text is refused, and out
// is written only when all have passed.
bool ReadDealtCards(const char* text, const BaccaratStakes* stakes, DealtCards* out) {
  if (!text || !out) return false;
  DealtCards d;
  if (!ParseDealtFields(text, &d) || !IsDealOfTheDeck(d) || !FollowsTheRules(d, stakes))
    return false;
  *out = d;
  return true;
}

}  // namespace baccarat
