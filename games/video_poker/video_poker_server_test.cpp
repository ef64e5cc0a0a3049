// The Video Poker server protocol driven by a scripted client: a whole
// session of several rounds with stacked decks, the deal and draw order of
// the generator, every failure answer and what it forfeits.
#include "games/video_poker/video_poker_server.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "games/video_poker/video_poker_server_test_support.h"
#include "platform/platform.h"
#include "shell/account/account.h"
#include "tests/server_harness/server_harness.h"

namespace video_poker {
namespace {

using harness::Message;
using harness::MessageText;
using namespace video_poker::test;
using Names = std::vector<std::string>;

// Sends request texts through a harness to VideoPokerServerProtocol and checks each answer
// together with the state record and the global accountBalance. A round runs BEGINPLAY, an
// optional FIRSTDEAL with its FINALDEAL, then ENDPLAY; the stake is set at the deal and booked at
// the draw. Tests replace the deck or spoil the record between requests, which works because the
// protocol reads the same record on its next step. Cases that end in a failure each get a server
// of their own, since a failed one keeps returning -2.
const Names kDealTags = {"command", "answer", "WONNR", "CARD1", "TYPE", "VALUE",
                         "CARD2",   "TYPE",   "VALUE", "CARD3", "TYPE", "VALUE",
                         "CARD4",   "TYPE",   "VALUE", "CARD5", "TYPE", "VALUE"};
// The order counts as much as the names: WONNR follows the cards here but precedes them in the
// deal's answer. TYPE and VALUE repeat for each card, so only their position ties them to one.
const Names kDrawTags = {"command", "answer", "CARD1", "TYPE",  "VALUE",    "CARD2",    "TYPE",
                         "VALUE",   "CARD3",  "TYPE",  "VALUE", "CARD4",    "TYPE",     "VALUE",
                         "CARD5",   "TYPE",   "VALUE", "WONNR", "MONEYWON", "MONEYLEFT"};

// A server of its own for one case of a table.
struct Fresh {
  // Declared before the harness because members are built in order and destroyed in reverse, so
  // the record outlives the callback that points to it.
  VideoPokerServerState st;
  // The callback captures this, so a Fresh must stay where it was built; a copy would still drive
  // the record of the first one.
  harness::ServerHarness run{[this](CComm* ch) { return VideoPokerServerProtocol(&st, ch, 1); }};
};

// A fresh server with the round begun: "CLIENTINIT" and "BEGINPLAY" answered.
struct Begun : Fresh {
  // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot be
  // used in a constructor. A failed start is reported, but the case goes on.
  Begun() {
    EXPECT_STREQ(run.Exchange(kClientInit).Get("answer"), "ok");
    EXPECT_STREQ(run.Exchange(kBeginPlay).Get("answer"), "ok");
  }
};

class VideoPokerServerTest : public ::testing::Test {
 protected:
  // The balance is a global in dollars that outlives a test, so each one resets it; the expected
  // amounts below are worked from 3000.
  void SetUp() override { accountBalance = 3000.0; }

  // A fatal assertion here leaves only this helper, not the test that called it.
  void Open() {
    Message init = h.Exchange(kClientInit);
    ASSERT_STREQ(init.Get("command"), "CLIENTINITANSWER");
    ASSERT_STREQ(init.Get("answer"), "ok");
  }
  // "BEGINPLAY", then the deck stacked so that these cards come first.
  void Begin(const Names& top) {
    Message begin = h.Exchange(kBeginPlay);
    ASSERT_EQ(TagNames(begin), (Names{"command", "answer"}));
    ASSERT_STREQ(begin.Get("command"), "BEGINPLAYANSWER");
    ASSERT_STREQ(begin.Get("answer"), "ok");
    // Must come after the answer to BEGINPLAY, because that request shuffles the deck and would
    // overwrite cards stacked earlier.
    s.deck = StackedDeck(top);
  }
  // Returns the answer, so it can use only EXPECT: ASSERT needs a void function. The error text is
  // added to the report when there is one, and the empty string keeps a null pointer out of the
  // stream.
  Message Deal(const char* coins, const char* coinValue) {
    Message answer = h.Exchange(FirstDeal(coins, coinValue));
    EXPECT_STREQ(answer.Get("command"), "FIRSTDEALANSWER");
    EXPECT_STREQ(answer.Get("answer"), "ok")
        << (answer.Get("errormsg") ? answer.Get("errormsg") : "");
    EXPECT_EQ(TagNames(answer), kDealTags);
    return answer;
  }
  Message Draw(const char* holds) {
    Message answer = h.Exchange(FinalDeal(holds));
    EXPECT_STREQ(answer.Get("command"), "FINALDEALANSWER");
    EXPECT_STREQ(answer.Get("answer"), "ok")
        << (answer.Get("errormsg") ? answer.Get("errormsg") : "");
    EXPECT_EQ(TagNames(answer), kDrawTags);
    return answer;
  }
  void End() {
    Message end = h.Exchange(kEndPlay);
    EXPECT_STREQ(end.Get("command"), "ENDPLAYANSWER");
    EXPECT_STREQ(end.Get("answer"), "ok");
  }

  VideoPokerServerState s;
  // The callback holds the fixture's address and passes the record on each step, so a test may
  // change s between exchanges and the server sees it.
  harness::ServerHarness h{[this](CComm* c) { return VideoPokerServerProtocol(&s, c, 1); }};
};

TEST_F(VideoPokerServerTest, WholeSessionOfThreeRoundsThenExit) {
  Message init = h.Exchange(kClientInit);
  EXPECT_EQ(TagNames(init), (Names{"command", "answer", "MONEYAMOUNT"}));
  EXPECT_STREQ(init.Get("MONEYAMOUNT"), "3000.000000");

  // Five coins of $1: a pair of jacks dealt, two more jacks drawn.
  Begin({"JS", "JD", "2H", "3C", "9S", "JH", "JC", "4D"});
  // BET counts coins and is not an amount of money: 5 coins at $1.00 give the stake of 500 cents
  // checked below.
  Message deal = Deal("5.000000", "1.000000");
  EXPECT_STREQ(deal.Get("WONNR"), "1");
  EXPECT_EQ(CardsOf(deal), (Names{"JS", "JD", "2H", "3C", "9S"}));
  EXPECT_EQ(s.stake, 500);
  EXPECT_DOUBLE_EQ(accountBalance, 3000.0);  // nothing is debited at the deal
  Message draw = Draw("yynnn");
  // Held cards keep their places and the drawn ones fill the gaps from left to right: JH, JC and
  // 4D go to places 3, 4 and 5.
  EXPECT_EQ(CardsOf(draw), (Names{"JS", "JD", "JH", "JC", "4D"}));
  EXPECT_STREQ(draw.Get("WONNR"), "7");
  EXPECT_STREQ(draw.Get("MONEYWON"), "100.000000");
  // The stake is taken and the win added in one booking: 3000 - 5 + 100 = 3095.
  EXPECT_STREQ(draw.Get("MONEYLEFT"), "3095.000000");
  // Cleared once booked, so a later failure in the same round has nothing left to forfeit.
  EXPECT_EQ(s.stake, 0);
  End();

  // One coin of $0.25 and a pair of queens: won the stake back, nothing booked.
  Begin({"QS", "QD", "5H", "8C", "2S", "3D", "6H", "9C"});
  EXPECT_STREQ(Deal("1.000000", "0.250000").Get("WONNR"), "1");
  draw = Draw("yynnn");
  EXPECT_EQ(CardsOf(draw), (Names{"QS", "QD", "3D", "6H", "9C"}));
  EXPECT_STREQ(draw.Get("WONNR"), "1");
  EXPECT_STREQ(draw.Get("MONEYWON"), "0.250000");
  // The win equals the stake, 0.25 - 0.25 = 0, so the balance stays where the first round left it.
  EXPECT_STREQ(draw.Get("MONEYLEFT"), "3095.000000");
  End();

  // Three coins of $5, all five thrown away for nothing: $15 lost.
  Begin({"2S", "4D", "6H", "8C", "TS", "KD", "3C", "7H", "9S", "JD"});
  EXPECT_STREQ(Deal("3.000000", "5.000000").Get("WONNR"), "0");
  draw = Draw("nnnnn");
  EXPECT_EQ(CardsOf(draw), (Names{"KD", "3C", "7H", "9S", "JD"}));
  EXPECT_STREQ(draw.Get("WONNR"), "0");
  EXPECT_STREQ(draw.Get("MONEYWON"), "0.000000");
  // 3 coins at $5 with no win: 3095 - 15 = 3080.
  EXPECT_STREQ(draw.Get("MONEYLEFT"), "3080.000000");
  EXPECT_DOUBLE_EQ(accountBalance, 3080.0);
  End();

  // The player leaves while betting is open.
  Begin({});
  End();
  EXPECT_EQ(TagNames(harness::ExpectClientExit(h)), (Names{"command", "answer"}));
  EXPECT_EQ(s.state, kEnded);
  // An ended session returns -1, apart from the -2 of a failed one and the 0 of one still running.
  EXPECT_EQ(h.Run(1), -1);
}

TEST_F(VideoPokerServerTest, RoyalFlushOnFiveCoinsOfFiveHeldWhole) {
  Open();
  Begin({"TH", "JH", "QH", "KH", "AH"});
  EXPECT_STREQ(Deal("5", "5").Get("WONNR"), "9");
  Message draw = Draw("yyyyy");
  EXPECT_EQ(CardsOf(draw), (Names{"TH", "JH", "QH", "KH", "AH"}));
  // 52 cards less the five dealt; a draw that replaced a held card would leave fewer.
  EXPECT_EQ(s.deck.count, 47);  // nothing replaced
  EXPECT_STREQ(draw.Get("WONNR"), "9");
  EXPECT_STREQ(draw.Get("MONEYWON"), "25000.000000");
  // 3000 - 25 staked + 25000 won = 27975.
  EXPECT_STREQ(draw.Get("MONEYLEFT"), "27975.000000");
}

TEST_F(VideoPokerServerTest, DealAndDrawTakeTheShuffledDeckFromTheTop) {
  Open();
  const unsigned seed = 20240611;
  CrtSrand(seed);
  ASSERT_STREQ(h.Exchange(kBeginPlay).Get("answer"), "ok");
  // The same seed again makes the local shuffle repeat the one BEGINPLAY just made. Anything else
  // that took a number from the generator between seeding and shuffling would break the match.
  CrtSrand(seed);
  CardHand expected;
  ASSERT_EQ(ShuffleDeck(&expected), 1);
  auto name = [&expected](int slot) {
    return NameOf(expected.cards[slot].suit, expected.cards[slot].value);
  };

  // The top of the deck is its highest filled slot: with 52 cards the deal takes slots 51 down to
  // 47, which leaves 46 and 45 for the two replacements.
  EXPECT_EQ(CardsOf(Deal("2", "1")), (Names{name(51), name(50), name(49), name(48), name(47)}));
  // Cards 2 and 4 are replaced, card 2 first.
  EXPECT_EQ(CardsOf(Draw("ynyny")), (Names{name(51), name(46), name(49), name(45), name(47)}));
  EXPECT_EQ(s.deck.count, 45);
}

TEST_F(VideoPokerServerTest, StakeUpToTheRecordedBalance) {
  // Pairs on either side of the limit: a stake equal to the balance is accepted, 5 x 0.25 = 1.25
  // against 1.25, and one above it is refused, 5 x 5 = 25 against 24.75.
  const struct {
    double balance;
    const char* coins;
    const char* coinValue;
    bool accepted;
  } cases[] = {
      {5.0, "1", "5", true},     {4.99, "1", "5", false}, {1.25, "5", "0.25", true},
      {1.0, "5", "0.25", false}, {25.0, "5", "5", true},  {24.75, "5", "5", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " " + c.coins + " x " + c.coinValue);
    accountBalance = c.balance;
    Begun b;
    auto& run = b.run;
    Message answer = run.Exchange(FirstDeal(c.coins, c.coinValue));
    EXPECT_STREQ(answer.Get("answer"), c.accepted ? "ok" : "fail");
    if (!c.accepted) {
      EXPECT_STREQ(answer.Get("errormsg"), kInvalidBetText);
    }
    // Holds for accepted deals too, as the deal only records the stake.
    EXPECT_DOUBLE_EQ(accountBalance, c.balance);
  }
}

// A refused deal never has a stake: the failure forfeits nothing.
TEST_F(VideoPokerServerTest, RefusedDealsAnswerTheirTextAndForfeitNothing) {
  struct Case {
    const char* what;
    std::string request;
    const char* errormsg;
    std::function<void(VideoPokerServerState&)> spoil;
  };
  // Built by hand because FirstDeal writes both tags.
  const auto noCoinValue = MessageText({{"command", "FIRSTDEAL"}, {"BET", "1.000000"}});
  const auto noBet = MessageText({{"command", "FIRSTDEAL"}, {"COINVALUE", "1.000000"}});
  // The expected text tells how far the request got. "3coins" is refused as data because the whole
  // text must be a number, while "nan" and "inf" do parse and are stopped by the value check. NaN
  // needs its own case since every ordered comparison with it is false.
  const Case cases[] = {
      {"no bet tag", noBet, kNoBetTagText, {}},
      {"bet not a number", FirstDeal("x", "1"), kNoBetDataText, {}},
      {"bet with trailing text", FirstDeal("3coins", "1"), kNoBetDataText, {}},
      {"bet empty", FirstDeal("", "1"), kNoBetDataText, {}},
      {"six coins", FirstDeal("6", "1"), kInvalidBetText, {}},
      {"no coins", FirstDeal("0", "1"), kInvalidBetText, {}},
      {"half a coin", FirstDeal("0.5", "1"), kInvalidBetText, {}},
      {"two and a half coins", FirstDeal("2.5", "1"), kInvalidBetText, {}},
      {"negative coins", FirstDeal("-1", "1"), kInvalidBetText, {}},
      {"nan coins", FirstDeal("nan", "1"), kInvalidBetText, {}},
      {"infinite coins", FirstDeal("inf", "1"), kInvalidBetText, {}},
      {"no coin value tag", noCoinValue, kNoCoinValueTagText, {}},
      {"coin value not a number", FirstDeal("1", "abc"), kNoCoinValueDataText, {}},
      {"coin value 0.5", FirstDeal("1", "0.5"), kInvalidCoinValueText, {}},
      {"coin value nan", FirstDeal("1", "nan"), kInvalidCoinValueText, {}},
      {"coin value inf", FirstDeal("1", "inf"), kInvalidCoinValueText, {}},
      {"coin value negative", FirstDeal("1", "-1"), kInvalidCoinValueText, {}},
      {"short deck", FirstDeal("5", "1"), kFirstDealDeckText,
       [](VideoPokerServerState& st) { st.deck.count = 51; }},
      {"unreadable card", FirstDeal("5", "1"), kTakeCardText,
       [](VideoPokerServerState& st) {
         // Slot 49 is the third card dealt, after 51 and 50, so the deal fails partway through the
         // hand.
         st.deck.cards[49] = Card{0, 0};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    accountBalance = 3000.0;
    Begun b;
    // Binds to the two members inherited from Fresh; this compiles only while Begun adds no data
    // member of its own.
    auto& [st, run] = b;
    // An empty std::function tests false, and calling it would throw.
    if (c.spoil) c.spoil(st);
    Message answer = harness::ExpectFailure(run, c.request, "FIRSTDEALANSWER", c.errormsg);
    EXPECT_EQ(TagNames(answer), (Names{"command", "answer", "errormsg"}));
    EXPECT_EQ(st.state, kFailed);
    EXPECT_EQ(st.stake, 0);
    EXPECT_DOUBLE_EQ(accountBalance, 3000.0);
  }
}

// A failure between the deal and the draw's booking forfeits the stake of
// five $1 coins.
TEST_F(VideoPokerServerTest, FailedDrawsAnswerTheirTextAndForfeitTheStake) {
  struct Case {
    const char* what;
    std::string request;
    const char* command;
    const char* errormsg;
    std::function<void(VideoPokerServerState&)> spoil;
    double balanceAfter;
  };
  const auto noHold3 = MessageText({{"command", "FINALDEAL"},
                                    {"HOLD1", "yes"},
                                    {"HOLD2", "no"},
                                    {"HOLD4", "no"},
                                    {"HOLD5", "no"}});
  // Each spoiling aims at one check. Holding all five cards keeps the deck out of the money cases;
  // a stake of 600 at 100 cents a coin makes six coins, and the forfeit follows the changed stake:
  // 3000 - 6 = 2994. The deck of 46 is one short of the 47 left by a deal, and slot 46 is the
  // first card a draw takes.
  const Case cases[] = {
      {"missing hold tag", noHold3, "FINALDEALANSWER", "Can't find tag HOLD3", {}, 2995.0},
      {"short deck", FinalDeal("nnnnn"), "FINALDEALANSWER", kFinalDealDeckText,
       [](VideoPokerServerState& st) { st.deck.count = 46; }, 2995.0},
      {"no coin value", FinalDeal("yyyyy"), "FINALDEALANSWER", kFinalDealMoneyText,
       [](VideoPokerServerState& st) { st.coinValue = 0; }, 2995.0},
      {"six coins staked", FinalDeal("yyyyy"), "FINALDEALANSWER", kFinalDealMoneyText,
       [](VideoPokerServerState& st) { st.stake = 600; }, 2994.0},
      {"unreadable card", FinalDeal("yyyyn"), "FINALDEALANSWER", kTakeCardText,
       // clang-format off
       [](VideoPokerServerState& st) { st.deck.cards[46] = Card{0, 0}; }, 2995.0},
      {"another request", FirstDeal("1", "1"), "FIRSTDEALanswer", kExpectedFinalDealText, {}, 2995.0},
      // clang-format on
      // The balance fell below the loss since the deal: nothing can be booked.
      {"account refuses the loss", FinalDeal("nnnnn"), "FINALDEALANSWER", "DB_NOT_ENOUGH_MONEY_ERR",
       [](VideoPokerServerState&) { accountBalance = 2.0; }, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    accountBalance = 3000.0;
    Begun b;
    auto& [st, run] = b;
    // Neither the dealt hand nor the five cards below it win, so a full draw is a plain loss of
    // $5, which the case of the refusing account relies on.
    st.deck = StackedDeck({"2S", "4D", "6H", "8C", "TS", "3D", "5H", "7C", "9D", "JC"});
    ASSERT_STREQ(run.Exchange(FirstDeal("5", "1")).Get("answer"), "ok");
    // Only after the deal has succeeded, so that the failure falls while a stake is open.
    if (c.spoil) c.spoil(st);
    Message answer = harness::ExpectFailure(run, c.request, c.command, c.errormsg);
    EXPECT_EQ(TagNames(answer), (Names{"command", "answer", "errormsg"}));
    EXPECT_EQ(st.stake, 0);
    EXPECT_DOUBLE_EQ(accountBalance, c.balanceAfter);
  }
}

TEST_F(VideoPokerServerTest, WrongCommandsInTheWaitStates) {
  const std::string deal = FirstDeal("1", "1");
  const std::string draw = FinalDeal("nnnnn");
  struct Case {
    Names before;  // requests answered "ok" first
    std::string request;
    // An answer can carry two command tags: the one the wait state had begun, then the refused
    // request's name with a lowercase "answer". While waiting for a deal only the second appears.
    Names commands;
    const char* errormsg;
  };
  const Case cases[] = {
      {{}, kBeginPlay, {"CLIENTINITANSWER", "BEGINPLAYanswer"}, "Got BEGINPLAY wanted CLIENTINIT"},
      {{kClientInit},
       deal,
       {"BEGINPLAYANSWER", "FIRSTDEALanswer"},
       "Got FIRSTDEAL wanted BEGINPLAY"},
      {{kClientInit, kBeginPlay}, draw, {"FINALDEALanswer"}, kExpectedDealOrEndText},
      {{kClientInit, kBeginPlay}, kClientExit, {"CLIENTEXITanswer"}, kExpectedDealOrEndText},
      // After the draw the round is booked: the failure forfeits nothing more.
      {{kClientInit, kBeginPlay, deal, draw},
       kBeginPlay,
       {"ENDPLAYANSWER", "BEGINPLAYanswer"},
       "Got BEGINPLAY wanted ENDPLAY"},
      {{kClientInit, kBeginPlay, kEndPlay},
       kBeginPlay,
       {"CLIENTEXITANSWER", "BEGINPLAYanswer"},
       "Got BEGINPLAY wanted CLIENTEXIT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errormsg);
    accountBalance = 3000.0;
    // Not Begun, because some cases go wrong before BEGINPLAY.
    Fresh f;
    auto& [st, run] = f;
    for (const std::string& request : c.before) {
      if (request == deal)
        st.deck = StackedDeck({"2S", "4D", "6H", "8C", "TS", "3S", "5D", "7H", "9C", "JS"});
      ASSERT_STREQ(run.Exchange(request).Get("answer"), "ok");
    }
    // Taken after the opening requests: the case that plays a losing draw has already booked its
    // $1, so 2999 is what must remain.
    const double before = accountBalance;
    Message answer = run.Exchange(c.request);
    Names commands;
    // Goes through all tags, since a single lookup by name could not show both commands and their
    // order.
    for (const auto& tag : answer.tags)
      if (tag.first == "command") commands.push_back(tag.second);
    EXPECT_EQ(commands, c.commands);
    EXPECT_STREQ(answer.Get("answer"), "fail");
    EXPECT_STREQ(answer.Get("errormsg"), c.errormsg);
    EXPECT_EQ(run.Run(3), -2);
    // A second call checks that the failure lasts and the server does not start over.
    EXPECT_EQ(run.Run(1), -2);
    EXPECT_DOUBLE_EQ(accountBalance, before);
  }
}

TEST_F(VideoPokerServerTest, AnswerIsOfferedAgainUntilTaken) {
  Open();
  Begin({"2S", "4D", "6H", "8C", "TS"});
  h.link().accepting = false;
  ASSERT_TRUE(h.Deliver(FirstDeal("1", "1")));
  // Zero means the server is still running: a refused send is neither an end nor a failure.
  EXPECT_EQ(h.Run(5), 0);
  EXPECT_GE(h.link().refused, 3);
  EXPECT_EQ(s.state, kSendDeal);
  EXPECT_GE(h.link().wakeUpRetries, 5);
  h.link().accepting = true;
  EXPECT_STREQ(h.NextAnswer().Get("command"), "FIRSTDEALANSWER");
  EXPECT_EQ(s.state, kWaitFinalDeal);
  // 52 - 5 = 47; dealing again on each retry would have taken five more cards every time.
  EXPECT_EQ(s.deck.count, 47);  // the deal ran once
}

TEST_F(VideoPokerServerTest, UnknownStateEndsAsAFailure) {
  // Set directly in the record, and no request is sent: the failure must come from the state
  // alone.
  s.state = 17;
  EXPECT_EQ(h.Run(1), -2);
  EXPECT_EQ(s.state, kFailed);
}

}  // namespace
}  // namespace video_poker
