#include "shell/ui/button_layout.h"

#include <gtest/gtest.h>

#include <array>

namespace button_layout {
namespace {

constexpr std::array<ButtonLayout, 4> kRows{{
    {3, kOpaque, "DEAL", {0, 0, 10, 10}, {kNoLook, kNoLook, kNoLook}, "Deal"},
    {1, kHotSpot, "", {0, 0, 10, 10}, {kNoLook, kNoLook, kNoLook}},
    {5, kKeyed, "", {0, 0, 10, 10}, {kNoLook, kNoLook, kNoLook}, "Beyond the table"},
    {-1, kKeyed, "", {0, 0, 10, 10}, {kNoLook, kNoLook, kNoLook}, "No id"},
}};

TEST(ButtonLayoutTest, HoverTextsStandAtTheirIdsAndRowsOutsideAreLeftOut) {
  constexpr std::array<const char*, 5> texts = HoverTextsById<5>(kRows);
  EXPECT_STREQ(texts[3], "Deal");
  // A button without a text, ids without a button, and the rows outside
  // 0..4 give no text.
  for (int id : {0, 1, 2, 4}) EXPECT_EQ(texts[id], nullptr) << id;
  // The lookup by id gives the same, and nothing for an id past either end.
  EXPECT_STREQ(HoverTextOf(texts, 3), "Deal");
  for (int id : {-1, 1, 5, 1000}) EXPECT_EQ(HoverTextOf(texts, id), nullptr) << id;
}

TEST(ButtonLayoutTest, FindButtonFindsARowByIdAndNothingElse) {
  EXPECT_EQ(FindButton(kRows, 5), &kRows[2]);
  EXPECT_EQ(FindButton(kRows, 2), nullptr);
}

}  // namespace
}  // namespace button_layout
