// The test table of the view's steps: the client test table with the moving
// pictures painted in colours of their own, a record open for betting, and
// readers of the frame layer, where this frame's sprites show until the
// frame's flush.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "games/craps/craps_client_test_support.h"
#include "games/craps/craps_view.h"

namespace craps_test {

inline constexpr uint8_t kTumblingColour = 70, kTumblingShadowColour = 71, kRailColour = 72,
                         kShaftColour = 73, kHeadColour = 74;

// The colour this frame shows at a scene pixel (sprites included).
inline uint8_t InFrame(int x, int y) {
  const uint8_t* p = screenBuffer.frame.PixelAddress(x, y);
  return p ? *p : 0xEE;
}

// The frame's flush as far as the layers go: this frame's sprites are erased.
inline void EndFrame() { screenBuffer.Invalidate(1); }

// Calls a step once per frame until it reports done; the number of calls,
// or -1 when it is still running after `limit`.
template <typename Step>
int FramesUntilDone(Step step, int limit = 20000) {
  for (int call = 1; call <= limit; ++call) {
    const int done = step();
    EndFrame();
    if (done) return call;
  }
  return -1;
}

class ViewTable : public ClientTable {
 protected:
  void SetUp() override {
    ClientTable::SetUp();
    for (const layout::Rect& r : layout::kTumblingDie) Paint(r, kTumblingColour);
    for (const layout::Rect& r : layout::kTumblingShadow) Paint(r, kTumblingShadowColour);
    for (const layout::Rect& r : layout::kRestingShadow) Paint(r, kTumblingShadowColour);
    Paint(layout::kFrontRail, kRailColour);
    Paint(layout::kStickShaft, kShaftColour);
    for (const layout::Rect& r : layout::kStickHead) Paint(r, kHeadColour);
    craps::ResetViewSteps();
    OpenTable(3000);
    craps::wonList[0] = craps::kListEnd;
    craps::lostList[0] = craps::kListEnd;
    CrtSrand(1);
  }

  void Roll(int d1, int d2, int comeOutBefore, int comeOut, int point) {
    s->die1 = d1;
    s->die2 = d2;
    s->comeOutBeforeRoll = comeOutBefore;
    s->comeOut = comeOut;
    s->point = point;
  }

  static std::string List(const int* list) {
    std::string out;
    for (int k = 0; k < craps::kBetListRoom && list[k] != craps::kListEnd; ++k) {
      out += std::to_string(list[k]) + " ";
    }
    return out;
  }

  static void Animations(bool on) { casinoCfg.animations = on ? 1 : 0; }
};

}  // namespace craps_test
