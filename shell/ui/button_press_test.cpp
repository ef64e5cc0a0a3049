// Following a press: held while down, counted only when released over the
// held button while it is still enabled; the mouse messages reach the game's
// handler unless a replay blocks input.
#include "shell/ui/button_press.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "shell/ui/ui_test_support.h"
#include "shell/ui/button_table.h"

namespace {

using namespace ui_test;

std::vector<int> handled;
void Handler(int x, int y, int message, int, int) {
  handled.insert(handled.end(), {x, y, message});
}
int blocked = 0;
int Blocked() { return blocked; }

class ButtonPressTest : public UiSheet {
 protected:
  void SetUp() override {
    UiSheet::SetUp();
    for (int id = 0; id < 3; ++id)
      table_[id] = {
          kButtonOpaque, 20 * id, 0, {{-1, -1}, {100, 490}, {120, 490}}, 10, 10, 1, 0, -1};
    buttonForm = ButtonTableForm{};
    buttonForm.table = table_;
    buttonForm.size = 3;
    buttonForm.inputHandler = Handler;
    buttonForm.inputBlocked = Blocked;
    hoverButton = 0;
    handled.clear();
    blocked = 0;
  }
  ButtonEntry table_[3];
};

TEST_F(ButtonPressTest, APressCountsOnlyReleasedOverTheHeldEnabledButton) {
  int held = 0;
  ASSERT_TRUE(HoldButton(&held, 1));
  EXPECT_EQ(held, 1);
  EXPECT_EQ(table_[1].drawn, 2);
  EXPECT_FALSE(ReleaseHeldButton(&held, 2));  // released elsewhere: drawn normal again
  EXPECT_EQ(held, 0);
  EXPECT_EQ(table_[1].drawn, 1);

  ASSERT_TRUE(HoldButton(&held, 1));
  table_[1].enabled = 0;  // disabled while held
  EXPECT_FALSE(ReleaseHeldButton(&held, 1));
  EXPECT_EQ(table_[1].drawn, 0);
  EXPECT_FALSE(HoldButton(&held, 1));

  ASSERT_TRUE(HoldButton(&held, 2));
  FollowPointer(held, 0, true, nullptr);  // dragged off: normal look
  EXPECT_EQ(table_[2].drawn, 1);
  FollowPointer(held, 2, true, nullptr);  // back over it
  EXPECT_EQ(table_[2].drawn, 2);
  EXPECT_EQ(hoverButton, 2);
  EXPECT_TRUE(ReleaseHeldButton(&held, 2));
}

// A forced press holds its button without drawing it pressed; the variant
// for enabled buttons only holds nothing for a disabled one, whose release
// then leaves its look alone.
TEST_F(ButtonPressTest, AForcedPressIsTheReleaseAlone) {
  struct Case {
    const char* what;
    void (*hold)(int*, int);
    int enabled;
    int held;        // after the hold
    bool counts;     // the release counts
    int drawnAfter;  // the look drawn last after the release
  } cases[] = {
      {"any button, enabled", HoldForcedButton, 1, 1, true, -1},
      {"any button, disabled: drawn normal again", HoldForcedButton, 0, 1, false, 0},
      {"enabled only, enabled", HoldForcedEnabledButton, 1, 1, true, -1},
      {"enabled only, disabled: nothing held or drawn", HoldForcedEnabledButton, 0, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table_[1].enabled = c.enabled;
    table_[1].drawn = -1;
    int held = 2;  // a button held by the mouse gives way
    c.hold(&held, 1);
    EXPECT_EQ(held, c.held);
    EXPECT_EQ(table_[1].drawn, -1) << "no pressed look";
    EXPECT_EQ(ReleaseHeldButton(&held, 1), c.counts);
    EXPECT_EQ(held, 0);
    EXPECT_EQ(table_[1].drawn, c.drawnAfter);
  }
}

TEST_F(ButtonPressTest, MouseMessagesGoToTheHandlerUnlessBlocked) {
  EXPECT_TRUE(RouteMouseMessage(WM_LBUTTONUP, 0, (30 << 16) | 12));
  EXPECT_EQ(handled, (std::vector<int>{12, 30, static_cast<int>(WM_LBUTTONUP)}));
  blocked = 1;
  EXPECT_TRUE(RouteMouseMessage(WM_RBUTTONDOWN, 0, 0));
  EXPECT_EQ(handled.size(), 3u);
  EXPECT_FALSE(RouteMouseMessage(WM_KEYUP, 0, 0));
}

struct Laid {
  int id, kind;
  // clang-format off
  struct { int x, y, w, h; } scene;
  struct { int x, y; } look[3];
  // clang-format on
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
