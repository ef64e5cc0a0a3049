// The machine's buttons: the table from the layout, the presses drawn while
// held, the hover names, the press sounds, and what each release does.
#include "games/video_poker/video_poker_layout.h"
#include "games/video_poker/video_poker_machine.h"
#include "games/video_poker/video_poker_view.h"
#include "games/video_poker/video_poker_window.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/online_help.h"
#include "shell/frame/options.h"
#include "shell/graphics/button_map.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/kits/chip_values.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_press.h"
#include "shell/ui/machine_config_dialog.h"

namespace video_poker {

namespace L = video_poker_layout;

ButtonEntry videoPokerButtons[kVideoPokerButtons] = {};

namespace {

constexpr auto kHoverNames = button_layout::HoverTextsById<kVideoPokerButtons>(L::kButtons);

int pressedButton = 0;

int CoinValueButton(Cents value) {
  for (int i = 0; i < chips::kCoinValueCount; ++i) {
    if (chips::kCoinValueCents[i] == value) return kFirstCoinValueButton + i;
  }
  return kFirstCoinValueButton + 1;
}

bool IsHold(int id) { return id >= kFirstHoldButton && id <= kLastHoldButton; }

bool OnButtonItself(int id, int x, int y) {
  const ButtonEntry* b = ButtonAtId(id);
  return b && x >= b->x && x < b->x + b->width && y >= b->y && y < b->y + b->height;
}

void Effect(const char* file) { PlayEffectSound(file); }

void PressSound(int id, bool onButton) {
  if (IsHold(id)) {
    Effect(onButton ? L::kHoldSound : L::kMachineButtonSound);
  } else if (id == kHelpButton || id == kOptionsButton || id == kExitButton ||
             (id >= kFirstCoinValueButton && id <= kLastCoinValueButton)) {
    Effect(L::kButtonSound);
  } else if (id >= kCashOutButton && id <= kBetMaxButton) {
    Effect(L::kMachineButtonSound);
  }
}

// The bet buttons and the meters after a money operation.
void Refresh(const VideoPokerClientState& s) {
  UpdateBetButtons(s);
  ShowMeters(s);
}

void Release(int id) {
  VideoPokerClientState* s = videoPokerClient;
  switch (id) {
    case kHelpButton:
      Effect(L::kButtonSound);
      ShowOnlineHelp();
      return;
    case kOptionsButton:
      if (!ShowMachineConfigDialog()) {
        MessageBox(MainWindow(), "Unable to show the config dialog", "Video Poker", MB_OK);
      }
      return;
    case kExitButton: PostMessage(MainWindow(), WM_CLOSE, 0, 0); return;
    default: break;
  }
  if (!s) return;
  if (id >= kFirstInsertButton && id <= kLastInsertButton) {
    ClearHandDisplay(s, 0);
    InsertMoney(s, chips::ChipCents(id - kFirstInsertButton));
  } else if (id == kCashOutButton) {
    CashOutCredits(s);
  } else if (id == kBetOneButton) {
    ClearHandDisplay(s, 0);
    AddCoins(s, 1);
  } else if (id == kDealButton) {
    RequestAction(s, 'D');
    s->repeatCoins = s->meters.betCoins;
  } else if (id == kBetMaxButton) {
    ClearHandDisplay(s, 0);
    AddCoins(s, kMaxCoins);
    RequestAction(s, 'D');
  } else if (IsHold(id)) {
    RequestAction(s, static_cast<char>('1' + id - kFirstHoldButton));
  } else if (id >= kFirstCoinValueButton && id <= kLastCoinValueButton) {
    ChangeCoinValue(s, chips::kCoinValueCents[id - kFirstCoinValueButton]);
  }
}

void LogPress(int id) {
  if (id == kHelpButton || id == kOptionsButton || id == kExitButton) return;
  btnLogClient.Add(id, clientStepCounter);
}

// A hold button shows pressed only while the pointer is on the button
// itself, not on the card above it that is part of its area.
void LeftDown(int id, bool onButton) {
  if (!IsButtonEnabled(id)) return;
  pressedButton = id;
  if (!IsHold(id) || onButton) DrawButton(&sheetDib, id, 2);
  PressSound(id, onButton);
}

void LeftUp(int id) {
  if (!ReleaseHeldButton(&pressedButton, id)) return;
  videoPokerButtons[id].clicked = 1;
  LogPress(id);
  Release(id);
  DrawButtonNormal(id);
}

// A held hold button shows pressed only while the pointer is on the button
// itself.
void MouseMove(int id, bool leftHeld, bool onButton) {
  FollowPointer(pressedButton, id, leftHeld && (!IsHold(id) || onButton), HoverName(id));
}

bool StartsEnabled(int id) {
  return id == kStatusBarButton || id == kHelpButton || id == kOptionsButton;
}

}  // namespace

const char* HoverName(int id) { return button_layout::HoverTextOf(kHoverNames, id); }

void InstallVideoPokerButtons() {
  FillButtonTable<L::ButtonLayout>(videoPokerButtons, L::kButtons, StartsEnabled);
  // No chips: the chip buttons' range is the Insert buttons, which the
  // deal's DisableChipButtons turns off.
  InstallButtonForm({
      .table = videoPokerButtons,
      .size = kVideoPokerButtons,
      .chipFirst = kFirstInsertButton,
      .chipLast = kLastInsertButton,
      .betFirst = kFirstInsertButton,
      .tableFirst = kCashOutButton,
      .inputHandler = VideoPokerInputHandler,
      .inputBlocked = VideoPokerInputBlocked,
  });
  pressedButton = 0;
}

int VideoPokerInputBlocked() { return btnPlaybackClient.IsInputBlocked(); }

void VideoPokerInputHandler(int x, int y, int message, int keyState, int forcedId) {
  if (forcedId > 0) {
    // A key or a replayed press: the release of that button, without the
    // pressed look or the press sound.
    if (!ButtonAtId(forcedId) || message != kLeftClick) return;
    HoldForcedEnabledButton(&pressedButton, forcedId);
    LeftUp(forcedId);
    return;
  }
  const int sx = x - drawOriginX, sy = y - drawOriginY;
  const int id = ButtonAt(buttonMap, sx, sy, kVideoPokerButtons);
  const bool onButton = OnButtonItself(id, sx, sy);
  switch (message) {
    case WM_MOUSEMOVE: MouseMove(id, (keyState & MK_LBUTTON) != 0, onButton); break;
    case WM_LBUTTONDOWN: LeftDown(id, onButton); break;
    case WM_LBUTTONUP: LeftUp(id); break;
    default: break;  // right presses do nothing
  }
}

// ---- the money operations -----------------------------------------------------

void InsertMoney(VideoPokerClientState* s, Cents amount) {
  if (!s || !bettingOpen || amount < 0) return;
  CoinMoneyIn();
  if (!video_poker::InsertMoney(&s->meters, amount)) return;
  Refresh(*s);
}

void AddCoins(VideoPokerClientState* s, int32_t coins) {
  if (!s || !bettingOpen || coins <= 0) return;
  if (video_poker::AddCoins(&s->meters, coins, coinValue) == 0) return;
  Refresh(*s);
}

void BetAgain(VideoPokerClientState* s, int32_t coins) {
  if (!s || !bettingOpen || coins <= 0 || coins > kMaxCoins) return;
  if (!video_poker::BetAgain(&s->meters, coins, coinValue)) return;
  Refresh(*s);
}

void CashOutCredits(VideoPokerClientState* s) {
  if (!s || !bettingOpen) return;
  if (casinoCfg.animations && s->meters.credits != 0) StartCashTray();
  CashOut(&s->meters);
  Refresh(*s);
}

void ChangeCoinValue(VideoPokerClientState* s, Cents value) {
  if (!s || !bettingOpen || !IsCoinValue(value)) return;
  ReturnBet(&s->meters, coinValue);
  coinValue = value;
  videoPokerView.showCoinValue(coinValue);
  ClearHandDisplay(s, 1);
  Refresh(*s);
}

void BetAgainKey(VideoPokerClientState* s) {
  if (!s) return;
  if (coinValue * s->repeatCoins > s->meters.credits) {
    if (!VideoPokerInputBlocked()) {
      MessageBox(MainWindow(), "No credit to bet specified amount", "Video Poker", MB_OK);
    }
    return;
  }
  if (s->repeatCoins <= 0 || !IsButtonEnabled(kCashOutButton)) return;
  ClearHandDisplay(s, 0);
  const CreditMeters before = s->meters;
  BetAgain(s, s->repeatCoins);
  if (s->meters == before) return;
  // The button log holds presses only: the bet goes in as the presses that
  // lay it, so that a restore lays it again (the coin value's own button
  // gives back the coins bet, then one Bet 1 coin per coin).
  if (before.betCoins > 0) btnLogClient.Add(CoinValueButton(coinValue), clientStepCounter);
  for (int32_t i = 0; i < s->meters.betCoins; ++i)
    btnLogClient.Add(kBetOneButton, clientStepCounter);
}

}  // namespace video_poker
