// The first forms of the table's view: every step is done at once and
// nothing is drawn.
#include "games/caribbean_poker/caribbean_poker_view.h"

namespace caribbean_poker {

CaribbeanView FirstCaribbeanView() {
  return CaribbeanView{
      .drawShoeCard = [] {},
      .drawAnteStack = [](double) {},
      .layCallChips = [](double) {},
      .showWinAmount = [](double, double) {},
      .dealCardsStep = [](const int32_t*) { return 1; },
      .turnDealerCardsStep = [](const int32_t*) { return 1; },
      .showHandsStep = [](const int32_t*, const int32_t*) { return 1; },
      .collectCardsStep = [](const int32_t*, int32_t) { return 1; },
      .settleChipsStep = [](double, double, double, double, int32_t) { return 1; },
  };
}

CaribbeanView caribbeanView = FirstCaribbeanView();

}  // namespace caribbean_poker
