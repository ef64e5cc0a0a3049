/*
 * Plays one seat of Pai Gow Poker against the server as a state machine: each call of
 * PaiGowClientProtocol runs one Step on the record, and s->state names the step to run next. Input
 * sets request flags through RequestAction, and the betting, splitting and showdown states take
 * them up later. A round goes from betting through FIRSTDEAL, the split into two slots,
 * PLAYERDONE, the payout and the closing animations to ENDPLAY, then back to BEGINPLAY. Server
 * messages are parsed into locals and checked before the record changes, so the view gets cards
 * and positions within range. Amounts are stored in dollars but compared and added in whole cents.
 */
#include "games/pai_gow_poker/pai_gow_client.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "games/pai_gow_poker/pai_gow_display.h"
#include "games/pai_gow_poker/pai_gow_layout.h"
#include "games/pai_gow_poker/pai_gow_view.h"
#include "games/pai_gow_poker/pai_gow_window.h"
#include "platform/platform.h"
#include "shell/audio/sound_play.h"
#include "shell/comm/comm.h"
#include "shell/comm/tag_list.h"
#include "shell/frame/frame_view.h"
#include "shell/kits/client_exchanges.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_kit.h"

namespace pai_gow {

PaiGowClientState* paiGowClient = nullptr;
int32_t clientStepCounter = 0;
// ShowResult clears it and WaitContinue waits for it. It then stays set into the next round, where
// StartSplit reads it.
int32_t continueFlag = 0;
int32_t showdownSent = 0;

namespace {

using State = PaiGowClientState;
using enum PaiGowClientState::StateId;
using client_kit::AddTagValue;
using client_kit::BeginWhenFree;
using client_kit::Fail;
using client_kit::SendThen;
using client_kit::TakeOk;
using client_kit::When;

constexpr const char* kTitle = "Pai Gow Poker";
// The sounds are the table layout's.
namespace layout = pai_gow_layout;

constexpr const char* kBadFirstCards = "WAITFIRSTDEAL: Can't get FIRSTCARDS data";
constexpr const char* kNoDealerCards = "WAITDONEANSWER: Can't find tag DEALERCARDS";
constexpr const char* kBadDealerCards = "WAITDONEANSWER: Can't get DEALERCARDS data";
constexpr const char* kBadSlots = "PLAYERDONE: No two different cards in the slots";

// Whole cents make the comparisons and sums exact: 7.37 becomes 737.
Cents C(double dollars) { return CentsFromDollars(dollars); }

// Every button of the round: Deal to the second slot.
void DisableRoundButtons() { DisableButtonRange(kDealButton, kSlot2Button); }

// Cards count from 1 because 0 marks an empty slot; asking for card 0 would match one.
bool InSlot(const State& s, int32_t card) {
  return s.lowHandSlots[0] == card || s.lowHandSlots[1] == card;
}

// ---- reading the server's messages -------------------------------------

// This game's answers are read by tag name anywhere in the message.
constexpr client_kit::Lookup kAnywhere = client_kit::Lookup::kAnywhere;

// ---- the states -------------------------------------------------------------

// The balance and the table's limits (a minimum of nothing would deal for
// no stake).
void InitTaken(State* s, std::span<const Cents> read) {
  // The round's fields start afresh; the state, the texts, the status
  // string and a quit the player asked for already stay.
  State fresh;
  // Without this the assignment below would put the state back to kBeginInit and the client would
  // send its hello again.
  fresh.state = s->state;
  fresh.quitRequest = s->quitRequest;
  fresh.errorText = s->errorText;
  fresh.statusString.swap(s->statusString);
  *s = std::move(fresh);
  // Must follow the reset, which sets minBet and maxBet to 0.
  card_table::TakeTableLimits(s, read);
}

// Runs at the start of every round, since the closing exchange returns to kBeginPlay; the step
// count is therefore relative to the current round.
void PlayBegins(State*) {
  clientStepCounter = 0;
  showdownSent = 0;
  card_table::FillRandomOffsets();
}

// A balance of zero or less only brings up the warning: the client still goes on to betting, where
// DealableBet refuses any stake above the money and the player can still leave.
void BeginTaken(State* s, Cents money) {
  s->money = s->roundStartMoney = Dollars(money);
  if (money <= 0) {
    MessageBox(MainWindow(), "Your credit balance is low.", kTitle, MB_OK | MB_ICONEXCLAMATION);
  }
  ShowBalance(s->money - s->bet);
  // Restoring comes first, so that a last bet found in a replay log is in place when the last bet
  // is recorded.
  card_table::RestoreLastBet(s);
  card_table::RecordLastBet(s);
}

// The opening and closing exchanges, in this game's numbers; the answers'
// tags are looked for anywhere in the message.
constexpr client_kit::ClientExchanges<State> kExchanges = {
    .opening = {kBeginInit, kSendInit, kWaitInit, kBeginPlay, kSendBegin, kWaitBegin, kDeckDesign},
    .closing = {kSendEnd, kWaitEnd, kBeginPlay, kSendQuit, kWaitQuit, kBeginExit, kSendExit,
                kWaitExit},
    .beginQuit = kBeginQuit,
    .initRows = client_kit::kInitBets,
    .lookup = kAnywhere,
    .latency = client_kit::LatencyRead::kOnOk,
    .initBegun =
        [](State* s) {
          s->win = 0;
          DrawMainClientStatus();
        },
    .initTaken = InitTaken,
    .playBegins = PlayBegins,
    .beginTaken = BeginTaken,
};

// ClearRequests leaves a quit standing. In that case the betting sound is skipped, because the
// next step leaves through Betting.
void OpenBetting(State* s) {
  ClearRequests(s);
  DisableRoundButtons();
  SetButtonEnabled(kDealButton, s->bet > 0);
  SetButtonEnabled(kBetSpotButton, true);
  SetButtonEnabled(kExitButton, true);
  RedrawButtons();
  if (!s->quitRequest) PlaySoundFile(layout::kPlaceSound, 0, kSoundVoice);
  ShowStatusText("Place your bet please");
  s->state = kBetting;
}

// The stake the deal may take: the table's limits, and no more than the
// money.
bool DealableBet(const State& s) {
  // With limits of 5 and 500 the stake must lie in 500..50000 cents, so 4.00 (400) and 501.00
  // (50100) are refused.
  const Cents bet = C(s.bet);
  return bet >= C(s.minBet) && bet <= C(s.maxBet) && bet <= C(s.money);
}

void Betting(State* s) {
  // Done on the first step of betting only. The stake is still part of s->money here, so the shown
  // balance subtracts it.
  if (!card_table::bettingOpen) {
    card_table::bettingOpen = 1;
    ShowBalance(s->money - s->bet);
  }
  // A valid deal goes before a quit. The quit flag survives ClearRequests and is taken when
  // betting opens again after the round.
  if (s->dealRequest && DealableBet(*s)) {
    card_table::bettingOpen = 0;
    ClearRequests(s);
    ShowStatusText("");
    DisableRoundButtons();
    RedrawButtons();
    s->state = kBeginDeal;
  } else if (s->quitRequest) {
    card_table::bettingOpen = 0;
    ClearRequests(s);
    s->state = kBeginQuit;
  } else {
    s->dealRequest = 0;  // a deal below the minimum waits for more chips
  }
}

void BeginDeal(State* s, CComm* ch) {
  // While the channel cannot take a message the state stays as it is, and the next step tries
  // again.
  if (!BeginWhenFree(ch, "FIRSTDEAL")) return;
  char bet[48];
  // Rounding to cents first makes the text carry the same amount that DealableBet tested: 7.37
  // goes out as "7.370000".
  std::snprintf(bet, sizeof bet, "%f", Dollars(C(s->bet)));
  AddTagValue(ch, "BET", bet);
  s->state = kSendDeal;
}

// Takes the seven cards and the balance from the answer. Both are read into locals first, so a
// message refused at any point leaves playerCards and money as they were.
void WaitDeal(State* s, CComm* ch) {
  if (!TakeOk(s, ch, "FIRSTDEALANSWER",
              "WAITFIRSTDEAL: Invalid answerstring: wanted FIRSTDEALANSWER",
              "WAITFIRSTDEAL: Answer != ok")) {
    return;
  }
  const char* cards = ch->recvBuffer.GetValue("FIRSTCARDS");
  if (!cards) return Fail(s, ch, "WAITFIRSTDEAL: Can't find tag FIRSTCARDS");
  // Seven different card codes: each indexes the card sprites.
  int32_t codes[kHandSize];
  if (!ParseIntegerList(cards, codes, kHandSize) || !IsDealtHand(codes)) {
    return Fail(s, ch, kBadFirstCards);
  }
  Cents money = 0;
  if (const char* error = client_kit::AmountFailure(
          ch, "MONEYLEFT", &money, "WAITFIRSTDEAL: Can't find tag MONEYLEFT",
          "WAITFIRSTDEAL: Can't get MONEYLEFT data", kAnywhere)) {
    return Fail(s, ch, error);
  }
  // The message is given up only after its last tag has been read; the failure paths above still
  // hold it.
  client_kit::Release(ch);
  for (int i = 0; i < kHandSize; ++i) s->playerCards[i] = codes[i];
  // MONEYLEFT already has the stake taken off: 3000 with a bet of 100 comes back as 2900. From
  // here on the balance is shown without subtracting the bet.
  s->money = Dollars(money);
  ShowBalance(s->money);
  paiGowView.beginDeal();
  s->state = kDealCards;
}

void StartSplit(State* s) {
  // Drops presses made during the deal, which would otherwise move cards as soon as the split
  // opens.
  ClearRequests(s);
  DisableRoundButtons();
  s->lowHandSlots[0] = s->lowHandSlots[1] = 0;
  for (int i = 0; i < kHandSize; ++i) s->cardPlace[i] = i + 1;
  EnableCardButtons(s);
  RedrawButtons();
  // The flag is still set when a continue ended the previous result, so a first round without one
  // shows no prompt.
  if (continueFlag) ShowStatusText("Choose...");
  s->state = kSplitting;
}

// A card's move into a slot or a slot's card back begins.
void BeginMove(State* s, int32_t card, int32_t next) {
  // Cards count from 1 and moveIndex from 0.
  s->moveIndex = card - 1;
  s->moveFrames = MoveFramesOfCard(card);
  paiGowView.beginCardMove();
  s->state = next;
}

// A slot's card back, when that slot holds one.
bool TakeSlotPress(State* s) {
  // At most one card moves at a time. If both slots were pressed, slot 1 wins and the other press
  // is dropped by ClearRequests when the move ends.
  for (int slot = 0; slot < 2; ++slot) {
    if (!s->slotPressed[slot]) continue;
    // Cleared even when the slot is empty, so that a stale press cannot send back a card put there
    // later.
    s->slotPressed[slot] = 0;
    if (s->lowHandSlots[slot] == 0) continue;
    BeginMove(s, s->lowHandSlots[slot], slot == 0 ? kSlot1Back : kSlot2Back);
    return true;
  }
  return false;
}

void Splitting(State* s) {
  // Tested before any press, so a move inward starts only with a slot free. After a refused split
  // both slots are still full and this leads straight on to kSlotsFull.
  if (s->lowHandSlots[0] != 0 && s->lowHandSlots[1] != 0) {
    s->state = kSlotsFull;
    return;
  }
  // The lowest pressed card is taken, one a step, and card presses go before slot presses.
  for (int32_t card = 1; card <= kHandSize; ++card) {
    if (!s->cardPressed[card - 1]) continue;
    s->cardPressed[card - 1] = 0;
    // A card already in a slot stays there.
    if (InSlot(*s, card)) continue;
    // Card 3 gives state 28 + 3 - 1 = 30, from which MoveCardIn gets the card back.
    BeginMove(s, card, kMoveCard1 + card - 1);
    return;
  }
  TakeSlotPress(s);
}

// States 28..34: card (state - 27) into the first empty slot.
void MoveCardIn(State* s) {
  const int32_t card = s->state - kMoveCard1 + 1;
  // Splitting starts a move only while a slot is empty, so -1 is a guard that returns to it
  // without moving anything.
  const int slot = s->lowHandSlots[0] == 0 ? 0 : s->lowHandSlots[1] == 0 ? 1 : -1;
  if (slot < 0) {
    ClearRequests(s);
    s->state = kSplitting;
    return;
  }
  SetButtonEnabled(slot == 0 ? kSlot1Button : kSlot2Button, true);
  // The view returns 0 while the card is moving. The state is kept, so the next step calls again
  // with the same arguments; the view counts slots from 1 and cards from 0.
  if (!paiGowView.moveCardToSlot(slot + 1, s->playerCards[card - 1], card - 1, s->moveFrames)) {
    return;
  }
  // Written only when the move has ended. The free slot is looked up again on every step, so
  // filling it earlier would turn the rest of the move towards the other slot.
  s->lowHandSlots[slot] = card;
  SetButtonEnabled(kFirstCardButton + card - 1, false);
  RedrawButtons();
  // Also drops presses made while the card was moving.
  ClearRequests(s);
  s->state = kSplitting;
}

// States 35, 36: the slot's card back to its place in the row.
void MoveCardOut(State* s) {
  const int slot = s->state == kSlot1Back ? 0 : 1;
  const int32_t card = s->lowHandSlots[slot];
  // The card number indexes playerCards below, so an empty slot or a number outside 1..7 ends the
  // move here.
  if (card < 1 || card > kHandSize) {
    s->lowHandSlots[slot] = 0;
    ClearRequests(s);
    s->state = kSplitting;
    return;
  }
  // No showdown while a slot is being emptied.
  SetButtonEnabled(kDoneButton, false);
  if (!paiGowView.moveCardFromSlot(slot + 1, s->playerCards[card - 1], card - 1, s->moveFrames)) {
    return;
  }
  // Emptied after the move, since each step reads the card from the slot, and before
  // EnableCardButtons, which would otherwise leave this card's button off.
  s->lowHandSlots[slot] = 0;
  SetButtonEnabled(slot == 0 ? kSlot1Button : kSlot2Button, false);
  EnableCardButtons(s);
  RedrawButtons();
  ClearRequests(s);
  s->state = kSplitting;
}

// With two cards chosen the row is closed and Done opens. The slot buttons stay enabled, so a card
// can still be sent back.
void SlotsFull(State* s) {
  ClearCardButtons();
  SetButtonEnabled(kDoneButton, true);
  RedrawButtons();
  s->state = kReadyToShow;
}

void ReadyToShow(State* s) {
  // A slot press goes before Done: if both were made, the card moves back and the end of that move
  // clears the done request.
  if (TakeSlotPress(s)) return;
  if (s->doneRequest) s->state = kBeginDone;
}

void BeginDone(State* s, CComm* ch) {
  // Waiting for the send slot before anything else lets the message below begin without a second
  // test of the result.
  if (!client_kit::SendSlotFree(ch)) return;
  const int32_t a = s->lowHandSlots[0], b = s->lowHandSlots[1];
  // Checked before a message is begun, so a failure leaves none half built. BuildHands later
  // relies on two different cards in 1..7.
  if (a < 1 || a > kHandSize || b < 1 || b > kHandSize || a == b) {
    return client_kit::FailWithoutMessage(s, kBadSlots);
  }
  BeginWhenFree(ch, "PLAYERDONE");
  showdownSent = 1;
  DisableRoundButtons();
  RedrawButtons();
  char cards[32];
  // These are card numbers in slot order, not card codes: card 7 pressed before card 6 sends
  // "7,6".
  std::snprintf(cards, sizeof cards, "%i,%i", a, b);
  AddTagValue(ch, "SECONDCARDS", cards);
  s->state = kSendDone;
}

// Does not use TakeOk, because "cardfail" is a valid answer beside "ok": it returns to the split,
// while other answers, or none, end in a failure.
void WaitDone(State* s, CComm* ch) {
  if (!client_kit::SendSlotFree(ch) || !client_kit::Held(ch)) return;
  if (!ch->IsCommand("PLAYERDONEANSWER")) {
    return Fail(s, ch, "WAITDONEANSWER: Invalid answerstring: wanted PLAYERDONEANSWER");
  }
  const char* answer = ch->recvBuffer.GetValue("answer");
  const auto answerIs = [answer](const char* text) {
    return answer && CompareNoCase(answer, text) == 0;
  };
  if (answerIs("cardfail")) {
    client_kit::Release(ch);
    // A box waits for someone to close it, so none is shown while a replay blocks the input.
    if (!btnPlaybackClient.IsInputBlocked()) {
      MessageBox(MainWindow(), "Your 2nd highest is better than your highest",
                 "Invalid Second Hand", MB_OK | MB_ICONEXCLAMATION);
    }
    // The cards stay in their slots; the player may change the split.
    SetButtonsEnabled(kFirstCardButton, kSlot2Button, true);
    RedrawButtons();
    ClearRequests(s);
    // Both slots are still full, so Splitting passes on to kSlotsFull, which turns the card
    // buttons off again; the split is changed by pressing a slot.
    s->state = kSplitting;
    return;
  }
  if (!answerIs("ok")) return Fail(s, ch, "WAITDONEANSWER: Wanted answed cardfail");
  const char* cards = ch->recvBuffer.GetValue("DEALERCARDS");
  if (!cards) return Fail(s, ch, kNoDealerCards);
  Showdown showdown;
  // ReadShowdown checks everything at once, so the copies below need no range tests and a refused
  // message changes nothing in the record.
  if (!ReadShowdown(cards, s->playerCards, &showdown)) return Fail(s, ch, kBadDealerCards);
  client_kit::Release(ch);
  for (int i = 0; i < kHandSize; ++i) s->dealerCards[i] = showdown.dealerCards[i];
  s->outcome = showdown.outcome;
  s->dealerLowPlaces[0] = showdown.places[0];
  s->dealerLowPlaces[1] = showdown.places[1];
  s->highWon = showdown.highWon;
  s->lowWon = showdown.lowWon;
  // Needs the dealer cards and low positions stored just above, as well as the slots.
  BuildHands(s);
  ShowBalance(s->money);
  s->state = kOrderHands;
}

// The sounds of both hands, then the payout: a win pays the stake back and
// 95 % of it, a push the stake.
void Payout(State* s) {
  PlaySoundFile(s->highWon ? layout::kHighWinSound : layout::kHighLossSound, 1, kSoundVoice);
  PlaySoundFile(s->lowWon ? layout::kLowWinSound : layout::kLowLossSound, 1, kSoundVoice);
  const Cents bet = C(s->bet);
  Cents money = C(s->money);
  switch (s->outcome) {
    case kPlayerWins: {
      const Cents win = NetWinOfStake(bet);
      s->win = Dollars(win);
      paiGowView.showPlayerWin(win);
      // The stake left the balance at the deal, so it comes back together with the win: 2900 + 100
      // + 95 = 3095.
      money += bet + win;
      PlaySoundFile(layout::kPlayerWinsSound, 0, kSoundVoice);
      break;
    }
    case kPush:
      money += bet;
      PlaySoundFile(layout::kPushSound, 0, kSoundVoice);
      break;
    // On a loss nothing is added, because MONEYLEFT was already the balance without the stake.
    default: PlaySoundFile(layout::kDealerWinsSound, 0, kSoundVoice); break;
  }
  s->money = Dollars(money);
  ShowBalance(s->money);
  s->state = kShowResult;
}

void ShowResult(State* s) {
  // Cleared before the wait begins, so a click made during the animations does not skip the
  // result.
  continueFlag = 0;
  ClearRequests(s);
  DisableRoundButtons();
  SetButtonEnabled(kExitButton, true);
  card_table::PromptToContinue(s, kNewGameButton);
  RedrawButtons();
  s->state = kWaitContinue;
}

void WaitContinue(State* s) {
  // newGameRequest alone does not end the wait. A quit does, but it still goes through settling
  // and ENDPLAY and is taken at the next betting.
  if (!continueFlag && !s->quitRequest) return;
  ShowStatusText("");
  paiGowView.beginSettle();
  s->state = kSettleChips;
}

void BeginEnd(State* s, CComm* ch) {
  if (!BeginWhenFree(ch, "ENDPLAY")) return;
  // Cleared only now because settleChipsStep still needs both amounts.
  s->win = 0;
  s->bet = 0;
  s->state = kSendEnd;
}

// Runs the handler of the current state. The view's step calls return nonzero when their animation
// is finished; until then the state stays and the same call is made on the next step. This game's
// own states return 0, so the codes that end the client come from the kit's StepExchanges.
int Step(State* s, CComm* ch) {
  PaiGowView& v = paiGowView;
  switch (s->state) {
    case kDeckDesign: When(s, v.showDeckDesign(), kOpenBetting); return 0;
    case kOpenBetting: OpenBetting(s); return 0;
    case kBetting: Betting(s); return 0;
    case kBeginDeal: BeginDeal(s, ch); return 0;
    case kSendDeal: SendThen(s, ch, kWaitDeal); return 0;
    case kWaitDeal: WaitDeal(s, ch); return 0;
    case kDealCards: When(s, v.dealStep(s->playerCards, C(s->bet)), kStartSplit); return 0;
    case kStartSplit: StartSplit(s); return 0;
    case kSplitting: Splitting(s); return 0;
    case kSlot1Back:
    case kSlot2Back: MoveCardOut(s); return 0;
    case kSlotsFull: SlotsFull(s); return 0;
    case kReadyToShow: ReadyToShow(s); return 0;
    case kBeginDone: BeginDone(s, ch); return 0;
    case kSendDone: SendThen(s, ch, kWaitDone); return 0;
    case kWaitDone: WaitDone(s, ch); return 0;
    case kOrderHands:
      // Ordering must come before the layout, since the view draws the hand arrays as they stand.
      OrderHandsForDisplay(s);
      v.beginLayOut();
      s->state = kLayOutPlayerHand;
      return 0;
    case kLayOutPlayerHand:
      // Written out rather than through When, because the next animation has to be started before
      // its first step.
      if (v.layOutPlayerHand(s->playerHigh)) {
        v.beginTurn();
        s->state = kTurnDealerHands;
      }
      return 0;
    case kTurnDealerHands:
      When(s, v.turnDealerHands(s->dealerHigh, s->dealerLow), kPayout);
      return 0;
    case kPayout: Payout(s); return 0;
    case kShowResult: ShowResult(s); return 0;
    case kWaitContinue: WaitContinue(s); return 0;
    case kSettleChips:
      if (v.settleChipsStep(s->outcome, C(s->bet), C(s->win))) {
        v.beginCollect();
        s->state = kCollectCards;
      }
      return 0;
    case kCollectCards: When(s, v.collectCardsStep(s), kBeginEnd); return 0;
    case kBeginEnd: BeginEnd(s, ch); return 0;
    default:
      if (s->state >= kMoveCard1 && s->state <= kMoveCard7) {
        MoveCardIn(s);
        return 0;
      }
      // Opening, closing and failure states go to the kit, as does a number that is no state: 25
      // ends as "Invalid client state".
      return client_kit::StepExchanges(s, ch, kExchanges);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------

card_table::CardTableRoles PaiGowRoles(void* record) {
  auto* s = static_cast<PaiGowClientState*>(record);
  card_table::CardTableRoles roles = card_table::NamedRoles(s);
  // These flags are the ones ClearRequests resets through the kit. quitRequest is not among them,
  // in keeping with a quit that outlives the round.
  card_table::AddRequests(&roles, {&s->dealRequest, &s->newGameRequest, &s->doneRequest});
  card_table::AddRequests(&roles, s->cardPressed);
  card_table::AddRequests(&roles, s->slotPressed);
  return roles;
}

namespace {

// The card-table kit's values for Pai Gow Poker.
constexpr card_table::CardTableForm kPaiGowPokerTable{
    .gameTitle = kTitle,
    .optionsFile = layout::kOptionsFile,
    .dialogTitle = "Pai Gow Poker Configuration",
    .dialogWidth = 151,
    .dialogHeight = 124,
    .musicFile = layout::kMusic,
    .statusSeparator = "  ",
    .textBoxSourceX = layout::kTextBoxStrip.x,
    .textBoxSourceY = layout::kTextBoxStrip.y,
    .textBoxBytes = 40,
    .repeatMoneyTest = card_table::RepeatMoneyTest::MinimumBet,
};

}  // namespace

const card_table::CardTableGame paiGowCardTable{kPaiGowPokerTable, PaiGowRoles};

PaiGowClientState* NewPaiGowClientState() {
  auto* s = new (std::nothrow) PaiGowClientState{};
  // On a failed allocation neither the kit nor paiGowClient has been touched.
  if (!s) return nullptr;
  card_table::StartCardTableClient(&paiGowCardTable, kFirstChipButton);
  paiGowClient = s;
  return s;
}

void* CreatePaiGowClient() { return NewPaiGowClientState(); }

// The address of paiGowClient is passed so that the global can be cleared along with the record.
void DeleteClientState(void* record) { client_kit::DeleteRecord(record, &paiGowClient); }

// Only sets flags; the state changes later, inside a step. A flag stays set until a state takes it
// or ClearRequests runs.
void RequestAction(PaiGowClientState* s, int code) {
  if (!s) return;
  switch (code) {
    case kDealRequest: s->dealRequest = 1; return;
    case kQuitRequest: s->quitRequest = 1; return;
    case kDoneRequest: s->doneRequest = 1; return;
    case kNewGameRequest: s->newGameRequest = 1; return;
    case kSlot1Request: s->slotPressed[0] = 1; return;
    case kSlot2Request: s->slotPressed[1] = 1; return;
    default: break;
  }
  // Code 17204 less 17201 is 3, the flag of card 4.
  if (code >= kCard1Request && code <= kCard7Request) s->cardPressed[code - kCard1Request] = 1;
}

void ClearRequests(PaiGowClientState* s) {
  if (!s) return;
  card_table::ClearRequests(s);
}

// The result stays in the record, so the eval fields describe whichever hand was evaluated last.
void EvaluateDisplayHand(const int32_t (&rank)[5], const int32_t (&suit)[5], PaiGowClientState* s) {
  const HandValue value = EvaluateFiveCards(rank, suit);
  s->evalType = value.type;
  s->evalPrimary = value.primary;
  s->evalSecondary = value.secondary;
}

// Works from lowHandSlots, so call it after the slots have been changed.
void EnableCardButtons(const PaiGowClientState* s) {
  for (int32_t card = 1; card <= kHandSize; ++card) {
    SetButtonEnabled(kFirstCardButton + card - 1, !InSlot(*s, card));
  }
}

void ClearCardButtons() { DisableButtonRange(kFirstCardButton, kLastCardButton); }

int PaiGowClientProtocol(void* record, CComm* channel, int /*user*/) {
  auto* s = static_cast<PaiGowClientState*>(record);
  if (!s || !channel) return -2;
  channel->RetryWakeUp();
  // Replayed presses are looked up by the step count before the step runs, so that this step
  // already sees them.
  ReplayPaiGowButtons(clientStepCounter);
  const int code = client_kit::CountedStep(s, channel, Step, &clientStepCounter);
  return code;
}

// ---------------------------------------------------------------------------
// Message pieces and rules
// ---------------------------------------------------------------------------

bool ParseIntegerList(const char* text, int32_t* out, int count) {
  if (!text) return false;
  const char* p = text;
  for (int i = 0; i < count; ++i) {
    // The first character is tested by hand because strtol would also accept leading spaces and a
    // plus sign.
    const char* digits = *p == '-' ? p + 1 : p;
    if (*digits < '0' || *digits > '9') return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it, so an old error would fail a good
    // number.
    errno = 0;
    const long value = std::strtol(p, &end, 10);
    // long may be wider than 32 bits, so its range is tested apart from errno.
    if (errno != 0 || value < INT32_MIN || value > INT32_MAX) return false;
    // Every number but the last must stop at a comma and the last at the end of the text: with
    // count 3, "1,2,3,4" fails at the comma after 3.
    if (*end != (i + 1 < count ? ',' : '\0')) return false;
    // Numbers read before a failure remain in out, so callers must not use it when the result is
    // false.
    out[i] = static_cast<int32_t>(value);
    p = end + 1;
  }
  return true;
}

bool ReadShowdown(const char* text, const int32_t (&playerCards)[kHandSize], Showdown* out) {
  // Seven codes, the outcome, two positions and two flags make twelve.
  int32_t n[12];
  if (!ParseIntegerList(text, n, 12)) return false;
  // Filled apart from *out, which is written only when every check has passed.
  Showdown read;
  for (int i = 0; i < kHandSize; ++i) read.dealerCards[i] = n[i];
  if (!IsDealtHand(read.dealerCards)) return false;
  for (int32_t dealer : read.dealerCards) {
    for (int32_t player : playerCards) {
      if (dealer == player) return false;
    }
  }
  read.outcome = n[7];
  read.places[0] = n[8];
  read.places[1] = n[9];
  read.highWon = n[10];
  read.lowWon = n[11];
  // SplitSeven uses the positions as indexes and needs them different, hence this range test and
  // the one for equality below.
  for (int32_t place : read.places) {
    if (place < 0 || place >= kHandSize) return false;
  }
  if (read.places[0] == read.places[1]) return false;
  for (int32_t flag : {read.highWon, read.lowWon}) {
    if (flag != 0 && flag != 1) return false;
  }
  // Both hands won is the player's round, one of them a push, none the banker's.
  const int32_t wonHands = read.highWon + read.lowWon;
  const int32_t outcome = wonHands == 2 ? kPlayerWins : wonHands == 1 ? kPush : kBankerWins;
  // The outcome sent must agree with the flags: 1 and 0 make a push, so an outcome of 0 or 1
  // beside them is refused.
  if (read.outcome != outcome) return false;
  *out = read;
  return true;
}

int32_t MoveFramesOfCard(int32_t card) {
  static constexpr int32_t kFrames[kHandSize] = {10, 8, 6, 6, 6, 8, 10};
  // A number outside 1..7 gets the frames of card 1 instead of reading beyond the table.
  return card >= 1 && card <= kHandSize ? kFrames[card - 1] : kFrames[0];
}

// Adding 50 before the division rounds half a cent up for stakes of zero or more: 1250 * 95 + 50 =
// 118800, which gives 1188.
Cents NetWinOfStake(Cents stake) { return (stake * 95 + 50) / 100; }

namespace {

// The two cards at positions a and b (0..6, different) of seven, in card
// order, and the other five in card order.
void SplitSeven(const int32_t (&seven)[kHandSize], int a, int b, int32_t (&high)[5],
                int32_t (&low)[2]) {
  // Slots filled as 7 then 6 arrive as positions 6 and 5 and are swapped to 5 and 6, keeping card
  // order.
  if (a > b) std::swap(a, b);
  low[0] = seven[a];
  low[1] = seven[b];
  int n = 0;
  for (int i = 0; i < kHandSize; ++i) {
    // Exactly five cards remain only when a and b differ and both lie in 0..6; otherwise a sixth
    // or seventh would be written past the end of high.
    if (i != a && i != b) high[n++] = seven[i];
  }
}

void RanksAndSuits(const int32_t (&codes)[5], int32_t (&rank)[5], int32_t (&suit)[5]) {
  for (int i = 0; i < 5; ++i) {
    rank[i] = RankOfCode(codes[i]);
    suit[i] = SuitOfCode(codes[i]);
  }
}

// Evaluates the five cards and rewrites them in place in display order, going through a second
// array and leaving the value in the eval fields.
void OrderFive(int32_t (&codes)[5], PaiGowClientState* s) {
  int32_t rank[5], suit[5];
  RanksAndSuits(codes, rank, suit);
  EvaluateDisplayHand(rank, suit, s);
  const HandValue value{s->evalType, s->evalPrimary, s->evalSecondary};
  int32_t ordered[5];
  OrderFiveForDisplay(codes, value, ordered);
  for (int i = 0; i < 5; ++i) codes[i] = ordered[i];
}

}  // namespace

void BuildHands(PaiGowClientState* s) {
  // Slots hold cards 1..7 and so lose 1 here; the dealer's positions already count from 0.
  SplitSeven(s->playerCards, s->lowHandSlots[0] - 1, s->lowHandSlots[1] - 1, s->playerHigh,
             s->playerLow);
  SplitSeven(s->dealerCards, s->dealerLowPlaces[0], s->dealerLowPlaces[1], s->dealerHigh,
             s->dealerLow);
}

// The player's low hand stays in card order. The eval fields end up with the dealer's value, since
// that hand is ordered last.
void OrderHandsForDisplay(PaiGowClientState* s) {
  OrderFive(s->playerHigh, s);
  OrderFive(s->dealerHigh, s);
  int32_t low[2];
  OrderTwoForDisplay(s->dealerLow, low);
  s->dealerLow[0] = low[0];
  s->dealerLow[1] = low[1];
}

}  // namespace pai_gow
