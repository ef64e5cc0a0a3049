// The Black Jack client protocol: rounds against a scripted server (a hit
// and a stand, a double, a split, insurance and its pseudo press, the last
// bet through a restore), every failure text with its fatal box, the result
// texts, and many rounds against the real Black Jack server.
#include "games/black_jack/black_jack_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "games/black_jack/black_jack_layout.h"
#include "games/black_jack/black_jack_rules.h"
#include "games/black_jack/black_jack_server.h"
#include "games/black_jack/black_jack_test_support.h"
#include "games/black_jack/black_jack_view.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_test_support.h"
#include "tests/server_harness/client_failures.h"
#include "tests/server_harness/client_harness.h"
#include "tests/server_harness/recorded_output.h"
#include "tests/server_harness/server_answers.h"
#include "tests/server_harness/server_harness.h"

namespace black_jack {
namespace {

using harness::BeginAnswer;
using harness::BoxCount;
using harness::FailAnswer;
using harness::Message;
using harness::MessageText;
using harness::OkAnswer;
using harness::OkTags;
using harness::Played;
using harness::Tags;
using harness::TagsText;
using harness::WithoutTag;
using harness::WithTag;
using State = BlackJackClientState;

// SuitName can return null for a number that names no suit; the fallback keeps a null pointer out
// of the tag.
const char* SuitOf(int suit) { return SuitName(suit) ? SuitName(suit) : "JOKER"; }
// A card as its marker and two tags.
void AddCard(Tags* tags, const char* marker, int suit, const std::string& value) {
  // The marker has no value of its own; TYPE and VALUE follow it. Several cards in one message
  // repeat the same three names, so the failure cases pick one by its index: in a deal VALUE 0 and
  // 1 are the player's cards and VALUE 2 is the dealer's.
  tags->push_back({marker, ""});
  tags->push_back({"TYPE", SuitOf(suit)});
  tags->push_back({"VALUE", value});
}

// The second amount comes back as minBet 5 and, when no last bet was logged, as lastBet 5 too.
const std::string kInitAnswer = harness::InitAnswer("3000.000000", "5.000000", "500.000000");
// The deal: the player's two values, the dealer's up card, the money left.
std::string DealAnswer(int p1, int p2, int up, const char* money) {
  // The three suits differ, so a pair such as 8 and 8 is still two different cards. Values run
  // from 1, the ace, to 13; the failure cases use 0, 14 and -1 as values the client must refuse.
  Tags t = OkTags("FIRSTDEALANSWER");
  AddCard(&t, "PLAYERCARD", 3, std::to_string(p1));
  AddCard(&t, "PLAYERCARD", 2, std::to_string(p2));
  AddCard(&t, "DEALERCARD", 1, std::to_string(up));
  t.push_back({"MONEYLEFT", money});
  return TagsText(t);
}
// With "no" the round goes on to the player's turn; with "YES" the client waits for a stand answer
// without having sent a request.
std::string InsuranceAnswer(const char* money, const char* endGame) {
  return MessageText({{"command", "INSURANCEANSWER"},
                      {"answer", "ok"},
                      {"MONEYLEFT", money},
                      {"ENDGAME", endGame}});
}
// A bust is told by the bare presence of the tag. The client holds it against its own cards: a 3
// flagged as a bust on 10 and 2 makes 15 and is refused as bad card data.
std::string HitAnswer(int value, bool bust) {
  Tags t = OkTags("PLAYERHITANSWER");
  AddCard(&t, "PLAYERCARD", 0, std::to_string(value));
  if (bust) t.push_back({"BUST", ""});
  return TagsText(t);
}
// The list holds just the cards drawn after the up card, which the client has had since the deal:
// {8} leaves a dealer hand of two. NUMCARDDEALER is taken from the list, so this answer is
// consistent until a failure case spoils it.
std::string DealerAnswer(const std::vector<int>& cards, const char* money, const char* flag1,
                         const char* flag2, const char* ins1 = "NOPLAY") {
  Tags t = OkTags("WANTDEALERCARDSANSWER");
  t.push_back({"NUMCARDDEALER", std::to_string(cards.size())});
  for (int v : cards) AddCard(&t, "DEALERCARD", 0, std::to_string(v));
  t.push_back({"MONEYLEFT", money});
  t.push_back({"WINFLAG1", flag1});
  t.push_back({"WINFLAG2", flag2});
  t.push_back({"WININS1FLAG", ins1});
  t.push_back({"WININS2FLAG", "NOPLAY"});
  return TagsText(t);
}
// v1 goes to the hand played first and v2 to the other: a pair of 8 with 3 and 10 becomes 8, 3 and
// 8, 10. The money passed in should already be less the second stake.
std::string SplitAnswer(int v1, int v2, const char* money) {
  Tags t = OkTags("SPLITANSWER");
  AddCard(&t, "NEWHAND1CARD", 0, std::to_string(v1));
  AddCard(&t, "NEWHAND2CARD", 1, std::to_string(v2));
  t.push_back({"MONEYLEFT", money});
  return TagsText(t);
}

// A view that records what the protocol asked it to do and finishes at once.
struct ViewLog {
  // One entry per call in the order made, such as "player 11", "chips 3", "collect 0" or "results
  // 3 1". Enums are written as numbers, so the expected strings depend on the order of their
  // values.
  std::vector<std::string> calls;
  // The x and the amount of each box; x alone tells which hand it belongs to.
  std::vector<std::pair<int, Cents>> winBoxes;
};
// The recording functions capture nothing, so they find the running test's log through this
// pointer. It must be set whenever the recording view is installed.
ViewLog* viewLog = nullptr;

// Starts from the game's own view and replaces five entries; the others keep their behaviour.
BlackJackView RecordingView() {
  BlackJackView v = FirstBlackJackView();
  v.sayHandTotal = [](const CardHand* hand, int, int noBlackJack, int mode) {
    // Mode 1 speaks for the dealer and other modes for the player. With noBlackJack set, an ace
    // and a ten are logged as "21" instead of "blackjack".
    std::string said = mode == 1 ? "dealer " : "player ";
    said += IsBlackJack(hand) && !noBlackJack ? "blackjack" : std::to_string(BestTotal(*hand));
    viewLog->calls.push_back(said);
  };
  v.startChipMoves = [](ChipMoves m, const BlackJackClientState*) {
    viewLog->calls.push_back("chips " + std::to_string(static_cast<int>(m)));
  };
  v.drawWinTextBox = [](int x, int, Cents amount) { viewLog->winBoxes.push_back({x, amount}); };
  // The places here are not the HandPlace numbers: a split round logs 0 for the dealer, 2 for the
  // right hand and 3 for the left.
  v.collectCardsStep = [](int place) {
    viewLog->calls.push_back("collect " + std::to_string(place));
    return 1;
  };
  v.showHandResults = [](HandResult a, HandResult b) {
    viewLog->calls.push_back("results " + std::to_string(static_cast<int>(a)) + " " +
                             std::to_string(static_cast<int>(b)));
  };
  return v;
}

// Sets up the globals the client works on and gives each test a new record with the recording
// view. The failure tests call TearDown and SetUp by hand within one test, so the pair must also
// work repeatedly on the same fixture object.
class ClientTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture object may be used again by the failure loop, so buttons enabled in the previous
    // pass have to be wiped here.
    std::memset(buttons_, 0, sizeof buttons_);
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons_;
    // Must equal the length of buttons_, since the form has just a pointer to the array.
    buttonForm.size = 17;
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 0;
    card_table::cardTableCfg = card_table::CardTableCfg{};
    voiceOption = VoiceOption{card_table::GetVoiceOption, card_table::SetVoiceOption};
    restoreMode = 0;
    // The variable is changed first and the box script reset after it, the same order as in the
    // insurance tests, so that answers scripted by an earlier test don't carry over.
    unsetenv("CASINO_BOX_ANSWERS");
    platform::detail::ResetBoxScript();
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    // Entries left in either list would reach this test: the log's count is checked, and a
    // playback entry would replace the default last bet or the insurance question.
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    continueFlag = 0;
    viewLog = &log_;
    blackJackView = RecordingView();
    s = NewBlackJackClientState();
    ASSERT_NE(s, nullptr);
    // The frame holds a plain pointer to the record. Whoever replaces s in a test has to set this
    // again.
    ProgramFrame().clientState = s;
  }
  void TearDown() override {
    // Cleared before the record is deleted, so that the frame never points at freed memory.
    ProgramFrame().clientState = nullptr;
    DeleteClientState(s);
    // The original view goes back before viewLog becomes null, because the recording functions use
    // the pointer without a check.
    blackJackView = FirstBlackJackView();
    viewLog = nullptr;
    // The form still points into this fixture's own array, which ends with the test.
    buttonForm = ButtonTableForm{};
    card_table::UseCardTable(nullptr);
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    unsetenv("CASINO_BOX_ANSWERS");
  }

  // Reads the table directly, with no bounds check; the id must be below 17.
  bool Enabled(int id) const { return buttons_[id].enabled != 0; }

  ButtonEntry buttons_[17];
  ViewLog log_;
  BlackJackClientState* s = nullptr;
};

// The client on a channel whose link keeps what it sends; the test plays the
// server by handing texts to the channel.
class ClientProtocol : public ClientTable, public harness::ScriptedServer {
 protected:
  // ClientTable is the first base, so its member s exists by now, though it is still null: SetUp
  // makes the record later, before the first step.
  ClientProtocol() : ScriptedServer(harness::ClientOf(BlackJackClientProtocol, s)) {}
  // Through "CLIENTINIT" and "BEGINPLAY" into betting.
  void OpenBetting(const char* money = "3000.000000") {
    // Just the balance in the begin answer varies; the init answer stays at 3000 with a minimum of
    // 5. Passing "0.000000" therefore opens a round for a player who can't cover the minimum.
    Open(kInitAnswer, BeginAnswer(money), State::kBetting);
  }
  // A bet of 10, then the deal and the insurance message.
  Message Deal(int p1, int p2, int up, const char* money = "2990.000000") {
    // The bet is written straight into the record instead of being laid by chip clicks. The
    // insurance message is returned unanswered, with any question box already dealt with, so a
    // caller can check its tags and must then deliver an InsuranceAnswer. The default money is
    // 3000 less the bet of 10.
    s->bet = 10;
    RequestAction(s, 'D');
    Message deal = Sent();
    EXPECT_STREQ(deal.Get("command"), "FIRSTDEAL");
    EXPECT_STREQ(deal.Get("BET"), "10.000000");
    Deliver(DealAnswer(p1, p2, up, money));
    Message insurance = Sent();
    EXPECT_STREQ(insurance.Get("command"), "INSURANCE");
    return insurance;
  }
  // The settlement, the result display and the next round's "BEGINPLAY".
  void Settle(const std::string& answer) {
    // The result display waits for the player, so continueFlag stands in for the click. On return
    // "BEGINPLAY" has been sent and is unanswered. A failed ASSERT leaves just this helper; the
    // calling test goes on.
    Deliver(answer);
    RunTo(State::kWaitContinue);
    continueFlag = 1;
    ASSERT_EQ(SentCommand(), "ENDPLAY");
    Deliver(OkAnswer("ENDPLAYANSWER"));
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
  }
};

// The money runs 3000, 2990 after the bet of 10, then 3010 when the stake and an equal win come
// back. The client never adds this up here: each balance is what the scripted server sent.
TEST_F(ClientProtocol, HitStandAndAWinThenQuit) {
  OpenBetting();
  EXPECT_DOUBLE_EQ(s->money, 3000);
  EXPECT_DOUBLE_EQ(s->minBet, 5);
  // With nothing logged to replay, the bet-again button starts at the table minimum.
  EXPECT_DOUBLE_EQ(s->lastBet, 5);
  EXPECT_EQ(card_table::bettingOpen, 1);
  EXPECT_TRUE(Enabled(kBetAgainButton));
  EXPECT_TRUE(Enabled(kExitButton));
  EXPECT_FALSE(Enabled(kDealButton));
  EXPECT_STREQ(savedStatusText, "Place your bets please");
  EXPECT_TRUE(Played("c_place.wav"));

  // A deal below the minimum is not taken.
  s->bet = 4;
  RequestAction(s, 'D');
  Step();
  EXPECT_EQ(s->state, State::kBetting);
  // The refused request is dropped rather than kept; a request left standing would start the deal
  // as soon as the bet reached 5.
  EXPECT_EQ(s->dealRequest, 0);

  Message insurance = Deal(5, 6, 9);
  EXPECT_STREQ(insurance.Get("INSURANCEFLAG"), "no");  // no ace up: not asked
  // A tag without a value and one that is absent both read as an empty text here, so this checks
  // just that no amount was sent.
  EXPECT_STREQ(insurance.Get("INSURANCE1"), "");
  EXPECT_EQ(BoxCount(), 0);
  // The bet of 10 has become hand 1's stake, from which a double or a split is later derived.
  EXPECT_DOUBLE_EQ(s->stake1, 10);
  EXPECT_EQ(card_table::bettingOpen, 0);
  Deliver(InsuranceAnswer("2990.000000", "no"));
  RunTo(State::kDecide);
  // 11 with two cards: hit, stand and double; no split.
  EXPECT_TRUE(Enabled(kHitButton));
  EXPECT_TRUE(Enabled(kStandButton));
  EXPECT_TRUE(Enabled(kDoubleButton));
  EXPECT_FALSE(Enabled(kSplitButton));
  EXPECT_FALSE(Enabled(kExitButton));
  EXPECT_STREQ(savedStatusText, "Choose...");
  EXPECT_EQ(log_.calls.back(), "player 11");

  RequestAction(s, 'H');
  ASSERT_EQ(SentCommand(), "PLAYERHIT");
  Deliver(HitAnswer(7, false));
  RunTo(State::kDecide);
  // 5, 6 and 7 make 18, so the turn stays open and the player is asked again.
  EXPECT_EQ(s->currentHand.count, 3);
  EXPECT_FALSE(Enabled(kDoubleButton));  // three cards
  RequestAction(s, 'S');
  ASSERT_EQ(SentCommand(), "PLAYERSTAND");
  Deliver(OkAnswer("PLAYERSTANDANSWER"));
  // The dealer's cards are asked for without a further request from the player.
  ASSERT_EQ(SentCommand(), "WANTDEALERCARDS");
  EXPECT_EQ(s->finishedHand1.count, 3);
  // The dealer's 9 and 8 make 17 against 18, but it is the "WIN" flag that gives the client its
  // result.
  Deliver(DealerAnswer({8}, "3010.000000", "WIN", "NOPLAY"));
  RunTo(State::kWaitContinue);
  EXPECT_STREQ(s->resultText, "You win $10.00");
  EXPECT_DOUBLE_EQ(s->money, 3010);
  EXPECT_DOUBLE_EQ(s->bet, 0);
  EXPECT_EQ(s->dealerHand.count, 2);
  ASSERT_EQ(log_.winBoxes.size(), 1u);
  // 340 is the box of a single hand, and 10.00 is 1000 cents.
  EXPECT_EQ(log_.winBoxes[0], (std::pair<int, Cents>{340, 1000}));
  EXPECT_TRUE(Played("c_plyw.wav"));
  // The text is checked in two places: the status line's saved text and the record's own copy,
  // both with the result appended.
  EXPECT_STREQ(savedStatusText, "Press new game to continue - You win $10.00");
  EXPECT_EQ(s->statusString, "Press new game to continue - You win $10.00");
  EXPECT_TRUE(Enabled(kNewGameButton));
  EXPECT_TRUE(Enabled(kExitButton));

  // The player leaves from the result display and again at the next bet.
  RequestAction(s, 'E');
  // continueFlag isn't set here: the quit request alone ends the result display. The round is
  // still closed with "ENDPLAY", and the next one is begun before the client leaves.
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  EXPECT_EQ(clientStepCounter, 2);  // counted afresh from "BEGINPLAY": begun, sent
  Deliver(BeginAnswer("3010.000000"));
  // No second request is made. ClearRequests leaves quitRequest alone, so the one from the result
  // display is still set when betting opens.
  ExpectQuitEnds();
  EXPECT_EQ(BoxCount(), 0);
}

// An ace and a king are 21 in two cards. There is nothing to choose, so the client must send the
// stand by itself; if it stopped in kDecide, Sent would have no message to return.
TEST_F(ClientProtocol, ABlackjackStandsAtOnceWithNoButton) {
  OpenBetting();
  Deal(1, 13, 9);
  Deliver(InsuranceAnswer("2990.000000", "no"));
  Message stand = Sent();  // nobody pressed anything
  EXPECT_STREQ(stand.Get("command"), "PLAYERSTAND");
  for (int id : {kSplitButton, kDoubleButton, kStandButton, kHitButton}) EXPECT_FALSE(Enabled(id));
  EXPECT_NE(std::find(log_.calls.begin(), log_.calls.end(), "player blackjack"), log_.calls.end());
  Deliver(OkAnswer("PLAYERSTANDANSWER"));
  ASSERT_EQ(SentCommand(), "WANTDEALERCARDS");
  Deliver(DealerAnswer({7}, "3005.000000", "WIN2.5", "NOPLAY"));
  RunTo(State::kWaitContinue);
  EXPECT_STREQ(s->resultText, "You win $15.00");
  // "WIN2.5" hands back two and a half times the stake of 10, which is 15 more than was laid; win1
  // holds just that gain.
  EXPECT_DOUBLE_EQ(s->win1, 15);
}

// 6 and 5 are doubled, a 3 makes 14, and the dealer's 10, 7 and 2 make 19. The second 10 is off
// the money from the double's own answer (2980), so losing changes nothing more at the settlement.
TEST_F(ClientProtocol, ADoubleTakesOneCardAndStands) {
  OpenBetting();
  Deal(6, 5, 10);
  Deliver(InsuranceAnswer("2990.000000", "no"));
  RunTo(State::kDecide);
  RequestAction(s, 'O');
  ASSERT_EQ(SentCommand(), "DOUBLE");
  // The extra stake is in the record once the request has gone out, before the server has agreed
  // to it.
  EXPECT_DOUBLE_EQ(s->extra1, 10);
  Deliver(
      MessageText({{"command", "DOUBLEANSWER"}, {"answer", "ok"}, {"MONEYLEFT", "2980.000000"}}));
  ASSERT_EQ(SentCommand(), "PLAYERHIT");  // asked for without the player
  EXPECT_DOUBLE_EQ(s->bet, 20);
  // 2 means the one card of a double has been taken up. It is already set when the hit goes out,
  // and it is why the answer leads to a stand instead of a new choice.
  EXPECT_EQ(s->doubleState, 2);
  Deliver(HitAnswer(3, false));
  ASSERT_EQ(SentCommand(), "PLAYERSTAND");
  Deliver(OkAnswer("PLAYERSTANDANSWER"));
  ASSERT_EQ(SentCommand(), "WANTDEALERCARDS");
  // Settle runs on into the next round's "BEGINPLAY", so the checks below also show that the
  // result text and the money outlive the collecting of the cards.
  Settle(DealerAnswer({7, 2}, "2980.000000", "LOOSE", "NOPLAY"));
  EXPECT_STREQ(s->resultText, "Dealer wins");
  EXPECT_DOUBLE_EQ(s->money, 2980);
}

// The balance area of the screen: what the bitmap font wrote there.
std::vector<uint8_t> BalanceArea() {
  // Copies the area row by row, so two calls can be compared as plain vectors. The screen buffer
  // must have been set up first.
  std::vector<uint8_t> pixels;
  for (int y = balanceForm.y; y < balanceForm.y + balanceForm.height; ++y) {
    for (int x = balanceForm.x; x < balanceForm.x + balanceForm.width; ++x) {
      pixels.push_back(*screenBuffer.background.PixelAddress(x, y));
    }
  }
  return pixels;
}

// The money left that the server answers a double or an insurance with is
// on the balance at once, not only at the settlement.
TEST_F(ClientProtocol, TheMoneyLeftAfterADoubleOrAnInsuranceIsShownAtOnce) {
  // A sheet whose every pixel differs from its neighbours, so that each
  // glyph of the balance leaves its own marks.
  CDib sheet;
  ASSERT_EQ(sheet.Create(black_jack_layout::kSheetWidth, black_jack_layout::kSheetHeight), 1);
  // The pattern gives values from 1 to 250: (0, 0) is 1, (1, 0) is 8 and (0, 1) is 4. On an evenly
  // coloured sheet two different digits would look alike and the comparison would prove nothing.
  for (int y = 0; y < black_jack_layout::kSheetHeight; ++y) {
    for (int x = 0; x < black_jack_layout::kSheetWidth; ++x) {
      *sheet.PixelAddress(x, y) = static_cast<uint8_t>(1 + (x * 7 + y * 3) % 250);
    }
  }
  ASSERT_EQ(screenBuffer.Init(nullptr, &sheet, 640, 480), 1);
  // The other tests run without a font; this one needs it so that the balance is really drawn.
  statusForm.font = black_jack_layout::kFontTable.data();
  // First keeps what the client has drawn, then draws the expected amount over it and compares the
  // two, so no glyph has to be known here. The expected amount stays on the screen, which means
  // the next check passes only if the client has drawn again since.
  const auto expectShown = [](double money) {
    const std::vector<uint8_t> shown = BalanceArea();
    ShowBalance(money);
    EXPECT_EQ(shown, BalanceArea()) << "the balance does not show " << money;
  };
  OpenBetting();
  setenv("CASINO_BOX_ANSWERS", "yes", 1);
  platform::detail::ResetBoxScript();
  Deal(6, 5, 1);  // an ace up: insured
  // 3000 less the bet of 10 and half of it for the insurance is 2985; the double below takes
  // another 10.
  Deliver(InsuranceAnswer("2985.000000", "no"));
  RunTo(State::kDecide);
  expectShown(2985);
  RequestAction(s, 'O');
  ASSERT_EQ(SentCommand(), "DOUBLE");
  Deliver(
      MessageText({{"command", "DOUBLEANSWER"}, {"answer", "ok"}, {"MONEYLEFT", "2975.000000"}}));
  ASSERT_EQ(SentCommand(), "PLAYERHIT");
  expectShown(2975);
  // Undone in the reverse order: the font first, so nothing is drawn from the sheet any more, then
  // the buffer that was set up with the sheet, then the sheet itself.
  statusForm.font = nullptr;
  screenBuffer.Free();
  sheet.Free();
}

// Three stakes of 10 leave the money at 2970: the bet, the split and the double of hand 1. Hand 1
// wins on a stake of 20, so 40 come back and the settlement reads 3010, while hand 2's 10 are
// lost.
TEST_F(ClientProtocol, ASplitPlaysBothHandsAndReadsBothResults) {
  OpenBetting();
  Deal(8, 8, 6);
  Deliver(InsuranceAnswer("2990.000000", "no"));
  RunTo(State::kDecide);
  EXPECT_TRUE(Enabled(kSplitButton));
  RequestAction(s, 'P');
  ASSERT_EQ(SentCommand(), "SPLIT");
  // Each hand has one card as soon as the request is out; the split does not wait for the server's
  // answer, which just brings the second cards.
  EXPECT_EQ(s->currentHand.count, 1);
  EXPECT_EQ(s->splitHand.count, 1);
  EXPECT_DOUBLE_EQ(s->stake2, 10);
  Deliver(SplitAnswer(3, 10, "2980.000000"));
  RunTo(State::kDecide);
  EXPECT_EQ(s->splitState, 1);
  EXPECT_EQ(s->activeHand, 1);
  EXPECT_FALSE(Enabled(kSplitButton));  // one split only
  EXPECT_TRUE(Enabled(kDoubleButton));
  // Hand 1 (8, 3) is doubled; hand 2 (8, 10) stands.
  RequestAction(s, 'O');
  ASSERT_EQ(SentCommand(), "DOUBLE");
  Deliver(
      MessageText({{"command", "DOUBLEANSWER"}, {"answer", "ok"}, {"MONEYLEFT", "2970.000000"}}));
  ASSERT_EQ(SentCommand(), "PLAYERHIT");
  Deliver(HitAnswer(10, false));
  ASSERT_EQ(SentCommand(), "PLAYERSTAND");
  Deliver(OkAnswer("PLAYERSTANDANSWER"));
  RunTo(State::kDecide);
  EXPECT_EQ(s->splitState, 2);
  EXPECT_EQ(s->activeHand, 2);
  // The double belonged to hand 1. If it were carried over, hand 2 would not be offered its own
  // choice.
  EXPECT_EQ(s->doubleState, 0);
  EXPECT_EQ(s->finishedHand1.count, 3);
  RequestAction(s, 'S');
  ASSERT_EQ(SentCommand(), "PLAYERSTAND");
  Deliver(OkAnswer("PLAYERSTANDANSWER"));
  ASSERT_EQ(SentCommand(), "WANTDEALERCARDS");
  Deliver(DealerAnswer({10, 9}, "3010.000000", "WIN", "LOOSE"));
  RunTo(State::kWaitContinue);
  EXPECT_STREQ(s->resultText, "You win $20.00 on hand 1 and dealer wins on hand 2");
  // The last chip move after a settlement has number 3; a lost insurance is logged as number 0.
  EXPECT_EQ(log_.calls.back(), "chips 3");
  // 3 is kWin and 1 is kLost, hand 1 first.
  EXPECT_NE(std::find(log_.calls.begin(), log_.calls.end(), "results 3 1"), log_.calls.end());
  EXPECT_EQ(s->activeHand, 0);
  // The cards are collected from the dealer, the right hand, then the left.
  continueFlag = 1;
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  std::vector<std::string> collected;
  // rfind from position 0 finds the word just at the very start, so this is a test for the prefix.
  for (const std::string& call : log_.calls) {
    if (call.rfind("collect ", 0) == 0) collected.push_back(call);
  }
  EXPECT_EQ(collected, (std::vector<std::string>{"collect 0", "collect 2", "collect 3"}));
}

// The hands become ace and king, 21, and ace and 5, 16. Even the 16 gets no choice. The server
// still settles the hands one by one, so two stands are sent, each with its own answer.
TEST_F(ClientProtocol, SplitAcesStandWithoutAChoice) {
  OpenBetting();
  Deal(1, 1, 6);
  Deliver(InsuranceAnswer("2990.000000", "no"));
  RunTo(State::kDecide);
  RequestAction(s, 'P');
  ASSERT_EQ(SentCommand(), "SPLIT");
  EXPECT_EQ(s->splitAces, 1);
  Deliver(SplitAnswer(13, 5, "2980.000000"));
  ASSERT_EQ(SentCommand(), "PLAYERSTAND");
  Deliver(OkAnswer("PLAYERSTANDANSWER"));
  ASSERT_EQ(SentCommand(), "PLAYERSTAND");
  Deliver(OkAnswer("PLAYERSTANDANSWER"));
  ASSERT_EQ(SentCommand(), "WANTDEALERCARDS");
}

// 10, 6 and 9 make 25. The client goes straight from the hit's answer to asking for the dealer's
// cards, with no stand between them.
TEST_F(ClientProtocol, ABustEndsTheTurnAndTheDealerDrawsNothingToSay) {
  OpenBetting();
  Deal(10, 6, 7);
  Deliver(InsuranceAnswer("2990.000000", "no"));
  RunTo(State::kDecide);
  RequestAction(s, 'H');
  ASSERT_EQ(SentCommand(), "PLAYERHIT");
  Deliver(HitAnswer(9, true));
  ASSERT_EQ(SentCommand(), "WANTDEALERCARDS");
  EXPECT_TRUE(Played("bj_Bust.wav"));
  // Both records are emptied here so that the checks below look just at what follows the dealer's
  // answer.
  log_.calls.clear();
  platform::ClearRecordedSounds();
  Deliver(DealerAnswer({10}, "2990.000000", "LOOSE", "NOPLAY"));
  RunTo(State::kWaitContinue);
  EXPECT_STREQ(s->resultText, "Dealer wins");
  EXPECT_FALSE(Played("c_dealrw.wav"));  // not over a busted hand
  // A result of 0 would mean that the call starts with "dealer", that is, that the dealer's total
  // was announced.
  for (const auto& call : log_.calls) EXPECT_NE(call.rfind("dealer", 0), 0u) << call;
}

// The insurance costs 5, half of the bet, so the money is 2985. The dealer's ace and king are a
// blackjack: the bet is lost, but the insurance returns 15, its 5 and twice that as the win, which
// makes 3000 again.
TEST_F(ClientProtocol, InsuranceIsAskedLoggedAndEndsTheTurnOnADealerBlackjack) {
  OpenBetting();
  setenv("CASINO_BOX_ANSWERS", "yes", 1);
  platform::detail::ResetBoxScript();
  Message insurance = Deal(10, 7, 1);
  EXPECT_STREQ(insurance.Get("INSURANCEFLAG"), "yes");
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "Do you want insurance?");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Insurance available");
  EXPECT_TRUE(Played("bj_insur.wav"));
  EXPECT_DOUBLE_EQ(s->insurance1, 5);
  // The answer rides in the button log as the pseudo press 10002.
  EXPECT_EQ(btnLogClient.Count(), 2);  // the last bet, then the answer
  // "ENDGAME" "yes": the client waits for the stand it did not ask for.
  Deliver(InsuranceAnswer("2985.000000", "YES"));
  // One step is enough to reach the wait, and no message is expected from the client on the way.
  // The test then delivers the stand answer unasked.
  Step();
  EXPECT_EQ(s->state, State::kWaitStand);
  Deliver(OkAnswer("PLAYERSTANDANSWER"));
  ASSERT_EQ(SentCommand(), "WANTDEALERCARDS");
  Deliver(DealerAnswer({13}, "3000.000000", "LOOSE", "NOPLAY", "WIN"));
  RunTo(State::kWaitContinue);
  EXPECT_EQ(s->insuranceWon, 1);
  EXPECT_TRUE(Played("bj_iwin.wav"));
  EXPECT_DOUBLE_EQ(s->money, 3000);
}

// With "no" the dealer has no blackjack, so the insurance is settled at once: its chips move away
// and insurance1 is 0 before the player makes a choice.
TEST_F(ClientProtocol, ALostInsuranceFliesToTheDealer) {
  OpenBetting();
  setenv("CASINO_BOX_ANSWERS", "yes", 1);
  platform::detail::ResetBoxScript();
  Deal(10, 7, 1);
  Deliver(InsuranceAnswer("2985.000000", "no"));
  RunTo(State::kDecide);
  EXPECT_DOUBLE_EQ(s->insurance1, 0);
  EXPECT_NE(std::find(log_.calls.begin(), log_.calls.end(), "chips 0"), log_.calls.end());
}

TEST_F(ClientProtocol, ARestoreTakesTheLoggedAnswersAndAsksWhenNoneWasLogged) {
  // The replayed round logged a last bet of 25 and "no" to insurance.
  btnPlaybackClient.AddEntry(card_table::kLastBetButton, 10025, 0.0f);
  // Both values are 10000 plus what was logged: 10025 is a last bet of 25, and 10000 is the answer
  // 0, no. They are added in the order the client asks for them.
  btnPlaybackClient.AddEntry(kInsuranceAnswerButton, 10000, 0.0f);
  OpenBetting();
  EXPECT_DOUBLE_EQ(s->lastBet, 25);
  Message insurance = Deal(10, 7, 1);
  EXPECT_STREQ(insurance.Get("INSURANCEFLAG"), "no");
  EXPECT_EQ(BoxCount(), 0);  // not asked again
  // Each entry is used up when it is taken, so a later round can't pick up the same answer again.
  EXPECT_EQ(btnPlaybackClient.Count(), 0);
  EXPECT_EQ(TakeLoggedInsuranceAnswer(), -1);
  // With nothing logged the player is asked (the default answer is Yes).
  DeleteClientState(s);
  // A new record needs the frame pointed at it and a new connection, since the protocol starts
  // again from "CLIENTINIT". The playback list is empty by now, which is what this second half
  // needs.
  s = NewBlackJackClientState();
  ProgramFrame().clientState = s;
  Reconnect();
  OpenBetting();
  EXPECT_DOUBLE_EQ(s->lastBet, 5);
  insurance = Deal(10, 7, 1);
  // The first half showed no box, so this count is the new question alone.
  EXPECT_EQ(BoxCount(), 1);
  EXPECT_STREQ(insurance.Get("INSURANCEFLAG"), "yes");
}

// Even with no bet made yet an entry is written: 10000 plus the minimum of 5. A restore can then
// give the bet-again button the same amount it had.
TEST_F(ClientProtocol, TheLastBetIsLoggedAtEveryRoundStart) {
  OpenBetting();
  ASSERT_EQ(btnLogClient.Count(), 1);
  int32_t step = 0;
  float value = 0;
  (void)value;
  // The list is read through a cursor, which has to be put back to the start before the first
  // entry can be fetched. The entry comes as an untyped pointer, hence the cast.
  btnLogClient.Rewind();
  auto* entry = static_cast<btnLog*>(btnLogClient.GetAtCursor());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->button, card_table::kLastBetButton);
  step = entry->step;
  EXPECT_EQ(step, 10005);
}

// Too little money is not a failure: betting still opens after the box, and leaving goes through
// the normal "ENDPLAY".
TEST_F(ClientProtocol, LowBalanceShowsTheBoxAndExitStillWorks) {
  OpenBetting("0.000000");
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "Your credit balance is low.");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Black Jack");
  EXPECT_TRUE(Enabled(kExitButton));
  RequestAction(s, 'E');
  ASSERT_EQ(SentCommand(), "ENDPLAY");
}

// There is no fixture here, so the test itself has to delete the record and release the card-table
// kit at the end.
TEST(ClientRecord, NewRecordRequestsAndHandPlaces) {
  BlackJackClientState* s = NewBlackJackClientState();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->state, 0);
  EXPECT_DOUBLE_EQ(s->money, 0);
  EXPECT_STREQ(s->errorText, "No error");
  EXPECT_STREQ(s->resultText, "");
  EXPECT_EQ(s->statusString, "");
  EXPECT_EQ(blackJackClient, s);
  // The balance enables Black Jack's chip buttons, 4 to 8, from (18, 442).
  for (int i = 0; i < 5; ++i) EXPECT_EQ(balanceForm.chipIds[i], kFirstChipButton + i);
  EXPECT_EQ(balanceForm.x, 18);
  EXPECT_EQ(balanceForm.y, 442);
  for (char c : {'D', 'H', 'O', 'P', 'S', 'E'}) RequestAction(s, c);
  // The sum is over the five play requests; the letter E is sent as well but is not counted, as it
  // sets quitRequest.
  EXPECT_EQ(s->dealRequest + s->hitRequest + s->doubleRequest + s->splitRequest + s->standRequest,
            5);
  ClearRequests(s);
  EXPECT_EQ(s->dealRequest + s->hitRequest + s->doubleRequest + s->splitRequest + s->standRequest,
            0);
  // Clearing must not lose the wish to leave, which may be acted on much later than it was made.
  EXPECT_EQ(s->quitRequest, 1);
  EXPECT_EQ(PlayerHandPlace(0), 3);
  EXPECT_EQ(PlayerHandPlace(1), 1);
  EXPECT_EQ(PlayerHandPlace(2), 2);
  DeleteClientState(s);
  EXPECT_EQ(blackJackClient, nullptr);
  // Making the record also made it current for the card-table kit; without this the kit would go
  // on using a deleted record.
  card_table::UseCardTable(nullptr);
}

// The bet stays at 10 and the state is never changed; the card in the player's hand is what
// switches the rule. Taking the bet off again would show 2970 in the second half, counting the
// stake twice.
TEST(ClientRecord, TheBalanceShowsTheChipsLaidOffUntilTheServersMoneyLeftTakesOver) {
  BlackJackClientState s;
  s.money = 3000;
  s.bet = 10;
  EXPECT_DOUBLE_EQ(ShownBalance(s), 2990);  // betting
  // After a split the server's money left (3000 - 2 x 10) is shown as it is.
  s.money = 2980;
  AddCardToHand(&s.currentHand, SPADE, 8);
  EXPECT_DOUBLE_EQ(ShownBalance(s), 2980);
}

// The first call files the hand in play as finished hand 1 and moves the waiting split hand into
// its place; the second files that one as finished hand 2. Without a split a single call leads to
// the dealer.
TEST(ClientRecord, FinishHandMovesToTheSecondHandThenToTheDealer) {
  BlackJackClientState s;
  AddCardToHand(&s.currentHand, 0, 8);
  AddCardToHand(&s.currentHand, 0, 3);
  AddCardToHand(&s.splitHand, 1, 8);
  s.splitState = 1;
  // Set to a used-up double so that the reset for the second hand can be seen.
  s.doubleState = 2;
  EXPECT_EQ(FinishHand(&s), State::kStartFirstHand);
  EXPECT_EQ(s.finishedHand1.count, 2);
  EXPECT_EQ(s.currentHand.count, 1);
  EXPECT_EQ(s.splitHand.count, 0);
  EXPECT_EQ(s.splitState, 2);
  EXPECT_EQ(s.activeHand, 2);
  EXPECT_EQ(s.doubleState, 0);
  EXPECT_EQ(FinishHand(&s), State::kStartLastCard);
  EXPECT_EQ(s.finishedHand2.count, 1);
  BlackJackClientState single;
  AddCardToHand(&single.currentHand, 0, 8);
  EXPECT_EQ(FinishHand(&single), State::kStartLastCard);
}

TEST_F(ClientTable, ResultTexts) {
  using R = HandResult;
  // One row: the split state, both results, the exact text and the boxes in the order they are
  // drawn. When both hands win, hand 1's box at 420 comes before hand 2's at 100.
  struct Case {
    int splitState;
    R r1, r2;
    const char* text;
    std::vector<int> boxes;  // x of each "You win" box
  };
  const Case cases[] = {
      {0, R::kLost, R::kNotPlayed, "Dealer wins", {}},
      {0, R::kPush, R::kNotPlayed, "Push", {}},
      {0, R::kWin, R::kNotPlayed, "You win $20.00", {340}},
      {0, R::kBlackJack, R::kNotPlayed, "You win $20.00", {340}},
      {2, R::kLost, R::kLost, "Dealer wins", {}},
      {2, R::kLost, R::kPush, "Dealer wins on hand 1 and it's push on hand 2", {}},
      {2, R::kLost, R::kWin, "Dealer wins on hand 1 and you win $7.50 on hand 2", {100}},
      {2, R::kPush, R::kPush, "Push", {}},
      {2, R::kPush, R::kLost, "It's push on hand 1 and dealer wins on hand 2", {}},
      {2, R::kPush, R::kWin, "It's push on hand 1 and you win $7.50 on hand 2", {100}},
      {2, R::kWin, R::kLost, "You win $20.00 on hand 1 and dealer wins on hand 2", {420}},
      {2, R::kWin, R::kPush, "You win $20.00 on hand 1 and it's push on hand 2", {420}},
      {2, R::kWin, R::kWin, "You win $20.00 on hand 1 and $7.50 on hand 2", {420, 100}},
      {2, R::kWin, R::kNotPlayed, "Unhandle won state!", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log_.winBoxes.clear();
    s->splitState = c.splitState;
    s->result1 = c.r1;
    s->result2 = c.r2;
    // Both wins are set for every row, even for lost hands, and they differ. A text or box that
    // took the wrong hand's amount, or was made for a hand that didn't win, would show.
    s->win1 = 20;
    s->win2 = 7.5;
    WriteResultText(s);
    EXPECT_STREQ(s->resultText, c.text);
    std::vector<int> xs;
    for (const auto& box : log_.winBoxes) xs.push_back(box.first);
    EXPECT_EQ(xs, c.boxes);
  }
  EXPECT_EQ(Hand1Result("WIN"), R::kWin);
  EXPECT_EQ(Hand1Result("win"), R::kPush);  // compared exactly
  EXPECT_EQ(Hand1Result("WIN2.5"), R::kBlackJack);
  EXPECT_EQ(Hand1Result("LOOSE"), R::kLost);
  EXPECT_EQ(Hand2Result("PUSH"), R::kPush);
  // "NOPLAY" is no case of its own in the function; it gets this result through the fallback.
  EXPECT_EQ(Hand2Result("NOPLAY"), R::kNotPlayed);
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

// Where the client waits when the bad text arrives.
// clang-format off
enum class At { kInit, kBegin, kDeal, kInsurance, kStand, kHit, kDouble, kSplit, kDealer, kEnd, kQuit, kExit };
// clang-format on

using FailureCase = harness::FailureCase<At>;

// Each row gives the wait at which the text arrives, the bad text, the client's own error text and
// the server's message, or null when the answer has none. Most bad texts are good answers with one
// tag removed or changed, so that just the check named in the row can fail.
std::vector<FailureCase> FailureCases() {
  const std::string wrong = harness::WrongAnswer();
  // 10 and 2 leave room for the hit: the 3 below makes 15, so its card data is good until a row
  // spoils it.
  const std::string deal = DealAnswer(10, 2, 9, "2990.000000");
  const std::string insurance = InsuranceAnswer("2990.000000", "no");
  const std::string hit = HitAnswer(3, false);
  const std::string dbl =
      MessageText({{"command", "DOUBLEANSWER"}, {"answer", "ok"}, {"MONEYLEFT", "2980.000000"}});
  const std::string split = SplitAnswer(3, 4, "2980.000000");
  // Two cards are listed. A NUMCARDDEALER of 3 therefore fails at the missing third card, while 0
  // and 100000000 are refused as a count before a card is read.
  const std::string dealer = DealerAnswer({7, 10}, "2990.000000", "LOOSE", "NOPLAY");
  // Removing one PLAYERCARD leaves one marker, so the error names card 2; both have to go for it
  // to name card 1. Money must be a finite amount in whole cents: "2990.0001", "-inf" and "1e999"
  // are refused along with texts that aren't numbers.
  std::vector<FailureCase> c = {
      {At::kDeal, wrong, "WAITFIRSTDEAL: Invalid answerstring: wanted FIRSTDEALANSWER", nullptr},
      // clang-format off
      {At::kDeal, FailAnswer("FIRSTDEALANSWER", "Invalid bet amount"), "WAITFIRSTDEAL: Answer != ok", "Invalid bet amount"},
      {At::kDeal, WithoutTag(deal, "PLAYERCARD", 0), "WAITFIRSTDEAL: Can't find tag PLAYERCARD (2)", nullptr},
      {At::kDeal, WithoutTag(WithoutTag(deal, "PLAYERCARD", 0), "PLAYERCARD", 0), "WAITFIRSTDEAL: Can't find tag PLAYERCARD (1)", nullptr},
      {At::kDeal, WithTag(deal, "VALUE", "14", 0), "WAITFIRSTDEAL: Can't get PLAYERCARD (1) data", nullptr},
      {At::kDeal, WithTag(deal, "VALUE", "0", 1), "WAITFIRSTDEAL: Can't get PLAYERCARD (2) data", nullptr},
      {At::kDeal, WithTag(deal, "TYPE", "heart", 1), "WAITFIRSTDEAL: Can't get PLAYERCARD (2) data", nullptr},
      {At::kDeal, WithoutTag(deal, "DEALERCARD"), "WAITFIRSTDEAL: Can't find tag DEALERCARD", nullptr},
      {At::kDeal, WithTag(deal, "VALUE", "-1", 2), "WAITFIRSTDEAL: Can't get DEALERCARD data", nullptr},
      {At::kDeal, WithoutTag(deal, "MONEYLEFT"), "WAITFIRSTDEAL: Can't find tag MONEYLEFT", nullptr},
      {At::kDeal, WithTag(deal, "MONEYLEFT", "2990.0001"), "WAITFIRSTDEAL: Can't get MONEYLEFT data", nullptr},
      {At::kInsurance, wrong, "WAITINSURANCEANSWER: Invalid answerstring: wanted INSURANCEANSWER", nullptr},
      {At::kInsurance, FailAnswer("INSURANCEANSWER", "Invalid insurance request (hand1)"), "WAITINSURANCEANSWER: Answer != ok", "Invalid insurance request (hand1)"},
      {At::kInsurance, WithoutTag(insurance, "MONEYLEFT"), "WAITINSURANCEANSWER: Cant get tag MONEYLEFT", nullptr},
      {At::kInsurance, WithTag(insurance, "MONEYLEFT", "x"), "WAITINSURANCEANSWER: Cant get moneyleft data", nullptr},
      {At::kInsurance, WithoutTag(insurance, "ENDGAME"), "WAITINSURANCEANSWER: Cant find ENDGAME", nullptr},
      {At::kInsurance, WithTag(insurance, "ENDGAME", ""), "WAITINSURANCEANSWER: Cant get endgame data", nullptr},
      {At::kStand, wrong, "WAITSTANDANSWER: Invalid answerstring: wanted PLAYERSTANDANSWER", nullptr},
      {At::kStand, FailAnswer("PLAYERSTANDANSWER", "Player is fat"), "WAITSTANDANSWER: Answer != ok", "Player is fat"},
      {At::kHit, wrong, "WAITHITANSWER: Invalid answerstring: wanted PLAYERHITANSWER", nullptr},
      {At::kHit, FailAnswer("PLAYERHITANSWER", "Couldn't take card"), "WAITHITANSWER: Answer != ok", "Couldn't take card"},
      {At::kHit, WithoutTag(hit, "PLAYERCARD"), "WAITHITANSWER: Can't find tag PLAYERCARD", nullptr},
      {At::kHit, WithTag(hit, "VALUE", "99"), "WAITHITANSWER: Can't get PLAYERCARD data", nullptr},
      {At::kHit, WithoutTag(hit, "TYPE"), "WAITHITANSWER: Can't get PLAYERCARD data", nullptr},
      {At::kHit, HitAnswer(3, true), "WAITHITANSWER: Can't get PLAYERCARD data", nullptr},  // 15 is no bust
      // clang-format on
      {At::kDouble, wrong, "WAITDOUBLEANSWER: Invalid answerstring: wanted DOUBLEANSWER", nullptr},
      {At::kDouble, FailAnswer("DOUBLEANSWER", "Not enough money to double"),
       "WAITDOUBLEANSWER: Answer != ok", "Not enough money to double"},
      {At::kDouble, WithoutTag(dbl, "MONEYLEFT"), "WAITDOUBLEANSWER: Can't find tag MONEYLEFT",
       nullptr},
      {At::kDouble, WithTag(dbl, "MONEYLEFT", "-inf"), "WAITDOUBLEANSWER: Cant get moneyleft data",
       nullptr},
      {At::kSplit, wrong, "WAITSPLITANSWER: Invalid answerstring: wanted SPLITANSWER", nullptr},
      // clang-format off
      {At::kSplit, FailAnswer("SPLITANSWER", "You can split only once"), "WAITSPLITANSWER: Answer != ok", "You can split only once"},
      {At::kSplit, WithoutTag(split, "NEWHAND1CARD"), "WAITSPLITANSWER: Can't find tag NEWHAND1CARD", nullptr},
      {At::kSplit, WithTag(split, "VALUE", "20", 0), "WAITSPLITANSWER: Can't get NEWHAND1CARD data", nullptr},
      {At::kSplit, WithoutTag(split, "NEWHAND2CARD"), "WAITSPLITANSWER: Can't find tag NEWHAND2CARD", nullptr},
      {At::kSplit, WithTag(split, "TYPE", "JOKER", 1), "WAITSPLITANSWER: Can't get NEWHAND2CARD data", nullptr},
      {At::kSplit, WithoutTag(split, "MONEYLEFT"), "WAITSPLITANSWER: Can't find tag MONEYLEFT", nullptr},
      {At::kSplit, WithTag(split, "MONEYLEFT", ""), "WAITSPLITANSWER: Can't get moneyleft data", nullptr},
      {At::kDealer, wrong, "WAITWANTDEALERCARDSANSWER: Invalid answerstring: wanted WANTDEALERCARDSANSWER", nullptr},
      {At::kDealer, FailAnswer("WANTDEALERCARDSANSWER", "Couldn't take dealercard"), "WAITWANTDEALERCARDSANSWER: Answer != ok", "Couldn't take dealercard"},
      {At::kDealer, WithoutTag(dealer, "NUMCARDDEALER"), "WAITWANTDEALERCARDSANSWER: Can't find tag NUMCARDDEALER", nullptr},
      {At::kDealer, WithTag(dealer, "NUMCARDDEALER", "0"), "WAITWANTDEALERCARDSANSWER: Can't find tag NUMCARDDEALER", nullptr},
      {At::kDealer, WithTag(dealer, "NUMCARDDEALER", "100000000"), "WAITWANTDEALERCARDSANSWER: Can't find tag NUMCARDDEALER", nullptr},
      {At::kDealer, WithTag(dealer, "NUMCARDDEALER", "3"), "WAITWANTDEALERCARDSANSWER: Can't find tag DEALERCARD", nullptr},
      {At::kDealer, WithTag(dealer, "VALUE", "14", 1), "WAITWANTDEALERCARDSANSWER: Can't get DEALERCARD data", nullptr},
      {At::kDealer, WithoutTag(dealer, "MONEYLEFT"), "WAITWANTDEALERCARDSANSWER: Can't find tag MONEYLEFT", nullptr},
      {At::kDealer, WithTag(dealer, "MONEYLEFT", "1e999"), "WAITWANTDEALERCARDSANSWER: Cant get moneyleft data", nullptr},
      {At::kDealer, WithoutTag(dealer, "WINFLAG1"), "WAITWANTDEALERCARDSANSWER: Can't find tag WINFLAG1", nullptr},
      {At::kDealer, WithoutTag(dealer, "WINFLAG2"), "WAITWANTDEALERCARDSANSWER: Can't find tag WINFLAG2", nullptr},
      // clang-format on
  };
  // The opening, the bet limits and the closing are added from the harness; this table supplies
  // the waits at which they apply.
  harness::AddOpeningFailureCases(&c, At::kInit, At::kBegin);
  harness::AddInitBetFailureCases(&c, At::kInit, kInitAnswer);
  harness::AddClosingFailureCases(&c, At::kEnd, At::kQuit, At::kExit);
  return c;
}

class ClientFailures : public ClientProtocol {
 protected:
  // Drives the client to the wait of `at` with good answers.
  void DriveTo(At at) {
    // Returns as soon as the request for the wanted wait has been sent and before it is answered,
    // so the caller's next Deliver is the answer under test.
    ASSERT_EQ(SentCommand(), "CLIENTINIT");
    if (at == At::kInit) return;
    Deliver(kInitAnswer);
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    if (at == At::kBegin) return;
    Deliver(BeginAnswer("3000.000000"));
    RunTo(State::kBetting);
    // Leaving starts from betting, so these two waits branch off before a bet is laid.
    if (at == At::kQuit || at == At::kExit) {
      RequestAction(s, 'E');
      DriveQuit(at == At::kExit);
      return;
    }
    s->bet = 10;
    RequestAction(s, 'D');
    ASSERT_EQ(SentCommand(), "FIRSTDEAL");
    if (at == At::kDeal) return;
    // Split is offered just for a pair, so that case gets 8 and 8; the others get 10 and 2.
    const bool pair = at == At::kSplit;
    Deliver(DealAnswer(pair ? 8 : 10, pair ? 8 : 2, 9, "2990.000000"));
    ASSERT_EQ(SentCommand(), "INSURANCE");
    if (at == At::kInsurance) return;
    Deliver(InsuranceAnswer("2990.000000", "no"));
    RunTo(State::kDecide);
    // The waits for the dealer and for the end of the round also take S, since both lie behind a
    // stand.
    RequestAction(s, at == At::kHit ? 'H' : at == At::kDouble ? 'O' : at == At::kSplit ? 'P' : 'S');
    // The command depends on the letter, so this just checks that something was sent.
    ASSERT_NE(SentCommand(), "(nothing)");
    if (at == At::kStand || at == At::kHit || at == At::kDouble || at == At::kSplit) return;
    Deliver(OkAnswer("PLAYERSTANDANSWER"));
    ASSERT_EQ(SentCommand(), "WANTDEALERCARDS");
    if (at == At::kDealer) return;
    Deliver(DealerAnswer({7, 10}, "2990.000000", "LOOSE", "NOPLAY"));
    RunTo(State::kWaitContinue);
    continueFlag = 1;
    ASSERT_EQ(SentCommand(), "ENDPLAY");
  }
};

// All cases run in one test, so each pass ends the previous table and builds a new one. The first
// TearDown undoes the framework's own SetUp, and the framework's final TearDown takes the last
// table. Reconnect has to follow SetUp, because the client starts over with the new record.
TEST_F(ClientFailures, EachFailureShowsItsTextsAndEnds) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.client);
    ClientFailures::TearDown();
    SetUp();
    Reconnect();
    DriveTo(c.at);
    Deliver(c.text);
    ExpectFatalEnd(State::kFailWrite, c.client, c.server);
  }
}

// The latency meter is read from the answer to "BEGINPLAY" only once that
// answer was taken (after the low-balance box): a failing one leaves it.
TEST_F(ClientFailures, TheLatencyMeterIsReadOnlyFromATakenBeginAnswer) {
  DriveTo(At::kBegin);
  // -1 serves as the mark for "not read": a reading from a taken answer is 0 or more.
  latencyLevel = -1;
  Deliver(BeginAnswer("0.000000"));
  RunTo(State::kBetting);
  EXPECT_EQ(BoxCount(), 1);
  EXPECT_GE(latencyLevel, 0);

  // The second half needs a client back at its first wait, since the first one has already gone on
  // to betting.
  ClientFailures::TearDown();
  SetUp();
  Reconnect();
  DriveTo(At::kBegin);
  latencyLevel = -1;
  Deliver(FailAnswer("BEGINPLAYANSWER", "DB_INVALID_DATA_ERR"));
  ExpectFatalEnd(State::kFailWrite, "WAITBEGINPLAY: Answer != ok", "DB_INVALID_DATA_ERR");
  EXPECT_EQ(latencyLevel, -1);
}

// The state is set by hand because the Split button is not offered for an empty hand. One step
// must end in the failure: the card can't be taken, so no request goes out, even though the error
// text carries the name of the answer's wait.
TEST_F(ClientFailures, ASplitWithNoCardToMoveFailsWithoutTheServer) {
  DriveTo(At::kInsurance);
  Deliver(InsuranceAnswer("2990.000000", "no"));
  RunTo(State::kDecide);
  ClearHand(&s->currentHand);
  s->state = State::kBeginSplit;
  Step();
  EXPECT_EQ(s->state, State::kFailWrite);
  EXPECT_STREQ(s->errorText, "WAITSPLITANSWER: Can't take the top player card");
}

// ---------------------------------------------------------------------------
// Against the real server
// ---------------------------------------------------------------------------

class AgainstServer : public ClientTable, public harness::ClientServerPair {
 protected:
  // The lambda takes the server through this, although that member is constructed after the bases.
  // That works because it runs just when a frame is played, long after construction.
  AgainstServer()
      : ClientServerPair(harness::ClientOf(BlackJackClientProtocol, s), [this](CComm* channel) {
          return BlackJackServerProtocol(&server, channel, 1);
        }) {}
  void SetUp() override {
    ClientTable::SetUp();
    // This balance stands for the server's books; after each round the client's money is compared
    // with it.
    accountBalance = 100000.0;
    BlackJackServerInit(&server, "BJ");
  }

  BlackJackServerState server{};
};

// Plays up to 300 rounds with random bets and choices, client and server taking turns frame by
// frame. The main check is that both sides agree on the money at the end of each round.
TEST_F(AgainstServer, ManyRoundsKeepTheClientsMoneyOnTheServersBooks) {
  // A fixed seed, so that a failing round comes up again on the next run.
  CrtSrand(7);
  // Yes and no to insurance, at random.
  std::string answers;
  // Insurance is asked at most once a round, so 400 answers outlast the 300 rounds.
  for (int i = 0; i < 400; ++i) answers += (CrtRand() % 2 ? "yes," : "no,");
  setenv("CASINO_BOX_ANSWERS", answers.c_str(), 1);
  platform::detail::ResetBoxScript();
  // 12.5 brings in amounts below a dollar: a blackjack on it wins 18.75 and its insurance costs
  // 6.25.
  static const double kBets[] = {5, 10, 25, 50, 100, 12.5};
  int rounds = 0, splits = 0, doubles = 0, insured = 0, blackjacks = 0;
  int lastState = -1;
  int code = 0;
  // The limit turns a client that hangs into a failed check of the code below instead of a test
  // that never ends.
  for (int frame = 0; frame < 400000 && code == 0; ++frame) {
    code = Frame();
    const int state = s->state;
    // Acts just on the first frame of betting; asking again on later frames could put a second
    // request behind the first.
    if (state == State::kBetting && lastState != State::kBetting) {
      // The chips the money covers, as the table lets them be laid.
      const double bet = std::min(kBets[CrtRand() % 6], std::floor(s->money));
      // Running out of money also leads to an orderly quit, but then the count of 300 rounds below
      // fails.
      if (rounds == 300 || bet < s->minBet) {
        RequestAction(s, 'E');
      } else {
        s->bet = bet;
        RequestAction(s, 'D');
      }
    }
    if (state == State::kDecide) {
      // Whatever the buttons offer, at random.
      std::vector<char> offered;
      if (Enabled(kHitButton)) offered.push_back('H');
      if (Enabled(kStandButton)) offered.push_back('S');
      if (Enabled(kDoubleButton)) offered.push_back('O');
      if (Enabled(kSplitButton)) offered.push_back('P');
      // On a frame with no button enabled there is nothing to choose, and the remainder below
      // would divide by zero.
      if (!offered.empty()) {
        const char choice = offered[CrtRand() % offered.size()];
        doubles += choice == 'O';
        splits += choice == 'P';
        RequestAction(s, choice);
      }
    }
    if (state == State::kWaitContinue && lastState != State::kWaitContinue) {
      ++rounds;
      insured += s->insuranceWon || s->insurance1 != 0;
      blackjacks += s->result1 == HandResult::kBlackJack;
      // Compared in cents, so that tiny differences between two doubles don't count. The check
      // comes at the result display, when the client has taken the settlement's MONEYLEFT.
      ASSERT_EQ(CentsFromDollars(s->money), CentsFromDollars(accountBalance)) << "round " << rounds;
      continueFlag = 1;
    }
    lastState = state;
  }
  EXPECT_EQ(code, -1) << "state " << s->state << " " << s->errorText;
  EXPECT_EQ(rounds, 300);
  // Lower limits that show the random play really reached the splits, doubles and blackjacks;
  // without them the money check could pass on plain rounds alone.
  EXPECT_GT(splits, 5);
  EXPECT_GT(doubles, 20);
  EXPECT_GT(blackjacks, 3);
  harness::ExpectNoFatalBox();
}

// The options dialog the card-table kit builds for this game.
TEST(BlackJackCardTable, TheOptionsDialogIsTheGames) {
  // Needs no record or table: the binding blackJackCardTable is all that is handed over to
  // describe the game.
  card_table_test::ExpectConfigDialog(blackJackCardTable, "Black Jack Configuration", 151, 119,
                                      "&Enable New Game button");
}

}  // namespace
}  // namespace black_jack
