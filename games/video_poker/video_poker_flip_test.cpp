// The turned card: its projection at the angles that matter and the pixels
// the texture mapper copies.
#include "games/video_poker/video_poker_flip.h"

#include <gtest/gtest.h>

#include "shell/graphics/dib.h"

namespace video_poker {
namespace {

constexpr int kBlank = 255;

class FlipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetupFlipTables();
    ASSERT_EQ(source.Create(60, 80), 1);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 60; ++x)
        *source.PixelAddress(x, y) = static_cast<uint8_t>((x + 3 * y) % 250);
    ASSERT_EQ(target.Create(200, 200), 1);
    target.Fill(0, 0, 200, 200, kBlank);
  }
  int Drawn() {
    int count = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) count += *target.PixelAddress(x, y) != kBlank;
    return count;
  }
  // The rows drawn in one column.
  int ColumnHeight(int x) {
    int rows = 0;
    for (int y = 0; y < 200; ++y) rows += *target.PixelAddress(x, y) != kBlank;
    return rows;
  }
  CDib source, target;
};

TEST_F(FlipTest, UnturnedCardIsTheSpriteAtItsPlace) {
  for (int angle : {0, 1024}) {
    target.Fill(0, 0, 200, 200, kBlank);
    Bounds box{};
    ASSERT_EQ(RotateCardSprite(&source, &target, 40, 30, 2, 3, 53, 73, 0, angle, 0, &box), 1);
    EXPECT_EQ(box.left, 40);
    EXPECT_EQ(box.top, 30);
    EXPECT_EQ(box.right, 92);
    EXPECT_EQ(box.bottom, 102);
    // The corner pixel is the sprite's; the sprite's last row and column
    // fall outside the quad.
    EXPECT_EQ(*target.PixelAddress(40, 30), *source.PixelAddress(2, 3)) << angle;
    EXPECT_EQ(Drawn(), 52 * 72) << angle;
  }
}

TEST_F(FlipTest, EdgeOnAndFromBehindNothingIsDrawn) {
  for (int angle : {256, 512}) {
    Bounds box{};
    EXPECT_EQ(RotateCardSprite(&source, &target, 40, 30, 0, 0, 53, 73, 0, angle, 0, &box), 1);
    EXPECT_EQ(Drawn(), 0) << angle;
  }
}

TEST_F(FlipTest, TurnedByAnEighthTheNearEdgeIsTallerAndTheFarEdgeShorter) {
  Bounds box{};
  ASSERT_EQ(RotateCardSprite(&source, &target, 40, 30, 0, 0, 53, 73, 0, 128, 0, &box), 1);
  EXPECT_GT(ColumnHeight(box.left + 1), 73);
  EXPECT_LT(ColumnHeight(box.right - 2), 72);
  EXPECT_LT(box.right - box.left, 52);  // seen at a slant, narrower
  EXPECT_LT(box.top, 30);
  EXPECT_GT(box.bottom, 102);
}

TEST_F(FlipTest, RefusesWhatCannotBeDrawn) {
  Bounds box{};
  EXPECT_EQ(RotateCardSprite(&source, nullptr, 0, 0, 0, 0, 53, 73, 0, 0, 0, &box), 0);
  EXPECT_EQ(RotateCardSprite(&source, &target, 0, 0, 0, 0, 0, 73, 0, 0, 0, &box), 0);
  EXPECT_EQ(RotateCardSprite(&source, &target, 0, 0, 0, 0, 53, 0, 0, 0, 0, &box), 0);
  CDib empty;
  EXPECT_EQ(RotateCardSprite(&empty, &target, 0, 0, 0, 0, 53, 73, 0, 0, 0, &box), 0);
  // Partly off the destination or the source: cut, never past either.
  EXPECT_EQ(RotateCardSprite(&source, &target, 170, -20, 30, 40, 53, 73, 0, 100, 0, &box), 1);
  EXPECT_GT(Drawn(), 0);
}

}  // namespace
}  // namespace video_poker
