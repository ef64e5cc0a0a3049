// Roulette in a real window under a private X server: the table with chips
// before a spin, the wheel and ball in the middle of their run, and the
// table after the payout, seen through the X server's own screenshot and
// kept with the test run's artifacts.
#include <gtest/gtest.h>

#include <string>

#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_piles.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/artifact_shot.h"
#include "tests/e2e/roulette_e2e_support.h"

namespace {

namespace layout = roulette_layout;

TEST(RouletteRealWindow, TheTableBeforeDuringAndAfterASpin) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  RouletteTree roulette;
  // A normal window with animations and no sound, which would hold frames.
  roulette.WriteCasinoCfg(1, 0, 0);
  // $5 on the straight 5 and on red; the seed's first result is 5.
  const std::string script = "wait BEGINPLAYANSWER\nframes 25\n" + ChooseChip(1) + ClickSpot(46) +
                             ClickSpot(roulette::kRed) +
                             "frames 150\nkey RETURN\nwait SPINANSWER\n"
                             "frames 1500\n";
  const int casino = roulette.Start(script, {{"CASINO_SEED", "23"}, {"SDL_AUDIODRIVER", "dummy"}},
                                    /*windowed=*/true);
  ASSERT_GT(casino, 0);

  const roulette::Point five = roulette::SpotPoint(46);
  const auto chipOnFive = [&](const Scene& table) {
    return roulette.SpriteShare(table, roulette::kChipSprites[1], five.x + 1 - 11, five.y - 8);
  };
  // $175 and $5 won: $100, three $25 and the $5 on top of the payout pile.
  const roulette::Point pile = roulette::kPayoutPoint;
  const auto payoutTop = [&](const Scene& table) {
    return roulette.SpriteShare(table, roulette::kChipSprites[1], pile.x + 1 - 11,
                                pile.y - 3 * 4 - 8);
  };

  ASSERT_TRUE(WaitUntil(20000, [&] { return roulette.TakenCount("BEGINPLAYANSWER") >= 1; }));
  // Shots until the chips are laid and the frame is presented.
  sheet_layout::Point at{-1, -1};
  const Scene before = GrabArtifactUntil("roulette_before_spin.png", 10000, [&](const Scene& s) {
    at = roulette.FindTable(s);
    return at.x >= 0 && chipOnFive(CutScene(s, at)) > 0.6;
  });
  const sheet_layout::Rect& closeUp = layout::kCloseUpArea;
  const auto closeUpShown = [&](const Scene& table) {
    return roulette.TableShare(table, closeUp.x, closeUp.y, closeUp.w, closeUp.h) < 0.3;
  };
  ASSERT_TRUE(WaitUntil(20000, [&] { return roulette.TakenCount("SPINANSWER") >= 1; }));
  // Shots from the answer on until the close-up of the running wheel shows
  // (the ball runs for about six seconds after the wheel found the pocket).
  const Scene during = GrabArtifactUntil("roulette_wheel_run.png", 8000, [&](const Scene& s) {
    return at.x >= 0 && closeUpShown(CutScene(s, at));
  });
  const Scene after = GrabArtifactUntil("roulette_after_payout.png", 20000, [&](const Scene& s) {
    return at.x >= 0 && payoutTop(CutScene(s, at)) > 0.8;
  });
  EndWindowedRun(casino, "Roulette");

  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  const Scene table = CutScene(before, at);
  const Scene running = CutScene(during, at);
  const Scene paid = CutScene(after, at);
  EXPECT_GT(chipOnFive(table), 0.6) << "a $5 chip on the 5";
  // The chip's face shows its value: the digit and the face around it as the
  // sheet draws them.
  const sheet_layout::Rect five5 = roulette::kChipSprites[1];
  const sheet_layout::Rect face{five5.x + 9, five5.y + 3, 5, 7};
  EXPECT_GT(roulette.SpriteShare(table, face, five.x + 1 - 11 + 9, five.y - 8 + 3), 0.95)
      << "the 5 on the chip";
  EXPECT_GT(roulette.TableShare(table, closeUp.x, closeUp.y, closeUp.w, closeUp.h), 0.9);
  EXPECT_TRUE(closeUpShown(running)) << "the close-up of the wheel";
  // The stakes stay on their spots beside the payout pile.
  EXPECT_GT(payoutTop(paid), 0.8) << "the payout pile of $180";
  EXPECT_GT(chipOnFive(paid), 0.6);
}

}  // namespace
