// The machine's view steps: the meters' text, the reels that always come to
// rest on the server's stop, and the coin showers' lengths.
#include "games/slot/slot_machine_view.h"

#include <gtest/gtest.h>

#include <string>

#include "games/slot/slot_client.h"
#include "games/slot/slot_rules.h"
#include "shell/frame/options.h"

namespace slot {
namespace {

TEST(SlotMeterText, CentsBelowTenThousandDollarsWholeDollarsAbove) {
  const struct {
    long long cents;
    const char* text;
  } cases[] = {
      {0, "0.00"},          {5, "0.05"},           {999975, "9999.75"}, {999999, "9999.99"},
      {1000000, "10000"},   {1234525, "12345"},    {99999999, "999999"},
      {100000000, "999999"}, {-300, "0.00"},
  };
  for (const auto& c : cases) {
    char text[16];
    MeterText(c.cents, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.cents;
  }
}

class ViewSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    casinoCfg = CasinoCfg{};
    view = MachineSlotView();
  }
  void TearDown() override { casinoCfg = CasinoCfg{}; }
  SlotView view{};
};

TEST_F(ViewSteps, AStoppingReelRunsOnAtMostAFullTurnAndRestsOnItsStop) {
  for (int reel = 0; reel < kReels; ++reel) {
    for (int stop = 0; stop < kStops; ++stop) {
      int frames = 1;
      while (!view.stopReelStep(reel, stop)) {
        ASSERT_LT(++frames, 45) << "reel " << reel << " stop " << stop;
      }
      EXPECT_EQ(ReelSpinIndex(reel) / 2, (stop + 1) % kStops);
    }
  }
  // Out of the strip: done at once rather than spinning for ever.
  EXPECT_EQ(view.stopReelStep(0, -2), 1);
  EXPECT_EQ(view.stopReelStep(0, kStops), 1);
}

TEST_F(ViewSteps, WithAnimationsOffAReelStopsInTheFrameItsStopBegins) {
  casinoCfg.animations = 0;
  for (int stop = 0; stop < kStops; ++stop) EXPECT_EQ(view.stopReelStep(1, stop), 1);
}

int ShowerFrames(const SlotView& view, int code, int coins, int mode) {
  slotMachine.winCode = code;
  int frames = 1;
  while (!view.coinPayoutStep(nullptr, coins, mode)) {
    if (++frames > 5000) return -1;
  }
  return frames;
}

TEST_F(ViewSteps, ShowersFallSevenFramesACoinUpToTheirCounts) {
  // A triple's payout showers 25 coins whatever it pays; the rest pay out
  // their coins up to 150; a cash-out drops up to 25.
  EXPECT_EQ(ShowerFrames(view, kThreeOnes, 10, kWinPayout), 25 * 7);
  EXPECT_EQ(ShowerFrames(view, kThreeSixes, 5000, kWinPayout), 25 * 7);
  EXPECT_EQ(ShowerFrames(view, kMixedTwoToFour, 4, kWinPayout), 4 * 7);
  EXPECT_EQ(ShowerFrames(view, kMixedTwoToFour, 400, kWinPayout), 150 * 7);
  EXPECT_EQ(ShowerFrames(view, kNoWin, 40, kCashOutShower), 25 * 7);
  EXPECT_EQ(ShowerFrames(view, kNoWin, 7, kCashOutShower), 7 * 7);
  EXPECT_EQ(ShowerFrames(view, kNoWin, 0, kCashOutShower), 1);
}

TEST_F(ViewSteps, TheLeverPullTakesNineStepsOfTwoFrames) {
  int frames = 1;
  while (!view.leverPullStep()) ASSERT_LT(++frames, 100);
  EXPECT_EQ(frames, 19);
  frames = 1;
  while (!view.coinInsertStep()) ASSERT_LT(++frames, 100);
  EXPECT_EQ(frames, 17);
}

}  // namespace
}  // namespace slot
