// The stake ledger: placements against the balance, bookings in the account.
#include "games/black_jack/black_jack_ledger.h"

#include "shell/account/account.h"

namespace black_jack {

namespace {

// Sums what is recorded but not yet booked. Placing a stake does not change the account, so the
// balance tests here have to subtract this sum, or the same money could back two stakes.
Cents OpenStakes(const BlackJackServerState& s) {
  return s.stake1 + s.stake2 + s.insurance1 + s.insurance2;
}

// The account works in dollars as a double and the ledger in whole cents; converting here keeps
// the comparisons below in integers. On a failure *out is left as it was.
int Balance(int user, Cents* out) {
  double balance = 0;
  const int code = dbGetMoney(user, &balance);
  if (code != DB_OK) return code;
  *out = CentsFromDollars(balance);
  return DB_OK;
}

// Expects *field to be 0, because CanCoverStake would count an old value as an open stake before
// it is overwritten. Nothing is recorded when the test fails.
int Place(BlackJackServerState* s, int user, Cents amount, Cents* field) {
  if (!CanCoverStake(*s, user, amount)) return DB_NOT_ENOUGH_MONEY_ERR;
  *field = amount;
  return DB_OK;
}

// The hand's stake is replaced by amount when the balance covers it beside
// the other open stakes.
int Raise(BlackJackServerState* s, int user, Cents amount, Cents* field) {
  Cents balance = 0;
  const int code = Balance(user, &balance);
  if (code != DB_OK) return code;
  // The old stake is taken out of the open stakes because amount replaces it. With a balance of
  // 5000, open stakes of 1000 and 500, and the 1000 raised to 2000, 5000 - 500 - 2000 leaves 2500
  // and the raise passes.
  if (balance - (OpenStakes(*s) - *field) - amount < 0) return DB_NOT_ENOUGH_MONEY_ERR;
  *field = amount;
  return DB_OK;
}

// Books a won or lost amount; the field is cleared only once booked.
int Add(int user, Cents amount, Cents* field) {
  // A push arrives here with amount 0: nothing is booked, yet the stake is closed below.
  if (amount > 0) {
    const int code = dbAddMoney(user, Dollars(amount));
    if (code != DB_OK) return code;
  }
  *field = 0;
  return DB_OK;
}

// The amount may be less than *field, as with a halved loss, and the whole stake is still closed.
// An unused stake of 0 passes through without a booking.
int Sub(int user, Cents amount, Cents* field) {
  if (amount > 0) {
    const int code = dbSubMoney(user, Dollars(amount));
    if (code != DB_OK) return code;
  }
  *field = 0;
  return DB_OK;
}

}  // namespace

int CanCoverStake(const BlackJackServerState& s, int user, Cents amount) {
  Cents balance = 0;
  // A balance that cannot be read counts as not covering the stake.
  if (Balance(user, &balance) != DB_OK) return 0;
  return balance - OpenStakes(s) - amount >= 0 ? 1 : 0;
}

int MoneyLeft(const BlackJackServerState& s, int user, Cents* out) {
  Cents balance = 0;
  const int code = Balance(user, &balance);
  if (code != DB_OK) return code;
  *out = balance - OpenStakes(s);
  return DB_OK;
}

int PlaceStake1(BlackJackServerState* s, int user, Cents amount) {
  return Place(s, user, amount, &s->stake1);
}
int PlaceStake2(BlackJackServerState* s, int user, Cents amount) {
  return Place(s, user, amount, &s->stake2);
}
int PlaceInsurance1(BlackJackServerState* s, int user, Cents amount) {
  return Place(s, user, amount, &s->insurance1);
}
int DoubleStake1(BlackJackServerState* s, int user, Cents amount) {
  return Raise(s, user, amount, &s->stake1);
}
int DoubleStake2(BlackJackServerState* s, int user, Cents amount) {
  return Raise(s, user, amount, &s->stake2);
}

// At splitState 2 play has moved to the second hand and doubleState describes that one. Before
// that, even with the split made, doubleState still belongs to hand 1.
bool Hand1Doubled(const BlackJackServerState& s) {
  return (s.splitState == 2 ? s.doubleState1 : s.doubleState) != 0;
}
bool Hand2Doubled(const BlackJackServerState& s) { return s.splitState == 2 && s.doubleState != 0; }

int WinStake1(BlackJackServerState* s, int user, Payout payout) {
  return Add(user, WinAmount(payout, s->stake1), &s->stake1);
}
int WinStake2(BlackJackServerState* s, int user, Payout payout) {
  return Add(user, WinAmount(payout, s->stake2), &s->stake2);
}
int LoseStake1(BlackJackServerState* s, int user) {
  return Sub(user, LossAmount(s->stake1, Hand1Doubled(*s), s->dealerHand), &s->stake1);
}
int LoseStake2(BlackJackServerState* s, int user) {
  return Sub(user, LossAmount(s->stake2, Hand2Doubled(*s), s->dealerHand), &s->stake2);
}
int WinInsurance1(BlackJackServerState* s, int user) {
  return Add(user, InsuranceWin(s->insurance1), &s->insurance1);
}
int WinInsurance2(BlackJackServerState* s, int user) {
  return Add(user, InsuranceWin(s->insurance2), &s->insurance2);
}
int LoseInsurance1(BlackJackServerState* s, int user) {
  return Sub(user, s->insurance1, &s->insurance1);
}
int LoseInsurance2(BlackJackServerState* s, int user) {
  return Sub(user, s->insurance2, &s->insurance2);
}

void ForfeitStakes(BlackJackServerState* s, int user) {
  // Each stake is booked on its own, so one the balance cannot cover does not
  // keep the others from being taken.
  LoseStake1(s, user);
  LoseStake2(s, user);
  LoseInsurance1(s, user);
  LoseInsurance2(s, user);
}

}  // namespace black_jack
