// The Craps client protocol: a whole round against a scripted server with
// animations off, every failure of the failure table, the "BETDATA" reader,
// the voice call-outs, and many rounds against the real Craps server.
#include "games/craps/craps_client.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "games/craps/craps_bet_entry.h"
#include "games/craps/craps_client_test_support.h"
#include "games/craps/craps_rules.h"
#include "games/craps/craps_server.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "tests/server_harness/client_failures.h"
#include "tests/server_harness/client_harness.h"
#include "tests/server_harness/server_answers.h"
#include "tests/server_harness/server_harness.h"

namespace craps_test {
namespace {

using namespace craps;
using harness::BeginAnswer;
using harness::FailAnswer;
using harness::Message;
using harness::MessageText;
using harness::OkAnswer;
using State = CrapsClientState;

// The good answer that the failure cases are derived from by taking out or replacing tags. The
// tests' figures rest on its balance of 3000 and its minimum bet of 5.
const std::string kInitAnswer = MessageText({{"command", "CLIENTINITANSWER"},
                                             {"answer", "ok"},
                                             {"MONEYAMOUNT", "3000.000000"},
                                             {"MINBET", "5.000000"},
                                             {"MAXBET", "500.000000"},
                                             {"MAXODDS", "3.000000"},
                                             {"MAXTABLE", "500.000000"},
                                             {"MINBETPROP", "2.000000"},
                                             {"ANYCRAPS", "65.000000"},
                                             {"THREEORELEVENCRAPS", "35.000000"},
                                             {"TWOORTWELVECRAPS", "17.000000"},
                                             {"FOURORTENCRAPS", "65.000000"},
                                             {"SIXOREIGHTCRAPS", "50.000000"}});
// The result text lists bets as a two-character index, an amount and "$"; a one-digit index is
// filled up with "@". After "#" come sixteen numbers: two dice, point, come-out flag, six come
// point flags and six don't-come point flags.
std::string BetDataText(const char* result) {
  return MessageText({{"command", "BETDATA"}, {"RESULT", result}});
}

// The client on a channel whose link keeps what it sends; the test plays
// the server by handing texts to the channel.
class ClientProtocol : public ClientTable, public harness::ScriptedServer {
 protected:
  // ClientTable stands first in the base list, so its member s already exists when it is passed on
  // to ScriptedServer.
  ClientProtocol() : ScriptedServer(harness::ClientOf(CrapsClientProtocol, s), {30, 40}) {}

  // Through "CLIENTINIT" and "BEGINPLAY" into betting.
  void OpenBetting() { Open(kInitAnswer, BeginAnswer("3000.000000"), State::kBetting); }
  // From betting through the bet list, its answer and the result request.
  void Roll(const char* expectedBet) {
    // Leaves the client waiting for "BETDATA", which the calling test delivers. A failed assertion
    // leaves only this helper, not the test that called it.
    RequestAction(s, 'R');
    Message roll = Sent();
    ASSERT_STREQ(roll.Get("command"), "ROLLDICE");
    ASSERT_STREQ(roll.Get("BET"), expectedBet);
    Deliver(OkAnswer("BETANSWER"));
    Message request = Sent();
    ASSERT_STREQ(request.Get("command"), "SENDRESULT");
    ASSERT_STREQ(request.Get("RESULT"), "");
  }
};

TEST_F(ClientProtocol, WholeRoundWithAnimationsOff) {
  OpenBetting();
  EXPECT_EQ(s->comeOut, 1);
  EXPECT_EQ(s->puckPhase, 1);
  EXPECT_EQ(s->chipIndex, 1);
  EXPECT_EQ(s->chipValue, 5);
  EXPECT_EQ(bettingOpen, 1);
  EXPECT_EQ(buttons_[10].enabled, 1);  // Roll
  // Reads a pixel two in from the box's corner, so it lies inside the puck's picture and not on
  // its edge.
  EXPECT_EQ(Shown(craps_layout::kPuckBox[0].x + 2, craps_layout::kPuckBox[0].y + 2),
            kPuckOffColour);

  ASSERT_EQ(PlaceCrapsChip(10, kPassline), 1);
  ASSERT_EQ(PlaceCrapsChip(5, kField), 1);
  // Reads as bet 0 with 10.00, then bet 32 with 5.00: the index takes exactly two characters, so
  // "325.00" is not an amount of 325. The four digits after "#" are the working options.
  Roll("0@10.00$325.00$#0000");
  EXPECT_EQ(bettingOpen, 0);
  EXPECT_EQ(buttons_[4].enabled, 0);  // Exit

  // A come-out seven: the Passline is paid, the Field lost.
  Deliver(BetDataText("0@20.000000$32-2.000000$#3,4,0,1,0,0,0,0,0,0,0,0,0,0,0,0"));
  // Bet 0 gets 20, its stake of 10 and as much again; bet 32, the Field, has the code -2 for lost.
  // The tail gives dice 3 and 4, no point and a come-out to follow.
  std::vector<int> states;
  // Notes the state after every step, so that a skipped or repeated state shows up in the
  // comparison. The limit stops a client that never gets to the end.
  for (int i = 0; i < 20 && s->state != State::kBeginEnd; ++i) {
    EXPECT_EQ(Step(), 0);
    states.push_back(s->state);
  }
  // Must be an assertion that ends the test, because the next line reads the fourth element.
  ASSERT_GE(states.size(), 4u);
  const int thrown = states[3];
  EXPECT_TRUE(thrown == State::kThrowA || thrown == State::kThrowB || thrown == State::kThrowC)
      << thrown;
  EXPECT_EQ(thrown == State::kThrowA, false);  // throw A is never chosen on a come-out roll
  // The throw is picked from several, so the one seen goes into the expected list; the rest of the
  // order is fixed.
  const std::vector<int> expected = {
      State::kClearRequests, State::kStick,      State::kAnnounce, thrown,
      State::kShowDice,      State::kPuck,       State::kCallRoll, State::kSettle,
      State::kTakeLosers,    State::kPayWinners, State::kComeMove, State::kDontComeMove,
      State::kBook,          State::kBeginEnd};
  EXPECT_EQ(states, expected);

  // 3000 less the stakes of 10 and 5, plus the 20 paid back, is 3005.
  EXPECT_DOUBLE_EQ(s->money, 3005);
  EXPECT_FLOAT_EQ(s->winTotal, 20);
  EXPECT_FLOAT_EQ(s->lossTotal, 0);
  EXPECT_FLOAT_EQ(s->totalBet, 0);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 0);
  EXPECT_FLOAT_EQ(s->stake[kField], 0);
  // The stake itself is cleared by the settlement, but the previous stake keeps what was bet.
  EXPECT_FLOAT_EQ(s->previousStake[kPassline], 10);
  EXPECT_EQ(s->die1, 3);
  EXPECT_EQ(s->die2, 4);
  EXPECT_EQ(s->comeOutBeforeRoll, 1);
  EXPECT_EQ(diceOnTable, 0);  // animations off: only the big dice show the roll
  EXPECT_EQ(Shown(craps_layout::kBigDieAt[0].x + 5, craps_layout::kBigDieAt[0].y + 5),
            BigDieColour(3));
  EXPECT_EQ(Shown(craps_layout::kBigDieAt[1].x + 5, craps_layout::kBigDieAt[1].y + 5),
            BigDieColour(4));
  // The total of 20 includes the returned stake; the call-out names the win alone, 10.
  EXPECT_STREQ(ledScroller.text, "TOTAL WIN:   $20.00   @    PLAYER WON $10.00 ON THE PASSLINE #|");
  EXPECT_EQ(buttons_[4].enabled, 1);
  EXPECT_EQ(buttons_[10].enabled, 0);

  // "BETDATA" stays held until "ENDPLAY" is begun.
  EXPECT_EQ(channel().recvAllocated, RECV_HELD);
  ASSERT_STREQ(Sent().Get("command"), "ENDPLAY");
  EXPECT_EQ(channel().recvAllocated, RECV_EMPTY);
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_STREQ(Sent().Get("command"), "BEGINPLAY");
  EXPECT_EQ(clientStepCounter, 2);  // counted afresh from "BEGINPLAY": begun, sent
  // The same 3005 that the client booked for itself, so the new round starts with both sides
  // agreeing.
  Deliver(BeginAnswer("3005.000000"));
  RunTo(State::kBetting);

  // Leaving with nothing standing: the stacks go back, then "ENDPLAY" with
  // "QUITFLAG" 0 and "CLIENTEXIT".
  ASSERT_EQ(PlaceCrapsChip(5, kBig6), 1);
  RequestAction(s, 'E');
  Message quit = Sent();
  ASSERT_STREQ(quit.Get("command"), "ENDPLAY");
  EXPECT_STREQ(quit.Get("QUITFLAG"), "0");
  EXPECT_FLOAT_EQ(s->stake[kBig6], 0);
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_STREQ(Sent().Get("command"), "CLIENTEXIT");
  Deliver(OkAnswer("CLIENTEXITANSWER"));
  // The client must end within five steps, with the code -1 that stands for an orderly exit.
  EXPECT_EQ(RunToCode(5), -1);
  EXPECT_EQ(BoxCount(), 0);
}

TEST_F(ClientProtocol, PointRollMovesTheComeBetAndKeepsTheLine) {
  OpenBetting();
  ASSERT_EQ(PlaceCrapsChip(10, kPassline), 1);
  Roll("0@10.00$#0000");
  // Come-out 4 (1 and 3): the point is set, the Passline stays.
  Deliver(BetDataText("0@-1.000000$#1,3,4,0,0,0,0,0,0,0,0,0,0,0,0,0"));
  RunTo(State::kBeginEnd);
  EXPECT_EQ(s->point, 4);
  EXPECT_EQ(s->puckPhase, 0);
  EXPECT_EQ(s->puckPoint, 3);
  EXPECT_EQ(showWorkingMarkers, 0);
  // The puck moves from box 0, where it shows off, to box 1 for the four. The old box must be back
  // to the table's colour, so the erasing is checked along with the drawing.
  EXPECT_EQ(Shown(craps_layout::kPuckBox[1].x + 2, craps_layout::kPuckBox[1].y + 2), kPuckOnColour);
  EXPECT_EQ(Shown(craps_layout::kPuckBox[0].x + 2, craps_layout::kPuckBox[0].y + 2), kTableColour);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 10);
  EXPECT_STREQ(ledScroller.text, "EASY FOUR THE POINT IS FOUR#|");
  ASSERT_STREQ(Sent().Get("command"), "ENDPLAY");
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_STREQ(Sent().Get("command"), "BEGINPLAY");
  Deliver(BeginAnswer("3000.000000"));
  RunTo(State::kBetting);

  // A come bet of 37 that moves onto the 5; the Passline still stands.
  EXPECT_EQ(buttons_[ButtonOfBet(kPassline)].enabled, 0);
  EXPECT_EQ(buttons_[ButtonOfBet(kComeBet)].enabled, 1);
  // Built from five chips: 25 + 5 + 5 + 1 + 1 = 37.
  ASSERT_EQ(PlaceCrapsChip(25, kComeBet), 1);
  ASSERT_EQ(PlaceCrapsChip(5, kComeBet), 1);
  ASSERT_EQ(PlaceCrapsChip(5, kComeBet), 1);
  ASSERT_EQ(PlaceCrapsChip(1, kComeBet), 1);
  ASSERT_EQ(PlaceCrapsChip(1, kComeBet), 1);
  Roll("0@10.00$4@37.00$#0000");
  // Dice 2 and 3 make 5 while the point stays 4. Of the six come point flags the second, that of
  // the 5, is 1: this moves the come bet there although its result code is -1 like the Passline's.
  Deliver(BetDataText("0@-1.000000$4@-1.000000$#2,3,4,0,0,1,0,0,0,0,0,0,0,0,0,0"));
  RunTo(State::kBeginEnd);
  EXPECT_FLOAT_EQ(s->stake[kComeBet], 0);
  // Come point spots follow one another from the 4 on, so the next index is the 5.
  EXPECT_FLOAT_EQ(s->stake[kComePoint4 + 1], 37);
  EXPECT_EQ(s->comeMoveAmount, 37);
  EXPECT_EQ(s->comeMoveSpot, kComePoint4 + 1);
  EXPECT_EQ(s->comePoint[5], 1);
  // The move changes where the 37 stands, not how much is on the table: 10 + 37 = 47. The balance
  // stays at 3000, since no bet was paid or lost.
  EXPECT_FLOAT_EQ(s->totalBet, 47);
  EXPECT_DOUBLE_EQ(s->money, 3000);
  EXPECT_EQ(MayQuit(), 0);
  EXPECT_STREQ(ledScroller.text, "THE ROLL IS FIVE#|");
}

// Goes through the opening by hand, because OpenBetting always answers with a balance of 3000.
// Here 3.50 is below the minimum bet of 5, yet the exit must still lead to "ENDPLAY".
TEST_F(ClientProtocol, LowBalanceLeavesRollOffButQuitWorks) {
  ASSERT_STREQ(Sent().Get("command"), "CLIENTINIT");
  Deliver(kInitAnswer);
  ASSERT_STREQ(Sent().Get("command"), "BEGINPLAY");
  Deliver(BeginAnswer("3.500000"));
  RunTo(State::kBetting);
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "Your credit balance is low.");
  EXPECT_EQ(platform::RecordedBoxes()[0].title, "Craps");
  EXPECT_EQ(platform::RecordedBoxes()[0].flags, static_cast<UINT>(MB_OK)) << "a plain box";
  EXPECT_EQ(buttons_[10].enabled, 0);
  RequestAction(s, 'E');
  ASSERT_STREQ(Sent().Get("command"), "ENDPLAY");
}

TEST_F(ClientProtocol, MinimumRefusalKeepsBetting) {
  OpenBetting();
  // Set directly in the record, with the total kept in step, so that the check made on the roll
  // request is what meets the low stake.
  s->stake[kField] = 3;  // below the minimum of 5
  s->totalBet = 3;
  RequestAction(s, 'R');
  Step();
  EXPECT_EQ(s->state, State::kBetting);
  ASSERT_EQ(BoxCount(), 1);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "Minimum bet is $5 on the Field ");
  // The refused request must be cleared; left standing, it would be taken up again while the
  // client is still in betting.
  EXPECT_EQ(s->rollRequest, 0);
  EXPECT_EQ(bettingOpen, 1);
}

TEST_F(ClientProtocol, InitAnswerClearsTheGameButKeepsMoneyLimitsAndTexts) {
  // Kept as an address: the answer must leave the same buffer in place, not merely an equal text.
  char* heap = s->heapText;
  // Dirties fields from different parts of the record before the answer arrives, so that the zeros
  // checked afterwards prove the clearing.
  s->stake[kField] = 25;
  s->point = 6;
  s->quitFlag = 1;
  s->puckPoint = 5;
  ASSERT_STREQ(Sent().Get("command"), "CLIENTINIT");
  Deliver(kInitAnswer);
  Step();
  ASSERT_EQ(s->state, State::kBeginPlay);
  EXPECT_FLOAT_EQ(s->stake[kField], 0);
  EXPECT_EQ(s->point, 0);
  EXPECT_EQ(s->quitFlag, 0);
  EXPECT_EQ(s->puckPoint, 0);
  // The answer both clears the game and brings the balance and limits, so these must survive the
  // clearing.
  EXPECT_DOUBLE_EQ(s->money, 3000);
  EXPECT_DOUBLE_EQ(s->maxTable, 500);
  EXPECT_DOUBLE_EQ(s->sixOrEightCraps, 50);
  EXPECT_STREQ(s->errorText, "No error");
  EXPECT_EQ(s->heapText, heap);
}

TEST(ClientRecord, NewRecordIsZeroed) {
  CrapsClientState* s = NewCrapsClientState();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->state, State::kBeginInit);
  EXPECT_DOUBLE_EQ(s->money, 0);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 0);
  EXPECT_FLOAT_EQ(s->totalBet, 0);
  EXPECT_EQ(s->comeOut, 0);
  EXPECT_EQ(s->quitRequest, 0);
  EXPECT_STREQ(s->errorText, "No error");
  EXPECT_STREQ(s->text, "");
  ASSERT_NE(s->heapText, nullptr);
  EXPECT_STREQ(s->heapText, "");
  EXPECT_EQ(crapsClient, s);
  // The two requests are separate flags, so both can be pending at once, and ClearRequests drops
  // them together.
  RequestAction(s, 'R');
  RequestAction(s, 'E');
  EXPECT_EQ(s->rollRequest, 1);
  EXPECT_EQ(s->quitRequest, 1);
  ClearRequests(s);
  EXPECT_EQ(s->rollRequest + s->quitRequest, 0);
  DeleteClientState(s);
  // Deleting also resets the global, so nothing is left pointing at the freed record.
  EXPECT_EQ(crapsClient, nullptr);
}

// ---------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------

// Where the client waits when the bad text arrives.
enum class At { kInit, kBegin, kBetAnswer, kResult, kEnd, kQuit, kExit };

using FailureCase = harness::FailureCase<At>;

std::string InitWithout(const char* name) { return harness::WithoutTags(kInitAnswer, name); }
std::string InitWith(const char* name, const char* value) {
  return harness::WithTags(kInitAnswer, name, value);
}
const std::string kWrong = harness::WrongAnswer();

// Each case names where the client waits, the bad text, the client's own error text and the
// server's message, or null where none is shown. An amount of "nan" must fail like "lots",
// although C's number parsing accepts it, and bet index 99 lies past the last bet.
std::vector<FailureCase> FailureCases() {
  std::vector<FailureCase> cases = {
      {At::kBegin, BeginAnswer("lots"), "WAITBEGINPLAYANSWER: Can't get moneyAmount", nullptr},
      {At::kBegin, BeginAnswer("nan"), "WAITBEGINPLAYANSWER: Can't get moneyAmount", nullptr},
      {At::kBetAnswer, kWrong, "WAITBETCHECKANSWER: Can't find command BETANSWER", nullptr},
      {At::kBetAnswer, FailAnswer("BETANSWER", "Invalid bet on Craps table"),
       "WAITBETCHECKANSWER: Invalid Bet on Craps Table", "Invalid bet on Craps table"},
      {At::kBetAnswer, MessageText({{"command", "BETANSWER"}, {"answer", "maybe"}}),
       "WAITBETCHECKANSWER: Answer != ok/fail", nullptr},
      {At::kResult, kWrong, "WAITRESULTDATA: Couldn't find BETDATA command", nullptr},
      {At::kResult,
       MessageText({{"command", "BETDATA"},
                    {"answer", "dberror"},
                    {"errormsg", "DB_NOT_ENOUGH_MONEY_ERR"}}),
       "WAITRESULTDATA: Couldn't update Database", "DB_NOT_ENOUGH_MONEY_ERR"},
      {At::kResult, MessageText({{"command", "BETDATA"}}),
       "WAITRESULTDATA: Couldn't find result tag", nullptr},
      {At::kResult, BetDataText("99$5.000000$#1,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0"),
       "CONVERTING: Couldnt convert Bet result from server", nullptr},
      {At::kResult, BetDataText("0@20.000000$#3,4,0,1"),
       "CONVERTING: Couldnt convert Dice,ComePoints from server", nullptr},
  };
  // Failures at the opening and closing come from the shared harness; only this game's wait points
  // and its quitting text are handed in.
  harness::AddOpeningFailureCases(&cases, At::kInit, At::kBegin);
  harness::AddClosingFailureCases(&cases, At::kEnd, At::kQuit, At::kExit,
                                  "Illegal bets on table while trying to quit! Bets will be lost!");
  // The five tags that must be there, then the six that must convert.
  const char* found[5][3] = {{"MONEYAMOUNT", "MONEYAMOUNT", "moneyamount"},
                             {"MINBET", "MINBET", "minBet"},
                             {"MAXBET", "MAXBET", "maxBet"},
                             {"MAXODDS", "MAXODDS", "maxOdds"},
                             {"MAXTABLE", "MAXTABLE", "maxTable"}};
  for (const auto& f : found) {
    cases.push_back({At::kInit, InitWithout(f[0]),
                     std::string("WAITCLIENTINITANSWER: Can't find tag ") + f[1], nullptr});
    cases.push_back({At::kInit, InitWith(f[0], "x5"),
                     std::string("WAITCLIENTINITANSWER: Can't get ") + f[2], nullptr});
  }
  // For these tags a missing one and an empty value end in the same text, so one name per row is
  // enough.
  const char* props[6][2] = {{"MINBETPROP", "minBetProp"},
                             {"ANYCRAPS", "anyCraps"},
                             {"THREEORELEVENCRAPS", "ThreeOrElevenCraps"},
                             {"TWOORTWELVECRAPS", "TwoOrTwelveCraps"},
                             {"FOURORTENCRAPS", "FourOrTenCraps"},
                             {"SIXOREIGHTCRAPS", "SixOrEightCraps"}};
  for (const auto& p : props) {
    const std::string text = std::string("WAITCLIENTINITANSWER: Can't get ") + p[1];
    cases.push_back({At::kInit, InitWithout(p[0]), text, nullptr});
    cases.push_back({At::kInit, InitWith(p[0], ""), text, nullptr});
  }
  return cases;
}

class ClientFailures : public ClientProtocol {
 protected:
  // Drives the client to the wait state of `at` with good answers.
  void DriveTo(At at) {
    ASSERT_STREQ(Sent().Get("command"), "CLIENTINIT");
    // Each early return leaves the client just after it sent a request, so the text delivered next
    // is taken as the answer to that request.
    if (at == At::kInit) return;
    Deliver(kInitAnswer);
    ASSERT_STREQ(Sent().Get("command"), "BEGINPLAY");
    if (at == At::kBegin) return;
    Deliver(BeginAnswer("3000.000000"));
    RunTo(State::kBetting);
    // The two quitting cases branch off from betting before any chip is placed; the flag tells
    // DriveQuit whether to go on to the exit message.
    if (at == At::kQuit || at == At::kExit) {
      RequestAction(s, 'E');
      DriveQuit(at == At::kExit);
      return;
    }
    ASSERT_EQ(PlaceCrapsChip(5, kField), 1);
    RequestAction(s, 'R');
    ASSERT_STREQ(Sent().Get("command"), "ROLLDICE");
    if (at == At::kBetAnswer) return;
    Deliver(OkAnswer("BETANSWER"));
    ASSERT_STREQ(Sent().Get("command"), "SENDRESULT");
    if (at == At::kResult) return;
    // Bet 32 with 10.000000, on dice 5 and 6. A good result is needed to bring the client to
    // "ENDPLAY".
    Deliver(BetDataText("3210.000000$#5,6,0,1,0,0,0,0,0,0,0,0,0,0,0,0"));
    ASSERT_STREQ(Sent().Get("command"), "ENDPLAY");
  }
};

TEST_F(ClientFailures, EachFailureShowsItsTextsAndEnds) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.client);
    // The framework sets the fixture up once for the whole test, so each case tears down and sets
    // up again by hand. The calls stay paired, because the framework's own TearDown closes the
    // last SetUp.
    ClientFailures::TearDown();
    SetUp();
    Reconnect();
    DriveTo(c.at);
    Deliver(c.text);
    ExpectFatalEnd(State::kFailWrite, c.client, c.server);
  }
}

TEST_F(ClientFailures, AStakeThatCannotBeWrittenEndsTheGame) {
  DriveTo(At::kBegin);
  Deliver(BeginAnswer("3000.000000"));
  RunTo(State::kBetting);
  // No chip can produce this value, so it is put into the record directly. The bet list cannot be
  // built from it, and the client must fail before it sends "ROLLDICE".
  s->stake[kField] = INFINITY;
  RequestAction(s, 'R');
  RunTo(State::kFailWrite);
  EXPECT_STREQ(s->errorText, "CONVERTING: Couldnt convert Bet amount for server");
}

// ---------------------------------------------------------------------------
// Message pieces
// ---------------------------------------------------------------------------

TEST(BetDataReader, ReadsTheServersText) {
  craps::BetData d;
  // Null means success; otherwise the reader returns the error text. In "32-2.000000" the first
  // two characters are the index and the rest is the code -2.
  ASSERT_EQ(ParseBetData("0@20.000000$32-2.000000$#3,4,0,1,0,0,0,0,0,0,0,0,0,0,0,0", &d), nullptr);
  EXPECT_FLOAT_EQ(d.result[0], 20);
  EXPECT_FLOAT_EQ(d.result[32], -2);
  // A bet the text does not mention reads as 0.
  EXPECT_FLOAT_EQ(d.result[1], 0);
  EXPECT_EQ(d.die1, 3);
  EXPECT_EQ(d.die2, 4);
  EXPECT_EQ(d.comeOut, 1);
  // "6614.750000" is bet 66 with 14.75. The same struct is used again, so this also shows that a
  // second text replaces the dice and point of the first.
  ASSERT_EQ(ParseBetData("6614.750000$#6,6,10,0,1,0,1,0,0,1,0,1,0,0,0,1", &d), nullptr);
  EXPECT_FLOAT_EQ(d.result[66], 14.75f);
  EXPECT_EQ(d.point, 10);
  // After 6, 6, 10, 0 the next six numbers 1,0,1,0,0,1 set come point flags 0, 2 and 5, and the
  // last six 0,1,0,0,0,1 set don't-come flags 1 and 5.
  EXPECT_EQ(d.comePoint[0], 1);
  EXPECT_EQ(d.comePoint[5], 1);
  EXPECT_EQ(d.dontComePoint[1], 1);
  EXPECT_EQ(d.dontComePoint[5], 1);
  // A text with no bets before the "#" is valid.
  ASSERT_EQ(ParseBetData("#1,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0", &d), nullptr);
}

TEST(BetDataReader, RefusesBadTexts) {
  const char* kResult = "CONVERTING: Couldnt convert Bet result from server";
  const char* kTail = "CONVERTING: Couldnt convert Dice,ComePoints from server";
  // A good tail, appended to the bad bet lists so that the bet part is the only thing to refuse.
  const char* tail = "#3,4,0,1,0,0,0,0,0,0,0,0,0,0,0,0";
  struct Case {
    std::string text;
    const char* error;
  };
  // The error text tells which half failed: the bets before "#" or the numbers after it. Index 67
  // is refused while 66 was read above, -5 is a negative amount that is no result code, and 1e300
  // is a number but too large for a float. Point 4 with come-out 1 fails because the two
  // contradict each other.
  const Case cases[] = {
      {"", kResult},
      {"0@20.000000$", kResult},                      // no "#"
      {std::string("67$1.000000$") + tail, kResult},  // index past the bets
      {std::string("-1$1.000000$") + tail, kResult},
      {std::string("7$1.000000$") + tail, kResult},  // one digit without "@"
      {std::string("0@1.000000") + tail, kResult},   // no "$" before the "#"
      {std::string("0@$") + tail, kResult},
      {std::string("0@abc$") + tail, kResult},
      {std::string("0@nan$") + tail, kResult},
      {std::string("0@-5.000000$") + tail, kResult},
      {std::string("0@1e300$") + tail, kResult},
      {std::string("0@") + std::string(40, '1') + "$" + tail, kResult},
      {"#3,4,0,1", kTail},
      {"#3,4,0,1,0,0,0,0,0,0,0,0,0,0,0", kTail},  // fifteen numbers
      {"#3,4,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0", kTail},
      {"#3,4,0,1,0,0,0,0,0,0,0,0,0,0,0,0x", kTail},
      {"#7,4,0,1,0,0,0,0,0,0,0,0,0,0,0,0", kTail},  // a die of 7
      {"#0,4,0,1,0,0,0,0,0,0,0,0,0,0,0,0", kTail},
      {"#3,4,7,0,0,0,0,0,0,0,0,0,0,0,0,0", kTail},  // point 7
      {"#3,4,4,1,0,0,0,0,0,0,0,0,0,0,0,0", kTail},  // a point on the come-out
      {"#3,4,0,1,2,0,0,0,0,0,0,0,0,0,0,0", kTail},  // a come point flag of 2
      {"#3,4,0,1,0,0,0,0,0,0,0,0,0,0,0,-1", kTail},
      {"#3,,0,1,0,0,0,0,0,0,0,0,0,0,0,0", kTail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    craps::BetData d;
    const char* error = ParseBetData(c.text.c_str(), &d);
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error, c.error);
  }
}

class Messages : public ClientTable {};

TEST_F(Messages, BetListCarriesTheWorkingOptions) {
  s->stake[kPassline] = 10;
  s->stake[kField] = 5;
  s->stake[kAnyCraps] = 500;
  std::string list;
  ASSERT_TRUE(BuildBetList(*s, &list));
  // Bets come in index order, with two decimals: 0 with 10.00, 32 with 5.00 and 66 with 500.00.
  EXPECT_EQ(list, "0@10.00$325.00$66500.00$#0000");
  SetCrapsOption(kCfgWorkingPlace, 1);
  SetCrapsOption(kCfgWorkingHardways, 1);
  s->stake[kField] = 0;
  s->stake[kAnyCraps] = 0;
  ASSERT_TRUE(BuildBetList(*s, &list));
  // Bets with a zero stake are left out of the list. The two options switched on are the outer
  // digits of the four.
  EXPECT_EQ(list, "0@10.00$#1001");
}

TEST_F(Messages, RollCalls) {
  struct Case {
    // The come-out flags before and after the roll. They decide the call as much as the dice do: 3
    // and 4 is a winner when the roll was a come-out, and a seven out when a point stood.
    int d1, d2, before, after;
    std::vector<std::string> samples;
    bool lastNotWaited;
  };
  const Case cases[] = {
      {1, 1, 1, 1, {"../wav/c_2.wav", "../wav/cr_c2.wav"}, false},
      {6, 6, 0, 0, {"../wav/cr_c12.wav"}, true},
      {3, 4, 1, 1, {"../wav/c_7.wav", "../wav/cr_w7.wav", "../wav/cr_line.wav"}, false},
      {3, 4, 0, 1, {"../wav/c_7.wav", "../wav/cr_out7.wav"}, false},
      {5, 6, 1, 1, {"../wav/cr_yo11.wav", "../wav/cr_win11.wav", "../wav/cr_line.wav"}, false},
      {5, 6, 0, 0, {"../wav/cr_yo11.wav", "../wav/cr_roll.wav", "../wav/c_11.wav"}, false},
      {4, 5, 1, 0, {"../wav/c_9.wav", "../wav/cr_point.wav", "../wav/c_9.wav"}, false},
      {2, 3, 0, 0, {"../wav/c_5.wav", "../wav/cr_roll.wav", "../wav/c_5.wav"}, false},
      // clang-format off
      {3, 3, 1, 0,
       {"../wav/c_6.wav", "../wav/cr_h6.wav", "../wav/cr_point.wav", "../wav/c_6.wav"}, false},
      {6, 4, 0, 1, {"../wav/c_10.wav", "../wav/cr_e10.wav"}, false},
      {2, 2, 0, 0, {"../wav/c_4.wav", "../wav/cr_h4.wav"}, false},
      // clang-format on
  };
  for (const Case& c : cases) {
    s->die1 = c.d1;
    s->die2 = c.d2;
    s->comeOutBeforeRoll = c.before;
    s->comeOut = c.after;
    // Four is the longest call in the table: a hard six that sets the point. The function fills
    // the array and returns how many entries it used.
    const char* out[4];
    bool lastNotWaited = false;
    const int n = RollCallSamples(*s, out, &lastNotWaited);
    EXPECT_EQ(std::vector<std::string>(out, out + n), c.samples) << c.d1 << "+" << c.d2;
    EXPECT_EQ(lastNotWaited, c.lastNotWaited);
  }
  const char* announce[2];
  s->comeOutBeforeRoll = 1;
  ASSERT_EQ(AnnouncementSamples(*s, announce), 1);
  EXPECT_STREQ(announce[0], "../wav/cr_come.wav");
  // Off the come-out the announcement also names the point, so the point from before the roll has
  // to be set as well.
  s->comeOutBeforeRoll = 0;
  s->pointBeforeRoll = 8;
  ASSERT_EQ(AnnouncementSamples(*s, announce), 2);
  EXPECT_STREQ(announce[0], "../wav/cr_shoot.wav");
  EXPECT_STREQ(announce[1], "../wav/c_8.wav");
}

// ---------------------------------------------------------------------------
// Against the real server
// ---------------------------------------------------------------------------

class AgainstServer : public ClientTable, public harness::ClientServerPair {
 protected:
  // The server state is a member of this class and does not exist yet while the base is
  // constructed. The lambda therefore keeps only this and reaches the state when a frame runs.
  AgainstServer()
      : ClientServerPair(harness::ClientOf(CrapsClientProtocol, s), [this](CComm* channel) {
          return CrapsServerProtocol(&server, channel, 1);
        }) {}
  void SetUp() override {
    ClientTable::SetUp();
    accountBalance = 3000.0;
  }

  // Chips that always meet the minimum.
  void PlaceRandomChips() {
    static constexpr int kChips[3] = {5, 25, 100};
    // Zero to five presses, so a round may also be rolled without a new chip.
    PressRandomSpots(CrtRand() % 6, kChips, 3);
  }

  CrapsServerState server{};
};

TEST_F(AgainstServer, ManyRoundsKeepTheClientsMoneyOnTheServersBooks) {
  // A fixed seed makes the random chips the same on each run, so a failure can be repeated.
  CrtSrand(11);
  casinoCfg.animations = 1;  // the dice come to rest on the table
  // No state is -1, so the first time the client enters a state already counts as a change.
  int rounds = 0, points = 0, lastState = -1;
  int code = 0;
  // The frame limit ends the test if client and server wait for each other; the code is then still
  // 0 and fails the check below.
  for (int frame = 0; frame < 200000 && code == 0; ++frame) {
    code = Frame();
    // Acts once on entering betting, not on every frame spent there, or chips would be placed
    // again while the request is pending.
    if (s->state == State::kBetting && lastState != State::kBetting) {
      if (rounds == 150) {
        // Leave: forfeit when contract bets stand.
        s->quitFlag = MayQuit() ? 0 : 1;
        RequestAction(s, 'E');
      } else {
        PlaceRandomChips();
        RequestAction(s, 'R');
      }
    }
    // On entry the roll is settled and booked on both sides, so their balances can be compared
    // here.
    if (s->state == State::kBeginEnd && lastState != State::kBeginEnd) {
      ++rounds;
      // Counts rounds that end with a point standing, so a point that lasts for several rolls
      // counts several times.
      points += s->comeOut == 0;
      // Compared in whole cents, so that rounding in the floating-point sums does not matter.
      ASSERT_EQ(CentsFromDollars(s->money), CentsFromDollars(accountBalance)) << "round " << rounds;
      // Adds up the stakes anew to check the running total, which could drift as bets are placed,
      // moved, paid and taken.
      double onTable = 0;
      for (int i = 0; i < kBetCount; ++i) onTable += s->stake[i];
      ASSERT_EQ(CentsFromDollars(s->totalBet), CentsFromDollars(onTable));
    }
    lastState = s->state;
  }
  EXPECT_EQ(code, -1) << "state " << s->state << " " << (s->errorText ? s->errorText : "");
  // Leaving from betting must not count as another round, so the number stays at 150.
  EXPECT_EQ(rounds, 150);
  // Makes sure the run had enough rounds with a point, where bets stay on the table from one round
  // to the next.
  EXPECT_GT(points, 20);
  harness::ExpectNoFatalBox();
}

}  // namespace
}  // namespace craps_test
