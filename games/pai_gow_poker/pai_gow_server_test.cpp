// The Pai Gow Poker server protocol driven by a scripted client: a session of
// several rounds with known hands, the deal, the stake at its limits, every
// failure answer, refused splits and malformed positions.
#include "games/pai_gow_poker/pai_gow_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "games/pai_gow_poker/pai_gow_server_record.h"
#include "games/pai_gow_poker/pai_gow_test_support.h"
#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/record/little_endian.h"
#include "tests/server_harness/answer_checks.h"
#include "tests/server_harness/server_harness.h"

namespace pai_gow {
namespace {

using harness::Message;
using harness::MessageText;
using namespace harness::client_texts;

std::string FirstDeal(const char* bet) {
  return MessageText({{"command", "FIRSTDEAL"}, {"BET", bet}});
}
// The positions go out as raw text, so the tests can send malformed ones too.
std::string PlayerDone(const char* cards) {
  return MessageText({{"command", "PLAYERDONE"}, {"SECONDCARDS", cards}});
}

// Gives the comma-separated form of "FIRSTCARDS" and "DEALERCARDS", with no comma at either end.
std::string Joined(const std::vector<int32_t>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out;
}

class PaiGowServerTest : public ::testing::Test {
 protected:
  // The balance is a global, so a round in one test would otherwise change the next test's start.
  void SetUp() override { accountBalance = 3000.0; }

  void Open() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok");
    ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  }
  // Replaces the dealt cards of the round with known ones.
  void SetHands(const char* player, const char* banker) {
    // Call this after "BEGINPLAY", whose deal would overwrite the cards, and before "FIRSTDEAL",
    // whose answer shows them. The codes alone are not enough: SplitCardCodes must renew the ranks
    // and suits that the evaluation uses.
    test::SevenCodes(player, s.playerCards);
    test::SevenCodes(banker, s.bankerCards);
    SplitCardCodes(&s);
  }
  // Sends a text and expects the fatal failure answer with its text.
  Message ExpectFailure(const std::string& text, const char* command, const char* errormsg) {
    // Checks the member server only; tests that run a second server call the harness function
    // directly.
    Message answer = harness::ExpectFailure(h, text, command, errormsg);
    EXPECT_EQ(s.state, kFailed);
    return answer;
  }

  // Declared before the harness, whose step function works on it, so it is built first and
  // destroyed last.
  PaiGowServerState s;
  harness::ServerHarness h{[this](CComm* c) { return PaiGowServerProtocol(&s, c, 1); }};
};

TEST_F(PaiGowServerTest, WholeSessionOfSeveralRounds) {
  Message init = h.Exchange(kClientInit);
  EXPECT_STREQ(init.Get("command"), "CLIENTINITANSWER");
  // The order of the tags is part of what is checked, not just their presence.
  const char* order[] = {"command", "answer", "MONEYAMOUNT", "MINBET", "MAXBET"};
  ASSERT_EQ(init.tags.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(init.tags[i].first, order[i]);
  EXPECT_STREQ(init.Get("MONEYAMOUNT"), "3000.000000");
  EXPECT_STREQ(init.Get("MINBET"), "5.000000");
  EXPECT_STREQ(init.Get("MAXBET"), "500.000000");

  struct Round {
    const char* player;
    const char* split;  // the player's two-card positions 1..7
    const char* banker;
    const char* dealerTail;  // outcome, banker's q and p, the two flags
    double balanceAfter;
  };
  // The balance carries over from round to round with a stake of 100 each time. It goes 3000 - 100
  // + 195 = 3095, then 3095 - 100 + 100 = 3095 for the push, then 3095 - 100 = 2995. The last two
  // numbers of the tail say whether the player won the high and the low hand, so 1,0 is a push.
  const Round rounds[] = {
      // Aces and kings behind, queens in front, against a jack-high banker
      // who puts 9-8 in front: both hands won, 100 pays 195.
      {"As Ah Kd Kc Qh Qd 3s", "5,6", "9s 8h Jd 5c 4h 3d 2s", "0,1,0,1,1", 3095.0},
      // Aces behind beat the banker's queens; K-7 loses to its jacks: a push.
      {"As Ah Kd 7c 5h 3d 2s", "3,4", "Qs Qh Js Jd 4h 3s 2d", "2,3,2,1,0", 3095.0},
      // The banker's three pairs win both hands: the stake is lost.
      {"7s 6h 4d 3c 2h 9d Ts", "5,6", "As Ah Kd Kc Qh Qd 3s", "1,1,0,0,0", 2995.0},
  };
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.player);
    Message begin = h.Exchange(kBeginPlay);
    EXPECT_STREQ(begin.Get("command"), "BEGINPLAYANSWER");
    EXPECT_STREQ(begin.Get("answer"), "ok");
    SetHands(r.player, r.banker);
    // Taken after "BEGINPLAY" and before the debit, which happens at "FIRSTDEAL".
    const double before = accountBalance;

    Message deal = h.Exchange(FirstDeal("100.000000"));
    EXPECT_STREQ(deal.Get("command"), "FIRSTDEALANSWER");
    EXPECT_STREQ(deal.Get("answer"), "ok");
    EXPECT_EQ(std::string(deal.Get("FIRSTCARDS")), Joined(test::Codes(r.player)));
    EXPECT_DOUBLE_EQ(std::stod(deal.Get("MONEYLEFT")), before - 100.0);
    EXPECT_DOUBLE_EQ(accountBalance, before - 100.0);

    Message done = h.Exchange(PlayerDone(r.split));
    EXPECT_STREQ(done.Get("command"), "PLAYERDONEANSWER");
    EXPECT_STREQ(done.Get("answer"), "ok");
    EXPECT_EQ(std::string(done.Get("DEALERCARDS")),
              Joined(test::Codes(r.banker)) + "," + r.dealerTail);
    EXPECT_DOUBLE_EQ(accountBalance, r.balanceAfter);
    // The server keeps its own copy of the balance in cents, which must follow the account through
    // debit and payment.
    EXPECT_EQ(s.money, CentsFromDollars(r.balanceAfter));
    // The win returns to 0 once the answer is built, so it cannot be taken for one still to be
    // paid.
    EXPECT_EQ(s.win, 0);

    Message end = h.Exchange(kEndPlay);
    EXPECT_STREQ(end.Get("command"), "ENDPLAYANSWER");
    EXPECT_STREQ(end.Get("answer"), "ok");
    // Back in this state the server accepts the next "BEGINPLAY", which lets the loop go round.
    EXPECT_EQ(s.state, kWaitBeginPlay);
  }

  // A round left before betting: only "CLIENTEXIT" is taken then.
  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  // "ENDPLAY" is accepted in place of "FIRSTDEAL"; no stake has been taken yet, so the balance
  // below is still 2995.
  Message leave = h.Exchange(kEndPlay);
  EXPECT_STREQ(leave.Get("command"), "ENDPLAYANSWER");
  EXPECT_STREQ(leave.Get("answer"), "ok");
  harness::ExpectClientExit(h);
  EXPECT_EQ(h.Run(1), -1);
  EXPECT_DOUBLE_EQ(accountBalance, 2995.0);
}

TEST_F(PaiGowServerTest, CommissionOnOddStakesIsWholeCents) {
  // 10000 back plus 95 % of it, 9500. Even stakes like this need no rounding, while 1234 * 1.95 =
  // 2406.3 cents is rounded to 2406.
  EXPECT_EQ(WinOfStake(10000), 19500);
  EXPECT_EQ(WinOfStake(500), 975);
  EXPECT_EQ(WinOfStake(1), 2);        // 1.95 cents
  EXPECT_EQ(WinOfStake(1234), 2406);  // 24.063
  EXPECT_EQ(WinOfStake(50000), 97500);
}

// The deal at "BEGINPLAY" takes each card at Random() % (codes left) from the
// codes in order; "FIRSTCARDS" shows the player's seven as dealt.
TEST_F(PaiGowServerTest, DealFollowsTheGeneratorInOrder) {
  ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok");
  for (unsigned seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    // The generator is seeded twice with the same value, once for the expected cards and once for
    // the server. A further draw in between, or inside the server before its deal, would shift the
    // sequence.
    CrtSrand(seed);
    std::vector<int32_t> left;
    for (int i = 0; i < kDeckSize; ++i) left.push_back(i);
    std::vector<int32_t> expected;
    for (int n = 0; n < 14; ++n) {
      // The divisor shrinks with the deck: 53 for the first card, 40 for the fourteenth. Erasing
      // keeps the remaining codes in order, which the expected index depends on.
      const size_t k = static_cast<size_t>(CrtRand()) % left.size();
      expected.push_back(left[k]);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
    }
    CrtSrand(seed);
    ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
    // The banker's cards are fixed already at "BEGINPLAY", before the stake is known.
    EXPECT_EQ(std::vector<int32_t>(s.bankerCards, s.bankerCards + 7),
              std::vector<int32_t>(expected.begin() + 7, expected.end()));
    Message deal = h.Exchange(FirstDeal("5"));
    EXPECT_EQ(std::string(deal.Get("FIRSTCARDS")),
              Joined(std::vector<int32_t>(expected.begin(), expected.begin() + 7)));
    std::string split;
    // Any legal split will do here, so the first one found is sent, turned from indexes 0..6 into
    // positions 1..7.
    for (int a = 0; a < 7 && split.empty(); ++a) {
      for (int b = a + 1; b < 7 && split.empty(); ++b) {
        if (IsValidSplit(s.player, a, b))
          split = std::to_string(a + 1) + "," + std::to_string(b + 1);
      }
    }
    ASSERT_STREQ(h.Exchange(PlayerDone(split.c_str())).Get("answer"), "ok");
    // Ends the round so that the next seed can begin in the same session.
    ASSERT_STREQ(h.Exchange(kEndPlay).Get("answer"), "ok");
  }
}

TEST(PaiGowDealTest, DealsAreDistinctAndHoldTheJoker) {
  int jokers = 0;
  // The seeds are fixed, so the joker count is the same on each run.
  for (unsigned seed = 1; seed <= 400; ++seed) {
    CrtSrand(seed);
    PaiGowServerState s;
    DealCards(&s);
    SplitCardCodes(&s);
    std::vector<int32_t> all(s.playerCards, s.playerCards + 7);
    all.insert(all.end(), s.bankerCards, s.bankerCards + 7);
    // After sorting, duplicates stand side by side and the two ends give the range of the codes.
    std::sort(all.begin(), all.end());
    ASSERT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << seed;
    ASSERT_GE(all.front(), 0);
    ASSERT_LE(all.back(), kJokerCode);
    // The joker has the highest code, so if it was dealt it is the last element.
    jokers += all.back() == kJokerCode ? 1 : 0;
    for (int i = 0; i < 7; ++i) {
      ASSERT_EQ(s.player.rank[i], RankOfCode(s.playerCards[i]));
      ASSERT_EQ(s.banker.suit[i], SuitOfCode(s.bankerCards[i]));
    }
  }
  // 14 of 53 cards: the joker is in about one deal in four.
  EXPECT_GT(jokers, 60);
  EXPECT_LT(jokers, 160);
}

TEST_F(PaiGowServerTest, StakesAtTheLimitsAndMalformedStakes) {
  struct Case {
    const char* bet;
    const char* errormsg;  // null: taken
  };
  // Two texts tell the failures apart: kBadBetDataText for something that is not a finite number
  // as a whole, including a trailing space or an overflow like 1e999, and kInvalidBetText for a
  // number that cannot be a stake. 25.005 is 2500.5 cents, and 4.99 and 500.01 lie one cent
  // outside the limits.
  const Case cases[] = {
      {"5.000000", nullptr},          {"500.000000", nullptr},         {"5", nullptr},
      {"4.990000", kInvalidBetText},  {"500.010000", kInvalidBetText}, {"0", kInvalidBetText},
      {"-5.000000", kInvalidBetText}, {"25.005", kInvalidBetText},  // not whole cents
      {"1e2", kInvalidBetText},       {"nan", kBadBetDataText},        {"NAN", kBadBetDataText},
      {"inf", kBadBetDataText},       {"-inf", kBadBetDataText},       {"1e999", kBadBetDataText},
      {"", kBadBetDataText},          {"abc", kBadBetDataText},        {"25abc", kBadBetDataText},
      {"25 ", kBadBetDataText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("bet '") + c.bet + "'");
    // A failure ends the game, so each case needs a fresh state, balance and harness.
    s = PaiGowServerState{};
    accountBalance = 3000.0;
    harness::ServerHarness run{[this](CComm* ch) { return PaiGowServerProtocol(&s, ch, 1); }};
    ASSERT_STREQ(run.Exchange(kClientInit).Get("answer"), "ok");
    ASSERT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
    Message answer = run.Exchange(FirstDeal(c.bet));
    EXPECT_STREQ(answer.Get("command"), "FIRSTDEALANSWER");
    if (!c.errormsg) {
      EXPECT_STREQ(answer.Get("answer"), "ok");
      EXPECT_EQ(s.bet, CentsFromDollars(std::stod(c.bet)));
      EXPECT_DOUBLE_EQ(accountBalance, 3000.0 - std::stod(c.bet));
      // The checks below are for refused stakes only.
      continue;
    }
    EXPECT_STREQ(answer.Get("answer"), "fail");
    EXPECT_STREQ(answer.Get("errormsg"), c.errormsg);
    // A refused stake must not show the cards, though they are already dealt.
    EXPECT_EQ(answer.Get("FIRSTCARDS"), nullptr);
    EXPECT_EQ(run.Run(3), -2);
    // A NaN that got as far as the debit would turn the balance into NaN, hence the separate
    // check.
    EXPECT_TRUE(std::isfinite(accountBalance));
    EXPECT_DOUBLE_EQ(accountBalance, 3000.0);
    // An unreadable or invalid stake is refused before it is stored, unlike a debit that the
    // account refuses.
    EXPECT_EQ(s.bet, 0);
  }
}

TEST_F(PaiGowServerTest, MissingBetTagIsAnsweredWithoutAnAnswerTag) {
  Open();
  Message answer = h.Exchange(MessageText({{"command", "FIRSTDEAL"}}));
  EXPECT_STREQ(answer.Get("command"), "FIRSTDEALANSWER");
  // Other stake failures carry "fail" here; this one can be recognised by its errormsg alone.
  EXPECT_EQ(answer.Get("answer"), nullptr);
  EXPECT_STREQ(answer.Get("errormsg"), kNoBetTagText);
  EXPECT_EQ(h.Run(3), -2);
}

// The stake is stored as the bet before the debit is asked for; the refused
// debit ends the game with the balance untouched, and the saved record of the
// failed game holds that bet and still loads.
TEST_F(PaiGowServerTest, RefusedDebitIsAFailureNotADeal) {
  // The stake of 20 is within the limits, so it is the account that refuses it, not ReadStake.
  accountBalance = 10.0;
  Open();
  ExpectFailure(FirstDeal("20.000000"), "FIRSTDEALANSWER", kBetTooBigText);
  EXPECT_DOUBLE_EQ(accountBalance, 10.0);
  EXPECT_EQ(s.bet, 2000);
  // The server's copy of the balance must not be reduced when the debit fails.
  EXPECT_EQ(s.money, 1000);
  uint8_t bytes[kPaiGowRecordSize];
  WritePaiGowServerRecord(s, bytes);
  EXPECT_EQ(GetF64(bytes + 40), 20.0);
  PaiGowServerState loaded;
  // The record loads because the stake, though never debited, is whole cents within the limits.
  ASSERT_TRUE(ReadPaiGowServerRecord(bytes, sizeof bytes, &loaded));
  EXPECT_EQ(loaded.bet, 2000);
  EXPECT_EQ(h.Run(3), -2);
  EXPECT_DOUBLE_EQ(accountBalance, 10.0);
}

TEST_F(PaiGowServerTest, WholeBalanceCanBeStaked) {
  // Stake equal to balance is the edge case: 20 - 20 = 0 must be allowed.
  accountBalance = 20.0;
  Open();
  Message answer = h.Exchange(FirstDeal("20.000000"));
  EXPECT_STREQ(answer.Get("answer"), "ok");
  EXPECT_STREQ(answer.Get("MONEYLEFT"), "0.000000");
  EXPECT_DOUBLE_EQ(accountBalance, 0.0);
}

TEST_F(PaiGowServerTest, WrongCommandsInEachWaitState) {
  ExpectFailure(kBeginPlay, "CLIENTINITANSWER", "Got BEGINPLAY wanted CLIENTINIT");
}

TEST_F(PaiGowServerTest, WrongCommandForBeginPlay) {
  ASSERT_STREQ(h.Exchange(kClientInit).Get("answer"), "ok");
  Message answer = ExpectFailure(kEndPlay, "BEGINPLAYANSWER", "Got ENDPLAY wanted BEGINPLAY");
  // This answer names two commands, the expected one first and then the one received, with
  // "answer" in small letters.
  ASSERT_EQ(answer.Count("command"), 2);
  EXPECT_EQ(answer.tags[1].second, "ENDPLAYanswer");
}

TEST_F(PaiGowServerTest, WrongCommandInsteadOfTheDeal) {
  Open();
  // The answer is named after the received command. "CLIENTEXIT" is used because "ENDPLAY" would
  // be accepted at this point.
  ExpectFailure(kClientExit, "CLIENTEXITanswer", kExpectedFirstDealText);
}

TEST_F(PaiGowServerTest, WrongCommandInsteadOfTheSplit) {
  Open();
  ASSERT_STREQ(h.Exchange(FirstDeal("10")).Get("answer"), "ok");
  // While waiting for the split, the answer keeps its usual name and gives the general error text,
  // whatever command came.
  ExpectFailure(kEndPlay, "PLAYERDONEANSWER", kUnknownErrorText);
}

TEST_F(PaiGowServerTest, WrongCommandAfterTheShowdownAndAfterLeaving) {
  Open();
  SetHands("As Ah Kd Kc Qh Qd 3s", "9s 8h Jd 5c 4h 3d 2s");
  ASSERT_STREQ(h.Exchange(FirstDeal("10")).Get("answer"), "ok");
  ASSERT_STREQ(h.Exchange(PlayerDone("5,6")).Get("answer"), "ok");
  Message answer = ExpectFailure(kBeginPlay, "BEGINPLAYanswer", "Got BEGINPLAY wanted ENDPLAY");
  // After the showdown only the received command is named, so there is one tag and not two.
  EXPECT_EQ(answer.Count("command"), 1);

  // The first server has failed for good, so the state after leaving is tested on a second one.
  PaiGowServerState other;
  harness::ServerHarness run{[&other](CComm* c) { return PaiGowServerProtocol(&other, c, 1); }};
  ASSERT_STREQ(run.Exchange(kClientInit).Get("answer"), "ok");
  ASSERT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
  ASSERT_STREQ(run.Exchange(kEndPlay).Get("answer"), "ok");
  answer =
      harness::ExpectFailure(run, kBeginPlay, "BEGINPLAYanswer", "Got BEGINPLAY wanted CLIENTEXIT");
  EXPECT_EQ(answer.Count("command"), 1);
}

TEST_F(PaiGowServerTest, AccountFailureAtInitNamesTheCode) {
  // User 0 is unknown to the account: the limits cannot be read.
  harness::ServerHarness run{[this](CComm* c) { return PaiGowServerProtocol(&s, c, 0); }};
  // The text is the name of the account's error code, passed on to the client.
  harness::ExpectFailure(run, kClientInit, "CLIENTINITANSWER", "DB_INVALID_DATA_ERR");
}

TEST_F(PaiGowServerTest, IllegalSplitIsRefusedAsOftenAsSent) {
  Open();
  SetHands("As Kd 9h 7c 5s 4d 2h", "9s 8h Jd 5c 4h 3d 2s");
  ASSERT_STREQ(h.Exchange(FirstDeal("100")).Get("answer"), "ok");
  // With 1,2 in front, A-K stands before a nine-high hand, and with 1,3 A-9 stands before a
  // king-high one. The front hand may not outrank the back; the order of the two positions makes
  // no difference.
  for (const char* split : {"1,2", "2,1", "1,3"}) {  // A-K or A-9 over a king or a nine
    SCOPED_TRACE(split);
    Message answer = h.Exchange(PlayerDone(split));
    EXPECT_STREQ(answer.Get("command"), "PLAYERDONEANSWER");
    EXPECT_STREQ(answer.Get("answer"), "cardfail");
    // Only the command and the answer are sent, so the banker's cards stay hidden while the player
    // may still choose.
    EXPECT_EQ(answer.tags.size(), 2u);
    // The server waits again with the same cards and stake, so the player can send another split
    // without a new debit.
    EXPECT_EQ(s.state, kWaitPlayerDone);
    EXPECT_EQ(s.bet, 10000);
    EXPECT_EQ(s.playerCards[0], test::CardCode("As"));
  }
  EXPECT_DOUBLE_EQ(accountBalance, 2900.0);
  // K-9 in front and ace high behind is legal and beats the banker's 9-8 and jack high: 2900 + 195
  // = 3095.
  EXPECT_STREQ(h.Exchange(PlayerDone("3,2")).Get("answer"), "ok");
  EXPECT_DOUBLE_EQ(accountBalance, 3095.0);
}

TEST_F(PaiGowServerTest, MalformedPositionsAreTheFailureAnswer) {
  // Covers the missing tag, too few or too many numbers, positions outside 1..7, equal positions,
  // stray characters and spaces, and a number too large for 32 bits.
  const char* values[] = {nullptr, "",     "1",   "1,",   ",2",   "1,2,3", "0,2",           "8,1",
                          "3,3",   "-1,2", "a,b", "1,2x", " 1,2", "1, 2",  "99999999999,1", "1;2"};
  for (const char* value : values) {
    SCOPED_TRACE(value ? value : "(no tag)");
    s = PaiGowServerState{};
    accountBalance = 3000.0;
    harness::ServerHarness run{[this](CComm* ch) { return PaiGowServerProtocol(&s, ch, 1); }};
    ASSERT_STREQ(run.Exchange(kClientInit).Get("answer"), "ok");
    ASSERT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
    ASSERT_STREQ(run.Exchange(FirstDeal("10")).Get("answer"), "ok");
    const std::string text = value ? PlayerDone(value) : MessageText({{"command", "PLAYERDONE"}});
    harness::ExpectFailure(run, text, "PLAYERDONEANSWER", kUnknownErrorText);
    // Malformed positions end the game after the debit, so the stake of 10 stays off the balance,
    // unlike an illegal split, which can be sent again.
    EXPECT_DOUBLE_EQ(accountBalance, 2990.0);
  }
}

TEST_F(PaiGowServerTest, AnswerIsOfferedAgainUntilTaken) {
  // The client does not take the answer at first; the server must keep it and offer the same one
  // later, without handling the command again.
  harness::ExpectAnswerRefused(h, kClientInit);
  EXPECT_STREQ(h.NextAnswer().Get("command"), "CLIENTINITANSWER");
  EXPECT_EQ(s.state, kWaitBeginPlay);
}

TEST(PaiGowReadersTest, SecondCards) {
  int32_t a = 0, b = 0;
  ASSERT_TRUE(ReadSecondCards("1,7", &a, &b));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 7);
  // A leading zero is accepted, since only digits count, while a sign is not.
  ASSERT_TRUE(ReadSecondCards("07,3", &a, &b));
  EXPECT_EQ(a, 7);
  EXPECT_FALSE(ReadSecondCards("+1,2", &a, &b));
}

}  // namespace
}  // namespace pai_gow
