// The Roulette sheet as the generator draws it: the pile chips.
#include <gtest/gtest.h>

#include <string>

#include "games/roulette/roulette_piles.h"
#include "tools/resource_registry.h"
#include "tools/table_sheet.h"

namespace resources {
namespace {

const ResourceSet& RouletteSet() {
  for (const ResourceSet& set : RegisteredResourceSets())
    if (std::string(set.name) == "roulette") return set;
  ADD_FAILURE() << "no roulette resources";
  return RegisteredResourceSets().front();
}

class RouletteSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const ResourceSet& set = RouletteSet();
    sheet_ = new TableSheet(set.sheet.width, set.sheet.height, set.sheet.draw);
  }
  static void TearDownTestSuite() { delete sheet_; }
  static TableSheet* sheet_;
};
TableSheet* RouletteSheet::sheet_ = nullptr;

// The 3 x 5 digits a chip's face shows, row by row, left bit first.
constexpr int kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Whether the value's digits stand somewhere in the cell, drawn in one
// colour on a face of other colours.
bool ShowsValue(const Canvas& c, const sheet_layout::Rect& cell, int value) {
  const std::string text = std::to_string(value);
  const int width = static_cast<int>(text.size()) * 4 - 1;
  for (int top = cell.y; top + 5 <= cell.y + cell.h; ++top) {
    for (int left = cell.x; left + width <= cell.x + cell.w; ++left) {
      const uint8_t ink = c.At(left + (text[0] == '1' ? 1 : 0), top);
      bool all = true;
      for (int y = 0; y < 5 && all; ++y) {
        for (int x = 0; x < width && all; ++x) {
          const int digit = x / 4, column = x % 4;
          const bool lit = column < 3 && (kDigits[text[digit] - '0'][y] & (4 >> column));
          all = lit == (c.At(left + x, top + y) == ink);
        }
      }
      if (all) return true;
    }
  }
  return false;
}

TEST_F(RouletteSheet, EachPileChipShowsItsValue) {
  for (int chip = 0; chip < 5; ++chip) {
    const int value = static_cast<int>(roulette::kChipValues[chip]);
    EXPECT_TRUE(ShowsValue(sheet_->canvas, roulette::kChipSprites[chip], value)) << "$" << value;
  }
}

}  // namespace
}  // namespace resources
