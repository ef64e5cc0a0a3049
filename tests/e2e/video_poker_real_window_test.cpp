// Video Poker in a real window under a private X server: the machine before
// a round, in the middle of the deal's flip and after the draw, seen through
// the X server's own screenshot and kept with the test run's artifacts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "games/video_poker/video_poker_client.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/artifact_shot.h"
#include "tests/e2e/video_poker_e2e_support.h"

namespace {

namespace L = video_poker_layout;

// Where the machine lies on the X screen: the offset at which the parts of
// the front that nothing is drawn over before a round (the pay table's
// names, the panels' titles) show the sheet's colours; {-1, -1} when it is
// not there.
sheet_layout::Point FindMachine(const VideoPokerTree& vp, const Scene& screen) {
  const sheet_layout::Rect plain[] = {
      {152, 104, 110, 122}, {14, 108, 84, 20}, {516, 108, 112, 20}, {536, 418, 70, 12}};
  std::vector<sheet_layout::Point> samples;
  for (const sheet_layout::Rect& r : plain) {
    for (int y = r.y; y < r.y + r.h; y += 2)
      for (int x = r.x; x < r.x + r.w; x += 3) samples.push_back({x, y});
  }
  for (int oy = 0; oy + 480 <= screen.height; ++oy) {
    for (int ox = 0; ox + 640 <= screen.width; ++ox) {
      int misses = 0;
      for (const sheet_layout::Point& p : samples) {
        misses += !(screen.At(ox + p.x, oy + p.y) == vp.Picture().Colour(p.x, p.y));
        if (misses > 10) break;
      }
      if (misses <= 10) return {ox, oy};
    }
  }
  return {-1, -1};
}

TEST(VideoPokerRealWindow, TheMachineBeforeDuringAndAfterARound) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  VideoPokerTree vp;
  // A normal window, so the scene fills its client area from the corner; a
  // balance whose meter text fills the balance meter.
  vp.WriteCasinoCfg(0, 1, 1, 0);
  vp.Tree().WriteFile(vp.Tree().Wallet(), "name=Player\nstatus=ONLINE\nbalance=100000.00\n");
  const std::string script = "wait BEGINPLAYANSWER\nframes 100\n" +
                             ClickButton(video_poker::kFirstInsertButton + 2) +
                             "frames 5\nkey m\nwait FIRSTDEALANSWER\nframes 150\nkey 1\nkey d\n"
                             "wait FINALDEALANSWER\nwait BEGINPLAYANSWER\nframes 600\n";
  const int casino =
      vp.Tree().StartCasino(script, {{"CASINO_SEED", "3"}, {"SDL_AUDIODRIVER", "dummy"}},
                            /*windowed=*/true, "video_poker");
  ASSERT_GT(casino, 0);

  // Whether the balance meter shows "$100000.00" whole, glyph by glyph.
  const std::string balance = "$100000.00";
  const auto balanceShown = [&](const Scene& machine) {
    int x = L::kBalanceMeter.x;
    for (char ch : balance) {
      const sheet_layout::Rect glyph = L::kMeterFont.Glyph(ch);
      if (vp.Picture().SpriteShare(machine, glyph, x, L::kBalanceMeter.y) <= 0.9) return false;
      x += glyph.w + 1;
    }
    return true;
  };
  // The share of a card place that shows the card back.
  const auto backShown = [&](const Scene& machine, int i) {
    const L::Rect p = L::CardPlace(i);
    return vp.Picture().SpriteShare(machine, {L::kCardBack.x, L::kCardBack.y, p.w, p.h}, p.x, p.y);
  };

  ASSERT_TRUE(WaitUntil(20000, [&] { return vp.TakenCount("BEGINPLAYANSWER") >= 1; }));
  // Shots until the machine is presented, and after the draw until every
  // place shows its face.
  sheet_layout::Point at{-1, -1};
  const Scene before =
      GrabArtifactUntil("video_poker_before_round.png", 10000, [&](const Scene& s) {
        at = FindMachine(vp, s);
        return at.x >= 0 && balanceShown(CutScene(s, at));
      });
  ASSERT_TRUE(WaitUntil(20000, [&] { return vp.TakenCount("FIRSTDEALANSWER") >= 1; }));
  Sleep(150);
  const Scene flipping = GrabArtifact("video_poker_deal_flip.png");
  ASSERT_TRUE(WaitUntil(20000, [&] { return vp.TakenCount("BEGINPLAYANSWER") >= 2; }));
  const Scene after = GrabArtifactUntil("video_poker_after_draw.png", 10000, [&](const Scene& s) {
    const Scene drawn = CutScene(s, at);
    for (int i = 0; i < 5; ++i) {
      if (backShown(drawn, i) >= 0.5) return false;
    }
    return at.x >= 0;
  });
  EndWindowedRun(casino, "Video Poker");

  ASSERT_GE(at.x, 0) << "the machine is not on the screen";
  std::printf("the machine at (%d, %d)\n", at.x, at.y);
  const Scene machine = CutScene(before, at);
  for (int i = 0; i < 5; ++i) EXPECT_GT(backShown(machine, i), 0.9) << "a back at place " << i;
  // The balance meter shows "$100000.00" whole, glyph by glyph.
  int x = L::kBalanceMeter.x;
  for (char ch : balance) {
    const sheet_layout::Rect glyph = L::kMeterFont.Glyph(ch);
    EXPECT_GT(vp.Picture().SpriteShare(machine, glyph, x, L::kBalanceMeter.y), 0.9)
        << "'" << ch << "' at " << x;
    x += glyph.w + 1;
  }
  EXPECT_FALSE(CutScene(flipping, at).Empty());
  // After the draw the places show faces, no longer the backs.
  const Scene drawn = CutScene(after, at);
  for (int i = 0; i < 5; ++i) EXPECT_LT(backShown(drawn, i), 0.5) << "a face at place " << i;
}

}  // namespace
