// The Pai Gow Poker button table and the mouse handler: presses drawn while
// held, hover texts on the status line, what a left or right release of each
// button does, the chip entry and the repeat of the last bet.
#include <algorithm>

#include "games/pai_gow_poker/pai_gow_client.h"
#include "games/pai_gow_poker/pai_gow_view.h"
#include "games/pai_gow_poker/pai_gow_window.h"
#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/online_help.h"
#include "shell/kits/chip_values.h"
#include "shell/ui/button_press.h"
#include "shell/card_table/card_table_input.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_kit.h"
#include "shell/card_table/card_table_window.h"

namespace pai_gow {

// The shared card-table handler passes releases to LeftClick and RightClick, which turn a button
// id into a request on the client state or into a change of the bet. PlacePaiGowChip and
// RepeatLastBet both end in BetChanged, so the drawn stack, the free money and Deal follow the bet
// together. Laying chips leaves the client's money untouched: what is free is money minus bet.
// Amounts are held in dollars but compared and added in cents. Presses are logged with their step,
// and a replay admits only those that IsLoggablePress accepts.
ButtonEntry paiGowButtons[kPaiGowButtons] = {};

namespace {

namespace layout = pai_gow_layout;

constexpr const char* kTitle = "Pai Gow Poker";
using chips::kChipValues;

constexpr auto kHoverTexts = button_layout::HoverTextsById<kPaiGowButtons>(layout::kButtons);

bool IsChip(int id) { return id >= kFirstChipButton && id <= kLastChipButton; }
// The index is not checked, so call this only for ids that pass IsChip. The id kFirstChipButton +
// 2 reads entry 2, the $25 chip.
int ChipValue(int id) { return kChipValues[id - kFirstChipButton]; }

void PlayEffect(const char* file) { PlaySoundFile(file, 0, kSoundEffect); }

Cents C(double dollars) { return CentsFromDollars(dollars); }

void SetDeal(bool enabled) {
  if (ButtonEntry* b = ButtonAtId(kDealButton)) b->enabled = enabled ? 1 : 0;
  DrawButtonNormal(kDealButton);
}

// The bet stack and the free money after a change of the bet, and Deal as
// the minimum bet allows it.
void BetChanged(PaiGowClientState* s) {
  paiGowView.drawBetStack(C(s->bet));
  ShowBalance(s->money - s->bet);
  // Comparing whole cents keeps a rounding residue in the dollar value from holding Deal off at
  // exactly the minimum.
  SetDeal(C(s->bet) >= C(s->minBet));
}

void RepeatIfAllowed() {
  if (card_table::CanRepeatLastBet()) RepeatLastBet();
}

void LeftClick(int id) {
  PaiGowClientState* s = paiGowClient;
  switch (id) {
    case kOptionsButton:
      PlayEffect(shared_sounds::kButton);
      // The kit shows its own box when the dialog cannot be shown.
      card_table::ShowCardTableConfigDialog();
      return;
    case kHelpButton:
      PlayEffect(shared_sounds::kButton);
      ShowOnlineHelp();
      return;
    case kExitButton: PostMessage(MainWindow(), WM_CLOSE, 0, 0); return;
    default: break;
  }
  // Options, Help and Exit work without a client state; everything below needs one.
  if (!s) return;
  if (IsChip(id)) {
    PlacePaiGowChip(ChipValue(id));
    return;
  }
  switch (id) {
    case kDealButton:
      // Kept before the request goes out, so that a later repeat can lay this stake again.
      s->lastBet = s->bet;
      if (IsRunning()) RequestAction(s, kDealRequest);
      return;
    case kDoneButton: RequestAction(s, kDoneRequest); return;
    case kNewGameButton:
      continueFlag = 1;
      RequestAction(s, kNewGameRequest);
      // Switched off at once, so that a further release finds the button disabled instead of
      // asking for a second new game.
      if (ButtonEntry* b = ButtonAtId(kNewGameButton)) b->enabled = 0;
      return;
    // The repeat acts on the release, so that the replay of the press lays
    // the same bet.
    case kBetSpotButton: RepeatIfAllowed(); return;
    case kSlot1Button: RequestAction(s, kSlot1Request); return;
    case kSlot2Button: RequestAction(s, kSlot2Request); return;
    default: break;
  }
  if (id >= kFirstCardButton && id <= kLastCardButton) {
    // Relies on the seven card requests being numbered in the order of the buttons: button 16
    // gives kCard1Request + 2, the third card.
    RequestAction(s, kCard1Request + (id - kFirstCardButton));
  }
}

void RightClick(int id) {
  PaiGowClientState* s = paiGowClient;
  if (!s) return;
  if (IsChip(id)) {
    PlacePaiGowChip(-ChipValue(id));
  } else if (id == kBetSpotButton) {
    const int bet = static_cast<int>(s->bet);
    // The guard matters because BetSpotRemoval answers 500 for a bet of 0. The cast above drops
    // cents, so a bet under $1 also counts as 0.
    if (bet > 0) PlacePaiGowChip(-BetSpotRemoval(bet));
  }
}

// The sounds of a press on an enabled button.
void LeftDownSound(int id) {
  if (id == kDealButton || id == kDoneButton || id == kNewGameButton || id == kExitButton) {
    PlayEffect(shared_sounds::kButton);
  } else if (id == kBetSpotButton) {
    // Asks the same question as RepeatIfAllowed, so a press that will repeat nothing stays silent.
    if (card_table::CanRepeatLastBet()) PlayEffect(shared_sounds::kChip);
  } else if (IsChip(id) && card_table::bettingOpen && card_table::ChipButtonSound(id)) {
    PlayEffect(shared_sounds::kChip);
  }
}

void RightDownSound(int id) {
  const PaiGowClientState* s = paiGowClient;
  if (id == kBetSpotButton) {
    if (card_table::bettingOpen && s && s->bet > 0) PlayEffect(shared_sounds::kChip);
  } else if (IsChip(id) && card_table::ChipButtonSound(-id)) {
    PlayEffect(shared_sounds::kChip);
  }
}

// Right presses are logged, so that a restore takes the chips off again.
bool LogsRight(int id) { return IsChip(id) || id == kBetSpotButton; }

// The step counter and the continue flag go in by address, so the handler works on their current
// values and not on copies from start-up.
const card_table::CardTableInputForm kInputForm{
    .buttonCount = kPaiGowButtons,
    .hoverTexts = kHoverTexts.data(),
    .leftDownSound = LeftDownSound,
    .rightDownSound = RightDownSound,
    .leftAction = LeftClick,
    .rightAction = RightClick,
    .logsRight = LogsRight,
    .stepCounter = &clientStepCounter,
    .continueRequested = &continueFlag,
};

// The other buttons start disabled and are switched on as the round reaches them.
bool StartsEnabled(int id) {
  return id == kStatusBarButton || id == kOptionsButton || id == kHelpButton || id == kExitButton;
}

}  // namespace

void InstallPaiGowButtons() {
  FillButtonTable<layout::ButtonLayout>(paiGowButtons, layout::kButtons, StartsEnabled);
  card_table::InstallCardTableButtons(paiGowButtons, kPaiGowButtons,
                                      card_table::CardTableInputHandler, &kInputForm,
                                      &paiGowWindowForm);
}

const char* HoverText(int id) { return button_layout::HoverTextOf(kHoverTexts, id); }

void PaiGowInputHandler(int x, int y, int message, int keyState, int forcedId) {
  card_table::CardTableInputHandler(x, y, message, keyState, forcedId);
}

// Finds the largest chip step the bet is not yet a multiple of, taking the smallest that fails.
// From 130 repeated presses take 5, 25 and 100: 130, 125, 100, 0. The bet must be positive.
int BetSpotRemoval(int bet) {
  if (bet % 5 != 0) return 1;
  if (bet % 25 != 0) return 5;
  if (bet % 100 != 0) return 25;
  if (bet % 500 != 0) return 100;
  return 500;
}

void PlacePaiGowChip(int amount) {
  PaiGowClientState* s = paiGowClient;
  if (!s || amount == 0) return;
  const Cents bet = C(s->bet);
  if (amount < 0) {
    if (bet <= 0 || !card_table::bettingOpen) return;
    // Capped at the bet, so taking $100 off a $5 bet leaves 0 and never a negative stake.
    const Cents taken = std::min<Cents>(C(-amount), bet);
    s->bet = Dollars(bet - taken);
    BetChanged(s);
    return;
  }
  if (bet >= C(s->maxBet)) {
    PlaySoundFile(shared_sounds::kMaxBet, 0, kSoundVoice);
    // A modal box would hold up a replay until someone answered it.
    if (!PaiGowInputBlocked())
      MessageBox(MainWindow(), "You have bet your maximum", "Bet Error", MB_OK);
    return;
  }
  // The free money must cover the whole chip even when the maximum lets only part of it in.
  if (!card_table::bettingOpen || C(s->money) - bet < C(amount)) return;
  // With 490 laid and a maximum of 500, a $25 chip adds just 10.
  const Cents added = std::min<Cents>(C(amount), C(s->maxBet) - bet);
  s->bet = Dollars(bet + added);
  BetChanged(s);
}

void RepeatLastBet() {
  PaiGowClientState* s = paiGowClient;
  if (!s || !card_table::bettingOpen || s->lastBet == 0) return;
  // The repeat replaces the bet instead of adding to it, so it is measured against all the money.
  // A last bet of 40 with 30 left and a minimum of 5 lays 5.
  s->bet = C(s->lastBet) <= C(s->money) ? s->lastBet : s->minBet;
  BetChanged(s);
}

void LogPaiGowPress(int button, bool right) {
  btnLogClient.AddValue(button, clientStepCounter, right ? kRightPressValue : kLeftPressValue);
}

bool IsLoggablePress(const btnLog& press) {
  // The last bet's pseudo press waits in the list for RestoreLastBet.
  if (press.button == card_table::kLastBetButton) return true;
  // Bounds come first, since entries may hold arbitrary numbers; id 0 is no button.
  if (press.step < 0 || press.button <= 0 || press.button >= kPaiGowButtons) return false;
  // These buttons do not act on the round, and replaying them would open a dialog or close the
  // program.
  if (press.button == kOptionsButton || press.button == kHelpButton ||
      press.button == kExitButton || press.button == kStatusBarButton) {
    return false;
  }
  if (press.value == kRightPressValue)
    return IsChip(press.button) || press.button == kBetSpotButton;
  // The value must match exactly: 5.0 is neither a left nor a right press and is refused.
  return press.value == kLeftPressValue;
}

void ReplayPaiGowButtons(int32_t step) { btnPlaybackClient.ReplayButtons(step, IsLoggablePress); }

int PaiGowInputBlocked() { return btnPlaybackClient.IsInputBlocked(); }

}  // namespace pai_gow
