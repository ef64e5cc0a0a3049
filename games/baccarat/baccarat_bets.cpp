/*
 * Changes the three stakes of the client state as chips are laid or taken, and lays the last
 * round's stakes again. PlaceBaccaratChip picks AddChip or TakeChip by the sign of the amount;
 * both store the stake, bring totalBets in line and end in AfterChange, which updates Deal, the
 * chip and the balance. RepeatLastBet instead writes the stakes directly and then presses the
 * matching buttons for the restore log, with layingLastBet set meanwhile. Stakes and limits are
 * compared in cents, since sums of dollar doubles can be off by a rounding error.
 */
#include "games/baccarat/baccarat_bets.h"

#include <cmath>

#include "games/baccarat/baccarat_client.h"
#include "games/baccarat/baccarat_layout.h"
#include "games/baccarat/baccarat_view.h"
#include "platform/platform.h"
#include "shell/account/money.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/options.h"
#include "shell/restore/playback.h"
#include "shell/restore/restore.h"
#include "shell/ui/button_table.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_kit.h"

namespace baccarat {

namespace layout = baccarat_layout;

namespace {

int layingLastBet = 0;

Cents C(double dollars) { return CentsFromDollars(dollars); }

// Gives null for an id that is no betting area. PlaceBaccaratChip tests for that first, so AddChip
// and TakeChip use the pointer unchecked.
double* StakeOf(BaccaratClientState* s, int area) {
  switch (area) {
    case kPlayerAreaButton: return &s->playerBet;
    case kBankerAreaButton: return &s->bankerBet;
    case kTieAreaButton: return &s->tieBet;
    default: return nullptr;
  }
}

Cents Sum(const BaccaratClientState* s) { return C(s->playerBet) + C(s->bankerBet) + C(s->tieBet); }

bool Replaying() { return restoreMode != 0 || btnPlaybackClient.playing != 0; }

// Deal follows the stakes; the chips follow the free balance.
void AfterChange(BaccaratClientState* s) {
  // Deal is only switched on here. EnableAreaButtons has to run before, because it starts by
  // disabling a whole range of buttons.
  if (BetsValid(s)) SetButtonEnabled(kDealButton, true);
  RedrawButtons();
  SelectAffordableChip(s);
  ShowBalance(Dollars(C(s->money) - C(s->totalBets)));
}

int AddChip(BaccaratClientState* s, double amount, int area) {
  double* stake = StakeOf(s, area);
  const Cents maxBet = C(s->maxBet), maxTable = C(s->maxTable);
  // One area at the bet maximum blocks further chips on all three. The table limit refuses the
  // whole chip instead of trimming it: with 190 laid and a limit of 200, a chip of 25 is turned
  // down.
  if (C(s->playerBet) >= maxBet || C(s->bankerBet) >= maxBet || C(s->tieBet) >= maxBet ||
      Sum(s) >= maxTable || Sum(s) + C(amount) > maxTable) {
    PlaySoundFile(layout::kMaxSound, 0, kSoundVoice);
    if (!Replaying()) {
      MessageBox(MainWindow(), "You have bet your maximum", "Bet Error",
                 MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
    }
    return 0;
  }
  if (C(s->money) - C(s->totalBets) < C(amount) || !card_table::bettingOpen) return 0;
  // A chip that would pass the area's maximum is cut to the whole dollars left: stake 80, maximum
  // 100, chip 25 lays 20. If less than a dollar is left, the cut gives 0 and the next line refuses
  // it.
  if (C(*stake) + C(amount) > maxBet) amount = std::trunc(s->maxBet - *stake);
  if (!(amount > 0)) return 0;
  *stake = Dollars(C(*stake) + C(amount));
  EnableAreaButtons();
  s->totalBets = Dollars(C(s->totalBets) + C(amount));
  baccaratView.drawAreaPiles(s, area, *stake);
  AfterChange(s);
  return 1;
}

// Taking more than the area holds empties it: 3 less a chip of 5 leaves 0. The total is therefore
// rebuilt from the stakes and not lowered by the amount.
int TakeChip(BaccaratClientState* s, double amount, int area) {
  if (!(s->totalBets > 0) || !card_table::bettingOpen) return 0;
  double* stake = StakeOf(s, area);
  *stake = C(*stake) < C(amount) ? 0 : Dollars(C(*stake) - C(amount));
  EnableAreaButtons();
  baccaratView.drawAreaPiles(s, area, *stake);
  s->totalBets = Dollars(Sum(s));
  AfterChange(s);
  return 1;
}

// The presses a replay needs to lay the stakes over those it has laid
// already (`before`): what each area lacks split greedily into chips, each
// chip's button pressed when the replay would have another chosen, then the
// area's; the chip chosen before is pressed again last.
void LogStakesAsPresses(BaccaratClientState* s, int chosen, const Cents before[3]) {
  int replayChip = chosen;
  const struct {
    int area;
    double stake;
  } areas[] = {{kPlayerAreaButton, s->playerBet},
               {kBankerAreaButton, s->bankerBet},
               {kTieAreaButton, s->tieBet}};
  // Once a stake reaches the bet maximum every further chip is refused, so
  // an area at the maximum is laid last (a table laid by hand has one at most).
  int order[3] = {0, 1, 2};
  int n = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 3; ++i) {
      // Pass 0 collects the areas below the maximum, pass 1 those at it: with a maximum of 100 and
      // stakes of 100, 20 and 0 the order is 1, 2, 0.
      if ((C(areas[i].stake) >= C(s->maxBet)) == (pass == 1)) order[n++] = i;
    }
  }
  layingLastBet = 1;
  for (int i : order) {
    const auto& a = areas[i];
    // Zero or negative when the area already held as much or more; then nothing is pressed for it.
    Cents left = C(a.stake) - before[i];
    while (left > 0) {
      const int chip = ChipIndexForAmount(Dollars(left));
      // Less than a dollar fits no chip, so the rest is dropped; without the break the -1 would be
      // used as a chip.
      if (chip < 0) break;
      if (chip != replayChip) {
        PressForLog(s, kFirstChipButton + chip);
        replayChip = chip;
      }
      PressForLog(s, a.area);
      left -= chips::ChipCents(chip);
    }
  }
  if (chosen >= 0 && chosen < kChipCount && replayChip != chosen) {
    PressForLog(s, kFirstChipButton + chosen);
  }
  layingLastBet = 0;
}

}  // namespace

int PlaceBaccaratChip(double amount, int area) {
  BaccaratClientState* s = baccaratClient;
  if (!s || !StakeOf(s, area) || !std::isfinite(amount) || amount == 0) return 0;
  return amount > 0 ? AddChip(s, amount, area) : TakeChip(s, -amount, area);
}

int CanRepeatLastBet() {
  const BaccaratClientState* s = baccaratClient;
  if (!s || !card_table::bettingOpen) return 0;
  const Cents last[3] = {C(s->lastPlayerBet), C(s->lastBankerBet), C(s->lastTieBet)};
  const Cents now[3] = {C(s->playerBet), C(s->bankerBet), C(s->tieBet)};
  if (last[0] == 0 && last[1] == 0 && last[2] == 0) return 0;
  // The last stakes replace those on the table, so they are held against the whole balance and not
  // the free part.
  if (last[0] + last[1] + last[2] > C(s->money)) return 0;
  for (int i = 0; i < 3; ++i) {
    if (last[i] != now[i]) return 1;
  }
  return 0;
}

int LayingLastBet() { return layingLastBet; }

// The balance is not checked here, so CanRepeatLastBet has to be asked first.
void RepeatLastBet() {
  BaccaratClientState* s = baccaratClient;
  if (!s || !card_table::bettingOpen) return;
  if (s->lastPlayerBet == 0 && s->lastBankerBet == 0 && s->lastTieBet == 0) return;
  // The choice and the present stakes are saved before anything is overwritten: the presses may
  // choose other chips, and the log needs only what each area lacks.
  const int chosen = s->chipChoice;
  const Cents before[3] = {C(s->playerBet), C(s->bankerBet), C(s->tieBet)};
  s->playerBet = s->lastPlayerBet;
  s->bankerBet = s->lastBankerBet;
  s->tieBet = s->lastTieBet;
  // Sound effects are off while the chips are pressed and drawn. A return added before the setting
  // is put back would leave them off.
  const uint16_t effects = casinoCfg.soundEffects;
  casinoCfg.soundEffects = 0;
  baccaratView.clearBetPiles();
  if (!btnPlaybackClient.playing) LogStakesAsPresses(s, chosen, before);
  s->totalBets = Dollars(Sum(s));
  ChooseChip(s, chosen);
  SelectAffordableChip(s);
  ShowBalance(Dollars(C(s->money) - C(s->totalBets)));
  if (BetsValid(s)) SetButtonEnabled(kDealButton, true);
  RedrawButtons();
  casinoCfg.soundEffects = effects;
  s->resultKind = 3;
  baccaratView.redrawAllPiles(s);
  UpdateCursor();
}

int ChipIndexForAmount(double amount) {
  // Goes from the biggest chip down, which relies on kChipValues rising with the index: 499 falls
  // short of chip 4 and gets a smaller one.
  for (int chip = kChipCount - 1; chip >= 0; --chip) {
    if (amount >= kChipValues[chip]) return chip;
  }
  return -1;
}

}  // namespace baccarat
