/*
 * Runs the client side of a poker round as a state machine, one step per frame. Requests set by
 * buttons and keys, server answers and finished view animations move the record from state to
 * state, while the shared client kit handles the opening and closing exchanges. An answer is
 * checked in full before its values reach the record. Amounts needed for the settlement are kept
 * outside the record, because the ante is cleared before the chips move. They must be reset at
 * each round's start.
 */
#include "games/caribbean_poker/caribbean_poker_client.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string_view>

#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "games/caribbean_poker/caribbean_poker_rules.h"
#include "games/caribbean_poker/caribbean_poker_view.h"
#include "platform/platform.h"
#include "shell/audio/sound_play.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame_view.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/kits/client_exchanges.h"

namespace caribbean_poker {

// The record that the ante functions work on; null until one is created.
CaribbeanClientState* caribbeanClient = nullptr;
// Presses of a restore are replayed by this count, so it must restart with the round as it did
// when they were logged.
int32_t clientStepCounter = 0;
int32_t continueRequested = 0;
int32_t callMade = 0;
// The round's amounts in dollars, gathered from the deal to the call-out and then passed to the
// chip settlement.
double serverBalance = 0, anteShown = 0, anteWin = 0, callStake = 0, callWin = 0;
int32_t chipsReturn = 0;

namespace {

using State = CaribbeanClientState;
using enum CaribbeanClientState::StateId;
using namespace client_kit;

using caribbean_poker_layout::kAnteSound;
using caribbean_poker_layout::kDealerWinsSound;
using caribbean_poker_layout::kNotQualifiedSound;
using caribbean_poker_layout::kPlayerWinsSound;
using caribbean_poker_layout::kPushSound;
constexpr const char* kGameTitle = "Caribbean Poker";

// The one text of states 15 and 18 for a missing or unreadable "SECONDCARDS".
constexpr const char* kNoSecondCards = "WAITBETANSWER: Can't find tag PLAYERCARD";

Cents C(double dollars) { return CentsFromDollars(dollars); }

// The table's buttons, Deal to New game, are all taken away.
void DisableTableButtons() {
  DisableButtonRange(kDealButton, kNewGameButton);
  UpdateCursor();
}

// Later states set only the amounts their result needs, so one left over from the last round would
// be paid out on screen again.
void ClearRoundValues() {
  serverBalance = anteShown = anteWin = callStake = callWin = 0;
  chipsReturn = 0;
  callMade = 0;
}

// ---- the states -------------------------------------------------------------

// The balance and the table's limits (a minimum of nothing would deal for no
// ante).
void InitTaken(State* s, std::span<const Cents> read) {
  s->money = Dollars(read[client_kit::kMoneyRow]);
  s->minBet = Dollars(read[client_kit::kMinBetRow]);
  s->maxBet = Dollars(read[client_kit::kMaxBetRow]);
  // The first re-ante has no earlier bet to go by and lays the table minimum.
  s->lastBet = s->minBet;
  s->ante = 0;
}

void PlayBegins(State* s) {
  clientStepCounter = 0;
  card_table::FillRandomOffsets();
  caribbeanView.drawShoeCard();
  ClearRoundValues();
  // A player who has already asked to leave is not invited to ante.
  if (!s->exitRequest) PlaySoundFile(kAnteSound, 0, kSoundVoice);
}

void BeginTaken(State* s, Cents money) {
  s->money = Dollars(money);
  // The smallest round takes three minimum antes, one for the ante and two for the call: a minimum
  // of 5 needs 15. This only warns, and the round goes on.
  if (3 * C(s->minBet) > money) {
    MessageBox(MainWindow(), "Your credit balance is low.", kGameTitle,
               MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
  }
  ShowBalance(s->money);
  card_table::RestoreLastBet(s);
  RecordLastBet(s);
}

// The opening and closing exchanges, in this game's numbers.
constexpr client_kit::ClientExchanges<State> kExchanges = {
    .opening = {kBeginInit, kSendInit, kWaitInit, kBeginPlay, kSendBegin, kWaitBegin, kOpenBetting},
    .closing = {kSendEnd, kWaitEnd, kBeginPlay, kSendQuit, kWaitQuit, kBeginExit, kSendExit,
                kWaitExit},
    .beginQuit = kBeginQuit,
    .initRows = client_kit::kInitBets,
    .initBegun = [](State*) { DrawMainClientStatus(); },
    .initTaken = InitTaken,
    .playBegins = PlayBegins,
    .beginTaken = BeginTaken,
};

void OpenBetting(State* s) {
  ClearRequests(s);
  DisableTableButtons();
  // An ante may already be lying here from the last bet, in which case Deal is offered at once.
  SetButtonEnabled(kDealButton, s->ante > 0);
  SetButtonEnabled(kAnteSpotButton, true);
  SetButtonEnabled(kExitButton, true);
  RedrawButtons();
  ShowStatusText("Place your ante please");
  card_table::bettingOpen = 0;  // the betting state opens it on its first frame
  s->state = kBetting;
}

void Betting(State* s) {
  // True only on the first frame of the state, so the balance is drawn once and not on every
  // frame.
  if (!card_table::bettingOpen) {
    card_table::bettingOpen = 1;
    ShowBalance(s->money - s->ante);
  }
  // A deal is looked at before an exit. If both are requested in one frame and the deal is
  // accepted, clearing the requests drops the exit too.
  if (s->dealRequest && C(s->ante) >= C(s->minBet)) {
    card_table::bettingOpen = 0;
    // The balance must cover the ante and a call of twice the ante.
    if (C(s->money) < 3 * C(s->ante)) {
      s->dealRequest = 0;
      s->state = kAnteTooHigh;
    } else {
      ClearRequests(s);
      ShowStatusText("");
      s->state = kBeginDeal;
    }
    DisableTableButtons();
    RedrawButtons();
    return;
  }
  if (s->exitRequest) {
    card_table::bettingOpen = 0;
    ClearRequests(s);
    s->state = kBeginQuit;
  }
}

// The box, then the betting is offered again as at the round's start, so that
// Deal and Exit come back with it.
void AnteTooHigh(State* s) {
  MessageBox(MainWindow(), "Ante must be 1/3 of total money!", "Invalid Ante",
             MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
  // Passing through the opening state also clears requests left over, so the box does not come up
  // again by itself.
  s->state = kOpenBetting;
}

void BeginDeal(State* s, CComm* ch) {
  // While the channel is busy the state stays the same and this is tried again on the next frame.
  if (!BeginWhenFree(ch, "FIRSTDEAL")) return;
  char ante[48];
  // The ante is sent in dollars with six decimals, so 25 goes out as 25.000000.
  std::snprintf(ante, sizeof ante, "%lf", s->ante);
  AddTagValue(ch, "ANTE", ante);
  // Kept for the settlement, because the record's ante is zero by the time the chips move.
  anteShown = s->ante;
  s->state = kSendDeal;
}

// Checks the deal's answer in full, then stores it. The cards are parsed into a local array, so a
// bad answer leaves the record's cards and balance untouched.
void WaitDeal(State* s, CComm* ch) {
  if (!TakeOk(s, ch, "FIRSTDEALANSWER",
              "WAITFIRSTDEAL: Invalid answerstring: wanted FIRSTDEALANSWER",
              "WAITFIRSTDEAL: Answer != ok")) {
    return;
  }
  static constexpr const char* kNoCards = "WAITFIRSTDEAL: Can't find tag FIRSTCARDS";
  if (!ch->FindTag("FIRSTCARDS")) return Fail(s, ch, kNoCards);
  int32_t cards[kFirstCardCount];
  if (!ParseCardList(ch->GetTagValue(), kFirstCardCount, cards, nullptr)) {
    return Fail(s, ch, kNoCards);
  }
  // Six distinct codes: the first cards of a deal of ten.
  for (int i = 0; i < kFirstCardCount; ++i) {
    for (int j = 0; j < i; ++j) {
      if (cards[i] == cards[j]) return Fail(s, ch, kNoCards);
    }
  }
  Cents money = 0;
  if (const char* error =
          AmountFailure(ch, "MONEYLEFT", &money, "WAITFIRSTDEAL: Can't find tag MONEYLEFT",
                        "WAITFIRSTDEAL: Can't get MONEYLEFT data")) {
    return Fail(s, ch, error);
  }
  // What is left after the ante covers the call: the server's own ante check.
  if (money < 2 * C(s->ante)) return Fail(s, ch, "WAITFIRSTDEAL: Can't get MONEYLEFT data");
  // Released only after the last tag has been read from the held answer.
  client_kit::Release(ch);
  std::memcpy(s->firstCards, cards, sizeof cards);
  s->money = Dollars(money);
  ShowBalance(s->money);
  s->state = kDealCards;
}

void OfferChoice(State* s) {
  ClearRequests(s);
  DisableTableButtons();
  SetButtonEnabled(kBetButton, true);
  SetButtonEnabled(kSurrenderButton, true);
  RedrawButtons();
  if (continueRequested) ShowStatusText("Choose...");
  s->state = kChoose;
}

void Choose(State* s) {
  int32_t next = kChoose;
  // Surrender wins when both requests are set in the same frame.
  if (s->surrenderRequest) {
    next = kBeginFold;
  } else if (s->betRequest) {
    next = kBeginCall;
  } else {
    return;
  }
  ClearRequests(s);
  DisableTableButtons();
  RedrawButtons();
  // The requests are cleared before moving on, so one press cannot count twice.
  s->state = next;
}

void BeginFold(State* s, CComm* ch) {
  if (!BeginWhenFree(ch, "PLAYERSUR")) return;
  // Tells CollectCards to gather the hands as they were dealt and not in display order.
  callMade = 0;
  chipsReturn = 0;
  s->state = kSendFold;
}

void BeginCall(State* s, CComm* ch) {
  if (!BeginWhenFree(ch, "PLAYERBET")) return;
  callMade = 1;
  // Comes after the busy test, so frames spent waiting for the channel do not lay the chips again.
  caribbeanView.layCallChips(s->ante);
  callStake = Dollars(2 * C(s->ante));
  s->state = kSendCall;
}

// The "SECONDCARDS" of the held answer: four cards that make ten distinct
// ones with the first six, and with `tail` the amount after them.
bool ReadSecondCards(const State& s, CComm* ch, int32_t (&cards)[kSecondCardCount], int32_t* result,
                     Cents* tail) {
  // Without a tail the list must be exactly four codes. With one, the result follows as a fifth
  // number and then the balance, and the result pointer must not be null. The outputs may be
  // partly written on failure, so callers pass locals.
  if (!ch->FindTag("SECONDCARDS")) return false;
  const char* text = ch->GetTagValue();
  if (!tail) {
    if (!ParseCardList(text, kSecondCardCount, cards, nullptr)) return false;
  } else {
    // The call's answer: four cards, the result and the balance.
    int32_t five[kSecondCardCount + 1];
    if (!ParseCardList(text, kSecondCardCount + 1, five, tail)) return false;
    std::memcpy(cards, five, sizeof cards);
    *result = five[kSecondCardCount];
    // The fifth number was parsed as if it were a card code, so it still has to be checked against
    // the range of results.
    if (*result < kResultPlayerWins || *result > kResultPush) return false;
  }
  return DistinctCards(s.firstCards, cards);
}

void WaitFold(State* s, CComm* ch) {
  if (!ch->CanSend()) return;
  if (!TakeOk(s, ch, "PLAYERSURANSWER",
              "WAITSURRENDERANSWER: Invalid answerstring: wanted PLAYERSURANSWER",
              "WAITSTANDANSWER: Answer != ok")) {
    return;
  }
  int32_t cards[kSecondCardCount];
  if (!ReadSecondCards(*s, ch, cards, nullptr, nullptr)) return Fail(s, ch, kNoSecondCards);
  client_kit::Release(ch);
  std::memcpy(s->secondCards, cards, sizeof cards);
  // Reads both sets of cards from the record, so the copy above must come first.
  ArrangeHands(s);
  // The balance from the deal already leaves out the ante, so a fold takes nothing more off it.
  s->ante = 0;
  s->result = kResultFolded;
  s->state = kTurnDealerCards;
}

void WaitCall(State* s, CComm* ch) {
  if (!ch->CanSend()) return;
  if (!TakeOk(s, ch, "PLAYERBETANSWER",
              "WAITBETANSWER: Invalid answerstring: wanted PLAYERBETANSWER",
              "WAITBETANSWER: Answer != ok")) {
    return;
  }
  int32_t cards[kSecondCardCount];
  int32_t result = 0;
  Cents balance = 0;
  const Cents ante = C(s->ante);
  // The call comes off the balance left by the deal: 250 with an ante of 50 leaves 150.
  const Cents left = C(s->money) - 2 * ante;
  // Cards, result and balance must all agree before the record changes; a balance that does not
  // fit the result fails the same way as bad cards.
  if (!ReadSecondCards(*s, ch, cards, &result, &balance) ||
      !SettlementAgrees(result, ante, left, balance)) {
    return Fail(s, ch, kNoSecondCards);
  }
  client_kit::Release(ch);
  std::memcpy(s->secondCards, cards, sizeof cards);
  s->result = result;
  serverBalance = Dollars(balance);
  // The shown balance drops by the call only. The server's final balance waits in serverBalance,
  // and the difference between the two gives the winnings.
  s->money = Dollars(left);
  ShowBalance(s->money);
  ArrangeHands(s);
  s->state = kTurnDealerCards;
}

// The result's call-out and the values the settlement shows.
void CallOutResult(State* s) {
  const Cents a = C(s->ante);
  // With an ante of 50, a final balance of 450 over 150 left gives 300. After a fold serverBalance
  // is still 0, and this value goes unused.
  const Cents gained = C(serverBalance) - C(s->money);  // the credit plus the call
  switch (s->result) {
    case kResultPlayerWins:
      PlaySoundFile(kPlayerWinsSound, 0, kSoundVoice);
      // Three antes of the gain are the player's own stakes coming back. Of a gain of 300 with an
      // ante of 50, 150 is shown as won: 50 on the ante and 100 on the call.
      caribbeanView.showWinAmount(Dollars(gained - 3 * a), s->ante);
      anteWin = s->ante;
      callWin = Dollars(gained - 4 * a);
      chipsReturn = 1;
      break;
    case kResultDealerWins:
      PlaySoundFile(kDealerWinsSound, 0, kSoundVoice);
      chipsReturn = 0;
      break;
    case kResultDealerNotQualified:
      PlaySoundFile(kNotQualifiedSound, 0, kSoundVoice);
      // The call wins nothing here, so the gain is four antes and the amount shown is one ante;
      // callWin stays 0.
      caribbeanView.showWinAmount(Dollars(gained - 3 * a), s->ante);
      anteWin = s->ante;
      chipsReturn = 1;
      break;
    case kResultPush:
      PlaySoundFile(kPushSound, 0, kSoundVoice);
      // The stakes come back with no winnings, so both win amounts stay 0.
      chipsReturn = 1;
      break;
    default: break;  // folded: nothing to call out
  }
  // Must follow the sums above, which use the ante.
  s->ante = 0;
  s->state = kShowResult;
}

void ShowResult(State* s) {
  // Cleared before the prompt, so a press from earlier in the round does not skip the result.
  continueRequested = 0;
  DisableTableButtons();
  SetButtonEnabled(kExitButton, true);
  card_table::PromptToContinue(s, kNewGameButton);
  RedrawButtons();
  PrintStatusMsg(nullptr);
  s->state = kWaitContinue;
}

void WaitContinue(State* s) {
  // An exit request also ends the wait, and it is left set for the states that follow.
  if (!continueRequested && !s->exitRequest) return;
  ShowStatusText("");
  s->state = kCollectCards;
}

void CollectCards(State* s) {
  // After a call the hands lie in display order. After a fold the dealt order is used, with the
  // sixth dealt card, the dealer's first, as the second argument.
  const bool done = callMade ? caribbeanView.collectCardsStep(s->playerOrder, s->dealerOrder[4])
                             : caribbeanView.collectCardsStep(s->firstCards, s->firstCards[5]);
  if (done) s->state = kSettleChips;
}

// Runs the handler of the current state once. States that wait on the view pass on when its step
// reports done, and states not listed here belong to the shared exchanges.
int Step(State* s, CComm* ch) {
  CaribbeanView& v = caribbeanView;
  switch (s->state) {
    case kOpenBetting: OpenBetting(s); return 0;
    case kBetting: Betting(s); return 0;
    case kAnteTooHigh: AnteTooHigh(s); return 0;
    case kBeginDeal: BeginDeal(s, ch); return 0;
    case kSendDeal: SendThen(s, ch, kWaitDeal); return 0;
    case kWaitDeal: WaitDeal(s, ch); return 0;
    case kDealCards: When(s, v.dealCardsStep(s->firstCards), kOfferChoice); return 0;
    case kOfferChoice: OfferChoice(s); return 0;
    case kChoose: Choose(s); return 0;
    case kBeginFold: BeginFold(s, ch); return 0;
    case kSendFold: SendThen(s, ch, kWaitFold); return 0;
    case kWaitFold: WaitFold(s, ch); return 0;
    case kBeginCall: BeginCall(s, ch); return 0;
    case kSendCall: SendThen(s, ch, kWaitCall); return 0;
    case kWaitCall: WaitCall(s, ch); return 0;
    case kTurnDealerCards: When(s, v.turnDealerCardsStep(s->secondCards), kShowHands); return 0;
    case kShowHands:
      When(s, v.showHandsStep(s->playerOrder, s->dealerOrder), kCallOutResult);
      return 0;
    case kCallOutResult: CallOutResult(s); return 0;
    case kShowResult: ShowResult(s); return 0;
    case kWaitContinue: WaitContinue(s); return 0;
    case kCollectCards: CollectCards(s); return 0;
    case kSettleChips:
      // Takes the saved ante, because the one in the record was cleared by the fold or the
      // call-out.
      When(s, v.settleChipsStep(anteWin, anteShown, callWin, callStake, chipsReturn), kBeginEnd);
      return 0;
    case kBeginEnd: client_kit::Begin(s, ch, "ENDPLAY", kSendEnd); return 0;
    default: return client_kit::StepExchanges(s, ch, kExchanges);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------

card_table::CardTableRoles CaribbeanRoles(void* record) {
  auto* s = static_cast<CaribbeanClientState*>(record);
  // These pointers reach into the record, so the roles must not be used after it is deleted.
  return card_table::RolesWithBet(s, &s->ante, &s->lastBet,
                                  {&s->dealRequest, &s->surrenderRequest, &s->betRequest});
}

namespace {

// The card-table kit's values for Caribbean Poker.
constexpr card_table::CardTableForm kCaribbeanPokerTable{
    .gameTitle = kGameTitle,
    .optionsFile = caribbean_poker_layout::kOptionsFile,
    .dialogTitle = "Caribbean Poker Configuration",
    .dialogWidth = 151,
    .dialogHeight = 127,
    .musicFile = caribbean_poker_layout::kMusic,
    .statusSeparator = " ",
    .textBoxSourceX = caribbean_poker_layout::kTextStrip.x,
    .textBoxSourceY = caribbean_poker_layout::kTextStrip.y,
    .betStackY = 176,
};

}  // namespace

const card_table::CardTableGame caribbeanCardTable{kCaribbeanPokerTable, CaribbeanRoles};

// Returns null when memory runs out, leaving the globals as they were. Otherwise the new record
// becomes the current one, with betting closed and the round's amounts at zero.
CaribbeanClientState* NewCaribbeanClientState() {
  auto* s = new (std::nothrow) CaribbeanClientState{};
  if (!s) return nullptr;
  card_table::StartCardTableClient(&caribbeanCardTable, kFirstChipButton);
  card_table::bettingOpen = 0;
  continueRequested = 0;
  ClearRoundValues();
  caribbeanClient = s;
  return s;
}

void* CreateCaribbeanClient() { return NewCaribbeanClientState(); }

void DeleteClientState(void* record) { client_kit::DeleteRecord(record, &caribbeanClient); }

// Only sets a flag. The state that understands the request acts on it in its own step, and other
// letters do nothing.
void RequestAction(CaribbeanClientState* s, char letter) {
  if (!s) return;
  switch (letter) {
    case 'B': s->betRequest = 1; break;
    case 'D': s->dealRequest = 1; break;
    case 'E': s->exitRequest = 1; break;
    case 'S': s->surrenderRequest = 1; break;
    default: break;
  }
}

void ClearRequests(CaribbeanClientState* s) {
  if (!s) return;
  card_table::ClearRequests(s);
}

void RecordLastBet(CaribbeanClientState* s) {
  if (!s) return;
  card_table::RecordLastBet(s);
}

int CaribbeanClientProtocol(void* record, CComm* channel, int /*user*/) {
  auto* s = static_cast<CaribbeanClientState*>(record);
  if (!s || !channel) return -2;
  channel->RetryWakeUp();
  // Replayed before the step, so the state sees a replayed press in the same frame, as it would a
  // real one.
  btnPlaybackClient.ReplayButtons(clientStepCounter);
  const int code = client_kit::CountedStep(s, channel, Step, &clientStepCounter);
  return code;
}

// ---------------------------------------------------------------------------
// Message pieces
// ---------------------------------------------------------------------------

bool ParseCardList(const char* text, int count, int32_t* cards, Cents* tail) {
  if (!text) return false;
  std::string_view rest(text);
  for (int i = 0; i < count; ++i) {
    const size_t comma = rest.find(',');
    const bool last = i == count - 1 && !tail;
    // A comma must follow each code except the last one of a list without a tail. For two codes,
    // "3,17" passes, while "3" and "3,17," fail.
    if (last != (comma == std::string_view::npos)) return false;
    const std::string_view field = rest.substr(0, comma);
    int32_t code = -1;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), code);
    // The whole field must be used up, so "3x" and an empty field fail. Codes read before a bad
    // field have already been written to the output.
    if (field.empty() || ec != std::errc() || ptr != field.data() + field.size() ||
        !card_code::IsStandardCode(code)) {
      return false;
    }
    cards[i] = code;
    rest = last ? std::string_view() : rest.substr(comma + 1);
  }
  if (!tail) return true;
  // The amount is the rest of the text, with no comma in it.
  if (rest.find(',') != std::string_view::npos) return false;
  // ParseAmount takes a terminated string, which a view into the text does not promise.
  const std::string amount(rest);
  return ParseAmount(amount.c_str(), tail);
}

bool DistinctCards(const int32_t (&first)[kFirstCardCount],
                   const int32_t (&second)[kSecondCardCount]) {
  int32_t all[kDealSize];
  std::memcpy(all, first, sizeof first);
  std::memcpy(all + kFirstCardCount, second, sizeof second);
  bool seen[kDeckSize] = {};
  for (int32_t code : all) {
    // The code is checked first because it is then used as an index into the table of seen cards.
    if (!card_code::IsStandardCode(code) || seen[code]) return false;
    seen[code] = true;
  }
  return true;
}

// Checks the server's balance against its result. The stakes on the table are three antes, one
// plus a call of two, and a fourth is the ante's win. With an ante of 50 and 150 left, a dealer
// win gives 150, a push 300 and a dealer who does not qualify 350.
bool SettlementAgrees(int32_t result, Cents ante, Cents left, Cents after) {
  switch (result) {
    case kResultDealerWins: return after == left;
    case kResultDealerNotQualified: return after == left + 4 * ante;
    case kResultPush: return after == left + 3 * ante;
    case kResultPlayerWins:
      // The hand is not judged here: a win passes if the balance fits the call's payout for any
      // one category.
      for (int32_t category : {kHighCard, kOnePair, kTwoPair, kThreeOfAKind, kStraight, kFlush,
                               kFullHouse, kFourOfAKind, kStraightFlush, kRoyalFlush}) {
        if (after == left + 4 * ante + CallWin(category, 2 * ante)) return true;
      }
      return false;
    default: return false;
  }
}

void ArrangeHands(CaribbeanClientState* s) {
  std::memcpy(s->playerHand, s->firstCards, sizeof s->playerHand);
  // The first five dealt cards are the player's and the sixth opens the dealer's hand, which the
  // four second cards complete.
  s->dealerHand[0] = s->firstCards[kHandSize];
  std::memcpy(s->dealerHand + 1, s->secondCards, sizeof s->secondCards);
  OrderCardsForDisplay(s->playerHand, s->playerOrder);
  OrderCardsForDisplay(s->dealerHand, s->dealerOrder);
  // Works on the ordered copies, so both must be filled first; the dealt hands keep their order.
  EvaluateHandCodes(s->playerOrder, s->dealerOrder, &s->playerFlags, &s->dealerFlags);
  ArrangeDisplayOrders(s->playerOrder, s->dealerOrder);
}

}  // namespace caribbean_poker
