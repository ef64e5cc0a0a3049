/*
 * Checks the packing of mouse points, key bits and held buttons into message parameters, and the
 * choice of message for a button press. The helpers are pure functions, so the tests need no
 * window or backend and simply compare results with values worked out by hand.
 */
#include "platform/input_encoding.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::detail;

TEST(InputEncoding, PointsAndKeyBitsPackAsTheGamesUnpackThem) {
  EXPECT_EQ(PointParam(0, 0), 0);
  EXPECT_EQ(PointParam(639, 479), (479 << 16) | 639);
  // A negative x must not borrow from y: -1 fills the low word with 0xFFFF, and the next line
  // finds y still 5.
  EXPECT_EQ(PointParam(-1, 5) & 0xFFFF, 0xFFFF);  // x stays in the low word
  EXPECT_EQ(PointParam(-1, 5) >> 16, 5);
  EXPECT_EQ(KeyParam(false, false), 1);
  EXPECT_EQ(KeyParam(true, false), 1 | (1 << 30));
  // A release sets bit 31 and also bit 30, on top of the repeat count of 1.
  EXPECT_EQ(KeyParam(false, true), 0xC0000001);
  HeldInput held;
  held.left = held.control = true;
  EXPECT_EQ(MouseFlags(held), static_cast<WPARAM>(MK_LBUTTON | MK_CONTROL));
}

TEST(InputEncoding, EverySecondQuickLeftPressIsADoubleClickForClassesThatAsk) {
  // Left presses 1 to 4 alternate between single and double. The remaining rows show that a class
  // that doesn't ask, a release, or another button gets no double click.
  const struct {
    MouseButton button;
    bool down;
    int clicks;
    bool wantsDouble;
    UINT message;
  } cases[] = {
      {MouseButton::Left, true, 1, true, WM_LBUTTONDOWN},
      {MouseButton::Left, true, 2, true, WM_LBUTTONDBLCLK},
      {MouseButton::Left, true, 3, true, WM_LBUTTONDOWN},
      {MouseButton::Left, true, 4, true, WM_LBUTTONDBLCLK},
      {MouseButton::Left, true, 2, false, WM_LBUTTONDOWN},
      {MouseButton::Left, false, 2, true, WM_LBUTTONUP},
      {MouseButton::Right, true, 2, true, WM_RBUTTONDOWN},
      {MouseButton::Right, false, 1, true, WM_RBUTTONUP},
      {MouseButton::Middle, true, 1, true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MouseButtonMessage(c.button, c.down, c.clicks, c.wantsDouble), c.message)
        << "clicks " << c.clicks;
  }
}

}  // namespace
