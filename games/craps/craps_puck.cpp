#include "games/craps/craps_puck.h"

#include "games/craps/craps_chips.h"
#include "games/craps/craps_client.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_rules.h"
#include "games/craps/craps_view.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/table_kit.h"

namespace layout = craps_layout;

namespace craps {

namespace {

// The x stretch of the slide over each number box (4, 5, 6, 8, 9, 10), open
// at both ends.
constexpr int kBoxStretch[6][2] = {{206, 254}, {254, 303}, {303, 353},
                                   {353, 400}, {400, 450}, {450, 501}};

// The spots of a number whose stacks can reach the puck's path (by the
// spot of the 4), and the height from which each hides the puck.
struct HidingSpot {
  int firstBet;
  int pieces;
};
constexpr HidingSpot kHidingSpots[6] = {
    {kLayBet4, 1},     {kDontComePoint4, 1}, {kDontComePointOdds4, 5},
    {kPlaceLoose4, 6}, {kBuyBet4, 9},        {kComePoint4, 9},
};

struct SlideState {
  int frame = 0;
  int length = kPuckFirstSlideFrames;
  int hidden[6] = {};  // per number box: its stacks stand in front of the puck
};
SlideState slide;

// The box of a point: 0 home, 1..6 for 4, 5, 6, 8, 9, 10; -1 for none.
int BoxOfPoint(int point) {
  for (int k = 0; k < 7; ++k) {
    if (layout::kPuckBoxPoint[k] == point) return k;
  }
  return -1;
}

// puckPoint keeps the point minus 1 (0 at home).
int BoxOfPuckPoint(int puckPoint) {
  const int box = puckPoint == 0 ? 0 : BoxOfPoint(puckPoint + 1);
  return box < 0 ? 0 : box;
}

void DrawPuckAt(int box, const layout::Rect& face) {
  DrawSheetToBackground(layout::kPuckBox[box].x, layout::kPuckBox[box].y, face);
}

// Whether a number box's stacks are tall enough to hide the puck.
bool StacksHide(int box) {
  for (const HidingSpot& spot : kHidingSpots) {
    if (chipSpot[spot.firstBet + box - 1].height >= spot.pieces) return true;
  }
  return false;
}

bool InHidingStretch(int x) {
  for (int k = 0; k < 6; ++k) {
    if (slide.hidden[k] && x > kBoxStretch[k][0] && x < kBoxStretch[k][1]) return true;
  }
  return false;
}

// One frame of the slide, as a sprite with the face it left with; the
// stacks come back over it where they hide it.
void DrawSlideFrame(int from, int to, int frame, bool checkHiding) {
  const layout::Point a = layout::kPuckBox[from], b = layout::kPuckBox[to];
  const int x = InterpolatePath(a.x, 0, b.x, 0, frame, slide.length);
  const int y = InterpolatePath(a.y, 0, b.y, 0, frame, slide.length);
  DrawSheetSprite(x, y, from == 0 ? layout::kPuckOff : layout::kPuckOn);
  if (checkHiding && InHidingStretch(x) && crapsClient) {
    EraseChipStack(crapsClient->stake, kPassline, &crapsClient->erasedHeight);
    DrawAllChipStacks(1);
  }
}

int Land(CrapsClientState* s, int from, int to, int point, int comeOut) {
  DrawPuckAt(to, from == 0 ? layout::kPuckOn : layout::kPuckOff);
  s->puckPhase = comeOut;
  s->puckPoint = point != 0 ? point - 1 : 0;
  slide.frame = 0;
  EraseChipStack(s->stake, kPassline, &s->erasedHeight);
  DrawAllChipStacks(1);
  return 1;
}

}  // namespace

void DrawPuckOff() { DrawPuckAt(0, layout::kPuckOff); }

void DrawPuckOn(int point) {
  const int box = BoxOfPoint(point);
  if (box > 0) DrawPuckAt(box, layout::kPuckOn);
}

void ResetPuckSlide() { slide = SlideState{}; }

int PuckMoveStep(int point, int comeOut) {
  CrapsClientState* s = crapsClient;
  if (!s || s->puckPhase == comeOut) return 1;
  if (s->point != 0) showWorkingMarkers = 0;
  const int to = point != 0 ? BoxOfPoint(point) : 0;
  if (to < 0) return 1;
  const int from = BoxOfPuckPoint(s->puckPoint);
  if (slide.frame == 0) {
    if (to != 0) slide.length = kPuckSlideFrames[to - 1];
    const layout::Point at = layout::kPuckBox[from];
    screenBuffer.RestoreBackground(at.x, at.y, layout::kPuckOn.w, layout::kPuckOn.h);
    if (!AnimationsOn()) return Land(s, from, to, point, comeOut);
    if (to != 0) {
      for (int& hidden : slide.hidden) hidden = 0;
    }
    // The number boxes the slide passes, farthest first.
    const int farthest = to != 0 ? to : from;
    bool allHidden = true;
    for (int box = farthest; box >= 1; --box) {
      if (StacksHide(box)) slide.hidden[box - 1] = 1;
      allHidden = allHidden && slide.hidden[box - 1];
    }
    if (allHidden) {
      slide.frame = slide.length;  // no slide: the puck lands in the next call
      return 0;
    }
    DrawSlideFrame(from, to, 0, false);
    slide.frame = 1;
  }
  if (slide.frame >= slide.length) return Land(s, from, to, point, comeOut);
  DrawSlideFrame(from, to, slide.frame, true);
  ++slide.frame;
  return 0;
}

}  // namespace craps
