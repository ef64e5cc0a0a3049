#include "games/keno/keno_buttons.h"

#include "games/keno/keno_client.h"
#include "shell/account/money.h"
#include "shell/frame/app_setup.h"
#include "shell/graphics/button_map.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/button_table.h"

namespace keno {

namespace {

// New Game shares Play ten rounds' place: only the one in use is drawn
// there. The button table skips a look it drew last, which the other button
// may have covered since, so a change of owner draws the place anew.
int sharedPlaceOwner = 0;

}  // namespace

void DrawLook(int id, int look) {
  if (id == kNewGameButton || id == kPlayTenButton) {
    const int owner = IsButtonEnabled(kNewGameButton) ? kNewGameButton : kPlayTenButton;
    if (id != owner) return;
    if (sharedPlaceOwner != owner) {
      if (ButtonEntry* b = ButtonAtId(id)) b->drawn = -1;
      sharedPlaceOwner = owner;
    }
  }
  DrawButton(&sheetDib, id, look);
}

void ForgetSharedPlace() { sharedPlaceOwner = 0; }

bool IsBetButton(int id) { return id >= kBetOneButton && id <= kBetTenButton; }
int32_t BetOf(int id) { return id == kBetOneButton ? 1 : id == kBetFiveButton ? 5 : 10; }

void DrawKenoButton(int id) {
  const ButtonEntry* b = ButtonAtId(id);
  if (!b || b->kind == kButtonHotSpot) return;
  int look = b->enabled ? 1 : 0;
  if (IsBetButton(id)) look = kenoClient && kenoClient->bet == BetOf(id) ? 1 : 0;
  DrawLook(id, look);
}

void RedrawKenoButtons(const KenoClientState*) {
  for (int id = 1; id < kKenoButtons; ++id) DrawKenoButton(id);
  UpdateCursor();
}

void UpdatePlayButtons(KenoClientState* s) {
  if (!s || !IsButtonEnabled(kPlayOneButton)) return;
  const Cents money = CentsFromDollars(s->money);
  const Cents bet = Cents{s->bet} * 100;
  DisableButton(kPlayFiveButton);
  DisableButton(kPlayTenButton);
  if (5 * bet <= money) EnableButton(kPlayFiveButton);
  if (10 * bet <= money) EnableButton(kPlayTenButton);
  RedrawKenoButtons(s);
}

}  // namespace keno
