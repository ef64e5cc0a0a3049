// Craps in a real window under a private X server: the table before and
// after a roll, seen through the X server's own screenshot and kept with the
// test run's artifacts.
#include <gtest/gtest.h>

#include <string>

#include "games/craps/craps_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/artifact_shot.h"
#include "tests/e2e/craps_e2e_support.h"

namespace {

namespace layout = craps_layout;

// The X screen as a scene, kept with the test run's artifacts.
bool SpriteAt(const CrapsTree& craps, const Scene& scene, const layout::Rect& sprite, int x,
              int y) {
  return craps.SpriteShare(scene, sprite.x, sprite.y, sprite.w, sprite.h, x, y) > 0.9;
}

TEST(CrapsRealWindow, TheTableBeforeAndAfterARoll) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  CrapsTree craps;
  // A normal window, so the scene fills its client area from the corner; no
  // voice call-outs, which would hold the frames while they sound.
  craps.Tree().WriteFile(craps.Path("run/Casino.cfg"), std::string("\0\0\1\0\1\0\0\0\0\0", 10));
  craps.Tree().WriteFile(craps.GameFile("Craps.cfg"),
                         std::string("\0\0\0\0\0\0\0\0\0\0\1\0\1\0", 14));
  const layout::Point passline = layout::ButtonCentre(11);
  const std::string script = "wait BEGINPLAYANSWER\nframes 25\nclick " +
                             std::to_string(passline.x) + " " + std::to_string(passline.y) +
                             "\nframes 250\nkey r\nwait BETDATA\nwait BEGINPLAYANSWER\n"
                             "frames 600\n";
  const int casino = craps.Start(script, {{"CASINO_SEED", "11"}, {"SDL_AUDIODRIVER", "dummy"}},
                                 /*windowed=*/true);
  ASSERT_GT(casino, 0);

  const layout::Point spot = layout::kChipSpot[0];
  const auto passlineChip = [&](const Scene& table) {
    return SpriteAt(craps, table, layout::kChipPiece[1], spot.x - 10, spot.y - 8);
  };
  const layout::Rect on = layout::kPuckOn;
  const layout::Point point6 = layout::kPuckBox[3];
  ASSERT_TRUE(WaitUntil(20000, [&] { return craps.TakenCount("BEGINPLAYANSWER") >= 1; }));
  // Shots until the click has landed and the frame is presented.
  layout::Point at{-1, -1};
  const Scene before = GrabArtifactUntil("craps_before_roll.png", 10000, [&](const Scene& s) {
    at = craps.FindTable(s);
    return at.x >= 0 && passlineChip(CutScene(s, at));
  });
  ASSERT_TRUE(WaitUntil(20000, [&] { return craps.TakenCount("BEGINPLAYANSWER") >= 2; }));
  const Scene after = GrabArtifactUntil("craps_after_roll.png", 10000, [&](const Scene& s) {
    const Scene t = CutScene(s, at);
    return at.x >= 0 && SpriteAt(craps, t, on, point6.x, point6.y) && passlineChip(t);
  });
  // A point is on: quitting would ask the forfeit question, so end both here.
  EndWindowedRun(casino, "Craps");

  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  const Scene table = CutScene(before, at);
  const Scene rolled = CutScene(after, at);
  // A $5 chip on the Passline and the OFF puck at home before the roll; the
  // roll sets the point 6: the ON puck on its box, the Passline stays.
  EXPECT_TRUE(passlineChip(table));
  EXPECT_TRUE(
      SpriteAt(craps, table, layout::kPuckOff, layout::kPuckBox[0].x, layout::kPuckBox[0].y));
  EXPECT_TRUE(passlineChip(rolled));
  EXPECT_TRUE(SpriteAt(craps, rolled, on, point6.x, point6.y));
  EXPECT_FALSE(
      SpriteAt(craps, rolled, layout::kPuckOff, layout::kPuckBox[0].x, layout::kPuckBox[0].y));
}

}  // namespace
