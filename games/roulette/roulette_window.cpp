// The Roulette window procedure, the button table and the mouse over the
// buttons and the bet spots.
#include "games/roulette/roulette_window.h"

#include <cstdio>

#include "games/roulette/roulette_client.h"
#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_piles.h"
#include "games/roulette/roulette_sound.h"
#include "games/roulette/roulette_view.h"
#include "shell/account/money.h"
#include "shell/audio/midi_player.h"
#include "shell/audio/shared_sounds.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/game_window.h"
#include "shell/frame/online_help.h"
#include "shell/graphics/button_map.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/button_press.h"
#include "shell/ui/machine_config_dialog.h"
#include "shell/ui/pointer_routing.h"
#include "shell/ui/status_line.h"
#include "shell/ui/window_placement.h"

namespace roulette {

namespace layout = roulette_layout;

ButtonEntry rouletteButtons[kRouletteButtons] = {};

namespace {

constexpr const char* kTitle = "Roulette";
constexpr auto kHoverTexts = button_layout::HoverTextsById<kRouletteButtons>(layout::kButtons);

// In both variables 0 means that nothing is held, which works because button 0 is no button.
int pressedButton = 0;       // held by the left button
int rightPressedButton = 0;  // held by the right button

bool IsChipButton(int id) { return id >= kFirstChipButton && id <= kLastChipButton; }

Cents C(double dollars) { return CentsFromDollars(dollars); }
// Compares whole cents, so a 5 dollar chip needs 500 cents.
bool Covers(double money, int64_t dollars) { return C(money) >= dollars * 100; }

void Box(const char* text) { MessageBox(MainWindow(), text, kTitle, MB_OK | MB_ICONEXCLAMATION); }

// ---- chips on the spots --------------------------------------------------------

// The breaches a chip cannot be placed over: the table's and the spots'
// maximums.
bool IsMaximum(int code) { return code == 2 || code == 4 || code == 6; }

// Pressing gives just the sound; the chip is placed on release by SpotLeftUp. All three maximum
// breaches stay silent here, because SpotLeftUp answers them with a message and a sound of their
// own.
void SpotLeftDown(BetSpot spot) {
  const RouletteClientState* s = rouletteClient;
  if (!s || !Covers(s->money, 1)) return;
  const int code = RouletteClientCheck(*s, rouletteTable.chipValue, spot);
  if (code == 2 || code == 4) return;
  if (code != 6) PlayRouletteSound(shared_sounds::kChip, false);
}

// After a chip is placed the selection falls to the largest chip the money
// still covers.
void FallToAffordableChip(double money) {
  // The search runs from the largest chip down and leaves out chip 0, which is the fallback even
  // when the money covers no chip.
  int chip = 0;
  for (int c = kChipKinds - 1; c > 0; --c) {
    if (Covers(money, kChipValues[c])) {
      chip = c;
      break;
    }
  }
  // The selection moves down only; a larger affordable chip does not replace the player's choice.
  if (chip < rouletteTable.selectedChip) SelectChip(chip);
}

void SpotLeftUp(BetSpot spot) {
  RouletteClientState* s = rouletteClient;
  if (!s) return;
  const int32_t chip = rouletteTable.chipValue;
  if (!Covers(s->money, chip)) return;
  const int code = RouletteClientCheck(*s, chip, spot);
  // Breaches of a minimum are let through, so a bet can be built up from several small chips;
  // PressSpin checks the minimums when the bets are complete.
  if (IsMaximum(code)) {
    char text[128];
    Box(LimitText(*s, code, text, sizeof text));
    if (code == 2) {
      PlayRouletteSoundToEnd(shared_sounds::kTableMax);
      PlayRouletteSound(shared_sounds::kFiveHundred, false);
    } else {
      PlayRouletteSound(shared_sounds::kMaxBet, false);
    }
    return;
  }
  // The money is read again after the chip is placed, so the selection follows what is left.
  if (PlaceChip(s, spot, chip)) FallToAffordableChip(s->money);
}

void SpotRightDown(BetSpot spot) {
  const RouletteClientState* s = rouletteClient;
  // An empty spot makes no sound, as there is no chip to take back.
  if (s && s->bets[spot] > 0) PlayRouletteSound(shared_sounds::kChip, false);
}

void SpotRightUp(BetSpot spot) {
  if (RouletteClientState* s = rouletteClient) RemoveChip(s, spot, rouletteTable.chipValue);
}

// ---- buttons ----------------------------------------------------------------

void LeftClick(int id) {
  switch (id) {
    case kHelpButton: ShowOnlineHelp(); return;
    case kOptionsButton: ShowRouletteConfigDialog(); return;
    case kSpinButton:
      if (rouletteClient) PressSpin(rouletteClient);
      return;
    case kQuitButton: PostMessage(MainWindow(), WM_CLOSE, 0, 0); return;
    default:
      if (IsChipButton(id)) SelectChip(id - kFirstChipButton);
      return;
  }
}

void LeftDown(int id) {
  if (IsBetSpot(id)) {
    // The lock is tested on the press and again on the release, since a spin started by the Enter
    // key can lock the table between the two.
    if (!rouletteTable.tableLocked) SpotLeftDown(id);
    return;
  }
  if (!HoldButton(&pressedButton, id)) return;
  if (id == kHelpButton || id == kOptionsButton || id == kQuitButton) {
    PlayRouletteSound(shared_sounds::kButton, false);
  } else if (IsChipButton(id) && IsButtonEnabled(kSpinButton)) {
    // PressSpin disables the spin button, so chip buttons make no sound while a spin is under way.
    PlayRouletteSound(shared_sounds::kChip, false);
  }
}

void LeftUp(int id) {
  if (IsBetSpot(id)) {
    // A button was pressed and the pointer then dragged onto a spot. The hold ends without a
    // click, and the release still counts for the spot.
    if (pressedButton) ReleaseHeldButton(&pressedButton, id);
    if (!rouletteTable.tableLocked) SpotLeftUp(id);
    return;
  }
  if (!ReleaseHeldButton(&pressedButton, id)) return;
  // 1 marks a left click; RightUp stores 2 for a right one.
  rouletteButtons[id].clicked = 1;
  LeftClick(id);
  DrawButtonNormal(id);
}

void RightDown(int id) {
  if (IsBetSpot(id)) {
    if (!rouletteTable.tableLocked) SpotRightDown(id);
    return;
  }
  HoldButton(&rightPressedButton, id);
}

void RightUp(int id) {
  if (IsBetSpot(id)) {
    if (rightPressedButton) ReleaseHeldButton(&rightPressedButton, id);
    if (!rouletteTable.tableLocked) SpotRightUp(id);
    return;
  }
  if (!ReleaseHeldButton(&rightPressedButton, id)) return;
  rouletteButtons[id].clicked = 2;
  DrawButtonNormal(id);
}

void MouseMove(int id, bool leftHeld) {
  // Taken before FollowPointer, which may change hoverButton. Comparing with it prints a panel's
  // text once on entry instead of on every move.
  const int before = hoverButton;
  FollowPointer(pressedButton, id, leftHeld, HoverText(id));
  // The last numbers and the info panel tell what they are even while disabled.
  const bool panel = id == kLastNumbersButton || id == kInfoButton;
  if (id != before && panel && !IsButtonEnabled(id)) PrintStatusMsg("%s", HoverText(id));
}

// A key standing for a left click at the centre of a chip button.
void ClickChipButton(int chip) {
  // The handler subtracts the drawing origin from window coordinates, so it is added here to
  // cancel out. Both messages are needed, because LeftUp clicks only a button that LeftDown has
  // taken hold of.
  const layout::Point at = layout::ButtonCentre(kFirstChipButton + chip);
  RouletteInputHandler(at.x + drawOriginX, at.y + drawOriginY, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  RouletteInputHandler(at.x + drawOriginX, at.y + drawOriginY, WM_LBUTTONUP, 0, 0);
}

// Space: the last bets again at once while the table is open; always asked
// for the next game.
void RepeatKey() {
  rouletteTable.repeatBetRequest = 1;
  if (rouletteClient && !rouletteTable.tableLocked) RepeatLastBets(rouletteClient);
}

// An error of the music device goes to the fatal text with the device's own
// words; the frame shows it in a box titled "Roulette" when the program ends.
void ReportMusicError() {
  if (midiPlayer.LastError() != 0) FatalError("%s", midiPlayer.GetErrorText(nullptr));
}

}  // namespace

const char* HoverText(int id) { return button_layout::HoverTextOf(kHoverTexts, id); }

namespace {
// Button 0 is no button; the hot spots of the panels wait disabled.
bool StartsEnabled(int id) {
  return id == kStatusBarButton || layout::ButtonAt(id).kind == layout::kKeyed;
}
}  // namespace

void InstallRouletteButtons() {
  FillButtonTable<layout::ButtonLayout>(rouletteButtons, layout::kButtons, StartsEnabled);
  InstallButtonForm({.table = rouletteButtons,
                     .size = kRouletteButtons,
                     .chipFirst = kFirstChipButton,
                     .chipLast = kLastChipButton,
                     .betFirst = kSpinButton,
                     .tableFirst = kSpinButton,
                     .inputHandler = RouletteInputHandler});
  pressedButton = rightPressedButton = 0;
}

// Returns 0 when `amount` more on `spot` keeps the limits, else 1 or 2 for the table's minimum or
// maximum, 3 or 4 for a number's, 5 or 6 for an outside spot's. Spot 0 walks the spots from
// kFirstSpot to kFiveNumbers - 1 and adds the amount to each, so it goes with an amount of 0. With
// 20 on a number, a chip of 10 and a numberMax of 25, the 30 gives 4.
int RouletteClientCheck(const RouletteClientState& s, int32_t amount, BetSpot spot) {
  const double total = static_cast<double>(amount) + s.total;
  // An empty table passes before any minimum is looked at, which is what lets PressSpin accept a
  // spin without chips.
  if (C(total) == 0) return 0;
  const BetSpot first = spot == 0 ? kFirstSpot : spot;
  const BetSpot last = spot == 0 ? kFiveNumbers - 1 : spot;
  // Refuses to look up an id that is not a spot before it is used as an index into the bets.
  if (spot != 0 && !IsBetSpot(spot)) return 0;
  for (BetSpot id = first; id <= last; ++id) {
    // Widened before the addition, so that a large bet plus the amount cannot overflow 32 bits.
    const int64_t bet = static_cast<int64_t>(s.bets[id]) + amount;
    // A spot without chips is not held to a minimum.
    if (bet == 0) continue;
    const double dollars = static_cast<double>(bet);
    if (IsOutsideSpot(id)) {
      if (dollars < s.outsideMin) return 5;
      if (dollars > s.outsideMax) return 6;
    } else {
      if (dollars < s.numberMin) return 3;
      if (dollars > s.numberMax) return 4;
    }
  }
  // The table's limits come last, so a spot's breach is the one reported when both are broken.
  if (total < s.tableMin) return 1;
  if (total > s.tableMax) return 2;
  return 0;
}

const char* LimitText(const RouletteClientState& s, int code, char* out, int size) {
  static constexpr const char* kFormats[7] = {
      "",
      "The table's minimum is set to $%.0f!",
      "The table's maximum is set to $%.0f!",
      "The minimum limit on all numbers is set to $%.0f!",
      "The maximum limit on a number is set to $%.0f!",
      "The minimum limit on all none numbers is set to $%.0f!",
      "The maximum limit on all none numbers is set to $%.0f!",
  };
  // Indexed by the same codes as kFormats and RouletteClientCheck, so the three must keep one
  // order.
  const double limits[7] = {0,           s.tableMin,   s.tableMax,  s.numberMin,
                            s.numberMax, s.outsideMin, s.outsideMax};
  // An unknown code becomes 0, the empty text, whose format ignores the limit passed with it.
  if (code < 0 || code > 6) code = 0;
  std::snprintf(out, static_cast<size_t>(size), kFormats[code], limits[code]);
  return out;
}

void SelectChip(int chip) {
  if (chip < 0 || chip >= kChipKinds) return;
  // Index and value are set together: placing and removing chips use the value, while the fall to
  // a smaller chip compares the index.
  rouletteTable.selectedChip = chip;
  rouletteTable.chipValue = kChipValues[chip];
  rouletteView.showChipMarker(chip);
}

// The limits are checked first, over all the bets placed. The table is locked only after
// RequestAction has accepted the spin, so a refused one leaves the chips and buttons usable. The
// redraw comes last to show the buttons in their disabled state.
bool PressSpin(RouletteClientState* s) {
  const int code = RouletteClientCheck(*s, 0, 0);
  if (code != 0) {
    char text[128];
    Box(LimitText(*s, code, text, sizeof text));
    return false;
  }
  // A spin without chips passes: the wheel turns and books nothing.
  if (!IsRunning() || !RequestAction(s, 'S')) return false;
  rouletteTable.tableLocked = 1;
  DisableChipButtons();
  SetButtonEnabled(kSpinButton, false);
  rouletteView.hideChipMarker();
  RedrawButtons();
  return true;
}

void RouletteInputHandler(int x, int y, int message, int keyState, int forcedId) {
  static constexpr PointerActions kActions = {MouseMove, LeftDown, LeftUp, RightDown, RightUp};
  // A forced id stands in for the pointer, so x and y are not used.
  if (forcedId > 0) return PressForcedButton(kActions, forcedId, message);
  RoutePointer(kActions, ButtonAt(buttonMap, x - drawOriginX, y - drawOriginY, kMapIds), message,
               keyState);
}

LRESULT RouletteWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A mouse button counts as a key for the round's waits.
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN ||
      message == WM_RBUTTONUP) {
    // Set before the button table gets the message, so the press counts even when
    // HandleButtonTableWindow takes it and ends the procedure.
    rouletteTable.anyKeyPressed = 1;
  }
  LRESULT result = 0;
  if (HandleButtonTableWindow(message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_CREATE:
      // The music starts with the window; the frame's checks never restart it.
      StartMusicIfOn(window, layout::kMusic);
      ReportMusicError();
      // Leaves the switch instead of returning, so the default procedure also gets WM_CREATE.
      break;
    case WM_ACTIVATEAPP:
      ShellActivateApp(wParam);
      ReportMusicError();
      return 0;
    case MM_MCINOTIFY:
      // For MM_MCINOTIFY Windows passes the id of the device in lParam.
      midiPlayer.OnNotify(window, static_cast<MCIDEVICEID>(lParam));
      ReportMusicError();
      return 0;
    case WM_KEYDOWN:
      rouletteTable.anyKeyPressed = 1;
      if (wParam == VK_RETURN) {
        // The key bypasses the button, so its enabled state is tested here; a second Enter during
        // a spin does nothing.
        if (IsButtonEnabled(kSpinButton) && rouletteClient) PressSpin(rouletteClient);
      } else if (wParam == VK_ESCAPE) {
        PostMessage(window, WM_CLOSE, 0, 0);
      } else if (wParam == VK_SPACE) {
        RepeatKey();
      } else if (wParam >= '1' && wParam <= '5') {
        // Keys 1 to 5 become chips 0 to 4.
        ClickChipButton(static_cast<int>(wParam - '1'));
      }
      return 0;
    case WM_KEYUP:
      // Key-down messages repeat while the key is held but the release comes once, so the sound is
      // heard once.
      if (wParam == VK_SPACE) PlayRouletteSound(shared_sounds::kChip, false);
      return 0;
    case WM_CHAR:
      // The repeat bit is set in the messages of a key that stays down, so holding O does not ask
      // for the dialog again and again.
      if ((wParam == 'O' || wParam == 'o') && !(lParam & kKeyRepeatBit)) ShowRouletteConfigDialog();
      return 0;
    case WM_CLOSE:
      // Always accepted; the client leaves when the game allows it.
      RememberWindowPlacement(window);
      // Returning 0 keeps the message from the default procedure, so the window stays while the
      // client acts on the request.
      if (rouletteClient) rouletteClient->quitRequest = 1;
      return 0;
    default: break;
  }
  return DefaultGameWndProc(window, message, wParam, lParam);
}

bool ShowRouletteConfigDialog() {
  // The form is a global, so it is filled in for this game before each showing.
  machineConfigForm = {.title = "Roulette Configuration",
                       .musicFile = layout::kMusic,
                       .animationsCaption = "Show &Animations"};
  if (ShowMachineConfigDialog()) return true;
  MessageBox(MainWindow(), "Unable to show the config dialog", kTitle, MB_OK);
  return false;
}

}  // namespace roulette
