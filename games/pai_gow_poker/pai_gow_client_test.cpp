// The Pai Gow Poker client protocol: rounds against a scripted server (a win
// with its commission, a refused split and a good one, cards moved back from
// the slots, a push, a loss, the quit), every failure text with its fatal box
// including the checks of the dealt cards and the showdown, the request
// codes, the display evaluation and order, and many rounds against the real
// Pai Gow server.
#include "games/pai_gow_poker/pai_gow_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "games/pai_gow_poker/pai_gow_display.h"
#include "games/pai_gow_poker/pai_gow_server.h"
#include "games/pai_gow_poker/pai_gow_test_support.h"
#include "games/pai_gow_poker/pai_gow_view.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_test_support.h"
#include "tests/server_harness/client_failures.h"
#include "tests/server_harness/client_harness.h"
#include "tests/server_harness/recorded_output.h"
#include "tests/server_harness/server_answers.h"
#include "tests/server_harness/server_harness.h"

namespace pai_gow {
namespace {

using harness::BeginAnswer;
using harness::BoxCount;
using harness::FailAnswer;
using harness::Message;
using harness::MessageText;
using harness::OkAnswer;
using harness::Played;
using harness::TagsText;
using harness::WithoutTags;
using harness::WithTags;
using State = PaiGowClientState;
using test::Codes;

std::string Joined(const std::vector<int32_t>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out;
}

const std::string kInitAnswer = harness::InitAnswer("3000.000000", "5.000000", "500.000000");
std::string DealAnswerOfText(const std::string& cards, const char* money) {
  return TagsText({{"command", "FIRSTDEALANSWER"},
                   {"answer", "ok"},
                   {"FIRSTCARDS", cards},
                   {"MONEYLEFT", money}});
}
std::string DealAnswer(const char* seven, const char* money) {
  return DealAnswerOfText(Joined(Codes(seven)), money);
}
std::string DoneAnswerOfText(const std::string& numbers) {
  return TagsText({{"command", "PLAYERDONEANSWER"}, {"answer", "ok"}, {"DEALERCARDS", numbers}});
}
// The banker's seven cards and the five numbers after them: the outcome, its
// two-card positions and the two won flags.
std::string DoneAnswer(const char* seven, std::vector<int32_t> tail) {
  std::vector<int32_t> numbers = Codes(seven);
  numbers.insert(numbers.end(), tail.begin(), tail.end());
  return DoneAnswerOfText(Joined(numbers));
}
const std::string kCardFail =
    MessageText({{"command", "PLAYERDONEANSWER"}, {"answer", "cardfail"}});

// The round's cards: the player's A K Q J 9 with 2 and 3 (cards 6 and 7 the
// low ones), the banker's.
constexpr const char* kPlayer = "As Ks Qs Js 9h 2d 3c";
constexpr const char* kBanker = "Ah Kh 5d 5c 8s 7h 4d";

// A view that records what the protocol asked it to do and finishes at once.
struct ViewLog {
  std::vector<std::string> calls;
  std::vector<Cents> wins;
  std::vector<std::vector<int>> moves;  // slot, code, index, frames; negative slot: back
};
ViewLog* viewLog = nullptr;

std::string CardsText(const int32_t* codes, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? " " : "") + test::CardText(codes[i]);
  return out;
}

PaiGowView RecordingView() {
  PaiGowView v = FirstPaiGowView();
  v.showDeckDesign = [] {
    viewLog->calls.push_back("design");
    return 1;
  };
  v.dealStep = [](const int32_t(&cards)[kHandSize], Cents bet) {
    viewLog->calls.push_back("deal " + CardsText(cards, kHandSize) + " " + std::to_string(bet));
    return 1;
  };
  v.moveCardToSlot = [](int slot, int32_t code, int index, int frames) {
    viewLog->moves.push_back({slot, code, index, frames});
    return 1;
  };
  v.moveCardFromSlot = [](int slot, int32_t code, int index, int frames) {
    viewLog->moves.push_back({-slot, code, index, frames});
    return 1;
  };
  v.layOutPlayerHand = [](const int32_t(&high)[5]) {
    viewLog->calls.push_back("lay out " + CardsText(high, 5));
    return 1;
  };
  v.turnDealerHands = [](const int32_t(&high)[5], const int32_t(&low)[2]) {
    viewLog->calls.push_back("turn " + CardsText(high, 5) + " / " + CardsText(low, 2));
    return 1;
  };
  v.showPlayerWin = [](Cents win) { viewLog->wins.push_back(win); };
  v.settleChipsStep = [](int32_t outcome, Cents bet, Cents win) {
    viewLog->calls.push_back("settle " + std::to_string(outcome) + " " + std::to_string(bet) + " " +
                             std::to_string(win));
    return 1;
  };
  v.collectCardsStep = [](const PaiGowClientState*) {
    viewLog->calls.push_back("collect");
    return 1;
  };
  return v;
}

class ClientTable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(buttons_, 0, sizeof buttons_);
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons_;
    buttonForm.size = kButtons;
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 0;
    card_table::cardTableCfg = card_table::CardTableCfg{};
    voiceOption = VoiceOption{card_table::GetVoiceOption, card_table::SetVoiceOption};
    restoreMode = 0;
    unsetenv("CASINO_BOX_ANSWERS");
    platform::detail::ResetBoxScript();
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    btnPlaybackClient.received = 1;  // as the channel's hook notes the first message
    continueFlag = 0;
    card_table::bettingOpen = 0;
    viewLog = &log_;
    paiGowView = RecordingView();
    s = NewPaiGowClientState();
    ASSERT_NE(s, nullptr);
    ProgramFrame().clientState = s;
  }
  void TearDown() override {
    ProgramFrame().clientState = nullptr;
    DeleteClientState(s);
    paiGowView = FirstPaiGowView();
    viewLog = nullptr;
    buttonForm = ButtonTableForm{};
    card_table::UseCardTable(nullptr);
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    unsetenv("CASINO_BOX_ANSWERS");
  }

  bool Enabled(int id) const { return buttons_[id].enabled != 0; }
  std::vector<int> EnabledIn(int first, int last) const {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
      if (Enabled(id)) ids.push_back(id);
    }
    return ids;
  }

  static constexpr int kButtons = 23;
  ButtonEntry buttons_[kButtons];
  ViewLog log_;
  PaiGowClientState* s = nullptr;
};

// The client on a channel whose link keeps what it sends; the test plays the
// server by handing texts to the channel.
class ClientProtocol : public ClientTable, public harness::ScriptedServer {
 protected:
  ClientProtocol() : ScriptedServer(harness::ClientOf(PaiGowClientProtocol, s)) {}
  // Through "CLIENTINIT" and "BEGINPLAY" into betting.
  void OpenBetting(const char* money = "3000.000000") {
    Open(kInitAnswer, BeginAnswer(money), State::kBetting);
    Step();  // betting opens
  }
  // The bet, the deal, the seven cards, and the split begins.
  void Deal(double bet, const char* money, const char* cards = kPlayer) {
    s->bet = bet;
    RequestAction(s, kDealRequest);
    Message deal = Sent();
    ASSERT_STREQ(deal.Get("command"), "FIRSTDEAL");
    char text[32];
    std::snprintf(text, sizeof text, "%f", bet);
    EXPECT_STREQ(deal.Get("BET"), text);
    Deliver(DealAnswer(cards, money));
    RunTo(State::kSplitting);
  }
  // Card 1..7 into the next free slot.
  void Press(int code) {
    RequestAction(s, code);
    Step();
    RunTo(State::kSplitting);
  }
  // Both slots filled with these cards, then Done: the "SECONDCARDS" sent.
  std::string Split(int first, int second) {
    Press(kCard1Request + first - 1);
    RequestAction(s, kCard1Request + second - 1);
    for (int i = 0; i < 10 && s->state != State::kReadyToShow; ++i) Step();
    EXPECT_EQ(s->state, State::kReadyToShow);
    RequestAction(s, kDoneRequest);
    Message done = Sent();
    EXPECT_STREQ(done.Get("command"), "PLAYERDONE");
    return done.Get("SECONDCARDS") ? done.Get("SECONDCARDS") : "";
  }
  // From the result display to the next round's "BEGINPLAY".
  void NextRound() {
    RunTo(State::kWaitContinue);
    continueFlag = 1;
    ASSERT_EQ(SentCommand(), "ENDPLAY");
    EXPECT_DOUBLE_EQ(s->bet, 0);
    EXPECT_DOUBLE_EQ(s->win, 0);
    Deliver(OkAnswer("ENDPLAYANSWER"));
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
  }
};

TEST_F(ClientProtocol, AWinPaysTheStakeAndNinetyFivePercentThenQuit) {
  OpenBetting();
  EXPECT_DOUBLE_EQ(s->money, 3000);
  EXPECT_DOUBLE_EQ(s->minBet, 5);
  EXPECT_DOUBLE_EQ(s->maxBet, 500);
  EXPECT_DOUBLE_EQ(s->lastBet, 5);
  EXPECT_DOUBLE_EQ(s->roundStartMoney, 3000);
  EXPECT_EQ(card_table::bettingOpen, 1);
  EXPECT_EQ(EnabledIn(kDealButton, kSlot2Button), (std::vector<int>{kBetSpotButton, kExitButton}));
  EXPECT_STREQ(savedStatusText, "Place your bet please");
  EXPECT_TRUE(Played("c_place.wav"));
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"design"}));
  EXPECT_EQ(btnLogClient.Count(), 1);  // the last bet, logged

  // A deal below the minimum, or above the money or the maximum, is not taken.
  for (double bet : {4.0, 501.0}) {
    s->bet = bet;
    RequestAction(s, kDealRequest);
    Step();
    EXPECT_EQ(s->state, State::kBetting);
    EXPECT_EQ(s->dealRequest, 0);
  }

  Deal(100, "2900.000000");
  EXPECT_EQ(card_table::bettingOpen, 0);
  EXPECT_DOUBLE_EQ(s->money, 2900);
  EXPECT_EQ(log_.calls.back(), "deal " + std::string(kPlayer) + " 10000");
  EXPECT_EQ(EnabledIn(kDealButton, kSlot2Button), (std::vector<int>{14, 15, 16, 17, 18, 19, 20}));
  EXPECT_STREQ(savedStatusText, "");  // "Choose..." only after a continue
  for (int i = 0; i < kHandSize; ++i) EXPECT_EQ(s->cardPlace[i], i + 1);

  // Card 7 first, then card 6: the slots keep the order of the presses.
  Press(kCard1Request + 6);
  EXPECT_EQ(s->lowHandSlots[0], 7);
  EXPECT_EQ(s->lowHandSlots[1], 0);
  EXPECT_EQ(EnabledIn(kDealButton, kSlot2Button),
            (std::vector<int>{14, 15, 16, 17, 18, 19, kSlot1Button}));
  EXPECT_EQ(s->moveIndex, 6);
  EXPECT_EQ(s->moveFrames, 10);
  // A card already in a slot stays where it is.
  Press(kCard1Request + 6);
  EXPECT_EQ(s->lowHandSlots[1], 0);
  Press(kCard1Request + 5);
  EXPECT_EQ(s->lowHandSlots[1], 6);
  RunTo(State::kReadyToShow);
  EXPECT_EQ(EnabledIn(kDealButton, kSlot2Button),
            (std::vector<int>{kDoneButton, kSlot1Button, kSlot2Button}));
  const std::vector<std::vector<int>> moves = {{1, Codes("3c")[0], 6, 10},
                                               {2, Codes("2d")[0], 5, 8}};
  EXPECT_EQ(log_.moves, moves);

  RequestAction(s, kDoneRequest);
  Message done = Sent();
  ASSERT_STREQ(done.Get("command"), "PLAYERDONE");
  EXPECT_STREQ(done.Get("SECONDCARDS"), "7,6");
  EXPECT_EQ(showdownSent, 1);
  EXPECT_EQ(EnabledIn(kDealButton, kSlot2Button), std::vector<int>{});
  // The banker set 5d 5c low (positions 2 and 3) and lost both hands.
  Deliver(DoneAnswer(kBanker, {0, 3, 2, 1, 1}));
  RunTo(State::kWaitContinue);
  EXPECT_EQ(s->outcome, kPlayerWins);
  EXPECT_EQ(s->highWon, 1);
  EXPECT_EQ(s->lowWon, 1);
  EXPECT_EQ(CardsText(s->playerLow, 2), "2d 3c");  // card order
  EXPECT_EQ(CardsText(s->playerHigh, 5), "As Ks Qs Js 9h");
  EXPECT_EQ(CardsText(s->dealerLow, 2), "5d 5c");
  EXPECT_EQ(CardsText(s->dealerHigh, 5), "Ah Kh 8s 7h 4d");
  EXPECT_EQ(s->dealerLowPlaces[0], 3);
  EXPECT_EQ(s->dealerLowPlaces[1], 2);
  const std::vector<std::string> shown(log_.calls.end() - 2, log_.calls.end());
  EXPECT_EQ(shown,
            (std::vector<std::string>{"lay out As Ks Qs Js 9h", "turn Ah Kh 8s 7h 4d / 5d 5c"}));
  // 95.00 won: the shown money is 195 over the value after the bet.
  EXPECT_DOUBLE_EQ(s->win, 95);
  EXPECT_EQ(log_.wins, std::vector<Cents>{9500});
  EXPECT_DOUBLE_EQ(s->money, 3095);
  for (const char* sound : {"pg_1win.wav", "pg_2win.wav", "c_plyw.wav"}) EXPECT_TRUE(Played(sound));
  // The separator and the result text, which stays empty.
  EXPECT_STREQ(savedStatusText, "Press new game to continue  ");
  EXPECT_EQ(s->statusString, "Press new game to continue  ");
  EXPECT_EQ(EnabledIn(kDealButton, kSlot2Button), (std::vector<int>{kNewGameButton, kExitButton}));

  NextRound();
  EXPECT_EQ(log_.calls[log_.calls.size() - 2], "settle 0 10000 9500");
  EXPECT_EQ(log_.calls.back(), "collect");
  EXPECT_EQ(clientStepCounter, 2);  // counted afresh from "BEGINPLAY": begun, sent
  EXPECT_EQ(showdownSent, 0);
  Deliver(BeginAnswer("3095.000000"));
  RunTo(State::kBetting);
  EXPECT_DOUBLE_EQ(s->lastBet, 5);  // laid again by the input, not by the protocol
  RequestAction(s, kQuitRequest);
  ExpectQuitEnds();
  EXPECT_EQ(BoxCount(), 0);
}

TEST_F(ClientProtocol, ARefusedSplitKeepsTheSlotsAndAGoodOneFollows) {
  OpenBetting();
  Deal(10, "2990.000000");
  // A K low is better than Q J 9 3 2: refused.
  Press(kCard1Request);
  Press(kCard1Request + 1);
  RunTo(State::kReadyToShow);
  RequestAction(s, kDoneRequest);
  Message done = Sent();
  EXPECT_STREQ(done.Get("SECONDCARDS"), "1,2");
  Deliver(kCardFail);
  Step();
  EXPECT_EQ(s->state, State::kSplitting);
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "Your 2nd highest is better than your highest");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Invalid Second Hand");
  EXPECT_EQ(s->lowHandSlots[0], 1);
  EXPECT_EQ(s->lowHandSlots[1], 2);
  EXPECT_EQ(EnabledIn(kFirstCardButton, kSlot2Button),
            (std::vector<int>{14, 15, 16, 17, 18, 19, 20, 21, 22}));
  EXPECT_EQ(channel().recvAllocated, RECV_EMPTY);

  // Both back, then 2 and 3 low.
  RunTo(State::kReadyToShow);
  RequestAction(s, kSlot1Request);
  Step();
  RunTo(State::kSplitting);
  EXPECT_EQ(s->lowHandSlots[0], 0);
  EXPECT_EQ(s->lowHandSlots[1], 2);
  EXPECT_FALSE(Enabled(kSlot1Button));
  EXPECT_FALSE(Enabled(kDoneButton));
  EXPECT_EQ(EnabledIn(kFirstCardButton, kLastCardButton),
            (std::vector<int>{14, 16, 17, 18, 19, 20}));
  Press(kSlot2Request);
  EXPECT_EQ(s->lowHandSlots[1], 0);
  ASSERT_GE(log_.moves.size(), 2u);
  EXPECT_EQ(log_.moves[log_.moves.size() - 2], (std::vector<int>{-1, Codes("As")[0], 0, 10}));
  EXPECT_EQ(log_.moves.back(), (std::vector<int>{-2, Codes("Ks")[0], 1, 8}));
  // A press of an empty slot does nothing.
  Press(kSlot1Request);
  EXPECT_EQ(s->slotPressed[0], 0);
  EXPECT_EQ(Split(6, 7), "6,7");
  Deliver(DoneAnswer(kBanker, {2, 3, 2, 1, 0}));
  RunTo(State::kWaitContinue);
  EXPECT_EQ(s->outcome, kPush);
  EXPECT_DOUBLE_EQ(s->money, 3000);  // the stake back
  EXPECT_DOUBLE_EQ(s->win, 0);
  EXPECT_TRUE(log_.wins.empty());
  for (const char* sound : {"pg_1win.wav", "pg_2los.wav", "c_push.wav"}) EXPECT_TRUE(Played(sound));
  NextRound();
  EXPECT_EQ(log_.calls[log_.calls.size() - 2], "settle 2 1000 0");
}

TEST_F(ClientProtocol, ALossPaysNothingAndAnyKeyContinuesWithoutTheNewGameButton) {
  card_table::SetNewGameButton(false);
  OpenBetting();
  Deal(25, "2975.000000");
  EXPECT_EQ(Split(6, 7), "6,7");
  Deliver(DoneAnswer(kBanker, {1, 3, 2, 0, 0}));
  RunTo(State::kWaitContinue);
  EXPECT_DOUBLE_EQ(s->money, 2975);
  for (const char* sound : {"pg_1los.wav", "pg_2los.wav", "c_dealrw.wav"})
    EXPECT_TRUE(Played(sound));
  EXPECT_STREQ(savedStatusText, "Press anywhere to continue  ");
  EXPECT_FALSE(Enabled(kNewGameButton));
  EXPECT_TRUE(Enabled(kExitButton));
  // A new game request alone does not continue: the continue flag does.
  RequestAction(s, kNewGameRequest);
  Step();
  EXPECT_EQ(s->state, State::kWaitContinue);
  continueFlag = 1;
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  EXPECT_EQ(log_.calls[log_.calls.size() - 2], "settle 1 2500 0");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  Deliver(BeginAnswer("2975.000000"));
  RunTo(State::kBetting);
  // The continue flag of a click shows "Choose..." when the split begins.
  continueFlag = 1;
  Deal(5, "2970.000000");
  EXPECT_STREQ(savedStatusText, "Choose...");
}

TEST_F(ClientProtocol, QuitIsTakenOnlyWhileBetting) {
  OpenBetting();
  Deal(10, "2990.000000");
  RequestAction(s, kQuitRequest);
  EXPECT_EQ(Split(6, 7), "6,7");  // the split goes on
  Deliver(DoneAnswer(kBanker, {1, 3, 2, 0, 0}));
  // The quit ends the result display, the round ends and the next bet quits.
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  platform::ClearRecordedSounds();
  Deliver(BeginAnswer("2990.000000"));
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  EXPECT_FALSE(Played("c_place.wav"));
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "CLIENTEXIT");
}

TEST_F(ClientProtocol, TheInitAnswerClearsTheRoundButKeepsItsStateTextsAndTheQuit) {
  s->bet = 40;
  s->lastBet = 25;
  s->playerCards[0] = 12;
  s->statusString = "kept";
  RequestAction(s, kQuitRequest);
  ASSERT_EQ(SentCommand(), "CLIENTINIT");
  Deliver(kInitAnswer);
  // The fresh record goes on to "BEGINPLAY", not back to the hello.
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  EXPECT_DOUBLE_EQ(s->bet, 0);
  EXPECT_DOUBLE_EQ(s->lastBet, 5);  // the minimum
  EXPECT_DOUBLE_EQ(s->maxBet, 500);
  EXPECT_EQ(s->playerCards[0], 0);
  EXPECT_EQ(s->statusString, "kept");
  EXPECT_STREQ(s->errorText, "No error");
  Deliver(BeginAnswer("3000.000000"));
  // The quit asked for before the answer is taken at the first bet.
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "CLIENTEXIT");
}

TEST_F(ClientProtocol, LowBalanceWarnsAndARestoreTakesTheLoggedLastBet) {
  btnPlaybackClient.AddEntry(card_table::kLastBetButton, 10025, 0.0f);
  OpenBetting("0.000000");
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "Your credit balance is low.");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Pai Gow Poker");
  EXPECT_NE(platform::RecordedBoxes()[0].flags & MB_ICONEXCLAMATION, 0u);
  EXPECT_DOUBLE_EQ(s->lastBet, 25);
  EXPECT_TRUE(Enabled(kExitButton));
}

TEST_F(ClientProtocol, ACardFailDuringARestoreShowsNoBox) {
  // A replay is under way: the presses of a restore are being taken.
  btnPlaybackClient.playing = 1;
  OpenBetting();
  Deal(10, "2990.000000");
  EXPECT_EQ(Split(1, 2), "1,2");
  ASSERT_EQ(btnPlaybackClient.IsInputBlocked(), 1);
  Deliver(kCardFail);
  Step();
  EXPECT_EQ(s->state, State::kSplitting);
  EXPECT_EQ(BoxCount(), 0);
}

// ---------------------------------------------------------------------------
// Record, requests and rules
// ---------------------------------------------------------------------------

TEST_F(ClientTable, NewRecordRequestCodesAndCardButtons) {
  EXPECT_EQ(s->state, 0);
  EXPECT_DOUBLE_EQ(s->money, 0);
  EXPECT_STREQ(s->errorText, "No error");
  EXPECT_STREQ(s->resultText, "");
  EXPECT_EQ(s->statusString, "");
  EXPECT_EQ(s->quitRequest, 0);
  EXPECT_EQ(paiGowClient, s);
  EXPECT_EQ(card_table::cardTable, &paiGowCardTable);
  EXPECT_EQ(balanceForm.chipIds[0], kFirstChipButton);
  EXPECT_EQ(balanceForm.chipIds[4], kLastChipButton);

  struct Case {
    int code;
    int32_t State::*flag;
    int card, slot;  // 1-based; 0 none
  };
  const Case cases[] = {
      {68, &State::dealRequest, 0, 0}, {69, &State::quitRequest, 0, 0},
      {78, &State::doneRequest, 0, 0}, {83, &State::newGameRequest, 0, 0},
      {17201, nullptr, 1, 0},          {17204, nullptr, 4, 0},
      {17207, nullptr, 7, 0},          {21297, nullptr, 0, 1},
      {21298, nullptr, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    PaiGowClientState fresh;
    RequestAction(&fresh, c.code);
    if (c.flag) {
      EXPECT_EQ(fresh.*c.flag, 1);
    }
    for (int i = 0; i < kHandSize; ++i) EXPECT_EQ(fresh.cardPressed[i], c.card == i + 1 ? 1 : 0);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(fresh.slotPressed[i], c.slot == i + 1 ? 1 : 0);
  }
  // Codes beside the table set nothing.
  for (int code : {0, int{'C'}, 17200, 17208, 21296, 21299, int{'d'}}) {
    PaiGowClientState fresh;
    RequestAction(&fresh, code);
    const PaiGowClientState untouched;
    EXPECT_EQ(std::memcmp(fresh.cardPressed, untouched.cardPressed, sizeof fresh.cardPressed), 0);
    EXPECT_EQ(fresh.dealRequest + fresh.quitRequest + fresh.doneRequest + fresh.newGameRequest +
                  fresh.slotPressed[0] + fresh.slotPressed[1],
              0)
        << code;
  }

  for (int code : {68, 69, 78, 83, 17201, 17207, 21297, 21298}) RequestAction(s, code);
  ClearRequests(s);
  EXPECT_EQ(s->dealRequest + s->doneRequest + s->newGameRequest + s->cardPressed[0] +
                s->cardPressed[6] + s->slotPressed[0] + s->slotPressed[1],
            0);
  EXPECT_EQ(s->quitRequest, 1);

  s->lowHandSlots[0] = 3;
  s->lowHandSlots[1] = 7;
  EnableCardButtons(s);
  EXPECT_EQ(EnabledIn(kFirstCardButton, kLastCardButton), (std::vector<int>{14, 15, 17, 18, 19}));
  ClearCardButtons();
  EXPECT_EQ(EnabledIn(kFirstCardButton, kLastCardButton), std::vector<int>{});
  EXPECT_EQ(MoveFramesOfCard(1), 10);
  EXPECT_EQ(MoveFramesOfCard(3), 6);
  EXPECT_EQ(MoveFramesOfCard(6), 8);
  EXPECT_EQ(MoveFramesOfCard(7), 10);
}

TEST(ClientRules, TheWinIsNinetyFivePercentToTheCent) {
  EXPECT_EQ(NetWinOfStake(10000), 9500);
  EXPECT_EQ(NetWinOfStake(500), 475);
  EXPECT_EQ(NetWinOfStake(1250), 1188);  // 11.875 to the nearest cent
  EXPECT_EQ(NetWinOfStake(1), 1);
  // The server's credit of stake and win, to the cent, for every stake.
  for (Cents stake = 1; stake <= 50000; ++stake) {
    ASSERT_EQ(stake + NetWinOfStake(stake), WinOfStake(stake)) << stake;
  }
}

TEST(ClientMessages, IntegerLists) {
  int32_t n[3] = {};
  ASSERT_TRUE(ParseIntegerList("1,22,-3", n, 3));
  EXPECT_EQ(n[0], 1);
  EXPECT_EQ(n[1], 22);
  EXPECT_EQ(n[2], -3);
  for (const char* bad : {"", "1,2", "1,2,3,4", "1,2,", ",1,2", "1, 2,3", " 1,2,3", "1,2,3 ",
                          "1,2,x", "1,+2,3", "1,2,99999999999", "1;2;3", "1,2,3.0", "-,1,2"}) {
    EXPECT_FALSE(ParseIntegerList(bad, n, 3)) << bad;
  }
}

TEST(ClientMessages, TheShowdownIsCheckedBeforeItIsUsed) {
  int32_t player[kHandSize];
  test::SevenCodes(kPlayer, player);
  const std::string banker = Joined(Codes(kBanker));
  Showdown d;
  ASSERT_TRUE(ReadShowdown((banker + ",0,3,2,1,1").c_str(), player, &d));
  EXPECT_EQ(d.outcome, 0);
  EXPECT_EQ(d.places[0], 3);
  EXPECT_EQ(d.places[1], 2);
  EXPECT_EQ(d.highWon + d.lowWon, 2);
  EXPECT_EQ(CardsText(d.dealerCards, 7), kBanker);
  ASSERT_TRUE(ReadShowdown((banker + ",1,0,6,0,0").c_str(), player, &d));
  ASSERT_TRUE(ReadShowdown((banker + ",2,6,0,0,1").c_str(), player, &d));
  const std::string bad[] = {
      banker + ",0,3,2,1",      // eleven numbers
      banker + ",0,3,2,1,1,0",  // thirteen
      banker + ",3,3,2,1,1",    // outcome out of range
      banker + ",1,3,2,1,1",    // the outcome against the flags
      banker + ",2,3,2,0,0",
      banker + ",0,7,2,1,1",  // positions 0..6
      banker + ",0,3,-1,1,1",
      banker + ",0,3,3,1,1",  // two different positions
      banker + ",2,3,2,2,0",  // flags 0 or 1
      banker + ",2,3,2,0,-1",
      "53," + Joined(Codes("Kh 5d 5c 8s 7h 4d")) + ",0,3,2,1,1",  // codes 0..52
      "-1," + Joined(Codes("Kh 5d 5c 8s 7h 4d")) + ",0,3,2,1,1",
      Joined(Codes("Kh Kh 5d 5c 8s 7h 4d")) + ",0,3,2,1,1",  // the same card twice
      Joined(Codes("As Kh 5d 5c 8s 7h 4d")) + ",0,3,2,1,1",  // one of the player's cards
  };
  for (const std::string& text : bad) EXPECT_FALSE(ReadShowdown(text.c_str(), player, &d)) << text;
}

TEST_F(ClientTable, DisplayEvaluationFollowsTheHandRules) {
  struct Case {
    const char* hand;
    int32_t type, primary, secondary;
  };
  const Case cases[] = {
      {"Th Td 7s 6c Jo", kOnePair, 10, 0},  // a natural pair inside a joker run is no straight
      {"Th 7d 7s 6c Jo", kOnePair, 7, 0},       {"As Kd Qh Jc Ts", kStraight, 15, 0},
      {"As 2d 3h 4c 5s", kStraight, 14, 0},     {"Ks Qd Jh Tc 9s", kStraight, 13, 0},
      {"Ks Qd Jh Tc Jo", kStraight, 15, 0},     {"9s 8d 7h 6c Jo", kStraight, 10, 0},
      {"6s 5d 4h 3c Jo", kStraight, 7, 0},      {"5s 4d 3h 2c Jo", kStraight, 14, 0},
      {"9h 8h 7h 6h Jo", kStraightFlush, 9, 0}, {"As Ad Ah Ac Jo", kFiveAces, 0, 0},
      {"Ks Kd Kh Kc Jo", kFourOfAKind, 13, 0},  {"Qs Qd Jh Jc Jo", kTwoPair, 12, 11},
      {"Ah 5h 4h 3h 2h", kFlush, 0, 0},         {"Ks Kd Kh 4c 4s", kFullHouse, 13, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    const test::Five f = test::FiveOf(c.hand);
    EvaluateDisplayHand(f.rank, f.suit, s);
    EXPECT_EQ(s->evalType, c.type);
    EXPECT_EQ(s->evalPrimary, c.primary);
    EXPECT_EQ(s->evalSecondary, c.secondary);
  }
}

TEST(ClientDisplay, HandsAreShownWithTheirMadeCardsFirst) {
  struct Case {
    const char* hand;
    const char* shown;
  };
  const Case cases[] = {
      // Straights from the top; the joker at the rank it stands for.
      {"Ts Js 9d Qh Kc", "Kc Qh Js Ts 9d"},
      {"2s As 4d 3h 5c", "5c 4d 3h 2s As"},  // a wheel: the ace last
      {"Jo Ks Qd Jh Tc", "Jo Ks Qd Jh Tc"},  // four in a row: the joker on top
      {"Ks Jo As Qd Jh", "As Ks Qd Jh Jo"},  // below an ace it is the ten
      {"9s 8d Jo 6h 5c", "9s 8d Jo 6h 5c"},  // in the gap
      {"2c Jo 3h 4d 5s", "5s 4d 3h 2c Jo"},  // the wheel's ace
      {"As 5d 4h 2c Jo", "5d 4h Jo 2c As"},  // the wheel's three
      {"As 4h 2c 3d Jo", "Jo 4h 3d 2c As"},  // the wheel's five: first
      {"9h 6h 8h 7h Jo", "Jo 9h 8h 7h 6h"},  // a straight flush
      // Made hands: the primary rank, the secondary, the joker, the rest.
      {"4s Kd 9h Kc 2s", "Kd Kc 9h 4s 2s"},
      {"4s 9d 4h 9c As", "9d 9c 4s 4h As"},
      {"Jo 7d As 3c 9s", "As Jo 9s 7d 3c"},  // aces with the joker
      {"Qs Jo Jh Qc 2s", "Qs Qc Jo Jh 2s"},  // queens and the joker as an ace kicker
      {"Qs Jd Jh Qc Jo", "Qs Qc Jd Jh Jo"},
      {"7s 7d Jo 7h 2c", "7s 7d 7h Jo 2c"},  // three sevens and the joker as an ace kicker
      {"4s Ks 4h Kh Kc", "Ks Kh Kc 4s 4h"},
      {"Jo 9d 7h 4c 2s", "Jo 9d 7h 4c 2s"},  // no pair: the joker as the ace
      {"2h 9h Jo 5h Kh", "Jo Kh 9h 5h 2h"},  // a flush
      {"5h Ah 3h 4h 2h", "Ah 5h 4h 3h 2h"},  // suited A-5: a flush, not a straight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    const std::vector<int32_t> codes = Codes(c.hand);
    int32_t five[5], rank[5], suit[5];
    for (int i = 0; i < 5; ++i) {
      five[i] = codes[i];
      rank[i] = RankOfCode(five[i]);
      suit[i] = SuitOfCode(five[i]);
    }
    int32_t shown[5];
    OrderFiveForDisplay(five, EvaluateFiveCards(rank, suit), shown);
    EXPECT_EQ(CardsText(shown, 5), c.shown);
  }
  // A value that the cards do not make still shows every card once.
  const std::vector<int32_t> codes = Codes("Ks Kd 9h 4c 2s");
  int32_t five[5] = {codes[0], codes[1], codes[2], codes[3], codes[4]};
  int32_t shown[5];
  OrderFiveForDisplay(five, HandValue{kStraight, 13, 0}, shown);
  EXPECT_EQ(CardsText(shown, 5), "Ks Kd 9h 4c 2s");

  const std::pair<const char*, const char*> twos[] = {{"5d Kc", "Kc 5d"},
                                                      {"Kc 5d", "Kc 5d"},
                                                      {"As Jo", "Jo As"},
                                                      {"Jo 2c", "Jo 2c"},
                                                      {"8s 8h", "8s 8h"}};
  for (const auto& [hand, expected] : twos) {
    const std::vector<int32_t> c = Codes(hand);
    int32_t two[2] = {c[0], c[1]}, out[2];
    OrderTwoForDisplay(two, out);
    EXPECT_EQ(CardsText(out, 2), expected) << hand;
  }
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

// Where the client waits when the bad text arrives.
enum class At { kInit, kBegin, kDeal, kDone, kEnd, kQuit, kExit };

using FailureCase = harness::FailureCase<At>;

std::vector<FailureCase> FailureCases() {
  const std::string wrong = harness::WrongAnswer();
  const std::string deal = DealAnswer(kPlayer, "2990.000000");
  const std::string done = DoneAnswer(kBanker, {0, 3, 2, 1, 1});
  const std::string banker = Joined(Codes(kBanker));
  const std::string six = Joined(Codes("As Ks Qs Js 9h 2d"));
  constexpr const char* kBadFirst = "WAITFIRSTDEAL: Can't get FIRSTCARDS data";
  constexpr const char* kBadDealer = "WAITDONEANSWER: Can't get DEALERCARDS data";
  std::vector<FailureCase> c = {
      {At::kDeal, wrong, "WAITFIRSTDEAL: Invalid answerstring: wanted FIRSTDEALANSWER", nullptr},
      {At::kDeal, FailAnswer("FIRSTDEALANSWER", "Invalid bet amount"),
       "WAITFIRSTDEAL: Answer != ok", "Invalid bet amount"},
      {At::kDeal, WithoutTags(deal, "FIRSTCARDS"), "WAITFIRSTDEAL: Can't find tag FIRSTCARDS",
       nullptr},
      {At::kDeal, WithTags(deal, "FIRSTCARDS", six), kBadFirst, nullptr},
      {At::kDeal, WithTags(deal, "FIRSTCARDS", six + ",40,41"), kBadFirst, nullptr},
      {At::kDeal, WithTags(deal, "FIRSTCARDS", six + ",53"), kBadFirst, nullptr},
      {At::kDeal, WithTags(deal, "FIRSTCARDS", six + ",-1"), kBadFirst, nullptr},
      {At::kDeal, WithTags(deal, "FIRSTCARDS", six + ",12"), kBadFirst, nullptr},  // the ace twice
      {At::kDeal, WithTags(deal, "FIRSTCARDS", six + ",4x"), kBadFirst, nullptr},
      {At::kDeal, WithTags(deal, "FIRSTCARDS", ""), kBadFirst, nullptr},
      {At::kDeal, WithoutTags(deal, "MONEYLEFT"), "WAITFIRSTDEAL: Can't find tag MONEYLEFT",
       nullptr},
      {At::kDeal, WithTags(deal, "MONEYLEFT", "2990.0001"),
       "WAITFIRSTDEAL: Can't get MONEYLEFT data", nullptr},
      {At::kDone, wrong, "WAITDONEANSWER: Invalid answerstring: wanted PLAYERDONEANSWER", nullptr},
      // clang-format off
      {At::kDone, FailAnswer("PLAYERDONEANSWER", "UNKNOWN PAI GOW ERROR!"), "WAITDONEANSWER: Wanted answed cardfail", "UNKNOWN PAI GOW ERROR!"},
      {At::kDone, MessageText({{"command", "PLAYERDONEANSWER"}, {"answer", "error"}, {"errormsg", "DB_INVALID_DATA_ERR"}}), "WAITDONEANSWER: Wanted answed cardfail", "DB_INVALID_DATA_ERR"},
      {At::kDone, OkAnswer("PLAYERDONEANSWER"), "WAITDONEANSWER: Can't find tag DEALERCARDS", nullptr},
      {At::kDone, WithTags(done, "DEALERCARDS", banker + ",0,3,2,1"), kBadDealer, nullptr},
      {At::kDone, WithTags(done, "DEALERCARDS", banker + ",0,3,2,1,1,1"), kBadDealer, nullptr},
      {At::kDone, WithTags(done, "DEALERCARDS", banker + ",5,3,2,1,1"), kBadDealer, nullptr},
      {At::kDone, WithTags(done, "DEALERCARDS", banker + ",0,3,9,1,1"), kBadDealer, nullptr},
      {At::kDone, WithTags(done, "DEALERCARDS", banker + ",0,4,4,1,1"), kBadDealer, nullptr},
      {At::kDone, WithTags(done, "DEALERCARDS", banker + ",0,3,2,1,7"), kBadDealer, nullptr},
      // clang-format off
      {At::kDone, WithTags(done, "DEALERCARDS", "99," + Joined(Codes("Kh 5d 5c 8s 7h 4d")) + ",0,3,2,1,1"), kBadDealer, nullptr},
      // clang-format on
      {At::kDone,
       WithTags(done, "DEALERCARDS", Joined(Codes("2d Kh 5d 5c 8s 7h 4d")) + ",0,3,2,1,1"),
       kBadDealer, nullptr},
      // clang-format on
  };
  harness::AddOpeningFailureCases(&c, At::kInit, At::kBegin);
  harness::AddInitBetFailureCases(&c, At::kInit, kInitAnswer);
  harness::AddClosingFailureCases(&c, At::kEnd, At::kQuit, At::kExit);
  return c;
}

class ClientFailures : public ClientProtocol {
 protected:
  // Drives the client to the wait of `at` with good answers.
  void DriveTo(At at) {
    ASSERT_EQ(SentCommand(), "CLIENTINIT");
    if (at == At::kInit) return;
    Deliver(kInitAnswer);
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    if (at == At::kBegin) return;
    Deliver(BeginAnswer("3000.000000"));
    RunTo(State::kBetting);
    if (at == At::kQuit || at == At::kExit) {
      RequestAction(s, kQuitRequest);
      DriveQuit(at == At::kExit);
      return;
    }
    s->bet = 10;
    RequestAction(s, kDealRequest);
    ASSERT_EQ(SentCommand(), "FIRSTDEAL");
    if (at == At::kDeal) return;
    Deliver(DealAnswer(kPlayer, "2990.000000"));
    RunTo(State::kSplitting);
    ASSERT_EQ(Split(6, 7), "6,7");
    if (at == At::kDone) return;
    Deliver(DoneAnswer(kBanker, {1, 3, 2, 0, 0}));
    RunTo(State::kWaitContinue);
    continueFlag = 1;
    ASSERT_EQ(SentCommand(), "ENDPLAY");
  }
};

TEST_F(ClientFailures, EachFailureShowsItsTextsAndEnds) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.client + " on " + c.text);
    ClientFailures::TearDown();
    SetUp();
    Reconnect();
    DriveTo(c.at);
    const State before = *s;
    Deliver(c.text);
    ExpectFailed(State::kFailWrite, c.client);
    // Nothing of a refused message was taken into the record.
    EXPECT_EQ(std::memcmp(s->playerCards, before.playerCards, sizeof s->playerCards), 0);
    EXPECT_EQ(std::memcmp(s->dealerCards, before.dealerCards, sizeof s->dealerCards), 0);
    EXPECT_DOUBLE_EQ(s->money, before.money);
    EXPECT_EQ(RunToCode(5), -2);
    harness::ExpectFatalBox(c.client, c.server);
  }
}

TEST_F(ClientFailures, AStateOutsideTheTableEndsAsAFailure) {
  DriveTo(At::kDeal);
  s->state = 25;
  Step();
  EXPECT_EQ(s->state, State::kFailWrite);
  EXPECT_STREQ(s->errorText, "Invalid client state");
}

// ---------------------------------------------------------------------------
// Against the real server
// ---------------------------------------------------------------------------

class AgainstServer : public ClientTable, public harness::ClientServerPair {
 protected:
  AgainstServer()
      : ClientServerPair(harness::ClientOf(PaiGowClientProtocol, s), [this](CComm* channel) {
          return PaiGowServerProtocol(&server, channel, 1);
        }) {}
  void SetUp() override {
    ClientTable::SetUp();
    accountBalance = 100000.0;
  }

  PaiGowServerState server{};
};

TEST_F(AgainstServer, ManyRoundsKeepTheClientsMoneyOnTheServersBooks) {
  CrtSrand(11);
  static const double kBets[] = {5, 10, 25, 50, 100, 12.5, 7.37};
  int rounds = 0, refused = 0, backMoves = 0;
  int outcomes[3] = {};
  int lastState = -1;
  int code = 0;
  for (int frame = 0; frame < 400000 && code == 0; ++frame) {
    code = Frame();
    const int state = s->state;
    if (state == State::kBetting && lastState != State::kBetting) {
      if (rounds == 300) {
        RequestAction(s, kQuitRequest);
      } else {
        s->bet = kBets[CrtRand() % 7];
        RequestAction(s, kDealRequest);
      }
    }
    if (state == State::kSplitting && lastState == State::kWaitDone) ++refused;
    if (state == State::kSplitting) {
      // An enabled card at random, now and then a slot's card back.
      std::vector<int> cards = EnabledIn(kFirstCardButton, kLastCardButton);
      const bool back = s->lowHandSlots[0] != 0 && CrtRand() % 5 == 0;
      if (back) {
        RequestAction(s, kSlot1Request);
        ++backMoves;
      } else if (!cards.empty()) {
        RequestAction(s, kCard1Request + cards[CrtRand() % cards.size()] - kFirstCardButton);
      }
    }
    if (state == State::kReadyToShow) {
      // Done, or after a refusal both cards back.
      if (lastState == State::kSlotsFull && refused > 0 && CrtRand() % 2 == 0) {
        RequestAction(s, CrtRand() % 2 ? kSlot1Request : kSlot2Request);
      } else {
        RequestAction(s, kDoneRequest);
      }
    }
    if (state == State::kWaitContinue && lastState != State::kWaitContinue) {
      ++rounds;
      ++outcomes[s->outcome];
      ASSERT_EQ(CentsFromDollars(s->money), CentsFromDollars(accountBalance)) << "round " << rounds;
      // The client's hands are the server's.
      ASSERT_EQ(std::memcmp(s->playerCards, server.playerCards, sizeof s->playerCards), 0);
      ASSERT_EQ(std::memcmp(s->dealerCards, server.bankerCards, sizeof s->dealerCards), 0);
      continueFlag = 1;
    }
    lastState = state;
  }
  EXPECT_EQ(code, -1) << "state " << s->state << " " << s->errorText;
  EXPECT_EQ(rounds, 300);
  EXPECT_GT(refused, 10);
  EXPECT_GT(backMoves, 10);
  for (int outcome : outcomes) EXPECT_GT(outcome, 10);
  harness::ExpectNoFatalBox();
}

// The options dialog the card-table kit builds for this game.
TEST(PaiGowCardTable, TheOptionsDialogIsTheGames) {
  card_table_test::ExpectConfigDialog(paiGowCardTable, "Pai Gow Poker Configuration", 151, 124,
                                      "&Enable New Game button");
}

}  // namespace
}  // namespace pai_gow
