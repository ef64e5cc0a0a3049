// The first forms of the table's view: every step is done at once and
// nothing is drawn.
#include "games/roulette/roulette_view.h"

namespace roulette {

namespace {
void Nothing() {}
}  // namespace

RouletteView FirstRouletteView() {
  return RouletteView{
      .drawBalance = [](double) {},
      .drawTotalBet = [](double) {},
      .drawPlayerWin = [](double) {},
      .drawNumberName = [](int32_t) {},
      .restoreTable = [](Rect) {},
      .drawPiles = [](const int32_t*, Rect) {},
      .drawPayoutPile = [](int64_t) {},
      .clearTable = [](const int32_t*) {},
      .drawHistory = [](const int32_t*) {},
      .clearCloseUp = Nothing,
      .showChipMarker = [](int) {},
      .hideChipMarker = Nothing,
      .redrawChipMarker = Nothing,
      .turnWheelIdle = Nothing,
      .turnWheelTo = [](int32_t) { return 1; },
      .startCloseUp = [](int32_t) {},
      .ballRun = [](int32_t) { return 1; },
  };
}

RouletteView rouletteView = FirstRouletteView();

}  // namespace roulette
