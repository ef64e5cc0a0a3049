// The client's opening and closing exchanges filled from a table: the hello
// and its amounts, the round's begin and its balance, the quit, and each
// answer that fails with its text.
#include "shell/kits/client_exchanges.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform_test_support.h"
#include "shell/comm/comm.h"
#include "shell/restore/playback_test_support.h"

namespace client_kit {
namespace {

using playback_test::Tags;

// A client record numbered as a game numbers its states, with the calls of
// its handlers noted.
struct Record {
  // The states run on from 10 without gaps, kBeginInit = 10 up to kFailActivate = 29. Each is a
  // distinct number, as the comparisons in the kit's steps need, and neither 0 nor 99 is one of
  // them.
  enum : int32_t {
    // clang-format off
    kBeginInit = 10, kSendInit, kWaitInit, kBeginPlay, kSendBegin, kWaitBegin, kPlay,
    kBeginQuit, kSendEnd, kWaitEnd, kSendQuit, kWaitQuit, kBeginExit, kSendExit, kWaitExit,
    kExitWrite, kExitActivate, kFailWrite, kFailBox, kFailActivate,
    // clang-format on
  };
  static constexpr EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                      kFailActivate};
  int32_t state = kBeginInit;
  const char* errorText = "No error";
  // It must be an array and not a pointer, because Fail passes sizeof s->text as the room for the
  // server's text: here 63 characters and the terminator.
  char text[64] = {};
  std::vector<std::string> calls;
  std::vector<Cents> amounts;
  // The kit hands over balances from 0 up and ReadCredits stores only numbers above zero, so a
  // balance still at -1 shows that neither took place.
  Cents balance = -1;
};

void NoteInitBegun(Record* r) { r->calls.push_back("initBegun"); }
void NoteInitTaken(Record* r, std::span<const Cents> amounts) {
  r->calls.push_back("initTaken");
  r->amounts.assign(amounts.begin(), amounts.end());
}
void NotePlayBegins(Record* r) {
  r->calls.push_back(r->state == Record::kBeginPlay ? "playBegins" : "playBegins late");
}
void NoteBeginTaken(Record* r, Cents balance) {
  // The kit moves the state to kPlay before this call, so that a handler that moves it on again is
  // not overwritten afterwards.
  r->calls.push_back(r->state == Record::kPlay ? "beginTaken" : "beginTaken early");
  r->balance = balance;
}

// The third closing state, nextRound, is kBeginPlay, so a new round skips the hello. What is left
// out keeps its default: tags are looked for forward, the begin answer carries a balance, and the
// latency is read on arrival.
constexpr ClientExchanges<Record> kTable = {
    .opening = {Record::kBeginInit, Record::kSendInit, Record::kWaitInit, Record::kBeginPlay,
                Record::kSendBegin, Record::kWaitBegin, Record::kPlay},
    .closing = {Record::kSendEnd, Record::kWaitEnd, Record::kBeginPlay, Record::kSendQuit,
                Record::kWaitQuit, Record::kBeginExit, Record::kSendExit, Record::kWaitExit},
    .beginQuit = Record::kBeginQuit,
    .initRows = kInitBets,
    .initBegun = NoteInitBegun,
    .initTaken = NoteInitTaken,
    .playBegins = NotePlayBegins,
    .beginTaken = NoteBeginTaken,
};

// The same game with a begin answer of "ok" alone and no handlers.
constexpr ClientExchanges<Record> kBare = {
    .opening = kTable.opening,
    .closing = kTable.closing,
    .beginQuit = Record::kBeginQuit,
    .beginAnswer = BeginAnswer::kOkOnly,
    .latency = LatencyRead::kOnOk,
};

// A game that reads the answers' tags itself: "CREDITS" must be a number
// above zero at the init, "TABLE" must be there at the begin.
const char* ReadCredits(Record* r, CComm* ch) {
  const char* value = ch->recvBuffer.GetValue("CREDITS");
  if (!value) return "WAITCLIENTINITANSWER: Can't find tag CREDITS";
  // atoi gives 0 for text that does not start with a number, so one comparison refuses such text
  // along with "0" and "-3".
  if (std::atoi(value) <= 0) return "WAITCLIENTINITANSWER: Can't get credits";
  r->balance = std::atoi(value);
  return nullptr;
}
const char* ReadTable(Record*, CComm* ch) {
  return ch->recvBuffer.GetValue("TABLE") ? nullptr : "WAITBEGINPLAYANSWER: Can't find tag TABLE";
}
// The begin answer stays at its default kBalance, but a readBegin takes precedence over it, so
// beginTaken gets 0 and not a parsed "MONEYAMOUNT".
constexpr ClientExchanges<Record> kOwnReading = {
    .opening = kTable.opening,
    .closing = kTable.closing,
    .beginQuit = Record::kBeginQuit,
    .readInit = ReadCredits,
    .readBegin = ReadTable,
    .initTaken = NoteInitTaken,
    .beginTaken = NoteBeginTaken,
};

class ClientExchangesTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ClearRecordedBoxes(); }
  void Deliver(const Tags& tags) { ASSERT_EQ(channel_.Deliver(tags), 1); }
  int Step(const ClientExchanges<Record>& t = kTable) {
    return StepExchanges(&r_, &channel_.comm, t);
  }
  // Steps until the state leaves `from` (at most a few frames).
  void StepFrom(int32_t from, const ClientExchanges<Record>& t = kTable) {
    // The bound ends the loop when a send is refused or no answer is held; the caller's next check
    // then shows the state that stuck.
    for (int i = 0; i < 4 && r_.state == from; ++i) Step(t);
  }

  playback_test::TestChannel channel_;
  Record r_;
};

// The amounts stand after "answer" and in the order of kInitBets, because kTable searches forward
// from the cursor and would miss a tag already passed. They are dollars: "5.000000" becomes 500
// cents.
const Tags kInitOk = {{"command", "CLIENTINITANSWER"},
                      {"answer", "ok"},
                      {"MONEYAMOUNT", "250.000000"},
                      {"MINBET", "5.000000"},
                      {"MAXBET", "500.000000"}};
const Tags kBeginOk = {
    {"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "245.500000"}};

TEST_F(ClientExchangesTest, TheOpeningSendsTheHelloThenBeginsTheRoundWithTheBalance) {
  // A busy send slot holds the hello back.
  ASSERT_TRUE(BeginWhenFree(&channel_.comm, "OTHER"));
  // The step returns 0 although nothing was begun: StepOpening reports the state as its own even
  // while it waits, else the step would fall through to StepEnd and fail as an invalid state.
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(r_.state, Record::kBeginInit);
  EXPECT_TRUE(r_.calls.empty());
  ASSERT_TRUE(channel_.comm.Send());

  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(r_.state, Record::kSendInit);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(r_.state, Record::kWaitInit);
  EXPECT_EQ(channel_.LastSent(), (Tags{{"command", "CLIENTINIT"}}));
  EXPECT_EQ(Step(), 0) << "nothing held: the wait waits";
  EXPECT_EQ(r_.state, Record::kWaitInit);

  Deliver(kInitOk);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(r_.state, Record::kBeginPlay);
  // One slot a row, in cents. The largest bet passes its floor, since 50000 is not below the 500
  // of the smallest.
  EXPECT_EQ(r_.amounts, (std::vector<Cents>{25000, 500, 50000}));
  EXPECT_EQ(channel_.comm.recvAllocated, RECV_EMPTY) << "the answer is released";

  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(r_.state, Record::kSendBegin);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(r_.state, Record::kWaitBegin);
  EXPECT_EQ(channel_.LastSent(), (Tags{{"command", "BEGINPLAY"}}));
  Deliver(kBeginOk);
  // This single step reads the latency meter, parses the balance, releases the answer, moves to
  // kPlay and then calls beginTaken.
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(r_.state, Record::kPlay);
  EXPECT_EQ(r_.balance, 24550);
  EXPECT_EQ(r_.calls,
            (std::vector<std::string>{"initBegun", "initTaken", "playBegins", "beginTaken"}));
  EXPECT_EQ(channel_.comm.recvAllocated, RECV_EMPTY);
  EXPECT_STREQ(r_.errorText, "No error");
}

// kBare has null handlers, so this also runs the paths where the kit must skip the calls.
// NothingToRead fills in for the missing readBegin, so the answer is still checked and released
// the same way.
TEST_F(ClientExchangesTest, ABeginAnswerOfOkAloneNeedsNoBalance) {
  r_.state = Record::kBeginPlay;
  StepFrom(Record::kBeginPlay, kBare);
  StepFrom(Record::kSendBegin, kBare);
  ASSERT_EQ(r_.state, Record::kWaitBegin);
  Deliver({{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}});
  Step(kBare);
  EXPECT_EQ(r_.state, Record::kPlay);
  EXPECT_EQ(channel_.comm.recvAllocated, RECV_EMPTY);
}

TEST_F(ClientExchangesTest, AGameMayReadTheHeldAnswersItself) {
  r_.state = Record::kWaitInit;
  Deliver({{"command", "CLIENTINITANSWER"}, {"answer", "ok"}, {"CREDITS", "40"}});
  Step(kOwnReading);
  EXPECT_EQ(r_.state, Record::kBeginPlay);
  EXPECT_EQ(r_.balance, 40);
  EXPECT_TRUE(r_.amounts.empty()) << "no rows were read";
  EXPECT_EQ(channel_.comm.recvAllocated, RECV_EMPTY);

  r_.state = Record::kWaitBegin;
  Deliver({{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"TABLE", "1"}});
  Step(kOwnReading);
  EXPECT_EQ(r_.state, Record::kPlay);
  EXPECT_EQ(r_.balance, 0) << "no balance was read for the game";
  EXPECT_EQ(channel_.comm.recvAllocated, RECV_EMPTY);
}

// Each case puts a fresh record straight into a wait state and takes one step. The command is
// checked before the answer, and the answer before its tags, so a case must pass the earlier
// checks to reach its own text. The missing "MINBET" is reported although "MAXBET" is there,
// because the rows are read in order, and "nan" fails because an amount must be finite.
TEST_F(ClientExchangesTest, EachOpeningAnswerFailsWithItsText) {
  const struct {
    const char* what;
    int32_t at;
    Tags answer;
    const char* text;
    const ClientExchanges<Record>* table;
  } cases[] = {
      // clang-format off
      {"another init answer", Record::kWaitInit, {{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}},
       "CLIENTINITANSWER: Invalid answerstring: wanted CLIENTINITANSWER", &kTable},
      {"an init fail", Record::kWaitInit,
       {{"command", "CLIENTINITANSWER"}, {"answer", "fail"}, {"errormsg", "DB_INVALID_DATA_ERR"}},
       "WAITCLIENTINIT: Answer != ok", &kTable},
      {"an init without its smallest bet", Record::kWaitInit,
       {{"command", "CLIENTINITANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "1"}, {"MAXBET", "9"}},
       "WAITCLIENTINITANSWER: Can't find tag MINBET", &kTable},
      {"an init balance that is no amount", Record::kWaitInit,
       {{"command", "CLIENTINITANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "nan"}},
       // clang-format off
       "WAITCLIENTINITANSWER: Can't get moneyamount", &kTable},
      {"another begin answer", Record::kWaitBegin, {{"command", "CLIENTINITANSWER"}, {"answer", "ok"}},
       "WAITBEGINPLAY: Invalid answerstring: wanted BEGINPLAYANSWER", &kTable},
      {"a begin fail", Record::kWaitBegin, {{"command", "BEGINPLAYANSWER"}, {"answer", "fail"}},
       "WAITBEGINPLAY: Answer != ok", &kTable},
      {"a begin without its balance", Record::kWaitBegin,
       {{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}},
       "WAITBEGINPLAYANSWER: Can't find tag MONEYAMOUNT", &kTable},
      {"a begin fail of ok alone", Record::kWaitBegin,
       {{"command", "BEGINPLAYANSWER"}, {"answer", "no"}}, "WAITBEGINPLAY: Answer != ok", &kBare},
      {"an init the game's reader refuses", Record::kWaitInit,
       {{"command", "CLIENTINITANSWER"}, {"answer", "ok"}, {"CREDITS", "-3"}},
       "WAITCLIENTINITANSWER: Can't get credits", &kOwnReading},
      // clang-format on
      {"an init fail before the game's reader",
       Record::kWaitInit,
       {{"command", "CLIENTINITANSWER"}, {"answer", "fail"}, {"CREDITS", "3"}},
       "WAITCLIENTINIT: Answer != ok",
       &kOwnReading},
      {"a begin the game's reader refuses",
       Record::kWaitBegin,
       // clang-format on
       {{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "5"}},
       "WAITBEGINPLAYANSWER: Can't find tag TABLE",
       &kOwnReading},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    channel_.comm.DoneReading();
    r_ = Record{};
    r_.state = c.at;
    Deliver(c.answer);
    EXPECT_EQ(Step(*c.table), 0);
    EXPECT_EQ(r_.state, Record::kFailWrite);
    EXPECT_STREQ(r_.errorText, c.text);
    EXPECT_EQ(channel_.comm.recvAllocated, RECV_EMPTY) << "the failed answer is released";
    EXPECT_TRUE(r_.amounts.empty()) << "no handler takes a failed answer";
    // ReadCredits stores the balance only after both of its checks, so the refused "-3" leaves it
    // at -1 too.
    EXPECT_EQ(r_.balance, -1);
  }
  // The server's text is kept for the fatal box.
  r_ = Record{};
  r_.state = Record::kWaitInit;
  Deliver({{"command", "CLIENTINITANSWER"}, {"answer", "fail"}, {"errormsg", "no account"}});
  Step();
  EXPECT_STREQ(r_.text, "no account");
}

// A quit runs two exchanges, "ENDPLAY" and then "CLIENTEXIT", and the second begins only after the
// first was answered "ok". The test stops at kExitWrite, since the next step would write the
// shared options.
TEST_F(ClientExchangesTest, AQuitEndsThePlayAndTheClientThroughTheClosingStates) {
  r_.state = Record::kBeginQuit;
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(r_.state, Record::kSendQuit);
  StepFrom(Record::kSendQuit);
  EXPECT_EQ(channel_.LastSent(), (Tags{{"command", "ENDPLAY"}}));
  Deliver({{"command", "ENDPLAYANSWER"}, {"answer", "ok"}});
  StepFrom(Record::kWaitQuit);
  StepFrom(Record::kBeginExit);
  StepFrom(Record::kSendExit);
  EXPECT_EQ(channel_.LastSent(), (Tags{{"command", "CLIENTEXIT"}}));
  Deliver({{"command", "CLIENTEXITANSWER"}, {"answer", "ok"}});
  StepFrom(Record::kWaitExit);
  EXPECT_EQ(r_.state, Record::kExitWrite);
}

// 99 passes StepOpening, the beginQuit check and StepClosing unmatched and reaches the last lines
// of StepEnd. The code is 0 and not -2, because the fatal box is still to be shown in a later
// step.
TEST_F(ClientExchangesTest, AStateOutsideTheTableEndsAsAFailure) {
  r_.state = 99;
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(r_.state, Record::kFailWrite);
  EXPECT_STREQ(r_.errorText, "Invalid client state");
}

}  // namespace
}  // namespace client_kit
