/*
 * Cross-checks the Craps layout constants, the ground plan, the button map and the painted sheet,
 * so that a change to one that no longer fits the others fails here. The plain tests need only the
 * constants, the plan's functions and the button areas. The two fixtures build their object once
 * per suite, the button map or the sheet, and their tests share it through a static pointer and
 * only read it. Sprites are compared first as rectangles and then as pixels, where the key colour
 * marks what is not part of the picture.
 */
#include "tools/craps_assets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/craps/craps_layout.h"
#include "tools/craps_plan.h"
#include "tools/table_sheet.h"

namespace resources {
namespace {

namespace L = craps_layout;
namespace P = craps_plan;

// A rectangle in sheet pixels; the name only serves the failure messages.
struct Named {
  std::string name;
  L::Rect r;
};

// Every sprite the game draws from the sheet, by name.
std::vector<Named> ContractSprites() {
  // The lit LED is a single point, so it goes in as a 1 by 1 rectangle and takes part in the same
  // overlap checks as the sprites.
  std::vector<Named> s = {
      {"font", L::kStatusFont.Strip()},
      {"meter", L::kMeter},
      {"fraction chip", L::kFractionChip},
      {"lay", L::kLayMarker},
      {"buy", L::kBuyMarker},
      {"on", L::kOnMarker},
      {"off", L::kOffMarker},
      {"highlight", L::kSelectorHighlight},
      {"puck on", L::kPuckOn},
      {"puck off", L::kPuckOff},
      {"rail", L::kFrontRail},
      {"shaft", L::kStickShaft},
      {"lit led", {L::kLedLitPoint.x, L::kLedLitPoint.y, 1, 1}},
  };
  for (int i = 0; i < 5; ++i) s.push_back({"chip " + std::to_string(i), L::kChipPiece[i]});
  for (int i = 0; i < 10; ++i) {
    s.push_back({"tumble " + std::to_string(i), L::kTumblingDie[i]});
    s.push_back({"tumble shadow " + std::to_string(i), L::kTumblingShadow[i]});
  }
  for (int i = 0; i < 6; ++i) {
    s.push_back({"die " + std::to_string(i + 1), L::kRestingDie[i]});
    s.push_back({"die shadow " + std::to_string(i + 1), L::kRestingShadow[i]});
    s.push_back({"big die " + std::to_string(i + 1), L::kBigDie[i]});
  }
  for (int i = 0; i < 3; ++i) s.push_back({"head " + std::to_string(i), L::kStickHead[i]});
  // A look stores just its corner on the sheet and takes its size from the button's scene
  // rectangle. A negative x marks a look without a picture, which has no place to check.
  for (const auto& b : L::kButtons)
    for (int look = 0; look < 3; ++look)
      if (b.look[look].x >= 0)
        s.push_back({std::string(b.label) + " look " + std::to_string(look),
                     {b.look[look].x, b.look[look].y, b.scene.w, b.scene.h}});
  return s;
}

// One separating side is enough. Right and bottom edges are exclusive, so neighbours may touch: a
// sprite at x 0 with width 10 is apart from one at x 10.
bool Apart(L::Rect a, L::Rect b) {
  return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

TEST(CrapsLayout, SpritesLieInTheSheetOffTheTableAndApart) {
  const std::vector<Named> sprites = ContractSprites();
  for (size_t i = 0; i < sprites.size(); ++i) {
    const L::Rect r = sprites[i].r;
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= L::kSheetWidth && r.y + r.h <= L::kSheetHeight)
        << sprites[i].name;
    EXPECT_TRUE(Apart(r, L::kTable)) << sprites[i].name;
    // Starting at i + 1 tests each pair once and keeps a sprite from being compared with itself.
    for (size_t j = i + 1; j < sprites.size(); ++j)
      EXPECT_TRUE(Apart(r, sprites[j].r)) << sprites[i].name << " and " << sprites[j].name;
  }
}

TEST(CrapsLayout, ButtonsAreListedByIdInsideTheScene) {
  // Ids start at 1 because 0 means "no button" in the map, so kButtonCount is one more than the
  // number of buttons.
  ASSERT_EQ(L::kButtons.size(), static_cast<size_t>(L::kButtonCount - 1));
  for (size_t i = 0; i < L::kButtons.size(); ++i) {
    const auto& b = L::kButtons[i];
    EXPECT_EQ(b.id, static_cast<int>(i) + 1);
    EXPECT_TRUE(b.scene.x >= 0 && b.scene.y >= 0 && b.scene.x + b.scene.w <= 640 &&
                b.scene.y + b.scene.h <= 480)
        << b.id;
  }
}

TEST(CrapsLayout, BetSpotButtonsPlaceTheirBets) {
  struct Case {
    int id, bet;
  };
  // Runs of buttons are checked at their two ends, such as 19 and 24 for bets 33 and 38. The
  // answer -1 stands for a button that places no bet.
  const Case cases[] = {{11, 0},  {12, 1},  {13, 2},  {14, 4},  {15, 17}, {16, 30}, {17, 31},
                        {18, 32}, {19, 33}, {24, 38}, {25, 39}, {30, 44}, {31, 11}, {36, 16},
                        {37, 24}, {42, 29}, {43, 57}, {44, 58}, {47, 61}, {48, 62}, {51, 65},
                        {52, 66}, {54, 51}, {59, 56}, {60, 45}, {65, 50}, {66, 3},  {1, -1},
                        {10, -1}, {53, -1}, {67, -1}};
  for (const Case& c : cases) EXPECT_EQ(L::ButtonBet(c.id), c.bet) << c.id;
  // Each bet-spot button is clicked at its bet's chip spot.
  for (const auto& b : L::kButtons) {
    const int bet = L::ButtonBet(b.id);
    if (bet < 0) continue;
    EXPECT_EQ(L::ButtonCentre(b.id).x, L::kChipSpot[bet].x) << b.id;
    EXPECT_EQ(L::ButtonCentre(b.id).y, L::kChipSpot[bet].y) << b.id;
  }
}

TEST(CrapsPlan, EveryChipSpotLiesInItsOwnAreaOnly) {
  for (int bet = 0; bet < L::kBetCount; ++bet) {
    // Chip spots are scene pixels, so they must go through ToFlat before any area test. Comparing
    // the result with other == bet demands both things at once: the spot is inside its own area
    // and outside all the others.
    const P::Flat f = P::ToFlat({double(L::kChipSpot[bet].x), double(L::kChipSpot[bet].y)});
    for (int other = 0; other < L::kBetCount; ++other)
      EXPECT_EQ(P::InBetArea(other, f), other == bet) << "spot of " << bet << " in area " << other;
  }
}

TEST(CrapsPlan, ThePerspectiveRoundTrips) {
  // Two opposite corners of the scene and a point inside it; the tolerance only leaves room for
  // floating-point rounding.
  for (const L::Point p : {L::Point{0, 0}, L::Point{311, 307}, L::Point{639, 479}}) {
    const P::Scene s = P::ToScene(P::ToFlat({double(p.x), double(p.y)}));
    EXPECT_NEAR(s.x, p.x, 1e-6);
    EXPECT_NEAR(s.y, p.y, 1e-6);
  }
}

class CrapsButtonMap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { map_ = new Canvas(MakeButtonMap(CrapsButtonAreas())); }
  static void TearDownTestSuite() { delete map_; }
  // The id the game reads for a scene point (map pixel x / 2, y / 2).
  static int IdAt(L::Point p) { return map_->At(p.x / 2, p.y / 2); }
  static Canvas* map_;
};
Canvas* CrapsButtonMap::map_ = nullptr;

TEST_F(CrapsButtonMap, EachButtonIsUnderItsCentre) {
  // The map has half the scene's resolution in both directions, which is why IdAt halves its
  // point.
  ASSERT_EQ(map_->width(), 320);
  ASSERT_EQ(map_->height(), 240);
  for (const auto& b : L::kButtons) EXPECT_EQ(IdAt(L::ButtonCentre(b.id)), b.id) << b.label;
}

TEST_F(CrapsButtonMap, EveryIdStaysInsideItsButtonsRectangle) {
  for (int my = 0; my < map_->height(); ++my)
    for (int mx = 0; mx < map_->width(); ++mx) {
      const int id = map_->At(mx, my);
      if (id == 0) continue;
      // This has to stop the test, because the id is used for a lookup on the next line.
      ASSERT_LT(id, L::kButtonCount);
      const L::Rect r = L::ButtonAt(id).scene;
      // Map pixel mx stands for scene columns 2 * mx and 2 * mx + 1, and the second is the one
      // tested: mx 10 checks column 21. Rows work the same way.
      const int x = 2 * mx + 1, y = 2 * my + 1;
      EXPECT_TRUE(x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h)
          << "id " << id << " at " << x << "," << y;
    }
}

TEST(CrapsButtons, SpotRectanglesHoldTheirWholeAreaUnlessTheSceneCutsThem) {
  for (const auto& b : L::kButtons) {
    if (L::ButtonBet(b.id) < 0) continue;
    // The extent is taken before the layout rectangle cuts it; the finished map could not show
    // that anything was lost.
    const Box area = CrapsSpotExtent(b.id);
    const L::Rect r = b.scene;
    // A rectangle centred on its chip spot can only grow up to the nearer
    // scene edge; there it may leave part of a long band out.
    const bool cutX = r.x == 0 || r.x + r.w >= 639, cutY = r.y == 0 || r.y + r.h >= 479;
    // Each direction is excused on its own, so a rectangle cut at the side must still hold the
    // area's full height unless it is cut there too. Ending at 639 or 479, one pixel short of the
    // edge, also counts as cut.
    EXPECT_TRUE(cutX || (r.x <= area.x && area.right() <= r.x + r.w)) << b.label;
    EXPECT_TRUE(cutY || (r.y <= area.y && area.bottom() <= r.y + r.h)) << b.label;
    // An empty extent could pass the two checks above without any area being covered.
    EXPECT_GT(area.w, 0) << b.label;
  }
}

// The same pairing as in the plan's InSpotButton, which adds the area of bet - 6: button 37 places
// bet 24 and also answers for 18, button 31 places 11 and also answers for 5.
TEST_F(CrapsButtonMap, ADontComeButtonAlsoTakesClicksOnItsPoint) {
  // Button 37 places don't come odds on 4 and takes off the point too.
  EXPECT_EQ(IdAt(L::kChipSpot[18]), 37);
  EXPECT_EQ(IdAt(L::kChipSpot[5]), 31);  // the come point 4 belongs to its odds' button
}

// The sheet drawn once for the checks below.
class CrapsSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sheet_ = new TableSheet(L::kSheetWidth, L::kSheetHeight, DrawCrapsSheet);
  }
  static void TearDownTestSuite() { delete sheet_; }
  static uint8_t At(L::Point p) { return sheet_->canvas.At(p.x, p.y); }
  static uint8_t At(int x, int y) { return sheet_->canvas.At(x, y); }
  // With a position, Key tells whether that pixel has the key colour; without one it gives the
  // colour's palette index.
  static bool Key(int x, int y) { return At(x, y) == Key(); }
  static uint8_t Key() { return sheet_->colours.key; }
  static TableSheet* sheet_;
};
TableSheet* CrapsSheet::sheet_ = nullptr;

TEST_F(CrapsSheet, KeyPointsHoldTheKeyColour) {
  EXPECT_EQ(At(L::kTransparentPoint), Key());
  EXPECT_EQ(At(L::kStatusFont.KeyPoint()), Key());
}

TEST_F(CrapsSheet, TablePictureHasNoKeyColour) {
  // The loops count from 0, 0, so they rely on the table picture sitting in the sheet's top left
  // corner.
  for (int y = 0; y < L::kTable.h; ++y)
    for (int x = 0; x < L::kTable.w; ++x) ASSERT_FALSE(Key(x, y)) << x << "," << y;
}

TEST_F(CrapsSheet, KeyedSpritesHaveKeyedCornersAndSolidMiddles) {
  std::vector<Named> keyed = {{"fraction", L::kFractionChip}, {"lay", L::kLayMarker},
                              {"buy", L::kBuyMarker},         {"on", L::kOnMarker},
                              {"off", L::kOffMarker},         {"puck on", L::kPuckOn},
                              {"puck off", L::kPuckOff},      {"highlight", L::kSelectorHighlight}};
  for (int i = 0; i < 5; ++i) keyed.push_back({"chip", L::kChipPiece[i]});
  for (int i = 0; i < 10; ++i) keyed.push_back({"tumble", L::kTumblingDie[i]});
  for (int i = 0; i < 10; ++i) keyed.push_back({"tumble shadow", L::kTumblingShadow[i]});
  for (int i = 0; i < 6; ++i) {
    keyed.push_back({"die", L::kRestingDie[i]});
    keyed.push_back({"die shadow", L::kRestingShadow[i]});
    keyed.push_back({"big die", L::kBigDie[i]});
  }
  for (int i = 0; i < 5; ++i) {
    // The looks are used here without the x >= 0 test of ContractSprites, so each chip button must
    // have pictures for looks 0 and 2.
    const auto& b = L::ButtonAt(L::kFirstChipButton + i);
    for (int look : {0, 2})
      keyed.push_back({"chip button", {b.look[look].x, b.look[look].y, b.scene.w, b.scene.h}});
  }
  for (const Named& s : keyed) {
    const L::Rect r = s.r;
    EXPECT_TRUE(Key(r.x, r.y) && Key(r.x + r.w - 1, r.y) && Key(r.x, r.y + r.h - 1) &&
                Key(r.x + r.w - 1, r.y + r.h - 1))
        << s.name << " at " << r.x << "," << r.y;
    // Without this, a sprite that was never painted would pass on its keyed corners alone.
    EXPECT_FALSE(Key(r.x + r.w / 2, r.y + r.h / 2)) << s.name << " at " << r.x << "," << r.y;
  }
  // The stick's head and shaft are only tested for paint at one inner point; nothing is asked of
  // their corners.
  EXPECT_FALSE(Key(L::kStickHead[0].x + 4, L::kStickHead[0].y + 30));
  EXPECT_FALSE(
      Key(L::kStickShaft.x + L::kStickShaft.w / 2, L::kStickShaft.y + L::kStickShaft.h / 2));
}

TEST_F(CrapsSheet, OpaqueButtonLooksAreFullyPainted) {
  for (const auto& b : L::kButtons) {
    if (b.kind != L::kOpaque) continue;
    for (const L::Point look : b.look)
      for (int y = 0; y < b.scene.h; ++y)
        for (int x = 0; x < b.scene.w; ++x) ASSERT_FALSE(Key(look.x + x, look.y + y)) << b.label;
  }
}

TEST_F(CrapsSheet, TheFrontRailPieceIsTheTablesRail) {
  // Counts the solid pixels, because a piece made of key colour alone would pass the comparison
  // without comparing anything.
  int rail = 0;
  for (int y = 0; y < L::kFrontRail.h; ++y)
    for (int x = 0; x < L::kFrontRail.w; ++x) {
      const uint8_t piece = At(L::kFrontRail.x + x, L::kFrontRail.y + y);
      if (piece == Key()) continue;
      ++rail;
      ASSERT_EQ(piece, At(L::kFrontRailAt.x + x, L::kFrontRailAt.y + y)) << x << "," << y;
    }
  // Both felt (keyed) and rail lie under the piece.
  EXPECT_GT(rail, L::kFrontRail.w * L::kFrontRail.h / 4);
  EXPECT_LT(rail, L::kFrontRail.w * L::kFrontRail.h);
}

TEST_F(CrapsSheet, TheScrollerPanelHasDarkDotsAndALitColourApart) {
  const uint8_t dark = At(L::kLedDarkPoint), lit = At(L::kLedLitPoint);
  // If the two were equal, lighting a dot would change nothing on the panel.
  EXPECT_NE(dark, lit);
  EXPECT_NE(lit, Key());
  const L::Rect p = L::kScrollerPanel;
  // Dots sit at even offsets from the panel's corner, hence the steps of 2.
  for (int y = 0; y < p.h; y += 2)
    for (int x = 0; x < p.w; x += 2) ASSERT_EQ(At(p.x + x, p.y + y), dark) << x << "," << y;
  EXPECT_NE(At(p.x + 1, p.y + 1), dark);  // between the dots
}

TEST_F(CrapsSheet, EveryGlyphButSpaceHasInk) {
  // The space is the font's first character and has no ink, so the loop begins one after it.
  for (int ch = L::kStatusFont.firstChar + 1; ch <= L::kStatusFont.lastChar; ++ch) {
    const L::Rect g = L::kStatusFont.Glyph(ch);
    int ink = 0;
    for (int y = g.y; y < g.y + g.h; ++y)
      for (int x = g.x; x < g.x + g.w; ++x) ink += !Key(x, y);
    EXPECT_GT(ink, 0) << static_cast<char>(ch);
  }
  // The space's width also stands in kFontTable, at index 4, and the two must agree.
  EXPECT_EQ(L::kFontTable[2 + 2], L::kStatusFont.spaceWidth);
}

}  // namespace
}  // namespace resources
