// The Keno button table and the mouse and button handler: presses drawn
// while held, hover texts on the status line, and what a release on each
// button does (the Play buttons, the bets, New Game, the number cells).
#include "games/keno/keno_input.h"

#include "games/keno/keno_buttons.h"
#include "games/keno/keno_client.h"
#include "games/keno/keno_config_dialog.h"
#include "games/keno/keno_display.h"
#include "games/keno/keno_layout.h"
#include "games/keno/keno_view.h"
#include "shell/account/money.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/online_help.h"
#include "shell/graphics/button_map.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_press.h"
#include "shell/ui/pointer_routing.h"
#include "shell/ui/status_line.h"

namespace keno {

namespace layout = keno_layout;

ButtonEntry kenoButtons[kKenoButtons] = {};

namespace {

constexpr auto kHoverNames = button_layout::HoverTextsById<kKenoButtons>(layout::kButtons);

int pressedButton = 0;       // held by the left button
int rightPressedButton = 0;  // held by the right button (no action)

bool IsCell(int id) { return id >= kFirstCellButton && id <= kLastCellButton; }

double Balance() { return kenoClient ? kenoClient->money : 0.0; }

// A bet button whose bet the balance does not cover.
bool BetUncovered(int id) {
  return IsBetButton(id) && CentsFromDollars(Balance()) < Cents{BetOf(id)} * 100;
}

bool InputBlocked() { return btnPlaybackClient.IsInputBlocked() != 0; }

void Effect(const char* file) { PlaySoundFile(file, 0, kSoundEffect); }

void PlayPressed(int32_t rounds) {
  KenoClientState* s = kenoClient;
  if (!s || !IsRunning()) return;
  const int code = PlayRounds(s, rounds);
  const char* text = code == kBetAboveMaximum  ? "The game's maximum is set to $10!"
                     : code == kTooFewNumbers  ? "The minimum numbers to bet on is 3!"
                     : code == kTooManyNumbers ? "The maximum numbers to bet on is 10!"
                                               : nullptr;
  if (text && !InputBlocked()) MessageBox(MainWindow(), text, "Keno", MB_OK | MB_ICONEXCLAMATION);
}

void BetPressed(int id) {
  KenoClientState* s = kenoClient;
  if (!s) return;
  s->bet = BetOfButton(id, s->money);
  if (s->bet != 0) {
    ShowKenoBet(s->bet, 0);
    ShowNumberCount(s->spots);
    DrawPayPanel(s);
    UpdatePlayButtons(s);
  } else {
    DrawPayPanel(s);
  }
  RedrawKenoButtons(s);
}

void CellPressed(int id) {
  KenoClientState* s = kenoClient;
  if (!s || boardLocked) return;
  const int n = id - kFirstCellButton + 1;
  if (s->marked[n] == 0) {
    if (s->spots >= kKenoMaxSpots) return;  // an eleventh number is ignored
    s->marked[n] = n;
    ++s->spots;
    ShowNumberCount(s->spots);
    DrawMarkedCell(n);
    Effect(layout::kChipSound);
  } else {
    ClearNumberCell(n);
    s->marked[n] = 0;
    --s->spots;
    ShowNumberCount(s->spots);
  }
  DrawPayPanel(s);
}

void Act(int id) {
  switch (id) {
    case kHelpButton: ShowOnlineHelp(); return;
    case kOptionsButton:
      if (!ShowKenoConfigDialog())
        MessageBox(MainWindow(), "Unable to show the config dialog", "Keno", MB_OK);
      return;
    case kQuitButton: PostMessage(MainWindow(), WM_CLOSE, 0, 0); return;
    case kPlayOneButton: PlayPressed(1); return;
    case kPlayFiveButton: PlayPressed(5); return;
    case kPlayTenButton: PlayPressed(10); return;
    case kNewGameButton:
      if (IsRunning() && kenoClient) RequestAction(kenoClient, 'N');
      DisableButton(kNewGameButton);
      return;
    default: break;
  }
  if (IsBetButton(id)) BetPressed(id);
  if (IsCell(id)) CellPressed(id);
}

void LeftDown(int id) {
  if (!IsButtonEnabled(id)) return;
  pressedButton = id;
  if (BetUncovered(id)) return;  // held without look or sound
  DrawLook(id, 2);
  if (!IsCell(id) && id != kStatusBarButton) Effect(layout::kButtonSound);
}

void LeftUp(int id) {
  const int was = pressedButton;
  pressedButton = 0;
  if (was != 0 && was == id && IsButtonEnabled(id)) {
    kenoButtons[id].clicked = 1;
    if (id != kHelpButton && id != kOptionsButton && id != kQuitButton) {
      btnLogClient.Add(id, clientStepCounter);
    }
    Act(id);
  }
  if (was != 0) DrawKenoButton(was);
}

void MouseMove(int id, bool leftHeld) {
  if (pressedButton != 0 && !BetUncovered(pressedButton)) {
    if (!IsButtonEnabled(pressedButton)) {
      DrawLook(pressedButton, 0);
    } else {
      DrawLook(pressedButton, leftHeld && id == pressedButton ? 2 : 1);
    }
  }
  if (id == hoverButton) return;
  hoverButton = id;
  if (IsButtonEnabled(id) && HoverName(id)) {
    PrintStatusMsg("%s", HoverName(id));
    kenoView.flushText();
  }
  UpdateCursor();
}

// A right press holds an enabled button and does nothing else.
void RightDown(int id) { rightPressedButton = IsButtonEnabled(id) ? id : 0; }
void RightUp(int) { rightPressedButton = 0; }

}  // namespace

void InstallKenoButtons() {
  // Every laid-out button starts enabled; ids the layout leaves out are hot
  // spots, and the number cells among them (hit through the map and drawn
  // by the board) are enabled too.
  FillButtonTable<layout::ButtonLayout>(kenoButtons, layout::kButtons, [](int) { return true; });
  InstallButtonForm({
      .table = kenoButtons,
      .size = kKenoButtons,
      .chipFirst = kBetOneButton,
      .chipLast = kBetTenButton,
      .betFirst = kPlayOneButton,
      .tableFirst = kPlayOneButton,
      .inputHandler = KenoInputHandler,
      .inputBlocked = [] { return btnPlaybackClient.IsInputBlocked(); },
  });
  SetButtonsEnabled(kFirstCellButton, kKenoButtons - 1, true);
  ForgetSharedPlace();
  ReleaseHeldButtons();
}

const char* HoverName(int id) { return button_layout::HoverTextOf(kHoverNames, id); }

int PressedButton() { return pressedButton; }
void ReleaseHeldButtons() { pressedButton = rightPressedButton = 0; }

void KenoInputHandler(int x, int y, int message, int keyState, int forcedId) {
  int id = 0;
  if (forcedId != 0) {
    if (!ButtonAtId(forcedId)) return;
    id = forcedId;
  } else {
    id = ButtonAt(buttonMap, x - drawOriginX, y - drawOriginY, kKenoButtons);
  }
  if (id == kPlayTenButton && IsButtonEnabled(kNewGameButton)) id = kNewGameButton;
  if (forcedId != 0) {
    // A key, a simulated or a replayed press is a release on its button:
    // it acts without the pressed look or the press sound.
    hoverButton = id;
    if (message == kRightClick) {
      rightPressedButton = 0;
      return;
    }
    HoldForcedEnabledButton(&pressedButton, id);
    LeftUp(id);
    return;
  }
  static constexpr PointerActions kActions = {MouseMove, LeftDown, LeftUp, RightDown, RightUp};
  RoutePointer(kActions, id, message, keyState);
}

}  // namespace keno
