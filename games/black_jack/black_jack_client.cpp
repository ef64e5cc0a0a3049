/*
 * Plays the client's side of a black jack round against a server, one small step per call, with
 * the state in the record deciding what the step does. BlackJackClientProtocol enters through
 * Step, which offers the state to the group functions in turn and leaves the rest to the shared
 * exchanges. A request to the server passes through a begin, a send and a wait state; the wait
 * state reads the reply into locals and changes the record's cards and money after the whole reply
 * has been read. A movement has a state that starts it and one that repeats until the view reports
 * it done. The player's wishes arrive as request flags set by RequestAction, which the betting and
 * decision states test.
 */
#include "games/black_jack/black_jack_client.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>

#include "games/black_jack/black_jack_layout.h"
#include "games/black_jack/black_jack_rules.h"
#include "games/black_jack/black_jack_view.h"
#include "platform/platform.h"
#include "shell/comm/comm.h"
#include "shell/comm/tag_list.h"
#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/frame_view.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/kits/client_exchanges.h"

namespace black_jack {

// Points at the record last made by NewBlackJackClientState. DeleteClientState hands the address
// of this pointer to the kit together with the record to delete.
BlackJackClientState* blackJackClient = nullptr;
// The playback is given this count before a step runs, and CountedStep gets its address.
// PlayBegins sets it back to zero, so the count starts anew with a round.
int32_t clientStepCounter = 0;
// Nonzero ends the wait on the result. ShowResult clears it before the wait begins, so a value
// left from earlier cannot skip the result, and WaitContinue clears it again once it was used.
int32_t continueFlag = 0;

namespace {

using State = BlackJackClientState;
using enum BlackJackClientState::StateId;
using client_kit::AddTagValue;
using client_kit::AmountFailure;
using client_kit::BeginWhenFree;
using client_kit::Fail;
using client_kit::SendThen;
using client_kit::TakeOk;
using client_kit::WaitOk;
using client_kit::When;

using black_jack_layout::kBustSound;
using black_jack_layout::kDealSound;
using black_jack_layout::kInsuranceSound;
using black_jack_layout::kInsuranceWinSound;
using black_jack_layout::kPushSound;
constexpr const char* kPlaceSound = shared_sounds::kPlaceBets;
constexpr const char* kPlayerWinsSound = shared_sounds::kPlayerWins;
constexpr const char* kDealerWinsSound = shared_sounds::kDealerWins;
// Counted in calls of AfterFirstHand, not in milliseconds.
constexpr int32_t kBustPauseFrames = 50;

// The record keeps dollars as doubles. Where two amounts are compared, both go through this
// conversion, so the test is not made on the raw doubles.
Cents C(double dollars) { return CentsFromDollars(dollars); }

void ShowTableBalance(const State& s) { ShowBalance(ShownBalance(s)); }

// The player's hand, with the stake it carries.
const CardHand& Hand(const State& s) { return s.currentHand; }
// The amount a double has to match. The second stake counts once the second split hand is in play
// (splitState 2); with splitState 1 the first split hand still carries stake1.
double HandStake(const State& s) { return s.splitState == 2 ? s.stake2 : s.stake1; }
int32_t Total(const State& s) { return HandTotal(Hand(s)); }

// ---- reading the server's messages -------------------------------------

// The marker tag, then the card behind it. A card outside suit 0..3 or
// value 1..13 is refused: it would index past the card sheet.
enum class CardRead { kOk, kNoMarker, kBadCard };
// The suit starts at -1 and the value at 0, both outside the accepted ranges, so a field that
// ReadCardTags leaves unset is refused as well. The card enters the hand after the range test, and
// a refusal by AddCardToHand counts as a bad card.
CardRead ReadCard(CComm* ch, const char* marker, CardHand* into) {
  if (!ch->FindTag(marker)) return CardRead::kNoMarker;
  int32_t suit = -1;
  int32_t value = 0;
  if (!ReadCardTags(ch, &suit, &value)) return CardRead::kBadCard;
  if (suit < 0 || suit > 3 || value < 1 || value > 13) return CardRead::kBadCard;
  return AddCardToHand(into, suit, value) == 1 ? CardRead::kOk : CardRead::kBadCard;
}

// A card with its two failure texts: the failure text, or null.
const char* CardFailure(CComm* ch, const char* marker, CardHand* into, const char* missing,
                        const char* bad) {
  switch (ReadCard(ch, marker, into)) {
    case CardRead::kOk: return nullptr;
    case CardRead::kNoMarker: return missing;
    case CardRead::kBadCard: return bad;
  }
  // The switch names all three results; this return serves a value outside the enum and treats it
  // as a bad card.
  return bad;
}

// ---- the states -------------------------------------------------------------

// The opening: the balance and the table's limits (a minimum of nothing
// would deal for no bet), each round's fresh table, and the balance the
// round opens with.
void InitBegun(State* s) {
  s->stake1 = s->extra1 = s->stake2 = s->extra2 = s->insurance1 = s->insurance2 = 0;
  DrawMainClientStatus();
}

void InitTaken(State* s, std::span<const Cents> read) { card_table::TakeTableLimits(s, read); }

// Wipes what a round leaves in the record, except the stakes, which EndRound resets. The hands
// have to be empty here: FinishHand reads the count of finishedHand1 to tell the first finished
// hand from the second, and ShownBalance reads it to tell whether cards were dealt.
void PlayBegins(State* s) {
  clientStepCounter = 0;
  card_table::FillRandomOffsets();
  blackJackView.clearTableHands();
  for (CardHand* hand :
       {&s->currentHand, &s->dealerHand, &s->finishedHand1, &s->finishedHand2, &s->splitHand}) {
    ClearHand(hand);
  }
  s->bustStake = s->bustExtra = 0;
  s->splitState = s->doubleState = s->splitAces = 0;
  s->result1 = s->result2 = HandResult::kNotPlayed;
  s->insuranceWon = 0;
  // A player who has already asked to leave is not called to place bets.
  if (!s->quitRequest) PlaySoundFile(kPlaceSound, 0, kSoundVoice);
}

// The latency meter is read once the low-balance box is closed.
void BeginTaken(State* s, Cents money) {
  // Both start with the same amount. The later answers of the round replace money, while
  // roundMoney keeps the opening balance.
  s->money = s->roundMoney = Dollars(money);
  // The box just informs the player: nothing here ends the round, even with a balance of zero.
  if (money <= 0) {
    MessageBox(MainWindow(), "Your credit balance is low.", "Black Jack",
               MB_OK | MB_ICONEXCLAMATION);
  }
  client_kit::ReadBeginLatency();
  ShowTableBalance(*s);
  blackJackView.drawBetStacks(s);
  card_table::RestoreLastBet(s);
  card_table::RecordLastBet(s);
}

// The opening and closing exchanges, in this game's numbers.
constexpr client_kit::ClientExchanges<State> kExchanges = {
    .opening = {kBeginInit, kSendInit, kWaitInit, kBeginPlay, kSendBegin, kWaitBegin, kOpenBetting},
    .closing = {kSendEnd, kWaitEnd, kBeginPlay, kSendQuit, kWaitQuit, kBeginExit, kSendExit,
                kWaitExit},
    .beginQuit = kBeginQuit,
    .initRows = client_kit::kInitBets,
    .latency = client_kit::LatencyRead::kByGame,
    .initBegun = InitBegun,
    .initTaken = InitTaken,
    .playBegins = PlayBegins,
    .beginTaken = BeginTaken,
};

void OpenBetting(State* s) {
  ClearRequests(s);
  SetButtonsEnabled(kSplitButton, kNewGameButton, false);
  // A bet above zero is enough to light the button, even if it is below the table's minimum. With
  // a minimum of 5 and a bet of 3 the button can be pressed, but Betting drops the request and
  // keeps waiting.
  SetButtonEnabled(kDealButton, s->bet > 0);
  SetButtonEnabled(kBetAgainButton, true);
  SetButtonEnabled(kExitButton, true);
  RedrawButtons();
  ShowStatusText("Place your bets please");
  card_table::bettingOpen = 1;
  s->bettingShown = 0;
  s->state = kBetting;
}

void Betting(State* s) {
  // Runs once per opening of the bets: OpenBetting clears the flag and this block sets it, so the
  // steps spent waiting for the player do not redraw the stacks.
  if (!s->bettingShown) {
    ShowTableBalance(*s);
    s->stake1 = s->bet;  // the chips laid show on the first stake's spot
    blackJackView.drawBetStacks(s);
    s->bettingShown = 1;
  }
  // A deal that meets the minimum is taken ahead of a quit asked for in the same step.
  if (s->dealRequest && C(s->bet) >= C(s->minBet)) {
    s->state = kBeginDeal;
  } else if (s->quitRequest) {
    s->state = kBeginQuit;
  } else {
    s->dealRequest = 0;  // a deal below the minimum waits for more chips
    return;
  }
  ClearRequests(s);
  card_table::bettingOpen = 0;
  // No more chips, and no leaving while the server deals.
  SetButtonsEnabled(kSplitButton, kNewGameButton, false);
  ShowTableBalance(*s);
}

void BeginDeal(State* s, CComm* ch) {
  // While the channel is busy the state stays as it is and the next step tries again, so nothing
  // may be changed before this test.
  if (!BeginWhenFree(ch, "FIRSTDEAL")) return;
  char bet[48];
  // The format writes six decimals, so a bet of 2.5 goes out as 2.500000.
  std::snprintf(bet, sizeof bet, "%lf", s->bet);
  AddTagValue(ch, "BET", bet);
  s->state = kSendDeal;
}

void WaitDeal(State* s, CComm* ch) {
  if (!TakeOk(s, ch, "FIRSTDEALANSWER",
              "WAITFIRSTDEAL: Invalid answerstring: wanted FIRSTDEALANSWER",
              "WAITFIRSTDEAL: Answer != ok")) {
    return;
  }
  CardHand player{}, dealer{};
  Cents money = 0;
  const char* error =
      CardFailure(ch, "PLAYERCARD", &player, "WAITFIRSTDEAL: Can't find tag PLAYERCARD (1)",
                  "WAITFIRSTDEAL: Can't get PLAYERCARD (1) data");
  // The message carries two cards under the same marker, and the second search relies on the first
  // card having been read. The reads therefore have to keep this order: first card, second card,
  // dealer's card, money.
  if (!error) {
    error = CardFailure(ch, "PLAYERCARD", &player, "WAITFIRSTDEAL: Can't find tag PLAYERCARD (2)",
                        "WAITFIRSTDEAL: Can't get PLAYERCARD (2) data");
  }
  if (!error) {
    error = CardFailure(ch, "DEALERCARD", &dealer, "WAITFIRSTDEAL: Can't find tag DEALERCARD",
                        "WAITFIRSTDEAL: Can't get DEALERCARD data");
  }
  if (!error) {
    error = AmountFailure(ch, "MONEYLEFT", &money, "WAITFIRSTDEAL: Can't find tag MONEYLEFT",
                          "WAITFIRSTDEAL: Can't get MONEYLEFT data");
  }
  if (error) return Fail(s, ch, error);
  client_kit::Release(ch);
  // Cards and money have to change in the same step, because ShownBalance goes by the cards to
  // decide whether the bet is still to be taken off. With 100 and a bet of 10 it shows 100 - 10 =
  // 90 before the deal and the server's 90 after it; cards alone would show 100, money alone 80.
  s->currentHand = player;
  s->dealerHand = dealer;
  s->money = Dollars(money);
  s->state = kStartDeal;
}

// The insurance question: asked only with an ace up and money for it; a
// restore takes the logged answer, and asks when none was logged.
void AskInsurance(State* s, CComm* ch) {
  // The exchange is made even when the player is not asked; INSURANCEFLAG then says no. The
  // message stays half built while the box is open, since MessageBox does not return before it is
  // answered.
  if (!BeginWhenFree(ch, "INSURANCE")) return;
  AddTagValue(ch, "INSURANCE1", "");
  ch->AddTag("INSURANCEFLAG");
  ch->SetTagValue("");
  s->insurance1 = s->insurance2 = 0;
  const Cents insurance = InsuranceFor(C(s->stake1) + C(s->extra1));
  bool yes = false;
  // The money is the server's amount after the deal, with the stake already off, so the insurance
  // has to be covered by what is left.
  if (UpCardValue(s->dealerHand) == 1 && insurance > 0 && C(s->money) >= insurance) {
    PlaySoundFile(kInsuranceSound, 0, kSoundVoice);
    int answer = TakeLoggedInsuranceAnswer();
    if (answer < 0) {
      answer = MessageBox(MainWindow(), "Do you want insurance?", "Insurance available",
                          MB_YESNO | MB_ICONQUESTION) == IDYES
                   ? 1
                   : 0;
    }
    // An answer taken from the log passes through here too, so asked and replayed answers are
    // logged alike.
    LogInsuranceAnswer(answer);
    yes = answer == 1;
  }
  // Fills in INSURANCEFLAG, the tag added last. Adding another tag between that one and this call
  // would put the answer under the wrong name.
  ch->SetTagValue(yes ? "yes" : "no");
  if (yes) {
    // The stake goes on the table before the server has confirmed it; the balance follows in
    // WaitInsurance with the amount the server sends.
    s->insurance1 = Dollars(insurance);
    blackJackView.drawBetStacks(s);  // the insurance stack joins the stakes
  }
  s->state = kSendInsurance;
}

void WaitInsurance(State* s, CComm* ch) {
  if (!TakeOk(s, ch, "INSURANCEANSWER",
              "WAITINSURANCEANSWER: Invalid answerstring: wanted INSURANCEANSWER",
              "WAITINSURANCEANSWER: Answer != ok")) {
    return;
  }
  Cents money = 0;
  if (const char* error =
          AmountFailure(ch, "MONEYLEFT", &money, "WAITINSURANCEANSWER: Cant get tag MONEYLEFT",
                        "WAITINSURANCEANSWER: Cant get moneyleft data")) {
    return Fail(s, ch, error);
  }
  if (!ch->FindTag("ENDGAME")) return Fail(s, ch, "WAITINSURANCEANSWER: Cant find ENDGAME");
  const char* endGame = ch->GetTagValue();
  if (!endGame || !*endGame) return Fail(s, ch, "WAITINSURANCEANSWER: Cant get endgame data");
  // Any other text that is not empty lets the round go on. The text belongs to the channel's
  // message, so it is reduced to a flag before the message is released.
  const bool ends = CompareNoCase(endGame, "yes") == 0;
  client_kit::Release(ch);
  s->money = Dollars(money);
  ShowTableBalance(*s);  // an insurance stake is off the balance now
  // The dealer's blackjack ends the turn: the server stands unasked.
  s->state = ends ? kWaitStand : kLoseInsurance;
}

// The buttons and the spoken total at the start of the player's turn.
void StartTurn(State* s) {
  SetButtonsEnabled(kSplitButton, kNewGameButton, false);
  const int32_t total = Total(*s);
  const bool twoCards = Hand(*s).count == 2;
  const bool doubling = s->doubleState != 0;
  // With a total of 21, or during a double, none of the turn's buttons is enabled: Decide goes on
  // by itself in these cases and needs no choice.
  SetButtonEnabled(kHitButton, total < 21 && !doubling);
  SetButtonEnabled(kStandButton, !doubling && total != 21);
  if (twoCards && total != 21 && !doubling) {
    // A double and a split each cost one more stake of the same size, so they are offered when the
    // balance left covers it: with 10 staked and 8 left, neither is. A split is possible once a
    // round, because splitState does not return to 0 before PlayBegins.
    SetButtonEnabled(kDoubleButton, C(s->money) >= C(HandStake(*s)));
    SetButtonEnabled(kSplitButton, s->splitState == 0 && IsSplittablePair(Hand(*s)) &&
                                       C(s->money) >= C(s->stake1));
  }
  RedrawButtons();
  ShowStatusText("Choose...");
  // Right after the server accepts a double the hand still has its two cards, and their total was
  // spoken at the previous start of the turn. It is spoken again when the third card has arrived.
  if (!(s->doubleState == 1 && twoCards)) {
    blackJackView.sayHandTotal(&s->currentHand, 1, s->splitState != 0 ? 1 : 0, 0);
  }
  s->state = kDecide;
}

// The decisions of the player's turn, in their order. A decision taken
// clears the requests and takes the turn's buttons away until the next turn.
void Decide(State* s) {
  const int32_t total = Total(*s);
  const bool twoCards = Hand(*s).count == 2;
  int32_t next = kDecide;
  // The forced stands come before any request. Split aces get just the one card the split deals to
  // each of them: splitAces stays set for the rest of the round, so the second hand stands at once
  // as well.
  if (s->splitAces || total == 21) {
    next = kBeginStand;
  } else if (s->doubleState == 1) {
    // A double passes through here twice. With 6 and 5 the total is 11, so state 1 becomes 2 and a
    // card is asked for; a 9 makes 20, and the next pass finds state 2 and stands. A card that
    // busts the hand ends it in WaitHit instead.
    if (total < 21) {
      s->doubleState = 2;
      next = kBeginHit;
    } else {
      next = kBeginStand;
    }
  } else if (s->doubleState == 2) {
    next = kBeginStand;
  } else if (s->standRequest) {
    next = kBeginStand;
  } else if (s->hitRequest && total < 21) {
    // RequestAction sets the flags without looking at the buttons, so the conditions under which
    // StartTurn enabled them are tested again here and in the branches below.
    next = kBeginHit;
  } else if (s->doubleRequest && twoCards && C(s->money) >= C(HandStake(*s))) {
    // The second stake is laid before the server is asked, and on the spot of the hand in play.
    // The bet and the balance wait for the answer in WaitDouble.
    if (s->splitState == 2) {
      s->extra2 = s->stake2;
    } else {
      s->extra1 = s->stake1;
    }
    blackJackView.drawBetStacks(s);
    next = kBeginDouble;
  } else if (s->splitRequest && s->splitState == 0 && twoCards && IsSplittablePair(Hand(*s)) &&
             C(s->money) >= C(s->bet)) {
    s->stake1 = s->stake2 = s->bet;
    if (Hand(*s).cards[0].value == 1 && Hand(*s).cards[1].value == 1) s->splitAces = 1;
    next = kStartSplitMove;
  }
  // Nothing was decided, so the state stays and the next step looks at the requests again.
  if (next == kDecide) {
    ClearRequests(s);  // a request that cannot be served now is dropped
    return;
  }
  ClearRequests(s);
  SetButtonsEnabled(kSplitButton, kHitButton, false);
  RedrawButtons();
  s->state = next;
}

void WaitStand(State* s, CComm* ch) {
  if (!WaitOk(s, ch, "PLAYERSTANDANSWER",
              "WAITSTANDANSWER: Invalid answerstring: wanted PLAYERSTANDANSWER",
              "WAITSTANDANSWER: Answer != ok", kWaitStand)) {
    return;
  }
  // The answer brings no cards or money to read. FinishHand files the hand and names the next
  // state: the second split hand if one is waiting, else the last card.
  s->state = FinishHand(s);
}

void WaitHit(State* s, CComm* ch) {
  static constexpr const char* kBadCard = "WAITHITANSWER: Can't get PLAYERCARD data";
  if (!TakeOk(s, ch, "PLAYERHITANSWER",
              "WAITHITANSWER: Invalid answerstring: wanted PLAYERHITANSWER",
              "WAITHITANSWER: Answer != ok")) {
    return;
  }
  CardHand hand = s->currentHand;
  if (const char* error = CardFailure(ch, "PLAYERCARD", &hand,
                                      "WAITHITANSWER: Can't find tag PLAYERCARD", kBadCard)) {
    return Fail(s, ch, error);
  }
  // "BUST" must agree with the cards: a hand over 21 can do nothing more.
  const bool bust = ch->recvBuffer.GetValue("BUST") != nullptr;
  // With 10 and 6 in the hand, a 9 makes 25 and needs the BUST tag, while a 4 makes 20 and must
  // come without it. A mismatch fails before the hand in the record is changed.
  if (bust != (HandTotal(hand) > 21)) return Fail(s, ch, kBadCard);
  client_kit::Release(ch);
  s->currentHand = hand;
  if (!bust) {
    s->state = kStartHitCard;
    return;
  }
  const int32_t next = FinishHand(s);
  // A bust of the last hand takes its own state, which plays the bust sound when the card has
  // landed. A bust of the first split hand gives kStartFirstHand instead and keeps it, since
  // DealFirstHand makes that sound itself.
  s->state = next == kStartLastCard ? kStartBustCard : next;
}

void WaitDouble(State* s, CComm* ch) {
  if (!TakeOk(s, ch, "DOUBLEANSWER", "WAITDOUBLEANSWER: Invalid answerstring: wanted DOUBLEANSWER",
              "WAITDOUBLEANSWER: Answer != ok")) {
    return;
  }
  Cents money = 0;
  if (const char* error =
          AmountFailure(ch, "MONEYLEFT", &money, "WAITDOUBLEANSWER: Can't find tag MONEYLEFT",
                        "WAITDOUBLEANSWER: Cant get moneyleft data")) {
    return Fail(s, ch, error);
  }
  client_kit::Release(ch);
  s->money = Dollars(money);
  s->bet = Dollars(2 * C(s->bet));
  // Sends the turn through StartTurn and Decide once more, where this value makes the client ask
  // for the single card without waiting for the player.
  s->doubleState = 1;
  // The extra stake is off the balance now, not only at the settlement.
  ShowTableBalance(*s);
  s->state = kStartTurn;
}

void BeginSplit(State* s, CComm* ch) {
  // The slot is tested before the cards are parted because this state repeats until the slot is
  // free; parting them first would take another card on every retry. It also explains why the
  // result of BeginWhenFree below is not looked at.
  if (!client_kit::SendSlotFree(ch)) return;
  int32_t suit = 0;
  int32_t value = 0;
  if (TakeTopCard(&s->currentHand, &suit, &value) != 1 ||
      AddCardToHand(&s->splitHand, suit, value) != 1) {
    return client_kit::FailWithoutMessage(s, "WAITSPLITANSWER: Can't take the top player card");
  }
  BeginWhenFree(ch, "SPLIT");
  s->state = kSendSplit;
}

void WaitSplit(State* s, CComm* ch) {
  if (!TakeOk(s, ch, "SPLITANSWER", "WAITSPLITANSWER: Invalid answerstring: wanted SPLITANSWER",
              "WAITSPLITANSWER: Answer != ok")) {
    return;
  }
  CardHand hand1 = s->currentHand;
  CardHand hand2 = s->splitHand;
  Cents money = 0;
  const char* error =
      CardFailure(ch, "NEWHAND1CARD", &hand1, "WAITSPLITANSWER: Can't find tag NEWHAND1CARD",
                  "WAITSPLITANSWER: Can't get NEWHAND1CARD data");
  if (!error) {
    error = CardFailure(ch, "NEWHAND2CARD", &hand2, "WAITSPLITANSWER: Can't find tag NEWHAND2CARD",
                        "WAITSPLITANSWER: Can't get NEWHAND2CARD data");
  }
  if (!error) {
    error = AmountFailure(ch, "MONEYLEFT", &money, "WAITSPLITANSWER: Can't find tag MONEYLEFT",
                          "WAITSPLITANSWER: Can't get moneyleft data");
  }
  if (error) return Fail(s, ch, error);
  client_kit::Release(ch);
  s->currentHand = hand1;
  s->splitHand = hand2;
  blackJackView.drawBetStacks(s);
  s->money = Dollars(money);
  // From here splitState names the hand in play: 1 is the first, on the right, and 2 the second,
  // on the left, which FinishHand brings up. HandStake and PlayerHandPlace both go by it.
  s->splitState = 1;
  s->activeHand = 1;
  s->state = kStartHand1Card;
}

// The first split hand has reached its place; a bust gives its chips to
// the dealer.
void DealFirstHand(State* s) {
  if (!blackJackView.dealCardStep(&s->dealerHand, &s->finishedHand1, kRightHandPlace)) return;
  // The bust is tested on finishedHand1 because FinishHand has already put the second hand into
  // currentHand.
  if (HandTotal(s->finishedHand1) > 21) {
    // The movers take their amounts from the stakes in the record, so they are started before the
    // stakes are zeroed. The lost amounts live on in bustStake and bustExtra.
    blackJackView.startChipMoves(ChipMoves::kBustStake, s);
    s->bustStake = s->stake1;
    s->bustExtra = s->extra1;
    s->stake1 = s->extra1 = 0;
    PlaySoundFile(kBustSound, 0, kSoundVoice);
  }
  s->waitFrames = 0;
  s->state = kAfterFirstHand;
}

void AfterFirstHand(State* s) {
  // The pause below starts counting when the chips have landed, because the step ends here while
  // they are still moving. Without voice samples the second hand begins right after that.
  if (!blackJackView.stepChipMovers()) return;
  if (card_table::VoiceSamplesOn() && s->waitFrames < kBustPauseFrames) {
    ++s->waitFrames;
    return;
  }
  s->state = kStartTurn;
}

// The settlement: the dealer's cards, the money left and each hand's result.
void WaitDealer(State* s, CComm* ch) {
  static constexpr const char* kNoCount = "WAITWANTDEALERCARDSANSWER: Can't find tag NUMCARDDEALER";
  if (!TakeOk(s, ch, "WANTDEALERCARDSANSWER",
              "WAITWANTDEALERCARDSANSWER: Invalid answerstring: wanted WANTDEALERCARDSANSWER",
              "WAITWANTDEALERCARDSANSWER: Answer != ok")) {
    return;
  }
  if (!ch->FindTag("NUMCARDDEALER")) return Fail(s, ch, kNoCount);
  long count = 0;
  // At least the hole card, and no more than the hand can hold.
  if (GetTagValueLong(ch, &count) != 1 || count < 1 || count > 52 - s->dealerHand.count) {
    return Fail(s, ch, kNoCount);
  }
  CardHand dealer = s->dealerHand;
  for (long i = 0; i < count; ++i) {
    if (const char* error = CardFailure(ch, "DEALERCARD", &dealer,
                                        "WAITWANTDEALERCARDSANSWER: Can't find tag DEALERCARD",
                                        "WAITWANTDEALERCARDSANSWER: Can't get DEALERCARD data")) {
      return Fail(s, ch, error);
    }
  }
  Cents money = 0;
  if (const char* error = AmountFailure(ch, "MONEYLEFT", &money,
                                        "WAITWANTDEALERCARDSANSWER: Can't find tag MONEYLEFT",
                                        "WAITWANTDEALERCARDSANSWER: Cant get moneyleft data")) {
    return Fail(s, ch, error);
  }
  if (!ch->FindTag("WINFLAG1")) {
    return Fail(s, ch, "WAITWANTDEALERCARDSANSWER: Can't find tag WINFLAG1");
  }
  // GetTagValue reads the tag found last, so this value is fetched before the search moves on to
  // WINFLAG2. Both flags have to be present, even in a round without a split.
  const char* flag1 = ch->GetTagValue();
  if (!ch->FindTag("WINFLAG2")) {
    return Fail(s, ch, "WAITWANTDEALERCARDSANSWER: Can't find tag WINFLAG2");
  }
  const char* flag2 = ch->GetTagValue();
  // These two may be absent: a null counts as an insurance not won, and one WIN is enough.
  const char* insurance1 = ch->recvBuffer.GetValue("WININS1FLAG");
  const char* insurance2 = ch->recvBuffer.GetValue("WININS2FLAG");
  s->dealerHand = dealer;
  s->result1 = Hand1Result(flag1);
  s->result2 = Hand2Result(flag2);
  s->insuranceWon = (insurance1 && std::strcmp(insurance1, "WIN") == 0) ||
                            (insurance2 && std::strcmp(insurance2, "WIN") == 0)
                        ? 1
                        : 0;
  // Gives the winnings without the stake itself. A win with 10 staked and 10 extra gives 20, a
  // black jack is paid on the stake alone, and a push or a loss gives 0.
  const auto won = [](HandResult r, double stake, double extra) {
    if (r == HandResult::kBlackJack) return Dollars(WinAmount(Payout::kBlackJack, C(stake)));
    if (r == HandResult::kWin) return Dollars(C(stake) + C(extra));
    return 0.0;
  };
  s->win1 = won(s->result1, s->stake1, s->extra1);
  s->win2 = won(s->result2, s->stake2, s->extra2);
  client_kit::Release(ch);
  s->money = Dollars(money);
  // The bet is settled with the server. The stakes stay in the record, because the stacks and the
  // settlement movers are still drawn from them.
  s->bet = 0;
  s->state = kStartDealer;
}

bool Busted(const CardHand& hand) { return HandTotal(hand) > 21; }

// The dealer's cards are shown: the dealer's total, the result texts and
// their sounds, the balance.
void DealDealer(State* s) {
  if (!blackJackView.dealCardStep(&s->dealerHand, &s->currentHand,
                                  PlayerHandPlace(s->splitState))) {
    return;
  }
  const bool split = s->splitState == 2;
  const bool allBusted = Busted(s->finishedHand1) && (!split || Busted(s->finishedHand2));
  // With all of the player's hands bust the dealer's total is not spoken. A nonzero insurance1
  // means the round ended at the insurance answer, since kLoseInsurance zeroes it whenever play
  // goes on, and then the total is spoken in any case.
  if (!allBusted || s->insurance1 != 0) blackJackView.sayHandTotal(&s->dealerHand, 0, 0, 1);
  WriteResultText(s);
  if (!split) {
    switch (s->result1) {
      case HandResult::kLost:
        // A busted hand had its own sound when its last card landed, so the dealer's win is not
        // announced on top of it.
        if (!Busted(s->finishedHand1)) PlaySoundFile(kDealerWinsSound, 0, kSoundVoice);
        break;
      case HandResult::kPush: PlaySoundFile(kPushSound, 0, kSoundVoice); break;
      case HandResult::kWin:
      case HandResult::kBlackJack: PlaySoundFile(kPlayerWinsSound, 0, kSoundVoice); break;
      case HandResult::kNotPlayed: break;
    }
  } else {
    blackJackView.showHandResults(s->result1, s->result2);
  }
  if (s->insuranceWon) PlaySoundFile(kInsuranceWinSound, 0, kSoundVoice);
  ShowTableBalance(*s);
  blackJackView.drawBetStacks(s);
  s->state = kStartSettleMoves;
}

void ShowResult(State* s) {
  SetButtonsEnabled(kSplitButton, kNewGameButton, false);
  SetButtonEnabled(kExitButton, true);
  continueFlag = 0;
  card_table::PromptToContinue(s, kNewGameButton);
  RedrawButtons();
  PrintStatusMsg(nullptr);
  s->state = kWaitContinue;
}

void WaitContinue(State* s) {
  // A quit also ends the wait and its flag is left standing: the chips and cards are still
  // collected and ENDPLAY is sent before the client leaves.
  if (!continueFlag && !s->quitRequest) return;
  continueFlag = 0;
  SetButtonsEnabled(kSplitButton, kNewGameButton, false);
  RedrawButtons();
  ShowStatusText("");
  s->state = kReturnChips;
}

void EndRound(State* s, CComm* ch) {
  if (!BeginWhenFree(ch, "ENDPLAY")) return;
  blackJackView.eraseBetStacks();
  // The first spot takes whatever the bet is now, which is zero if nothing was laid since the
  // settlement.
  s->stake1 = s->bet;
  s->extra1 = s->stake2 = s->extra2 = s->insurance1 = s->insurance2 = 0;
  s->bustStake = s->bustExtra = 0;
  s->activeHand = 0;
  blackJackView.restoreTrayArea();
  s->state = kSendEnd;
}

// The bets, the first deal, the hole card and the insurance.
bool StepBettingAndDeal(State* s, CComm* ch) {
  BlackJackView& v = blackJackView;
  switch (s->state) {
    case kOpenBetting: OpenBetting(s); return true;
    case kBetting: Betting(s); return true;
    case kBeginDeal: BeginDeal(s, ch); return true;
    case kSendDeal: SendThen(s, ch, kWaitDeal); return true;
    case kWaitDeal: WaitDeal(s, ch); return true;
    case kStartDeal:
      v.beginCardMove();
      s->stake1 = s->bet;
      v.drawBetStacks(s);
      s->state = kDealFirst;
      return true;
    case kDealFirst:
      // The state stays while the movement is running, and each call advances it by one step.
      When(s, v.dealCardStep(&s->dealerHand, &s->currentHand, kSingleHandPlace), kStartHoleCard);
      return true;
    case kStartHoleCard:
      v.beginHoleCard();
      PlaySoundFile(kDealSound, 0, kSoundEffect);
      v.eraseDealerTotal();
      s->state = kHoleCard;
      return true;
    case kHoleCard:
      if (v.holeCardStep()) {
        v.showDealerTotal(&s->dealerHand);
        s->state = kAskInsurance;
      }
      return true;
    case kAskInsurance: AskInsurance(s, ch); return true;
    case kSendInsurance: SendThen(s, ch, kWaitInsurance); return true;
    case kWaitInsurance: WaitInsurance(s, ch); return true;
    case kLoseInsurance:
      // This state is reached when the round goes on after the insurance answer, so an insurance
      // that was taken is lost. The movers read its stake, which is why it is zeroed after they
      // start.
      if (s->insurance1 != 0) v.startChipMoves(ChipMoves::kLostInsurance, s);
      s->insurance1 = 0;
      s->state = kLoseInsuranceMove;
      return true;
    case kLoseInsuranceMove: When(s, v.stepChipMovers(), kStartTurn); return true;
    default: return false;
  }
}

// The player's turn: stand, hit and double, the cards they bring and the end of each hand.
bool StepTurn(State* s, CComm* ch) {
  BlackJackView& v = blackJackView;
  switch (s->state) {
    case kStartTurn: StartTurn(s); return true;
    case kDecide: Decide(s); return true;
    case kBeginStand: client_kit::Begin(s, ch, "PLAYERSTAND", kSendStand); return true;
    case kBeginHit: client_kit::Begin(s, ch, "PLAYERHIT", kSendHit); return true;
    case kSendStand: SendThen(s, ch, kWaitStand); return true;
    case kWaitStand: WaitStand(s, ch); return true;
    case kSendHit: SendThen(s, ch, kWaitHit); return true;
    case kWaitHit: WaitHit(s, ch); return true;
    case kAfterFirstHand: AfterFirstHand(s); return true;
    case kStartHitCard:
      v.beginCardMove();
      s->state = kDealHitCard;
      return true;
    case kDealHitCard:
      When(s, v.dealCardStep(&s->dealerHand, &s->currentHand, PlayerHandPlace(s->splitState)),
           kStartTurn);
      return true;
    case kStartFirstHand:
      v.beginCardMove();
      s->state = kDealFirstHand;
      return true;
    case kDealFirstHand: DealFirstHand(s); return true;
    // A stand leads here as well, so the hand may have no new card since the last step that dealt
    // to it.
    case kStartLastCard:
      v.beginCardMove();
      s->state = kDealLastCard;
      return true;
    case kDealLastCard:
      When(s, v.dealCardStep(&s->dealerHand, &s->currentHand, PlayerHandPlace(s->splitState)),
           kBeginDealer);
      return true;
    case kStartBustCard:
      v.beginCardMove();
      s->state = kDealBustCard;
      return true;
    case kDealBustCard:
      SetButtonsEnabled(kSplitButton, kNewGameButton, false);
      if (v.dealCardStep(&s->dealerHand, &s->currentHand, PlayerHandPlace(s->splitState))) {
        PlaySoundFile(kBustSound, 0, kSoundVoice);
        s->state = kBeginDealer;
      }
      return true;
    case kBeginDouble: client_kit::Begin(s, ch, "DOUBLE", kSendDouble); return true;
    case kSendDouble: SendThen(s, ch, kWaitDouble); return true;
    case kWaitDouble: WaitDouble(s, ch); return true;
    default: return false;
  }
}

// The split: the cards apart, the second stake, and a card to each hand.
bool StepSplit(State* s, CComm* ch) {
  BlackJackView& v = blackJackView;
  // The cases do not stand in running order. The cards move apart first (kStartSplitMove,
  // kSplitMove), then the second stake is laid, then BeginSplit parts the hand in the record and
  // asks the server, and last a card goes to each hand. The screen therefore shows the split
  // before the server has agreed to it.
  switch (s->state) {
    case kSplitStakes:
      v.startChipMoves(ChipMoves::kSplitStakes, s);
      s->state = kSplitStakesMove;
      return true;
    case kSplitStakesMove:
      if (v.stepChipMovers()) {
        v.drawBetStacks(s);
        s->state = kBeginSplit;
      }
      return true;
    case kBeginSplit: BeginSplit(s, ch); return true;
    case kSendSplit: SendThen(s, ch, kWaitSplit); return true;
    case kWaitSplit: WaitSplit(s, ch); return true;
    case kStartSplitMove:
      v.beginSplitMove();
      s->state = kSplitMove;
      return true;
    case kSplitMove: When(s, v.splitCardsStep(s), kSplitStakes); return true;
    case kStartHand1Card:
      v.beginCardMove();
      s->state = kDealHand1Card;
      return true;
    case kDealHand1Card:
      When(s, v.dealCardStep(&s->dealerHand, &s->currentHand, kRightHandPlace), kStartHand2Card);
      return true;
    case kStartHand2Card:
      v.beginCardMove();
      s->state = kDealHand2Card;
      return true;
    case kDealHand2Card:
      if (v.dealCardStep(&s->dealerHand, &s->splitHand, kLeftHandPlace)) {
        // WaitSplit stored the new money without showing it; the balance on the screen catches up
        // here, when both hands have their second card.
        ShowTableBalance(*s);
        v.drawBetStacks(s);
        s->state = kStartTurn;
      }
      return true;
    default: return false;
  }
}

// The dealer's cards asked for and dealt.
bool StepDealer(State* s, CComm* ch) {
  BlackJackView& v = blackJackView;
  switch (s->state) {
    case kBeginDealer: client_kit::Begin(s, ch, "WANTDEALERCARDS", kSendDealer); return true;
    case kSendDealer: SendThen(s, ch, kWaitDealer); return true;
    case kWaitDealer: WaitDealer(s, ch); return true;
    case kStartDealer:
      s->activeHand = 0;
      v.beginCardMove();
      s->state = kDealDealer;
      return true;
    case kDealDealer: DealDealer(s); return true;
    default: return false;
  }
}

// The chips returned or settled, and the result shown until the player goes on.
bool StepChipsAndResult(State* s) {
  BlackJackView& v = blackJackView;
  // The running order is kStartSettleMoves, kSettleMoves, kShowResult, kWaitContinue and then
  // kReturnChips, so the chips are settled before the player is asked to go on and returned after
  // that.
  switch (s->state) {
    case kReturnChips:
      v.startChipMoves(ChipMoves::kToPlayer, s);
      s->state = kReturnChipsMove;
      return true;
    case kReturnChipsMove:
      if (v.stepChipMovers()) {
        v.redrawHandTotals();
        s->state = kStartCollectDealer;
      }
      return true;
    case kShowResult: ShowResult(s); return true;
    case kWaitContinue: WaitContinue(s); return true;
    case kStartSettleMoves:
      v.startChipMoves(ChipMoves::kSettlement, s);
      s->state = kSettleMoves;
      return true;
    case kSettleMoves: When(s, v.stepChipMovers(), kShowResult); return true;
    default: return false;
  }
}

// The dealer's cards then the player's hands collected off the table.
bool StepCollect(State* s) {
  BlackJackView& v = blackJackView;
  switch (s->state) {
    case kStartCollectDealer:
      v.beginCollectCards(&s->dealerHand);
      s->state = kCollectDealer;
      return true;
    case kCollectDealer:
      // An unsplit round has its single hand in finishedHand1, where FinishHand put it; a split
      // round has the right hand there and the left one in finishedHand2, so it takes two
      // collections.
      When(s, v.collectCardsStep(CollectPlace::kCollectDealer),
           s->splitState == 2 ? kStartCollectRight : kStartCollectSingle);
      return true;
    case kStartCollectRight:
      v.beginCollectCards(&s->finishedHand1);
      s->state = kCollectRight;
      return true;
    case kCollectRight:
      When(s, v.collectCardsStep(CollectPlace::kCollectRight), kStartCollectLeft);
      return true;
    case kStartCollectLeft:
      v.beginCollectCards(&s->finishedHand2);
      s->state = kCollectLeft;
      return true;
    case kCollectLeft:
      When(s, v.collectCardsStep(CollectPlace::kCollectLeft), kEndRound);
      return true;
    case kStartCollectSingle:
      v.beginCollectCards(&s->finishedHand1);
      s->state = kCollectSingle;
      return true;
    case kCollectSingle:
      When(s, v.collectCardsStep(CollectPlace::kCollectSingle), kEndRound);
      return true;
    default: return false;
  }
}

// The dealer's cards, the settlement, the result and the table cleared for the next round.
bool StepSettlement(State* s, CComm* ch) {
  if (StepDealer(s, ch) || StepChipsAndResult(s) || StepCollect(s)) return true;
  if (s->state != kEndRound) return false;
  EndRound(s, ch);
  return true;
}

int Step(State* s, CComm* ch) {
  // The first group that knows the state ends the chain, so one call runs one state even when that
  // state has just moved on to one of a later group. A group returns true for its own states
  // whether or not they advanced.
  if (StepBettingAndDeal(s, ch) || StepTurn(s, ch) || StepSplit(s, ch) || StepSettlement(s, ch)) {
    return 0;
  }
  // The opening, the quit, the closing exchanges and the end states.
  return client_kit::StepExchanges(s, ch, kExchanges);
}

}  // namespace

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------

card_table::CardTableRoles BlackJackRoles(void* record) {
  // The cast is not checked, so the record has to be a BlackJackClientState.
  auto* s = static_cast<BlackJackClientState*>(record);
  return card_table::NamedRoles(
      s, {&s->dealRequest, &s->standRequest, &s->hitRequest, &s->doubleRequest, &s->splitRequest});
}

namespace {

// The card-table kit's values for Black Jack.
constexpr card_table::CardTableForm kBlackJackTable{
    .gameTitle = "Black Jack",
    .optionsFile = black_jack_layout::kOptionsFile,
    .dialogTitle = "Black Jack Configuration",
    .dialogWidth = 151,
    .dialogHeight = 119,
    .musicFile = black_jack_layout::kMusic,
    .statusSeparator = " - ",
    .textBoxSourceX = black_jack_layout::kTextBoxSource.x,
    .textBoxSourceY = black_jack_layout::kTextBoxSource.y,
    .textBoxBytes = 20,
    .repeatMoneyTest = card_table::RepeatMoneyTest::OneDollar,
    .betSpotButton = 14,
    .rightPressOffset = kRightPressOffset,
};

}  // namespace

const card_table::CardTableGame blackJackCardTable{kBlackJackTable, BlackJackRoles};

BlackJackClientState* NewBlackJackClientState() {
  auto* s = new (std::nothrow) BlackJackClientState{};
  // Without memory the function leaves before it touches the balance form, the card-table kit or
  // blackJackClient.
  if (!s) return nullptr;
  ClearHand(&s->currentHand);
  ClearHand(&s->dealerHand);
  // The balance stands at (18, 442) and enables the chip buttons 4 to 8
  // that it covers, only while betting is open.
  balanceForm = BalanceForm{};
  balanceForm.y = 442;
  card_table::StartCardTableClient(&blackJackCardTable, kFirstChipButton);
  blackJackClient = s;
  return s;
}

void* CreateBlackJackClient() { return NewBlackJackClientState(); }

void DeleteClientState(void* record) { client_kit::DeleteRecord(record, &blackJackClient); }

// Notes the wish and does nothing else; the state machine acts on it when it reaches a state that
// tests the flag. D is the deal and S the stand, so a double is O and a split P. Other letters are
// ignored.
void RequestAction(BlackJackClientState* s, char letter) {
  if (!s) return;
  switch (letter) {
    case 'D': s->dealRequest = 1; break;
    case 'E': s->quitRequest = 1; break;
    case 'H': s->hitRequest = 1; break;
    case 'O': s->doubleRequest = 1; break;
    case 'P': s->splitRequest = 1; break;
    case 'S': s->standRequest = 1; break;
    default: break;
  }
}

void ClearRequests(BlackJackClientState* s) {
  if (!s) return;
  card_table::ClearRequests(s);
}

// Runs once for each hand that ends. Unsplit, the hand goes to finishedHand1 and the round moves
// to its last card. After a split the first call files the right hand and brings the waiting one
// into play; the second call finds finishedHand1 filled, so it files the left hand in
// finishedHand2.
int32_t FinishHand(BlackJackClientState* s) {
  if (s->finishedHand1.count > 0) {
    s->finishedHand2 = s->currentHand;
    return State::kStartLastCard;
  }
  s->finishedHand1 = s->currentHand;
  if (s->splitHand.count > 0) {
    s->currentHand = s->splitHand;
    ClearHand(&s->splitHand);
    s->splitState = 2;
    s->activeHand = 2;
    // The second hand starts without the first one's double, so it can be doubled on its own.
    s->doubleState = 0;
    return State::kStartFirstHand;
  }
  return State::kStartLastCard;
}

double ShownBalance(const BlackJackClientState& s) {
  // Once the cards are dealt the server's money left has the stakes taken off.
  const bool dealt = s.currentHand.count > 0 || s.finishedHand1.count > 0;
  // After the deal the bet no longer counts, so a double or a split leaves the shown balance alone
  // until the money in the server's answer is stored.
  return dealt ? s.money : s.money - s.bet;
}

int PlayerHandPlace(int32_t splitState) {
  if (splitState == 1) return kRightHandPlace;
  if (splitState == 2) return kLeftHandPlace;
  return kSingleHandPlace;
}

void LogInsuranceAnswer(int answer) {
  // The answer travels in the step number of a log entry: kPseudoStepBase + 1 for yes,
  // kPseudoStepBase for no. TakeLoggedInsuranceAnswer decodes the same two numbers, so the two
  // functions have to change together.
  btnLogClient.Add(kInsuranceAnswerButton, card_table::kPseudoStepBase + (answer == 1 ? 1 : 0));
}

int TakeLoggedInsuranceAnswer() {
  const int32_t step = btnPlaybackClient.TakeLoggedStep(kInsuranceAnswerButton);
  if (step == card_table::kPseudoStepBase + 1) return 1;
  if (step == card_table::kPseudoStepBase) return 0;
  return -1;  // none logged, or a step that holds no answer
}

int BlackJackClientProtocol(void* record, CComm* channel, int /*user*/) {
  auto* s = static_cast<BlackJackClientState*>(record);
  if (!s || !channel) return -2;
  channel->RetryWakeUp();
  // The replay runs before the step, so a press it brings back for this count can be seen by the
  // same step.
  btnPlaybackClient.ReplayButtons(clientStepCounter);
  const int code = client_kit::CountedStep(s, channel, Step, &clientStepCounter);
  return code;
}

}  // namespace black_jack
