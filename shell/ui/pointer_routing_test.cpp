// Each pointer message reaches its own action with the button and the left
// button's state; a forced press is the press and release of one button.
#include "shell/ui/pointer_routing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/ui/button_table.h"

namespace {

// Outlives a single test, so each test clears it before it records.
std::vector<std::string> calls;
void Note(const char* what, int id) {
  calls.push_back(std::string(what) + " " + std::to_string(id));
}

// Lambdas without captures convert to the plain function pointers PointerActions holds, so they
// can only log through a global.
constexpr PointerActions kAll = {
    [](int id, bool held) { Note(held ? "move held" : "move", id); },
    [](int id) { Note("left down", id); },
    [](int id) { Note("left up", id); },
    [](int id) { Note("right down", id); },
    [](int id) { Note("right up", id); },
};

TEST(PointerRouting, EachMessageReachesItsActionAndNoOther) {
  const struct {
    int message, keyState;
    std::vector<std::string> want;
  } cases[] = {
      {WM_MOUSEMOVE, 0, {"move 7"}},
      {WM_MOUSEMOVE, MK_LBUTTON, {"move held 7"}},
      {WM_LBUTTONDOWN, MK_LBUTTON, {"left down 7"}},
      {WM_LBUTTONUP, 0, {"left up 7"}},
      {WM_RBUTTONDOWN, 0, {"right down 7"}},
      {WM_RBUTTONUP, 0, {"right up 7"}},
      {WM_KEYDOWN, 0, {}},
      {kLeftClick, 0, {}},  // a forced press's code is no pointer message
  };
  for (const auto& c : cases) {
    calls.clear();
    RoutePointer(kAll, 7, c.message, c.keyState);
    // Comparing the whole list also catches an extra call: WM_KEYDOWN must leave it empty, not
    // merely without a wrong entry.
    EXPECT_EQ(calls, c.want) << c.message;
  }
}

TEST(PointerRouting, AForcedPressIsTheDownAndUpOfOneButton) {
  calls.clear();
  PressForcedButton(kAll, 4, kRightClick);
  PressForcedButton(kAll, 5, kLeftClick);
  // 0 stands for a code other than kRightClick and still gives a left press.
  PressForcedButton(kAll, 6, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"right down 4", "right up 4", "left down 5",
                                             "left up 5", "left down 6", "left up 6"}));
}

TEST(PointerRouting, AnActionLeftOutDoesNothing) {
  calls.clear();
  // The other four actions keep their null default.
  const PointerActions leftOnly = {.leftUp = kAll.leftUp};
  // Of the five messages only WM_LBUTTONUP adds an entry, "left up 2". The forced right press then
  // adds nothing, and the left one drops its down and adds "left up 3".
  for (int message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}) {
    RoutePointer(leftOnly, 2, message, MK_LBUTTON);
  }
  PressForcedButton(leftOnly, 3, kRightClick);
  PressForcedButton(leftOnly, 3, kLeftClick);
  EXPECT_EQ(calls, (std::vector<std::string>{"left up 2", "left up 3"}));
}

}  // namespace
