// The money moves of the machine's buttons, in whole cents: the record's
// doubles are read into cents, moved, and written back, so no move leaves a
// rounding behind for the next.
#include "games/slot/slot_money.h"

#include <cmath>

#include "games/slot/slot_client.h"
#include "games/slot/slot_options.h"
#include "games/slot/slot_view.h"
#include "platform/platform.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/options.h"
#include "shell/kits/chip_values.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"

namespace slot {

namespace {

using State = SlotClientState;

constexpr const char* kCoinInSound = "../wav/c_Coinin.wav";
constexpr const char* kLeverSound = "../wav/sl_lever.wav";

bool AnimationsOn() { return casinoCfg.animations != 0; }

int WholeCoins(double coins) { return static_cast<int>(std::lround(coins)); }

// The Bet one, Bet 3 and Cash out buttons as the credits allow them.
void EnableCreditButtons(const State* s) {
  // Each button has its own floor in cents: 60 cents in the $0.25 machine allow Cash out and Bet
  // one (25) but not Bet 3 (75).
  const Cents credits = CreditCents(s);
  SetButtonEnabled(kCashOutButton, credits > 0);
  SetButtonEnabled(kBetOneButton, credits >= CoinCents());
  SetButtonEnabled(kBetThreeButton, credits >= 3 * CoinCents());
}

// Spin and the lever once a coin is bet.
void EnableSpinButtons() {
  SetButtonEnabled(kSpinButton, true);
  SetButtonEnabled(kLeverButton, true);
}
void SetBetButtons(bool enabled) {
  SetButtonEnabled(kBetOneButton, enabled);
  SetButtonEnabled(kBetThreeButton, enabled);
}

void ShowMachineMeters(const State* s) {
  ShowCreditMeter(s);
  ShowBetMeter(s);
}

// The spin asked for by the Spin button, Enter, or Bet 3 with "Spin on
// betmax".
void RequestSpin(State* s) {
  s->spinRequest = 1;
  // The lock makes MachineOpen false, so no money move can alter the bet once the spin is asked
  // for.
  slotMachine.machineLocked = 1;
  // BetAgain lays this figure again, so it is taken while the bet still stands.
  s->lastBet = s->bet;
}

bool SpinnableBet(const State* s) { return s->bet >= 1 && s->bet <= kMaxCoins; }

}  // namespace

bool MachineOpen(const SlotClientState* s) {
  // The null test comes first, so callers may pass null and, after a true result, use s without
  // testing it again.
  return s && slotMachine.machineLocked == 0 &&
         (s->state == State::kNoBet || s->state == State::kBetStands);
}

Cents CoinCents() { return CentsFromDollars(slotMachine.denomination); }

// The product is in dollars, so 0.2 of a coin at $5 comes out as 100 cents.
Cents CoinsCents(double coins) { return CentsFromDollars(coins * slotMachine.denomination); }

Cents CreditCents(const SlotClientState* s) { return CoinsCents(s->credits); }

Cents PlayerCents(const SlotClientState* s) {
  // Each part becomes cents before the sum, so the addition itself is exact.
  return CentsFromDollars(s->balance) + CreditCents(s) + CoinsCents(s->bet);
}

void SetCreditCents(SlotClientState* s, Cents cents) {
  // Divides by the denomination in force at the call: 100 cents are 0.2 of a coin at $5 and 4
  // coins at $0.25. The denomination must not be zero.
  s->credits = Dollars(cents) / slotMachine.denomination;
}

bool InsertMoney(SlotClientState* s, int dollars) {
  if (!MachineOpen(s)) return false;
  bool known = false;
  for (int amount : chips::kChipValues) known = known || amount == dollars;
  const Cents cents = Cents{dollars} * 100;
  const Cents balance = CentsFromDollars(s->balance);
  // Both refusals come before the first write, so a refused note leaves balance and credits as
  // they were.
  if (!known || cents > balance) return false;
  SetCreditCents(s, CreditCents(s) + cents);
  s->balance = Dollars(balance - cents);
  if (AnimationsOn()) slotDisplay.coinSlotRunning = 1;
  if (CreditCents(s) > 0) {
    // Bet one stays without effect until a whole coin is in.
    SetButtonEnabled(kBetOneButton, true);
    // Asks for three full coins even when some are already bet, the same condition BetThree
    // checks.
    if (CreditCents(s) >= 3 * CoinCents()) SetButtonEnabled(kBetThreeButton, true);
    SetButtonEnabled(kCashOutButton, true);
    ShowStatusText("Press bet");
  }
  PlaySoundFile(kCoinInSound, 0, kSoundEffect);
  ShowSlotBalance(s);
  ShowCreditMeter(s);
  return true;
}

bool CashOut(SlotClientState* s) {
  if (!MachineOpen(s)) return false;
  const Cents credits = CreditCents(s);
  const Cents coin = CoinCents();
  // Whole coins of the credits only: 130 cents at $0.25 give 5. The odd 5 cents still reach the
  // balance below, and a coin of zero cents gives no division.
  slotMachine.cashOutCoins = coin > 0 ? static_cast<int32_t>(credits / coin) : 0;
  // Has to run before credits and bet are cleared, as it reads the bet from the record.
  s->balance = Dollars(CentsFromDollars(s->balance) + credits + CoinsCents(s->bet));
  s->credits = 0;
  s->bet = 0;
  // The general switch-off goes first, so that the machine and quit buttons turned on next stay
  // on.
  DisableSlotButtons();
  for (int id = kFirstMachineButton; id <= kLastMachineButton; ++id) SetButtonEnabled(id, true);
  SetButtonEnabled(kQuitButton, true);
  slotMachine.cashOutDrop = AnimationsOn() && slotMachine.cashOutCoins > 0 ? 1 : 0;
  ShowStatusText("Insert coins please");
  ShowSlotBalance(s);
  ShowMachineMeters(s);
  return true;
}

bool BetOne(SlotClientState* s) {
  if (!MachineOpen(s) || CreditCents(s) < CoinCents() || s->bet >= kMaxCoins) return false;
  s->bet = WholeCoins(s->bet) + 1;
  // The coin added to the bet leaves the credits here, which keeps PlayerCents unchanged.
  SetCreditCents(s, CreditCents(s) - CoinCents());
  // A fraction of a coin left is no coin to bet.
  if (CreditCents(s) <= 0 || s->bet >= kMaxCoins) SetBetButtons(false);
  EnableSpinButtons();
  ShowMachineMeters(s);
  RedrawButtons();
  return true;
}

bool BetThree(SlotClientState* s) {
  if (!MachineOpen(s) || CreditCents(s) < 3 * CoinCents()) return false;
  const int bet = WholeCoins(s->bet);
  // Pays only for the coins not yet bet: with one coin down at $1, 200 cents leave the credits.
  // With three down, nothing does.
  SetCreditCents(s, CreditCents(s) - (kMaxCoins - bet) * CoinCents());
  s->bet = kMaxCoins;
  SetBetButtons(false);
  const bool spinNow = slotCfg.spinOnBetMax != 0;
  // When the spin starts at once, both ways of asking for another one are turned off.
  SetButtonEnabled(kSpinButton, !spinNow);
  SetButtonEnabled(kLeverButton, !spinNow);
  ShowMachineMeters(s);
  RedrawButtons();
  // Comes after the bet is set, so lastBet records all three coins.
  if (spinNow && IsRunning()) RequestSpin(s);
  return true;
}

bool PressSpin(SlotClientState* s) {
  if (!MachineOpen(s) || !SpinnableBet(s) || !IsRunning()) return false;
  RequestSpin(s);
  return true;
}

bool PullLever(SlotClientState* s) {
  if (!MachineOpen(s) || !SpinnableBet(s)) return false;
  PlaySoundFile(kLeverSound, 0, kSoundEffect);
  // Locks and keeps the bet as RequestSpin does, but raises leverRequest in place of spinRequest.
  slotMachine.machineLocked = 1;
  s->lastBet = s->bet;
  s->leverRequest = 1;
  slotMachine.leverFrames = 0;
  return true;
}

bool BetAgain(SlotClientState* s) {
  if (!MachineOpen(s)) return false;
  const Cents credits = CreditCents(s);
  const int lastBet = WholeCoins(s->lastBet);
  // Compares with the credits alone; coins already bet are not counted towards the cover.
  if (lastBet * CoinCents() > credits) {
    MessageBox(MainWindow(), "No credit to bet specified amount", "Slot",
               MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
    return false;
  }
  // A last bet of 0 passes the test above, since it costs nothing, and is refused here without a
  // box.
  if (credits < CoinCents() || lastBet < 1 || lastBet > kMaxCoins) return false;
  // Takes back the standing bet and lays the last one in a single step: credits of 500 cents with
  // 1 coin bet and 3 to lay at $1 become 500 + 100 - 300 = 300.
  SetCreditCents(s, credits + CoinsCents(s->bet) - lastBet * CoinCents());
  s->bet = lastBet;
  SetBetButtons(lastBet != kMaxCoins);
  EnableSpinButtons();
  ShowMachineMeters(s);
  RedrawButtons();
  return true;
}

bool ChangeMachine(SlotClientState* s, double denomination) {
  Cents newCoin = 0;
  // The order matters: newCoin is filled by ReadPlayableDenomination before it is compared with
  // the present coin. Choosing the same machine again changes nothing.
  if (!MachineOpen(s) || !ReadPlayableDenomination(denomination, &newCoin) ||
      newCoin == CoinCents()) {
    return false;
  }
  // The machine's value back into the balance; its whole dollars into the
  // new machine.
  const Cents inMachine = CreditCents(s) + CoinsCents(s->bet);
  // Integer division drops the odd cents: of 375 in the machine 300 are carried, and the other 75
  // go to the balance.
  const Cents carried = inMachine / 100 * 100;
  s->balance = Dollars(CentsFromDollars(s->balance) + inMachine - carried);
  s->bet = 0;
  // Changes after the old credits and bet are read as cents and before SetCreditCents writes the
  // new ones; either step on the wrong side would misvalue the coins.
  slotMachine.denomination = Dollars(newCoin);
  slotCfg.denomination = static_cast<float>(slotMachine.denomination);
  StoreSlotCfg();
  // 300 cents carried into the $5 machine stand as 0.6 of a coin, so only Cash out is enabled
  // below.
  SetCreditCents(s, carried);
  slotView.showDenomination(slotMachine.denomination);
  EnableCreditButtons(s);
  // The bet went back with the credits: no spin until coins are bet again.
  SetButtonEnabled(kSpinButton, false);
  SetButtonEnabled(kLeverButton, false);
  SetButtonEnabled(kQuitButton, true);
  for (int id = kFirstMachineButton; id <= kLastMachineButton; ++id) SetButtonEnabled(id, true);
  ShowSlotBalance(s);
  ShowMachineMeters(s);
  return true;
}

}  // namespace slot
