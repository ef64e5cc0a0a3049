#include "games/craps/craps_settle.h"

#include <algorithm>
#include <cmath>

#include "games/craps/craps_chips.h"
#include "games/craps/craps_client.h"
#include "games/craps/craps_puck.h"
#include "games/craps/craps_rules.h"
#include "games/craps/craps_view.h"
#include "shell/frame/app_setup.h"
#include "shell/account/money.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/kits/chip_stacks.h"

namespace layout = craps_layout;

namespace craps {

int wonList[kBetListRoom] = {kListEnd};
int lostList[kBetListRoom] = {kListEnd};

namespace {

constexpr Cents kPileStackCents = 5000 * 100;

bool IsBet(int bet) { return bet >= 0 && bet < kBetCount; }

// The entry of a list at an index; the end mark past its room.
int Listed(const int* list, int index) {
  return index >= 0 && index < kBetListRoom ? list[index] : kListEnd;
}

// The whole dollars of a stake (0 for none).
int WholeDollars(float stake) {
  if (!(stake > 0) || !std::isfinite(stake)) return 0;
  return static_cast<int>(std::min(stake, 1e9f));
}

// The come point bet of a dice sum, -1 for a sum that is no box number.
int ComePointOfSum(int sum) {
  for (int k = 0; k < 6; ++k) {
    if (kBoxNumbers[k] == sum) return kComePoint4 + k;
  }
  return -1;
}

// A stack comes off its spot; the ON puck comes back over the erased part.
void EraseStack(CrapsClientState* s, int bet) {
  EraseChipStack(s->stake, bet, &s->erasedHeight);
  if (s->point != 0) DrawPuckOn(s->point);
}

// Every listed bet's stack comes off the table.
void ClearListed(CrapsClientState* s, const int* list) {
  for (int k = 0; IsBet(Listed(list, k)); ++k) {
    const int bet = list[k];
    EraseStack(s, bet);
    s->stake[bet] = 0;
  }
}

bool AnyStake(const CrapsClientState& s) {
  for (int bet = 0; bet < kBetCount; ++bet) {
    if (s.stake[bet] != 0.0f) return true;
  }
  return false;
}

// Every stack on the table comes off (the player leaves).
void ClearAllStakes(CrapsClientState* s) {
  for (int bet = 0; bet < kBetCount; ++bet) {
    if (s->stake[bet] == 0.0f) continue;
    EraseStack(s, bet);
    s->stake[bet] = 0;
  }
  DrawAllChipStacks(0);
}

// A stack leaves its spot to fly: the spot is erased, the stack rendered
// into the flying bitmap, the stake cleared and the other stacks redrawn.
void LiftStack(CrapsClientState* s, int bet, int eraseWorking) {
  EraseStack(s, bet);
  if (RenderStackSprite(&flyingChipDib, s->stake[bet], 1, 0) == 0) {
    // Nothing to fly: no picture of an earlier stack may fly instead.
    flyingChipDib.Fill(0, 0, flyingChipDib.GetWidth(), flyingChipDib.GetHeight(),
                       transparentColour & 0xFF);
  }
  s->stake[bet] = 0;
  DrawAllChipStacks(eraseWorking);
}

// Where a stack lifted from a spot starts its flight to the pile or the rail.
layout::Point FlightStart(int bet) { return {chipSpot[bet].x - 12, chipSpot[bet].y - 45}; }

void DrawPile(Cents total) {
  screenBuffer.RestoreBackground(kPileArea.x, kPileArea.y, kPileArea.w, kPileArea.h);
  if (total <= 0 || total >= 4 * kPileStackCents) return;
  Cents amounts[3] = {total, 0, 0};
  if (total >= 2 * kPileStackCents) {
    amounts[0] = amounts[1] = kPileStackCents;
    amounts[2] = total - 2 * kPileStackCents;
  } else if (total >= kPileStackCents) {
    amounts[0] = kPileStackCents;
    amounts[1] = total - kPileStackCents;
  }
  for (int k = 0; k < 3; ++k) {
    if (amounts[k] > 0) {
      DrawChipStack(DollarsOfCents(amounts[k]), kPilePlace[k].x, kPilePlace[k].y, kSpotCount);
    }
  }
}

// A payout as its spot shows it before it flies: above 5000 it shows what
// is left over a whole pile stack or two.
float ShownPayout(float payout) {
  if (payout <= 5000) return payout;
  return payout <= 10000 ? payout - 5000 : payout - 10000;
}

// ---- Animation states ----------------------------------------------------

struct LosersState {
  int started = 0, index = 0, bet = 0, frame = 0;
};
LosersState losers;

struct WinnersState {
  int started = 0, index = 0, bet = 0, frame = 0;
  int phase = 0;  // 0 showing the payout on its spot, 1 flying to the pile
  int show = kPayShowFrames;
  Cents payout = 0, pile = 0;
};
WinnersState winners;

struct MoveState {
  int started = 0, left = 0, moved = 0, target = 0;
  int wait = 3;
};
MoveState comeMove, dontComeMove;

struct LeaveState {
  int started = 0, bet = 0, frame = 0, amount = 0;
};
LeaveState returning, collecting;

// One chip at a time moves from a come or don't-come bet onto its number,
// the largest that fits first, one every four frames.
int MoveStep(MoveState& st, int from, int amount, int target, int firstTarget, int waitAfter) {
  CrapsClientState* s = crapsClient;
  if (!s) return 1;
  if (!st.started) {
    if (amount <= 0 || target < firstTarget || target >= firstTarget + 6) return 1;
    if (!AnimationsOn()) {
      EraseChipStack(s->stake, from, &s->erasedHeight);  // with the stake it had
      s->stake[target] = static_cast<float>(amount);
      s->stake[from] = 0;
      DrawAllChipStacks(1);
      return 1;
    }
    st.started = 1;
    st.left = amount;
    st.moved = 0;
    st.target = target;
  }
  if (st.left <= 0) {
    st.started = 0;
    st.wait = waitAfter;
    return 1;
  }
  if (st.wait > 0) {
    --st.wait;
    return 0;
  }
  const int chip = LargestChip(st.left);
  st.moved += chip;
  st.left -= chip;
  s->stake[from] = static_cast<float>(st.left);
  s->stake[st.target] = static_cast<float>(st.moved);
  st.wait = 3;
  // The smaller stake's erase still covers the stack one chip taller.
  EraseChipStack(s->stake, from, &s->erasedHeight);
  DrawAllChipStacks(1);
  return 0;
}

// The player leaves: each stack with whole dollars flies off in turn.
int LeaveStep(LeaveState& st, layout::Point to, int flightFrames) {
  CrapsClientState* s = crapsClient;
  if (!s) return 1;
  if (!st.started) {
    if (!AnimationsOn()) {
      ClearAllStakes(s);
      return 1;
    }
    st = LeaveState{1, 0, 0, WholeDollars(s->stake[0])};
  }
  if (st.amount > 0 && st.frame < flightFrames) {
    if (st.frame == 0) LiftStack(s, st.bet, 0);
    chip_stacks::DrawFlyingStack(flyingChipDib, FlightStart(st.bet), to, st.frame, flightFrames);
    ++st.frame;
    return 0;
  }
  st.amount = 0;
  st.frame = 0;
  do {
    ++st.bet;
  } while (st.bet < kBetCount && WholeDollars(s->stake[st.bet]) == 0);
  if (st.bet >= kBetCount) {
    // Stakes under a dollar do not fly; they leave the table all the same.
    if (AnyStake(*s)) ClearAllStakes(s);
    st = LeaveState{};
    return 1;
  }
  st.amount = WholeDollars(s->stake[st.bet]);
  return 0;
}

}  // namespace

void DrawWinningsPile(float total) { DrawPile(CentsFromDollars(total)); }

void SettleTable() {
  CrapsClientState* s = crapsClient;
  if (!s) return;
  s->comeMoveAmount = s->comeMoveSpot = s->dontComeMoveAmount = s->dontComeMoveSpot = 0;
  int won = 0, lost = 0;
  Cents winTotal = 0;
  Cents lossTotal = CentsFromDollars(s->lossTotal);
  Cents money = CentsFromDollars(s->money);
  const int sum = s->die1 + s->die2;
  for (int bet = 0; bet < kBetCount; ++bet) {
    const float r = s->result[bet];
    if ((bet == kComeBet || bet == kDontComeBet) && r == -1.0f) {
      const int point = ComePointOfSum(sum);
      if (point < 0) continue;
      const int amount = WholeDollars(s->stake[bet]);
      if (bet == kComeBet) {
        s->comeMoveAmount = amount;
        s->comeMoveSpot = point;
      } else {
        s->dontComeMoveAmount = amount;
        s->dontComeMoveSpot = point - kComePoint4 + kDontComePoint4;
      }
      s->result[bet] = 0;
    } else if (r == -2.0f) {
      lostList[lost++] = bet;
      lossTotal += CentsFromDollars(s->stake[bet]);
    } else if (r == -3.0f) {
      wonList[won++] = bet;
      s->result[bet] = s->stake[bet];
    } else if (r > 0) {
      winTotal += CentsFromDollars(r);
      money -= CentsFromDollars(s->stake[bet]);
      wonList[won++] = bet;
    }
  }
  wonList[won] = kListEnd;
  lostList[lost] = kListEnd;
  s->winTotal = DollarsOfCents(winTotal);
  s->lossTotal = DollarsOfCents(lossTotal);
  s->money = static_cast<double>(money) / 100.0;
  if (s->point != 0) DrawPuckOn(s->point);
  if (sum == 7) DrawPuckOff();
  DrawAllChipStacks(0);
}

int TakeLosersStep() {
  CrapsClientState* s = crapsClient;
  LosersState& st = losers;
  if (!s) return 1;
  if (!st.started) {
    if (lostList[0] == kListEnd) return 1;
    if (!AnimationsOn()) {
      ClearListed(s, lostList);
      DrawAllChipStacks(0);
      return 1;
    }
    st = LosersState{1, 0, lostList[0], 0};
  }
  if (!IsBet(st.bet)) {  // the end mark
    st = LosersState{};
    return 1;
  }
  if (st.frame == kLoserFlightFrames) {
    st.frame = 0;
    st.bet = Listed(lostList, ++st.index);
    return 0;
  }
  if (st.frame == 0) LiftStack(s, st.bet, 0);
  const layout::Point from{chipSpot[st.bet].x - 5, chipSpot[st.bet].y - 51};
  chip_stacks::DrawFlyingStack(flyingChipDib, from, kLosersGoTo, st.frame, kLoserFlightFrames);
  ++st.frame;
  return 0;
}

int PayWinnersStep() {
  CrapsClientState* s = crapsClient;
  WinnersState& st = winners;
  if (!s) return 1;
  if (!st.started) {
    if (wonList[0] == kListEnd) return 1;
    if (!AnimationsOn()) {
      ClearListed(s, wonList);
      DrawWinningsPile(s->winTotal);
      DrawAllChipStacks(0);
      return 1;
    }
    st = WinnersState{};
    st.started = 1;
    st.bet = wonList[0];
  }
  if (st.phase == 0) {
    if (!IsBet(st.bet)) {  // the end mark
      DrawPile(st.pile);
      st = WinnersState{};
      return 1;
    }
    const int eraseWorking = st.bet < kFirstProposition ? 1 : 0;
    if (st.show == kPayShowFrames) {
      EraseStack(s, st.bet);
      s->stake[st.bet] = ShownPayout(s->result[st.bet]);
      DrawAllChipStacks(eraseWorking);
      st.show = kPayShowFrames - 1;
      return 0;
    }
    if (st.show > 0) {
      --st.show;
      return 0;
    }
    st.phase = 1;
    st.show = kPayShowFrames;
    st.payout = CentsFromDollars(s->result[st.bet]);
    LiftStack(s, st.bet, eraseWorking);
  }
  if (st.frame < kPayFlightFrames) {
    chip_stacks::DrawFlyingStack(flyingChipDib, FlightStart(st.bet),
                                 {kPilePlace[0].x - 12, kPilePlace[0].y - 45}, st.frame,
                                 kPayFlightFrames);
    ++st.frame;
    return 0;
  }
  st.pile += st.payout;
  DrawPile(st.pile);
  st.frame = 0;
  st.phase = 0;
  st.bet = Listed(wonList, ++st.index);
  return 0;
}

void ResetSettlementSteps() {
  losers = LosersState{};
  winners = WinnersState{};
  comeMove = dontComeMove = MoveState{};
  returning = collecting = LeaveState{};
}

int ComeBetMoveStep(int amount, int target) {
  return MoveStep(comeMove, kComeBet, amount, target, kComePoint4, 10);
}

int DontComeMoveStep(int amount, int target) {
  return MoveStep(dontComeMove, kDontComeBet, amount, target, kDontComePoint4, 3);
}

int ReturnBetsStep() { return LeaveStep(returning, kReturnsGoTo, kReturnFlightFrames); }

int CollectBetsQuitStep() { return LeaveStep(collecting, kCollectedGoTo, kCollectFlightFrames); }

}  // namespace craps
