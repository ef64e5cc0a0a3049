// The first forms of the Keno display: every step is done at once and
// nothing is drawn.
#include "games/keno/keno_view.h"

namespace keno {

namespace {
void Nothing() {}
int Done() { return 1; }
int DoneWith(const KenoClientState*) { return 1; }
}  // namespace

KenoView FirstKenoView() {
  return KenoView{
      .showNumberCount = [](int32_t) {},
      .showKenoBet = [](int32_t, int32_t) {},
      .showPlayerWin = [](int32_t) {},
      .showBalance = [](double) {},
      .drawMainClientStatus = Nothing,
      .flushText = Nothing,
      .redrawButtons = [](const KenoClientState*) {},
      .clearBoardPanel = Nothing,
      .clearResultsPanel = Nothing,
      .clearScrollerPanel = Nothing,
      .composeScrollerText = [](int, const KenoClientState*) {},
      .stepScroller = Done,
      .showRoundResult = [](int, const KenoClientState*) {},
      .stepKenoDraw = DoneWith,
      .stepRoundRow = DoneWith,
      .stepRoundWinFlash = DoneWith,
      .stepSparkle = [](const int32_t*) {},
  };
}

KenoView kenoView = FirstKenoView();

}  // namespace keno
