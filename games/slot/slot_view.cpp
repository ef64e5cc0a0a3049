// The first forms of the machine's view: every step is done at once,
// nothing is drawn and the scroller stays stopped.
#include "games/slot/slot_view.h"

namespace slot {

namespace {
void Nothing() {}
void Amount(double) {}
int Done() { return 1; }
}  // namespace

SlotView FirstSlotView() {
  return SlotView{
      .drawBalance = Amount,
      .drawCreditMeter = Amount,
      .drawWinMeter = Amount,
      .drawBetMeter = Amount,
      .showDenomination = Amount,
      .spinReelStep = [](int) {},
      .stopReelStep = [](int, int) { return 1; },
      .blinkPayRowStep = [](int) {},
      .clearHighlights = [](int, int) {},
      .titleLightsStep = [](int) {},
      .coinPayoutStep = [](SlotClientState*, int, int) { return 1; },
      .coinInsertStep = Done,
      .leverPullStep = Done,
      .drawLeverAtRest = Nothing,
      .clearScrollerPanel = Nothing,
      .composeScrollerText = [](int) {},
      .stepScroller = Done,
      .scrollerStopped = Done,
      .clearLedPanel = Nothing,
      .winAnimationA = Done,
      .winAnimationB = Done,
      .jackpotAnimation = Done,
  };
}

SlotView slotView = FirstSlotView();

}  // namespace slot
