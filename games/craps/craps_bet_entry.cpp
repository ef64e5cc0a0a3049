/*
 * Lays and takes chips on the craps table and decides whether the resulting set of bets is
 * allowed. PlaceCrapsChip writes the new stake into the client state first, then has
 * CheckBetPlacement judge the whole table, and Refuse puts the old stake back if a rule fails. The
 * checks compare the current stakes with previousStake and the last roll. Amounts are compared in
 * cents, and the balance in money still includes the chips on the table, so free money is money
 * less all stakes. Separate checks cover minimum bets and leaving the table.
 */
#include "games/craps/craps_bet_entry.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "games/craps/craps_chips.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_rules.h"
#include "games/craps/craps_view.h"
#include "platform/platform.h"
#include "shell/ui/button_table.h"
#include "shell/frame/frame_view.h"
#include "shell/account/money.h"
#include "shell/audio/sound_play.h"
#include "shell/ui/status_line.h"
#include "shell/ui/table_kit.h"

namespace craps {

namespace layout = craps_layout;

namespace {

constexpr const char* kBetErrorTitle = "BET ERROR";

// Stakes are whole cents inside the checks; the record keeps dollars.
Cents StakeCents(float stake) {
  // Negative, NaN and infinite stakes count as no bet, which also keeps llround within defined
  // input.
  if (!(stake > 0) || !std::isfinite(stake)) return 0;
  // Rounding undoes the float's error: 2.55f times 100 is slightly under 255, and truncation would
  // lose a cent.
  return std::llround(static_cast<double>(stake) * 100.0);
}
// Below $131,072 a float's steps are finer than a cent, so StakeCents gets back the same amount.
float StakeDollars(Cents cents) { return static_cast<float>(static_cast<double>(cents) / 100.0); }

Cents TotalStakeCents(const CrapsClientState& s) {
  Cents total = 0;
  for (int i = 0; i < kBetCount; ++i) total += StakeCents(s.stake[i]);
  return total;
}

Cents FreeCents(const CrapsClientState& s) {
  return CentsFromDollars(s.money) - TotalStakeCents(s);
}

bool IsComePoint(int i) { return i >= kComePoint4 && i < kComePoint4 + 6; }
// Each odds bet sits six places after the come or don't come point it backs; CheckBetPlacement
// relies on that distance.
bool IsOdds(int i) {
  return (i >= kComePointOdds4 && i < kComePointOdds4 + 6) ||
         (i >= kDontComePointOdds4 && i < kDontComePointOdds4 + 6);
}

// The limit itself is allowed: with maxOdds 3 a $10 base carries $30 of odds but not $30.01.
bool WithinOdds(Cents odds, Cents base, double maxOdds) {
  return static_cast<double>(odds) <= static_cast<double>(base) * maxOdds;
}

// The proposition limit of a bet and its refusal code; false for other bets.
bool PropositionLimit(const CrapsClientState& s, int i, double* limit, int* code) {
  switch (i) {
    // clang-format off
    case kAnyCraps: *limit = s.anyCraps; *code = kErrAnyCraps; return true;
    case kHorn3: *limit = s.threeOrElevenCraps; *code = kErrHorn3; return true;
    case kHorn11: *limit = s.threeOrElevenCraps; *code = kErrHorn11; return true;
    case kHorn2: *limit = s.twoOrTwelveCraps; *code = kErrHorn2; return true;
    case kHorn12: *limit = s.twoOrTwelveCraps; *code = kErrHorn12; return true;
    case kHardway4: *limit = s.fourOrTenCraps; *code = kErrHardway4; return true;
    case kHardway10: *limit = s.fourOrTenCraps; *code = kErrHardway10; return true;
    case kHardway8: *limit = s.sixOrEightCraps; *code = kErrHardway8; return true;
    case kHardway6: *limit = s.sixOrEightCraps; *code = kErrHardway6; return true;
    // clang-format on
    default: return false;
  }
}

void ShowBetBox(const char* text, const char* title, UINT flags) {
  // No box during a replay, as it would wait for an answer; a code without a text shows nothing
  // either.
  if (!text || RestoreReplaying()) return;
  MessageBox(MainWindow(), text, title, flags);
}

// The table as it stands after an accepted change: puck, dice, stacks,
// balance and total bet.
void RedrawAfterChange(CrapsClientState* s) {
  if (s->comeOut == 0) DrawPuckOn(s->point);
  DrawAllChipStacks(0);
  RedrawDiceOnTable();
  ShowBalance(s->money - s->totalBet);
  ShowTotalBet(s->totalBet);
}

void SetStake(CrapsClientState* s, int bet, Cents cents) {
  s->stake[bet] = StakeDollars(cents);
  // Summed afresh after the stake is stored, so the total includes the change and gathers no float
  // error.
  s->totalBet = StakeDollars(TotalStakeCents(*s));
}

// The refusal after a change: the change is undone, the hint plays and the
// box shows; the table is drawn as it was.
void Refuse(CrapsClientState* s, int bet, Cents before, int code) {
  // Must come before the redraw, which reads the stakes and totalBet.
  SetStake(s, bet, before);
  if (code == kErrMaximum) {
    PlaySoundFile(layout::kMaxBetSound, 0, kSoundVoice);
  } else if (code == kErrTableMaximum) {
    PlaySoundFile(layout::kTableMaxSound, 1, kSoundVoice);
    PlaySoundFile(layout::kFiveHundredSound, 0, kSoundVoice);
  }
  ShowBetBox(BetErrorText(code), kBetErrorTitle, MB_OK);
  if (s->comeOut == 0) DrawPuckOn(s->point);
  DrawAllChipStacks(0);
  RedrawDiceOnTable();
  ShowBalance(s->money - s->totalBet);
  ShowTotalBet(s->totalBet);
  SelectAffordableChip();
}

}  // namespace

// Returns the first broken rule in bet order, or kBetOk. The whole table is judged, not just the
// bet that changed: cutting a Don't Pass from $20 to $5 under $30 of odds fails on the odds when
// maxOdds is 3.
int CheckBetPlacement(const CrapsClientState& s) {
  const bool pointOn = s.comeOut == 0;
  const int p = s.die1 + s.die2;  // the last roll
  const Cents maxBet = CentsFromDollars(s.maxBet);
  Cents last[kBetCount];
  for (int i = 0; i < kBetCount; ++i) last[i] = StakeCents(s.previousStake[i]);
  Cents running = 0;  // whole dollars, truncated after each addition, in cents

  for (int i = 0; i < kBetCount; ++i) {
    const Cents stake = StakeCents(s.stake[i]);
    if (stake == 0) {
      if (i == kPassline && pointOn && last[kPassline] > 0) return kErrRemovePassLine;
      if (IsComePoint(i)) {
        const int n = kBoxNumbers[i - kComePoint4];
        // A come bet that stood before a roll of this number belongs on this point now, so the
        // point may not be empty.
        if (last[kComeBet] > 0 && p == n) return kErrRemoveCome;
        // A point that stood before the roll is settled only by its own number or a 7. After a 5,
        // an emptied come point 6 is refused; after a 6 or a 7 it may be empty.
        if (last[i] > 0 && p != n && p != 7) return kErrRemoveCome;
      }
      continue;
    }
    if (stake > maxBet) return kErrMaximum;
    // While a point is on, the Passline stands as it was (the server takes
    // neither a raise nor a cut) and the Don't Pass may only come down.
    if (i == kPassline && pointOn) {
      // With $10 standing before, $15 or a new bet gives kErrPassLine, and $5 gives
      // kErrRemovePassLine.
      if (last[kPassline] <= 0 || stake > last[kPassline]) return kErrPassLine;
      if (stake < last[kPassline]) return kErrRemovePassLine;
    }
    if (i == kDontPass && pointOn && (last[kDontPass] <= 0 || stake > last[kDontPass])) {
      return kErrDontPass;
    }
    if (i == kPasslineOdds || i == kDontPassOdds) {
      // These odds directly follow their base bet in the stake array, hence i - 1.
      const Cents base = StakeCents(s.stake[i - 1]);
      if (!pointOn || base <= 0) return kErrOdds;
      if (!WithinOdds(stake, base, s.maxOdds)) return kErrOddsMaximum;
    }
    if (i == kComeBet && !pointOn) return kErrComeOnComeOut;
    if (i == kDontComeBet && !pointOn) return kErrDontComeOnComeOut;
    if (IsOdds(i)) {
      const Cents base = StakeCents(s.stake[i - 6]);
      if (base <= 0) return kErrOdds;
      if (!WithinOdds(stake, base, s.maxOdds)) return kErrOddsMaximum;
    }
    double limit = 0;
    int code = 0;
    if (PropositionLimit(s, i, &limit, &code) && stake > CentsFromDollars(limit)) return code;
    // Cents are dropped at each step: two stakes of $5.50 run to $5 and then $10, not $11.
    running = (running + stake) / 100 * 100;
  }
  // Tested after the loop, so a fault in a single bet is reported before the table's total.
  if (running > CentsFromDollars(s.maxTable)) return kErrTableMaximum;
  return kBetOk;
}

int CheckBetPlacement() { return crapsClient ? CheckBetPlacement(*crapsClient) : kBetOk; }

// Texts with a limit share one static buffer and last only until the next such call. They need the
// client state; without it, or for an unknown code, the result is null.
const char* BetErrorText(int code) {
  static char limitText[96];
  const CrapsClientState* s = crapsClient;
  auto limit = [&](const char* format, double value) {
    std::snprintf(limitText, sizeof limitText, format, value);
    return limitText;
  };
  switch (code) {
    case 1: return "You have bet your maximum";
    case 2: return "The tables maximum is 500 dollars";
    case 3: return "You can't make a pass line bet at this point";
    case 4: return "You can't make a don't pass bet at this point";
    case 5: return "You can't make an odds bet at this point";
    case 6: return "The maximum odds bet is 3 times your original bet";
    case 7: return "You can't make a come bet during come-out roll";
    case 8: return "You can't make a don't come bet during come-out roll";
    case 9: return "You can't remove your pass line bet at this point";
    case 10: return "You can't remove your come bet at this point";
    default: break;
  }
  if (!s) return nullptr;
  switch (code) {
    case 12: return limit("The maximum bet on Any Craps is $%.0f ", s->anyCraps);
    case 13: return limit("The maximum bet on Horn 3 is $%.0f ", s->threeOrElevenCraps);
    case 14: return limit("The maximum bet on Horn 11 is $%.0f ", s->threeOrElevenCraps);
    case 15: return limit("The maximum bet on Horn 2 is $%.0f ", s->twoOrTwelveCraps);
    case 16: return limit("The maximum bet on Horn 12 is $%.0f ", s->twoOrTwelveCraps);
    case 17: return limit("The maximum bet on Hard way 4 is $%.0f ", s->fourOrTenCraps);
    case 18: return limit("The maximum bet on Hard way 10 is $%.0f ", s->fourOrTenCraps);
    case 19: return limit("The maximum bet on Hard way 8 is $%.0f ", s->sixOrEightCraps);
    case 20: return limit("The maximum bet on Hard way 6 is $%.0f ", s->sixOrEightCraps);
    default: return nullptr;
  }
}

// A positive amount adds dollars and a negative one takes them off. Returns 1 only if the stake
// changed and was accepted; 0 leaves the bets as they were.
int PlaceCrapsChip(int amount, int bet) {
  CrapsClientState* s = crapsClient;
  if (!s || bet < 0 || bet >= kBetCount || amount == 0 || bettingOpen != 1) return 0;
  const Cents before = StakeCents(s->stake[bet]);

  if (amount > 0) {
    Cents add = static_cast<Cents>(amount) * 100;
    // The full chip must be covered by free money, even if the maximum then cuts it down.
    if (FreeCents(*s) < add) return 0;
    const Cents maxBet = CentsFromDollars(s->maxBet);
    if (before + add > maxBet) {
      // At a $500 maximum, a $25 chip on $480 adds $20; on $499.50 nothing whole is left and the
      // chip is refused.
      add = (maxBet - before) / 100 * 100;  // the whole dollars left up to the maximum
      if (add <= 0) {
        PlaySoundFile(layout::kMaxBetSound, 0, kSoundEffect);
        ShowBetBox(BetErrorText(kErrMaximum), kBetErrorTitle, MB_OK);
        return 0;
      }
    }
    // Erased while the stakes still hold the old amount; an empty spot has no stack to erase.
    if (before > 0) EraseChipStack(s->stake, bet, &s->erasedHeight);
    SetStake(s, bet, before + add);
    SelectAffordableChip();
    const int code = CheckBetPlacement(*s);
    if (code != kBetOk) {
      Refuse(s, bet, before, code);
      return 0;
    }
    RedrawAfterChange(s);
    return 1;
  }

  if (before <= 0) return 0;
  // Widened before the sign is turned, because negating the smallest int would overflow.
  Cents take = static_cast<Cents>(-static_cast<int64_t>(amount)) * 100;
  // A $25 chip taken from $7.50 removes $7 and leaves the 50 cents; a stake under a dollar cannot
  // be reduced this way.
  if (take >= before) take = before / 100 * 100;  // the stake's whole dollars
  if (take <= 0) return 0;
  EraseChipStack(s->stake, bet, &s->erasedHeight);
  SetStake(s, bet, before - take);
  SelectAffordableChip();
  const int code = CheckBetPlacement(*s);
  if (code != kBetOk) {
    Refuse(s, bet, before, code);
    return 0;
  }
  // The exact comparison holds because zero cents convert to exactly 0.0f.
  if (s->stake[bet] == 0.0f) {
    UpdateBetSpotButtons();
    UpdateCursor();
  }
  RedrawAfterChange(s);
  return 1;
}

// Returns 1 when no bet is short, also without a state. On 0 failedMinimumIndex holds the first
// short bet; success leaves it untouched. Empty spots need no minimum.
int CheckMinimumBets(CrapsClientState* s) {
  if (!s) return 1;
  const Cents minBet = CentsFromDollars(s->minBet);
  const Cents minProp = CentsFromDollars(s->minBetProp);
  for (int i = 0; i < kBetCount; ++i) {
    const Cents stake = StakeCents(s->stake[i]);
    const Cents minimum = i < kFirstProposition ? minBet : minProp;
    if (stake > 0 && stake < minimum) {
      failedMinimumIndex = i;
      return 0;
    }
  }
  return 1;
}

// The text lives in a static string that the next call overwrites.
const char* MinimumBetText(const CrapsClientState& s, int index) {
  static std::string text;
  const char* name = BetName(index);
  // Appending a null pointer to a std::string is undefined, so a bet without a name gets an empty
  // one.
  if (!name) name = "";
  if (index < kFirstProposition) {
    text = std::string("Minimum bet is $5 on the ") + name;
  } else {
    char head[64];
    std::snprintf(head, sizeof head, "Minimum bet is $%.0f on the ", s.minBetProp);
    text = std::string(head) + name;
  }
  return text.c_str();
}

// Leaving is barred while a Passline stake rides on a point or any come or don't come point holds
// chips.
int MayQuit(const CrapsClientState& s) {
  if (s.comeOut == 0 && s.stake[kPassline] > 0) return 0;
  for (int i = 0; i < 6; ++i) {
    if (s.stake[kComePoint4 + i] > 0 || s.stake[kDontComePoint4 + i] > 0) return 0;
  }
  return 1;
}

int MayQuit() { return crapsClient ? MayQuit(*crapsClient) : 1; }

}  // namespace craps
