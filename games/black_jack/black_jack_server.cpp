// The Black Jack game server: one state per frame step, each waiting for its
// message or its free send slot, never blocking. An answer is built only
// after every check of its request passed, so a failure answer never carries
// half of an ok answer.
#include "games/black_jack/black_jack_server.h"

#include <cstring>

#include "games/black_jack/black_jack_ledger.h"
#include "games/black_jack/black_jack_rules.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/restore/restore.h"
#include "shell/kits/server_exchanges.h"
#include "shell/kits/server_kit.h"

namespace black_jack {

namespace {

using namespace server_kit;
constexpr auto Is = SameText;

// A marker tag with an empty value, then the card's "TYPE" and "VALUE".
void AddCard(CComm* ch, const char* marker, const Card& card) {
  // The marker tells the client whose card follows, so it has to come before the card's own tags.
  ch->AddTag(marker);
  AddCardTags(ch, card.suit, card.value);
}

// The card added last. An empty hand yields slot 0 instead of an index of -1.
const Card& TopOf(const CardHand& hand) { return hand.cards[hand.count > 0 ? hand.count - 1 : 0]; }

// Moves the deck's top card into the hand; false when the deck gives none.
bool DealTo(BlackJackServerState* s, CardHand* hand) {
  int32_t suit = 0;
  int32_t value = 0;
  if (!TakeTopCard(&s->deck, &suit, &value)) return false;
  // The card has already left the deck at this point, so false means that the hand did not take
  // it.
  return AddCardToHand(hand, suit, value) == 1;
}

// The player's hand is done: the next hand of a split, or the dealer.
int32_t FinishHand(BlackJackServerState* s) {
  // A filled finishedHand1 means this is the second hand of a split. The test must come before
  // finishedHand1 is written below, or every round would look like that case.
  if (s->finishedHand1.count > 0) {
    s->finishedHand2 = s->currentHand;
    return kSendToDealer;
  }
  s->finishedHand1 = s->currentHand;
  // Opens the second hand. The first hand's double flag is saved before doubleState is reset,
  // because settlement needs both, and clearing splitHand keeps this branch from running again.
  if (s->splitHand.count > 0) {
    s->currentHand = s->splitHand;
    ClearHand(&s->splitHand);
    s->doubleState1 = s->doubleState;
    s->doubleState = 0;
    s->splitState = 2;
    return kSendToSecondHand;
  }
  return kSendToDealer;
}

// An insured round ends early when the dealer shows an ace and holds a blackjack. Both the
// "ENDGAME" answer and the next state are taken from this test, so client and server agree.
bool EndsAtInsurance(const BlackJackServerState& s) {
  return s.insured1 != 0 && UpCardValue(s.dealerHand) == 1 && IsBlackJack(&s.dealerHand) == 1;
}

// --- the opening ------------------------------------------------------------

int ReadLimits(BlackJackServerState* s, int user, double /*balance*/) {
  double minBet = 0;
  double maxBet = 0;
  int code = dbGetLimit(user, "minBetBlackJack", &minBet);
  // The second limit is read only if the first succeeded, and the record is changed only when both
  // did, so a failure cannot leave a mixed pair.
  if (code == DB_OK) code = dbGetLimit(user, "maxBetBlackJack", &maxBet);
  if (code != DB_OK) return code;
  s->minBet = CentsFromDollars(minBet);
  s->maxBet = CentsFromDollars(maxBet);
  return DB_OK;
}

void AddLimits(const BlackJackServerState* s, CComm* ch) {
  AddCents(ch, "MINBET", s->minBet);
  AddCents(ch, "MAXBET", s->maxBet);
}

// A fresh round: everything but the name and the limits is cleared, and a
// shuffled deck laid out.
const char* BeginRound(BlackJackServerState* s, double /*balance*/) {
  // The round is built in a separate record because the name and limits must be read from *s
  // before it is overwritten. The state is carried over too, so the reset does not move the server
  // to another step.
  BlackJackServerState fresh;
  std::memcpy(fresh.gameName, s->gameName, sizeof fresh.gameName);
  fresh.minBet = s->minBet;
  fresh.maxBet = s->maxBet;
  fresh.state = s->state;
  *s = fresh;
  // A null result means success; otherwise the text says what failed.
  return ShuffleDeck(&s->deck) ? nullptr : kShuffleFailedText;
}

// Connects the shared opening to this game: the listed states are stepped by StepExchanges, and a
// "FIRSTDEAL" leads to kDeal. From there the switch in BlackJackServerProtocol takes over.
constexpr ServerExchanges<BlackJackServerState> kExchanges = {
    .opening = {kWaitClientInit, kSendClientInit, kSendBeginPlay, kWaitDealOrEnd, kDeal},
    .playCommand = "FIRSTDEAL",
    .playOrLeaveText = kExpectedDealOrEndText,
    .readInit = ReadLimits,
    .addInitTags = AddLimits,
    .beginRound = BeginRound,
};

// --- state 5 --------------------------------------------------------------

void Deal(BlackJackServerState* s, CComm* ch, int user) {
  // Checks the bet, records it, deals four cards and answers. The message stays held until
  // DoneReading, so its tags can still be read when the send slot becomes free.
  static const char* const kAnswer = "FIRSTDEALANSWER";
  ch->StartReading();
  if (!ch->FindTag("BET")) return Fail(s, ch, kAnswer, kNoBetTagText);
  Cents bet = 0;
  switch (ParseBet(ch->GetTagValue(), s->minBet, s->maxBet, &bet)) {
    case BetError::kNotANumber: return Fail(s, ch, kAnswer, kNoBetDataText);
    case BetError::kOutOfRange: return Fail(s, ch, kAnswer, kInvalidBetText);
    case BetError::kNone: break;
  }
  s->requestedBet = bet;
  // The stake is open from here on. A failure further down leaves it recorded, and the failure
  // path then forfeits it.
  const int code = PlaceStake1(s, user, bet);
  if (code != DB_OK) return FailDb(s, ch, kAnswer, code);
  // A round must start from a full deck and empty hands; anything else means BeginRound did not
  // precede this deal.
  if (s->deck.count != 52 || s->currentHand.count != 0 || s->dealerHand.count != 0) {
    return Fail(s, ch, kAnswer, kBadFirstDealText);
  }
  static const char* const kTakeFailures[4] = {
      "Couldn't take player card 1", "Couldn't take player card 2", "Couldn't take dealer card 1",
      "Couldn't take dealer card 2"};
  // Two cards to the player, then two to the dealer. The first dealer card becomes the up card in
  // slot 0 and the second the hole card in slot 1, which later code relies on.
  CardHand* const receivers[4] = {&s->currentHand, &s->currentHand, &s->dealerHand, &s->dealerHand};
  for (int i = 0; i < 4; ++i) {
    if (!DealTo(s, receivers[i])) return Fail(s, ch, kAnswer, kTakeFailures[i]);
  }
  Cents left = 0;
  // Read after PlaceStake1, so the bet is already subtracted: a balance of 10000 and a bet of 1000
  // give 9000.
  const int moneyCode = MoneyLeft(*s, user, &left);
  if (moneyCode != DB_OK) return FailDb(s, ch, kAnswer, moneyCode);
  BeginOk(ch, kAnswer);
  AddCard(ch, "PLAYERCARD", s->currentHand.cards[0]);
  AddCard(ch, "PLAYERCARD", s->currentHand.cards[1]);
  AddCard(ch, "DEALERCARD", s->dealerHand.cards[0]);  // the hole card stays unsent
  AddCents(ch, "MONEYLEFT", left);
  ch->DoneReading();
  s->state = kSendDeal;
}

// --- state 30 -------------------------------------------------------------

void Insurance(BlackJackServerState* s, CComm* ch, int user) {
  static const char* const kAnswer = "INSURANCEANSWER";
  ch->StartReading();
  if (!ch->IsCommand("INSURANCE")) return FailWrongCommand(s, ch, "INSURANCE");
  // Cleared before the answer is read, so a "no" leaves the hand uninsured.
  s->insured1 = 0;
  s->insured2 = 0;
  if (!ch->FindTag("INSURANCE1")) return Fail(s, ch, kAnswer, kNoInsuranceTagText);
  if (!ch->FindTag("INSURANCEFLAG")) return Fail(s, ch, kAnswer, kNoInsuranceFlagText);
  const char* flag = ch->GetTagValue();
  if (!flag || !*flag) return Fail(s, ch, kAnswer, kNoInsuranceFlagDataText);
  // Only the exact text "yes" takes insurance; any other non-empty value declines it.
  if (std::strcmp(flag, "yes") == 0) {
    // Insurance is offered against an ace up. The client's request is tested here and not taken on
    // its word.
    if (UpCardValue(s->dealerHand) != 1) return Fail(s, ch, kAnswer, kInvalidInsuranceText);
    s->insured1 = 1;
    // The insurance is tested beside the open stake. A stake of 1001 needs another 500.
    const int code = PlaceInsurance1(s, user, InsuranceFor(s->stake1));
    if (code != DB_OK) return FailDb(s, ch, kAnswer, code);
  }
  Cents left = 0;
  const int code = MoneyLeft(*s, user, &left);
  if (code != DB_OK) return FailDb(s, ch, kAnswer, code);
  BeginOk(ch, kAnswer);
  AddCents(ch, "MONEYLEFT", left);
  AddValue(ch, "ENDGAME", EndsAtInsurance(*s) ? "yes" : "no");
  ch->DoneReading();
  s->state = kSendInsurance;
}

// --- state 7 --------------------------------------------------------------

void PlayerTurn(BlackJackServerState* s, CComm* ch) {
  // Only picks the answering state; the message stays held, and that state checks the request and
  // releases it once the send slot is free.
  ch->StartReading();
  const char* command = ReceivedCommand(ch);
  // After a split of aces each hand can only stand.
  if (Is(command, "PLAYERSTAND")) {
    s->state = kAnswerStand;
  } else if (s->splitAces == 0 && Is(command, "PLAYERHIT")) {
    s->state = kAnswerHit;
  } else if (s->splitAces == 0 && Is(command, "DOUBLE")) {
    s->state = kAnswerDouble;
  } else if (s->splitAces == 0 && Is(command, "SPLIT")) {
    s->state = kAnswerSplit;
  } else {
    FailUnexpected(s, ch, kExpectedTurnText);
  }
}

// --- state 8 --------------------------------------------------------------

// Answers a held "PLAYERSTAND", or stands unasked after an insurance that
// ended the player's turn.
void Stand(BlackJackServerState* s, CComm* ch) {
  static const char* const kAnswer = "PLAYERSTANDANSWER";
  // A doubled hand owes one card: doubleState is 1 until Hit deals it.
  if (s->doubleState == 1) return Fail(s, ch, kAnswer, kMustHitText);
  const int32_t total = HandTotal(s->currentHand);
  if (total < 1 || total > 21) return Fail(s, ch, kAnswer, kFatText);
  if (s->dealerHand.count != 2) return Fail(s, ch, kAnswer, kDealerCardsText);
  BeginOk(ch, kAnswer);
  // After an insurance that ended the turn no "PLAYERSTAND" was received, so there may be nothing
  // to release. Releasing without this test could drop a message that belongs to a later state.
  if (ch->recvAllocated == RECV_HELD && Is(ReceivedCommand(ch), "PLAYERSTAND")) ch->DoneReading();
  s->state = FinishHand(s);
}

// --- state 12 -------------------------------------------------------------

void Hit(BlackJackServerState* s, CComm* ch) {
  static const char* const kAnswer = "PLAYERHITANSWER";
  // doubleState goes from 0 to 1 when the stake is doubled and to 2 with the next hit. That hit is
  // the one card a double allows; at 2 the hand can only stand.
  if (s->doubleState == 2) return Fail(s, ch, kAnswer, kHitAfterDoubleText);
  if (s->doubleState == 1) s->doubleState = 2;
  const int32_t total = HandTotal(s->currentHand);
  // A 21 may not be hit, and that includes a soft 21, because HandTotal reports it as 21.
  if (total < 1 || total > 20) return Fail(s, ch, kAnswer, kCannotHitText);
  if (!DealTo(s, &s->currentHand)) return Fail(s, ch, kAnswer, kNoCardText);
  BeginOk(ch, kAnswer);
  AddCard(ch, "PLAYERCARD", TopOf(s->currentHand));
  const bool bust = HandTotal(s->currentHand) > 21;
  if (bust) AddValue(ch, "BUST", "");
  ch->DoneReading();
  // A bust ends the hand without a stand from the player. With a split hand waiting, play moves on
  // to it; otherwise the dealer is next. A hand that did not bust returns to the player's turn.
  s->state = bust ? FinishHand(s) : kSendHit;
}

// --- state 9 --------------------------------------------------------------

void Double(BlackJackServerState* s, CComm* ch, int user) {
  static const char* const kAnswer = "DOUBLEANSWER";
  if (s->doubleState != 0) return Fail(s, ch, kAnswer, kInvalidDoubleText);
  if (s->currentHand.count != 2) return Fail(s, ch, kAnswer, kDoubleTwoCardsText);
  // splitState 2 means the second hand is being played, so its own stake is doubled. At splitState
  // 1 the first hand is still in play and stake1 is the right one.
  const bool second = s->splitState == 2;
  const Cents stake = second ? s->stake2 : s->stake1;
  if (!(s->minBet <= stake && stake <= s->maxBet)) return Fail(s, ch, kAnswer, kOldBetText);
  Cents left = 0;
  int code = MoneyLeft(*s, user, &left);
  if (code != DB_OK) return FailDb(s, ch, kAnswer, code);
  // left already excludes the old stake, so one more stake of the same size must fit. A balance of
  // 10000 and a stake of 1000 give left 9000 and an answer of 8000, the same result Raise reaches
  // with 10000 - 0 - 2000.
  if (left - stake < 0) return Fail(s, ch, kAnswer, kDoubleMoneyText);
  code = second ? DoubleStake2(s, user, 2 * stake) : DoubleStake1(s, user, 2 * stake);
  if (code != DB_OK) return FailDb(s, ch, kAnswer, code);
  // Set only after the stake was raised, so a refused double leaves the hand as it was.
  s->doubleState = 1;
  BeginOk(ch, kAnswer);
  AddCents(ch, "MONEYLEFT", left - stake);
  ch->DoneReading();
  s->state = kSendDouble;
}

// --- state 31 -------------------------------------------------------------

void Split(BlackJackServerState* s, CComm* ch, int user) {
  static const char* const kAnswer = "SPLITANSWER";
  if (s->doubleState != 0) return Fail(s, ch, kAnswer, kSplitInDoubleText);
  // One split per round: splitState leaves 0 here and is not set back until the next round begins.
  if (s->splitState != 0) return Fail(s, ch, kAnswer, kSplitOnceText);
  if (s->currentHand.count != 2) return Fail(s, ch, kAnswer, kSplitTwoCardsText);
  if (!IsSplittablePair(s->currentHand)) return Fail(s, ch, kAnswer, kSplitValuesText);
  // The second hand carries a stake equal to the first, tested beside the stakes already open.
  int code = PlaceStake2(s, user, s->stake1);
  if (code != DB_OK) return FailDb(s, ch, kAnswer, code);
  // Must be read before the top card is moved to the other hand. Both cards are compared with 1
  // itself, so only a real pair of aces limits the hands to standing.
  const bool aces = s->currentHand.cards[0].value == 1 && s->currentHand.cards[1].value == 1;
  int32_t suit = 0;
  int32_t value = 0;
  // The second card moves over, leaving one card in each hand. Two eights become 8 and 8, and each
  // then gets a new card.
  TakeTopCard(&s->currentHand, &suit, &value);
  AddCardToHand(&s->splitHand, suit, value);
  // The first hand draws first. If it gets no card the second draw is not tried.
  if (!DealTo(s, &s->currentHand) || !DealTo(s, &s->splitHand)) {
    return Fail(s, ch, kAnswer, kSplitCardText);
  }
  Cents left = 0;
  code = MoneyLeft(*s, user, &left);
  if (code != DB_OK) return FailDb(s, ch, kAnswer, code);
  BeginOk(ch, kAnswer);
  AddCard(ch, "NEWHAND1CARD", TopOf(s->currentHand));
  AddCard(ch, "NEWHAND2CARD", TopOf(s->splitHand));
  AddCents(ch, "MONEYLEFT", left);
  ch->DoneReading();
  s->splitAces = aces ? 1 : 0;
  // 1 means split with the first hand in play; FinishHand raises it to 2 when the second begins.
  s->splitState = 1;
  s->state = kSendSplit;
}

// --- state 25 -------------------------------------------------------------

const char* InsuranceFlag(bool taken, bool won) {
  if (!taken) return "NOPLAY";
  return won ? "WIN" : "LOOSE";
}

void DealerCards(BlackJackServerState* s, CComm* ch, int user) {
  static const char* const kAnswer = "WANTDEALERCARDSANSWER";
  ch->StartReading();
  // The command is tested before any card is drawn, so a wrong message does not advance the
  // dealer.
  if (!ch->IsCommand("WANTDEALERCARDS")) return FailWrongCommand(s, ch, "WANTDEALERCARDS");
  // Both hands of a split are finished when this state is reached, so splitState is 2 for a split
  // round and 0 otherwise.
  const bool split = s->splitState == 2;
  // Remembered so the cards drawn below can be told apart from the two dealt at the start.
  const int32_t before = s->dealerHand.count;
  if (DealerDraws(s->finishedHand1, s->finishedHand2, split, s->dealerHand)) {
    while (DealerTakesCard(s->dealerHand)) {
      if (!DealTo(s, &s->dealerHand)) return Fail(s, ch, kAnswer, kDealerCardText);
    }
  }
  const int32_t drawn = s->dealerHand.count - before;

  // Settlement: hand 1, hand 2, then the insurances.
  const bool dealerBlackJack = IsBlackJack(&s->dealerHand) == 1;
  const Payout payout1 = WinFactor(s->finishedHand1, split, s->dealerHand);
  // Without a split the second hand counts as lost, and LoseStake2 then books nothing because
  // stake2 is 0.
  const Payout payout2 = split ? WinFactor(s->finishedHand2, split, s->dealerHand) : Payout::kLose;
  // A push goes the winning way with an amount of 0, which closes the stake without moving money.
  // Each later booking runs only while code is DB_OK, so the first account failure stops the rest.
  int code = payout1 != Payout::kLose ? WinStake1(s, user, payout1) : LoseStake1(s, user);
  if (code == DB_OK) {
    code = payout2 != Payout::kLose ? WinStake2(s, user, payout2) : LoseStake2(s, user);
  }
  const bool insured2 = split && s->insured2 != 0;
  // Insurance is settled apart from the hands: it wins with the dealer's blackjack even when hand
  // 1 loses. With a stake of 1000 and insurance of 500, the loss of 1000 is matched by a win of 2
  // * 500.
  if (code == DB_OK && s->insured1) {
    code = dealerBlackJack ? WinInsurance1(s, user) : LoseInsurance1(s, user);
  }
  if (code == DB_OK && insured2) {
    code = dealerBlackJack ? WinInsurance2(s, user) : LoseInsurance2(s, user);
  }
  Cents left = 0;
  // By now the settled stakes are 0, so this is the balance after all bookings.
  if (code == DB_OK) code = MoneyLeft(*s, user, &left);
  // Bookings that succeeded have cleared their fields, so the forfeit after a failure takes only
  // the stakes still open.
  if (code != DB_OK) return FailDb(s, ch, kAnswer, code);

  BeginOk(ch, kAnswer);
  ch->AddTag("NUMCARDDEALER");
  // The hole card is counted with the drawn ones because the client has not seen it. A dealer with
  // 10 and 6 who draws a 9 has drawn 1, so 2 is sent, followed by the 6 and the 9.
  SetTagValueLong(ch, drawn + 1);
  AddCard(ch, "DEALERCARD", s->dealerHand.cards[1]);
  for (int32_t i = before; i < s->dealerHand.count; ++i)
    AddCard(ch, "DEALERCARD", s->dealerHand.cards[i]);
  AddCents(ch, "MONEYLEFT", left);
  AddValue(ch, "WINFLAG1", PayoutFlag(payout1));
  // "NOPLAY" replaces the placeholder loss, so the client does not show a second hand that was
  // never dealt.
  AddValue(ch, "WINFLAG2", split ? PayoutFlag(payout2) : "NOPLAY");
  AddValue(ch, "WININS1FLAG", InsuranceFlag(s->insured1 != 0, dealerBlackJack));
  AddValue(ch, "WININS2FLAG", InsuranceFlag(insured2, dealerBlackJack));
  ch->DoneReading();
  s->state = kSendDealerCards;
}

}  // namespace

// Written as ranges over the state enum, so it depends on the order of the values there. A new
// state has to fall inside one of these ranges or be added here.
bool IsBlackJackServerState(int32_t state) {
  return BlackJackSharedStates::Holds(state) ||
         (state >= kWaitDealOrEnd && state <= kAnswerDouble) || state == kAnswerHit ||
         state == kSendHit || (state >= kWaitDealerCards && state <= kSendSplit);
}

void BlackJackServerInit(BlackJackServerState* s, const char* gameId) {
  *s = BlackJackServerState{};
  std::memset(s->gameName, 0, sizeof s->gameName);
  const char* id = gameId ? gameId : "";
  // The + 1 is the terminating zero. A name that does not fit is reported and left empty instead
  // of being cut.
  if (std::strlen(id) + 1 > sizeof s->gameName) {
    ReportPlaybackError("ServerInit: gameName inputstring to long", 0, id, 0, 0);
    return;
  }
  // Copied without its terminator; the field was zeroed above, and the length test leaves at least
  // one zero after it.
  std::memcpy(s->gameName, id, std::strlen(id));
}

// Runs at most one state per call and returns at once when its message or send slot is missing, so
// the frame calls it again later with the state unchanged.
int BlackJackServerProtocol(BlackJackServerState* s, CComm* ch, int user) {
  ch->RetryWakeUp();
  switch (s->state) {
    case kDeal:
      // The answer states wait for a free send slot before they start, because they change the
      // round while they build the answer. Running one without a slot would deal cards that could
      // not be reported.
      if (ch->CanSend()) Deal(s, ch, user);
      break;
    case kSendDeal: SendThen(ch, s, kWaitInsurance); break;
    case kWaitInsurance:
      if (Ready(ch)) Insurance(s, ch, user);
      break;
    // Evaluated again after the answer was built; no hand has changed since, so the choice matches
    // the "ENDGAME" value already sent. An ended turn goes straight to Stand without a message.
    case kSendInsurance: SendThen(ch, s, EndsAtInsurance(*s) ? kAnswerStand : kPlayerTurn); break;
    case kPlayerTurn:
      if (Ready(ch)) PlayerTurn(s, ch);
      break;
    case kAnswerStand:
      if (ch->CanSend()) Stand(s, ch);
      break;
    case kAnswerHit:
      if (ch->CanSend()) Hit(s, ch);
      break;
    case kAnswerDouble:
      if (ch->CanSend()) Double(s, ch, user);
      break;
    case kAnswerSplit:
      if (ch->CanSend()) Split(s, ch, user);
      break;
    // Four answers, one continuation: the player is asked again, after a split or a bust possibly
    // with a different current hand.
    case kSendHit:
    case kSendToSecondHand:
    case kSendDouble:
    case kSendSplit: SendThen(ch, s, kPlayerTurn); break;
    // Reached from Stand or from a bust in Hit, once no hand is left to play.
    case kSendToDealer: SendThen(ch, s, kWaitDealerCards); break;
    case kWaitDealerCards:
      if (Ready(ch)) DealerCards(s, ch, user);
      break;
    case kSendDealerCards: SendThen(ch, s, kWaitEndPlay); break;
    default:
      // The opening, the end of a round and of the game, a failure (which
      // forfeits the stakes still open once its answer is taken), a state
      // not known.
      return StepExchanges(s, ch, user, kExchanges, [s, user] { ForfeitStakes(s, user); });
  }
  return 0;
}

}  // namespace black_jack
