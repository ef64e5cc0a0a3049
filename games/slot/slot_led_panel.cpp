// The dot-matrix panel: the scroller texts, the panel's work bitmap and the
// three win animations. An animation writes its frames into the work bitmap
// one dot (every second pixel of every second row) at a time and copies the
// bitmap into the background layer, where the picture stays until the panel
// is restored.
#include "games/slot/slot_led_panel.h"

#include <cmath>
#include <vector>

#include "games/slot/slot_layout.h"
#include "games/slot/slot_machine_view.h"
#include "games/slot/slot_options.h"
#include "shell/frame/app_setup.h"
#include "shell/graphics/palette.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/led_scroller.h"

namespace slot {

namespace layout = slot_layout;

CDib slotScrollerDib;

namespace {

// ---- frame tables ---------------------------------------------------------------

using Frames = std::vector<uint8_t>;

void Lit(Frames& f, int frame, int r, int c, uint8_t value = 1) {
  if (r < 0 || r >= kDotRows || c < 0 || c >= kDotColumns) return;
  f[static_cast<size_t>(frame) * kDotFrameBytes + r * kDotColumns + c] = value;
}

// A small diamond of 5 rows with its top at (r, c): the win's dancing figure.
void Figure(Frames& f, int frame, int r, int c, uint8_t value) {
  Lit(f, frame, r, c + 2, value);
  for (int dc = 1; dc <= 3; ++dc) Lit(f, frame, r + 1, c + dc, value);
  for (int dc = 0; dc <= 4; ++dc) Lit(f, frame, r + 2, c + dc, value);
  for (int dc = 1; dc <= 3; ++dc) Lit(f, frame, r + 3, c + dc, value);
  Lit(f, frame, r + 4, c + 2, value);
}

// A: five figures resting across rows 5 to 9, hopping one after the other
// while they drift apart and back.
Frames MakeAnimationA() {
  constexpr int kFrames = 42;
  constexpr int kHop[8] = {0, 1, 2, 3, 3, 2, 1, 0};
  Frames f(static_cast<size_t>(kFrames) * kDotFrameBytes, 0);
  for (int frame = 0; frame < kFrames; ++frame) {
    const int drift = static_cast<int>(std::lround(3 * std::sin(frame * 3.14159265 / 21)));
    for (int i = 0; i < 5; ++i) {
      const int t = frame - 1 - 8 * i;
      const int hop = t >= 0 && t < 8 ? kHop[t] : 0;
      const int c = 5 + 14 * i + (i - 2) * drift / 2;
      Figure(f, frame, 5 - hop, c, static_cast<uint8_t>(1 + i % 3));
    }
  }
  return f;
}

// B: a frame of dots that closes in on the middle and opens out again.
Frames MakeAnimationB() {
  constexpr int kFrames = 16;
  Frames f(static_cast<size_t>(kFrames) * kDotFrameBytes, 0);
  for (int frame = 0; frame < kFrames; ++frame) {
    const int k = frame < 8 ? frame : 15 - frame;
    const int top = k, bottom = kDotRows - 1 - k;
    const int left = k * 4, right = kDotColumns - 1 - k * 4;
    if (top > bottom) continue;
    for (int c = left; c <= right; ++c) {
      Lit(f, frame, top, c, 2);
      Lit(f, frame, bottom, c, 2);
    }
    for (int r = top; r <= bottom; ++r) {
      Lit(f, frame, r, left, 2);
      Lit(f, frame, r, right, 2);
    }
  }
  return f;
}

// Jackpot: diagonal stripes running across the panel, the whole panel
// flashing every sixth frame.
Frames MakeJackpot() {
  constexpr int kFrames = 37;
  Frames f(static_cast<size_t>(kFrames) * kDotFrameBytes, 0);
  for (int frame = 0; frame < kFrames; ++frame) {
    const bool flash = frame % 6 == 5;
    for (int r = 0; r < kDotRows; ++r) {
      for (int c = 0; c < kDotColumns; ++c) {
        if (flash ? (r + c) % 2 == 0 : (c + r + 2 * frame) % 8 < 3) Lit(f, frame, r, c, 3);
      }
    }
  }
  return f;
}

const Frames& TableA() {
  static const Frames frames = MakeAnimationA();
  return frames;
}
const Frames& TableB() {
  static const Frames frames = MakeAnimationB();
  return frames;
}
const Frames& TableJackpot() {
  static const Frames frames = MakeJackpot();
  return frames;
}

// ---- the animation step ---------------------------------------------------------

struct AnimationRun {
  const DotAnimation& (*frames)();
  bool setUp = false;
  int gate = 0;
  int frame = 0;
  uint8_t lit = 0, unlit = 0;
};
AnimationRun runA{WinAnimationAFrames};
AnimationRun runB{WinAnimationBFrames};
AnimationRun runJackpot{JackpotAnimationFrames};

uint8_t SheetColour(layout::Point at) {
  const uint8_t* p = sheetDib.PixelAddress(at.x, at.y);
  return p ? *p : 0;
}

int Step(AnimationRun& run) {
  const DotAnimation& animation = run.frames();
  if (!run.setUp) {
    run.lit = SheetColour(layout::kAnimationDot);
    run.unlit = SheetColour(layout::kUnlitDot);
    run.setUp = true;
  }
  if (++run.gate < animation.gate) return 0;
  const uint8_t* frame = animation.data + static_cast<size_t>(run.frame) * kDotFrameBytes;
  for (int r = 0; r < kDotRows; ++r) {
    for (int c = 0; c < kDotColumns; ++c) {
      if (uint8_t* p = slotScrollerDib.PixelAddress(2 * c, 2 * r)) {
        *p = frame[r * kDotColumns + c] ? run.lit : run.unlit;
      }
    }
  }
  if (++run.frame < animation.frames) {
    screenBuffer.DrawToBackground(layout::kScrollerPanel.x, layout::kScrollerPanel.y,
                                  &slotScrollerDib, 0, 0, slotScrollerDib.GetWidth(),
                                  slotScrollerDib.GetHeight(), -1);
    run.gate = 0;
    return 0;
  }
  run.frame = 0;
  return 1;
}

int WinAnimationA() { return Step(runA); }
int WinAnimationB() { return Step(runB); }
int JackpotAnimation() { return Step(runJackpot); }

// ---- the scroller ---------------------------------------------------------------

// The 15-row font: the shared 9-row dot font's 7 rows stretched over rows 1
// to 13 (the top and bottom rows once, the others twice or three times), and
// "*" as glyph 43.
constexpr int kStretchedRow[15] = {0, 1, 2, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7, 7, 8};
constexpr const char* kStar[15] = {".....", ".....", ".....", "..#..", "#.#.#",
                                   ".###.", "#####", ".###.", "#.#.#", "..#..",
                                   ".....", ".....", ".....", ".....", "....."};

LedScrollerState slotScroller = {};

const LedPanel& SlotPanel() {
  static const LedPanel panel = {
      .place = layout::kScrollerPanel,
      .dotRows = kDotRows,
      .fontCell = SlotScrollerFontCell,
      .fontHasAsterisk = true,
      .litSource = &sheetDib,
      .litPoint = layout::kLitDot,
      .darkSource = &sheetDib,
      .darkPoint = layout::kUnlitDot,
      .skipPauseMark = false,
      .picture = &slotScrollerDib,
  };
  return panel;
}

void ClearScrollerPanel() { ClearLedPanel(SlotPanel()); }

// Texts 0 to 4 scroll once; 100 blanks the panel and stops the scroller;
// any other number leaves an empty text that runs one blank pass.
constexpr int kBlankPanelText = 100;
void ComposeScrollerText(int number) {
  SetLedText(slotScroller, SlotPanel(), SlotScrollerText(number));
  if (number == kBlankPanelText) slotScroller.stopped = 1;
}

int StepScroller() {
  if (!slotCfg.showScroller) {
    slotScroller.passRunning = 0;
    return 0;
  }
  return StepLedScroller(slotScroller, SlotPanel());
}

int ScrollerStopped() { return slotScroller.stopped == 1 ? 1 : 0; }

void ClearDotPanel() {
  runA.setUp = runB.setUp = runJackpot.setUp = false;
  const layout::Rect& panel = layout::kLedPanel;
  screenBuffer.RestoreBackground(panel.x, panel.y, panel.w, panel.h);
}

}  // namespace

int SlotScrollerFontCell(int glyph, int row, int column) {
  if (row < 0 || row >= kDotRows || column < 0 || column > 4) return 0;
  if (glyph == 43) return kStar[row][column] == '#' ? 1 : 0;
  return ScrollerFontCell(glyph, kStretchedRow[row], column);
}

const LedScrollerState& SlotScrollerState() { return slotScroller; }

const DotAnimation& WinAnimationAFrames() {
  static const DotAnimation a{42, 3, TableA().data()};
  return a;
}
const DotAnimation& WinAnimationBFrames() {
  static const DotAnimation b{16, 4, TableB().data()};
  return b;
}
const DotAnimation& JackpotAnimationFrames() {
  static const DotAnimation j{37, 2, TableJackpot().data()};
  return j;
}

const char* SlotScrollerText(int number) {
  switch (number) {
    case 0: return "WELCOME TO TALVERON SLOT MACHINE!            PLEASE INSERT COIN!#|";
    case 1: return "PLEASE INSERT COIN!  TODAY MIGHT BE YOUR **LUCKY** DAY!#|";
    case 2: return "FEELING LUCKY TODAY???            TRY YOUR LUCK! WIN $25000!#|";
    case 3: return "THANK YOU FOR PLAYING AT VARNEL CASINO!#|";
    case 4: return "PLEASE INSERT COIN!#|";
    default: return nullptr;
  }
}

int CreateSlotWorkDibs() {
  return slotScrollerDib.Create(layout::kScrollerPanel.w, layout::kScrollerPanel.h);
}

// The panel's picture is drawn with the sheet's palette indices: not mapped.
int RemapSlotWorkDibs() { return 1; }

void FreeSlotWorkDibs() { slotScrollerDib.Free(); }

void UseLedPanel(SlotView* view) {
  view->clearScrollerPanel = ClearScrollerPanel;
  view->clearLedPanel = ClearDotPanel;
  view->composeScrollerText = ComposeScrollerText;
  view->stepScroller = StepScroller;
  view->scrollerStopped = ScrollerStopped;
  view->winAnimationA = WinAnimationA;
  view->winAnimationB = WinAnimationB;
  view->jackpotAnimation = JackpotAnimation;
}

}  // namespace slot
