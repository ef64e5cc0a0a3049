// The comm channel's send and receive states, its hooks and its reading
// cursor, with a fake link that accepts or refuses.
#include "shell/comm/comm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shell/comm/main_client_link.h"

namespace {

// Every hook call and link call, in order.
std::vector<std::string> events;

class FakeLink : public CLink {
 public:
  int Send(const void* data, uint32_t size) override {
    events.push_back("link send");
    sent.emplace_back(static_cast<const char*>(data), size);
    return accept;
  }
  int ActivateMainClient() override { return accept; }
  int RetryWakeUp() override {
    ++retries;
    return 1;
  }
  int IsWakeUpOk() override { return 1; }
  void Ignore(uint32_t) override {}

  int accept = 1;
  int retries = 0;
  std::vector<std::string> sent;  // with their NUL
};

int RecordBeforeSend(CComm*) {
  events.push_back("beforeSend");
  return 0;
}
int RecordAfterSend(CComm*) {
  events.push_back("afterSend");
  return 0;
}
int RecordBeforeReceive(CComm*) {
  events.push_back("beforeReceive");
  return 0;
}
int RecordAfterReceive(CComm* channel) {
  // The receive hook sees the message held with the cursor on its first tag.
  events.push_back(std::string("afterReceive ") +
                   (channel->GetTagName() ? channel->GetTagName() : "-"));
  return 0;
}
int RecordActivity(CComm*, int code) {
  events.push_back("activity " + std::to_string(code));
  return 0;
}

class CommTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    channel.Init("out.log", "in.log");
    channel.SetBeforeSendHook(RecordBeforeSend);
    channel.SetAfterSendHook(RecordAfterSend);
    channel.SetBeforeReceiveHook(RecordBeforeReceive);
    channel.SetAfterReceiveHook(RecordAfterReceive);
    channel.SetActivityHook(RecordActivity);
    channel.AttachLink(&link);
  }
  // The fake is the test's own; the channel must not destroy it.
  void TearDown() override { channel.link = nullptr; }

  int Receive(const std::string& text) {
    return channel.ReceiveText(text.c_str(), text.size() + 1);
  }

  // Begins, fills and sends one message; the result of Send.
  int SendCommand(const char* command) {
    channel.BeginMessage();
    channel.AddCommand(command);
    return channel.Send();
  }

  CComm channel;
  FakeLink link;
};

TEST_F(CommTest, SendsTheTextWithItsNulAndFreesTheSendSide) {
  ASSERT_EQ(channel.CanSend(), 1);
  ASSERT_EQ(channel.BeginMessage(), 1);
  channel.AddCommand("BEGINPLAY");
  ASSERT_EQ(channel.AddTag("BET"), 1);
  ASSERT_EQ(channel.SetTagValue("5 00"), 1);
  EXPECT_EQ(channel.Send(), 1);
  ASSERT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(link.sent[0], std::string("command=BEGINPLAY&BET=5+00", 27));
  EXPECT_EQ(channel.sendAllocated, SEND_FREE);
  EXPECT_EQ(events,
            (std::vector<std::string>{"beforeSend", "link send", "afterSend", "activity 1"}));
}

TEST_F(CommTest, RefusedMessageStaysBuiltAndIsOfferedAgain) {
  link.accept = 0;
  ASSERT_EQ(SendCommand("ENDPLAY"), 0);
  EXPECT_EQ(channel.sendAllocated, SEND_BUSY);
  // While it waits nothing new can be begun, and the waiting message is kept.
  EXPECT_EQ(channel.CanSend(), 0);
  EXPECT_EQ(channel.wantToSleep, 1);
  EXPECT_EQ(channel.BeginMessage(), 0);
  link.accept = 1;
  EXPECT_EQ(channel.Send(), 1);
  ASSERT_EQ(link.sent.size(), 2u);
  EXPECT_EQ(link.sent[0], link.sent[1]);
  EXPECT_EQ(events, (std::vector<std::string>{"beforeSend", "link send", "beforeSend", "link send",
                                              "afterSend", "activity 1"}));
}

TEST_F(CommTest, SendWithNothingBuiltDoesNothing) {
  EXPECT_EQ(channel.Send(), 0);
  EXPECT_TRUE(link.sent.empty());
  EXPECT_TRUE(events.empty());
  // Without a link a built message is refused and kept.
  channel.link = nullptr;
  EXPECT_EQ(SendCommand("BEGINPLAY"), 0);
  EXPECT_EQ(channel.sendAllocated, SEND_BUSY);
}

TEST_F(CommTest, QuietCommandsAreNoActivity) {
  for (const char* command : {"heartbeat", "ASYNCMSG"}) {
    events.clear();
    ASSERT_EQ(SendCommand(command), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"beforeSend", "link send", "afterSend"}))
        << command;
  }
}

TEST_F(CommTest, CurrentTagIsTheLastAddTag) {
  ASSERT_EQ(channel.BeginMessage(), 1);
  EXPECT_EQ(channel.SetTagValue("x"), 0);  // no current tag yet
  channel.AddTag("first");
  channel.AddCommand("CMD");  // does not move the current tag
  EXPECT_EQ(channel.SetTagValue("v"), 1);
  EXPECT_STREQ(channel.sendBuffer.GetValue("first"), "v");
  EXPECT_STREQ(channel.sendBuffer.GetValue("command"), "CMD");
  // Outside the building state AddTag and SetTagValue refuse.
  ASSERT_EQ(channel.Send(), 1);
  EXPECT_EQ(channel.AddTag("late"), 0);
  EXPECT_EQ(channel.SetTagValue("late"), 0);
  EXPECT_EQ(channel.sendBuffer.GetValue("late"), nullptr);
}

TEST_F(CommTest, HoldsOneMessageAndRefusesTheNext) {
  EXPECT_EQ(Receive("command=BEGINPLAY&BET=5"), 1);
  EXPECT_EQ(channel.recvAllocated, RECV_HELD);
  EXPECT_EQ(events, (std::vector<std::string>{"beforeReceive", "afterReceive command"}));
  events.clear();
  EXPECT_EQ(Receive("command=OTHER"), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_STREQ(channel.recvBuffer.GetValue("command"), "BEGINPLAY");

  EXPECT_EQ(channel.HasMessage(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"activity 0"}));
  channel.DoneReading();
  EXPECT_EQ(channel.recvAllocated, RECV_EMPTY);
  EXPECT_EQ(Receive("command=OTHER"), 1);
}

TEST_F(CommTest, HeartbeatIsReleasedAtOnce) {
  EXPECT_EQ(Receive("command=HeartBeat"), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"beforeReceive", "afterReceive command"}));
  events.clear();
  EXPECT_EQ(channel.HasMessage(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"activity -1"}));
}

TEST_F(CommTest, PollsReportActivityExceptForAsyncMessages) {
  EXPECT_EQ(channel.HasMessage(), 0);
  EXPECT_EQ(channel.HasMessage(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"activity -1", "activity -1"}));
  EXPECT_EQ(channel.wantToSleep, 1);
  Receive("command=asyncmsg&text=hello");
  events.clear();
  EXPECT_EQ(channel.HasMessage(), 1);
  EXPECT_TRUE(events.empty());
}

TEST_F(CommTest, TextWithoutNulIsTakenCutAtItsSize) {
  const std::string bytes = "command=PING&v=12";
  char* block = static_cast<char*>(std::malloc(bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  EXPECT_EQ(channel.ReceiveText(block, bytes.size()), 1);
  std::free(block);
  EXPECT_STREQ(channel.recvBuffer.GetValue("v"), "12");
}

TEST_F(CommTest, FindTagWalksForwardAndStaysLostAfterAMiss) {
  Receive("command=X&BTN=1&STE=2&BTN=3");
  channel.StartReading();
  ASSERT_EQ(channel.FindTag("command"), 1);  // the first tag itself
  ASSERT_EQ(channel.FindTag("btn"), 1);
  EXPECT_STREQ(channel.GetTagValue(), "1");
  ASSERT_EQ(channel.FindTag("BTN"), 1);
  EXPECT_STREQ(channel.GetTagValue(), "3");
  EXPECT_EQ(channel.FindTag("BTN"), 0);
  EXPECT_EQ(channel.HasTag(), 0);
  EXPECT_EQ(channel.FindTag("command"), 0);  // lost until reading starts again
  EXPECT_EQ(channel.GetTagValue(), nullptr);
  channel.StartReading();
  EXPECT_EQ(channel.FindTag("STE"), 1);
  EXPECT_STREQ(channel.GetTagName(), "STE");
}

TEST_F(CommTest, YesNoTagsAreWrittenAndReadWhateverTheCursor) {
  channel.BeginMessage();
  channel.AddCommand("FINALDEAL");
  ASSERT_EQ(channel.AddYesNoTag("HOLD1", 1), 1);
  ASSERT_EQ(channel.AddYesNoTag("HOLD2", 0), 1);
  ASSERT_EQ(channel.AddYesNoTag("HOLD3", 7), 1);
  ASSERT_EQ(channel.Send(), 1);
  EXPECT_EQ(link.sent[0], std::string("command=FINALDEAL&HOLD1=yes&HOLD2=no&HOLD3=yes", 47));
  // Nothing is added to a message that was not begun.
  EXPECT_EQ(channel.AddYesNoTag("HOLD4", 1), 0);

  Receive("command=FINALDEAL&A=YeS&B=no&C=&D=yes+&A=no&E=y");
  channel.StartReading();
  ASSERT_EQ(channel.FindTag("E"), 1);      // the cursor past every tag asked for
  EXPECT_EQ(channel.GetYesNoTag("A"), 1);  // the first of two, in any case
  EXPECT_EQ(channel.GetYesNoTag("a"), 1);
  EXPECT_EQ(channel.GetYesNoTag("B"), 0);
  EXPECT_EQ(channel.GetYesNoTag("C"), 0);  // empty
  EXPECT_EQ(channel.GetYesNoTag("D"), 0);  // "yes " is not "yes"
  EXPECT_EQ(channel.GetYesNoTag("E"), 0);
  EXPECT_EQ(channel.GetYesNoTag("F"), -1);
  channel.DoneReading();
  EXPECT_EQ(channel.GetYesNoTag("A"), -1);  // nothing held
}

TEST_F(CommTest, IsCommandLooksForALaterCommandEachTime) {
  Receive("command=ENDPLAY&answer=OK");
  channel.StartReading();
  EXPECT_EQ(channel.IsCommand("endplay"), 1);
  EXPECT_EQ(channel.IsAnswer("ok"), 1);
  channel.StartReading();
  EXPECT_EQ(channel.IsCommand("BEGINPLAY"), 0);
  EXPECT_EQ(channel.IsCommand("ENDPLAY"), 0);  // no second "command" tag
  // Without a held message nothing is a command.
  channel.DoneReading();
  EXPECT_EQ(channel.IsCommand("ENDPLAY"), 0);
}

TEST_F(CommTest, FormedTextsNameTheReceivedCommand) {
  const struct {
    std::string received;
    std::string answerCommand;
    std::string error;
  } cases[] = {
      {"command=ENDPLAY", "ENDPLAYanswer", "Got ENDPLAY wanted BEGINPLAY"},
      {"BET=5", "unknowncommand", "Got unknowncommand wanted BEGINPLAY"},
      // A command too long for the 160-byte buffer is cut to 159 bytes.
      {"command=" + std::string(300, 'C'), std::string(159, 'C'),
       ("Got " + std::string(300, 'C')).substr(0, 159)},
  };
  for (const auto& c : cases) {
    channel.Init("out.log", "in.log");  // keeps the link
    Receive(c.received);
    channel.BeginMessage();
    channel.AddAnswerCommand();
    channel.AddCommandError("BEGINPLAY");
    EXPECT_STREQ(channel.sendBuffer.GetValue("command"), c.answerCommand.c_str()) << c.received;
    EXPECT_STREQ(channel.sendBuffer.GetValue("errormsg"), c.error.c_str()) << c.received;
  }
}

// The server's answer to a request that is not the expected one carries the
// expected answer command first, then the received one with "answer".
TEST_F(CommTest, FailureAnswerCarriesTwoCommands) {
  Receive("command=ENDPLAY");
  ASSERT_TRUE(channel.CanSend() && channel.HasMessage());
  channel.BeginMessage();
  channel.AddCommand("BEGINPLAYANSWER");
  channel.StartReading();
  ASSERT_EQ(channel.IsCommand("BEGINPLAY"), 0);
  EXPECT_EQ(channel.BeginMessage(), 0);  // already begun: keeps what is written
  channel.AddAnswerCommand();
  channel.AddAnswer("fail");
  channel.AddCommandError("BEGINPLAY");
  channel.DoneReading();
  ASSERT_EQ(channel.Send(), 1);
  EXPECT_EQ(link.sent.back(),
            std::string("command=BEGINPLAYANSWER&command=ENDPLAYanswer&answer=fail&"
                        "errormsg=Got+ENDPLAY+wanted+BEGINPLAY") +
                '\0');
}

TEST_F(CommTest, LinkCallsPassThrough) {
  channel.RetryWakeUp();
  EXPECT_EQ(link.retries, 1);
  EXPECT_EQ(channel.ActivateMainClient(), 1);
  link.accept = 0;
  EXPECT_EQ(channel.ActivateMainClient(), 0);
  channel.link = nullptr;
  EXPECT_EQ(channel.ActivateMainClient(), 0);
  EXPECT_EQ(channel.RetryWakeUp(), 0);
}

TEST(CommLifecycle, InitEmptiesBothSidesAndResetsHooks) {
  CComm channel;
  channel.SetActivityHook(RecordActivity);
  channel.ReceiveText("command=X", 10);
  channel.BeginMessage();
  channel.AddCommand("Y");
  channel.Init("serverout.log", "serverin.log");
  EXPECT_EQ(channel.sendAllocated, SEND_FREE);
  EXPECT_EQ(channel.recvAllocated, RECV_EMPTY);
  EXPECT_EQ(channel.sendBuffer.First(), nullptr);
  EXPECT_EQ(channel.recvBuffer.First(), nullptr);
  EXPECT_EQ(channel.activity, DefaultCommActivityHook);
  EXPECT_STREQ(channel.outLogName, "serverout.log");
  EXPECT_STREQ(channel.inLogName, "serverin.log");

  channel.SetStates(1, SEND_BUSY, RECV_HELD, 1);
  EXPECT_EQ(channel.recvJustInit, 1);
  EXPECT_EQ(channel.sendAllocated, SEND_BUSY);
  EXPECT_EQ(channel.recvAllocated, RECV_HELD);
  EXPECT_EQ(channel.wantToSleep, 1);
}

// The channel owns its link: a replaced link and the last one are freed (a
// leak shows under the sanitizer build).
TEST(CommLifecycle, AttachLinkFreesTheLinkItReplaces) {
  CComm channel;
  channel.AttachLink(new CMainClientLink());
  auto* second = new CMainClientLink();
  channel.AttachLink(second);
  EXPECT_EQ(channel.GetLink(), second);
}

}  // namespace
