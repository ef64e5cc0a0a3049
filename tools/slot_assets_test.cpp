#include "tools/slot_assets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "games/slot/slot_layout.h"
#include "tools/table_sheet.h"

namespace resources {
namespace {

namespace L = slot_layout;

struct Named {
  std::string name;
  L::Rect r;
};

// Every picture the machine draws from the sheet, by name (the decimal point
// and the two dot colours are pixels of the digits, on purpose).
std::vector<Named> Sprites() {
  std::vector<Named> s = {
      {"font", L::kStatusFont.Strip()},
      {"meter", L::kMeter},
      {"digits", {463, 557, 70, 9}},
      {"quarter lamp", {L::kQuarterLamp.x, L::kQuarterLamp.y, L::kLamp.w, L::kLamp.h}},
      {"five lamp", {L::kFiveLamp.x, L::kFiveLamp.y, L::kLamp.w, L::kLamp.h}},
      {"lit title", {L::kLitTitle.x, L::kLitTitle.y, L::kTitle.w, L::kTitle.h}},
      {"lever at rest", L::kLeverAtRest},
      {"lever half", L::kLeverHalf},
      {"lever down", L::kLeverDown},
  };
  // clang-format off
  for (int f = 0; f < L::kSpinPictures; ++f) s.push_back({"spin " + std::to_string(f), L::SpinPicture(f)});
  for (int stop = 0; stop < 22; ++stop) s.push_back({"stop " + std::to_string(stop), L::StopPicture(stop)});
  for (int k = 0; k < L::kCoinPictures; ++k) s.push_back({"coin " + std::to_string(k), L::CoinPicture(k)});
  for (int k = 0; k < L::kCoinSlotPictures; ++k) s.push_back({"slot " + std::to_string(k), L::CoinSlotPicture(k)});
  // clang-format on
  for (int code = 1; code <= 9; ++code) {
    for (bool right : {false, true}) {
      const L::Point at = L::LitPayRow(code, right);
      s.push_back({"row " + std::to_string(code) + (right ? " right" : " left"),
                   {at.x, at.y, L::kPayRowWidth, L::kPayRowHeight}});
    }
  }
  for (int k = 0; k < 3; ++k) {
    s.push_back(
        {"column " + std::to_string(k + 1),
         {L::kLitBetColumn[k].x, L::kLitBetColumn[k].y, L::kBetColumn[k].w, L::kBetColumn[k].h}});
  }
  for (const auto& b : L::kButtons) {
    for (int look = 0; look < 3; ++look) {
      if (b.look[look].x >= 0) {
        s.push_back({std::string(b.label) + " look " + std::to_string(look),
                     {b.look[look].x, b.look[look].y, b.scene.w, b.scene.h}});
      }
    }
  }
  return s;
}

bool Apart(L::Rect a, L::Rect b) {
  return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

TEST(SlotLayout, SpritesLieInTheSheetOffTheTableAndApart) {
  const std::vector<Named> sprites = Sprites();
  for (size_t i = 0; i < sprites.size(); ++i) {
    const L::Rect r = sprites[i].r;
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= L::kSheetWidth && r.y + r.h <= L::kSheetHeight)
        << sprites[i].name;
    EXPECT_TRUE(Apart(r, L::kTable)) << sprites[i].name;
    for (size_t j = i + 1; j < sprites.size(); ++j) {
      EXPECT_TRUE(Apart(r, sprites[j].r)) << sprites[i].name << " and " << sprites[j].name;
    }
  }
}

class SlotSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sheet_ = new TableSheet(L::kSheetWidth, L::kSheetHeight, DrawSlotSheet);
  }
  static void TearDownTestSuite() { delete sheet_; }
  static uint8_t At(L::Point p) { return sheet_->canvas.At(p.x, p.y); }
  static TableSheet* sheet_;
};
TableSheet* SlotSheet::sheet_ = nullptr;

TEST_F(SlotSheet, TheColoursTheMachineReadsAreWhereItReadsThem) {
  const uint8_t key = sheet_->colours.key;
  EXPECT_EQ(At(L::kTransparentPoint), key);
  EXPECT_EQ(At(L::kStatusFont.KeyPoint()), key);
  const uint8_t lit = At(L::kLitDot), unlit = At(L::kUnlitDot), animation = At(L::kAnimationDot);
  EXPECT_NE(lit, unlit);
  EXPECT_NE(animation, unlit);
  EXPECT_NE(lit, key);
  EXPECT_NE(animation, key);
  // The decimal point is a lit dot of the 8's left stroke.
  for (int dy = 0; dy < L::kDecimalPoint.h; ++dy) {
    EXPECT_EQ(At({L::kDecimalPoint.x, L::kDecimalPoint.y + dy}), lit);
  }
}

TEST_F(SlotSheet, TheBalanceBoxSitsOnTheMoneyPanel) {
  // Around the balance's dark box, on every side, the table shows the
  // panel's fill, not the wall behind it.
  const uint8_t panel = sheet_->colours.grey.At(0.1);
  const L::Rect b = L::kBalance;
  const int midY = b.y + b.h / 2, midX = b.x + b.w / 2;
  for (const L::Point p : {L::Point{b.x - 6, midY}, L::Point{b.x + b.w + 6, midY},
                           L::Point{midX, b.y - 5}, L::Point{midX, b.y + b.h + 5}}) {
    EXPECT_EQ(At(p), panel) << p.x << "," << p.y;
  }
  // The Insert buttons stand on the same panel, centred over the box.
  for (int i = 0; i < 5; ++i) {
    const L::Rect in = L::InsertScene(i);
    EXPECT_EQ(in.x + in.w / 2, midX) << i;
    EXPECT_EQ(At({in.x - 4, in.y + in.h / 2}), panel) << i;
  }
}

TEST_F(SlotSheet, StopPicturesDifferWhereTheStripDiffers) {
  // A stop's picture shows its symbol on the pay line: a blank stop and a
  // picture stop never look alike.
  const auto& c = sheet_->canvas;
  const auto same = [&](int a, int b) {
    const L::Rect ra = L::StopPicture(a), rb = L::StopPicture(b);
    for (int y = 0; y < ra.h; ++y) {
      for (int x = 0; x < ra.w; ++x) {
        if (c.At(ra.x + x, ra.y + y) != c.At(rb.x + x, rb.y + y)) return false;
      }
    }
    return true;
  };
  EXPECT_FALSE(same(0, 1));
  EXPECT_FALSE(same(6, 18));  // the star and the seven
}

TEST(SlotLayout, ButtonsAreLabelledWithTheirNames) {
  // The machine's buttons carry their names as written (Help, Cash out, ...);
  // the Insert and machine buttons their amounts.
  const std::map<int, std::string> names = {
      {2, "Help"},   {3, "Options"}, {4, "$1"},       {5, "$5"},       {6, "$25"},
      {7, "$100"},   {8, "$500"},    {9, "Cash out"}, {10, "Bet one"}, {11, "Spin"},
      {12, "Bet 3"}, {13, "$0.25"},  {14, "$1"},      {15, "$5"},      {17, "Quit"},
  };
  for (const auto& b : L::kButtons) {
    if (b.kind == L::kHotSpot) continue;
    ASSERT_TRUE(names.count(b.id)) << b.id;
    EXPECT_EQ(b.label, names.at(b.id)) << b.id;
  }
}

TEST(SlotButtonMap, EachButtonIsUnderItsCentre) {
  const Canvas map = MakeButtonMap(SlotButtonAreas());
  for (const auto& b : L::kButtons) {
    EXPECT_EQ(map.At((b.scene.x + b.scene.w / 2) / 2, (b.scene.y + b.scene.h / 2) / 2), b.id)
        << b.label;
  }
}

}  // namespace
}  // namespace resources
