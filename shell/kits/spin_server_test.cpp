// A spin server's step: the opening through the exchanges, the held spin
// answered only once the send slot is free, its answer offered until taken,
// then the round's end; the state numbers the records keep.
#include "shell/kits/spin_server.h"

#include <gtest/gtest.h>

#include "platform/platform_test_support.h"
#include "shell/account/account.h"
#include "shell/restore/playback_test_support.h"

namespace spin_server {
namespace {

using playback_test::Tags;

struct Server {
  static constexpr server_kit::EndStates kEnds = spin_server::kEnds;
  int32_t state = kWaitClientInit;
  int spins = 0;
};

void AnswerSpin(Server* s, CComm* ch, int /*user*/) {
  ch->StartReading();
  ++s->spins;
  server_kit::BeginOk(ch, "SPINANSWER");
  server_kit::AddValue(ch, "WINLIST", "7,0");
  ch->DoneReading();
  s->state = kSendSpin;
}

constexpr server_kit::ServerExchanges<Server> kTable = {
    .opening = kOpening,
    .playCommand = "SPIN",
    .playOrLeaveText = "Expected SPIN/ENDPLAY command at this point",
};

class SpinServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearRecordedBoxes();
    saved_ = accountBalance;
    accountBalance = 40;
  }
  void TearDown() override { accountBalance = saved_; }
  void Deliver(const Tags& tags) { ASSERT_EQ(channel_.Deliver(tags), 1); }
  int Step() { return spin_server::Step(&s_, &channel_.comm, 1, kTable, AnswerSpin); }
  // Steps until the state is `state` (at most a few steps).
  void StepTo(int32_t state) {
    for (int i = 0; i < 4 && s_.state != state; ++i) ASSERT_EQ(Step(), 0);
    ASSERT_EQ(s_.state, state);
  }

  playback_test::TestChannel channel_;
  Server s_;
  double saved_ = 0;
};

TEST_F(SpinServerTest, ASessionOpensSpinsOnceTheSlotIsFreeAndEndsInOrder) {
  Deliver({{"command", "CLIENTINIT"}});
  StepTo(kWaitBeginPlay);
  Deliver({{"command", "BEGINPLAY"}});
  StepTo(kWaitSpinOrEnd);
  EXPECT_EQ(channel_.LastSent(),
            (Tags{{"command", "BEGINPLAYANSWER"}, {"answer", "ok"}, {"MONEYAMOUNT", "40.000000"}}));

  Deliver({{"command", "SPIN"}});
  StepTo(kSpin);
  // The slot is busy with a message the link refuses: the held spin waits.
  channel_.link.accepting = false;
  ASSERT_EQ(channel_.SendTags({{"command", "NOTE"}}), 0);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(s_.spins, 0);
  EXPECT_EQ(s_.state, kSpin);
  channel_.link.accepting = true;
  ASSERT_EQ(channel_.comm.Send(), 1);

  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(s_.spins, 1);
  EXPECT_EQ(s_.state, kSendSpin);
  // The answer is offered again until the link takes it.
  channel_.link.accepting = false;
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(s_.state, kSendSpin);
  channel_.link.accepting = true;
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(s_.state, kWaitEndPlay);
  EXPECT_EQ(channel_.LastSent(),
            (Tags{{"command", "SPINANSWER"}, {"answer", "ok"}, {"WINLIST", "7,0"}}));

  Deliver({{"command", "ENDPLAY"}});
  StepTo(kWaitBeginPlay);
  Deliver({{"command", "BEGINPLAY"}});
  StepTo(kWaitSpinOrEnd);
  Deliver({{"command", "ENDPLAY"}});  // the leave instead of a spin
  StepTo(kWaitClientExit);
  Deliver({{"command", "CLIENTEXIT"}});
  int code = 0;
  for (int i = 0; i < 4 && code == 0; ++i) code = Step();
  EXPECT_EQ(code, -1) << "the orderly end";
  EXPECT_EQ(channel_.LastSent(), (Tags{{"command", "CLIENTEXITANSWER"}, {"answer", "ok"}}));
  EXPECT_EQ(s_.spins, 1);
}

TEST(SpinServerStates, TheSavedNumbersAndTheOneLeftOut) {
  for (int32_t state = -1; state <= 17; ++state) {
    EXPECT_EQ(IsState(state), state >= 0 && state <= 16 && state != 9) << state;
  }
  EXPECT_EQ(kSpin, 5);
  EXPECT_EQ(kSendSpin, 6);
  EXPECT_EQ(kSendLeave, 10);
  EXPECT_EQ(kFailed, 16);
}

}  // namespace
}  // namespace spin_server
