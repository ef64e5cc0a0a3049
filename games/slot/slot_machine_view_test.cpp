// The machine's view steps: the meters' text, the reels that always come to
// rest on the server's stop, and the coin showers' lengths.
#include "games/slot/slot_machine_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/slot/slot_client.h"
#include "games/slot/slot_layout.h"
#include "games/slot/slot_rules.h"
#include "platform/platform.h"
#include "platform/sound_record.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/options.h"
#include "shell/graphics/screen_buffer.h"
#include "tests/server_harness/recorded_output.h"

namespace slot {
namespace {

// The cases sit on both sides of each limit: 999999 still shows its cents and 1000000 does not,
// and 100000000 is the first amount held at 999999. The 25 cents of 1234525 are dropped.
TEST(SlotMeterText, CentsBelowTenThousandDollarsWholeDollarsAbove) {
  const struct {
    long long cents;
    const char* text;
  } cases[] = {
      {0, "0.00"},          {5, "0.05"},           {999975, "9999.75"},
      {999999, "9999.99"},  {1000000, "10000"},    {1234525, "12345"},
      {99999999, "999999"}, {100000000, "999999"}, {-300, "0.00"},
  };
  for (const auto& c : cases) {
    char text[16];
    MeterText(c.cents, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.cents;
  }
}

// No sheet or screen buffer is set up here, so the tests look only at what the steps return and at
// the spin index. The counters live outside the view and carry over from test to test, so each
// animation must be run to its end.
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
      // The count starts at 1 because the call that ends the loop counts too. A turn has 44
      // pictures, and the longest run, begun just past the wanted pair, takes 43 calls.
      int frames = 1;
      while (!view.stopReelStep(reel, stop)) {
        ASSERT_LT(++frames, 45) << "reel " << reel << " stop " << stop;
      }
      EXPECT_EQ(ReelSpinIndex(reel) / 2, (stop + 1) % kStops);
    }
  }
  // Out of the strip: done at once rather than spinning for ever.
  EXPECT_EQ(view.stopReelStep(0, -2), 1);
  // Without the range check -2 would wait for half -1, which no index reaches, and kStops would
  // pass the index test as stop 0 does.
  EXPECT_EQ(view.stopReelStep(0, kStops), 1);
}

TEST_F(ViewSteps, WithAnimationsOffAReelStopsInTheFrameItsStopBegins) {
  casinoCfg.animations = 0;
  for (int stop = 0; stop < kStops; ++stop) EXPECT_EQ(view.stopReelStep(1, stop), 1);
}

int ShowerFrames(const SlotView& view, int code, int coins, int mode) {
  // The step reads the win code from slotMachine and ignores its first argument, hence the null
  // below. The cap of 5000 catches a shower that does not end; the longest one here takes 150 * 7
  // = 1050 calls.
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
  // Zero coins end on the first call, before a shower is begun, and that call is the 1.
  EXPECT_EQ(ShowerFrames(view, kNoWin, 0, kCashOutShower), 1);
}

TEST_F(ViewSteps, TheLeverPullTakesNineStepsOfTwoFrames) {
  int frames = 1;
  while (!view.leverPullStep()) ASSERT_LT(++frames, 100);
  // Nine steps of two calls, then the nineteenth call puts the lever at rest and returns 1. The
  // coin slot's 17 come about the same way: eight pictures of two calls and one call to restore
  // the table.
  EXPECT_EQ(frames, 19);
  frames = 1;
  while (!view.coinInsertStep()) ASSERT_LT(++frames, 100);
  EXPECT_EQ(frames, 17);
}

// A sheet whose pictures are each filled with a colour of their own, so that
// a scene pixel tells which picture was drawn there.
namespace layout = slot_layout;
constexpr uint8_t kTableColour = 1, kKeyColour = 7;
// The ranges must not overlap, or a pixel would fit two pictures: 44 spin pictures take 10..53, 22
// stops 60..81, seven coins 90..96 and eight slot pictures 100..107.
constexpr uint8_t SpinColour(int f) { return static_cast<uint8_t>(10 + f); }
constexpr uint8_t StopColour(int s) { return static_cast<uint8_t>(60 + s); }
constexpr uint8_t CoinColour(int k) { return static_cast<uint8_t>(90 + k); }
constexpr uint8_t SlotColour(int k) { return static_cast<uint8_t>(100 + k); }

class TaggedSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = 1;
    casinoCfg.soundEffects = 1;
    ASSERT_EQ(sheetDib.Create(layout::kSheetWidth, layout::kSheetHeight), 1);
    Fill(layout::kTable, kTableColour);
    for (int f = 0; f < layout::kSpinPictures; ++f) Fill(layout::SpinPicture(f), SpinColour(f));
    for (int s = 0; s < kStops; ++s) Fill(layout::StopPicture(s), StopColour(s));
    for (int k = 0; k < layout::kCoinPictures; ++k) Fill(layout::CoinPicture(k), CoinColour(k));
    for (int k = 0; k < layout::kCoinSlotPictures; ++k)
      Fill(layout::CoinSlotPicture(k), SlotColour(k));
    *sheetDib.PixelAddress(layout::kTransparentPoint.x, layout::kTransparentPoint.y) = kKeyColour;
    transparentColour = kKeyColour;
    ASSERT_EQ(screenBuffer.Init(nullptr, &sheetDib, 640, 480), 1);
    platform::ClearRecordedSounds();
    view = MachineSlotView();
  }
  void TearDown() override {
    screenBuffer.Free();
    sheetDib.Free();
    casinoCfg = CasinoCfg{};
  }
  static void Fill(const layout::Rect& r, uint8_t colour) {
    sheetDib.Fill(r.x, r.y, r.w, r.h, colour);
  }
  // The scene's colour at the middle of a picture drawn at (x, y).
  static uint8_t Background(int x, int y) {
    return *screenBuffer.background.PixelAddress(x + 20, y + 10);
  }
  // Coins are sprites of the frame, not part of the background layer, so they are looked for here.
  static uint8_t Frame(int x, int y) { return *screenBuffer.frame.PixelAddress(x + 14, y + 10); }
  SlotView view{};
};

TEST_F(TaggedSheet, ReelsShowTheirSpinPicturesInTurnThenTheServersStop) {
  for (int reel = 0; reel < kReels; ++reel) {
    const layout::Point at = layout::kReelAt[reel];
    for (int frame = 0; frame < 50; ++frame) {
      // Read before the step, which draws this picture and then moves the index on. Fifty frames
      // are more than the 44 pictures, so the wrap to 0 is passed as well.
      const int f = ReelSpinIndex(reel);
      view.spinReelStep(reel);
      ASSERT_EQ(Background(at.x, at.y), SpinColour(f)) << "reel " << reel << " frame " << frame;
      ASSERT_EQ(ReelSpinIndex(reel), (f + 1) % layout::kSpinPictures);
    }
    // Only the reel's own window changes.
    EXPECT_EQ(Background(layout::kReelAt[(reel + 1) % kReels].x - 30, at.y), kTableColour);
  }
  casinoCfg.animations = 0;
  const int stops[kReels] = {4, 20, 6};
  for (int reel = 0; reel < kReels; ++reel) {
    ASSERT_EQ(view.stopReelStep(reel, stops[reel]), 1);
    EXPECT_EQ(Background(layout::kReelAt[reel].x, layout::kReelAt[reel].y), StopColour(stops[reel]))
        << reel;
  }
  // The first two reels stop with the spin sound, the last with its own.
  EXPECT_EQ(harness::PlayedCount("sl_spins.wav"), 2);
  EXPECT_EQ(harness::PlayedCount("sl_stop.wav"), 1);
}

TEST_F(TaggedSheet, TheCoinSlotShowsItsEightPicturesTwoFramesEachThenTheTable) {
  const layout::Point at = layout::kCoinSlotAt;
  std::vector<int> shown;
  int frames = 0;
  while (!view.coinInsertStep()) {
    ASSERT_LT(++frames, 40);
    // The call that returns 1 is not recorded, so 16 colours are left: eight pictures, each seen
    // at its drawing and again at the idle call after it.
    shown.push_back(Background(at.x - 10, at.y));
  }
  std::vector<int> expected;
  for (int k = 0; k < layout::kCoinSlotPictures; ++k)
    expected.insert(expected.end(), 2, SlotColour(k));
  EXPECT_EQ(shown, expected);
  const layout::Rect r = layout::kCoinSlotRestore;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x)
      ASSERT_EQ(*screenBuffer.background.PixelAddress(x, y), kTableColour);
  }
}

TEST_F(TaggedSheet, EachCoinFallsThroughItsSevenPicturesAtOneChute) {
  slotMachine.winCode = kNoWin;
  struct Seen {
    int chute, picture;
  };
  std::vector<Seen> seen;
  int done = 0;
  for (int frame = 0; frame < 100 && !done; ++frame) {
    screenBuffer.Invalidate(1);  // the sprites of the last frame go
    // The loop tests done only at its head, so the picture drawn by the last call is still looked
    // for and recorded.
    done = view.coinPayoutStep(nullptr, 3, kCashOutShower);
    int found = 0;
    for (int c = 0; c < 6; ++c) {
      const uint8_t colour = Frame(layout::kChuteX[c], layout::kChuteY);
      if (colour >= CoinColour(0) && colour < CoinColour(layout::kCoinPictures)) {
        seen.push_back({c, colour - CoinColour(0)});
        ++found;
      }
    }
    ASSERT_EQ(found, 1) << "frame " << frame;
  }
  ASSERT_EQ(done, 1);
  ASSERT_EQ(seen.size(), 3u * layout::kCoinPictures);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].picture, static_cast<int>(i % layout::kCoinPictures)) << i;
    // The subtraction finds the entry where this coin began: with seven pictures, i = 16 gives 14,
    // so entries 14 to 20 must share one chute.
    EXPECT_EQ(seen[i].chute, seen[i - i % layout::kCoinPictures].chute) << i;
  }
  EXPECT_EQ(harness::PlayedCount("c_cash.wav"), 3);
}

}  // namespace
}  // namespace slot
