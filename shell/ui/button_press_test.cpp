// A mouse button's press: held only on an enabled button, acted on only when
// released over it still enabled, the held look following the pointer, and
// the hover text of an enabled button entered; and a table filled from a
// layout.
#include "shell/ui/button_press.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "shell/graphics/ui_test_sheet.h"

namespace {

using namespace ui_test;

ButtonEntry Sprite(int x, int enabled) {
  return {kButtonOpaque, x, 0, {{-1, -1}, {100, 490}, {120, 490}}, 10, 10, enabled, 0, -1};
}

const char* Text(int id) { return id == 1 ? "One" : id == 2 ? "Three" : nullptr; }

// Glyph columns on the status line.
int StatusColumns() { return ColumnsOf(kGlyph, 0, 470, 640); }

class ButtonPressTest : public UiSheet {
 protected:
  void SetUp() override {
    UiSheet::SetUp();
    table_ = {Sprite(0, 0), Sprite(20, 1), Sprite(40, 0)};
    buttonForm = ButtonTableForm{};
    buttonForm.table = table_.data();
    buttonForm.size = static_cast<int>(table_.size());
    hoverButton = 0;
  }
  void TearDown() override {
    buttonForm = ButtonTableForm{};
    UiSheet::TearDown();
  }
  std::array<ButtonEntry, 3> table_;
};

TEST_F(ButtonPressTest, OnlyAReleaseOverTheSameEnabledButtonActs) {
  int held = 0;
  EXPECT_FALSE(HoldButton(&held, 2));  // disabled
  EXPECT_EQ(held, 0);
  ASSERT_TRUE(HoldButton(&held, 1));
  EXPECT_EQ(Shown(25, 5), kSpriteB);  // pressed look
  EXPECT_FALSE(ReleaseHeldButton(&held, 2));  // released elsewhere
  EXPECT_EQ(held, 0);
  EXPECT_EQ(Shown(25, 5), kSpriteA);  // back to its enabled look

  ASSERT_TRUE(HoldButton(&held, 1));
  table_[1].enabled = 0;  // disabled while held
  EXPECT_FALSE(ReleaseHeldButton(&held, 1));
  EXPECT_EQ(Shown(25, 5), kTable);

  table_[1].enabled = 1;
  ASSERT_TRUE(HoldButton(&held, 1));
  EXPECT_TRUE(ReleaseHeldButton(&held, 1));
  EXPECT_FALSE(ReleaseHeldButton(&held, 1));  // nothing held any more
}

TEST_F(ButtonPressTest, PointerMovesFollowTheHeldButtonAndNameEnabledOnes) {
  int held = 0;
  ASSERT_TRUE(HoldButton(&held, 1));
  TrackPointer(held, 0, true, Text);  // off the button
  EXPECT_EQ(Shown(25, 5), kSpriteA);
  TrackPointer(held, 1, true, Text);  // back on it with the button down
  EXPECT_EQ(Shown(25, 5), kSpriteB);
  EXPECT_EQ(hoverButton, 1);
  const int one = StatusColumns();
  EXPECT_GT(one, 0);

  TrackPointer(0, 2, false, Text);  // a disabled button is not named
  EXPECT_EQ(hoverButton, 2);
  EXPECT_EQ(StatusColumns(), one);
}

struct Routed {
  int x, y, message, keyState, forcedId;
};
std::vector<Routed> routed;
int blocked = 0;

TEST(RouteMouseTest, MouseMessagesReachTheHandlerUnlessInputIsBlocked) {
  buttonForm = ButtonTableForm{};
  buttonForm.inputHandler = [](int x, int y, int message, int keyState, int forcedId) {
    routed.push_back({x, y, message, keyState, forcedId});
  };
  buttonForm.inputBlocked = [] { return blocked; };
  routed.clear();
  EXPECT_TRUE(RouteMouseToButtons(WM_LBUTTONDOWN, MK_LBUTTON, (20 << 16) | 300));
  EXPECT_TRUE(RouteMouseToButtons(WM_MOUSEMOVE, 0, (0xFFFF << 16) | 5));  // y -1 off the scene
  EXPECT_FALSE(RouteMouseToButtons(WM_KEYUP, 0, 0));
  blocked = 1;
  EXPECT_TRUE(RouteMouseToButtons(WM_RBUTTONUP, 0, 0));
  blocked = 0;
  ASSERT_EQ(routed.size(), 2u);
  EXPECT_EQ(routed[0].x, 300);
  EXPECT_EQ(routed[0].y, 20);
  EXPECT_EQ(routed[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(routed[0].keyState, MK_LBUTTON);
  EXPECT_EQ(routed[0].forcedId, 0);
  EXPECT_EQ(routed[1].y, -1);
  buttonForm = ButtonTableForm{};
}

struct Laid {
  int id, kind;
  struct { int x, y, w, h; } scene;
  struct { int x, y; } look[3];
};

TEST(FillButtonTableTest, LaidOutButtonsTakeTheirPlacesAndTheRestAreEmptyHotSpots) {
  constexpr Laid kLaid[] = {{2, kButtonKeyed, {5, 6, 7, 8}, {{-1, -1}, {1, 2}, {3, 4}}},
                            {9, kButtonOpaque, {0, 0, 1, 1}, {}}};  // outside: left out
  std::array<ButtonEntry, 4> table{};
  FillButtonTable<Laid>(table, kLaid, [](int id) { return id == 2; });
  EXPECT_EQ(table[1].kind, kButtonHotSpot);
  EXPECT_EQ(table[1].width, 0);
  EXPECT_EQ(table[1].drawn, -1);
  const ButtonEntry& b = table[2];
  EXPECT_EQ(b.kind, kButtonKeyed);
  EXPECT_EQ(b.x, 5);
  EXPECT_EQ(b.height, 8);
  EXPECT_EQ(b.source[0][0], -1);
  EXPECT_EQ(b.source[2][1], 4);
  EXPECT_EQ(b.enabled, 1);
}

}  // namespace
