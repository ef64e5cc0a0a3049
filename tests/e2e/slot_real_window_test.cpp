// The Slot machine in a real window under a private X server: the machine
// before a spin, while its reels spin, and after the win is paid, seen
// through the X server's own screenshot and kept with the test run's
// artifacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/slot/slot_client.h"
#include "games/slot/slot_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/artifact_shot.h"
#include "tests/e2e/slot_e2e_support.h"

namespace {

namespace layout = slot_layout;

// The stop picture a reel's window shows, -1 while it shows none (a spin).
int ReelStop(const SlotTree& slot, const Scene& scene, int reel) {
  for (int s = 0; s < 22; ++s) {
    if (slot.SpriteShare(scene, layout::StopPicture(s), layout::kReelAt[reel].x,
                         layout::kReelAt[reel].y) > 0.99) {
      return s;
    }
  }
  return -1;
}

// Where the scene lies on the screen: the offset at which points of the wall
// and the cabinet that nothing covers show the table picture.
layout::Point FindMachine(const SlotTree& slot, const Scene& screen) {
  std::vector<layout::Point> points;
  for (int y = 8; y < 120; y += 9) {
    for (int x = 4; x < 180; x += 13) points.push_back({x, y});
  }
  for (int y = 8; y < 100; y += 9) {
    for (int x = 462; x < 636; x += 11) points.push_back({x, y});
  }
  // The cabinet's left edge and the status band's top line fix the offset.
  for (int y = 150; y < 450; y += 25) {
    for (int x = 178; x < 200; ++x) points.push_back({x, y});
  }
  for (int x = 4; x < 180; x += 7) {
    for (int y = 455; y < 468; ++y) points.push_back({x, y});
  }
  for (int oy = 0; oy + 480 <= screen.height; ++oy) {
    for (int ox = 0; ox + 640 <= screen.width; ++ox) {
      bool all = true;
      for (const layout::Point& p : points) {
        const sheet_layout::Rect one{p.x, p.y, 1, 1};
        if (slot.SpriteShare(screen, one, ox + p.x, oy + p.y) < 1) {
          all = false;
          break;
        }
      }
      if (all) return {ox, oy};
    }
  }
  return {-1, -1};
}

TEST(SlotRealWindow, TheMachineBeforeDuringAndAfterASpin) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  SlotTree slot;
  // A normal window with animations, no sound effects.
  slot.Tree().WriteFile(slot.Path("run/Casino.cfg"), std::string("\0\0\1\0\0\0\0\0\0\0", 10));
  // Seed 11906: the first spin shows three single bars and pays 10 coins.
  const std::string script =
      "wait BEGINPLAYANSWER\nframes 25\n" + ClickButton(slot::kFirstInsertButton + 1) +
      ClickButton(slot::kBetOneButton) + "frames 100\n" + ClickButton(slot::kSpinButton) +
      "wait SPINANSWER\nwait BEGINPLAYANSWER\nframes 600\nclose\n"
      "wait CLIENTEXITANSWER\n";
  const int casino =
      slot.Start(script, {{"CASINO_SEED", "11906"}, {"SDL_AUDIODRIVER", "dummy"}}, true);
  ASSERT_GT(casino, 0);

  ASSERT_TRUE(WaitUntil(20000, [&] { return slot.TakenCount("BEGINPLAYANSWER") >= 1; }));
  // Shots until the money is in and the coin bet (a loaded machine gets
  // there later), and until the win is on the meter.
  layout::Point at{-1, -1};
  const Scene before = GrabArtifactUntil("slot_before_spin.png", 10000, [&](const Scene& s) {
    at = FindMachine(slot, s);
    if (at.x < 0) return false;
    const Scene machine = CutScene(s, at);
    return slot.MeterCents(machine, layout::kCreditMeter) == 400 && slot.BetDigit(machine) == 1;
  });
  ASSERT_TRUE(WaitUntil(20000, [&] { return slot.TakenCount("SPIN") >= 1; }));
  const Scene during = GrabArtifact("slot_reels_spinning.png");
  ASSERT_TRUE(WaitUntil(30000, [&] { return slot.TakenCount("BEGINPLAYANSWER") >= 2; }));
  const Scene after = GrabArtifactUntil("slot_after_win.png", 10000, [&](const Scene& s) {
    const Scene t = CutScene(s, at);
    return at.x >= 0 && slot.MeterCents(t, layout::kCreditMeter) == 1400 &&
           slot.MeterCents(t, layout::kWinMeter) == 1000 && slot.BalanceCents(t) == 299500;
  });
  EXPECT_EQ(WaitForExit(casino, 30000), 0) << slot.Record();

  ASSERT_GE(at.x, 0) << "the machine is not on the screen";
  const Scene machine = CutScene(before, at);
  const Scene spinning = CutScene(during, at);
  const Scene paid = CutScene(after, at);
  // $5 in and one coin bet; the lever at rest.
  EXPECT_EQ(slot.MeterCents(machine, layout::kCreditMeter), 400);
  EXPECT_EQ(slot.BetDigit(machine), 1);
  EXPECT_GT(slot.SpriteShare(machine, layout::kLeverAtRest, layout::kLeverRestAt.x,
                             layout::kLeverRestAt.y),
            0.99);
  // The reels spin: the last one shows no stop picture yet.
  EXPECT_EQ(ReelStop(slot, spinning, 2), -1);
  // The balance reads whole, in its dark box on the money panel: the same
  // panel colour left and right of the box, not the wall's.
  EXPECT_EQ(slot.BalanceCents(paid), 299500);
  const layout::Rect box = layout::kBalance;
  const int midY = box.y + box.h / 2;
  const auto colour = [&](int x, int y) { return paid.At(x, y); };
  EXPECT_EQ(colour(box.x - 6, midY), colour(box.x + box.w + 6, midY));
  EXPECT_NE(colour(box.x - 6, midY), colour(box.x - 30, midY)) << "the wall left of the panel";
  // The win on the meter, the reels on the server's stops 4, 20, 4.
  EXPECT_EQ(slot.MeterCents(paid, layout::kWinMeter), 1000);
  EXPECT_EQ(slot.MeterCents(paid, layout::kCreditMeter), 1400);
  // (Stops 4 and 20 look alike: a bar between two blanks.)
  const int stops[3] = {4, 20, 4};
  for (int reel = 0; reel < 3; ++reel) {
    EXPECT_GT(slot.SpriteShare(paid, layout::StopPicture(stops[reel]), layout::kReelAt[reel].x,
                               layout::kReelAt[reel].y),
              0.99)
        << reel;
  }
}

}  // namespace
