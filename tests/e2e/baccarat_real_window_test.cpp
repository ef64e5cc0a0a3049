// Baccarat in a real window under a private X server: the table with the
// stakes laid, in the middle of the deal, and after the settlement, seen
// through the X server's own screenshot and kept with the test run's
// artifacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "games/baccarat/baccarat_client.h"
#include "games/baccarat/baccarat_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/artifact_shot.h"
#include "tests/e2e/baccarat_e2e_support.h"
#include "tests/e2e/sheet_picture.h"

namespace {

using namespace baccarat_e2e;
using namespace baccarat;
namespace layout = baccarat_layout;

int Answers(const BaccaratTree& tree, const char* command) {
  return static_cast<int>(TakenTexts(tree.Traffic(), "server>client", command).size());
}

// The best share of a chip at a pile's base, a pixel either way for the
// chips' jitter.
double ChipShare(const SheetPicture& sheet, const Scene& scene, int chip, layout::Point base) {
  double best = 0;
  for (int dx = -1; dx <= 1; ++dx) {
    best = std::max(best, sheet.SpriteShare(scene, layout::ChipLit(chip), base.x + dx, base.y));
  }
  return best;
}

// How closely a glyph's place shows that glyph: the share of its cell's
// pixels that hold the font's ink in the scene exactly where the glyph has
// ink on the sheet.
double GlyphMatch(const SheetPicture& sheet, const Scene& scene, sheet_layout::Rect glyph, int x,
                  int y) {
  const Rgb key = sheet.Colour(layout::kStatusFont.origin.x, layout::kStatusFont.origin.y);
  Rgb ink = key;
  for (int dy = 0; dy < glyph.h && ink == key; ++dy)
    for (int dx = 0; dx < glyph.w && ink == key; ++dx)
      ink = sheet.Colour(glyph.x + dx, glyph.y + dy);
  int same = 0;
  for (int dy = 0; dy < glyph.h; ++dy) {
    for (int dx = 0; dx < glyph.w; ++dx) {
      const bool inked = sheet.Colour(glyph.x + dx, glyph.y + dy) == ink;
      same += inked == (scene.At(x + dx, y + dy) == ink);
    }
  }
  return double(same) / (glyph.w * glyph.h);
}

TEST(BaccaratRealWindow, TheTableWithTheStakesInTheDealAndAfterTheSettlement) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  BaccaratTree tree;
  // A normal window, so the scene fills its client area from the corner;
  // animations on, no sound.
  tree.Tree().WriteFile(tree.Tree().Path("run/Casino.cfg"),
                        std::string("\0\0\1\0\0\0\0\0\0\0", 10));
  tree.Tree().WriteFile(tree.GameFile("Baccarat.cfg"), std::string("\0\0\1\0", 4));
  const std::string script =
      "wait BEGINPLAYANSWER\nframes 25\n" + Press(6) + Press(kPlayerAreaButton) + Press(5) +
      Press(kBankerAreaButton) + "frames 150\n" + Press(kDealButton) +
      "wait DEALANSWER\nframes 300\nshot " + tree.Tree().Path("totals.png") + "\nframes 150\n" +
      Press(kNewGameButton) + "wait BEGINPLAYANSWER\nframes 250\nclose\nwait CLIENTEXITANSWER\n";
  const int casino =
      tree.Tree().StartCasino(script, {{"CASINO_SEED", "3"}, {"SDL_AUDIODRIVER", "dummy"}},
                              /*windowed=*/true, kGame);
  ASSERT_GT(casino, 0);

  const SheetPicture sheet(tree.GameFile("res/Data.dat"), layout::kTransparentPoint);
  ASSERT_TRUE(sheet.Loaded());
  // $25 on Player, $5 on Banker.
  const auto stakesLaid = [&](const Scene& table) {
    return ChipShare(sheet, table, 2, layout::kStakePiles[0]) > 0.9 &&
           ChipShare(sheet, table, 1, layout::kStakePiles[1]) > 0.9;
  };
  // After the settlement the cards and the piles are gone.
  const auto cleared = [&](const Scene& table) {
    for (layout::Point place :
         {layout::kP1, layout::kP2, layout::kP3, layout::kB1, layout::kB2, layout::kB3}) {
      if (sheet.TableShare(table, place.x + 2, place.y + 2, 49, 69) <= 0.95) return false;
    }
    for (layout::Point base : layout::kStakePiles) {
      const layout::Point corner = layout::PileCorner(base);
      if (sheet.TableShare(table, corner.x, corner.y, layout::kPileAreaWidth,
                           layout::kPileAreaHeight) <= 0.95) {
        return false;
      }
    }
    return true;
  };

  // The totals' separator ':' past "Player has " (side 0) or "Banker has "
  // (side 1), at the two-card or the third-card place: the better match.
  const auto separatorMatch = [&](const Scene& table, int side) {
    const sheet_layout::Rect colon = layout::kStatusFont.Glyph(':');
    int dx = 0;
    for (char ch : std::string("Player has ")) dx += layout::kStatusFont.GlyphWidth(ch) + 1;
    const layout::Point two = side == 0 ? layout::kPlayerTotal : layout::kBankerTotal;
    const layout::Point three = side == 0 ? layout::kPlayerThirdTotal : layout::kBankerThirdTotal;
    return std::max(GlyphMatch(sheet, table, colon, two.x + dx, two.y),
                    GlyphMatch(sheet, table, colon, three.x + dx, three.y));
  };

  ASSERT_TRUE(WaitUntil(20000, [&] { return Answers(tree, "BEGINPLAYANSWER") >= 1; }));
  // Shots until the chips are laid and the frame is presented.
  sheet_layout::Point at{-1, -1};
  const Scene stakes = GrabArtifactUntil("baccarat_stakes.png", 10000, [&](const Scene& s) {
    at = sheet.FindTable(s);
    return at.x >= 0 && stakesLaid(CutScene(s, at));
  });
  ASSERT_TRUE(WaitUntil(20000, [&] { return Answers(tree, "DEALANSWER") >= 1; }));
  // Shots from the answer on until the player's first card is down.
  const Scene deal = GrabArtifactUntil("baccarat_deal.png", 5000, [&](const Scene& s) {
    return at.x >= 0 &&
           sheet.TableShare(CutScene(s, at), layout::kP1.x + 20, layout::kP1.y + 20, 30, 50) < 0.5;
  });
  // The round's end, the totals shown, waiting for New game.
  ASSERT_TRUE(
      WaitUntil(30000, [&] { return platform::FileExists(tree.Tree().Path("totals.png")); }));
  const Scene totals = GrabArtifactUntil("baccarat_round_totals.png", 5000, [&](const Scene& s) {
    const Scene table = CutScene(s, at);
    return at.x >= 0 && separatorMatch(table, 0) > 0.99 && separatorMatch(table, 1) > 0.99;
  });
  ASSERT_TRUE(WaitUntil(30000, [&] { return Answers(tree, "BEGINPLAYANSWER") >= 2; }));
  const Scene settled = GrabArtifactUntil("baccarat_settled.png", 10000, [&](const Scene& s) {
    return at.x >= 0 && cleared(CutScene(s, at));
  });
  EXPECT_EQ(WaitForExit(casino, 30000), 0);

  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  const Scene withStakes = CutScene(stakes, at);
  const Scene dealing = CutScene(deal, at);
  const Scene after = CutScene(settled, at);

  EXPECT_GT(ChipShare(sheet, withStakes, 2, layout::kStakePiles[0]), 0.9);
  EXPECT_GT(ChipShare(sheet, withStakes, 1, layout::kStakePiles[1]), 0.9);
  // In the deal the banker's second card is not down yet.
  EXPECT_GT(sheet.TableShare(dealing, layout::kB2.x + 20, layout::kB2.y + 20, 30, 50), 0.95);
  // The totals read "Player has : N" and "Banker has : N", at the two-card
  // or the third-card place.
  const Scene shown = CutScene(totals, at);
  for (int side = 0; side < 2; ++side) {
    EXPECT_GT(separatorMatch(shown, side), 0.99) << (side == 0 ? "the player's" : "the banker's");
  }
  // After the settlement the cards and the piles are gone.
  for (layout::Point place :
       {layout::kP1, layout::kP2, layout::kP3, layout::kB1, layout::kB2, layout::kB3}) {
    EXPECT_GT(sheet.TableShare(after, place.x + 2, place.y + 2, 49, 69), 0.95);
  }
  for (layout::Point base : layout::kStakePiles) {
    const layout::Point corner = layout::PileCorner(base);
    EXPECT_GT(sheet.TableShare(after, corner.x, corner.y, layout::kPileAreaWidth,
                               layout::kPileAreaHeight),
              0.95);
  }
}

}  // namespace
