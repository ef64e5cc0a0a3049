#include "shell/card_table/card_table_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace card_table {
namespace {

constexpr std::array<ButtonLayout, 4> kRows{{
    {3, kOpaque, "Deal", "DEAL", {0, 0, 10, 10}, {kNoLook, kNoLook, kNoLook}},
    {1, kHotSpot, nullptr, "", {0, 0, 10, 10}, {kNoLook, kNoLook, kNoLook}},
    {5, kKeyed, "Beyond the table", "", {0, 0, 10, 10}, {kNoLook, kNoLook, kNoLook}},
    {-1, kKeyed, "No id", "", {0, 0, 10, 10}, {kNoLook, kNoLook, kNoLook}},
}};

TEST(CardTableLayoutTest, HoverTextsStandAtTheirIdsAndRowsOutsideAreLeftOut) {
  constexpr std::array<const char*, 5> texts = HoverTextsById<5>(kRows);
  EXPECT_STREQ(texts[3], "Deal");
  // A button without a text, ids without a button, and the rows outside
  // 0..4 give no text.
  for (int id : {0, 1, 2, 4}) EXPECT_EQ(texts[id], nullptr) << id;
}

}  // namespace
}  // namespace card_table
