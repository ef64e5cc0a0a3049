// The Black Jack server protocol driven by a scripted client: a whole session
// from a fixed generator, rounds on stacked decks with their settlement,
// every failure answer with the stakes it forfeits.
#include "games/black_jack/black_jack_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/black_jack/black_jack_test_support.h"
#include "platform/platform.h"
#include "shell/account/account.h"
#include "tests/server_harness/answer_checks.h"
#include "tests/server_harness/server_harness.h"

namespace black_jack {
namespace {

using harness::Message;
using harness::MessageText;
using namespace harness::client_texts;

// Drives the server as a client would: each request goes through a harness that steps
// BlackJackServerProtocol until an answer comes back. A round follows a fixed order of
// "CLIENTINIT", "BEGINPLAY", "FIRSTDEAL", "INSURANCE", the player's actions, "WANTDEALERCARDS" and
// "ENDPLAY". The tests replace the deck between "BEGINPLAY" and the deal, so results can be worked
// out by hand. Tables of rounds and failures run on a new server per entry, and since
// accountBalance is shared, it is set before each run.
const std::string kHit = MessageText({{"command", "PLAYERHIT"}});
const std::string kStand = MessageText({{"command", "PLAYERSTAND"}});
const std::string kDouble = MessageText({{"command", "DOUBLE"}});
const std::string kSplit = MessageText({{"command", "SPLIT"}});
const std::string kWantDealer = MessageText({{"command", "WANTDEALERCARDS"}});
const std::string kSurrender = MessageText({{"command", "SURRENDER"}});
// The bet goes in as text, unchecked, so the failure cases can send "abc", "nan" or "10.005".
std::string Deal(const char* bet) { return MessageText({{"command", "FIRSTDEAL"}, {"BET", bet}}); }
const std::string kDeal10 = Deal("10.000000");
// "INSURANCE1" is sent empty: the tag has to be present, while the flag carries the choice.
std::string Insure(const char* flag) {
  return MessageText({{"command", "INSURANCE"}, {"INSURANCE1", ""}, {"INSURANCEFLAG", flag}});
}

// The values of the cards of an answer, in order: each "VALUE" tag.
std::vector<std::string> CardValues(const Message& m) {
  // The tags repeat under one name, so they are collected in message order instead of being looked
  // up by name.
  std::vector<std::string> out;
  for (const auto& tag : m.tags)
    if (tag.first == "VALUE") out.push_back(tag.second);
  return out;
}

class BlackJackServerTest : public ::testing::Test {
 protected:
  // The balance is global and would otherwise carry over from the test before.
  void SetUp() override { accountBalance = 3000.0; }

  void Open() { ASSERT_EQ(Value(h.Exchange(kClientInit), "answer"), "ok"); }
  // "BEGINPLAY", then the deck stacked.
  void Begin(const std::vector<int32_t>& cards) {
    ASSERT_EQ(Value(h.Exchange(kBeginPlay), "answer"), "ok");
    // The deck is replaced after the answer, since "BEGINPLAY" has just shuffled one. An empty
    // list keeps the shuffled deck.
    if (!cards.empty()) s.deck = StackedDeck(cards);
  }
  void Ok(const std::string& text) {
    // A failed assertion ends this helper, not the test that called it; the text names the request
    // and the server's reason.
    Message answer = h.Exchange(text);
    ASSERT_EQ(Value(answer, "answer"), "ok") << text << ": " << Value(answer, "errormsg");
  }
  void ExpectFailure(const std::string& text, const char* command, const char* errormsg) {
    harness::ExpectFailure(h, text, command, errormsg);
    // The harness checks the answer; this adds that the server has come to rest in its failed
    // state.
    EXPECT_EQ(s.state, kFailed);
  }

  // Declared before the harness, whose step function works on it, so it is built first and
  // destroyed last.
  BlackJackServerState s;
  harness::ServerHarness h{[this](CComm* c) { return BlackJackServerProtocol(&s, c, 1); }};
};

TEST_F(BlackJackServerTest, WholeSessionFromTheGenerator) {
  Message init = h.Exchange(kClientInit);
  ASSERT_EQ(init.tags.size(), 5u);
  EXPECT_EQ(init.tags[0].second, "CLIENTINITANSWER");
  EXPECT_EQ(Value(init, "answer"), "ok");
  EXPECT_EQ(init.tags[2].first, "MONEYAMOUNT");
  EXPECT_EQ(init.tags[2].second, "3000.000000");
  EXPECT_EQ(Value(init, "MINBET"), "5.000000");
  EXPECT_EQ(Value(init, "MAXBET"), "500.000000");

  // Seed 1 deals the spade 4 and 9 to the player, the heart ace up and the
  // heart jack in the hole.
  CrtSrand(1);
  Message begin = h.Exchange(kBeginPlay);
  EXPECT_EQ(Value(begin, "command"), "BEGINPLAYANSWER");
  EXPECT_EQ(Value(begin, "MONEYAMOUNT"), "3000.000000");
  EXPECT_EQ(s.deck.count, 52);

  Message deal = h.Exchange(kDeal10);
  EXPECT_EQ(Value(deal, "command"), "FIRSTDEALANSWER");
  // Three cards are listed, two for the player and one for the dealer: the hole card is not given
  // away in this answer.
  const char* order[] = {"command", "answer", "PLAYERCARD", "TYPE", "VALUE", "PLAYERCARD",
                         "TYPE",    "VALUE",  "DEALERCARD", "TYPE", "VALUE", "MONEYLEFT"};
  ASSERT_EQ(deal.tags.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(deal.tags[i].first, order[i]);
  EXPECT_EQ(deal.tags[3].second, "SPADE");
  EXPECT_EQ(deal.tags[4].second, "4");
  EXPECT_EQ(deal.tags[6].second, "SPADE");
  EXPECT_EQ(deal.tags[7].second, "9");
  EXPECT_EQ(deal.tags[9].second, "HEART");
  EXPECT_EQ(deal.tags[10].second, "1");
  // The money left already leaves out the bet, 3000 - 10, though the account itself has not
  // changed.
  EXPECT_EQ(Value(deal, "MONEYLEFT"), "2990.000000");
  EXPECT_DOUBLE_EQ(accountBalance, 3000.0);  // nothing is debited when placed

  // Insured against the hidden blackjack: the turn ends at once with a stand
  // the client did not ask for.
  Message insurance = h.Exchange(Insure("yes"));
  EXPECT_EQ(Value(insurance, "command"), "INSURANCEANSWER");
  // Insurance costs half the bet: 2990 - 5 = 2985.
  EXPECT_EQ(Value(insurance, "MONEYLEFT"), "2985.000000");
  EXPECT_EQ(Value(insurance, "ENDGAME"), "yes");
  // This answer comes without a request, so it has to be taken before the next one is sent.
  Message stand = h.NextAnswer();
  ASSERT_EQ(stand.tags.size(), 2u);
  EXPECT_EQ(Value(stand, "command"), "PLAYERSTANDANSWER");
  EXPECT_EQ(Value(stand, "answer"), "ok");

  Message settled = h.Exchange(kWantDealer);
  EXPECT_EQ(Value(settled, "command"), "WANTDEALERCARDSANSWER");
  // The up card was sent with the deal, so the count covers the hole card and later draws: here
  // just the jack, sent as 11.
  EXPECT_EQ(Value(settled, "NUMCARDDEALER"), "1");
  EXPECT_EQ(CardValues(settled), std::vector<std::string>{"11"});
  EXPECT_EQ(Value(settled, "WINFLAG1"), "LOOSE");
  EXPECT_EQ(Value(settled, "WINFLAG2"), "NOPLAY");
  EXPECT_EQ(Value(settled, "WININS1FLAG"), "WIN");
  EXPECT_EQ(Value(settled, "WININS2FLAG"), "NOPLAY");
  EXPECT_EQ(Value(settled, "MONEYLEFT"), "3000.000000");  // lost 10, insurance won 10
  EXPECT_DOUBLE_EQ(accountBalance, 3000.0);
  Ok(kEndPlay);

  // Second round: hit to 19, the dealer draws from 16 and busts.
  Begin({10, 5, 10, 6, 4, 9});
  // The bet has a part of a dollar, so the later 3000 + 25.50 = 3025.50 shows that cents survive
  // the settlement.
  Ok(Deal("25.50"));
  // The request is needed with a ten up as well; "no" leaves the turn open.
  EXPECT_EQ(Value(h.Exchange(Insure("no")), "ENDGAME"), "no");
  Message hit = h.Exchange(kHit);
  EXPECT_EQ(Value(hit, "command"), "PLAYERHITANSWER");
  EXPECT_EQ(CardValues(hit), std::vector<std::string>{"4"});
  // 10 + 5 + 4 is 19, and the tag is left out entirely when the hand has not bust.
  EXPECT_EQ(hit.Get("BUST"), nullptr);
  Ok(kStand);
  settled = h.Exchange(kWantDealer);
  // The hole card 6 and the drawn 9: 16 becomes 25 and the dealer is bust.
  EXPECT_EQ(Value(settled, "NUMCARDDEALER"), "2");
  EXPECT_EQ(CardValues(settled), (std::vector<std::string>{"6", "9"}));
  EXPECT_EQ(Value(settled, "WINFLAG1"), "WIN");
  EXPECT_EQ(Value(settled, "WININS1FLAG"), "NOPLAY");
  EXPECT_EQ(Value(settled, "MONEYLEFT"), "3025.500000");
  Ok(kEndPlay);

  // The player leaves at the next deal.
  Begin({});
  // "ENDPLAY" in place of a deal is how the client quits; nothing is at stake yet, so the balance
  // stays.
  Message end = h.Exchange(kEndPlay);
  EXPECT_EQ(Value(end, "command"), "ENDPLAYANSWER");
  EXPECT_EQ(Value(end, "answer"), "ok");
  harness::ExpectClientExit(h);
  EXPECT_EQ(s.state, kEnded);
  EXPECT_DOUBLE_EQ(accountBalance, 3025.5);
}

// A round on a stacked deck with a bet of 10 from a balance of 3000.
struct RoundCase {
  const char* what;
  // In the order they are dealt: two to the player, the up card, the hole card, then the cards for
  // splits, hits and the dealer's draws.
  std::vector<int32_t> cards;
  const char* insurance;
  // Sent after the insurance answer. It is empty when insurance against a dealer blackjack has
  // already ended the turn.
  std::vector<std::string> actions;
  const char* winFlag1;
  const char* winFlag2;
  const char* insFlag;
  // Cards the settlement reveals: 1 is the hole card alone, 2 means the dealer drew one.
  const char* numCardDealer;
  // The account after settlement, so the gain or loss is the difference from 3000.
  double balance;
};

TEST_F(BlackJackServerTest, RoundsAreSettled) {
  // The bet of 10 gives the sums. A blackjack wins 15, so 3015. Insurance costs 5 and wins 10:
  // with a pushed blackjack 3010, with a lost hand 3000, and lost beside a won hand 3005. A
  // doubled stake of 20 loses 10 to a blackjack with a king up, but 20 with an ace up. Split aces
  // with a king win 10, not 15, and the other hand's 16 loses 10, so 3000. If both split hands
  // bust, the dealer stays on 16 without drawing.
  const RoundCase cases[] = {
      // clang-format off
      {"blackjack against 17", {1, 13, 10, 7}, "no", {kStand}, "WIN2.5", "NOPLAY", "NOPLAY", "1", 3015},
      {"blackjack against a 9 up: no draw", {1, 12, 9, 5}, "no", {kStand}, "WIN2.5", "NOPLAY", "NOPLAY", "1", 3015},
      {"blackjack against blackjack", {1, 13, 13, 1}, "no", {kStand}, "PUSH", "NOPLAY", "NOPLAY", "1", 3000},
      {"three-card 21 against blackjack", {1, 5, 10, 1, 5}, "no", {kHit, kStand}, "LOOSE", "NOPLAY", "NOPLAY", "1", 2990},
      {"dealer stands on soft 17", {10, 8, 1, 6}, "no", {kStand}, "WIN", "NOPLAY", "NOPLAY", "1", 3010},
      {"dealer draws on 16", {10, 9, 10, 6, 5}, "no", {kStand}, "LOOSE", "NOPLAY", "NOPLAY", "2", 2990},
      {"dealer busts", {10, 2, 10, 6, 9}, "no", {kStand}, "WIN", "NOPLAY", "NOPLAY", "2", 3010},
      {"player busts: only the hole card", {10, 6, 10, 5, 13}, "no", {kHit}, "LOOSE", "NOPLAY", "NOPLAY", "1", 2990},
      {"push", {10, 8, 9, 9}, "no", {kStand}, "PUSH", "NOPLAY", "NOPLAY", "1", 3000},
      {"doubled win", {5, 6, 10, 8, 10}, "no", {kDouble, kHit, kStand}, "WIN", "NOPLAY", "NOPLAY", "1", 3020},
      {"doubled against a king-up blackjack loses the first half", {5, 6, 13, 1, 9}, "no",
       {kDouble, kHit, kStand}, "LOOSE", "NOPLAY", "NOPLAY", "1", 2990},
      {"doubled against an ace-up blackjack loses all", {5, 6, 1, 13, 9}, "no",
       {kDouble, kHit, kStand}, "LOOSE", "NOPLAY", "NOPLAY", "1", 2980},
      {"doubled and busted", {10, 2, 10, 7, 10}, "no", {kDouble, kHit}, "LOOSE", "NOPLAY", "NOPLAY", "1", 2980},
      {"insured against a blackjack", {10, 9, 1, 13}, "yes", {}, "LOOSE", "NOPLAY", "WIN", "1", 3000},
      {"insured blackjack against a blackjack", {1, 13, 1, 12}, "yes", {}, "PUSH", "NOPLAY", "WIN", "1", 3010},
      {"insured, no dealer blackjack", {10, 9, 1, 7}, "yes", {kStand}, "WIN", "NOPLAY", "LOOSE", "1", 3005},
      {"YES is no insurance", {10, 9, 1, 7}, "YES", {kStand}, "WIN", "NOPLAY", "NOPLAY", "1", 3010},
      {"double after insurance keeps it", {5, 6, 1, 7, 10}, "yes", {kDouble, kHit, kStand}, "WIN",
       "NOPLAY", "LOOSE", "1", 3015},
      {"split eights win twice", {8, 8, 10, 7, 3, 10, 10}, "no", {kSplit, kHit, kStand, kStand}, "WIN",
       "WIN", "NOPLAY", "1", 3020},
      {"split ace and king is only 21", {1, 1, 10, 9, 13, 5}, "no", {kSplit, kStand, kStand}, "WIN",
       "LOOSE", "NOPLAY", "1", 3000},
      {"split tens against blackjack", {10, 13, 10, 1, 9, 10}, "no", {kSplit, kStand, kStand}, "LOOSE",
       "LOOSE", "NOPLAY", "1", 2980},
      {"split, second hand doubled, ten-up blackjack", {8, 8, 10, 1, 10, 3, 7}, "no",
       {kSplit, kStand, kDouble, kHit, kStand}, "LOOSE", "LOOSE", "NOPLAY", "1", 2980},
      {"split, first hand doubled, ten-up blackjack", {8, 8, 10, 1, 3, 10, 7}, "no",
       {kSplit, kDouble, kHit, kStand, kStand}, "LOOSE", "LOOSE", "NOPLAY", "1", 2980},
      {"split, first hand doubled and won", {8, 8, 10, 7, 3, 10, 10}, "no",
       {kSplit, kDouble, kHit, kStand, kStand}, "WIN", "WIN", "NOPLAY", "1", 3030},
      {"both split hands bust: no draw", {8, 8, 10, 6, 6, 6, 10, 10}, "no", {kSplit, kHit, kHit},
       "LOOSE", "LOOSE", "NOPLAY", "1", 2980},
      {"first split hand busts, second plays on", {8, 8, 10, 6, 6, 3, 10, 9, 10}, "no",
       {kSplit, kHit, kHit, kStand}, "LOOSE", "WIN", "NOPLAY", "2", 3000},
      // clang-format on
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    accountBalance = 3000.0;
    // A new state and server for each entry, so that no cards, stakes or protocol state carry
    // over.
    BlackJackServerState state;
    harness::ServerHarness run{
        [&state](CComm* ch) { return BlackJackServerProtocol(&state, ch, 1); }};
    ASSERT_EQ(Value(run.Exchange(kClientInit), "answer"), "ok");
    ASSERT_EQ(Value(run.Exchange(kBeginPlay), "answer"), "ok");
    // Must follow "BEGINPLAY", whose shuffle would otherwise overwrite the stacked cards.
    state.deck = StackedDeck(c.cards);
    ASSERT_EQ(Value(run.Exchange(kDeal10), "answer"), "ok");
    Message insurance = run.Exchange(Insure(c.insurance));
    ASSERT_EQ(Value(insurance, "answer"), "ok");
    // The server then stands for the player by itself, and that extra answer must be taken first
    // or the next exchange would read it as its own.
    if (Value(insurance, "ENDGAME") == "yes") {
      EXPECT_EQ(Value(run.NextAnswer(), "command"), "PLAYERSTANDANSWER");
    }
    for (const std::string& action : c.actions) {
      Message answer = run.Exchange(action);
      ASSERT_EQ(Value(answer, "answer"), "ok") << action << ": " << Value(answer, "errormsg");
    }
    Message settled = run.Exchange(kWantDealer);
    ASSERT_EQ(Value(settled, "answer"), "ok") << Value(settled, "errormsg");
    EXPECT_EQ(Value(settled, "WINFLAG1"), c.winFlag1);
    EXPECT_EQ(Value(settled, "WINFLAG2"), c.winFlag2);
    EXPECT_EQ(Value(settled, "WININS1FLAG"), c.insFlag);
    EXPECT_EQ(Value(settled, "WININS2FLAG"), "NOPLAY");
    EXPECT_EQ(Value(settled, "NUMCARDDEALER"), c.numCardDealer);
    EXPECT_DOUBLE_EQ(accountBalance, c.balance);
    // std::to_string prints six decimals, the same form in which the server sends money.
    EXPECT_EQ(Value(settled, "MONEYLEFT"), std::to_string(c.balance));
    // Settlement clears what was placed; a stake left here could be forfeited by a later failure
    // although it had been settled.
    EXPECT_EQ(state.stake1 + state.stake2 + state.insurance1 + state.insurance2, 0);
    ASSERT_EQ(Value(run.Exchange(kEndPlay), "answer"), "ok");
    // "ENDPLAY" after a settled round leads back to the next "BEGINPLAY", not to the exit.
    EXPECT_EQ(state.state, kWaitBeginPlay);
  }
}

TEST_F(BlackJackServerTest, HitSplitAndDoubleAnswers) {
  Open();
  // Eights against 10 and 7; the split adds 5 and 3, then the king goes to the first hand and the
  // 2 to the second.
  Begin({8, 8, 10, 7, 5, 3, 13, 2});
  Ok(kDeal10);
  Ok(Insure("no"));
  Message split = h.Exchange(kSplit);
  const char* order[] = {"command",      "answer", "NEWHAND1CARD", "TYPE",     "VALUE",
                         "NEWHAND2CARD", "TYPE",   "VALUE",        "MONEYLEFT"};
  ASSERT_EQ(split.tags.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(split.tags[i].first, order[i]);
  EXPECT_EQ(CardValues(split), (std::vector<std::string>{"5", "3"}));
  // The split places a second stake equal to the first: 3000 - 10 - 10.
  EXPECT_EQ(Value(split, "MONEYLEFT"), "2980.000000");
  EXPECT_EQ(s.splitState, 1);

  // Hand 1 (8, 5) doubles: the money left falls by the old stake.
  Message doubled = h.Exchange(kDouble);
  EXPECT_EQ(Value(doubled, "command"), "DOUBLEANSWER");
  EXPECT_EQ(Value(doubled, "MONEYLEFT"), "2970.000000");
  // Held in cents: 10.00 became 20.00 in stake1, while the second hand's stake is kept apart in
  // stake2.
  EXPECT_EQ(s.stake1, 2000);
  Message hit = h.Exchange(kHit);
  // The king is sent as its card value 13 but counts 10 towards the hand.
  EXPECT_EQ(CardValues(hit), std::vector<std::string>{"13"});
  EXPECT_EQ(Value(hit, "BUST"), "");  // 8 + 5 + 10
  // The second hand (8, 3) starts undoubled; the first keeps its double.
  EXPECT_EQ(s.splitState, 2);
  EXPECT_EQ(s.doubleState, 0);
  EXPECT_EQ(s.doubleState1, 2);
  // No stand was sent for the first hand: its bust has already handed the turn to the second,
  // which now holds 8 + 3 + 2 = 13.
  hit = h.Exchange(kHit);
  EXPECT_EQ(CardValues(hit), std::vector<std::string>{"2"});
  EXPECT_EQ(hit.Get("BUST"), nullptr);
}

// Each failure answers "fail" with its text, ends the server and forfeits
// what was placed: the balance afterwards.
struct FailureCase {
  const char* what;
  // The balance at the start; low values make a bet, an insurance, a double or a split fail for
  // lack of money.
  double balance;
  std::vector<int32_t> cards;
  // Requests that must succeed first, to bring the server to the state in which the failing one is
  // sent.
  std::vector<std::string> before;
  std::string request;
  // The name shows who refused: an awaited step answers under its own name ending in "ANSWER",
  // while a request that fits none of the choices comes back as its own name with "answer".
  const char* command;
  const char* errormsg;
  // The balance once the open stakes are gone: 2990 after a bet of 10, 2980 after a double or
  // split as well.
  double after;
};

TEST_F(BlackJackServerTest, FailureAnswersForfeitOpenStakes) {
  const std::string kNoBet = MessageText({{"command", "FIRSTDEAL"}});
  const std::string kNoFlag = MessageText({{"command", "INSURANCE"}, {"INSURANCE1", ""}});
  const std::string kNoInsurance1 =
      MessageText({{"command", "INSURANCE"}, {"INSURANCEFLAG", "no"}});
  const std::string kNo = Insure("no");
  // 19 against 17 with a ten up: no blackjack and no insurance, and the two unequal cards can't be
  // split.
  const std::vector<int32_t> plain = {10, 9, 10, 7};
  // A refused stake is not forfeited, just those placed before it. From 12 the bet leaves 2, too
  // little for the insurance of 5, so 2 remain. From 15 it leaves 5, too little for a double or
  // split of 10, so 5 remain. "BEGINPLAY" sent after the settlement finds no open stake, and the
  // win stays at 3010. After a bust the turn is over, so a stand is answered as a wrong request
  // for the dealer's cards.
  const FailureCase cases[] = {
      {"no bet tag", 3000, plain, {}, kNoBet, "FIRSTDEALANSWER", kNoBetTagText, 3000},
      {"bet not a number", 3000, plain, {}, Deal("abc"), "FIRSTDEALANSWER", kNoBetDataText, 3000},
      {"bet nan", 3000, plain, {}, Deal("nan"), "FIRSTDEALANSWER", kInvalidBetText, 3000},
      {"bet inf", 3000, plain, {}, Deal("inf"), "FIRSTDEALANSWER", kInvalidBetText, 3000},
      {"bet negative", 3000, plain, {}, Deal("-10"), "FIRSTDEALANSWER", kInvalidBetText, 3000},
      // clang-format off
      {"bet below the minimum", 3000, plain, {}, Deal("4.99"), "FIRSTDEALANSWER", kInvalidBetText, 3000},
      {"bet above the maximum", 3000, plain, {}, Deal("500.01"), "FIRSTDEALANSWER", kInvalidBetText, 3000},
      {"bet in part cents", 3000, plain, {}, Deal("10.005"), "FIRSTDEALANSWER", kInvalidBetText, 3000},
      {"bet above the balance", 8, plain, {}, kDeal10, "FIRSTDEALANSWER", "DB_NOT_ENOUGH_MONEY_ERR", 8},
      {"neither deal nor end", 3000, plain, {}, kHit, "PLAYERHITanswer", kExpectedDealOrEndText, 3000},
      {"no insurance request", 3000, plain, {kDeal10}, kHit, "INSURANCEANSWER",
       "Got PLAYERHIT wanted INSURANCE", 2990},
      {"no INSURANCE1", 3000, plain, {kDeal10}, kNoInsurance1, "INSURANCEANSWER", kNoInsuranceTagText, 2990},
      {"no INSURANCEFLAG", 3000, plain, {kDeal10}, kNoFlag, "INSURANCEANSWER", kNoInsuranceFlagText, 2990},
      {"empty INSURANCEFLAG", 3000, plain, {kDeal10}, Insure(""), "INSURANCEANSWER",
       kNoInsuranceFlagDataText, 2990},
      {"insurance without an ace up", 3000, plain, {kDeal10}, Insure("yes"), "INSURANCEANSWER",
       kInvalidInsuranceText, 2990},
      {"insurance above the balance", 12, {10, 9, 1, 7}, {kDeal10}, Insure("yes"), "INSURANCEANSWER",
       "DB_NOT_ENOUGH_MONEY_ERR", 2},
      {"hit on a blackjack", 3000, {1, 13, 10, 7}, {kDeal10, kNo}, kHit, "PLAYERHITANSWER",
       kCannotHitText, 2990},
      {"second hit after a double", 3000, {5, 6, 10, 7, 2, 3}, {kDeal10, kNo, kDouble, kHit}, kHit,
       "PLAYERHITANSWER", kHitAfterDoubleText, 2980},
      {"stand before the double's card", 3000, {5, 6, 10, 7}, {kDeal10, kNo, kDouble}, kStand,
       "PLAYERSTANDANSWER", kMustHitText, 2980},
      {"double twice", 3000, {5, 6, 10, 7}, {kDeal10, kNo, kDouble}, kDouble, "DOUBLEANSWER",
       kInvalidDoubleText, 2980},
      {"double on three cards", 3000, {5, 3, 10, 7, 2}, {kDeal10, kNo, kHit}, kDouble, "DOUBLEANSWER",
       kDoubleTwoCardsText, 2990},
      {"double without the money", 15, {5, 6, 10, 7}, {kDeal10, kNo}, kDouble, "DOUBLEANSWER",
       kDoubleMoneyText, 5},
      {"split of unequal cards places no second stake", 3000, {9, 10, 10, 7}, {kDeal10, kNo}, kSplit,
       "SPLITANSWER", kSplitValuesText, 2990},
      {"second split", 3000, {8, 8, 10, 7, 8, 3}, {kDeal10, kNo, kSplit}, kSplit, "SPLITANSWER",
       kSplitOnceText, 2980},
      {"split on three cards", 3000, {2, 3, 10, 7, 4}, {kDeal10, kNo, kHit}, kSplit, "SPLITANSWER",
       kSplitTwoCardsText, 2990},
      {"split in a double", 3000, {5, 5, 10, 7}, {kDeal10, kNo, kDouble}, kSplit, "SPLITANSWER",
       kSplitInDoubleText, 2980},
      {"split without the money", 15, {8, 8, 10, 7}, {kDeal10, kNo}, kSplit, "SPLITANSWER",
       "DB_NOT_ENOUGH_MONEY_ERR", 5},
      {"hit after splitting aces", 3000, {1, 1, 10, 7, 5, 6}, {kDeal10, kNo, kSplit}, kHit,
       "PLAYERHITanswer", kExpectedTurnText, 2980},
      {"unknown request in the turn", 3000, plain, {kDeal10, kNo}, kSurrender, "SURRENDERanswer",
       kExpectedTurnText, 2990},
      {"stand after a bust", 3000, {10, 6, 10, 7, 13}, {kDeal10, kNo, kHit}, kStand,
       "WANTDEALERCARDSANSWER", "Got PLAYERSTAND wanted WANTDEALERCARDS", 2990},
      {"begin play before end play", 3000, plain, {kDeal10, kNo, kStand, kWantDealer}, kBeginPlay,
       "ENDPLAYANSWER", "Got BEGINPLAY wanted ENDPLAY", 3010},
      {"begin play after the quit", 3000, {}, {kEndPlay}, kBeginPlay, "CLIENTEXITANSWER",
       "Got BEGINPLAY wanted CLIENTEXIT", 3000},
      // clang-format on
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    accountBalance = c.balance;
    BlackJackServerState state;
    harness::ServerHarness run{
        [&state](CComm* ch) { return BlackJackServerProtocol(&state, ch, 1); }};
    ASSERT_EQ(Value(run.Exchange(kClientInit), "answer"), "ok");
    ASSERT_EQ(Value(run.Exchange(kBeginPlay), "answer"), "ok");
    // The quit case has no cards, as it sends no deal, and keeps the shuffled deck.
    if (!c.cards.empty()) state.deck = StackedDeck(c.cards);
    for (const std::string& text : c.before) {
      Message answer = run.Exchange(text);
      ASSERT_EQ(Value(answer, "answer"), "ok") << text << ": " << Value(answer, "errormsg");
    }
    Message answer = run.Exchange(c.request);
    EXPECT_EQ(Value(answer, "command"), c.command);
    EXPECT_EQ(Value(answer, "answer"), "fail");
    EXPECT_EQ(Value(answer, "errormsg"), c.errormsg);
    // The forfeit comes with the answer being sent, so the balance is checked after these steps
    // have returned -2.
    EXPECT_EQ(run.Run(3), -2);
    EXPECT_EQ(state.state, kFailed);
    EXPECT_DOUBLE_EQ(accountBalance, c.after);
    // One more step on the ended server must return -2 again and take nothing more.
    EXPECT_EQ(run.Run(1), -2);
    EXPECT_DOUBLE_EQ(accountBalance, c.after);  // forfeited once
  }
}

TEST_F(BlackJackServerTest, WrongCommandBeforeTheRound) {
  // The state is still the default one, waiting for the client's first request.
  ExpectFailure(kBeginPlay, "CLIENTINITANSWER", "Got BEGINPLAY wanted CLIENTINIT");

  BlackJackServerState other;
  harness::ServerHarness run{[&other](CComm* c) { return BlackJackServerProtocol(&other, c, 1); }};
  ASSERT_EQ(Value(run.Exchange(kClientInit), "answer"), "ok");
  Message answer = run.Exchange(kDeal10);
  // This refusal carries two command tags, the awaited step's and then the received request's, so
  // a lookup by name would not show both; they are checked by position.
  EXPECT_EQ(answer.Count("command"), 2);
  EXPECT_EQ(answer.tags[0].second, "BEGINPLAYANSWER");
  EXPECT_EQ(answer.tags[1].second, "FIRSTDEALanswer");
  EXPECT_EQ(Value(answer, "errormsg"), "Got FIRSTDEAL wanted BEGINPLAY");
  EXPECT_EQ(run.Run(3), -2);
}

TEST_F(BlackJackServerTest, AccountFailureAtInitNamesTheCode) {
  // User 0 in place of 1 makes the account lookup fail, and the name of its error code becomes the
  // message text.
  harness::ServerHarness run{[this](CComm* c) { return BlackJackServerProtocol(&s, c, 0); }};
  Message answer = run.Exchange(kClientInit);
  EXPECT_EQ(Value(answer, "command"), "CLIENTINITANSWER");
  EXPECT_EQ(Value(answer, "errormsg"), "DB_INVALID_DATA_ERR");
  EXPECT_EQ(run.Run(3), -2);
}

TEST_F(BlackJackServerTest, DealOnASpoiledRecordIsRefused) {
  Open();
  Begin(std::vector<int32_t>{10, 9, 10, 7});
  // Added after "BEGINPLAY" and before the deal, so the dealer ends up with three cards instead of
  // two and the check of the deal fails.
  AddCardToHand(&s.dealerHand, CLUB, 5);  // as a bad saved record would leave it
  ExpectFailure(kDeal10, "FIRSTDEALANSWER", kBadFirstDealText);
  EXPECT_DOUBLE_EQ(accountBalance, 2990.0);  // the bet was placed before the check
}

TEST_F(BlackJackServerTest, RefusedFailureIsOfferedAgainAndForfeitsOnceTaken) {
  Open();
  Begin({10, 9, 10, 7});
  Ok(kDeal10);
  Ok(Insure("no"));
  // Refuses what the server sends while requests still reach it, so the failure is known to the
  // server but can't be answered.
  h.link().accepting = false;
  ASSERT_TRUE(h.Deliver(kSurrender));
  EXPECT_EQ(h.Run(5), 0);
  EXPECT_EQ(s.state, kSendFailure);
  // The bet of 10 is open but not yet taken: the stakes go when the failure answer is accepted,
  // however many steps it waits.
  EXPECT_DOUBLE_EQ(accountBalance, 3000.0);
  h.link().accepting = true;
  // The same answer is offered again and now taken, and with it the balance falls by 10.
  EXPECT_EQ(Value(h.NextAnswer(), "errormsg"), kExpectedTurnText);
  EXPECT_DOUBLE_EQ(accountBalance, 2990.0);
  EXPECT_EQ(h.Run(2), -2);
}

TEST_F(BlackJackServerTest, AnswersWaitForTheSendSlot) {
  h.link().accepting = false;
  ASSERT_TRUE(h.Deliver(kClientInit));
  // A refused send is no failure: the step returns 0 and tries the same answer again next time.
  EXPECT_EQ(h.Run(4), 0);
  EXPECT_TRUE(h.link().taken.empty());
  h.link().accepting = true;
  EXPECT_EQ(Value(h.NextAnswer(), "command"), "CLIENTINITANSWER");
  // The state moves on once the answer is out, so it was neither lost nor skipped while the link
  // was closed.
  EXPECT_EQ(s.state, kWaitBeginPlay);
}

TEST(BlackJackServerInitTest, NameFitsOrIsReported) {
  BlackJackServerState s;
  // Set to other values first, so that the checks below prove a reset and not the defaults.
  s.state = kPlayerTurn;
  s.stake1 = 500;
  BlackJackServerInit(&s, "BJ");
  EXPECT_STREQ(s.gameName, "BJ");
  EXPECT_EQ(s.state, kWaitClientInit);
  EXPECT_EQ(s.stake1, 0);
  EXPECT_EQ(s.deck.count, 0);
  // With the terminating zero these fill the 16 bytes of gameName exactly.
  BlackJackServerInit(&s, "ABCDEFGHIJKLMNO");  // 15 characters fit
  EXPECT_STREQ(s.gameName, "ABCDEFGHIJKLMNO");
  // One character more leaves no room for the zero; the name ends up empty, neither cut short nor
  // left from the call before.
  BlackJackServerInit(&s, "ABCDEFGHIJKLMNOP");
  EXPECT_STREQ(s.gameName, "");
}

}  // namespace
}  // namespace black_jack
