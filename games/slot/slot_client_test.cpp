// The Slot machine client: whole rounds against a scripted server (a win
// paid into the credits, a quit), the money moves of the machine's buttons
// in whole cents, the machine locked from a spin to the next round, the
// lever, the attract show and the win lights, every failure text with its
// fatal box, and many rounds against the real Slot server with the meters
// adding up to the server's balance after every spin.
#include "games/slot/slot_client.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "games/slot/slot_money.h"
#include "games/slot/slot_options.h"
#include "games/slot/slot_rules.h"
#include "games/slot/slot_server.h"
#include "games/slot/slot_view.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/kits/chip_values.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "tests/server_harness/client_failures.h"
#include "tests/server_harness/client_harness.h"
#include "tests/server_harness/recorded_output.h"
#include "tests/server_harness/server_answers.h"
#include "tests/server_harness/server_harness.h"

namespace slot {
namespace {

using harness::BeginAnswer;
using harness::BoxCount;
using harness::FailAnswer;
using harness::InitAnswer;
using harness::Message;
using harness::MessageText;
using harness::OkAnswer;
using harness::PlayedCount;
using State = SlotClientState;

std::string SpinAnswer(const char* winList) {
  return MessageText({{"command", "SPINANSWER"}, {"answer", "ok"}, {"WINLIST", winList}});
}

// A view that records what the client asked of it; its steps finish at once
// unless a test makes them run longer.
struct ViewLog {
  std::vector<std::string> calls;
  int leverFrames = 1;  // frames a lever pull takes
  int leverFrame = 0;
  int scrollerStopped = 1;
  int composed = -1;  // the last text composed
};
ViewLog* viewLog = nullptr;

void Log(const std::string& call) { viewLog->calls.push_back(call); }

SlotView RecordingView() {
  SlotView v = FirstSlotView();
  v.stopReelStep = [](int reel, int stop) {
    Log("stop " + std::to_string(reel) + " at " + std::to_string(stop));
    return 1;
  };
  v.coinPayoutStep = [](SlotClientState*, int coins, int mode) {
    Log("coins " + std::to_string(coins) + " mode " + std::to_string(mode));
    return 1;
  };
  v.leverPullStep = [] {
    if (++viewLog->leverFrame < viewLog->leverFrames) return 0;
    viewLog->leverFrame = 0;
    Log("lever pulled");
    return 1;
  };
  v.composeScrollerText = [](int n) {
    viewLog->composed = n;
    // A text runs until a test stops it; 100 blanks the panel.
    viewLog->scrollerStopped = n == 100;
    if (n != 100) Log("text " + std::to_string(n));
  };
  v.scrollerStopped = [] { return viewLog->scrollerStopped; };
  v.stepScroller = [] { return viewLog->scrollerStopped; };
  v.titleLightsStep = [](int mode) {
    if (viewLog->calls.empty() || viewLog->calls.back() != "title " + std::to_string(mode)) {
      Log("title " + std::to_string(mode));
    }
  };
  v.clearHighlights = [](int title, int blink) {
    if (title || blink) Log("highlights off " + std::to_string(title) + std::to_string(blink));
  };
  // clang-format off
  v.winAnimationA = [] { Log("A"); return 1; };
  v.winAnimationB = [] { Log("B"); return 1; };
  v.jackpotAnimation = [] { Log("jackpot"); return 1; };
  // clang-format on
  v.clearLedPanel = [] { Log("led off"); };
  v.showDenomination = [](double d) {
    Log("machine " + std::to_string(static_cast<int>(d * 100)));
  };
  return v;
}

int Count(const std::vector<std::string>& calls, const std::string& call) {
  int n = 0;
  for (const auto& c : calls) n += c == call;
  return n;
}

class ClientTable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(buttons_, 0, sizeof buttons_);
    buttonForm = ButtonTableForm{};
    buttonForm.table = buttons_;
    buttonForm.size = kSlotButtonCount;
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 0;
    slotCfg = SlotCfg{};
    slotMachine.denomination = 1.0;
    ProgramFrame().running = 1;
    unsetenv("CASINO_BOX_ANSWERS");
    platform::detail::ResetBoxScript();
    platform::ClearRecordedBoxes();
    platform::ClearRecordedSounds();
    log_ = ViewLog{};
    viewLog = &log_;
    slotView = RecordingView();
    s = NewSlotClientState();
    ASSERT_NE(s, nullptr);
  }
  void TearDown() override {
    DeleteClientState(s);
    s = nullptr;
    slotView = FirstSlotView();
    viewLog = nullptr;
    buttonForm = ButtonTableForm{};
    ProgramFrame().running = 0;
  }

  bool Enabled(int id) const { return buttons_[id].enabled != 0; }
  std::vector<int> EnabledButtons() const {
    std::vector<int> ids;
    for (int id = 0; id < kSlotButtonCount; ++id) {
      if (Enabled(id)) ids.push_back(id);
    }
    return ids;
  }
  // The machine as the protocol leaves it waiting for a bet.
  void OpenMachine(double balance, double credits, double denomination = 1.0) {
    slotMachine.denomination = denomination;
    s->balance = balance;
    s->credits = credits;
    s->state = State::kNoBet;
    slotMachine.machineLocked = 0;
  }

  ButtonEntry buttons_[kSlotButtonCount];
  ViewLog log_;
  SlotClientState* s = nullptr;
};

// ---------------------------------------------------------------------------
// Money moves
// ---------------------------------------------------------------------------

using MoneyMoves = ClientTable;

TEST_F(MoneyMoves, ANewRecordPlaysOnlyACoinValueTheServerPlays) {
  for (double stored : {0.0, -1.0, 0.2, 5.5, 0.333, std::nan("")}) {
    slotMachine.denomination = stored;
    DeleteClientState(NewSlotClientState());
    EXPECT_DOUBLE_EQ(slotMachine.denomination, 1.0) << stored;
  }
  for (double stored : {0.25, 2.0, 5.0, static_cast<double>(0.3f)}) {
    slotMachine.denomination = stored;
    DeleteClientState(NewSlotClientState());
    EXPECT_EQ(CoinCents(), CentsFromDollars(stored)) << stored;
    EXPECT_DOUBLE_EQ(slotMachine.denomination, Dollars(CentsFromDollars(stored))) << stored;
  }
  slotMachine.denomination = 1.0;
}

TEST_F(MoneyMoves, InsertingADollarIntoTheFiveDollarMachineGivesAFifthOfACoin) {
  OpenMachine(100, 0, 5.0);
  ASSERT_TRUE(InsertMoney(s, 1));
  EXPECT_DOUBLE_EQ(s->credits, 0.2);
  EXPECT_DOUBLE_EQ(s->balance, 99);
  EXPECT_TRUE(Enabled(kBetOneButton));
  EXPECT_TRUE(Enabled(kCashOutButton));
  EXPECT_FALSE(Enabled(kBetThreeButton));
  EXPECT_STREQ(savedStatusText, "Press bet");
  EXPECT_EQ(PlayedCount("c_Coinin.wav"), 1);
  // The Insert buttons the $99 covers.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Enabled(kFirstInsertButton + i), i < 3) << i;
  // Bet one does nothing until a whole coin is in the machine.
  EXPECT_FALSE(BetOne(s));
  EXPECT_DOUBLE_EQ(s->bet, 0);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(InsertMoney(s, 1));
  EXPECT_EQ(CreditCents(s), 500);
  ASSERT_TRUE(BetOne(s));
  EXPECT_DOUBLE_EQ(s->bet, 1);
  EXPECT_EQ(CreditCents(s), 0);
  EXPECT_FALSE(Enabled(kBetOneButton));  // no credits left
  EXPECT_TRUE(Enabled(kSpinButton));
  EXPECT_TRUE(Enabled(kLeverButton));
}

TEST_F(MoneyMoves, InsertTakesOnlyTheFiveAmountsTheBalanceCovers) {
  OpenMachine(30, 0);
  EXPECT_FALSE(InsertMoney(s, 100));
  EXPECT_FALSE(InsertMoney(s, 2));
  EXPECT_FALSE(InsertMoney(s, -5));
  ASSERT_TRUE(InsertMoney(s, 25));
  ASSERT_TRUE(InsertMoney(s, 5));
  EXPECT_FALSE(InsertMoney(s, 1));
  EXPECT_DOUBLE_EQ(s->balance, 0);
  EXPECT_DOUBLE_EQ(s->credits, 30);
  for (int id = kFirstInsertButton; id <= kLastInsertButton; ++id) EXPECT_FALSE(Enabled(id));
}

TEST_F(MoneyMoves, BetThreeNeedsThreeCreditsAndMakesTheBetUpToThree) {
  slotCfg.spinOnBetMax = 0;
  OpenMachine(0, 2);
  EXPECT_FALSE(BetThree(s));
  s->credits = 4;
  ASSERT_TRUE(BetOne(s));
  EXPECT_DOUBLE_EQ(s->credits, 3);
  ASSERT_TRUE(BetThree(s));  // two more
  EXPECT_DOUBLE_EQ(s->bet, 3);
  EXPECT_DOUBLE_EQ(s->credits, 1);
  EXPECT_FALSE(Enabled(kBetOneButton));
  EXPECT_FALSE(Enabled(kBetThreeButton));
  EXPECT_TRUE(Enabled(kSpinButton));
  EXPECT_TRUE(Enabled(kLeverButton));
  EXPECT_EQ(s->spinRequest, 0);
  EXPECT_FALSE(BetOne(s));  // three is the most
}

TEST_F(MoneyMoves, BetThreeWithSpinOnBetMaxStartsTheSpin) {
  OpenMachine(0, 10);
  s->lastBet = 1;
  ASSERT_TRUE(BetThree(s));
  EXPECT_EQ(s->spinRequest, 1);
  EXPECT_EQ(slotMachine.machineLocked, 1);
  EXPECT_DOUBLE_EQ(s->lastBet, 3);
  EXPECT_FALSE(Enabled(kSpinButton));
  EXPECT_FALSE(Enabled(kLeverButton));
}

TEST_F(MoneyMoves, CashOutReturnsCreditsAndBetAndDropsTheWholeCoins) {
  casinoCfg.animations = 1;
  OpenMachine(10, 7.6);
  s->bet = 1;
  buttons_[kSpinButton].enabled = 1;
  ASSERT_TRUE(CashOut(s));
  EXPECT_DOUBLE_EQ(s->balance, 18.6);
  EXPECT_DOUBLE_EQ(s->credits, 0);
  EXPECT_DOUBLE_EQ(s->bet, 0);
  EXPECT_EQ(slotMachine.cashOutCoins, 7);
  EXPECT_EQ(slotMachine.cashOutDrop, 1);
  EXPECT_STREQ(savedStatusText, "Insert coins please");
  // Insert $1 and $5 as the balance covers, the machines and Quit.
  EXPECT_EQ(EnabledButtons(), (std::vector<int>{4, 5, 13, 14, 15, 17}));
}

TEST_F(MoneyMoves, ChangingMachineCarriesTheWholeDollars) {
  OpenMachine(10, 12);
  ASSERT_TRUE(ChangeMachine(s, 5.0));
  EXPECT_DOUBLE_EQ(s->balance, 10);
  EXPECT_DOUBLE_EQ(s->credits, 2.4);
  EXPECT_DOUBLE_EQ(slotMachine.denomination, 5.0);
  EXPECT_FLOAT_EQ(slotCfg.denomination, 5.0f);
  EXPECT_EQ(log_.calls.back(), "machine 500");
  EXPECT_TRUE(Enabled(kCashOutButton));
  EXPECT_TRUE(Enabled(kBetOneButton));
  EXPECT_FALSE(Enabled(kBetThreeButton));
  // 2.4 coins of $5 and a bet of 1 into the quarter machine: $17 is 68 coins.
  s->credits = 2.4;
  s->bet = 1;
  ASSERT_TRUE(ChangeMachine(s, 0.25));
  EXPECT_DOUBLE_EQ(s->credits, 68);
  EXPECT_DOUBLE_EQ(s->bet, 0);
  EXPECT_TRUE(Enabled(kBetThreeButton));
  // $17.25 back to the $5 machine: the quarter stays in the balance.
  s->credits = 69;
  ASSERT_TRUE(ChangeMachine(s, 5.0));
  EXPECT_DOUBLE_EQ(s->credits, 17.0 / 5.0);
  EXPECT_DOUBLE_EQ(s->balance, 10.25);
  // The same machine, or a value the server does not play, changes nothing.
  EXPECT_FALSE(ChangeMachine(s, 5.0));
  EXPECT_FALSE(ChangeMachine(s, 0.2));
  EXPECT_FALSE(ChangeMachine(s, 0.333));
}

TEST_F(MoneyMoves, BetAgainLaysTheLastBetWhenTheCreditsCoverIt) {
  OpenMachine(0, 2);
  s->lastBet = 3;
  EXPECT_FALSE(BetAgain(s));
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Slot");
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "No credit to bet specified amount");
  s->credits = 5;
  s->bet = 1;
  ASSERT_TRUE(BetAgain(s));
  EXPECT_DOUBLE_EQ(s->bet, 3);
  EXPECT_DOUBLE_EQ(s->credits, 3);
  EXPECT_FALSE(Enabled(kBetThreeButton));
  EXPECT_TRUE(Enabled(kSpinButton));
  s->lastBet = 2;
  ASSERT_TRUE(BetAgain(s));
  EXPECT_DOUBLE_EQ(s->bet, 2);
  EXPECT_DOUBLE_EQ(s->credits, 4);
  EXPECT_TRUE(Enabled(kBetOneButton));
  // No last bet yet: nothing.
  s->lastBet = 0;
  EXPECT_FALSE(BetAgain(s));
  EXPECT_EQ(BoxCount(), 1);
}

TEST_F(MoneyMoves, SpinAndLeverNeedACoinBet) {
  OpenMachine(0, 5);
  EXPECT_FALSE(PressSpin(s));
  EXPECT_FALSE(PullLever(s));
  ASSERT_TRUE(BetOne(s));
  ProgramFrame().running = 0;
  EXPECT_FALSE(PressSpin(s));  // not while the program is ending
  ProgramFrame().running = 1;
  ASSERT_TRUE(PressSpin(s));
  EXPECT_EQ(s->spinRequest, 1);
  EXPECT_DOUBLE_EQ(s->lastBet, 1);
  EXPECT_EQ(slotMachine.machineLocked, 1);
}

// No move makes or loses a cent, at any machine, whatever the order.
TEST_F(MoneyMoves, RandomMovesKeepEveryCent) {
  CrtSrand(11);
  slotCfg.spinOnBetMax = 0;
  OpenMachine(1234.56, 0);
  const Cents total = PlayerCents(s);
  int moved = 0;
  for (int i = 0; i < 5000; ++i) {
    switch (CrtRand() % 7) {
      case 0: moved += InsertMoney(s, chips::kChipValues[CrtRand() % 5]); break;
      case 1: moved += BetOne(s); break;
      case 2: moved += BetThree(s); break;
      case 3: moved += CrtRand() % 4 == 0 && CashOut(s); break;
      case 4: moved += ChangeMachine(s, Dollars(chips::kCoinValueCents[CrtRand() % 3])); break;
      case 5:
        s->lastBet = 1 + CrtRand() % 3;
        moved += BetAgain(s);
        break;
      case 6: moved += ChangeMachine(s, 2.0); break;
    }
    ASSERT_EQ(PlayerCents(s), total) << "move " << i;
    ASSERT_GE(s->balance, 0);
    ASSERT_GE(s->credits, 0);
    ASSERT_GE(s->bet, 0);
    ASSERT_LE(s->bet, 3);
  }
  EXPECT_GT(moved, 2000);
}

// Nothing but a spin's own messages changes the machine from the spin to the
// next round: keys and buttons pressed meanwhile do nothing and enable
// nothing.
TEST_F(MoneyMoves, EveryMoveIsRefusedWhileTheMachineIsLocked) {
  OpenMachine(100, 10);
  s->lastBet = 2;
  ASSERT_TRUE(BetOne(s));
  ASSERT_TRUE(PressSpin(s));
  const std::vector<int> enabled = EnabledButtons();
  for (int32_t state : {State::kBetStands, State::kSpinStart, State::kBeginSpin, State::kWaitSpin,
                        State::kStopReel2, State::kPayout, State::kWaitBegin, State::kBeginQuit}) {
    s->state = state;
    EXPECT_FALSE(InsertMoney(s, 5)) << state;
    EXPECT_FALSE(CashOut(s)) << state;
    EXPECT_FALSE(BetOne(s)) << state;
    EXPECT_FALSE(BetThree(s)) << state;
    EXPECT_FALSE(BetAgain(s)) << state;
    EXPECT_FALSE(PressSpin(s)) << state;
    EXPECT_FALSE(PullLever(s)) << state;
    EXPECT_FALSE(ChangeMachine(s, 5.0)) << state;
  }
  EXPECT_DOUBLE_EQ(s->bet, 1);
  EXPECT_DOUBLE_EQ(s->credits, 9);
  EXPECT_DOUBLE_EQ(s->balance, 100);
  EXPECT_DOUBLE_EQ(slotMachine.denomination, 1.0);
  EXPECT_EQ(EnabledButtons(), enabled);
  EXPECT_EQ(BoxCount(), 0);
  // Unlocked but between rounds: still nothing.
  slotMachine.machineLocked = 0;
  s->state = State::kSendBegin;
  EXPECT_FALSE(BetAgain(s));
  EXPECT_FALSE(InsertMoney(s, 1));
}

// ---------------------------------------------------------------------------
// The protocol against a scripted server
// ---------------------------------------------------------------------------

class ClientProtocol : public ClientTable, public harness::ScriptedServer {
 protected:
  ClientProtocol() : ScriptedServer(harness::ClientOf(SlotClientProtocol, s)) {}
  // Through "CLIENTINIT" and "BEGINPLAY" to the machine waiting for a bet.
  void Open(const char* money = "100.000000") {
    ScriptedServer::Open(InitAnswer(money), BeginAnswer(money), State::kNoBet);
  }
  // The "SPIN" of a bet laid and the Spin button.
  Message Spin() {
    EXPECT_TRUE(PressSpin(s));
    Message spin = Sent();
    EXPECT_STREQ(spin.Get("command"), "SPIN");
    return spin;
  }
  // The answer, the reels, the payout and "ENDPLAY" up to the next round's
  // "BEGINPLAY".
  void Finish(const char* winList, const char* money) {
    Deliver(SpinAnswer(winList));
    ASSERT_EQ(SentCommand(), "ENDPLAY");
    Deliver(OkAnswer("ENDPLAYANSWER"));
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
    Deliver(BeginAnswer(money));
    RunTo(State::kNoBet);
  }
};

TEST_F(ClientProtocol, ARoundPaysTheWinIntoTheCreditsThenTheMachineQuits) {
  Open();
  EXPECT_DOUBLE_EQ(s->balance, 100);
  EXPECT_DOUBLE_EQ(s->serverMoney, 100);
  EXPECT_EQ(slotMachine.machineLocked, 0);
  EXPECT_STREQ(savedStatusText, "Insert coins please");
  EXPECT_EQ(log_.composed, 0);  // the welcome text
  EXPECT_EQ(EnabledButtons(), (std::vector<int>{4, 5, 6, 7, 13, 14, 15, 17}));

  ASSERT_TRUE(InsertMoney(s, 5));
  ASSERT_TRUE(BetOne(s));
  ASSERT_TRUE(BetOne(s));
  Step();
  EXPECT_EQ(s->state, State::kBetStands);
  EXPECT_STREQ(savedStatusText, "Press spin to start");
  EXPECT_TRUE(PressSpin(s));
  Step();
  EXPECT_EQ(s->state, State::kSpinStart);
  // Every button but Help, Options, Quit and the machines is off.
  EXPECT_EQ(EnabledButtons(), (std::vector<int>{13, 14, 15, 17}));
  EXPECT_EQ(log_.composed, 100);
  // Ten frames later the reels start and the spin goes out.
  for (int i = 0; i < 9; ++i) Step();
  EXPECT_EQ(s->state, State::kSpinStart);
  EXPECT_EQ(PlayedCount("sl_spins.wav"), 0);
  Message spin = Sent();
  EXPECT_STREQ(spin.Get("command"), "SPIN");
  EXPECT_STREQ(spin.Get("BET"), "2.000000,1.000000");
  EXPECT_EQ(PlayedCount("sl_spins.wav"), 1);
  EXPECT_EQ(s->reelSpinning[0] + s->reelSpinning[1] + s->reelSpinning[2], 3);
  EXPECT_STREQ(savedStatusText, "Spinning, please wait.");
  EXPECT_DOUBLE_EQ(s->bet, 0);
  EXPECT_DOUBLE_EQ(s->lastBet, 2);

  // Stops 2, 12, 1 show 1, 1 and a blank: two 1s pay 8 coins for 2.
  Deliver(SpinAnswer("2,12,1,8.000000,8"));
  Step();
  EXPECT_EQ(s->state, State::kShowSpinning);
  EXPECT_DOUBLE_EQ(s->win, 8);
  EXPECT_DOUBLE_EQ(s->credits, 11);
  EXPECT_STREQ(savedStatusText, "Spinning, please wait..");
  Step();
  EXPECT_STREQ(savedStatusText, "Spinning, please wait...");
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  const std::vector<std::string> reels = {"stop 0 at 2", "stop 1 at 12", "stop 2 at 1",
                                          "coins 8 mode 1"};
  std::vector<std::string> shown;
  for (const auto& c : log_.calls) {
    if (c.rfind("stop", 0) == 0 || c.rfind("coins", 0) == 0) shown.push_back(c);
  }
  EXPECT_EQ(shown, reels);
  EXPECT_EQ(s->reelSpinning[0] + s->reelSpinning[1] + s->reelSpinning[2], 0);
  // Still locked until the next round opens.
  EXPECT_EQ(slotMachine.machineLocked, 1);
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  Deliver(BeginAnswer("106.000000"));
  RunTo(State::kNoBet);
  EXPECT_DOUBLE_EQ(s->balance, 95);
  EXPECT_EQ(PlayerCents(s), 10600);
  EXPECT_EQ(slotMachine.machineLocked, 0);
  EXPECT_STREQ(savedStatusText, "Press bet");
  EXPECT_EQ(EnabledButtons(), (std::vector<int>{4, 5, 6, 9, 10, 12, 13, 14, 15, 17}));
  // The win lights the pay row and plays the win lights.
  EXPECT_EQ(slotDisplay.payRowBlinkOn, 1);
  EXPECT_GE(Count(log_.calls, "B"), 1);

  // The quit waits for the state that waits for a bet; the credits stay
  // with the server, which was never charged for them.
  s->quitRequest = 1;
  ExpectQuitEnds();
  EXPECT_EQ(BoxCount(), 0);
}

TEST_F(ClientProtocol, AQuitDuringASpinWaitsForTheNextRound) {
  Open();
  ASSERT_TRUE(InsertMoney(s, 1));
  ASSERT_TRUE(BetOne(s));
  Spin();
  s->quitRequest = 1;
  Deliver(SpinAnswer("1,3,5,0.000000,0"));
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  Deliver(BeginAnswer("99.000000"));
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  EXPECT_EQ(s->state, State::kWaitQuit);
  EXPECT_DOUBLE_EQ(s->balance, 99);
}

TEST_F(ClientProtocol, TheJackpotShowersAndPlaysItsOwnLights) {
  Open("5000.000000");
  ASSERT_TRUE(InsertMoney(s, 1));
  ASSERT_TRUE(BetOne(s));
  Spin();
  Finish("6,6,6,1000.000000,1", "5999.000000");
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_DOUBLE_EQ(s->credits, 1000);
  EXPECT_DOUBLE_EQ(s->balance, 4999);
  EXPECT_EQ(Count(log_.calls, "coins 1000 mode 1"), 1);
  // Seven counted runs, then the lights end.
  EXPECT_EQ(Count(log_.calls, "jackpot"), 7);
  EXPECT_EQ(Count(log_.calls, "B") + Count(log_.calls, "A"), 0);
  EXPECT_EQ(slotDisplay.winLightsOn, 0);
}

TEST_F(ClientProtocol, OrdinaryWinLightsAlternateAndStopAtTheNextSpin) {
  Open();
  ASSERT_TRUE(InsertMoney(s, 5));
  ASSERT_TRUE(BetOne(s));
  // Reels 0, 14, 8 show 4, 4, 3: the mixed row.
  Spin();
  Finish("0,14,8,4.000000,7", "103.000000");
  for (int i = 0; i < 30; ++i) Step();
  // B and A in turn; each A counts, seven end them.
  std::vector<std::string> lights;
  for (const auto& c : log_.calls) {
    if (c == "A" || c == "B") lights.push_back(c);
  }
  ASSERT_EQ(lights.size(), 14u);
  for (size_t i = 0; i < lights.size(); ++i) EXPECT_EQ(lights[i], i % 2 ? "A" : "B");
  EXPECT_EQ(slotDisplay.winLightsOn, 0);
  EXPECT_EQ(slotDisplay.payRowBlinkOn, 1);  // the row blinks on

  // The next spin ends the blink.
  ASSERT_TRUE(BetOne(s));
  Spin();
  EXPECT_EQ(slotDisplay.payRowBlinkOn, 0);
  log_.calls.clear();
  slotCfg.showScroller = 0;
  Finish("0,14,8,4.000000,7", "106.000000");
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(Count(log_.calls, "A") + Count(log_.calls, "B"), 0);  // scroller off: no lights
}

TEST_F(ClientProtocol, TheLeverAsksForTheSpinOnItsTenthFrame) {
  casinoCfg.animations = 1;
  log_.leverFrames = 18;
  Open();
  ASSERT_TRUE(InsertMoney(s, 1));
  ASSERT_TRUE(BetOne(s));
  ASSERT_TRUE(PullLever(s));
  EXPECT_EQ(PlayedCount("sl_lever.wav"), 1);
  EXPECT_EQ(slotMachine.machineLocked, 1);
  for (int i = 0; i < 9; ++i) Step();
  EXPECT_EQ(s->spinRequest, 0);
  EXPECT_EQ(s->state, State::kBetStands);
  Step();
  EXPECT_EQ(s->spinRequest, 1);
  Step();
  EXPECT_EQ(s->state, State::kSpinStart);
  Message spin = Sent();
  EXPECT_STREQ(spin.Get("BET"), "1.000000,1.000000");
  EXPECT_EQ(Count(log_.calls, "lever pulled"), 1);
  EXPECT_EQ(s->leverRequest, 0);
}

TEST_F(ClientProtocol, AShortLeverPullAndTheSpinButtonGiveTheSameSpin) {
  for (int animations : {0, 1}) {
    SCOPED_TRACE(animations);
    casinoCfg.animations = animations;
    ClientProtocol::TearDown();
    SetUp();
    casinoCfg.animations = animations;
    Reconnect();
    Open();
    ASSERT_TRUE(InsertMoney(s, 5));
    ASSERT_TRUE(BetThree(s));  // spin on betmax: at once
    EXPECT_STREQ(Sent().Get("BET"), "3.000000,1.000000");
    Finish("1,3,5,0.000000,0", "97.000000");
    ASSERT_TRUE(BetOne(s));
    ASSERT_TRUE(BetOne(s));
    ASSERT_TRUE(PullLever(s));  // the pull ends in its first frame
    EXPECT_STREQ(Sent().Get("BET"), "2.000000,1.000000");
    Finish("1,3,5,0.000000,0", "95.000000");
    EXPECT_EQ(PlayerCents(s), 9500);
  }
}

TEST_F(ClientProtocol, KeysDuringASpinChangeNothingSent) {
  Open();
  ASSERT_TRUE(InsertMoney(s, 25));
  ASSERT_TRUE(BetOne(s));
  s->lastBet = 3;
  ASSERT_TRUE(PressSpin(s));
  for (int i = 0; i < 5; ++i) {
    Step();
    EXPECT_FALSE(BetAgain(s));
    EXPECT_FALSE(BetThree(s));
    EXPECT_FALSE(CashOut(s));
  }
  EXPECT_STREQ(Sent().Get("BET"), "1.000000,1.000000");
  EXPECT_EQ(EnabledButtons(), (std::vector<int>{13, 14, 15, 17}));
}

TEST_F(ClientProtocol, AChangeOfMachineSendsTheNewCoinValue) {
  Open();
  ASSERT_TRUE(InsertMoney(s, 25));
  ASSERT_TRUE(ChangeMachine(s, 0.25));
  EXPECT_DOUBLE_EQ(s->credits, 100);
  ASSERT_TRUE(BetOne(s));
  ASSERT_TRUE(BetOne(s));
  // A cash-out or a change takes the bet back: no spin stands.
  Step();
  ASSERT_EQ(s->state, State::kBetStands);
  ASSERT_TRUE(ChangeMachine(s, 1.0));
  EXPECT_FALSE(Enabled(kSpinButton));
  Step();
  EXPECT_EQ(s->state, State::kNoBet);
  ASSERT_TRUE(ChangeMachine(s, 0.25));
  ASSERT_TRUE(BetOne(s));
  EXPECT_STREQ(Spin().Get("BET"), "1.000000,0.250000");
  // Two 1s on one coin: 4 coins of $0.25.
  Finish("2,12,1,4.000000,8", "100.750000");
  EXPECT_EQ(CreditCents(s), 2575);
  EXPECT_EQ(PlayerCents(s), 10075);
}

TEST_F(ClientProtocol, TheAttractShowRunsEvery1700FramesWithNothingBet) {
  casinoCfg.animations = 1;
  Open();
  log_.scrollerStopped = 1;  // the welcome text ran to its end
  slotMachine.attractCountdown = kAttractFrames;
  log_.calls.clear();
  for (int i = 0; i < kAttractFrames - 1; ++i) Step();
  EXPECT_EQ(slotDisplay.titleLightsOn, 0);
  Step();
  EXPECT_EQ(slotDisplay.titleLightsOn, 1);
  EXPECT_EQ(slotDisplay.titleLightsMode, 0);
  for (int i = 0; i < kAttractFrames; ++i) Step();  // the lights are stopped
  EXPECT_EQ(slotDisplay.titleLightsOn, 0);
  for (int i = 0; i < kAttractFrames; ++i) Step();  // the first text
  EXPECT_EQ(log_.composed, 1);
  log_.scrollerStopped = 1;                             // it ran to its end
  for (int i = 0; i < kAttractFrames + 1; ++i) Step();  // lights in the other mode
  EXPECT_EQ(slotDisplay.titleLightsMode, 1);
  const std::vector<std::string> expected = {"title 0", "highlights off 10", "text 1", "title 1"};
  EXPECT_EQ(log_.calls, expected);
  // A bet holds the countdown.
  ASSERT_TRUE(InsertMoney(s, 1));
  ASSERT_TRUE(BetOne(s));
  for (int i = 0; i < 3 * kAttractFrames; ++i) Step();
  EXPECT_EQ(slotMachine.attractCountdown, kAttractFrames);
  EXPECT_EQ(log_.calls, expected);
}

// ---------------------------------------------------------------------------
// "WINLIST"
// ---------------------------------------------------------------------------

TEST(ReadWinList, TakesOnlyWhatTheRulesGive) {
  WinList w;
  ASSERT_TRUE(ReadWinList("6,6,6,5000.000000,1", 3, &w));
  EXPECT_EQ(w.winCoins, 5000);
  EXPECT_EQ(w.code, 1);
  ASSERT_TRUE(ReadWinList("2,1,1,2.000000,9", 1, &w));
  ASSERT_TRUE(ReadWinList("21,0,19,0.000000,0", 2, &w));
  EXPECT_EQ(w.stops[0], 21);
  EXPECT_EQ(w.stops[2], 19);
  for (const char* bad : {
           "22,0,0,0.000000,0",  // no stop 22
           "-1,0,0,0.000000,0",  // nor below 0
           "-3,0,0,0.000000,0",
           "0,0,0,0.000000,10",  // no win code 10
           "0,0,0,0.000000,-1",
           "1,3,5,nan,0",  // the win a finite number
           "1,3,5,inf,0",
           "1,3,5,-0.5,0",
           "1,3,5,1e999,0",
           "6,6,6,999.000000,1",  // not the pay table's amount
           "6,6,6,1000.5,1",
           "6,6,6,1000.000000,2",  // not the row of the stops
           "0,14,8,4.000000,0",
           "1,3,5,0.000000",      // four fields
           "1,3,5,0.000000,0,0",  // six
           "1,3,5,,0",
           "010,3,5,0.000000,0",  // decimal only
           "0x1,3,5,0.000000,0",
           " 1,3,5,0.000000,0",
           "1,3,5,0.000000,0 ",
           "",
       }) {
    EXPECT_FALSE(ReadWinList(bad, 1, &w)) << bad;
  }
  EXPECT_FALSE(ReadWinList(nullptr, 1, &w));
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

// Where the client waits when the bad text arrives.
enum class At { kInit, kBegin, kSpin, kEnd, kNextBegin, kQuit, kExit };

using FailureCase = harness::FailureCase<At>;

std::vector<FailureCase> FailureCases() {
  const std::string wrong = harness::WrongAnswer();
  const std::string noMoney = "WAITCLIENTINITANSWER: Can't get moneyamount";
  const std::string noBegin = "WAITBEGINPLAYANSWER: Can't get moneyAmount";
  const std::string badList = "WAITSPINANSWER: Can't get WINLIST data";
  std::vector<FailureCase> c = {
      {At::kInit, OkAnswer("CLIENTINITANSWER"), "WAITCLIENTINITANSWER: Can't find tag MONEYAMOUNT",
       nullptr},
      {At::kInit, InitAnswer("lots"), noMoney, nullptr},
      {At::kInit, InitAnswer("nan"), noMoney, nullptr},
      {At::kInit, InitAnswer("-1.000000"), noMoney, nullptr},
      {At::kInit, InitAnswer("10.001"), noMoney, nullptr},
      {At::kBegin, BeginAnswer("inf"), noBegin, nullptr},
      {At::kBegin, BeginAnswer(""), noBegin, nullptr},
      // Less than the $4 of credits the machine holds after the spin.
      {At::kNextBegin, BeginAnswer("3.990000"), noBegin, nullptr},
      {At::kSpin, wrong, "WAITSPINANSWER: Invalid answerstring: wanted SPINANSWER", nullptr},
      {At::kSpin, FailAnswer("SPINANSWER", "Invalid bet list"), "WAITSPINANSWER: Answer != ok",
       "Invalid bet list"},
      {At::kSpin, OkAnswer("SPINANSWER"), "WAITSPINANSWER: Can't find tag WINLIST", nullptr},
      {At::kSpin, SpinAnswer("1,2,3"), badList, nullptr},
      {At::kSpin, SpinAnswer("22,3,5,0.000000,0"), badList, nullptr},
      {At::kSpin, SpinAnswer("-2,3,5,0.000000,0"), badList, nullptr},
      {At::kSpin, SpinAnswer("1,3,5,0.000000,12"), badList, nullptr},
      {At::kSpin, SpinAnswer("1,3,5,nan,0"), badList, nullptr},
      {At::kSpin, SpinAnswer("1,3,5,-2.000000,0"), badList, nullptr},
      {At::kSpin, SpinAnswer("6,6,6,5000.000000,1"), badList, nullptr},  // 1 coin pays 1000
  };
  harness::AddOpeningFailureCases(&c, At::kInit, At::kBegin);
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
    Deliver(BeginAnswer("100.000000"));
    RunTo(State::kNoBet);
    if (at == At::kQuit || at == At::kExit) {
      s->quitRequest = 1;
      DriveQuit(at == At::kExit);
      return;
    }
    ASSERT_TRUE(InsertMoney(s, 5));
    ASSERT_TRUE(BetOne(s));
    ASSERT_TRUE(PressSpin(s));
    ASSERT_EQ(SentCommand(), "SPIN");
    if (at == At::kSpin) return;
    Deliver(SpinAnswer("1,3,5,0.000000,0"));
    ASSERT_EQ(SentCommand(), "ENDPLAY");
    if (at == At::kEnd) return;
    Deliver(OkAnswer("ENDPLAYANSWER"));
    ASSERT_EQ(SentCommand(), "BEGINPLAY");
  }
};

TEST_F(ClientFailures, EachFailureShowsItsTextsAndEnds) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.client);
    ClientFailures::TearDown();
    SetUp();
    Reconnect();
    DriveTo(c.at);
    Deliver(c.text);
    ExpectFailed(State::kFailWrite, c.client);
    // No reel runs on: the failure ends the game.
    EXPECT_EQ(RunToCode(5), -2);
    harness::ExpectFatalBox(c.client, c.server);
  }
}

TEST_F(ClientFailures, ALongServerTextIsCutInTheBox) {
  DriveTo(At::kSpin);
  Deliver(FailAnswer("SPINANSWER", std::string(5000, 'x').c_str()));
  EXPECT_EQ(RunToCode(6), -2);
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_LT(platform::RecordedBoxes()[0].text.size(), 300u);
}

// ---------------------------------------------------------------------------
// Against the real server
// ---------------------------------------------------------------------------

class AgainstServer : public ClientTable, public harness::ClientServerPair {
 protected:
  AgainstServer()
      : ClientServerPair(harness::ClientOf(SlotClientProtocol, s), [this](CComm* channel) {
          return SlotServerProtocol(&server, channel, 1);
        }) {}
  void SetUp() override {
    ClientTable::SetUp();
    slotView = FirstSlotView();
    accountBalance = 5000.0;
  }
  // A player at the machine: money in, coins bet, now and then a cash-out or
  // another machine, and the spin by button, lever or Bet 3; keys pressed
  // while the machine is locked.
  void Play() {
    switch (CrtRand() % 10) {
      case 0: changes_ += ChangeMachine(s, Dollars(chips::kCoinValueCents[CrtRand() % 3])); break;
      case 1: cashOuts_ += CashOut(s); break;
      default: break;
    }
    const Cents balance = CentsFromDollars(s->balance);
    if (CreditCents(s) < 3 * CoinCents()) {
      for (int i = 4; i >= 0; --i) {
        if (balance >= chips::ChipCents(i) && CrtRand() % 2) {
          InsertMoney(s, chips::kChipValues[i]);
          break;
        }
      }
    }
    switch (CrtRand() % 4) {
      case 0: BetThree(s); break;
      case 1: BetAgain(s); break;
      default:
        for (int i = CrtRand() % 3; i >= 0; --i) BetOne(s);
    }
    if (s->spinRequest) return;
    if (CrtRand() % 2) {
      PullLever(s);
    } else {
      PressSpin(s);
    }
  }

  SlotServerState server{};
  int changes_ = 0, cashOuts_ = 0;
};

TEST_F(AgainstServer, ManySpinsKeepTheMetersOnTheServersBalance) {
  CrtSrand(5);
  slotCfg.spinOnBetMax = 1;
  int spins = 0, wins = 0;
  int lastState = -1;
  int code = 0;
  std::vector<int> codes(kWinCodes, 0);
  for (int frame = 0; frame < 400000 && code == 0; ++frame) {
    code = Frame();
    const int state = s->state;
    if (state == State::kNoBet || state == State::kBetStands) {
      if (spins == 300) {
        s->quitRequest = 1;
      } else if (MachineOpen(s)) {
        casinoCfg.animations = CrtRand() % 2;
        Play();
      }
    } else if (CrtRand() % 3 == 0) {
      // Keys while the machine is locked change nothing.
      const Cents before = PlayerCents(s);
      EXPECT_FALSE(BetAgain(s) || BetThree(s) || InsertMoney(s, 1) || CashOut(s) ||
                   ChangeMachine(s, 5.0));
      EXPECT_EQ(PlayerCents(s), before);
    }
    if (state == State::kBeginEnd && lastState != State::kBeginEnd) {
      ++spins;
      wins += s->win > 0;
      ++codes[slotMachine.winCode];
      ASSERT_EQ(PlayerCents(s), CentsFromDollars(accountBalance)) << "spin " << spins;
    }
    lastState = state;
  }
  EXPECT_EQ(code, -1) << "state " << s->state << " " << s->errorText;
  EXPECT_EQ(spins, 300);
  EXPECT_GT(wins, 20);
  EXPECT_GT(changes_, 10);
  EXPECT_GT(cashOuts_, 10);
  int rows = 0;
  for (int c = 1; c < kWinCodes; ++c) rows += codes[c] > 0;
  EXPECT_GE(rows, 3);
  EXPECT_EQ(PlayerCents(s), CentsFromDollars(accountBalance));
  harness::ExpectNoFatalBox();
}

}  // namespace
}  // namespace slot
