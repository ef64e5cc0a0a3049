// Chip stacks on the spots, the flying stack and the chip selector.
#include "games/craps/craps_chips.h"

#include <gtest/gtest.h>

#include <vector>

#include "games/craps/craps_client_test_support.h"
#include "games/craps/craps_rules.h"

namespace craps_test {
namespace {

using namespace craps;

// A vector lets a test compare the whole stack, bottom first, and read the marker as the last
// element.
std::vector<int> Pieces(float amount, int bet, const CrapsClientState& s) {
  StackPiece pieces[kMaxStackPieces];
  const int n = StackPieces(amount, bet, s, pieces);
  return std::vector<int>(pieces, pieces + n);
}

class Chips : public ClientTable {};

TEST_F(Chips, StacksAreGreedyWithAFractionChipAndAMarker) {
  s->point = 6;  // no working markers while a point is on
  EXPECT_EQ(Pieces(37.5f, kField, *s),
            (std::vector<int>{kPiece25, kPiece5, kPiece5, kPiece1, kPiece1, kPieceFraction}));
  // 499 is 4 x 100, 3 x 25, 4 x 5 and 4 x 1, which makes 15 pieces; 1499 adds two $500 chips for
  // 17.
  EXPECT_EQ(Pieces(499, kField, *s).size(), 15u);
  EXPECT_EQ(Pieces(1499, kPasslineOdds, *s).size(), 17u);
  // Lay and buy markers are there with a point on, while the place bet below has no marker at all.
  EXPECT_EQ(Pieces(10, kLayBet4, *s), (std::vector<int>{kPiece5, kPiece5, kPieceLay}));
  EXPECT_EQ(Pieces(5, kBuyBet4 + 2, *s), (std::vector<int>{kPiece5, kPieceBuy}));
  EXPECT_EQ(Pieces(5, kPlaceWin4, *s), (std::vector<int>{kPiece5}));
  EXPECT_TRUE(Pieces(0, kField, *s).empty());
}

TEST_F(Chips, WorkingMarkersShowOnTheComeOutOnly) {
  s->point = 0;
  s->workingBuy = 1;
  s->workingPlace = 0;
  s->workingHardways = 1;
  EXPECT_EQ(Pieces(5, kBuyBet4, *s).back(), kPieceOn);
  EXPECT_EQ(Pieces(5, kPlaceWin4, *s).back(), kPieceOff);
  EXPECT_EQ(Pieces(5, kHardway8, *s).back(), kPieceOn);
  EXPECT_EQ(Pieces(5, kComePointOdds4, *s).back(), kPieceOff);

  // With the option off, a buy bet falls back to its buy marker and a place bet loses its marker,
  // leaving the single chip.
  SetCrapsOption(kCfgOnOffMarker, 0);
  EXPECT_EQ(Pieces(5, kBuyBet4, *s).back(), kPieceBuy);
  EXPECT_EQ(Pieces(5, kPlaceWin4, *s).size(), 1u);
  // The option is turned on again so that only the cleared flag can hide the markers in the last
  // check.
  SetCrapsOption(kCfgOnOffMarker, 1);
  showWorkingMarkers = 0;
  EXPECT_EQ(Pieces(5, kBuyBet4, *s).back(), kPieceBuy);
}

TEST_F(Chips, DrawnStackKeepsItsHeightAndEraseClearsIt) {
  s->point = 4;
  s->stake[kField] = 37.5f;
  DrawAllChipStacks(0);
  const ChipSpot& spot = chipSpot[kField];
  EXPECT_EQ(spot.height, 6);
  // Bottom piece ($25) centred at the spot, the top one (fraction) 15 above.
  EXPECT_EQ(Shown(spot.x, spot.y + 6), kChipColour[2]);
  // Six pieces put the top one 5 x 3 = 15 above the bottom one; the 8 is half the height of a
  // piece, and 1 steps inside its edge.
  EXPECT_EQ(Shown(spot.x, spot.y - 8 - 15 + 1), kFractionColour);

  int height = 0;
  EraseChipStack(s->stake, kField, &height);
  EXPECT_EQ(height, 6);  // five whole chips and room for one more piece
  EXPECT_EQ(Shown(spot.x, spot.y), kTableColour);
  EXPECT_EQ(Shown(spot.x, spot.y - 8 - 15 + 1), kTableColour);
}

TEST_F(Chips, VeryTallStacksDrawWithoutReadingPastTheJitter) {
  // A winnings pile stack of 9999.99 has 35 pieces.
  DrawChipStack(9999.99f, 410, 200, kSpotCount);
  // The count is 19 x 500, 15 pieces for 499 and the fraction chip, so the top piece lies 34 steps
  // up. The jitter table has 29 entries, so the last six pieces use it from the start again.
  EXPECT_EQ(Shown(410, 200 - 8 - 3 * 34 + 2), kFractionColour);
}

TEST_F(Chips, SelectorFallsToACoveredChip) {
  struct Case {
    double money;
    float totalBet;
    int chosen;
    int expected;
  };
  const Case cases[] = {
      {60, 0, 4, 2},         // $500 chosen, free 60: $25
      {0.5, 0, 1, kNoChip},  // nothing covered
      {600, 0, 4, 4},        // covered: stays
      {3000, 2990, 3, 1},    // free 10: $5
      {400, 0, kNoChip, 3},  // none becomes the largest covered below $500
      {600, 0, kNoChip, kNoChip},
      {100, 0, 0, 0},  // a smaller chip is never raised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    s->money = c.money;
    s->totalBet = c.totalBet;
    SetChip(s, c.chosen);
    SelectAffordableChip();
    EXPECT_EQ(s->chipIndex, c.expected);
    // kNoChip is no index into the chip values, so its expected value of 0 is given separately.
    const int value = c.expected == kNoChip ? 0 : craps_layout::kChipValues[c.expected];
    EXPECT_EQ(s->chipValue, value);
    EXPECT_EQ(s->negChipValue, -value);
  }
}

TEST_F(Chips, SelectorHighlightMovesWithTheChip) {
  s->money = 1000;
  SetChip(s, 4);
  SelectAffordableChip();
  const auto& at500 = craps_layout::kSelectorPlace[4];
  EXPECT_EQ(Shown(at500.x + 1, at500.y + 1), kHighlightColour);
  // The balance of 30 no longer covers $500, so the highlight must leave slot 4 and appear on the
  // $25 chip in slot 2.
  s->money = 30;
  SelectAffordableChip();
  const auto& at25 = craps_layout::kSelectorPlace[2];
  EXPECT_EQ(Shown(at500.x + 1, at500.y + 1), kTableColour);
  EXPECT_EQ(Shown(at25.x + 1, at25.y + 1), kHighlightColour);
  EraseChipSelector();
  EXPECT_EQ(Shown(at25.x + 1, at25.y + 1), kTableColour);
}

TEST_F(Chips, FlyingStackIsRenderedIntoItsBitmap) {
  EXPECT_EQ(RenderStackSprite(&flyingChipDib, 0, 1, 0), 0);
  // 30.5 is one $25 chip, one $5 chip and the fraction chip.
  EXPECT_EQ(RenderStackSprite(&flyingChipDib, 30.5f, 1, 0), 3);
  // The bottom piece covers rows 45 to 60 and the next one, 3 higher, ends at row 57. Row 59
  // therefore shows the bottom chip alone.
  const uint8_t* bottom = flyingChipDib.PixelAddress(12, 45 + 14);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(*bottom, kChipColour[2]);
  // Three pieces reach up only to row 39, so the corner must still hold the key colour.
  EXPECT_EQ(*flyingChipDib.PixelAddress(0, 0), kKeyColour);
}

}  // namespace
}  // namespace craps_test
