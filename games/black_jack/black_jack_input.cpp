// The Black Jack button table and its input: the card tables' shared
// handler with this table's hover names, press sounds, logged presses and
// what a left or right press on each button does; and the chip operations of
// betting.
#include <cmath>

#include "games/black_jack/black_jack_client.h"
#include "games/black_jack/black_jack_layout.h"
#include "games/black_jack/black_jack_view.h"
#include "games/black_jack/black_jack_window.h"
#include "shell/account/money.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/online_help.h"
#include "shell/kits/chip_values.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_press.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_input.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_window.h"

namespace black_jack {

namespace layout = black_jack_layout;

ButtonEntry blackJackButtons[kBlackJackButtons] = {};

namespace {

constexpr const char* kChipSound = shared_sounds::kChip;
constexpr const char* kButtonSound = shared_sounds::kButton;
using chips::kChipValues;

constexpr auto kHoverNames = button_layout::HoverTextsById<kBlackJackButtons>(layout::kButtons);

bool IsChip(int id) { return id >= kFirstChipButton && id <= kLastChipButton; }
int ChipValue(int id) { return kChipValues[id - kFirstChipButton]; }

Cents C(double dollars) { return CentsFromDollars(dollars); }

void PlayEffect(const char* file) { PlaySoundFile(file, 0, kSoundEffect); }

void SetDeal(bool enabled) { SetButtonEnabled(kDealButton, enabled); }

// After the bet changed: the stack, the balance (which enables the chips
// the money left covers) and the Deal button by the minimum.
void ShowBet(BlackJackClientState* s) {
  // While betting the first stake's stack shows the chips laid.
  s->stake1 = s->bet;
  blackJackView.drawBetStacks(s);
  SetDeal(s->bet > 0 && C(s->bet) >= C(s->minBet));
  ShowBalance(s->money - s->bet);
}

// While New game is offered, a hit on Split's place is New game.
int Resolve(int id) {
  if (id == kSplitButton && IsButtonEnabled(kNewGameButton)) return kNewGameButton;
  return id;
}

void LeftAction(int id) {
  BlackJackClientState* s = blackJackClient;
  switch (id) {
    case kOptionsButton:
      if (!card_table::ShowCardTableConfigDialog()) return;
      if (s) blackJackView.drawBetStacks(s);
      return;
    case kHelpButton: ShowOnlineHelp(); return;
    case kExitButton: PostMessage(MainWindow(), WM_CLOSE, 0, 0); return;
    case kNewGameButton:
      continueFlag = 1;
      if (ButtonEntry* b = ButtonAtId(kNewGameButton)) b->enabled = 0;
      return;
    case kBetAgainButton: RepeatLastBet(); return;
    default: break;
  }
  if (IsChip(id)) {
    PlaceChip(ChipValue(id));
    return;
  }
  if (!s || !IsRunning()) return;
  switch (id) {
    case kSplitButton: RequestAction(s, 'P'); break;
    case kDoubleButton: RequestAction(s, 'O'); break;
    case kStandButton: RequestAction(s, 'S'); break;
    case kHitButton: RequestAction(s, 'H'); break;
    case kDealButton:
      s->lastBet = s->bet;
      RequestAction(s, 'D');
      break;
    default: break;
  }
}

void RightAction(int id) {
  BlackJackClientState* s = blackJackClient;
  // Every right press is logged as its id plus the offset, so that a
  // restore replays it as the right press it was.
  btnLogClient.Add(id + kRightPressOffset, clientStepCounter);
  if (IsChip(id)) {
    PlaceChip(-ChipValue(id));
  } else if (id == kBetAgainButton && s) {
    PlaceChip(TopChipAmount(s->bet));
  }
}

// The sounds of a press on an enabled button.
void LeftDownSound(int id) {
  if (IsChip(id)) {
    if (card_table::bettingOpen && card_table::ChipButtonSound(id)) PlayEffect(kChipSound);
  } else if (id == kBetAgainButton) {
    if (card_table::CanRepeatLastBet()) PlayEffect(kChipSound);
  } else if (id >= kOptionsButton) {
    PlayEffect(kButtonSound);
  }
}

void RightDownSound(int id) {
  const BlackJackClientState* s = blackJackClient;
  if (IsChip(id)) {
    if (card_table::bettingOpen && card_table::ChipButtonSound(-id)) PlayEffect(kChipSound);
  } else if (id == kBetAgainButton) {
    if (card_table::bettingOpen && s && s->bet > 0) PlayEffect(kChipSound);
  }
}

// Every left press but Options, Help and Exit is logged (right presses log
// themselves, with their offset).
bool LogsLeft(int id) { return id != kOptionsButton && id != kHelpButton && id != kExitButton; }

const card_table::CardTableInputForm kInputForm = {
    .buttonCount = kBlackJackButtons,
    .hoverTexts = kHoverNames.data(),
    .hitButton = Resolve,
    .leftDownSound = LeftDownSound,
    .rightDownSound = RightDownSound,
    .leftAction = LeftAction,
    .rightAction = RightAction,
    .logsLeft = LogsLeft,
    .stepCounter = &clientStepCounter,
    .continueRequested = &continueFlag,
};

}  // namespace

void InstallBlackJackButtons() {
  // The status bar, Options and Help start enabled; the client enables the rest.
  FillButtonTable<layout::ButtonLayout>(blackJackButtons, layout::kButtons,
                                        [](int id) { return id <= kHelpButton; });
  card_table::InstallCardTableButtons(blackJackButtons, kBlackJackButtons, BlackJackInputHandler,
                                      &kInputForm, BlackJackWindowForm());
  buttonForm.rightPressOffset = kRightPressOffset;
}

const char* HoverName(int id) { return button_layout::HoverTextOf(kHoverNames, id); }

void BlackJackInputHandler(int x, int y, int message, int keyState, int forcedId) {
  // A replayed id past the offset is the right press of its button.
  if (forcedId >= kRightPressOffset) {
    card_table::CardTableInputHandler(x, y, kRightClick, keyState, forcedId - kRightPressOffset);
    return;
  }
  card_table::CardTableInputHandler(x, y, message, keyState, forcedId);
}

int InputBlocked() { return btnPlaybackClient.IsInputBlocked(); }

void PlaceChip(int amount) {
  BlackJackClientState* s = blackJackClient;
  if (!s) return;
  const Cents bet = C(s->bet);
  if (amount < 0) {
    if (!card_table::bettingOpen || bet <= 0) return;
    const Cents take = static_cast<Cents>(-amount) * 100;
    s->bet = bet <= take ? 0.0 : Dollars(bet - take);
    ShowBet(s);
    return;
  }
  const Cents maxBet = C(s->maxBet);
  if (bet >= maxBet) {
    PlaySoundFile(shared_sounds::kMaxBet, 0, kSoundVoice);
    if (!InputBlocked()) MessageBox(MainWindow(), "You have bet your maximum", "Bet Error", MB_OK);
    return;
  }
  Cents add = static_cast<Cents>(amount) * 100;
  if (!card_table::bettingOpen || C(s->money) - bet < add) return;
  if (bet + add > maxBet) add = maxBet - bet;
  s->bet = Dollars(bet + add);
  ShowBet(s);
}

int TopChipAmount(double bet) {
  const long n = static_cast<long>(bet);
  if (n % 5 != 0) return -1;
  if (n % 25 != 0) return -5;
  if (n % 100 != 0) return -25;
  if (n % 500 != 0) return -100;
  return -500;
}

void RepeatLastBet() {
  BlackJackClientState* s = blackJackClient;
  if (!s || !card_table::bettingOpen || s->lastBet == 0) return;
  s->bet = s->money < s->lastBet ? std::floor(s->money) : s->lastBet;
  ShowBet(s);
}

}  // namespace black_jack
