// The button table: looks drawn only when they change, hot spots never drawn,
// the enabling ranges, the cursor, and ids outside the table as no button.
#include "shell/ui/button_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/platform.h"
#include "shell/ui/ui_test_support.h"

namespace {

using namespace ui_test;

ButtonEntry Sprite(int kind, int x, int y, int enabled) {
  // look 0 shows the table, look 1 sprite A, look 2 sprite B
  return {kind, x, y, {{-1, -1}, {100, 490}, {120, 490}}, 10, 10, enabled, 0, -1};
}

class ButtonTableTest : public UiSheet {
 protected:
  void SetUp() override {
    UiSheet::SetUp();
    table_.assign(12, Sprite(kButtonOpaque, 0, 0, 0));
    table_[0] = Sprite(kButtonHotSpot, 0, 0, 0);
    for (int id = 1; id < 12; ++id) table_[id].x = 20 * id;
    table_[2].kind = kButtonHotSpot;
    table_[3].kind = kButtonKeyed;
    buttonForm = ButtonTableForm{};
    buttonForm.table = table_.data();
    buttonForm.size = static_cast<int>(table_.size());
    hoverButton = 0;
    Forget();
  }
  std::vector<ButtonEntry> table_;
};

TEST_F(ButtonTableTest, DrawsEachLookOnceAndHotSpotsNever) {
  DrawButton(&sheetDib, 1, 1);
  EXPECT_EQ(Shown(20, 0), kKey);  // opaque: the key pixel is copied too
  EXPECT_EQ(Shown(25, 5), kSpriteA);
  EXPECT_EQ(table_[1].drawn, 1);
  Forget();
  DrawButton(&sheetDib, 1, 1);
  EXPECT_EQ(Drawn(), 0);

  DrawButton(&sheetDib, 1, 0);  // look 0 has no sprite: the table picture comes back
  EXPECT_EQ(Shown(25, 5), kTable);
  EXPECT_EQ(table_[1].drawn, 0);

  DrawButton(&sheetDib, 3, 2);  // keyed: the table shows through the key pixel
  EXPECT_EQ(Shown(60, 0), kTable);
  EXPECT_EQ(Shown(65, 5), kSpriteB);

  Forget();
  DrawButton(&sheetDib, 2, 1);
  EXPECT_EQ(Drawn(), 0);
  EXPECT_EQ(table_[2].drawn, -1);
  table_[4].kind = 7;  // an unknown kind draws nothing but takes the look
  DrawButton(&sheetDib, 4, 1);
  EXPECT_EQ(Drawn(), 0);
  EXPECT_EQ(table_[4].drawn, 1);
  for (int id : {-1, 12, 13, INT_MIN, INT_MAX}) DrawButton(&sheetDib, id, 1);
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(ButtonTableTest, RedrawDrawsOnlyChangedLooks) {
  table_[5].enabled = 1;
  RedrawButtons();
  EXPECT_EQ(Shown(105, 5), kSpriteA);
  EXPECT_EQ(Shown(125, 5), kTable);  // disabled chip shows the table underneath
  EXPECT_GT(Drawn(), 0);
  Forget();
  RedrawButtons();
  EXPECT_EQ(Drawn(), 0);
  table_[5].enabled = 0;
  RedrawButtons();
  EXPECT_EQ(Shown(105, 5), kTable);
}

TEST_F(ButtonTableTest, RangesSetOnlyTheirIds) {
  struct Case {
    void (*call)();
    int32_t start;
    int first, last;  // ids that change
    int32_t want;
  };
  const Case cases[] = {
      {DisableChipButtons, 1, 5, 9, 0},
      {DisableBetButtons, 1, 5, 11, 0},
      {DisableTableButtons, 1, 10, 11, 0},
      {EnableTableButtons, 0, 10, 11, 1},
  };
  for (const Case& c : cases) {
    for (ButtonEntry& b : table_) b.enabled = c.start;
    c.call();
    for (int id = 0; id < 12; ++id) {
      const bool inRange = id >= c.first && id <= c.last;
      EXPECT_EQ(table_[id].enabled, inRange ? c.want : c.start) << "id " << id;
    }
  }
  EXPECT_EQ(Drawn(), 0);  // nothing is redrawn
}

TEST_F(ButtonTableTest, SingleIdsAndRangesSetTheFlagAloneAndSkipIdsOutsideTheTable) {
  for (ButtonEntry& b : table_) b.enabled = 1;
  DisableButtonRange(9, 14);  // runs past the table's end
  DisableButtonRange(-3, 0);  // starts before it
  for (int id = 0; id < 12; ++id) EXPECT_EQ(table_[id].enabled, id >= 1 && id < 9 ? 1 : 0) << id;
  SetButtonEnabled(10, true);
  SetButtonEnabled(4, false);
  for (int id : {-1, 12, INT_MAX}) SetButtonEnabled(id, true);
  EXPECT_EQ(table_[10].enabled, 1);
  EXPECT_EQ(table_[4].enabled, 0);
  EXPECT_EQ(table_[11].enabled, 0);
  EXPECT_EQ(Drawn(), 0);  // nothing is redrawn
}

TEST_F(ButtonTableTest, IdsOutsideTheTableAreNoButton) {
  for (ButtonEntry& b : table_) b.enabled = 1;
  for (int id : {-1, 12, 100, INT_MIN, INT_MAX}) {
    EXPECT_EQ(IsButtonEnabled(id), 0) << id;
    EnableButton(id);  // must not write outside the table
    hoverButton = 1;
    UpdateCursor();
    EXPECT_EQ(platform::CurrentCursorId(), IDC_HAND);  // resource 106 is the hand
    hoverButton = id;
    UpdateCursor();
    EXPECT_EQ(platform::CurrentCursorId(), IDC_ARROW) << id;
  }
  table_[1].enabled = 0;
  hoverButton = 1;
  UpdateCursor();
  EXPECT_EQ(platform::CurrentCursorId(), IDC_ARROW);

  buttonForm.table = nullptr;  // no table at all
  EXPECT_EQ(IsButtonEnabled(1), 0);
  EnableButton(1);
}

struct Press {
  int x, y, code, keys, id;
};
std::vector<Press> presses;
int blocked = 0;

TEST_F(ButtonTableTest, KeysPressUnlessAReplayRunsWhichStillPresses) {
  presses.clear();
  buttonForm.inputHandler = [](int x, int y, int code, int keys, int id) {
    presses.push_back({x, y, code, keys, id});
  };
  buttonForm.inputBlocked = [] { return blocked; };
  blocked = 0;
  PressButtonKey(7, 2);
  blocked = 1;
  PressButtonKey(8, 1);
  ReplayButton(9);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0].code, 2);
  EXPECT_EQ(presses[0].id, 7);
  EXPECT_EQ(presses[1].code, 1);
  EXPECT_EQ(presses[1].id, 9);
  for (const Press& p : presses) {
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.keys, 0);
  }
}

}  // namespace
