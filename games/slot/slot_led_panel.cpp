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
#include "shell/frame/app_setup.h"
#include "shell/graphics/palette.h"
#include "shell/graphics/screen_buffer.h"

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

// A: five figures spread across rows 5 to 9, hopping in turn and drifting
// apart and back.
Frames MakeAnimationA() {
  constexpr int kFrames = 42;
  Frames f(static_cast<size_t>(kFrames) * kDotFrameBytes, 0);
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int i = 0; i < 5; ++i) {
      const int phase = (frame + 4 * i) % 14;
      const int hop = phase < 7 ? (phase < 4 ? phase : 7 - phase) : 0;
      const int drift = static_cast<int>(std::lround(3 * std::sin(frame * 3.14159265 / 21)));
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

void ClearScrollerPanel() {
  sheetDib.Blit(&slotScrollerDib, 0, 0, layout::kScrollerPanel.x, layout::kScrollerPanel.y,
                layout::kScrollerPanel.w, layout::kScrollerPanel.h, -1);
}

void ClearLedPanel() {
  runA.setUp = runB.setUp = runJackpot.setUp = false;
  const layout::Rect& panel = layout::kLedPanel;
  screenBuffer.RestoreBackground(panel.x, panel.y, panel.w, panel.h);
}

}  // namespace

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
  view->clearLedPanel = ClearLedPanel;
  view->winAnimationA = WinAnimationA;
  view->winAnimationB = WinAnimationB;
  view->jackpotAnimation = JackpotAnimation;
}

}  // namespace slot
