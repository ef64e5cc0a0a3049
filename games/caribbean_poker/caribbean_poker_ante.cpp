/*
 * Changes the ante in answer to chip presses and re-ante requests. PlaceAnteChip splits by sign
 * into adding and taking, and each change ends in ShowAnte, which redraws the pile, the balance
 * and the Deal button together. The functions work on the current client record and compare money
 * in cents, so that fractions of a dollar held as doubles do not upset the limits. An ante changes
 * only while betting is open.
 */
#include "games/caribbean_poker/caribbean_poker_ante.h"

#include <cmath>

#include "games/caribbean_poker/caribbean_poker_client.h"
#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "games/caribbean_poker/caribbean_poker_view.h"
#include "platform/platform.h"
#include "shell/account/money.h"
#include "shell/audio/sound_play.h"
#include "shell/frame/app_setup.h"
#include "shell/frame/frame_view.h"
#include "shell/restore/restore.h"
#include "shell/ui/button_table.h"
#include "shell/ui/table_kit.h"
#include "shell/card_table/card_table_kit.h"

namespace caribbean_poker {

namespace layout = caribbean_poker_layout;

namespace {

Cents C(double dollars) { return CentsFromDollars(dollars); }

void Box(const char* text, const char* title) {
  MessageBox(MainWindow(), text, title, MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
}

// The ante's pile and the balance left beside it; Deal follows the minimum.
void ShowAnte(CaribbeanClientState* s) {
  caribbeanView.drawAnteStack(s->ante);
  ShowBalance(s->money - s->ante);
  // The test against zero keeps Deal off for an empty ante even if the minimum is zero.
  const bool deal = C(s->ante) >= C(s->minBet) && s->ante > 0;
  SetButtonEnabled(kDealButton, deal);
  DrawButton(&sheetDib, kDealButton, deal ? 1 : 0);
  UpdateCursor();
}

void AddChip(CaribbeanClientState* s, double amount) {
  if (C(s->ante) >= C(s->maxBet)) {
    PlaySoundFile(layout::kMaxSound, 0, kSoundVoice);
    // A restore replays old presses, and a box would hold it up waiting for an answer.
    if (!restoreMode) Box("You have bet your maximum", "Bet Error");
    return;
  }
  // The balance must cover the ante and a call of twice the ante.
  if (3 * (C(s->ante) + C(amount)) > C(s->money)) {
    Box("Ante must be 1/3 of total money!", "Invalid Ante");
    return;
  }
  if (C(s->money) - C(s->ante) < C(amount) || !card_table::bettingOpen) return;
  // A chip too large for the limit is cut to the whole dollars left: a 500 chip on an ante of 200
  // with a maximum of 500 adds 300.
  if (C(s->ante) + C(amount) > C(s->maxBet)) amount = std::trunc(s->maxBet - s->ante);
  s->ante = Dollars(C(s->ante) + C(amount));
  ShowAnte(s);
}

void TakeChip(CaribbeanClientState* s, double amount) {
  if (!(s->ante > 0) || !card_table::bettingOpen) return;
  // Never takes more than is there, so a 25 chip off an ante of 10 leaves 0.
  const Cents taken = C(amount) < C(s->ante) ? C(amount) : C(s->ante);
  s->ante = Dollars(C(s->ante) - taken);
  ShowAnte(s);
}

}  // namespace

void PlaceAnteChip(double amount) {
  CaribbeanClientState* s = caribbeanClient;
  if (!s || !std::isfinite(amount) || amount == 0) return;
  if (amount > 0) {
    AddChip(s, amount);
  } else {
    TakeChip(s, -amount);
  }
}

void RepeatLastBet() {
  CaribbeanClientState* s = caribbeanClient;
  if (!s || !card_table::bettingOpen || s->lastBet == 0) return;
  // With 100 in the balance a last ante of 50 would need 150, so 33 is laid instead.
  s->ante = 3 * C(s->lastBet) <= C(s->money) ? s->lastBet : std::floor(s->money / 3);
  ShowAnte(s);
}

int CanRepeatLastBet() {
  const CaribbeanClientState* s = caribbeanClient;
  if (!s || !card_table::bettingOpen || s->lastBet == 0) return 0;
  if (C(s->ante) == C(s->lastBet)) return 0;
  return C(s->money) >= C(s->lastBet) || C(s->ante) != C(s->money) ? 1 : 0;
}

int TopChip(double ante) {
  // Cents are dropped first. An ante of 130 divides by 5 but not by 25, so the answer is 5.
  const long n = static_cast<long>(ante);
  if (n % 5 != 0) return 1;
  if (n % 25 != 0) return 5;
  if (n % 100 != 0) return 25;
  if (n % 500 != 0) return 100;
  return 500;
}

}  // namespace caribbean_poker
