// The machine's displays as steps of frames: the pay-table row blinking, the
// old hand turning down before it is cleared, the flips with animations on
// and off, and the coin tray.
#include "games/video_poker/video_poker_machine.h"

#include <gtest/gtest.h>

#include "games/video_poker/video_poker_client.h"
#include "games/video_poker/video_poker_flip.h"
#include "shell/frame/options.h"

namespace video_poker {
namespace {

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casinoCfg = CasinoCfg{};
    SetupFlipTables();
    InstallMachineView();
    s = NewVideoPokerClientState();
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < kHandCards; ++i) s->cards[i] = HeldCard{{i % 4, i + 2}, 0};
  }
  void TearDown() override { DeleteClientState(s); }
  // Frames until the step reports done; -1 past the limit.
  template <typename Step>
  int FramesUntil(Step step, int limit = 400) {
    for (int frame = 1; frame <= limit; ++frame) {
      if (step()) return frame;
    }
    return -1;
  }
  VideoPokerClientState* s = nullptr;
};

TEST_F(MachineTest, TheWonRowBlinksInAFiftyFrameCountdown) {
  videoPokerView.payTableHighlight(3, kFullHouse);
  EXPECT_EQ(CurrentPayTableLights().column, 3);
  EXPECT_EQ(CurrentPayTableLights().row, kFullHouse);
  int lit = 0, dark = 0;
  for (int frame = 0; frame < 49; ++frame) {
    MachineFrameSteps();
    (CurrentPayTableLights().rowLit ? lit : dark) += 1;
  }
  // Lit while the countdown is above 25 (and at 25, which changes nothing),
  // dark below it; at 1 it starts again.
  EXPECT_EQ(lit, 25);
  EXPECT_EQ(dark, 24);
  MachineFrameSteps();
  EXPECT_TRUE(CurrentPayTableLights().rowLit);  // and again
  // The meters light the column of the coins and leave the row alone.
  s->meters.betCoins = 5;
  videoPokerView.drawMeters(s);
  EXPECT_EQ(CurrentPayTableLights().column, 5);
  EXPECT_EQ(CurrentPayTableLights().row, kFullHouse);
  videoPokerView.payTableHighlight(0, 0);
  EXPECT_EQ(CurrentPayTableLights().column, 0);
  EXPECT_EQ(CurrentPayTableLights().row, 0);
  EXPECT_FALSE(CurrentPayTableLights().rowLit);
}

TEST_F(MachineTest, TheOldHandTurnsDownCardByCardThenIsCleared) {
  EXPECT_EQ(videoPokerView.clearHand(s, 0), 0);
  EXPECT_EQ(videoPokerView.turnDownRunning(), 1);
  int frames = 0;
  while (videoPokerView.turnDownRunning() && frames < 200) {
    MachineFrameSteps();
    ++frames;
  }
  // The last card starts 4 x 5 frames late and takes 13 frames to lie flat
  // (six of its old side, six of its new side, then flat).
  EXPECT_EQ(frames, 20 + 13);
  for (const HeldCard& c : s->cards) EXPECT_EQ(c.card.suit, kNoCard);

  // Forced, or with animations off, the hand goes at once.
  for (int i = 0; i < kHandCards; ++i) s->cards[i] = HeldCard{{0, i + 1}, 0};
  EXPECT_EQ(videoPokerView.clearHand(s, 0), 0);
  EXPECT_EQ(videoPokerView.clearHand(s, 1), 1);
  EXPECT_EQ(videoPokerView.turnDownRunning(), 0);
  casinoCfg.animations = 0;
  EXPECT_EQ(videoPokerView.clearHand(s, 0), 1);
}

TEST_F(MachineTest, FlipsTakeTheirFramesWithAnimationsAndNoneWithout) {
  const int32_t starts[kHandCards] = {0, -200, -400, -600, -800};
  for (int i = 0; i < kHandCards; ++i) s->flipPositions[i] = starts[i];
  EXPECT_EQ(FramesUntil([&] { return videoPokerView.flipStep(s, CardFlip::kFaceUp); }), 20 + 13);
  // Held cards lie flat and take no part.
  const int32_t held[kHandCards] = {1032, 0, 1032, -200, 1032};
  for (int i = 0; i < kHandCards; ++i) s->flipPositions[i] = held[i];
  EXPECT_EQ(FramesUntil([&] { return videoPokerView.flipStep(s, CardFlip::kTurnDown); }), 5 + 13);
  casinoCfg.animations = 0;
  for (int i = 0; i < kHandCards; ++i) s->flipPositions[i] = starts[i];
  EXPECT_EQ(FramesUntil([&] { return videoPokerView.flipStep(s, CardFlip::kFaceUp); }), 1);
}

TEST_F(MachineTest, TheTrayShowsItsTwentyFrames) {
  StartCashTray();
  int frames = 0;
  while (CashTrayRunning() && frames < 100) {
    MachineFrameSteps();
    ++frames;
  }
  EXPECT_EQ(frames, 19);  // frame 0 at the start, then one a frame
}

// A meter shows its amount whole: cents while they fit, then whole dollars,
// then whole millions; never a number cut short.
TEST(MeterText, ShowsTheWholeAmountInItsField) {
  struct Case {
    Cents amount;
    int width;
    const char* text;
  } cases[] = {
      {0, 60, "$0.00"},
      {10000000, 60, "$100000.00"},
      {99999999, 60, "$999999.99"},
      {123456789, 60, "$1234567"},
      {123456789, 80, "$1234567.89"},
      {99999999999, 60, "$999999999"},
      {kMaxBalanceCents, 60, "$10000000M"},
      {123456789012, 80, "$1234567890"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MeterText(c.amount, c.width), c.text) << c.amount << " in " << c.width;
}

}  // namespace
}  // namespace video_poker
