// Craps in a real window under a private X server: the table before and
// after a roll, seen through the X server's own screenshot and kept with the
// test run's artifacts.
#include <gtest/gtest.h>

#include <string>

#include "games/craps/craps_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "platform/png_file.h"
#include "tests/e2e/craps_e2e_support.h"

namespace {

namespace layout = craps_layout;

int TakenCount(const CrapsTree& craps, const std::string& command) {
  int n = 0;
  for (const TrafficLine& line : craps.Traffic()) n += line.taken && line.command == command;
  return n;
}

// The X screen as a scene.
Scene Grab(const std::string& artifact) {
  Scene screen;
  std::string error;
  const std::string path = std::string(CASINO_ARTIFACT_DIR) + "/" + artifact;
  platform::MakeDirectories(CASINO_ARTIFACT_DIR);
  const auto& server = platform::testing::XServer::Get();
  EXPECT_TRUE(platform::testing::GrabScreen(server.Display(), path, &error)) << error;
  EXPECT_TRUE(
      platform::detail::ReadPngFile(path, &screen.width, &screen.height, &screen.rgb, &error))
      << error;
  return screen;
}

// The scene inside a screenshot: the offset at which the table picture shows
// at sample points spread over it (the felt and its printed layout), or
// {-1, -1}.
layout::Point FindTable(const CrapsTree& craps, const Scene& screen) {
  std::vector<layout::Point> samples;
  for (int y = 40; y < 440; y += 37) {
    for (int x = 20; x < 620; x += 41) samples.push_back({x, y});
  }
  for (int oy = 0; oy + 480 <= screen.height; ++oy) {
    for (int ox = 0; ox + 640 <= screen.width; ++ox) {
      int misses = 0;
      for (const layout::Point& p : samples) {
        misses += !(screen.At(ox + p.x, oy + p.y) == craps.SheetColour(p.x, p.y));
        if (misses > 8) break;
      }
      if (misses <= 8) return {ox, oy};
    }
  }
  return {-1, -1};
}

// The scene cut out of the screenshot at the table's offset.
Scene CutScene(const Scene& screen, layout::Point at) {
  Scene scene;
  scene.width = 640;
  scene.height = 480;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Rgb c = screen.At(at.x + x, at.y + y);
      scene.rgb.insert(scene.rgb.end(), {c.r, c.g, c.b});
    }
  }
  return scene;
}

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

  ASSERT_TRUE(WaitUntil(20000, [&] { return TakenCount(craps, "BEGINPLAYANSWER") >= 1; }));
  Sleep(2500);  // the click lands and the frame is presented
  const Scene before = Grab("craps_before_roll.png");
  ASSERT_TRUE(WaitUntil(20000, [&] { return TakenCount(craps, "BEGINPLAYANSWER") >= 2; }));
  Sleep(2500);
  const Scene after = Grab("craps_after_roll.png");
  // A point is on: quitting would ask the forfeit question, so end both here.
  const HWND game = FindWindow("Craps", nullptr);
  platform::KillProcess(casino);
  WaitForExit(casino, 5000);
  if (game) platform::KillProcess(static_cast<int>(GetWindowProcessId(game)));

  const layout::Point at = FindTable(craps, before);
  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  const Scene table = CutScene(before, at);
  const Scene rolled = CutScene(after, at);
  const layout::Point spot = layout::kChipSpot[0];
  // A $5 chip on the Passline and the OFF puck at home before the roll; the
  // roll sets the point 6: the ON puck on its box, the Passline stays.
  EXPECT_TRUE(SpriteAt(craps, table, layout::kChipPiece[1], spot.x - 10, spot.y - 8));
  EXPECT_TRUE(
      SpriteAt(craps, table, layout::kPuckOff, layout::kPuckBox[0].x, layout::kPuckBox[0].y));
  EXPECT_TRUE(SpriteAt(craps, rolled, layout::kChipPiece[1], spot.x - 10, spot.y - 8));
  EXPECT_TRUE(
      SpriteAt(craps, rolled, layout::kPuckOn, layout::kPuckBox[3].x, layout::kPuckBox[3].y));
  EXPECT_FALSE(
      SpriteAt(craps, rolled, layout::kPuckOff, layout::kPuckBox[0].x, layout::kPuckBox[0].y));
}

}  // namespace
