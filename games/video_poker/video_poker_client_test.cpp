// The Video Poker client protocol: whole rounds against a scripted server
// with the meters adding up to the server's balance, the deal that needs a
// coin, the quit that waits for betting, every failure text with its fatal
// box, the meters through a restore (a zero meter and amounts a float cannot
// hold), and many rounds against the real Video Poker server.
#include "games/video_poker/video_poker_client.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "games/video_poker/video_poker_server.h"
#include "games/video_poker/video_poker_server_test_support.h"
#include "games/video_poker/video_poker_view.h"
#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/frame/options.h"
#include "shell/kits/chip_values.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "tests/server_harness/client_failures.h"
#include "tests/server_harness/client_harness.h"
#include "tests/server_harness/recorded_output.h"
#include "tests/server_harness/server_answers.h"
#include "tests/server_harness/server_harness.h"

namespace video_poker {
namespace {

using harness::BoxCount;
using harness::FailAnswer;
using harness::InitAnswer;
using harness::Message;
using harness::MessageText;
using harness::OkAnswer;
using harness::OkTags;
using harness::Tags;
using harness::TagsText;
using harness::WithoutTag;
using harness::WithTag;
using State = VideoPokerClientState;

// Cards by name ("KS", "3D", "TC"), each behind its marker.
void AddCards(Tags* t, const std::vector<std::string>& names) {
  static const char* kSuitNames[] = {"DIAMOND", "HEART", "CLUB", "SPADE"};
  for (size_t i = 0; i < names.size(); ++i) {
    const Card c = test::CardOf(names[i]);
    t->push_back({"CARD" + std::to_string(i + 1), ""});
    t->push_back({"TYPE", kSuitNames[c.suit]});
    t->push_back({"VALUE", std::to_string(c.value)});
  }
}
Tags DealTags(const std::vector<std::string>& cards, const char* wonClass) {
  Tags t = OkTags("FIRSTDEALANSWER");
  t.push_back({"WONNR", wonClass});
  AddCards(&t, cards);
  return t;
}
Tags DrawTags(const std::vector<std::string>& cards, const char* wonClass, const char* won,
              const char* left) {
  Tags t = OkTags("FINALDEALANSWER");
  AddCards(&t, cards);
  t.push_back({"WONNR", wonClass});
  t.push_back({"MONEYWON", won});
  t.push_back({"MONEYLEFT", left});
  return t;
}

// What the protocol asked of the view; every step finishes at once.
struct ViewLog {
  std::vector<std::pair<int32_t, int32_t>> payTable;  // coins, won class
  std::vector<CardFlip> flips;
  int cashAnimations = 0;
  int cardsDrawn = 0;
  int handsCleared = 0;
  std::vector<Cents> coinValues;
};
ViewLog* viewLog = nullptr;

VideoPokerView RecordingView() {
  VideoPokerView v = FirstVideoPokerView();
  v.payTableHighlight = [](int32_t coins, int32_t wonClass) {
    viewLog->payTable.push_back({coins, wonClass});
  };
  v.flipStep = [](VideoPokerClientState*, CardFlip flip) {
    viewLog->flips.push_back(flip);
    return 1;
  };
  v.startCashAnimation = [] { ++viewLog->cashAnimations; };
  v.drawCard = [](const VideoPokerClientState*, int) { ++viewLog->cardsDrawn; };
  v.clearHand = [](const VideoPokerClientState*, int) {
    ++viewLog->handsCleared;
    return 1;
  };
  v.showCoinValue = [](Cents value) { viewLog->coinValues.push_back(value); };
  return v;
}

std::vector<btnLog> Entries(CBtnLogList& list) {
  std::vector<btnLog> entries;
  for (list.Rewind(); list.HasCursor(); list.Next()) {
    entries.push_back(*static_cast<btnLog*>(list.GetAtCursor()));
  }
  return entries;
}

class ClientMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(buttons_, 0, sizeof buttons_);
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons_;
    buttonForm.size = kVideoPokerButtons;
    buttonForm.chipFirst = kFirstInsertButton;
    buttonForm.chipLast = kLastInsertButton;
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 0;
    coinValue = 100;
    platform::ClearRecordedBoxes();
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    btnPlaybackClient.received = 0;
    btnPlaybackClient.ending = 0;
    viewLog = &log_;
    videoPokerView = RecordingView();
    s = NewVideoPokerClientState();
    ASSERT_NE(s, nullptr);
  }
  void TearDown() override {
    DeleteClientState(s);
    s = nullptr;
    videoPokerView = FirstVideoPokerView();
    viewLog = nullptr;
    buttonForm = ButtonTableForm{};
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    coinValue = 100;
  }

  bool Enabled(int id) const { return buttons_[id].enabled != 0; }

  // The player's money operations as the machine's buttons make them.
  void Insert(Cents amount) {
    ASSERT_EQ(bettingOpen, 1);
    ASSERT_TRUE(InsertMoney(&s->meters, amount));
    UpdateBetButtons(*s);
    ShowMeters(*s);
  }
  void Bet(int32_t coins) {
    ASSERT_EQ(bettingOpen, 1);
    ASSERT_EQ(AddCoins(&s->meters, coins, coinValue), coins);
    UpdateBetButtons(*s);
    ShowMeters(*s);
  }

  ButtonEntry buttons_[kVideoPokerButtons];
  ViewLog log_;
  VideoPokerClientState* s = nullptr;
};

// The client on a channel whose link keeps what it sends; the test plays the
// server by handing texts to the channel.
class ClientProtocol : public ClientMachine, public harness::ScriptedServer {
 protected:
  ClientProtocol() : ScriptedServer(harness::ClientOf(VideoPokerClientProtocol, s)) {}
  // Through "CLIENTINIT" and "BEGINPLAY" into the first frame of betting.
  void OpenBetting(const char* money = "100.000000") {
    Open(InitAnswer(money), OkAnswer("BEGINPLAYANSWER"), State::kBetting);
    Step();
  }
};

TEST_F(ClientProtocol, ARoundOfInsertBetHoldAndDrawAddsUpToTheServersBalance) {
  OpenBetting();
  EXPECT_EQ(s->meters.balance, 10000);
  EXPECT_STREQ(savedStatusText, "Choose!");
  EXPECT_TRUE(Enabled(kExitButton));
  EXPECT_FALSE(Enabled(kDealButton));
  EXPECT_FALSE(Enabled(kBetOneButton));           // no credits yet
  EXPECT_TRUE(Enabled(kFirstInsertButton + 3));   // $100 covered
  EXPECT_FALSE(Enabled(kFirstInsertButton + 4));  // $500 not
  EXPECT_TRUE(Enabled(kFirstCoinValueButton));
  // The four meter values are logged right after "BEGINPLAYANSWER".
  const std::vector<btnLog> logged = Entries(btnLogClient);
  ASSERT_EQ(logged.size(), 4u);
  EXPECT_EQ(logged[0].button, kBetCoinsValueButton);
  EXPECT_EQ(logged[1].button, kCreditsValueButton);
  EXPECT_EQ(logged[2].button, kCoinValueValueButton);
  EXPECT_EQ(logged[2].value, 1.0f);
  EXPECT_EQ(logged[3].button, kBalanceValueButton);
  EXPECT_EQ(logged[3].value, 100.0f);

  // Balance 100, Insert $25, 5 coins of $1: balance 75, credits 20, bet 5.
  Insert(2500);
  Bet(5);
  EXPECT_EQ(s->meters.balance, 7500);
  EXPECT_EQ(s->meters.credits, 2000);
  EXPECT_EQ(s->meters.betCoins, 5);
  EXPECT_EQ(ShownServerBalance(*s), 10000);
  EXPECT_TRUE(Enabled(kDealButton));
  EXPECT_FALSE(Enabled(kBetMaxButton));  // five are bet
  EXPECT_TRUE(Enabled(kCashOutButton));

  RequestAction(s, 'D');
  Message deal = Sent();
  ASSERT_STREQ(deal.Get("command"), "FIRSTDEAL");
  EXPECT_STREQ(deal.Get("BET"), "5.000000");
  EXPECT_STREQ(deal.Get("COINVALUE"), "1.000000");
  EXPECT_EQ(bettingOpen, 0);
  EXPECT_FALSE(Enabled(kExitButton));
  Deliver(TagsText(DealTags({"KS", "KH", "3D", "3C", "7S"}, "2")));
  RunTo(State::kHolding);
  EXPECT_EQ(s->wonClass, kTwoPair);
  EXPECT_EQ(s->cards[0].card.value, 13);
  EXPECT_EQ(s->cards[0].card.suit, 3);
  EXPECT_EQ(s->cards[4].held, 0);
  // "WONNR" of the dealt hand lights its row during the hold phase.
  ASSERT_FALSE(log_.payTable.empty());
  EXPECT_EQ(log_.payTable.back(), (std::pair<int32_t, int32_t>{5, kTwoPair}));
  EXPECT_EQ(log_.flips, (std::vector<CardFlip>{CardFlip::kFaceUp}));
  EXPECT_STREQ(savedStatusText, "Hold and Deal...");
  for (int id = kFirstHoldButton; id <= kLastHoldButton; ++id) EXPECT_TRUE(Enabled(id));
  EXPECT_TRUE(Enabled(kDealButton));
  EXPECT_FALSE(Enabled(kExitButton));

  // Hold the two pairs; the fifth card is held and let go again.
  for (char c : {'1', '2', '3', '4', '5'}) RequestAction(s, c);
  Step();
  RequestAction(s, '5');
  Step();
  EXPECT_EQ(log_.cardsDrawn, 6);
  EXPECT_EQ(s->cards[3].held, 1);
  EXPECT_EQ(s->cards[4].held, 0);
  RequestAction(s, 'D');
  Message draw = Sent();
  ASSERT_STREQ(draw.Get("command"), "FINALDEAL");
  EXPECT_STREQ(draw.Get("HOLD1"), "yes");
  EXPECT_STREQ(draw.Get("HOLD4"), "yes");
  EXPECT_STREQ(draw.Get("HOLD5"), "no");
  EXPECT_EQ(s->flipPositions[4], 0);  // the only card not held turns first
  EXPECT_EQ(s->flipPositions[0], 1032);

  // A full house pays 35 and leaves 130: credits 55, balance 75.
  casinoCfg.animations = 1;
  Deliver(TagsText(DrawTags({"KS", "KH", "3D", "3C", "KD"}, "6", "35.000000", "130.000000")));
  RunTo(State::kSendEnd);
  EXPECT_EQ(s->meters.credits, 5500);
  EXPECT_EQ(s->meters.balance, 7500);
  EXPECT_EQ(s->moneyWon, 3500);
  EXPECT_EQ(ShownServerBalance(*s), 13000);
  EXPECT_EQ(s->wonClass, kFullHouse);
  EXPECT_EQ(s->cards[4].card.value, 13);
  for (const HeldCard& card : s->cards) EXPECT_EQ(card.held, 0);
  EXPECT_EQ(log_.payTable.back(), (std::pair<int32_t, int32_t>{5, kFullHouse}));
  EXPECT_EQ(log_.cashAnimations, 1);
  EXPECT_EQ(log_.flips,
            (std::vector<CardFlip>{CardFlip::kFaceUp, CardFlip::kTurnDown, CardFlip::kFaceUp}));

  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  EXPECT_EQ(s->lastRoundCoins, 5);
  EXPECT_EQ(s->meters.betCoins, 0);
  EXPECT_EQ(ShownServerBalance(*s), 13000);
  EXPECT_EQ(clientStepCounter, 2);  // counted afresh from "BEGINPLAY": begun, sent

  // The player leaves at the next bet; the credits are still the account's.
  Deliver(OkAnswer("BEGINPLAYANSWER"));
  RunTo(State::kBetting);
  Step();
  s->quitRequest = 1;
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  EXPECT_EQ(bettingOpen, 0);
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "CLIENTEXIT");
  Deliver(OkAnswer("CLIENTEXITANSWER"));
  EXPECT_EQ(RunToCode(5), -1);
  EXPECT_EQ(BoxCount(), 0);
}

// The deal and draw steps in their order: the hand cleared at the deal, the
// cards turning one after another (the held ones left still), the buttons
// off while cards turn, a request made during a flip dropped, and the tray
// only for a win with animations on.
TEST_F(ClientProtocol, TheDealAndDrawStepsTurnTheCardsInOrderWithTheButtonsOff) {
  OpenBetting();
  Insert(2500);
  Bet(3);
  const int cleared = log_.handsCleared;
  s->moneyWon = 700;
  s->wonClass = kFlush;
  RequestAction(s, 'D');
  ASSERT_EQ(SentCommand(), "FIRSTDEAL");
  EXPECT_EQ(log_.handsCleared, cleared + 1) << "the old hand is cleared at the deal";
  EXPECT_EQ(s->moneyWon, 0);
  EXPECT_EQ(s->wonClass, 0);

  Deliver(TagsText(DealTags({"AS", "7H", "AD", "2C", "9S"}, "1")));
  RunTo(State::kDealFlip);
  EXPECT_EQ(std::vector<int32_t>(s->flipPositions, s->flipPositions + kHandCards),
            (std::vector<int32_t>{0, -200, -400, -600, -800}));
  for (int id = kFirstInsertButton; id <= kLastInsertButton; ++id) EXPECT_FALSE(Enabled(id)) << id;
  // A deal request made while the cards turn is dropped when the holds open.
  RequestAction(s, 'D');
  RunTo(State::kHolding);
  EXPECT_EQ(s->dealRequest, 0);
  Step();
  EXPECT_EQ(s->state, State::kHolding);

  // Hold the seven and the two: the three others turn down in their order,
  // the held ones stay still, and no button is on while they turn.
  RequestAction(s, '2');
  RequestAction(s, '4');
  Step();
  RequestAction(s, 'D');
  RunTo(State::kTurnDown);
  EXPECT_EQ(std::vector<int32_t>(s->flipPositions, s->flipPositions + kHandCards),
            (std::vector<int32_t>{0, 1032, -200, 1032, -400}));
  for (int id = kCashOutButton; id <= kExitButton; ++id) EXPECT_FALSE(Enabled(id)) << id;
  Message draw = Sent();
  ASSERT_STREQ(draw.Get("command"), "FINALDEAL");
  EXPECT_STREQ(draw.Get("HOLD1"), "no");
  EXPECT_STREQ(draw.Get("HOLD2"), "yes");
  EXPECT_STREQ(draw.Get("HOLD4"), "yes");

  // The new cards turn up in the same order; no win, so no tray.
  casinoCfg.animations = 1;
  Deliver(TagsText(DrawTags({"3S", "7H", "8D", "2C", "JS"}, "0", "0.000000", "97.000000")));
  RunTo(State::kDrawFlip);
  EXPECT_EQ(std::vector<int32_t>(s->flipPositions, s->flipPositions + kHandCards),
            (std::vector<int32_t>{0, 1032, -200, 1032, -400}));
  RunTo(State::kSendEnd);
  EXPECT_EQ(log_.cashAnimations, 0);
  EXPECT_EQ(s->meters.credits, 2200);
  EXPECT_EQ(s->meters.balance, 7500);
}

TEST_F(ClientProtocol, ADealNeedsACoinAndBetMaxBetsWhatTheCreditsPay) {
  OpenBetting();
  // No coin bet: the deal request is dropped and nothing is sent.
  RequestAction(s, 'D');
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(s->state, State::kBetting);
  EXPECT_EQ(s->dealRequest, 0);
  EXPECT_EQ(link().taken.size(), read());

  // Bet max with $3 of credits at $1 a coin bets 3 coins and deals.
  Insert(300);
  EXPECT_TRUE(Enabled(kBetMaxButton));
  EXPECT_EQ(AddCoins(&s->meters, 5, coinValue), 3);
  RequestAction(s, 'D');
  Message deal = Sent();
  ASSERT_STREQ(deal.Get("command"), "FIRSTDEAL");
  EXPECT_STREQ(deal.Get("BET"), "3.000000");
}

TEST_F(ClientProtocol, AQuitDuringAHandWaitsUntilBettingIsOpenAgain) {
  OpenBetting();
  coinValue = 25;
  Insert(100);
  Bet(1);
  RequestAction(s, 'D');
  ASSERT_EQ(SentCommand(), "FIRSTDEAL");
  s->quitRequest = 1;
  Deliver(TagsText(DealTags({"2S", "7H", "9D", "JC", "4S"}, "0")));
  RunTo(State::kHolding);
  RequestAction(s, 'D');
  Message draw = Sent();
  ASSERT_STREQ(draw.Get("command"), "FINALDEAL");
  Deliver(TagsText(DrawTags({"2C", "7D", "9H", "JS", "4H"}, "0", "0.000000", "99.750000")));
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  EXPECT_EQ(log_.cashAnimations, 0);  // nothing won
  EXPECT_EQ(ShownServerBalance(*s), 9975);
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  EXPECT_EQ(s->state, State::kWaitBegin);  // the quit is not yet acted on
  Deliver(OkAnswer("BEGINPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "CLIENTEXIT");
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

enum class At { kInit, kBegin, kDeal, kDraw, kEnd, kQuit, kExit };
using FailureCase = harness::FailureCase<At>;

std::vector<FailureCase> FailureCases() {
  const std::string deal = TagsText(DealTags({"AS", "AH", "3D", "3C", "7S"}, "2"));
  const std::string draw =
      TagsText(DrawTags({"AS", "AH", "3D", "3C", "AD"}, "6", "7.000000", "106.000000"));
  const std::string wrong = harness::WrongAnswer();
  std::vector<FailureCase> c = {
      {At::kInit, wrong, "CLIENTINITANSWER: Invalid answerstring: wanted CLIENTINITANSWER",
       nullptr},
      {At::kInit, FailAnswer("CLIENTINITANSWER", "DB_NO_USER_ERR"), "WAITCLIENTINIT: Answer != ok",
       "DB_NO_USER_ERR"},
      {At::kInit, OkAnswer("CLIENTINITANSWER"), "WAITCLIENTINITANSWER: Can't find tag MONEYAMOUNT",
       nullptr},
      {At::kInit, InitAnswer("x"), "WAITCLIENTINITANSWER: Can't get moneyamount", nullptr},
      {At::kInit, InitAnswer("-1.000000"), "WAITCLIENTINITANSWER: Can't get moneyamount", nullptr},
      {At::kInit, InitAnswer("nan"), "WAITCLIENTINITANSWER: Can't get moneyamount", nullptr},
      {At::kInit, InitAnswer("100.001000"), "WAITCLIENTINITANSWER: Can't get moneyamount", nullptr},
      {At::kBegin, wrong, "WAITBEGINPLAY: Invalid answerstring: wanted BEGINPLAYANSWER", nullptr},
      {At::kBegin, FailAnswer("BEGINPLAYANSWER", "Got X wanted BEGINPLAY"),
       "WAITBEGINPLAY: Answer != ok", "Got X wanted BEGINPLAY"},
      {At::kDeal, wrong, "WAITFIRSTDEAL: Invalid answerstring: wanted FIRSTDEALANSWER", nullptr},
      {At::kDeal, FailAnswer("FIRSTDEALANSWER", "Invalid bet amount"),
       "WAITFIRSTDEAL: Answer != ok", "Invalid bet amount"},
      {At::kDeal, WithoutTag(deal, "WONNR"), "WAITFIRSTDEAL: Can't find tag WONNR", nullptr},
      {At::kDeal, WithTag(deal, "WONNR", "10"), "WAITFIRSTDEAL: Can't get WONNR data", nullptr},
      {At::kDeal, WithTag(deal, "WONNR", "-1"), "WAITFIRSTDEAL: Can't get WONNR data", nullptr},
      {At::kDeal, WithTag(deal, "WONNR", "two"), "WAITFIRSTDEAL: Can't get WONNR data", nullptr},
      {At::kDeal, WithTag(deal, "WONNR", "3"), "WAITFIRSTDEAL: Can't get WONNR data",
       nullptr},  // not the cards' class
      {At::kDeal, WithoutTag(deal, "CARD1"), "Can't find tag CARD1", nullptr},
      {At::kDeal, WithoutTag(deal, "CARD3"), "Can't find tag CARD3", nullptr},
      {At::kDeal, WithTag(deal, "VALUE", "14", 1), "Can't get CARD2 data", nullptr},
      {At::kDeal, WithTag(deal, "VALUE", "0", 4), "Can't get CARD5 data", nullptr},
      {At::kDeal, WithTag(deal, "VALUE", "99999999999", 0), "Can't get CARD1 data", nullptr},
      {At::kDeal, WithTag(deal, "TYPE", "JOKER", 2), "Can't get CARD3 data", nullptr},
      {At::kDeal, WithoutTag(deal, "VALUE", 4), "Can't get CARD5 data", nullptr},
      {At::kDraw, wrong, "WAITFINALDEALANSWER: Invalid answerstring: wanted FINALDEALANSWER",
       nullptr},
      {At::kDraw, FailAnswer("FINALDEALANSWER", "Can't find tag HOLD1"),
       "WAITFINALDEALANSWER: Answer != ok", "Can't find tag HOLD1"},
      {At::kDraw, WithoutTag(draw, "CARD1"), "Can't find tag CARD1", nullptr},
      {At::kDraw, WithTag(draw, "VALUE", "99", 4), "Can't get CARD5 data", nullptr},
      {At::kDraw, WithTag(draw, "TYPE", "heart", 1), "Can't get CARD2 data", nullptr},
      {At::kDraw, WithoutTag(draw, "WONNR"), "WAITFINALDEALANSWER: Can't find tag WONNR", nullptr},
      // clang-format off
      {At::kDraw, WithTag(draw, "WONNR", "12"), "WAITFINALDEALANSWER: Can't get WONNR data", nullptr},
      {At::kDraw, WithTag(draw, "WONNR", "9"), "WAITFINALDEALANSWER: Can't get WONNR data", nullptr},
      {At::kDraw, WithoutTag(draw, "MONEYWON"), "WAITFINALDEALANSWER: Can't find tag MONEYWON", nullptr},
      {At::kDraw, WithTag(draw, "MONEYWON", "inf"), "WAITFINALDEALANSWER: Can't get moneyWon", nullptr},
      {At::kDraw, WithTag(draw, "MONEYWON", "700.000000"), "WAITFINALDEALANSWER: Can't get moneyWon", nullptr},
      {At::kDraw, WithoutTag(draw, "MONEYLEFT"), "WAITFINALDEALANSWER: Can't find tag MONEYLEFT", nullptr},
      {At::kDraw, WithTag(draw, "MONEYLEFT", "1e999"), "WAITFINALDEALANSWER: Can't get moneyAmount", nullptr},
      {At::kDraw, WithTag(draw, "MONEYLEFT", "-3.000000"), "WAITFINALDEALANSWER: Can't get moneyAmount", nullptr},
      // clang-format on
  };
  harness::AddClosingFailureCases(&c, At::kEnd, At::kQuit, At::kExit);
  return c;
}

class ClientFailures : public ClientProtocol {
 protected:
  // Drives the client to the wait of `at` with good answers.
  void DriveTo(At at) {
    ASSERT_EQ(SentCommand(), "CLIENTINIT");
    if (at == At::kInit) return;
    Deliver(InitAnswer("100.000000"));
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    if (at == At::kBegin) return;
    Deliver(OkAnswer("BEGINPLAYANSWER"));
    RunTo(State::kBetting);
    Step();
    if (at == At::kQuit || at == At::kExit) {
      s->quitRequest = 1;
      DriveQuit(at == At::kExit);
      return;
    }
    Insert(500);
    Bet(1);
    RequestAction(s, 'D');
    ASSERT_EQ(SentCommand(), "FIRSTDEAL");
    if (at == At::kDeal) return;
    Deliver(TagsText(DealTags({"AS", "AH", "3D", "3C", "7S"}, "2")));
    RunTo(State::kHolding);
    RequestAction(s, '1');
    RequestAction(s, '2');
    RequestAction(s, 'D');
    ASSERT_EQ(SentCommand(), "FINALDEAL");
    if (at == At::kDraw) return;
    Deliver(TagsText(DrawTags({"AS", "AH", "3D", "3C", "AD"}, "6", "7.000000", "106.000000")));
    ASSERT_EQ(SentCommand(), "ENDPLAY");
  }
};

TEST_F(ClientFailures, EachFailureShowsItsTextsAndEnds) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.client);
    ClientFailures::TearDown();
    SetUp();
    Reconnect();
    DriveTo(c.at);
    const CreditMeters before = s->meters;
    Deliver(c.text);
    ExpectFailed(State::kFailWrite, c.client);
    // Nothing of a refused answer reaches the meters.
    EXPECT_EQ(s->meters.balance, before.balance);
    EXPECT_EQ(s->meters.credits, before.credits);
    EXPECT_EQ(RunToCode(5), -2);
    harness::ExpectFatalBox(c.client, c.server);
  }
}

TEST_F(ClientFailures, AStateOutsideTheTableEndsAsAFailure) {
  s->state = 36;
  Step();
  EXPECT_EQ(s->state, State::kFailWrite);
  EXPECT_STREQ(s->errorText, "Invalid client state");
}

// ---------------------------------------------------------------------------
// The meters through a restore
// ---------------------------------------------------------------------------

class MeterRestore : public ClientProtocol {
 protected:
  void SetUp() override {
    ClientProtocol::SetUp();
    InstallClientPlaybackHooks(&channel());
  }
  // The BTN/STE/VAL triples of a sent message.
  static Tags Presses(const Message& m) {
    Tags presses;
    for (const auto& tag : m.tags) {
      if (tag.first == "BTN" || tag.first == "STE" || tag.first == "VAL") presses.push_back(tag);
    }
    return presses;
  }
  // A fresh client replays a round: the first answer carries the presses.
  void Replay(const Tags& presses, const char* sessionStartMoney) {
    ClientProtocol::TearDown();
    ClientProtocol::SetUp();
    Reconnect();
    InstallClientPlaybackHooks(&channel());
    ASSERT_EQ(SentCommand(), "CLIENTINIT");
    Tags init = {
        {"command", "CLIENTINITANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", sessionStartMoney}};
    init.insert(init.end(), presses.begin(), presses.end());
    init.push_back({"PLAYBACK", ""});
    Deliver(TagsText(init));
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    EXPECT_EQ(btnPlaybackClient.Count(), 4);
    Tags begin = OkTags("BEGINPLAYANSWER");
    begin.push_back({"PLAYBACKDONE", ""});
    Deliver(TagsText(begin));
    RunTo(State::kBetting);
    Step();
  }
};

TEST_F(MeterRestore, EveryDollarInsertedComesBackWithABalanceMeterOfZero) {
  // Round 1 puts every dollar into credits and loses a coin.
  OpenBetting("100.000000");
  Insert(10000);
  Bet(1);
  RequestAction(s, 'D');
  ASSERT_EQ(SentCommand(), "FIRSTDEAL");
  Deliver(TagsText(DealTags({"2S", "7H", "9D", "JC", "4S"}, "0")));
  RunTo(State::kHolding);
  RequestAction(s, 'D');
  ASSERT_EQ(SentCommand(), "FINALDEAL");
  Deliver(TagsText(DrawTags({"2C", "7D", "9H", "QS", "4H"}, "0", "0.000000", "99.000000")));
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  // Round 2 begins with balance 0 and credits 99; its deal is interrupted.
  coinValue = 500;
  Deliver(OkAnswer("BEGINPLAYANSWER"));
  RunTo(State::kBetting);
  Step();
  EXPECT_EQ(s->meters.balance, 0);
  EXPECT_EQ(s->meters.credits, 9900);
  Bet(2);
  RequestAction(s, 'D');
  Message deal = Sent();
  ASSERT_STREQ(deal.Get("command"), "FIRSTDEAL");
  const Tags presses = Presses(deal);
  ASSERT_EQ(presses.size(), 12u);

  // The restore starts from the session's first answer (100 on the balance
  // meter) and takes the logged meters, the zero balance meter included.
  coinValue = 100;
  Replay(presses, "100.000000");
  EXPECT_EQ(s->meters.balance, 0);
  EXPECT_EQ(s->meters.credits, 9900);
  EXPECT_EQ(s->meters.betCoins, 0);
  EXPECT_EQ(coinValue, 500);
  EXPECT_EQ(ShownServerBalance(*s), 9900);
  EXPECT_EQ(log_.coinValues, (std::vector<Cents>{500}));
  EXPECT_TRUE(btnPlaybackClient.IsEmpty());
  EXPECT_FALSE(Enabled(kFirstInsertButton));  // nothing to insert
  // And the values are logged again for a later restore.
  const std::vector<btnLog> again = Entries(btnLogClient);
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(again[3].button, kBalanceValueButton);
  EXPECT_EQ(again[3].value, 0.0f);
}

TEST_F(MeterRestore, MetersAFloatCannotHoldComeBackToTheCent) {
  OpenBetting("123456789.070000");
  Insert(2500);
  Bet(5);
  RequestAction(s, 'D');
  const Tags presses = Presses(Sent());
  Replay(presses, "5.000000");
  // Logged before the insert: the whole balance on the balance meter.
  EXPECT_EQ(s->meters.balance, 12345678907);
  EXPECT_EQ(s->meters.credits, 0);
}

TEST_F(MeterRestore, AnIncompleteOrUnsoundLogLeavesTheMetersAsAnswered) {
  const struct {
    const char* name;
    std::vector<btnLog> entries;
  } cases[] = {
      {"the balance missing",
       {{kBetCoinsValueButton, kLoggedValueStep, 0},
        {kCreditsValueButton, kLoggedValueStep + 500, 5},
        {kCoinValueValueButton, kLoggedValueStep + 100, 1}}},
      {"a coin value the machine has not",
       {{kBetCoinsValueButton, kLoggedValueStep, 0},
        {kCreditsValueButton, kLoggedValueStep + 500, 5},
        {kCoinValueValueButton, kLoggedValueStep + 50, 0.5f},
        {kBalanceValueButton, kLoggedValueStep, 0}}},
      {"six coins",
       {{kBetCoinsValueButton, kLoggedValueStep + 6, 6},
        {kCreditsValueButton, kLoggedValueStep + 500, 5},
        {kCoinValueValueButton, kLoggedValueStep + 100, 1},
        {kBalanceValueButton, kLoggedValueStep, 0}}},
      {"a negative credit",
       {{kBetCoinsValueButton, kLoggedValueStep, 0},
        {kCreditsValueButton, kLoggedValueStep + 500, -5},
        {kCoinValueValueButton, kLoggedValueStep + 100, 1},
        {kBalanceValueButton, kLoggedValueStep, 0}}},
      {"a step without the cents",
       {{kBetCoinsValueButton, kLoggedValueStep, 0},
        {kCreditsValueButton, 10500, 5},
        {kCoinValueValueButton, kLoggedValueStep + 100, 1},
        {kBalanceValueButton, kLoggedValueStep, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    btnPlaybackClient.Reset();
    for (const btnLog& e : c.entries) btnPlaybackClient.AddEntry(e.button, e.step, e.value);
    s->meters = CreditMeters{4200, 0, 0};
    coinValue = 25;
    EXPECT_FALSE(RestoreMeterValues(s));
    EXPECT_EQ(s->meters.balance, 4200);
    EXPECT_EQ(s->meters.credits, 0);
    EXPECT_EQ(coinValue, 25);
    EXPECT_TRUE(btnPlaybackClient.IsEmpty());  // nothing left to block the input
  }
}

// ---------------------------------------------------------------------------
// Against the real server
// ---------------------------------------------------------------------------

class AgainstServer : public ClientMachine, public harness::ClientServerPair {
 protected:
  AgainstServer()
      : ClientServerPair(harness::ClientOf(VideoPokerClientProtocol, s), [this](CComm* channel) {
          return VideoPokerServerProtocol(&server, channel, 1);
        }) {}
  void SetUp() override {
    ClientMachine::SetUp();
    accountBalance = 20000.0;
  }
  Cents ServerBalance() const { return CentsFromDollars(accountBalance); }

  VideoPokerServerState server{};
};

TEST_F(AgainstServer, ManyRoundsKeepTheMetersOnTheServersBooks) {
  CrtSrand(5);
  std::set<int32_t> classesWon;
  std::set<Cents> coinValuesPlayed;
  int rounds = 0, cashOuts = 0;
  int lastState = -1;
  bool played = false;  // the player has made this betting phase's choice
  int code = 0;
  for (int frame = 0; frame < 400000 && code == 0; ++frame) {
    code = Frame();
    const int state = s->state;
    if (state != State::kBetting) played = false;
    if (state == State::kBetting && s->bettingShown && !played) {
      played = true;
      ASSERT_EQ(MetersTotal(s->meters, coinValue), ServerBalance()) << "round " << rounds;
      // A new coin value now and then: the coins bet go back first.
      if (CrtRand() % 4 == 0) {
        ReturnBet(&s->meters, coinValue);
        coinValue = chips::kCoinValueCents[CrtRand() % 3];
      }
      if (CrtRand() % 10 == 0 && s->meters.credits > 0) {
        CashOut(&s->meters);
        ++cashOuts;
      }
      // Insert what the balance covers until a coin is paid for.
      for (int i = 0; i < 20 && s->meters.credits < kMaxCoins * coinValue; ++i) {
        const Cents amount = chips::ChipCents(CrtRand() % 5);
        if (!InsertMoney(&s->meters, amount)) InsertMoney(&s->meters, chips::ChipCents(0));
      }
      UpdateBetButtons(*s);
      if (rounds == 300 || !BetButtonsFor(s->meters, coinValue).betOne) {
        s->quitRequest = 1;
      } else {
        AddCoins(&s->meters, 1 + CrtRand() % 5, coinValue);
        coinValuesPlayed.insert(coinValue);
        RequestAction(s, 'D');
      }
      ASSERT_EQ(MetersTotal(s->meters, coinValue), ServerBalance());
    }
    if (state == State::kHolding && lastState != State::kHolding) {
      for (char c = '1'; c <= '5'; ++c) {
        if (CrtRand() % 2) RequestAction(s, c);
      }
      RequestAction(s, 'D');
    }
    if (state == State::kBeginEnd && lastState != State::kBeginEnd) {
      ++rounds;
      classesWon.insert(s->wonClass);
      ASSERT_EQ(ShownServerBalance(*s), ServerBalance()) << "round " << rounds;
      ASSERT_EQ(s->moneyWon, coinValue * PaidCoins(s->meters.betCoins, s->wonClass));
      ASSERT_GE(s->meters.balance, 0);
    }
    lastState = state;
  }
  EXPECT_EQ(code, -1) << "state " << s->state << " " << s->errorText;
  EXPECT_EQ(rounds, 300);
  EXPECT_GE(classesWon.size(), 5u);  // several rows of the pay table
  EXPECT_EQ(coinValuesPlayed.size(), 3u);
  EXPECT_GT(cashOuts, 5);
  harness::ExpectNoFatalBox();
}

}  // namespace
}  // namespace video_poker
