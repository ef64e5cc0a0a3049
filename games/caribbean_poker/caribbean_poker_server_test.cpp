// The Caribbean Poker server protocol driven by a scripted client: a whole
// session of several rounds, the settlement of each kind of showdown, and
// every failure answer with its text.
#include "games/caribbean_poker/caribbean_poker_server.h"

#include <gtest/gtest.h>

#include <string>

#include "games/caribbean_poker/caribbean_poker_rules.h"
#include "games/caribbean_poker/caribbean_poker_test_support.h"
#include "platform/platform.h"
#include "shell/account/account.h"

namespace caribbean_poker {
namespace {

using harness::Message;
using harness::MessageText;
using test::FirstDeal;
using test::kBeginPlay;
using test::kCallText;
using test::kClientExit;
using test::kClientInit;
using test::kEndPlay;
using test::kFoldText;

// Builds the comma-separated card list the protocol sends. The separator goes before a card,
// except the first, so there is no trailing comma and a count of 0 gives an empty text.
std::string Joined(const int32_t* cards, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? "," : "") + std::to_string(cards[i]);
  return out;
}

// Gives each test a server of its own and a balance of 3000. The balance is a global, so without
// the reset one test's wins would carry over into the next.
class CaribbeanServerTest : public ::testing::Test {
 protected:
  void SetUp() override { accountBalance = 3000.0; }

  // Sends a text and expects the fatal failure answer with its text.
  void ExpectFailure(const std::string& text, const char* command, const char* errormsg) {
    // The harness checks the answer's text; the state is checked as well, because a failure must
    // also leave the server in its final failed state.
    harness::ExpectFailure(p.h, text, command, errormsg);
    EXPECT_EQ(p.s.state, kFailed);
  }

  test::PlayedServer p;
};

// One server plays on without a restart, so the balance chains through the rounds: 3000, 2990
// after the fold, 3265 after the flush, 3250 after the loss. A change to an early round shifts the
// later figures.
TEST_F(CaribbeanServerTest, WholeSessionOfSeveralRounds) {
  Message init = p.h.Exchange(kClientInit);
  EXPECT_STREQ(init.Get("command"), "CLIENTINITANSWER");
  const char* order[] = {"command", "answer", "MONEYAMOUNT", "MINBET", "MAXBET"};
  // The number of tags is asserted before the loop indexes them, so a short answer stops the test
  // instead of reading past the end. The order of the tags is part of the protocol here, not just
  // their names.
  ASSERT_EQ(init.tags.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(init.tags[i].first, order[i]);
  EXPECT_STREQ(init.Get("MONEYAMOUNT"), "3000.000000");
  EXPECT_STREQ(init.Get("MINBET"), "5.000000");
  EXPECT_STREQ(init.Get("MAXBET"), "500.000000");

  // Round 1: the cards drawn at "BEGINPLAY" are the ones answered; a fold
  // shows only the dealer's four hidden cards and keeps the ante.
  CrtSrand(11);
  int32_t drawn[kDealSize];
  DealCards(drawn);
  // Seeding again with the same value makes the server draw the same ten cards as the call just
  // above. Any other random draw in between would break the match.
  CrtSrand(11);
  Message begin = p.h.Exchange(kBeginPlay);
  EXPECT_STREQ(begin.Get("command"), "BEGINPLAYANSWER");
  EXPECT_STREQ(begin.Get("MONEYAMOUNT"), "3000.000000");
  Message first = p.h.Exchange(FirstDeal("10.000000"));
  EXPECT_STREQ(first.Get("command"), "FIRSTDEALANSWER");
  EXPECT_STREQ(first.Get("answer"), "ok");
  // The first six codes are the player's five cards and the dealer's up card; the four after them
  // stay hidden until the player calls or folds.
  EXPECT_EQ(first.Get("FIRSTCARDS"), Joined(drawn, 6));
  EXPECT_STREQ(first.Get("MONEYLEFT"), "2990.000000");
  Message fold = p.h.Exchange(kFoldText);
  EXPECT_STREQ(fold.Get("command"), "PLAYERSURANSWER");
  EXPECT_STREQ(fold.Get("answer"), "ok");
  EXPECT_EQ(fold.Get("SECONDCARDS"), Joined(drawn + 6, 4));
  EXPECT_STREQ(p.Answer(kEndPlay), "ok");
  EXPECT_STREQ(p.last.Get("command"), "ENDPLAYANSWER");
  EXPECT_DOUBLE_EQ(accountBalance, 2990.0);

  // Round 2: a new deal from a full deck; the player's flush against a pair.
  p.Begin("2c 7c 9c Jc Kc", "4d 4h As 8d 3s");
  // Money is kept in whole cents and taken from the account at "BEGINPLAY", so it starts here from
  // the 2990 dollars round 1 left.
  EXPECT_EQ(p.s.money, 299000);
  p.Ante("25");
  EXPECT_STREQ(p.last.Get("FIRSTCARDS"), Joined(p.s.cards, 6).c_str());
  EXPECT_STREQ(p.last.Get("MONEYLEFT"), "2965.000000");
  Message call = p.h.Exchange(kCallText);
  EXPECT_STREQ(call.Get("command"), "PLAYERBETANSWER");
  EXPECT_STREQ(call.Get("answer"), "ok");
  // 25 ante and 50 call: the ante's 50 and the call's 5:1 of 250.
  EXPECT_EQ(call.Get("SECONDCARDS"), Joined(p.s.cards + 6, 4) + ",0,3265.000000");
  EXPECT_DOUBLE_EQ(accountBalance, 3265.0);
  // The credit is what goes back to the player, 50 + 250 dollars. The call of 50 was not taken off
  // beforehand, so 2965 + 300 gives the 3265 answered.
  EXPECT_EQ(p.s.credit, 30000);
  EXPECT_EQ(p.s.call, 5000);
  EXPECT_STREQ(p.Answer(kEndPlay), "ok");

  // Round 3: the dealer wins; the call comes off the balance.
  p.Begin("2c 7d 9c Jh Kc", "4d 4h As 8d 3s");
  // 3265 - 5 leaves 3260, and the lost call of 10 brings it to 3250.
  p.Ante("5");
  EXPECT_EQ(p.h.Exchange(kCallText).Get("SECONDCARDS"),
            Joined(p.s.cards + 6, 4) + ",1,3250.000000");
  EXPECT_DOUBLE_EQ(accountBalance, 3250.0);
  EXPECT_STREQ(p.Answer(kEndPlay), "ok");

  // The player leaves before anteing.
  ASSERT_STREQ(p.Answer(kBeginPlay), "ok");
  EXPECT_STREQ(p.Answer(kEndPlay), "ok");
  EXPECT_STREQ(p.last.Get("command"), "ENDPLAYANSWER");
  harness::ExpectClientExit(p.h);
  EXPECT_EQ(p.s.state, kEnded);
  // A session that ended normally returns -1 on further runs; one that failed returns -2.
  EXPECT_EQ(p.h.Run(1), -1);
  EXPECT_DOUBLE_EQ(accountBalance, 3250.0);
}

// Ante 10 on a balance of 100 (call 20), by the kind of showdown.
TEST_F(CaribbeanServerTest, CallSettlesByTheShowdown) {
  struct Case {
    const char* player;
    const char* dealer;
    const char* tail;  // result and balance after the settlement
    double balance;
  };
  // The rows start from 90, the balance once the ante is paid. The call is charged only when it
  // loses: 90 - 20 = 70. Otherwise money is added: 20 if the dealer does not qualify, 10 for a
  // push, 20 + 20 for a high card, 20 + 100 for a flush and 20 + 400 for four of a kind.
  const Case cases[] = {
      {"As Ks Qs 2d 3d", "Kh Qh 9c 7c 5d", ",2,110.000000", 110.0},  // dealer does not qualify
      {"Ac Kd Jh 9s 7c", "Ad Kc Jd 9h 7d", ",3,100.000000", 100.0},  // push
      {"2c 7c 9c Jc Kc", "Ah Kh 9d 7d 5s", ",0,210.000000", 210.0},  // flush: 20 + 100
      {"Ac Qd Jh 9s 7c", "Ad Kc 4h 3s 2c", ",1,70.000000", 70.0},    // dealer wins
      {"Ac Kd Jh 9s 8c", "Ad Kc Jd 9h 7d", ",0,130.000000", 130.0},  // high card 1:1
      {"9c 9d 9h 9s 2c", "Ad Kc Jd 8h 7d", ",0,510.000000", 510.0},  // four: 20 + 400
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " vs " + c.dealer);
    accountBalance = 100.0;
    // A new server for each row, so no cards, credit or state are left over from the row before.
    test::PlayedServer run;
    run.Begin(c.player, c.dealer);
    run.Ante("10");
    EXPECT_STREQ(run.last.Get("MONEYLEFT"), "90.000000");
    Message call = run.h.Exchange(kCallText);
    EXPECT_STREQ(call.Get("answer"), "ok");
    EXPECT_EQ(call.Get("SECONDCARDS"), Joined(run.s.cards + 6, 4) + c.tail);
    EXPECT_DOUBLE_EQ(accountBalance, c.balance);
    // The server keeps its own copy of the balance in cents; it must move together with the
    // account.
    EXPECT_EQ(run.s.money, static_cast<Cents>(c.balance * 100));
  }
}

TEST_F(CaribbeanServerTest, RoyalFlushPaysTheCappedWin) {
  struct Case {
    const char* ante;
    double credit;
  };
  // An ante of 100 makes a call of 200, which wins 200 times itself, 40000. At 500 the call of
  // 1000 would win 200000 at that rate, and the win is held to 50000. The first part of each sum
  // is twice the ante.
  const Case cases[] = {{"100", 200.0 + 40000.0}, {"500", 1000.0 + 50000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ante);
    accountBalance = 3000.0;
    test::PlayedServer run;
    run.Begin("Ts Js Qs Ks As", "Ad Kc Jd 8h 7d");
    run.Ante(c.ante);
    ASSERT_STREQ(run.Answer(kCallText), "ok");
    EXPECT_DOUBLE_EQ(accountBalance, 3000.0 - std::stod(c.ante) + c.credit);
  }
}

// A fold books nothing beyond the ante. No call amount is set and no showdown is worked out,
// although the dealer's four cards are still sent.
TEST_F(CaribbeanServerTest, FoldKeepsTheBalanceAfterTheAnte) {
  accountBalance = 100.0;
  p.Begin();
  p.Ante("10");
  Message fold = p.h.Exchange(kFoldText);
  EXPECT_EQ(fold.Get("SECONDCARDS"), Joined(p.s.cards + 6, 4));
  EXPECT_DOUBLE_EQ(accountBalance, 90.0);
  EXPECT_EQ(p.s.money, 9000);
  EXPECT_EQ(p.s.call, 0);
  EXPECT_EQ(p.s.showdown, CaribbeanShowdown{});
}

// When the client does not take an answer, the server must keep it and offer it again. It moves on
// to waiting for "BEGINPLAY" once the answer has gone through.
TEST_F(CaribbeanServerTest, AnswerIsOfferedAgainUntilTaken) {
  harness::ExpectAnswerRefused(p.h, kClientInit);
  EXPECT_STREQ(p.h.NextAnswer().Get("command"), "CLIENTINITANSWER");
  EXPECT_EQ(p.s.state, kWaitBeginPlay);
}

// The failure answer has a "command" tag twice: the name of the expected answer, then the received
// command with "answer" in small letters. The tags are therefore read by position, since a lookup
// by name cannot tell them apart.
TEST_F(CaribbeanServerTest, WrongCommandAtInitCarriesTwoCommands) {
  Message answer = p.h.Exchange(kBeginPlay);
  ASSERT_EQ(answer.Count("command"), 2);
  EXPECT_EQ(answer.tags[0].second, "CLIENTINITANSWER");
  EXPECT_EQ(answer.tags[1].second, "BEGINPLAYanswer");
  EXPECT_STREQ(answer.Get("answer"), "fail");
  EXPECT_STREQ(answer.Get("errormsg"), "Got BEGINPLAY wanted CLIENTINIT");
  EXPECT_EQ(p.h.Run(3), -2);
}

TEST_F(CaribbeanServerTest, AccountFailureAtInitNamesTheCode) {
  // User 0 is unknown to the account: the limits cannot be read.
  CaribbeanServerState s;
  // The user number is passed to the protocol inside the callback, so this test needs its own
  // harness. The state is captured by reference and must outlive it.
  harness::ServerHarness run{[&s](CComm* c) { return CaribbeanServerProtocol(&s, c, 0); }};
  harness::ExpectFailure(run, kClientInit, "CLIENTINITANSWER", "DB_INVALID_DATA_ERR");
}

TEST_F(CaribbeanServerTest, WrongCommandInPlaceOfBeginPlay) {
  ASSERT_STREQ(p.Answer(kClientInit), "ok");
  ExpectFailure(FirstDeal("10"), "BEGINPLAYANSWER", "Got FIRSTDEAL wanted BEGINPLAY");
}

// Two commands are valid at this point, so the answer is named after the command received, with
// "answer" in small letters, and not after one expected command. The balance shows that nothing
// was booked.
TEST_F(CaribbeanServerTest, WrongCommandInPlaceOfTheAnte) {
  p.Begin();
  ExpectFailure(kCallText, "PLAYERBETanswer", kExpectedFirstDealOrEndText);
  EXPECT_DOUBLE_EQ(accountBalance, 3000.0);
}

// Every refused ante books nothing and ends the game.
TEST_F(CaribbeanServerTest, RefusedAntes) {
  struct Case {
    const char* ante;  // null: no "ANTE" tag
    double balance;
    const char* errormsg;
  };
  // "nan" and "inf" count as unreadable data, not as amounts out of range. 4.99 and 500.01 miss
  // the limits by one cent, 10.001 is not whole cents, and an ante of 100 needs 300 because the
  // call may take another 200.
  const Case cases[] = {
      {nullptr, 3000.0, "Can't find bet tag"},   {"", 3000.0, "Can't get bet data"},
      {"lots", 3000.0, "Can't get bet data"},    {"nan", 3000.0, "Can't get bet data"},
      {"inf", 3000.0, "Can't get bet data"},     {"4.99", 3000.0, "Invalid ante amount"},
      {"500.01", 3000.0, "Invalid ante amount"}, {"-10", 3000.0, "Invalid ante amount"},
      {"10.001", 3000.0, "Invalid ante amount"}, {"100", 299.0, "Ante is less than 1/3 of total"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ante ? c.ante : "(no tag)");
    accountBalance = c.balance;
    test::PlayedServer run;
    run.Begin();
    // A null ante builds a message without the tag, which is a different failure from a tag with
    // an empty value.
    const std::string text = c.ante ? FirstDeal(c.ante) : MessageText({{"command", "FIRSTDEAL"}});
    Message answer = run.h.Exchange(text);
    EXPECT_STREQ(answer.Get("command"), "FIRSTDEALANSWER");
    EXPECT_STREQ(answer.Get("answer"), "fail");
    EXPECT_STREQ(answer.Get("errormsg"), c.errormsg);
    EXPECT_EQ(answer.Get("FIRSTCARDS"), nullptr);
    // Running on after the failure keeps returning -2: a refused ante cannot be retried in the
    // same game.
    EXPECT_EQ(run.h.Run(3), -2);
    EXPECT_DOUBLE_EQ(accountBalance, c.balance);
    EXPECT_EQ(run.s.money, static_cast<Cents>(c.balance * 100));
  }
}

// The limit itself is allowed: 300 is exactly three times 100, and the 200 left just covers the
// call.
TEST_F(CaribbeanServerTest, AnteAtTheThirdOfTheBalanceIsTaken) {
  accountBalance = 300.0;
  p.Begin();
  p.Ante("100");
  EXPECT_STREQ(p.last.Get("MONEYLEFT"), "200.000000");
  EXPECT_DOUBLE_EQ(accountBalance, 200.0);
}

// The server's own copy still says 3000, so the test for a third of the balance passes and the
// refusal comes from the account. Neither amount changes.
TEST_F(CaribbeanServerTest, AnteTheAccountCannotCoverIsTooBig) {
  p.Begin();
  accountBalance = 5.0;  // a player record lowered the balance since "BEGINPLAY"
  ExpectFailure(FirstDeal("10"), "FIRSTDEALANSWER", kAnteTooBigText);
  EXPECT_DOUBLE_EQ(accountBalance, 5.0);
  EXPECT_EQ(p.s.money, 300000);
}

// Once the ante is down the player must call or fold. Ending the round here is a failure, and the
// ante is not given back.
TEST_F(CaribbeanServerTest, WrongCommandInPlaceOfCallOrFold) {
  p.Begin();
  p.Ante("10");
  ExpectFailure(kEndPlay, "PLAYERBETANSWER", kUnknownCallOrFoldText);
  EXPECT_DOUBLE_EQ(accountBalance, 2990.0);
}

// A lost call the account cannot cover is a failure, never an "ok" answer.
TEST_F(CaribbeanServerTest, LostCallTheAccountRefusesIsAFailure) {
  // Ace-king beats ace-queen, so the dealer qualifies and wins, and the call of 20 has to be
  // charged.
  p.Begin("Ac Qd Jh 9s 7c", "Ad Kc 4h 3s 2c");
  p.Ante("10");
  accountBalance = 15.0;  // below the call of 20
  ExpectFailure(kCallText, "PLAYERBETANSWER", "DB_NOT_ENOUGH_MONEY_ERR");
  EXPECT_DOUBLE_EQ(accountBalance, 15.0);
  // The server's own money stays at the 2990 left after the ante, because the charge was refused
  // and must not be booked on one side only.
  EXPECT_EQ(p.s.money, 299000);
  EXPECT_EQ(p.s.credit, 0);
}

// A fold must be closed with "ENDPLAY" before a new round can begin.
TEST_F(CaribbeanServerTest, WrongCommandInPlaceOfEndPlay) {
  p.Begin();
  p.Ante("10");
  ASSERT_STREQ(p.Answer(kFoldText), "ok");
  ExpectFailure(kBeginPlay, "ENDPLAYANSWER", "Got BEGINPLAY wanted ENDPLAY");
}

// After "ENDPLAY" the client may go on with "BEGINPLAY" in a running session only where the
// protocol waits for it; here the server is waiting for the exit.
TEST_F(CaribbeanServerTest, WrongCommandInPlaceOfClientExit) {
  p.Begin();
  ASSERT_STREQ(p.Answer(kEndPlay), "ok");
  ExpectFailure(kBeginPlay, "CLIENTEXITANSWER", "Got BEGINPLAY wanted CLIENTEXIT");
}

// A state number the protocol does not have, as a damaged state could hold, fails on the first
// pass.
TEST_F(CaribbeanServerTest, UnknownStateFails) {
  p.s.state = 13;
  EXPECT_EQ(p.h.Run(1), -2);
  EXPECT_EQ(p.s.state, kFailed);
}

}  // namespace
}  // namespace caribbean_poker
