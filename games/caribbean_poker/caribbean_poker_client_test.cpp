// The Caribbean Poker client protocol: rounds against a scripted server (a
// fold, a call for each result, the ante's third-of-the-balance rule, the
// low-balance warning, leaving from the betting and from the result display,
// the last ante through a restore), every failure text with its fatal box,
// the card lists and settlements it refuses, and many rounds against the
// real Caribbean Poker server.
#include "games/caribbean_poker/caribbean_poker_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "games/caribbean_poker/caribbean_poker_rules.h"
#include "games/caribbean_poker/caribbean_poker_server.h"
#include "games/caribbean_poker/caribbean_poker_test_support.h"
#include "games/caribbean_poker/caribbean_poker_view.h"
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

namespace caribbean_poker {
namespace {

using harness::BeginAnswer;
using harness::BoxCount;
using harness::FailAnswer;
using harness::Message;
using harness::MessageText;
using harness::OkAnswer;
using harness::Played;
using harness::WithoutTags;
using harness::WithTags;
using test::Code;
using State = CaribbeanClientState;

// Cards written as text ("As Kd 9c"), as a "%i,%i,..." list of their codes.
std::string Codes(const char* cards) {
  std::string out;
  for (const char* c = cards; *c;) {
    if (!out.empty()) out += ',';
    out += std::to_string(Code(c));
    c += c[2] ? 3 : 2;
  }
  return out;
}

const std::string kInitAnswer = harness::InitAnswer("100.000000", "5.000000", "500.000000");
// The player's flush of hearts and the dealer's up card, the ace of spades.
const char* kFirstCards = "2h 9h Jh 4h Kh As";
std::string DealAnswer(const std::string& cards, const char* money) {
  return MessageText({{"command", "FIRSTDEALANSWER"},
                      {"answer", "ok"},
                      {"FIRSTCARDS", cards.c_str()},
                      {"MONEYLEFT", money}});
}
std::string DealAnswer(const char* money = "90.000000") {
  return DealAnswer(Codes(kFirstCards), money);
}
// The dealer's hidden cards: with the ace up, a pair of kings (qualifies).
const char* kSecondCards = "Kd Ks 7c 3d";
std::string FoldAnswer(const std::string& cards = Codes(kSecondCards)) {
  return MessageText(
      {{"command", "PLAYERSURANSWER"}, {"answer", "ok"}, {"SECONDCARDS", cards.c_str()}});
}
std::string CallAnswer(const std::string& list) {
  return MessageText(
      {{"command", "PLAYERBETANSWER"}, {"answer", "ok"}, {"SECONDCARDS", list.c_str()}});
}
std::string CallAnswer(int result, const char* balance, const char* cards = kSecondCards) {
  return CallAnswer(Codes(cards) + "," + std::to_string(result) + "," + balance);
}

// A view that records what the protocol asked it to do and finishes at once.
struct ViewLog {
  std::vector<std::string> calls;
  double winTotal = -1, winAnte = -1;
  double settled[4] = {-1, -1, -1, -1};
  int32_t settledReturn = -1;
  std::vector<int32_t> collected;
  std::vector<int32_t> shownPlayer, shownDealer;
};
ViewLog* viewLog = nullptr;

CaribbeanView RecordingView() {
  CaribbeanView v = FirstCaribbeanView();
  v.drawShoeCard = [] { viewLog->calls.push_back("shoe"); };
  v.layCallChips = [](double ante) {
    viewLog->calls.push_back("call chips " + std::to_string(static_cast<int>(ante)));
  };
  v.showWinAmount = [](double total, double ante) {
    viewLog->winTotal = total;
    viewLog->winAnte = ante;
  };
  v.dealCardsStep = [](const int32_t*) {
    viewLog->calls.push_back("deal");
    return 1;
  };
  v.turnDealerCardsStep = [](const int32_t*) {
    viewLog->calls.push_back("turn");
    return 1;
  };
  v.showHandsStep = [](const int32_t* player, const int32_t* dealer) {
    viewLog->shownPlayer.assign(player, player + kHandSize);
    viewLog->shownDealer.assign(dealer, dealer + kHandSize);
    return 1;
  };
  v.collectCardsStep = [](const int32_t* player, int32_t dealer) {
    viewLog->collected.assign(player, player + kHandSize);
    viewLog->collected.push_back(dealer);
    return 1;
  };
  v.settleChipsStep = [](double anteWin, double ante, double callWin, double call, int32_t back) {
    viewLog->settled[0] = anteWin;
    viewLog->settled[1] = ante;
    viewLog->settled[2] = callWin;
    viewLog->settled[3] = call;
    viewLog->settledReturn = back;
    return 1;
  };
  return v;
}

class CaribbeanTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(buttons_, 0, sizeof buttons_);
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons_;
    buttonForm.size = caribbean_poker_layout::kButtonCount;
    // The table's ranges: the chips 4 to 8, the table's buttons from Deal on.
    buttonForm.chipFirst = kFirstChipButton;
    buttonForm.chipLast = kLastChipButton;
    buttonForm.tableFirst = kDealButton;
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
    viewLog = &log_;
    caribbeanView = RecordingView();
    s = NewCaribbeanClientState();
    ASSERT_NE(s, nullptr);
    ProgramFrame().clientState = s;
  }
  void TearDown() override {
    ProgramFrame().clientState = nullptr;
    DeleteClientState(s);
    s = nullptr;
    caribbeanView = FirstCaribbeanView();
    viewLog = nullptr;
    buttonForm = ButtonTableForm{};
    card_table::UseCardTable(nullptr);
    btnLogClient.DeleteAll();
    btnPlaybackClient.Reset();
    unsetenv("CASINO_BOX_ANSWERS");
  }

  bool Enabled(int id) const { return buttons_[id].enabled != 0; }

  ButtonEntry buttons_[caribbean_poker_layout::kButtonCount];
  ViewLog log_;
  CaribbeanClientState* s = nullptr;
};

// The client on a channel whose link keeps what it sends; the test plays the
// server by handing texts to the channel.
class CaribbeanProtocolTest : public CaribbeanTableTest, public harness::ScriptedServer {
 protected:
  CaribbeanProtocolTest() : ScriptedServer(harness::ClientOf(CaribbeanClientProtocol, s)) {}
  int RunToEnd() { return RunToCode(10); }
  // Through "CLIENTINIT" and "BEGINPLAY" into betting.
  void OpenBetting(const char* money = "100.000000") {
    Open(kInitAnswer, BeginAnswer(money), State::kBetting);
    Step();
  }
  // An ante of 10 (as the chips lay it), the deal, and the choice offered.
  void Deal() {
    s->ante = 10;
    RequestAction(s, 'D');
    Message deal = Sent();
    ASSERT_STREQ(deal.Get("command"), "FIRSTDEAL");
    ASSERT_STREQ(deal.Get("ANTE"), "10.000000");
    Deliver(DealAnswer());
    RunTo(State::kChoose);
  }
  // The result display ended by a click, then "ENDPLAY" and the next round.
  void EndRound() {
    RunTo(State::kWaitContinue);
    continueRequested = 1;
    ASSERT_EQ(SentCommand(), "ENDPLAY");
    Deliver(OkAnswer("ENDPLAYANSWER"));
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
  }
};

TEST_F(CaribbeanProtocolTest, AFoldLosesTheAnteAndCollectsTheFirstCards) {
  OpenBetting();
  EXPECT_DOUBLE_EQ(s->money, 100);
  EXPECT_DOUBLE_EQ(s->minBet, 5);
  EXPECT_DOUBLE_EQ(s->maxBet, 500);
  EXPECT_DOUBLE_EQ(s->lastBet, 5);  // the first round's re-ante is the minimum
  EXPECT_EQ(card_table::bettingOpen, 1);
  EXPECT_TRUE(Enabled(kAnteSpotButton));
  EXPECT_TRUE(Enabled(kExitButton));
  EXPECT_FALSE(Enabled(kDealButton));
  EXPECT_STREQ(savedStatusText, "Place your ante please");
  EXPECT_TRUE(Played("cs_ante.wav"));
  EXPECT_EQ(log_.calls.front(), "shoe");

  Deal();
  EXPECT_EQ(card_table::bettingOpen, 0);
  EXPECT_DOUBLE_EQ(anteShown, 10);
  EXPECT_DOUBLE_EQ(s->money, 90);
  for (int i = 0; i < kFirstCardCount; ++i) EXPECT_EQ(s->firstCards[i], Code(kFirstCards + 3 * i));
  EXPECT_TRUE(Enabled(kBetButton));
  EXPECT_TRUE(Enabled(kSurrenderButton));
  EXPECT_FALSE(Enabled(kExitButton));  // no leaving in the middle of a round
  EXPECT_FALSE(Enabled(kDealButton));

  platform::ClearRecordedSounds();
  RequestAction(s, 'S');
  ASSERT_EQ(SentCommand(), "PLAYERSUR");
  EXPECT_EQ(callMade, 0);
  Deliver(FoldAnswer());
  RunTo(State::kWaitContinue);
  EXPECT_EQ(s->result, kResultFolded);
  EXPECT_DOUBLE_EQ(s->ante, 0);
  EXPECT_DOUBLE_EQ(s->money, 90);                   // only the ante is gone
  EXPECT_TRUE(platform::RecordedSounds().empty());  // nothing is called out
  EXPECT_TRUE(Enabled(kNewGameButton));
  EXPECT_TRUE(Enabled(kExitButton));
  EXPECT_STREQ(savedStatusText, "Press new game to continue ");
  EXPECT_EQ(s->statusString, "Press new game to continue ");

  EndRound();
  // The six first cards are collected, and the ante flies to the dealer.
  std::vector<int32_t> first(s->firstCards, s->firstCards + kFirstCardCount);
  EXPECT_EQ(log_.collected, first);
  EXPECT_DOUBLE_EQ(log_.settled[0], 0);
  EXPECT_DOUBLE_EQ(log_.settled[1], 10);
  EXPECT_DOUBLE_EQ(log_.settled[2], 0);
  EXPECT_DOUBLE_EQ(log_.settled[3], 0);
  EXPECT_EQ(log_.settledReturn, 0);
  // "BEGINPLAY" clears the round's values.
  EXPECT_DOUBLE_EQ(anteShown, 0);
  EXPECT_EQ(clientStepCounter, 2);  // begun, sent
}

struct CallCase {
  const char* name;
  int result;
  const char* balance;  // after the settlement; the ante 10 left 90
  const char* sound;
  double winTotal;  // -1: no win display
  double anteWin, callWin;
  int32_t chipsReturn;
};

TEST_F(CaribbeanProtocolTest, ACallShowsTheBalanceLessTheCallAndSettlesByTheResult) {
  const CallCase cases[] = {
      {"flush", 0, "210.000000", "c_Plyw.wav", 110, 10, 100, 1},
      {"high card", 0, "130.000000", "c_Plyw.wav", 30, 10, 20, 1},
      {"dealer does not qualify", 2, "110.000000", "cs_dnq.wav", 10, 10, 0, 1},
      {"push", 3, "100.000000", "c_push.wav", -1, 0, 0, 1},
      {"dealer wins", 1, "70.000000", "c_dealrw.wav", -1, 0, 0, 0},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.name);
    CaribbeanProtocolTest::TearDown();
    log_ = ViewLog{};
    Reconnect();
    SetUp();
    OpenBetting();
    Deal();
    RequestAction(s, 'B');
    ASSERT_EQ(SentCommand(), "PLAYERBET");
    EXPECT_EQ(callMade, 1);
    EXPECT_DOUBLE_EQ(callStake, 20);
    EXPECT_EQ(log_.calls.back(), "call chips 10");
    platform::ClearRecordedSounds();
    Deliver(CallAnswer(c.result, c.balance));
    Step();
    // The call is taken off the balance shown at once.
    EXPECT_DOUBLE_EQ(s->money, 70);
    RunTo(State::kWaitContinue);
    EXPECT_EQ(s->result, c.result);
    EXPECT_DOUBLE_EQ(serverBalance, std::strtod(c.balance, nullptr));
    EXPECT_TRUE(Played(c.sound));
    EXPECT_EQ(platform::RecordedSounds().size(), 1u);
    EXPECT_DOUBLE_EQ(log_.winTotal, c.winTotal);
    if (c.winTotal >= 0) {
      EXPECT_DOUBLE_EQ(log_.winAnte, 10);
    }
    EXPECT_DOUBLE_EQ(s->ante, 0);
    EXPECT_DOUBLE_EQ(s->money, 70);  // until the next "BEGINPLAYANSWER"
    EndRound();
    EXPECT_DOUBLE_EQ(log_.settled[0], c.anteWin);
    EXPECT_DOUBLE_EQ(log_.settled[1], 10);
    EXPECT_DOUBLE_EQ(log_.settled[2], c.callWin);
    EXPECT_DOUBLE_EQ(log_.settled[3], 20);
    EXPECT_EQ(log_.settledReturn, c.chipsReturn);
    // After a call the display orders are collected: the player's five and
    // the dealer's last card.
    ASSERT_EQ(log_.collected.size(), 6u);
    EXPECT_EQ(std::vector<int32_t>(log_.collected.begin(), log_.collected.begin() + 5),
              std::vector<int32_t>(s->playerOrder, s->playerOrder + 5));
    EXPECT_EQ(log_.collected[5], s->dealerOrder[4]);
    EXPECT_EQ(log_.shownPlayer, std::vector<int32_t>(s->playerOrder, s->playerOrder + 5));
    Deliver(BeginAnswer(c.balance));
    RunTo(State::kBetting);
    EXPECT_DOUBLE_EQ(s->money, std::strtod(c.balance, nullptr));
  }
}

TEST_F(CaribbeanProtocolTest, TheHandsAreLaidOutWithTheMadeCardsFirst) {
  OpenBetting();
  s->ante = 10;
  RequestAction(s, 'D');
  ASSERT_EQ(SentCommand(), "FIRSTDEAL");
  // The player's pair of nines; the dealer's ace-king with the up card the 4.
  Deliver(DealAnswer(Codes("9c 4h 9h Kd 2s 4s"), "90.000000"));
  RunTo(State::kChoose);
  RequestAction(s, 'B');
  ASSERT_EQ(SentCommand(), "PLAYERBET");
  Deliver(CallAnswer(0, "130.000000", "As Kc 8d 6d"));
  RunTo(State::kWaitContinue);
  const int32_t player[] = {Code("9c"), Code("9h"), Code("Kd"), Code("4h"), Code("2s")};
  const int32_t dealer[] = {Code("As"), Code("Kc"), Code("8d"), Code("6d"), Code("4s")};
  EXPECT_EQ(log_.shownPlayer, std::vector<int32_t>(player, player + 5));
  EXPECT_EQ(log_.shownDealer, std::vector<int32_t>(dealer, dealer + 5));
  EXPECT_EQ(s->playerHand[0], Code("9c"));
  EXPECT_EQ(s->dealerHand[0], Code("4s"));
  EXPECT_EQ(s->dealerHand[1], Code("As"));
  EXPECT_EQ(s->playerFlags.pair, 1);
  EXPECT_EQ(s->playerFlags.pairRank, 9);
  EXPECT_EQ(s->dealerFlags.aceKing, 1);
  EXPECT_EQ(s->dealerFlags.pair, 0);
}

TEST_F(CaribbeanProtocolTest, TheDealWaitsForTheMinimumAndTheThirdOfTheBalance) {
  OpenBetting();
  // Below the minimum the request stays pending and nothing is sent.
  s->ante = 4;
  RequestAction(s, 'D');
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(s->state, State::kBetting);
  EXPECT_EQ(s->dealRequest, 1);
  EXPECT_TRUE(link().taken.size() == read());

  // An ante above a third of the balance: the box, and the betting again.
  s->ante = 34;
  Step();
  EXPECT_EQ(s->state, State::kAnteTooHigh);
  EXPECT_EQ(s->dealRequest, 0);
  EXPECT_EQ(card_table::bettingOpen, 0);
  RunTo(State::kBetting);
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "Ante must be 1/3 of total money!");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Invalid Ante");
  Step();
  EXPECT_EQ(card_table::bettingOpen, 1);
  EXPECT_TRUE(Enabled(kDealButton));
  EXPECT_TRUE(Enabled(kExitButton));
  EXPECT_TRUE(Enabled(kAnteSpotButton));
  EXPECT_DOUBLE_EQ(s->ante, 34);

  // A third exactly is dealt.
  s->ante = 33;
  RequestAction(s, 'D');
  Message deal = Sent();
  EXPECT_STREQ(deal.Get("command"), "FIRSTDEAL");
  EXPECT_STREQ(deal.Get("ANTE"), "33.000000");
}

TEST_F(CaribbeanProtocolTest, LeavingFromTheBettingAndFromTheResultDisplay) {
  OpenBetting();
  Deal();
  RequestAction(s, 'B');
  ASSERT_EQ(SentCommand(), "PLAYERBET");
  Deliver(CallAnswer(1, "70.000000"));
  RunTo(State::kWaitContinue);
  // Exit at the result display: the round ends, the next one begins without
  // the ante's call-out and the betting leaves at once.
  platform::ClearRecordedSounds();
  RequestAction(s, 'E');
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  EXPECT_FALSE(Played("cs_ante.wav"));
  Deliver(BeginAnswer("70.000000"));
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  EXPECT_EQ(card_table::bettingOpen, 0);
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "CLIENTEXIT");
  Deliver(OkAnswer("CLIENTEXITANSWER"));
  EXPECT_EQ(RunToEnd(), -1);
  EXPECT_EQ(BoxCount(), 0);
}

TEST_F(CaribbeanProtocolTest, TheCreditBalanceIsLowBelowThreeMinimumBets) {
  struct Case {
    const char* money;
    int boxes;
  };
  for (const Case& c : {Case{"14.000000", 1}, Case{"15.000000", 0}, Case{"0.000000", 1}}) {
    SCOPED_TRACE(c.money);
    CaribbeanProtocolTest::TearDown();
    Reconnect();
    SetUp();
    OpenBetting(c.money);
    ASSERT_EQ(BoxCount(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(platform::RecordedBoxes()[0].text, "Your credit balance is low.");
      EXPECT_EQ(platform::RecordedBoxes()[0].title, "Caribbean Poker");
      EXPECT_NE(platform::RecordedBoxes()[0].flags & MB_ICONEXCLAMATION, 0u);
    }
    // The game goes on: the player may still leave.
    EXPECT_TRUE(Enabled(kExitButton));
    RequestAction(s, 'E');
    ASSERT_EQ(SentCommand(), "ENDPLAY");
  }
}

TEST_F(CaribbeanProtocolTest, TheLastAnteIsLoggedAtEveryRoundStartAndARestoreGivesItBack) {
  OpenBetting();
  ASSERT_EQ(btnLogClient.Count(), 1);
  btnLogClient.Rewind();
  auto* entry = static_cast<btnLog*>(btnLogClient.GetAtCursor());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->button, card_table::kLastBetButton);
  EXPECT_EQ(entry->step, 10005);

  // The replayed round had laid an ante of 25 in the round before.
  CaribbeanProtocolTest::TearDown();
  Reconnect();
  SetUp();
  btnPlaybackClient.AddEntry(card_table::kLastBetButton, 10025, 0.0f);
  OpenBetting();
  EXPECT_DOUBLE_EQ(s->lastBet, 25);
  EXPECT_EQ(btnPlaybackClient.Count(), 0);
  // And it is logged again for the next restore.
  btnLogClient.Rewind();
  entry = static_cast<btnLog*>(btnLogClient.GetAtCursor());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->step, 10025);
}

// The presses of a restored round come back at the protocol steps they were
// logged at, each once its button is enabled: the re-ante of the logged last
// ante, the deal and the call.
CaribbeanClientState* replayed = nullptr;
void ReplayedPress(int, int, int, int, int id) {
  switch (id) {
    case kAnteSpotButton:
      replayed->ante = replayed->lastBet;
      EnableButton(kDealButton);
      break;
    case kDealButton: RequestAction(replayed, 'D'); break;
    case kBetButton: RequestAction(replayed, 'B'); break;
    default: break;
  }
}

TEST_F(CaribbeanProtocolTest, ARestoreReplaysTheLoggedPressesAtTheirSteps) {
  replayed = s;
  buttonForm.inputHandler = ReplayedPress;
  btnPlaybackClient.AddEntry(card_table::kLastBetButton, 10025, 0.0f);
  // Betting opens at step 4 of the round; the choice is offered at step 10.
  btnPlaybackClient.AddEntry(kAnteSpotButton, 4, 0.0f);
  btnPlaybackClient.AddEntry(kDealButton, 4, 0.0f);
  btnPlaybackClient.AddEntry(kBetButton, 10, 0.0f);
  ASSERT_EQ(SentCommand(), "CLIENTINIT");
  Deliver(kInitAnswer);
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  Deliver(BeginAnswer("100.000000"));
  Message deal = Sent();
  ASSERT_STREQ(deal.Get("command"), "FIRSTDEAL");
  EXPECT_STREQ(deal.Get("ANTE"), "25.000000");
  Deliver(DealAnswer("75.000000"));
  ASSERT_EQ(SentCommand(), "PLAYERBET");
  EXPECT_EQ(btnPlaybackClient.Count(), 0);
  EXPECT_DOUBLE_EQ(callStake, 50);
  buttonForm.inputHandler = nullptr;
  replayed = nullptr;
}

TEST_F(CaribbeanProtocolTest, WithoutTheNewGameButtonAnyClickContinues) {
  card_table::SetNewGameButton(false);
  OpenBetting();
  Deal();
  RequestAction(s, 'S');
  ASSERT_EQ(SentCommand(), "PLAYERSUR");
  Deliver(FoldAnswer());
  RunTo(State::kWaitContinue);
  EXPECT_FALSE(Enabled(kNewGameButton));
  EXPECT_STREQ(savedStatusText, "Press anywhere to continue ");
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(s->state, State::kWaitContinue);  // waits for the click
  continueRequested = 1;
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  Deliver(BeginAnswer("90.000000"));
  RunTo(State::kBetting);
  s->ante = 10;
  RequestAction(s, 'D');
  ASSERT_EQ(SentCommand(), "FIRSTDEAL");
  Deliver(DealAnswer("80.000000"));
  RunTo(State::kChoose);
  // The click that continued the last round asks for a choice now.
  EXPECT_STREQ(savedStatusText, "Choose...");
}

TEST(CaribbeanClientRecordTest, NewRecordAndRequests) {
  CaribbeanClientState* s = NewCaribbeanClientState();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->state, 0);
  EXPECT_DOUBLE_EQ(s->money, 0);
  EXPECT_EQ(s->exitRequest, 0);
  EXPECT_STREQ(s->errorText, "No error");
  EXPECT_STREQ(s->resultText, "");
  EXPECT_EQ(s->statusString, "");
  EXPECT_EQ(caribbeanClient, s);
  for (char c : {'B', 'D', 'S', 'E', 'X', 'b'}) RequestAction(s, c);
  EXPECT_EQ(s->betRequest + s->dealRequest + s->surrenderRequest, 3);
  ClearRequests(s);
  EXPECT_EQ(s->betRequest + s->dealRequest + s->surrenderRequest, 0);
  EXPECT_EQ(s->exitRequest, 1);
  // The kit sees the ante as the record's bet.
  const card_table::CardTableRoles roles = CaribbeanRoles(s);
  EXPECT_EQ(roles.bet, &s->ante);
  EXPECT_EQ(roles.lastBet, &s->lastBet);
  DeleteClientState(s);
  EXPECT_EQ(caribbeanClient, nullptr);
  card_table::UseCardTable(nullptr);
}

TEST(CaribbeanMessageTest, CardListsHoldExactlyTheirCountOfCardCodes) {
  int32_t cards[6] = {};
  Cents tail = -1;
  ASSERT_TRUE(ParseCardList("0,51,7,12,13,26", 6, cards, nullptr));
  EXPECT_EQ(cards[1], 51);
  EXPECT_EQ(cards[5], 26);
  ASSERT_TRUE(ParseCardList("1,2,3,4,0,210.000000", 5, cards, &tail));
  EXPECT_EQ(cards[4], 0);
  EXPECT_EQ(tail, 21000);
  for (const char* bad :
       {"", "1,2,3,4,5", "1,2,3,4,5,6,7", "1,2,3,4,5,52", "1,2,3,4,5,-1", "1,2,3,4,5,",
        ",1,2,3,4,5", "1,2,,3,4,5", "1,2,3,4,5,6 ", " 1,2,3,4,5,6", "1,2,3,4,5,+6", "1,2,3,4,5,0x1",
        "1,2,3,4,5,6.0", "a,2,3,4,5,6", "1,2,3,4,5,99999999999"}) {
    EXPECT_FALSE(ParseCardList(bad, 6, cards, nullptr)) << bad;
  }
  EXPECT_FALSE(ParseCardList(nullptr, 6, cards, nullptr));
  for (const char* bad : {"1,2,3,4,0", "1,2,3,4,0,", "1,2,3,4,0,nan", "1,2,3,4,0,-5.000000",
                          "1,2,3,4,0,1.005", "1,2,3,4,0,5,6", "1,2,3,4,52,5.000000"}) {
    EXPECT_FALSE(ParseCardList(bad, 5, cards, &tail)) << bad;
  }

  const int32_t first[6] = {0, 1, 2, 3, 4, 5};
  EXPECT_TRUE(DistinctCards(first, {6, 7, 8, 51}));
  EXPECT_FALSE(DistinctCards(first, {6, 7, 8, 5}));  // the up card again
  EXPECT_FALSE(DistinctCards(first, {6, 6, 8, 9}));
  EXPECT_FALSE(DistinctCards({0, 0, 2, 3, 4, 5}, {6, 7, 8, 9}));
  EXPECT_FALSE(DistinctCards(first, {6, 7, 8, 52}));
}

TEST(CaribbeanMessageTest, TheSettlementMustAgreeWithTheResult) {
  // Ante 10: the balance after the ante 90, after the call 70.
  struct Case {
    int32_t result;
    Cents after;
    bool agrees;
  };
  const Case cases[] = {
      {1, 7000, true},   {1, 9000, false},  {2, 11000, true},  {2, 10000, false}, {3, 10000, true},
      {3, 11000, false}, {0, 13000, true},                      // high card 1:1
      {0, 15000, true},  {0, 21000, true},  {0, 25000, true},   // two pair, flush, full house
      {0, 51000, true},  {0, 111000, true}, {0, 411000, true},  // four, straight flush, royal
      {0, 12000, false}, {0, 11000, false}, {0, 7000, false},  {4, 7000, false},  {-1, 7000, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettlementAgrees(c.result, 1000, 7000, c.after), c.agrees)
        << c.result << " " << c.after;
  }
  // The royal flush's win is capped at 50000.
  EXPECT_TRUE(SettlementAgrees(0, 50000, 100000, 100000 + 200000 + 5000000));
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

// Where the client waits when the bad text arrives.
enum class At { kInit, kBegin, kDeal, kFold, kCall, kEnd, kQuit, kExit };

using FailureCase = harness::FailureCase<At>;

std::vector<FailureCase> FailureCases() {
  const std::string wrong = harness::WrongAnswer();
  const std::string deal = DealAnswer();
  const std::string first = Codes(kFirstCards);
  const std::string second = Codes(kSecondCards);
  const char* kSecond = "WAITBETANSWER: Can't find tag PLAYERCARD";
  const char* kFirst = "WAITFIRSTDEAL: Can't find tag FIRSTCARDS";
  const std::string upCard = std::to_string(Code("As"));
  std::vector<FailureCase> c = {
      {At::kDeal, wrong, "WAITFIRSTDEAL: Invalid answerstring: wanted FIRSTDEALANSWER", nullptr},
      {At::kDeal, FailAnswer("FIRSTDEALANSWER", "Ante is less than 1/3 of total"),
       "WAITFIRSTDEAL: Answer != ok", "Ante is less than 1/3 of total"},
      {At::kDeal, WithoutTags(deal, "FIRSTCARDS"), kFirst, nullptr},
      {At::kDeal, DealAnswer("1,2,3,4,5", "90.000000"), kFirst, nullptr},
      {At::kDeal, DealAnswer("1,2,3,4,5,6,7", "90.000000"), kFirst, nullptr},
      {At::kDeal, DealAnswer("1,2,3,4,5,52", "90.000000"), kFirst, nullptr},
      {At::kDeal, DealAnswer("-1,2,3,4,5,6", "90.000000"), kFirst, nullptr},
      {At::kDeal, DealAnswer("1,2,3,4,5,1", "90.000000"), kFirst, nullptr},
      {At::kDeal, DealAnswer("", "90.000000"), kFirst, nullptr},
      // clang-format off
      {At::kDeal, WithoutTags(deal, "MONEYLEFT"), "WAITFIRSTDEAL: Can't find tag MONEYLEFT", nullptr},
      {At::kDeal, WithTags(deal, "MONEYLEFT", "90.0001"), "WAITFIRSTDEAL: Can't get MONEYLEFT data", nullptr},
      {At::kDeal, WithTags(deal, "MONEYLEFT", "-inf"), "WAITFIRSTDEAL: Can't get MONEYLEFT data", nullptr},
      {At::kDeal, WithTags(deal, "MONEYLEFT", "19.990000"), "WAITFIRSTDEAL: Can't get MONEYLEFT data", nullptr},
      {At::kFold, wrong, "WAITSURRENDERANSWER: Invalid answerstring: wanted PLAYERSURANSWER", nullptr},
      {At::kFold, FailAnswer("PLAYERSURANSWER", "no"), "WAITSTANDANSWER: Answer != ok", "no"},
      {At::kFold, OkAnswer("PLAYERSURANSWER"), kSecond, nullptr},
      {At::kFold, FoldAnswer("1,2,3"), kSecond, nullptr},
      {At::kFold, FoldAnswer("30,31,32,33,34"), kSecond, nullptr},
      {At::kFold, FoldAnswer("30,31,32,77"), kSecond, nullptr},
      {At::kFold, FoldAnswer("30,31,32," + upCard), kSecond, nullptr},  // the up card twice
      // clang-format on
      {At::kCall, wrong, "WAITBETANSWER: Invalid answerstring: wanted PLAYERBETANSWER", nullptr},
      {At::kCall, FailAnswer("PLAYERBETANSWER", "DB_NOT_ENOUGH_MONEY_ERR"),
       "WAITBETANSWER: Answer != ok", "DB_NOT_ENOUGH_MONEY_ERR"},
      {At::kCall, OkAnswer("PLAYERBETANSWER"), kSecond, nullptr},
      {At::kCall, CallAnswer(second), kSecond, nullptr},
      {At::kCall, CallAnswer(second + ",1"), kSecond, nullptr},
      {At::kCall, CallAnswer(second + ",4,70.000000"), kSecond, nullptr},
      {At::kCall, CallAnswer(second + ",-1,70.000000"), kSecond, nullptr},
      {At::kCall, CallAnswer(second + ",1,nan"), kSecond, nullptr},
      {At::kCall, CallAnswer(second + ",1,70.000000,5"), kSecond, nullptr},
      {At::kCall, CallAnswer(1, "90.000000"), kSecond, nullptr},   // a lost call not taken
      {At::kCall, CallAnswer(0, "120.000000"), kSecond, nullptr},  // no win of the pay table
      {At::kCall, CallAnswer(3, "100.000000", "Kd Ks 7c 2h"), kSecond, nullptr},  // the player's 2
  };
  harness::AddOpeningFailureCases(&c, At::kInit, At::kBegin);
  harness::AddInitBetFailureCases(&c, At::kInit, kInitAnswer);
  harness::AddClosingFailureCases(&c, At::kEnd, At::kQuit, At::kExit);
  return c;
}

class CaribbeanFailureTest : public CaribbeanProtocolTest {
 protected:
  // Drives the client to the wait of `at` with good answers.
  void DriveTo(At at) {
    ASSERT_EQ(SentCommand(), "CLIENTINIT");
    if (at == At::kInit) return;
    Deliver(kInitAnswer);
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    if (at == At::kBegin) return;
    Deliver(BeginAnswer("100.000000"));
    RunTo(State::kBetting);
    if (at == At::kQuit || at == At::kExit) {
      RequestAction(s, 'E');
      DriveQuit(at == At::kExit);
      return;
    }
    s->ante = 10;
    RequestAction(s, 'D');
    ASSERT_EQ(SentCommand(), "FIRSTDEAL");
    if (at == At::kDeal) return;
    Deliver(DealAnswer());
    RunTo(State::kChoose);
    RequestAction(s, at == At::kFold ? 'S' : 'B');
    ASSERT_NE(SentCommand(), "(nothing)");
    if (at == At::kFold || at == At::kCall) return;
    Deliver(CallAnswer(1, "70.000000"));
    RunTo(State::kWaitContinue);
    continueRequested = 1;
    ASSERT_EQ(SentCommand(), "ENDPLAY");
  }
};

TEST_F(CaribbeanFailureTest, EachFailureShowsItsTextsAndEnds) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.client + " on " + c.text);
    CaribbeanFailureTest::TearDown();
    log_ = ViewLog{};
    Reconnect();
    SetUp();
    DriveTo(c.at);
    const auto cardsBefore = log_.shownPlayer;
    const auto callsBefore = log_.calls;
    Deliver(c.text);
    ExpectFailed(State::kFailWrite, c.client);
    EXPECT_EQ(log_.shownPlayer, cardsBefore);  // nothing of it was drawn
    EXPECT_EQ(log_.calls, callsBefore);
    EXPECT_EQ(RunToEnd(), -2);
    harness::ExpectFatalBox(c.client, c.server);
  }
}

TEST_F(CaribbeanFailureTest, ADamagedStateEndsAsAFailure) {
  DriveTo(At::kBegin);
  s->state = 99;
  EXPECT_EQ(RunToEnd(), -2);
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "CLIENT: Invalid client state");
}

// ---------------------------------------------------------------------------
// Against the real server
// ---------------------------------------------------------------------------

class CaribbeanAgainstServerTest : public CaribbeanTableTest, public harness::ClientServerPair {
 protected:
  CaribbeanAgainstServerTest()
      : ClientServerPair(harness::ClientOf(CaribbeanClientProtocol, s), [this](CComm* channel) {
          return CaribbeanServerProtocol(&server, channel, 1);
        }) {}
  void SetUp() override {
    CaribbeanTableTest::SetUp();
    accountBalance = 3000.0;
  }

  CaribbeanServerState server{};
};

TEST_F(CaribbeanAgainstServerTest, ManyRoundsKeepTheClientsMoneyOnTheServersBooks) {
  CrtSrand(11);
  static const double kAntes[] = {5, 10, 25, 50, 100, 7};
  int rounds = 0, folds = 0, calls = 0;
  int results[5] = {};
  int lastState = -1;
  int code = 0;
  Cents roundStart = 0;
  for (int frame = 0; frame < 400000 && code == 0; ++frame) {
    code = Frame();
    const int state = s->state;
    if (state == State::kBetting && lastState != State::kBetting) {
      // The client's balance is the server's at every round start.
      ASSERT_EQ(CentsFromDollars(s->money), CentsFromDollars(accountBalance)) << "round " << rounds;
      roundStart = CentsFromDollars(s->money);
      // An ante the table lets be laid: at most a third of the balance.
      const double ante = std::min(kAntes[CrtRand() % 6], std::floor(s->money / 3));
      if (rounds == 300 || ante < s->minBet) {
        RequestAction(s, 'E');
      } else {
        s->ante = ante;
        RequestAction(s, 'D');
      }
    }
    if (state == State::kChoose && lastState != State::kChoose) {
      const bool fold = CrtRand() % 4 == 0;
      RequestAction(s, fold ? 'S' : 'B');
    }
    if (state == State::kWaitContinue && lastState != State::kWaitContinue) {
      ++rounds;
      ++results[s->result];
      const Cents ante = CentsFromDollars(anteShown);
      if (s->result == kResultFolded) {
        ++folds;
        EXPECT_EQ(CentsFromDollars(s->money), roundStart - ante);
        EXPECT_EQ(CentsFromDollars(s->money), CentsFromDollars(accountBalance));
      } else {
        ++calls;
        EXPECT_EQ(CentsFromDollars(s->money), roundStart - 3 * ante);
        EXPECT_EQ(CentsFromDollars(serverBalance), CentsFromDollars(accountBalance));
        // What the settlement shows adds up to the server's books: what the
        // player gets back beyond the ante and the call is the round's win.
        const Cents back =
            chipsReturn ? CentsFromDollars(anteWin + anteShown + callWin + callStake) : 0;
        EXPECT_EQ(back, CentsFromDollars(serverBalance) - CentsFromDollars(s->money))
            << "result " << s->result;
      }
      continueRequested = 1;
    }
    lastState = state;
  }
  EXPECT_EQ(code, -1) << "state " << s->state << " " << s->errorText;
  EXPECT_EQ(rounds, 300);
  EXPECT_GT(folds, 30);
  EXPECT_GT(results[kResultPlayerWins], 30);
  EXPECT_GT(results[kResultDealerWins], 30);
  EXPECT_GT(results[kResultDealerNotQualified], 30);
  harness::ExpectNoFatalBox();
}

// The options dialog the card-table kit builds for this game.
TEST(CaribbeanCardTable, TheOptionsDialogIsTheGames) {
  card_table_test::ExpectConfigDialog(caribbeanCardTable, "Caribbean Poker Configuration", 151, 127,
                                      "&Enable New Game button");
}

}  // namespace
}  // namespace caribbean_poker
