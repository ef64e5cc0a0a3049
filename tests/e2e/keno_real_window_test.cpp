// Keno in a real window under a private X server: the table with marked
// numbers before a play, in the middle of the draw, and at the play's
// results, seen through the X server's own screenshot and kept with the test
// run's artifacts.
#include <gtest/gtest.h>

#include <string>

#include "games/keno/keno_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/artifact_shot.h"
#include "tests/e2e/keno_e2e_support.h"

namespace {

namespace layout = keno_layout;

constexpr int kPlayOne = 9;

bool BallShown(const KenoTree& keno, const Scene& scene, int n) {
  const layout::Point at = layout::BallAt(n);
  return keno.Sheet().SpriteShare(scene, layout::BallFrame(0), at.x, at.y) > 0.9;
}

// Whether a glyph of the status font shows at (x, y): the font's ink exactly
// where the glyph has ink, in nearly all of its pixels.
bool GlyphShown(const KenoTree& keno, const Scene& scene, char ch, int x, int y) {
  const layout::Rect glyph = layout::kStatusFont.Glyph(ch);
  const sheet_layout::Point keyAt = layout::kStatusFont.KeyPoint();
  const Rgb key = keno.Sheet().Colour(keyAt.x, keyAt.y);
  Rgb ink = key;
  for (int dy = 0; dy < glyph.h && ink == key; ++dy)
    for (int dx = 0; dx < glyph.w && ink == key; ++dx)
      ink = keno.Sheet().Colour(glyph.x + dx, glyph.y + dy);
  int same = 0;
  for (int dy = 0; dy < glyph.h; ++dy)
    for (int dx = 0; dx < glyph.w; ++dx)
      same += (keno.Sheet().Colour(glyph.x + dx, glyph.y + dy) == ink) ==
              (scene.At(x + dx, y + dy) == ink);
  return same >= glyph.w * glyph.h - 1;
}

bool MarkedShown(const KenoTree& keno, const Scene& scene, int n) {
  const layout::Rect cell = layout::CellRect(n);
  const layout::Point from = layout::MarkedSource(n);
  return keno.Sheet().SpriteShare(scene, {from.x, from.y, cell.w, cell.h}, cell.x, cell.y) > 0.9;
}

TEST(KenoRealWindow, TheTableBeforeDuringAndAfterADraw) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  KenoTree keno;
  // A normal window with animations and without music.
  keno.WriteFile(keno.Path("run/Casino.cfg"), std::string("\0\0\1\0\1\0\0\0\0\0", 10));
  const std::string script = "wait BEGINPLAYANSWER\nframes 25\n" + MarkNumbers({5, 17, 42, 66}) +
                             "frames 200\n" + ClickButton(kPlayOne) +
                             "wait SHOOTANSWER\nframes 700\nclose\nwait CLIENTEXITANSWER\n";
  const int casino = keno.Start(script, {{"CASINO_SEED", "5"}, {"SDL_AUDIODRIVER", "dummy"}},
                                /*windowed=*/true);
  ASSERT_GT(casino, 0);

  const std::string prompt = "Press New Game to continue or space to replay the last numbers";
  int promptEnd = layout::kStatusLine.x;  // where its last letter stands
  for (size_t i = 0; i + 1 < prompt.size(); ++i) {
    promptEnd += layout::kStatusFont.GlyphWidth(prompt[i]) + 1;
  }
  const auto promptShown = [&](const Scene& table) {
    return GlyphShown(keno, table, 's', promptEnd, layout::kStatusLine.y);
  };

  ASSERT_TRUE(WaitUntil(
      20000, [&] { return CountTaken(keno.Traffic(), "server>client", "BEGINPLAYANSWER") >= 1; }));
  // Shots until the marks have landed and the frame is presented, and after
  // the draw until the results' prompt shows.
  layout::Point at{-1, -1};
  const Scene before = GrabArtifactUntil("keno_before_draw.png", 10000, [&](const Scene& s) {
    at = keno.Sheet().FindTable(s);
    if (at.x < 0) return false;
    const Scene table = CutScene(s, at);
    for (int n : {5, 17, 42, 66}) {
      if (!MarkedShown(keno, table, n)) return false;
    }
    return true;
  });
  ASSERT_TRUE(WaitUntil(
      20000, [&] { return CountTaken(keno.Traffic(), "server>client", "SHOOTANSWER") >= 1; }));
  Sleep(3000);  // about half of the 6.4 seconds of the draw
  const Scene during = GrabArtifact("keno_during_draw.png");
  const Scene after = GrabArtifactUntil("keno_after_draw.png", 15000, [&](const Scene& s) {
    return at.x >= 0 && promptShown(CutScene(s, at));
  });
  EXPECT_EQ(WaitForExit(casino, 30000), 0) << keno.Record();

  const std::vector<KenoPlay> plays = PlaysOf(keno.Traffic());
  ASSERT_EQ(plays.size(), 1u);
  ASSERT_EQ(plays[0].rounds.size(), 1u);
  const std::vector<int>& drawn = plays[0].rounds[0].drawn;
  ASSERT_EQ(drawn.size(), 20u);

  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  const Scene table = CutScene(before, at);
  const Scene drawing = CutScene(during, at);
  const Scene results = CutScene(after, at);
  for (int n : {5, 17, 42, 66}) EXPECT_TRUE(MarkedShown(keno, table, n)) << n;
  EXPECT_FALSE(MarkedShown(keno, table, 6));
  // Half way through the draw the first numbers rest on the board and the
  // last is still to come; at the results every number that is no hit does.
  EXPECT_TRUE(BallShown(keno, drawing, drawn[0]) || drawn[0] == 5 || drawn[0] == 17 ||
              drawn[0] == 42 || drawn[0] == 66);
  EXPECT_FALSE(BallShown(keno, drawing, drawn[19]));
  for (int n : drawn) {
    if (n == 5 || n == 17 || n == 42 || n == 66) continue;
    EXPECT_TRUE(BallShown(keno, results, n)) << n;
  }
  // The results' prompt shows whole, to its last letter, and New Game stands
  // on its place.
  EXPECT_TRUE(promptShown(results)) << "the prompt's last letter at " << promptEnd;
  const layout::ButtonLayout& newGame = layout::kButtons.back();
  EXPECT_GT(keno.Sheet().SpriteShare(
                results, {newGame.look[1].x, newGame.look[1].y, newGame.scene.w, newGame.scene.h},
                newGame.scene.x, newGame.scene.y),
            0.9);
}

}  // namespace
