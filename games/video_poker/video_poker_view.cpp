// The first forms of the machine's view: every step is done at once and
// nothing is drawn.
#include "games/video_poker/video_poker_view.h"

namespace video_poker {

VideoPokerView FirstVideoPokerView() {
  return VideoPokerView{
      .drawMeters = [](const VideoPokerClientState*) {},
      .showCoinValue = [](Cents) {},
      .turnDownRunning = [] { return 0; },
      .clearHand = [](const VideoPokerClientState*, int) { return 1; },
      .drawCard = [](const VideoPokerClientState*, int) {},
      .flipStep = [](VideoPokerClientState*, CardFlip) { return 1; },
      .payTableHighlight = [](int32_t, int32_t) {},
      .startCashAnimation = [] {},
  };
}

VideoPokerView videoPokerView = FirstVideoPokerView();

}  // namespace video_poker
