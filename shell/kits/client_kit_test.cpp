// The client kit: the send slot, the answers awaited, the failure that keeps
// the server's text and releases the held message, and the end states.
#include "shell/kits/client_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/comm/comm.h"
#include "shell/frame/frame.h"
#include "shell/frame/options.h"
#include "shell/restore/playback_test_support.h"

namespace client_kit {
namespace {

using playback_test::Tags;

// A client record as the games shape theirs.
struct Record {
  // clang-format off
  enum : int32_t { kWait = 1, kNext, kExitWrite, kExitActivate, kFailWrite, kFailBox,
                   kFailActivate };
  // clang-format on
  static constexpr EndStates kEnds = {kExitWrite, kExitActivate, kFailWrite, kFailBox,
                                      kFailActivate};
  // A fresh Record{} waits in kWait, which none of the kEnds states share, so the tests can reset
  // with r_ = Record{} and read any other value as a move made by the kit.
  int32_t state = kWait;
  // Only the pointer is kept here, so a text stored in it must outlive the record; the tests pass
  // string literals.
  const char* errorText = "No error";
  // Sixteen bytes hold fifteen characters and the terminator, which is why the 26-letter errormsg
  // in the first test comes out as "abcdefghijklmno".
  char text[16] = {};
};

// A link that may refuse to bring the main client to the front.
class Link : public playback_test::KeepingLink {
 public:
  // The end states poll this result: 0 keeps the client waiting in its activate state, 1 lets it
  // end. A test flips activates between frames to play both.
  int ActivateMainClient() override { return activates ? 1 : 0; }
  bool activates = true;
};

// Each test gets its own channel, link and record. Tests play the server by calling Deliver, and
// read what the client sent from link_.sent.
class ClientKit : public ::testing::Test {
 protected:
  void SetUp() override {
    channel_.Init("out.log", "in.log");
    channel_.AttachLink(&link_);
    // The recorded boxes are shared by the whole process, so boxes from an earlier test would
    // otherwise be counted in this one.
    platform::ClearRecordedBoxes();
  }
  // Members are destroyed in reverse order, so link_ goes before channel_. Clearing the pointer
  // here keeps the channel from pointing at a dead link during its own destruction.
  void TearDown() override { channel_.link = nullptr; }
  int Deliver(const Tags& tags) {
    const std::string text = playback_test::TextOf(tags);
    // The length counts the terminating null as well. The result is 1 when the channel takes the
    // message, which the tests assert before they rely on it.
    return channel_.ReceiveText(text.c_str(), text.size() + 1);
  }

  CComm channel_;
  Link link_;
  Record r_;
};

// Fail does three things at once: it stores the client's text, copies the held message's errormsg
// into the record's buffer, and frees the channel. The rows vary only the message, since the state
// and the release must come out the same for each.
TEST_F(ClientKit, FailKeepsTheServersErrormsgAndReleasesTheHeldMessage) {
  const struct {
    const char* what;
    Tags message;  // empty: nothing held
    const char* kept;
  } cases[] = {
      {"its errormsg",
       {{"command", "BETANSWER"}, {"answer", "fail"}, {"errormsg", "no money"}},
       "no money"},
      {"any case of the name", {{"command", "X"}, {"ERRORMSG", "DB_ERR"}}, "DB_ERR"},
      {"cut to the buffer",
       {{"command", "X"}, {"errormsg", "abcdefghijklmnopqrstuvwxyz"}},
       "abcdefghijklmno"},
      {"no errormsg", {{"command", "BETANSWER"}, {"answer", "maybe"}}, ""},
      {"nothing held", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The NEXT message delivered at the end of the previous row is still in the channel. Dropping
    // it lets this row's message in and makes the "nothing held" row start with an empty channel.
    channel_.DoneReading();
    r_ = Record{};
    // The buffer starts with a leftover, so the rows that expect "" show that Fail clears it when
    // the server gave no errormsg, rather than leaving an old text to be shown as the server's.
    std::snprintf(r_.text, sizeof r_.text, "%s", "old text");
    if (!c.message.empty()) {
      ASSERT_EQ(Deliver(c.message), 1);
      ASSERT_TRUE(Held(&channel_));
    }
    Fail(&r_, &channel_, "CLIENT TEXT");
    EXPECT_STREQ(r_.errorText, "CLIENT TEXT");
    EXPECT_STREQ(r_.text, c.kept);
    EXPECT_EQ(r_.state, Record::kFailWrite);
    EXPECT_EQ(channel_.recvAllocated, RECV_EMPTY) << "the held message is released";
    // A second delivery checks the release by its effect and not just by the flag.
    EXPECT_EQ(Deliver({{"command", "NEXT"}}), 1) << "the channel takes the next message";
  }
}

// FailWithoutMessage takes no channel, so it can neither read the errormsg nor release the
// message. The "server" text must therefore stay out of the record, and the message stays held for
// whoever reads it next.
TEST_F(ClientKit, AFailureOfTheClientsOwnLeavesTheMessageHeld) {
  ASSERT_EQ(Deliver({{"command", "BETDATA"}, {"errormsg", "server"}}), 1);
  // The old text must be wiped here too, or the fatal box would present it as something the server
  // said.
  std::snprintf(r_.text, sizeof r_.text, "%s", "old");
  FailWithoutMessage(&r_, "RECONNECT ERROR!");
  EXPECT_STREQ(r_.errorText, "RECONNECT ERROR!");
  EXPECT_STREQ(r_.text, "");
  EXPECT_EQ(r_.state, Record::kFailWrite);
  EXPECT_EQ(channel_.recvAllocated, RECV_HELD);
}

TEST_F(ClientKit, SendThenWaitsWhileTheSlotIsBusy) {
  // BeginWhenFree claims the send slot and AddTagValue extends the message in it. The slot stays
  // taken until the link accepts the message, not merely until a send is tried.
  ASSERT_TRUE(BeginWhenFree(&channel_, "ROLLDICE"));
  ASSERT_TRUE(AddTagValue(&channel_, "BET", "0@5.00$#0000"));
  EXPECT_FALSE(SendSlotFree(&channel_));
  EXPECT_FALSE(BeginWhenFree(&channel_, "OTHER")) << "the slot holds a built message";
  // Begin is given the state to go to, but it moves the record only if it could start the message.
  // With the slot busy it returns false and the state stays kWait, so the caller can simply call
  // again next frame.
  EXPECT_FALSE(Begin(&r_, &channel_, "OTHER", Record::kNext));
  EXPECT_EQ(r_.state, Record::kWait);

  link_.accepting = false;
  // Each refused try must keep both the state and the built message, however many frames it takes.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(SendThen(&r_, &channel_, Record::kNext));
    EXPECT_EQ(r_.state, Record::kWait);
  }
  EXPECT_TRUE(link_.sent.empty());
  link_.accepting = true;
  EXPECT_TRUE(SendThen(&r_, &channel_, Record::kNext));
  EXPECT_EQ(r_.state, Record::kNext);
  // One entry after four calls of SendThen: the three refused ones left nothing behind in the
  // link.
  ASSERT_EQ(link_.sent.size(), 1u);
  EXPECT_EQ(playback_test::TagsOf(link_.sent[0]),
            (Tags{{"command", "ROLLDICE"}, {"BET", "0@5.00$#0000"}}))
      << "the message built first goes out whole";
  EXPECT_TRUE(SendSlotFree(&channel_));
}

// SendCommandThen builds and sends in one call, so a client repeats the same call each frame until
// it returns true. The repeat must recognise its own message waiting in the slot; if it took the
// slot for busy, the command would never go out.
TEST_F(ClientKit, SendCommandOffersARefusedMessageAgain) {
  link_.accepting = false;
  EXPECT_FALSE(SendCommandThen(&r_, &channel_, "CLIENTINIT", Record::kNext));
  EXPECT_FALSE(SendCommandThen(&r_, &channel_, "CLIENTINIT", Record::kNext));
  EXPECT_EQ(r_.state, Record::kWait);
  link_.accepting = true;
  EXPECT_TRUE(SendCommandThen(&r_, &channel_, "CLIENTINIT", Record::kNext));
  EXPECT_EQ(r_.state, Record::kNext);
  // Three calls give a single message, so the retries do not queue copies.
  ASSERT_EQ(link_.sent.size(), 1u);
  EXPECT_EQ(playback_test::TagsOf(link_.sent[0]), (Tags{{"command", "CLIENTINIT"}}));
}

// WaitOk has three outcomes: nothing held leaves the record alone, an ok answer moves it to the
// given state, and anything else fails it. The first error text is for a wrong or absent command,
// the second for the right command without an ok.
TEST_F(ClientKit, WaitOkTakesOnlyAnOkAnswerOfItsCommand) {
  const struct {
    const char* what;
    Tags message;  // empty: nothing held
    int32_t state;
    const char* errorText;
    const char* server;
  } cases[] = {
      {"ok", {{"command", "ENDPLAYANSWER"}, {"answer", "ok"}}, Record::kNext, "No error", ""},
      // clang-format off
      {"any case", {{"command", "endplayanswer"}, {"answer", "OK"}}, Record::kNext, "No error",
       ""},
      {"nothing yet", {}, Record::kWait, "No error", ""},
      {"a wrong answer command", {{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}},
       Record::kFailWrite, "wrong", ""},
      {"no command", {{"answer", "ok"}}, Record::kFailWrite, "wrong", ""},
      {"fail", {{"command", "ENDPLAYANSWER"}, {"answer", "fail"}, {"errormsg", "bets"}},
       Record::kFailWrite, "not ok", "bets"},
      {"no answer", {{"command", "ENDPLAYANSWER"}}, Record::kFailWrite, "not ok", ""},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one channel, so each begins by emptying it, whatever the row before left
    // there.
    channel_.DoneReading();
    r_ = Record{};
    if (!c.message.empty()) {
      ASSERT_EQ(Deliver(c.message), 1);
    }
    const bool moved = WaitOk(&r_, &channel_, "ENDPLAYANSWER", "wrong", "not ok", Record::kNext);
    // The result is true only for the move to kNext. False covers both waiting and failing, so a
    // caller has to look at the state to tell them apart.
    EXPECT_EQ(moved, c.state == Record::kNext);
    EXPECT_EQ(r_.state, c.state);
    EXPECT_STREQ(r_.errorText, c.errorText);
    EXPECT_STREQ(r_.text, c.server);
    // The channel ends empty in every row: WaitOk releases the message on success as well as on
    // failure. A caller that needs more tags from the answer uses TakeOk instead.
    EXPECT_EQ(channel_.recvAllocated, RECV_EMPTY);
  }
}

// TakeOk checks the command and the answer like WaitOk, but on success it neither releases the
// message nor moves the state. Both are left to the caller, who must release the message after
// reading its tags.
TEST_F(ClientKit, TakeOkLeavesTheAnswersTagsToRead) {
  ASSERT_EQ(Deliver({{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "5"}}), 1);
  ASSERT_TRUE(TakeOk(&r_, &channel_, "BEGINPLAYANSWER", "wrong", "not ok"));
  EXPECT_EQ(channel_.recvAllocated, RECV_HELD);
  ASSERT_TRUE(channel_.FindTag("MONEYAMOUNT"));
  EXPECT_STREQ(channel_.GetTagValue(), "5");
  EXPECT_EQ(r_.state, Record::kWait);
}

// AmountsFailure returns null or the text of the first failure, going through the rows of
// kInitBets in order: balance, minimum, maximum. By default each lookup goes forward from where
// the last one stopped, so the order of the tags in the message matters.
TEST_F(ClientKit, TheInitAnswersAmountsAreReadInOrderWithTheirFloors) {
  const struct {
    const char* what;
    // In the row with MINBET ahead of MONEYAMOUNT, finding the balance moves the cursor past
    // MINBET, and the next lookup misses it although the message has it.
    Tags amounts;
    const char* error;  // null: read
  } cases[] = {
      {"all there",
       {{"MONEYAMOUNT", "100.000000"}, {"MINBET", "5.000000"}, {"MAXBET", "5"}},
       nullptr},
      {"no balance",
       {{"MINBET", "5"}, {"MAXBET", "50"}},
       "WAITCLIENTINITANSWER: Can't find tag MONEYAMOUNT"},
      {"a balance that is no amount",
       {{"MONEYAMOUNT", "-1"}, {"MINBET", "5"}, {"MAXBET", "50"}},
       "WAITCLIENTINITANSWER: Can't get moneyamount"},
      {"a tag only before the cursor",
       {{"MINBET", "5"}, {"MONEYAMOUNT", "9"}, {"MAXBET", "50"}},
       "WAITCLIENTINITANSWER: Can't find tag MINBET"},
      {"a minimum of nothing, checked before the maximum is looked for",
       {{"MONEYAMOUNT", "9"}, {"MINBET", "0.000000"}},
       "WAITCLIENTINITANSWER: Can't get minBet"},
      {"no maximum",
       {{"MONEYAMOUNT", "9"}, {"MINBET", "5"}},
       "WAITCLIENTINITANSWER: Can't find tag MAXBET"},
      {"a maximum below the minimum",
       {{"MONEYAMOUNT", "9"}, {"MINBET", "5"}, {"MAXBET", "4.99"}},
       "WAITCLIENTINITANSWER: Can't get maxBet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    channel_.DoneReading();
    Tags message = {{"command", "CLIENTINITANSWER"}, {"answer", "ok"}};
    // The amounts go behind command and answer, so that ReadAnswer leaves the cursor in front of
    // them.
    message.insert(message.end(), c.amounts.begin(), c.amounts.end());
    ASSERT_EQ(Deliver(message), 1);
    ASSERT_EQ(ReadAnswer(&channel_, "CLIENTINITANSWER"), Answer::kOk);
    // No valid amount is negative, so a slot that was not written would show as -1.
    Cents read[3] = {-1, -1, -1};
    const char* error = AmountsFailure(&channel_, kInitBets, read);
    if (!c.error) {
      EXPECT_EQ(error, nullptr);
      // Amounts are read into cents: "100.000000" becomes 10000.
      EXPECT_EQ(read[kMoneyRow], 10000);
      EXPECT_EQ(read[kMinBetRow], 500);
      // The maximum here equals the minimum, 500 cents each, and is accepted. The row with 4.99
      // gives 499 against 500 and is refused.
      EXPECT_EQ(read[kMaxBetRow], 500);
    } else {
      EXPECT_STREQ(error, c.error);
    }
  }
}

// With Lookup::kAnywhere the position of a tag does not matter: MAXBET stands even before the
// command here and is still found.
TEST_F(ClientKit, AnAnywhereLookupReadsTheAmountsInAnyOrder) {
  const Tags message = {{"MAXBET", "50"},     {"command", "CLIENTINITANSWER"},
                        {"answer", "ok"},     {"MINBET", "5"},
                        {"MONEYAMOUNT", "9"}, {"MONEYAMOUNT", "1"}};
  ASSERT_EQ(Deliver(message), 1);
  ASSERT_EQ(ReadAnswer(&channel_, "CLIENTINITANSWER"), Answer::kOk);
  Cents read[3] = {};
  EXPECT_EQ(AmountsFailure(&channel_, kInitBets, read, Lookup::kAnywhere), nullptr);
  // Of the two MONEYAMOUNT tags, "9" comes first and gives 900; the later "1" is ignored.
  EXPECT_EQ(read[kMoneyRow], 900) << "the first of the name";
  EXPECT_EQ(read[kMinBetRow], 500);
  EXPECT_EQ(read[kMaxBetRow], 5000);
  Cents money = 0;
  // AmountFailure reads a single amount with the caller's own texts: the first for an absent tag,
  // the second for a value that is no amount.
  EXPECT_STREQ(AmountFailure(&channel_, "MONEYLEFT", &money, "missing", "bad", Lookup::kAnywhere),
               "missing");

  // Reading the answer again puts the cursor back behind the answer tag. From there the forward
  // lookup finds MONEYAMOUNT, which lies after MINBET, and so cannot find MINBET any more.
  ASSERT_EQ(ReadAnswer(&channel_, "CLIENTINITANSWER"), Answer::kOk);
  EXPECT_STREQ(AmountsFailure(&channel_, kInitBets, read),
               "WAITCLIENTINITANSWER: Can't find tag MINBET")
      << "a forward lookup passes what stands before the cursor";
}

TEST_F(ClientKit, AmountsWithoutASlotFailRatherThanWritePastTheirEnd) {
  ASSERT_EQ(Deliver({{"MONEYAMOUNT", "1"}, {"MINBET", "1"}, {"MAXBET", "1"}}), 1);
  ASSERT_TRUE(Held(&channel_));
  // Two slots for three rows. All three tags are present and valid, so the failure on the maximum
  // can come only from the missing slot.
  Cents read[2] = {};
  EXPECT_STREQ(AmountsFailure(&channel_, kInitBets, read),
               "WAITCLIENTINITANSWER: Can't get maxBet");
}

// The two Take functions check the answer, read the amounts and release the message. On success
// the state stays as it was, so the game chooses where to go next.
TEST_F(ClientKit, TheInitAnswerIsReleasedOnlyWhenAllItsAmountsAreRead) {
  ASSERT_EQ(Deliver({{"command", "CLIENTINITANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "7"}}), 1);
  Cents money = 0;
  // TakeInitBalance wants the balance alone; the same message would fail TakeInitAnswer with
  // kInitBets, which also wants the limits.
  ASSERT_TRUE(TakeInitBalance(&r_, &channel_, &money));
  EXPECT_EQ(money, 700);
  EXPECT_EQ(r_.state, Record::kWait);
  EXPECT_EQ(channel_.recvAllocated, RECV_EMPTY);

  ASSERT_EQ(Deliver({{"command", "CLIENTINITANSWER"},
                     {"answer", "ok"},
                     {"MONEYAMOUNT", "7"},
                     {"MINBET", "1"},
                     {"errormsg", "limits"}}),
            1);
  Cents read[3] = {};
  // The answer says ok, yet the absent MAXBET fails the record. The errormsg is still picked up
  // from the message before it is released.
  EXPECT_FALSE(TakeInitAnswer(&r_, &channel_, kInitBets, read));
  EXPECT_EQ(r_.state, Record::kFailWrite);
  EXPECT_STREQ(r_.errorText, "WAITCLIENTINITANSWER: Can't find tag MAXBET");
  EXPECT_STREQ(r_.text, "limits");
  EXPECT_EQ(channel_.recvAllocated, RECV_EMPTY);

  r_ = Record{};
  ASSERT_EQ(Deliver({{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "7"}}), 1);
  // The command is checked before the amounts, so a wrong answer is reported as such even though
  // it carries a MONEYAMOUNT.
  EXPECT_FALSE(TakeInitAnswer(&r_, &channel_, kInitBets, read));
  EXPECT_STREQ(r_.errorText, "CLIENTINITANSWER: Invalid answerstring: wanted CLIENTINITANSWER");
}

TEST_F(ClientKit, TheBeginAnswerCarriesTheBalance) {
  const struct {
    const char* what;
    Tags message;
    const char* error;  // null: taken
  } cases[] = {
      {"ok", {{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "2.50"}}, nullptr},
      {"not ok", {{"command", "BEGINPLAYANSWER"}, {"answer", "no"}}, "WAITBEGINPLAY: Answer != ok"},
      {"no balance",
       {{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}},
       "WAITBEGINPLAYANSWER: Can't find tag MONEYAMOUNT"},
      {"a balance that is no amount",
       {{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "lots"}},
       "WAITBEGINPLAYANSWER: Can't get moneyAmount"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the record is reset. The channel needs no emptying, because TakeBeginAnswer releases
    // the message whether it succeeds or fails, as the end of each row checks.
    r_ = Record{};
    ASSERT_EQ(Deliver(c.message), 1);
    Cents money = 0;
    EXPECT_EQ(TakeBeginAnswer(&r_, &channel_, &money), c.error == nullptr);
    if (!c.error) {
      EXPECT_EQ(money, 250);
      EXPECT_EQ(r_.state, Record::kWait);
    } else {
      EXPECT_STREQ(r_.errorText, c.error);
      EXPECT_EQ(r_.state, Record::kFailWrite);
    }
    EXPECT_EQ(channel_.recvAllocated, RECV_EMPTY);
  }
}

// The closing states as a game numbers them.
constexpr ClosingStates kClosing = {/*sendEnd=*/20,  /*waitEnd=*/21,  /*nextRound=*/22,
                                    /*sendQuit=*/23, /*waitQuit=*/24, /*beginExit=*/25,
                                    /*sendExit=*/26, /*waitExit=*/27};

TEST_F(ClientKit, ARoundsEndIsSentAndItsAnswerLeadsToTheNextRound) {
  // The game builds the ENDPLAY message itself; StepClosing in sendEnd only offers what is already
  // in the slot.
  ASSERT_TRUE(BeginWhenFree(&channel_, "ENDPLAY"));
  r_.state = kClosing.sendEnd;
  link_.accepting = false;
  // True means that the state was one of the closing states and was handled, not that it moved:
  // here the link refuses and the state stays at 20.
  EXPECT_TRUE(StepClosing(&r_, &channel_, kClosing));
  EXPECT_EQ(r_.state, kClosing.sendEnd) << "a refused message is offered again";
  link_.accepting = true;
  EXPECT_TRUE(StepClosing(&r_, &channel_, kClosing));
  EXPECT_EQ(r_.state, kClosing.waitEnd);
  ASSERT_EQ(link_.sent.size(), 1u);
  EXPECT_EQ(playback_test::TagsOf(link_.sent[0]), (Tags{{"command", "ENDPLAY"}}));
  EXPECT_TRUE(StepClosing(&r_, &channel_, kClosing));
  EXPECT_EQ(r_.state, kClosing.waitEnd) << "nothing answered yet";
  ASSERT_EQ(Deliver({{"command", "ENDPLAYANSWER"}, {"answer", "ok"}}), 1);
  EXPECT_TRUE(StepClosing(&r_, &channel_, kClosing));
  EXPECT_EQ(r_.state, kClosing.nextRound);
  EXPECT_EQ(channel_.recvAllocated, RECV_EMPTY);
  // False tells the caller that the state is not a closing one, so the game has to handle it.
  // Nothing is changed.
  EXPECT_FALSE(StepClosing(&r_, &channel_, kClosing)) << "the next round is the game's own";
  EXPECT_EQ(r_.state, kClosing.nextRound);
}

// The quit path is 23, 24, 25, 26, 27 and then the record's own exit state. It sends ENDPLAY like
// a round's end, but its answer leads on to the client's exit instead of the next round.
TEST_F(ClientKit, AQuitEndsThePlayThenExitsTheClient) {
  ASSERT_TRUE(BeginWhenFree(&channel_, "ENDPLAY"));
  r_.state = kClosing.sendQuit;
  EXPECT_TRUE(StepClosing(&r_, &channel_, kClosing));
  ASSERT_EQ(Deliver({{"command", "ENDPLAYANSWER"}, {"answer", "ok"}}), 1);
  EXPECT_TRUE(StepClosing(&r_, &channel_, kClosing));
  EXPECT_EQ(r_.state, kClosing.beginExit);
  // The first step builds CLIENTEXIT (25 to 26) and the second sends it (26 to 27). Unlike
  // ENDPLAY, this message is built by StepClosing, so the slot must be free by then.
  for (int frame = 0; frame < 2; ++frame) EXPECT_TRUE(StepClosing(&r_, &channel_, kClosing));
  EXPECT_EQ(r_.state, kClosing.waitExit);
  ASSERT_EQ(link_.sent.size(), 2u);
  EXPECT_EQ(playback_test::TagsOf(link_.sent[1]), (Tags{{"command", "CLIENTEXIT"}}));
  ASSERT_EQ(Deliver({{"command", "CLIENTEXITANSWER"}, {"answer", "ok"}}), 1);
  EXPECT_TRUE(StepClosing(&r_, &channel_, kClosing));
  // The last answer leads out of the game's numbering into the first of the record's kEnds, from
  // where StepEnd takes over.
  EXPECT_EQ(r_.state, Record::kExitWrite);
  EXPECT_FALSE(StepClosing(&r_, &channel_, kClosing)) << "the end states are StepEnd's";
}

// waitEnd and waitQuit both want ENDPLAYANSWER, so only the prefix of the error text tells which
// of the two failed. The wrong-command rows all say ok, which shows that the command is what
// failed them.
TEST_F(ClientKit, EachClosingAnswerFailsWithItsOwnTexts) {
  const struct {
    int32_t state;
    Tags answer;
    const char* error;
  } cases[] = {
      {kClosing.waitEnd,
       {{"command", "CLIENTEXITANSWER"}, {"answer", "ok"}},
       "WAITENDPLAYANSWER: Invalid answerstring: wanted ENDPLAYANSWER"},
      {kClosing.waitEnd,
       {{"command", "ENDPLAYANSWER"}, {"answer", "fail"}},
       "WAITENDPLAYANSWER: Answer != ok"},
      {kClosing.waitQuit,
       {{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}},
       "WAITENDPLAYQUITANSWER: Invalid answerstring: wanted ENDPLAYANSWER"},
      {kClosing.waitQuit,
       {{"command", "ENDPLAYANSWER"}, {"answer", "fail"}},
       "WAITENDPLAYQUITANSWER: Answer != ok"},
      {kClosing.waitExit,
       {{"command", "ENDPLAYANSWER"}, {"answer", "ok"}},
       "WAITCLIENTEXITANSWER: Invalid answerstring: wanted CLIENTEXITANSWER"},
      {kClosing.waitExit,
       {{"command", "CLIENTEXITANSWER"}, {"answer", "fail"}},
       "WAITCLIENTEXITANSWER: Answer != ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    r_ = Record{};
    r_.state = c.state;
    ASSERT_EQ(Deliver(c.answer), 1);
    // A failure counts as handled as well: the result is true and the record stands in kFailWrite.
    EXPECT_TRUE(StepClosing(&r_, &channel_, kClosing));
    EXPECT_EQ(r_.state, Record::kFailWrite);
    EXPECT_STREQ(r_.errorText, c.error);
    EXPECT_EQ(channel_.recvAllocated, RECV_EMPTY);
  }
}

// CountedStep compares the state before and after the step. The step's return code plays no part
// in the count; it is only passed on.
TEST_F(ClientKit, OnlyAStepThatMovesTheStateIsCounted) {
  int32_t counter = 5;
  const auto stay = [](Record*, CComm*) { return 0; };
  const auto move = [](Record* r, CComm*) {
    r->state = Record::kNext;
    return -1;
  };
  EXPECT_EQ(CountedStep(&r_, &channel_, stay, &counter), 0);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(CountedStep(&r_, &channel_, move, &counter), -1) << "the step's code is returned";
  EXPECT_EQ(counter, 6);
  // The state is already kNext, so the step sets 2 over 2: the code is again -1, but the counter
  // stays at 6.
  EXPECT_EQ(CountedStep(&r_, &channel_, move, &counter), -1);
  EXPECT_EQ(counter, 6) << "a state set to what it was is no move";
}

TEST(ClientKitRecord, DeletingTheCurrentRecordClearsIt) {
  Record* current = new Record{};
  Record* other = new Record{};
  // DeleteRecord frees the record it is given and clears the current pointer only if the two are
  // the same. After this call other dangles and must not be used.
  DeleteRecord(other, &current);
  EXPECT_NE(current, nullptr) << "another record leaves the current one";
  DeleteRecord(current, &current);
  EXPECT_EQ(current, nullptr);
  // A null record is accepted, here with the current pointer already null.
  DeleteRecord(static_cast<void*>(nullptr), &current);
}

// Adds what StepEnd touches beyond the channel and the record: the global options and a working
// folder for the file they are written to.
class ClientEnd : public ClientKit {
 protected:
  void SetUp() override {
    ClientKit::SetUp();
    // casinoCfg is global, so it is reset to keep one test's options out of the next.
    casinoCfg = CasinoCfg{};
  }
  bool OptionsWritten() const { return platform::FileExists(folder_.Path("Casino.cfg")); }
  // Steps until the step returns its code (at most 6 frames).
  int RunEnd() {
    int code = 0;
    // Code 0 means the game goes on, and any other code ends it. The limit stops the loop if an
    // end state never finishes, in which case 0 comes back and the caller's check fails.
    for (int i = 0; i < 6 && code == 0; ++i) code = StepEnd(&r_, &channel_);
    return code;
  }

  // The options are looked for as Casino.cfg in this folder. It is a member, so it is set up
  // before SetUp runs and lasts until after TearDown.
  platform::ScopedWorkingFolder folder_{"games/test"};
};

// The orderly end is kExitWrite, then kExitActivate, then code -1. Writing and activating take
// separate frames, and only the second is repeated while the main client stays behind.
TEST_F(ClientEnd, TheOrderlyEndWritesTheOptionsAndWaitsForTheMainClient) {
  r_.state = Record::kExitWrite;
  link_.activates = false;
  EXPECT_EQ(StepEnd(&r_, &channel_), 0);
  EXPECT_TRUE(OptionsWritten());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(StepEnd(&r_, &channel_), 0);
  EXPECT_EQ(r_.state, Record::kExitActivate) << "the game ends only with the main client in front";
  link_.activates = true;
  EXPECT_EQ(StepEnd(&r_, &channel_), -1);
  // Boxes belong to the failure path alone.
  EXPECT_TRUE(platform::RecordedBoxes().empty());
}

TEST_F(ClientEnd, AFailureShowsTheFatalBoxAndEndsWithMinusTwo) {
  ASSERT_EQ(Deliver({{"command", "BETANSWER"}, {"answer", "fail"}, {"errormsg", "Invalid"}}), 1);
  ASSERT_TRUE(Held(&channel_));
  // The message must still be held at this point, since Fail takes the "Invalid" for the box's
  // second line from it.
  Fail(&r_, &channel_, "WAITBETCHECKANSWER: Invalid Bet");
  // The first frame of a failure writes the options, so they are saved before a box can hold up
  // the game.
  EXPECT_EQ(StepEnd(&r_, &channel_), 0);
  EXPECT_TRUE(OptionsWritten());
  EXPECT_TRUE(platform::RecordedBoxes().empty()) << "the box comes in the next frame";
  // The remaining frames show the box and bring the main client to the front, which this link
  // allows at once. The code -2 sets this apart from the orderly end's -1.
  EXPECT_EQ(RunEnd(), -2);
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
  const platform::RecordedBox& box = platform::RecordedBoxes()[0];
  EXPECT_EQ(box.title, "FATAL ERROR");
  EXPECT_EQ(box.text, "CLIENT: WAITBETCHECKANSWER: Invalid Bet\nSERVER: Invalid");
  EXPECT_EQ(box.flags, static_cast<UINT>(MB_SETFOREGROUND)) << "no stop icon";
}

TEST_F(ClientEnd, AStateOutsideTheTableEndsAsAFailure) {
  // 99 is in none of the kEnds states. The first step only turns it into a failure, so the usual
  // write, box and activate states still follow.
  r_.state = 99;
  // This text came from no server message of this failure. It must be cleared on the way, or the
  // box would gain a SERVER line.
  std::snprintf(r_.text, sizeof r_.text, "%s", "stale");
  EXPECT_EQ(StepEnd(&r_, &channel_), 0);
  EXPECT_EQ(r_.state, Record::kFailWrite);
  EXPECT_EQ(RunEnd(), -2);
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
  EXPECT_EQ(platform::RecordedBoxes()[0].text, "CLIENT: Invalid client state");
}

TEST(FatalErrorText, NamesTheServerOnlyWhenItSpoke) {
  EXPECT_EQ(FatalErrorText("a", ""), "CLIENT: a");
  EXPECT_EQ(FatalErrorText("a", "b"), "CLIENT: a\nSERVER: b");
  // Null counts as empty for both texts: the client line stays with nothing behind it, and the
  // server line is dropped.
  EXPECT_EQ(FatalErrorText(nullptr, nullptr), "CLIENT: ");
}

// The server writes amounts with "%f"; anything else is no amount.
TEST(ClientKitAmounts, AmountsAreFiniteWholeCents) {
  Cents c = 0;
  ASSERT_TRUE(ParseAmount("2990.000000", &c));
  EXPECT_EQ(c, 299000);
  ASSERT_TRUE(ParseAmount("0.000000", &c));
  EXPECT_EQ(c, 0);
  ASSERT_TRUE(ParseAmount("12.5", &c));
  EXPECT_EQ(c, 1250);
  // "1.005" would be 100.5 cents, "12 " has a character after the number, and "1e300" is finite
  // but too large for any integer count of cents.
  for (const char* bad : {"", "x", "nan", "inf", "-5.000000", "1.005", "12 ", "1e300"}) {
    EXPECT_FALSE(ParseAmount(bad, &c)) << bad;
  }
  EXPECT_FALSE(ParseAmount(nullptr, &c));
}

// A number need not be an amount (a negative one, a multiple), but it must be
// one number alone; a refused text leaves the value as it was.
TEST(ClientKitAmounts, NumbersAreOneFiniteDecimalAlone) {
  double v = 0;
  ASSERT_TRUE(ParseNumber("-2.500000", &v));
  EXPECT_EQ(v, -2.5);
  // The same text is refused by ParseAmount, because whole cents are a rule for amounts and not
  // for numbers.
  ASSERT_TRUE(ParseNumber("1.005", &v));
  EXPECT_EQ(v, 1.005);
  for (const char* bad : {"", "x", "nan", "inf", "12 ", " ", "1e999", "5$"}) {
    // Set anew for each text, so that a value written by one refused text cannot hide behind the
    // next.
    v = 7;
    EXPECT_FALSE(ParseNumber(bad, &v)) << bad;
    EXPECT_EQ(v, 7) << bad;
  }
  EXPECT_FALSE(ParseNumber(nullptr, &v));
}

// SplitFields takes the wanted number from the size of the span and succeeds only on an exact
// match. Empty fields count: "" is one field, ",," is three, and "1,2,3," is four and so fails for
// three.
TEST(ClientKitFields, AListIsCutIntoExactlyTheFieldsAskedFor) {
  const struct {
    const char* text;
    size_t count;
    bool ok;
    std::vector<std::string_view> fields;
  } cases[] = {
      {"1,22,3", 3, true, {"1", "22", "3"}},
      {",,", 3, true, {"", "", ""}},
      {"7", 1, true, {"7"}},
      {"", 1, true, {""}},
      {"1,2", 3, false, {}},
      {"1,2,3,4", 3, false, {}},
      {"1,2,3,", 3, false, {}},
      {nullptr, 2, false, {}},
      {"1", 0, false, {}},
  };
  for (const auto& c : cases) {
    // The null row needs a printable name, as a null pointer cannot be streamed as text.
    SCOPED_TRACE(c.text ? c.text : "(null)");
    std::vector<std::string_view> fields(c.count);
    EXPECT_EQ(SplitFields(c.text, fields), c.ok);
    // After a refusal the contents of the fields are not checked, so callers should not rely on
    // them.
    if (c.ok) {
      EXPECT_EQ(fields, c.fields);
    }
  }
}

}  // namespace

}  // namespace client_kit
