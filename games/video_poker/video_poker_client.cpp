/*
 * Runs the client's side of a poker round as a state machine that VideoPokerClientProtocol
 * advances by one step per call, after replaying logged presses. A round goes from betting through
 * the deal request, the face-up flip, the choice of holds, the draw request and the second flip to
 * "ENDPLAY"; the opening and closing exchanges are left to the shared kit through kExchanges.
 * RequestAction only sets flags in the record, which the betting and holding states take up.
 * Server answers are read into locals and checked before they reach the cards and meters. The coin
 * value, the open-betting flag and the step counter live outside the record.
 */
#include "games/video_poker/video_poker_client.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <span>

#include "games/video_poker/video_poker_view.h"
#include "shell/comm/comm.h"
#include "shell/kits/chip_values.h"
#include "shell/kits/client_exchanges.h"
#include "shell/frame/options.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "shell/cards/card_hand.h"

namespace video_poker {

// In cents, so 100 is a $1 coin. It is not part of the record, so a new record leaves it as it
// was; RestoreMeterValues may replace it.
Cents coinValue = 100;
// Set by the first step of Betting and cleared by CloseBetting and for a new record. While it is
// 0, UpdateBetButtons does nothing and ShowMeters leaves the insert buttons disabled.
int32_t bettingOpen = 0;
// The record made last by NewVideoPokerClientState; DeleteClientState passes this pointer's
// address along with the record to delete.
VideoPokerClientState* videoPokerClient = nullptr;
// Starts again from 0 at each round's "BEGINPLAY" and tells the replay which step it has reached.
int32_t clientStepCounter = 0;

namespace {

using State = VideoPokerClientState;
using enum VideoPokerClientState::StateId;
using client_kit::AddTagValue;
using client_kit::AmountFailure;
using client_kit::BeginWhenFree;
using client_kit::Fail;
using client_kit::SendThen;
using client_kit::TakeOk;

// Flip positions: a card starting 200 later begins five frames later; a
// card at 1032 lies flat and takes no part.
constexpr int32_t kFlipStagger = 200;
constexpr int32_t kFlipFlat = 1032;

// Indexed by place less one; ReadCardTag checks the place before it uses these tables.
constexpr const char* kMissingCard[kHandCards] = {"Can't find tag CARD1", "Can't find tag CARD2",
                                                  "Can't find tag CARD3", "Can't find tag CARD4",
                                                  "Can't find tag CARD5"};
constexpr const char* kBadCard[kHandCards] = {"Can't get CARD1 data", "Can't get CARD2 data",
                                              "Can't get CARD3 data", "Can't get CARD4 data",
                                              "Can't get CARD5 data"};

// Everything from Cash out to Exit.
void DisablePlayButtons() { DisableButtonRange(kCashOutButton, kExitButton); }

int32_t HandClassOf(const HeldCard (&cards)[kHandCards]) { return EvaluatePokerHand(cards); }

// The flip positions of a flip of the cards not held (all when none is):
// the first 0, the next -200 and so on; held cards lie flat.
void StartFlip(State* s, bool heldStayFlat) {
  // With cards 1 and 3 held the positions become 1032, 0, 1032, -200, -400: held cards do not use
  // up a turn, so the others follow one another without a gap.
  int32_t start = 0;
  for (int i = 0; i < kHandCards; ++i) {
    if (heldStayFlat && s->cards[i].held) {
      s->flipPositions[i] = kFlipFlat;
    } else {
      s->flipPositions[i] = start;
      start -= kFlipStagger;
    }
  }
}

// ---- reading the server's messages -------------------------------------

// "WONNR" forward from the cursor: a class 0..9, else the failure text.
const char* HandClassFailure(CComm* ch, int32_t* out, const char* missing, const char* bad) {
  if (!ch->FindTag("WONNR")) return missing;
  // -1 lies outside the valid classes, so a value that was never filled in cannot pass for class
  // 0.
  long number = -1;
  if (!GetTagValueLong(ch, &number) || number < 0 || number >= kHandClasses) return bad;
  *out = static_cast<int32_t>(number);
  return nullptr;
}

// The five cards in place order into `cards` (their held flags stay);
// false after the failure of the first that is missing or bad.
bool ReadCards(State* s, CComm* ch, HeldCard (&cards)[kHandCards]) {
  // ReadCardTag has already reported the failure, so callers only have to return.
  for (int i = 0; i < kHandCards; ++i) {
    if (!ReadCardTag(s, ch, &cards[i], i + 1)) return false;
  }
  return true;
}

// ---- the states -------------------------------------------------------------

// A new session: the round's meters cleared.
void InitBegun(State* s) {
  s->meters.betCoins = 0;
  s->lastRoundCoins = s->repeatCoins = 0;
  s->moneyWon = 0;
  s->wonClass = 0;
  DrawMainClientStatus();
}

// The whole balance stands on the balance meter.
void InitTaken(State* s, std::span<const Cents> read) {
  // Credits and bet start at 0; coins reach those meters only by later moves.
  s->meters = CreditMeters{read[client_kit::kMoneyRow], 0, 0};
}

// The coins of the booked round are shown no more on the bet meter.
void PlayBegins(State* s) {
  clientStepCounter = 0;
  // The bet must be copied before the next line clears it.
  s->lastRoundCoins = s->meters.betCoins;
  s->meters.betCoins = 0;
}

// The meters are shown with the live values first. If the playback holds a complete set of values,
// these replace them and the display is drawn again. Logging comes last, so the log gets the
// values the round really starts with.
void BeginTaken(State* s, Cents /*noBalance*/) {
  UpdateBetButtons(*s);
  ShowMeters(*s);
  if (RestoreMeterValues(s)) {
    videoPokerView.showCoinValue(coinValue);
    ClearHandDisplay(s, 1);
    UpdateBetButtons(*s);
    ShowMeters(*s);
  }
  LogMeterValues(*s);
}

// The opening and closing exchanges, in this game's numbers: the balance
// comes with the init alone, the meters keep it through the rounds.
constexpr client_kit::ClientExchanges<State> kExchanges = {
    .opening = {kBeginInit, kSendInit, kWaitInit, kBeginPlay, kSendBegin, kWaitBegin, kOpenBetting},
    .closing = {kSendEnd, kWaitEnd, kBeginPlay, kSendQuit, kWaitQuit, kBeginExit, kSendExit,
                kWaitExit},
    .beginQuit = kBeginQuit,
    .beginAnswer = client_kit::BeginAnswer::kOkOnly,
    .latency = client_kit::LatencyRead::kOnOk,
    .initBegun = InitBegun,
    .initTaken = InitTaken,
    .playBegins = PlayBegins,
    .beginTaken = BeginTaken,
};

// Requests are cleared so that a press made before betting opened does not count. With
// bettingShown at 0, the first Betting step opens the buttons; until then bettingOpen is still 0
// and UpdateBetButtons changes nothing.
void OpenBetting(State* s) {
  ClearRequests(s);
  DisablePlayButtons();
  UpdateBetButtons(*s);
  RedrawButtons();
  ShowStatusText("Choose!");
  s->bettingShown = 0;
  s->state = kBetting;
}

// The flag is cleared along with the buttons, because a later ShowMeters or UpdateBetButtons would
// otherwise enable them again.
void CloseBetting() {
  bettingOpen = 0;
  DisablePlayButtons();
  RedrawButtons();
}

// Stays in this state until a deal or quit request is taken. A valid deal request wins over a quit
// request made in the same step, and the quit request is not touched here by the deal.
void Betting(State* s) {
  if (!s->bettingShown) {
    bettingOpen = 1;
    s->bettingShown = 1;
    UpdateBetButtons(*s);
    ShowMeters(*s);
  }
  // A deal is made only with a coin bet: "BET" 0 is never sent.
  if (s->dealRequest && s->meters.betCoins > 0) {
    ClearHandDisplay(s, 1);
    s->moneyWon = 0;
    s->wonClass = 0;
    ShowMeters(*s);
    CloseBetting();
    ClearRequests(s);
    s->state = kBeginDeal;
  } else if (s->quitRequest) {
    CloseBetting();
    ClearRequests(s);
    s->state = kBeginQuit;
  } else {
    // A deal press without a coin bet is dropped; left standing, it would start the deal as soon
    // as a coin was inserted.
    s->dealRequest = 0;
  }
}

// Both numbers go out as decimal text: 3 coins of 25 cents are sent as "3.000000" and "0.250000".
void BeginDeal(State* s, CComm* ch) {
  // If the message cannot be begun yet, the state stays as it is and the next step tries again.
  if (!BeginWhenFree(ch, "FIRSTDEAL")) return;
  char number[48];
  std::snprintf(number, sizeof number, "%lf", static_cast<double>(s->meters.betCoins));
  AddTagValue(ch, "BET", number);
  std::snprintf(number, sizeof number, "%lf", Dollars(coinValue));
  AddTagValue(ch, "COINVALUE", number);
  s->state = kSendDeal;
}

// Checks the whole answer before the record changes. The tags are searched forward, so "WONNR" has
// to be read before the cards, in the order they are asked for here.
void WaitDeal(State* s, CComm* ch) {
  static constexpr const char* kBadClass = "WAITFIRSTDEAL: Can't get WONNR data";
  if (!TakeOk(s, ch, "FIRSTDEALANSWER",
              "WAITFIRSTDEAL: Invalid answerstring: wanted FIRSTDEALANSWER",
              "WAITFIRSTDEAL: Answer != ok")) {
    return;
  }
  int32_t handClass = 0;
  if (const char* error =
          HandClassFailure(ch, &handClass, "WAITFIRSTDEAL: Can't find tag WONNR", kBadClass)) {
    return Fail(s, ch, error);
  }
  // Local, so that a bad fourth card does not leave three new ones in the record.
  HeldCard cards[kHandCards];
  if (!ReadCards(s, ch, cards)) return;
  // The class must be the cards' own: it lights its row of the pay table.
  if (handClass != HandClassOf(cards)) return Fail(s, ch, kBadClass);
  // Released only after the last tag has been read; the failure paths above return earlier and
  // leave the channel to Fail.
  client_kit::Release(ch);
  // The held flags are set to 0, so holds from the round before do not carry over into the new
  // hand.
  for (int i = 0; i < kHandCards; ++i) s->cards[i] = HeldCard{cards[i].card, 0};
  s->wonClass = handClass;
  s->state = kStartDealFlip;
}

void DealFlip(State* s) {
  // The flip takes several steps; the pay-table row is lit only when it is done, so the result is
  // not given away while cards are still turning.
  if (!videoPokerView.flipStep(s, CardFlip::kFaceUp)) return;
  videoPokerView.payTableHighlight(s->meters.betCoins, s->wonClass);
  s->state = kOpenHolds;
}

void OpenHolds(State* s) {
  // Drops presses made during the flip, so that an early Deal press does not skip the choice of
  // holds.
  ClearRequests(s);
  DisablePlayButtons();
  for (int id = kFirstHoldButton; id <= kLastHoldButton; ++id) SetButtonEnabled(id, true);
  SetButtonEnabled(kDealButton, true);
  RedrawButtons();
  ShowStatusText("Hold and Deal...");
  s->state = kHolding;
}

// Each request turns its card's hold over. Holds are handled before the deal request, so a hold
// and a deal that arrive in the same step both count. As a request is a flag, two presses of one
// card before a step turn it over only once.
void Holding(State* s) {
  for (int i = 0; i < kHandCards; ++i) {
    if (!s->holdRequests[i]) continue;
    s->holdRequests[i] = 0;
    s->cards[i].held = s->cards[i].held ? 0 : 1;
    videoPokerView.drawCard(s, i);
  }
  if (!s->dealRequest) return;
  s->dealRequest = 0;
  s->state = kStartTurnDown;
}

// Sends "HOLD1" to "HOLD5", one for each place whether held or not.
void BeginDraw(State* s, CComm* ch) {
  if (!BeginWhenFree(ch, "FINALDEAL")) return;
  for (int i = 0; i < kHandCards; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "HOLD%d", i + 1);
    ch->AddYesNoTag(name, s->cards[i].held);
  }
  s->state = kSendDraw;
}

// Reads cards, then class, win and money left, the order of the forward tag search. The first
// error is kept and skips the later checks; the record is changed only when none is found.
void WaitDraw(State* s, CComm* ch) {
  static constexpr const char* kBadClass = "WAITFINALDEALANSWER: Can't get WONNR data";
  static constexpr const char* kBadWon = "WAITFINALDEALANSWER: Can't get moneyWon";
  if (!TakeOk(s, ch, "FINALDEALANSWER",
              "WAITFINALDEALANSWER: Invalid answerstring: wanted FINALDEALANSWER",
              "WAITFINALDEALANSWER: Answer != ok")) {
    return;
  }
  HeldCard cards[kHandCards];
  // Starts from the present hand because ReadCardTag replaces only the card and leaves the held
  // flag, which the coming flip still needs.
  for (int i = 0; i < kHandCards; ++i) cards[i] = s->cards[i];
  if (!ReadCards(s, ch, cards)) return;
  int32_t handClass = 0;
  Cents won = 0, left = 0;
  const char* error =
      HandClassFailure(ch, &handClass, "WAITFINALDEALANSWER: Can't find tag WONNR", kBadClass);
  if (!error && handClass != HandClassOf(cards)) error = kBadClass;
  if (!error) {
    error = AmountFailure(ch, "MONEYWON", &won, "WAITFINALDEALANSWER: Can't find tag MONEYWON",
                          kBadWon);
  }
  // The win is the pay table's for the coins bet.
  if (!error && won != coinValue * PaidCoins(s->meters.betCoins, handClass)) error = kBadWon;
  if (!error) {
    error = AmountFailure(ch, "MONEYLEFT", &left, "WAITFINALDEALANSWER: Can't find tag MONEYLEFT",
                          "WAITFINALDEALANSWER: Can't get moneyAmount");
  }
  if (error) return Fail(s, ch, error);
  client_kit::Release(ch);
  for (int i = 0; i < kHandCards; ++i) s->cards[i] = cards[i];
  s->wonClass = handClass;
  s->moneyWon = won;
  // Settles the round on the meters. The bet coins are left standing for display until PlayBegins,
  // which is why ShownServerBalance stops counting them from here on.
  TakeDraw(&s->meters, won, left);
  s->state = kStartDrawFlip;
}

void DrawFlip(State* s) {
  if (!videoPokerView.flipStep(s, CardFlip::kFaceUp)) return;
  // Holds are cleared only now, since the flip relied on them to keep those cards flat; drawing
  // the cards again shows them without the hold.
  for (int i = 0; i < kHandCards; ++i) {
    s->cards[i].held = 0;
    videoPokerView.drawCard(s, i);
  }
  videoPokerView.payTableHighlight(s->meters.betCoins, s->wonClass);
  if (s->moneyWon > 0 && casinoCfg.animations) videoPokerView.startCashAnimation();
  s->state = kBeginEnd;
}

// Does the work of one state and returns 0 to go on. States without a case here belong to the
// shared exchanges, whose result code is passed through.
int Step(State* s, CComm* ch) {
  VideoPokerView& v = videoPokerView;
  switch (s->state) {
    case kOpenBetting: OpenBetting(s); return 0;
    case kBetting: Betting(s); return 0;
    case kBeginDeal: BeginDeal(s, ch); return 0;
    case kSendDeal: SendThen(s, ch, kWaitDeal); return 0;
    case kWaitDeal: WaitDeal(s, ch); return 0;
    case kStartDealFlip:
      DisableChipButtons();
      // The whole new hand is turned up, so held flags play no part.
      StartFlip(s, false);
      s->state = kDealFlip;
      return 0;
    case kDealFlip: DealFlip(s); return 0;
    case kOpenHolds: OpenHolds(s); return 0;
    case kHolding: Holding(s); return 0;
    case kStartTurnDown:
      DisablePlayButtons();
      RedrawButtons();
      ShowMeters(*s);
      // Only the cards to be replaced are turned down. The draw is requested after this flip ends,
      // so the new cards cannot arrive while the old ones are still showing.
      StartFlip(s, true);
      s->state = kTurnDown;
      return 0;
    case kTurnDown:
      if (v.flipStep(s, CardFlip::kTurnDown)) s->state = kBeginDraw;
      return 0;
    case kBeginDraw: BeginDraw(s, ch); return 0;
    case kSendDraw: SendThen(s, ch, kWaitDraw); return 0;
    case kWaitDraw: WaitDraw(s, ch); return 0;
    case kStartDrawFlip:
      // Turns up the same places that were turned down, because the held flags have not changed
      // since.
      StartFlip(s, true);
      s->state = kDrawFlip;
      return 0;
    case kDrawFlip: DrawFlip(s); return 0;
    case kBeginEnd:
      // The meters are refreshed only once the send slot is free, so waiting for it does not
      // redraw them at every step.
      if (client_kit::SendSlotFree(ch)) {
        ShowMeters(*s);
        client_kit::Begin(s, ch, "ENDPLAY", kSendEnd);
      }
      return 0;
    default: return client_kit::StepExchanges(s, ch, kExchanges);
  }
}

// The presses a round logs: the machine's buttons but Help, Options and
// Exit, and the four meter values. Anything else in a replay list is
// dropped rather than left to hold the replay up.
bool LoggedPress(const btnLog& entry) {
  const int32_t b = entry.button;
  // Meter values count as loggable too, or the replay would drop them before RestoreMeterValues
  // could take them.
  if (b >= kBetCoinsValueButton && b <= kBalanceValueButton) return true;
  return b == kStatusBarButton || (b >= kFirstInsertButton && b <= kLastCoinValueButton);
}

// The four meter values of the button log, in the order logged: bet coins
// (as coins), credits, coin value and balance meter (as cents).
struct MeterValue {
  int32_t button;
  // How many stored units make one logged value: 1 for coins, 100 for amounts held in cents.
  int64_t unitsPerValue;
  // The largest number of units accepted when the value is read back.
  int64_t maxUnits;
};
constexpr int kMeterValueCount = 4;
// LogMeterValues and RestoreMeterValues address these rows by position, so a change of order must
// be made in all three places.
constexpr MeterValue kMeterValues[kMeterValueCount] = {
    {kBetCoinsValueButton, 1, kMaxCoins},
    {kCreditsValueButton, 100, kMaxBalanceCents},
    {kCoinValueValueButton, 100, kMaxBalanceCents},
    {kBalanceValueButton, 100, kMaxBalanceCents},
};

}  // namespace

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------

VideoPokerClientState* NewVideoPokerClientState() {
  // When memory runs out the result is null, and the current record and the betting flag stay as
  // they were.
  auto* s = new (std::nothrow) VideoPokerClientState{};
  if (!s) return nullptr;
  bettingOpen = 0;
  videoPokerClient = s;
  return s;
}

void DeleteClientState(void* record) { client_kit::DeleteRecord(record, &videoPokerClient); }

// Letters '1' to '5' mark holdRequests 0 to 4 and 'D' marks the deal; others are ignored. Nothing
// happens until a state takes the flag, and opening bets or holds clears flags set too early.
void RequestAction(VideoPokerClientState* s, char letter) {
  if (!s) return;
  if (letter >= '1' && letter <= '5') s->holdRequests[letter - '1'] = 1;
  if (letter == 'D') s->dealRequest = 1;
}

void ClearRequests(VideoPokerClientState* s) {
  if (!s) return;
  s->dealRequest = 0;
  for (int32_t& request : s->holdRequests) request = 0;
}

bool ReadCardTag(VideoPokerClientState* s, CComm* ch, HeldCard* card, int place) {
  // Places count from 1; anything outside 1 to 5 would index past the message tables below, so it
  // fails before the channel is touched.
  if (place < 1 || place > kHandCards) {
    client_kit::FailWithoutMessage(s, "Invalid card place");
    return false;
  }
  char marker[16];
  std::snprintf(marker, sizeof marker, "CARD%d", place);
  if (!ch->FindTag(marker)) {
    Fail(s, ch, kMissingCard[place - 1]);
    return false;
  }
  int32_t suit = -1, value = 0;
  // A card outside the deck would index past the card sheet.
  if (!ReadCardTags(ch, &suit, &value) || !IsDeckCard(suit, value)) {
    Fail(s, ch, kBadCard[place - 1]);
    return false;
  }
  // Only the card is written; the held flag stays, and WaitDraw depends on that.
  card->card = Card{suit, value};
  return true;
}

void ClearCards(VideoPokerClientState* s) {
  for (HeldCard& card : s->cards) card = kNoHeldCard;
}

// From the draw's answer until the next "BEGINPLAY" the bet is already settled but still shown on
// its meter, so it is left out of the sum. With 1000 cents on balance and 500 in credits the
// result is 1500, whatever the bet meter shows. In other states MetersTotal works with the coin
// value as well.
Cents ShownServerBalance(const VideoPokerClientState& s) {
  switch (s.state) {
    case State::kStartDrawFlip:
    case State::kDrawFlip:
    case State::kBeginEnd:
    case State::kSendEnd:
    case State::kWaitEnd:
    case State::kBeginPlay: return s.meters.balance + s.meters.credits;
    default: return MetersTotal(s.meters, coinValue);
  }
}

// Does nothing while betting is closed, so it can be called after a change of meters in any state.
void UpdateBetButtons(const VideoPokerClientState& s) {
  if (!bettingOpen) return;
  const BetButtonStates b = BetButtonsFor(s.meters, coinValue);
  SetButtonEnabled(kCashOutButton, b.cashOut);
  SetButtonEnabled(kBetOneButton, b.betOne);
  SetButtonEnabled(kBetMaxButton, b.betMax);
  SetButtonEnabled(kDealButton, b.deal);
  SetButtonEnabled(kExitButton, true);
  RedrawButtons();
}

void ShowMeters(const VideoPokerClientState& s) {
  videoPokerView.drawMeters(&s);
  // The insert buttons are all disabled first, so that those not enabled below stay off when
  // betting is closed or the balance has shrunk.
  DisableButtonRange(kFirstInsertButton, kLastInsertButton);
  if (bettingOpen) {
    for (int id = kFirstCoinValueButton; id <= kLastCoinValueButton; ++id)
      SetButtonEnabled(id, true);
    for (int i = 0; i <= kLastInsertButton - kFirstInsertButton; ++i) {
      // A chip can be inserted only if the balance covers it: with 700 cents left, a 500-cent chip
      // is enabled and a 1000-cent chip is not.
      SetButtonEnabled(kFirstInsertButton + i, chips::ChipCents(i) <= s.meters.balance);
    }
  }
  RedrawButtons();
}

void ClearHandDisplay(VideoPokerClientState* s, int forced) {
  VideoPokerView& v = videoPokerView;
  // An unforced call gives way to a running turn-down and changes nothing, not even the meters.
  if (!forced && v.turnDownRunning()) return;
  // The round before's coins left the bet meter at "BEGINPLAY"; coins bet
  // since are the new bet and stay.
  s->lastRoundCoins = 0;
  s->moneyWon = 0;
  s->wonClass = 0;
  ShowMeters(*s);
  v.payTableHighlight(0, 0);
  // The record's cards are cleared only when the view reports the hand as cleared; otherwise they
  // stay for the drawing still going on.
  if (v.clearHand(s, forced)) ClearCards(s);
}

void LogMeterValues(const VideoPokerClientState& s) {
  const int64_t units[kMeterValueCount] = {s.meters.betCoins, s.meters.credits, coinValue,
                                           s.meters.balance};
  for (int i = 0; i < kMeterValueCount; ++i) {
    const LoggedAmount logged = EncodeLoggedAmount(units[i], kMeterValues[i].unitsPerValue);
    btnLogClient.AddValue(kMeterValues[i].button, logged.step, logged.value);
  }
}

// All or nothing: a missing, undecodable or out-of-range value leaves the meters and the coin
// value as they were.
bool RestoreMeterValues(VideoPokerClientState* s) {
  int64_t units[kMeterValueCount] = {};
  bool sound = true;
  for (int i = 0; i < kMeterValueCount; ++i) {
    const MeterValue& v = kMeterValues[i];
    btnLog entry{};
    // Every value is taken out, so that none is left to block the input.
    const bool found = btnPlaybackClient.TakeLoggedEntry(v.button, &entry);
    // The entry has been taken before this test, so one bad value stops the decoding but not the
    // removal of the rest.
    sound = sound && found &&
            DecodeLoggedAmount(entry.step, entry.value, v.unitsPerValue, v.maxUnits, &units[i]);
  }
  if (!sound || !IsCoinValue(units[2])) return false;
  // The order here is balance, credits, bet coins, which differs from the order in which the
  // values are logged.
  const CreditMeters meters{units[3], units[1], static_cast<int32_t>(units[0])};
  // Each amount may be within its own limit while their sum is not, so the total is checked too.
  if (MetersTotal(meters, units[2]) > kMaxBalanceCents) return false;
  s->meters = meters;
  coinValue = units[2];
  return true;
}

int VideoPokerClientProtocol(void* record, CComm* channel, int /*user*/) {
  auto* s = static_cast<VideoPokerClientState*>(record);
  if (!s || !channel) return -2;
  // Replayed before the step, so that a logged press can still count in the step it was logged
  // for.
  btnPlaybackClient.ReplayButtons(clientStepCounter, LoggedPress);
  const int code = client_kit::CountedStep(s, channel, Step, &clientStepCounter);
  channel->RetryWakeUp();
  return code;
}

// ---------------------------------------------------------------------------
// Message pieces
// ---------------------------------------------------------------------------

}  // namespace video_poker
