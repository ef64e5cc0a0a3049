// The table view steps: the LED scroller, the settlement, the puck, the dice
// and which spots take chips.
#include "games/craps/craps_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "games/craps/craps_client_test_table.h"
#include "games/craps/craps_rules.h"

namespace craps_test {
namespace {

using namespace craps;

class View : public ClientTable {
 protected:
  void SetUp() override {
    ClientTable::SetUp();
    OpenTable(3000);
    wonList[0] = kListEnd;
    lostList[0] = kListEnd;
  }
  void Roll(int d1, int d2, int comeOutBefore, int comeOut, int point) {
    s->die1 = d1;
    s->die2 = d2;
    s->comeOutBeforeRoll = comeOutBefore;
    s->comeOut = comeOut;
    s->point = point;
  }
  static std::string List(const int* list) {
    std::string out;
    for (int k = 0; k < kBetListRoom && list[k] != kListEnd; ++k) out += std::to_string(list[k]) + " ";
    return out;
  }
};

// ---- Scroller --------------------------------------------------------------

TEST_F(View, ScrollerTexts) {
  ComposeScrollerText(0);
  EXPECT_STREQ(ledScroller.text, "WELCOME TO VARNEL CRAPS! ENJOY THE GAME AND GOOD LUCK!#|");

  struct Case {
    int d1, d2, before, after, point;
    const char* text;
  };
  const Case cases[] = {
      {3, 3, 1, 0, 6, "HARD SIX THE POINT IS SIX#|"},
      {3, 3, 0, 0, 8, "HARD SIX#|"},
      {2, 4, 0, 0, 8, "EASY SIX#|"},
      {3, 4, 1, 1, 0, "WINNER SEVEN, PAY THE LINE#|"},
      {3, 4, 0, 1, 0, "OUT SEVEN#|"},
      {5, 6, 1, 1, 0, "YO ELEVEN! WINNER ELEVEN#|"},
      {5, 6, 0, 0, 4, "YO ELEVEN! ROLL IS ELEVEN#|"},
      {4, 5, 1, 0, 9, "THE POINT IS NINE#|"},
      {4, 5, 0, 1, 0, "THE ROLL IS NINE#|"},
      {6, 6, 1, 1, 0, "CRAPS TWELVE#|"},
      {5, 5, 0, 1, 0, "HARD TEN#|"},
      {4, 4, 1, 0, 8, "HARD EIGHT THE POINT IS EIGHT#|"},
  };
  for (const Case& c : cases) {
    Roll(c.d1, c.d2, c.before, c.after, c.point);
    ComposeScrollerText(2);
    EXPECT_STREQ(ledScroller.text, c.text);
  }

  ComposeScrollerText(7);
  EXPECT_EQ(ledScroller.stopped, 1);
  EXPECT_STREQ(ledScroller.text, "");
}

TEST_F(View, WinTextListsEveryWonBet) {
  s->stake[kPassline] = 5;
  s->result[kPassline] = 10;
  s->stake[kField] = 5;
  s->result[kField] = 10;
  Roll(5, 6, 1, 1, 0);
  SettleTable();
  ComposeScrollerText(1);
  EXPECT_STREQ(ledScroller.text,
               "TOTAL WIN:   $20.00   @    PLAYER WON $5.00 ON THE PASSLINE , $5.00 ON THE "
               "FIELD #|");
}

TEST_F(View, ComposingWaitsForThePassToEnd) {
  ComposeScrollerText(0);
  StepScroller();
  EXPECT_EQ(ledScroller.passRunning, 1);
  Roll(3, 4, 0, 1, 0);
  ComposeScrollerText(2);
  EXPECT_EQ(std::string(ledScroller.text).rfind("WELCOME", 0), 0u);
  ResetScroller();
  EXPECT_EQ(ledScroller.passRunning, 0);
  ComposeScrollerText(2);
  EXPECT_STREQ(ledScroller.text, "OUT SEVEN#|");
}

// Frames until the pass ends (StepScroller returns 1), at most `limit`.
int FramesOfPass(int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    if (StepScroller() == 1) return frame;
  }
  return -1;
}

TEST_F(View, WelcomeTextScrollsOnceThenThePanelStaysBlank) {
  ResetScroller();
  ComposeScrollerText(0);
  // A lit dot shows once the first character has come in.
  for (int i = 0; i < 30; ++i) StepScroller();
  bool lit = false;
  for (int x = 0; x < 145; x += 2) {
    for (int y = 0; y < 17; y += 2) lit |= *scrollerDib.PixelAddress(x, y) == kLitColour;
  }
  EXPECT_TRUE(lit);
  const int frames = FramesOfPass(1000);
  EXPECT_GT(frames + 30, 380);
  EXPECT_LT(frames + 30, 420);
  EXPECT_EQ(ledScroller.stopped, 1);
  EXPECT_EQ(StepScroller(), 0);
  EXPECT_EQ(ledScroller.passRunning, 0);

  // The Home key brings it back.
  ComposeScrollerText(20);
  EXPECT_GT(FramesOfPass(1000), 0);
}

TEST_F(View, RepeatingTextPausesOnEveryPass) {
  ResetScroller();
  std::strcpy(ledScroller.text, "AB@C#");
  int frames = FramesOfPass(2000);
  EXPECT_GT(frames, 150);  // includes the 3-second freeze
  EXPECT_STREQ(ledScroller.text, "AB@C#");  // the "@" is back after the pass
  EXPECT_EQ(ledScroller.stopped, 0);
  // The pause blanks the "@" in the text while it is frozen.
  for (int i = 0; i < 20 && ledScroller.pauseFrames == 0; ++i) StepScroller();
  EXPECT_EQ(ledScroller.pauseFrames, 150);
  EXPECT_STREQ(ledScroller.text, "AB C#");
  EXPECT_EQ(FramesOfPass(2000) > 150, true);
}

TEST_F(View, EmptyTextEndsAtTheBufferEnd) {
  ResetScroller();
  const int frames = FramesOfPass(3000 * 6 + 200);
  EXPECT_GT(frames, 3000 * 6);
  EXPECT_EQ(ledScroller.stopped, 1);
}

TEST_F(View, ScrollerOptionOffDrawsNothing) {
  ResetScroller();
  ComposeScrollerText(0);
  StepScroller();
  SetCrapsOption(kCfgScroller, 0);
  EXPECT_EQ(StepScroller(), 0);
  EXPECT_EQ(ledScroller.passRunning, 0);
}

TEST_F(View, FontAndCaptions) {
  const char* a[9] = {"00000", "01110", "10001", "10001", "11111",
                      "10001", "10001", "10001", "00000"};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(ScrollerFontCell(1, r, c), a[r][c] - '0');
    EXPECT_EQ(ScrollerFontCell(1, r, 5), 0);
  }
  EXPECT_EQ(ScrollerFontCell(29, 0, 2), 1);  // "$" uses all nine rows
  EXPECT_STREQ(ScrollerBetCaption(0), "PASSLINE ");
  EXPECT_STREQ(ScrollerBetCaption(29), "DON'T COME POINT 10 ODDS ");
  EXPECT_STREQ(ScrollerBetCaption(66), "ANY CRAPS ");
  EXPECT_EQ(ScrollerBetCaption(67), nullptr);
  EXPECT_EQ(ScrollerBetCaption(-1), nullptr);
}

// ---- Settlement --------------------------------------------------------------

TEST_F(View, SettlementBooksAndClearsTheTable) {
  s->stake[kPassline] = 10;
  s->result[kPassline] = 20;
  s->stake[kField] = 5;
  s->result[kField] = -2;
  s->stake[kComePointOdds4] = 5;
  s->result[kComePointOdds4] = -3;
  s->stake[kComeBet] = 37;
  s->result[kComeBet] = -1;
  s->stake[kBig6] = 5;
  s->result[kBig6] = -1;
  Roll(2, 3, 0, 0, 6);
  SettleTable();
  EXPECT_EQ(List(wonList), "0 11 ");
  EXPECT_EQ(List(lostList), "32 ");
  EXPECT_FLOAT_EQ(s->winTotal, 20);
  EXPECT_FLOAT_EQ(s->lossTotal, 5);
  EXPECT_DOUBLE_EQ(s->money, 2990);
  EXPECT_FLOAT_EQ(s->result[kComePointOdds4], 5);  // paid back unchanged
  EXPECT_FLOAT_EQ(s->result[kComeBet], 0);
  EXPECT_EQ(s->comeMoveAmount, 37);
  EXPECT_EQ(s->comeMoveSpot, kComePoint4 + 1);
  EXPECT_EQ(s->comeOutBeforeRoll, 0);  // left for the roll call

  ComposeScrollerText(1);
  EXPECT_STREQ(ledScroller.text,
               "TOTAL WIN:   $20.00   @    PLAYER WON $10.00 ON THE PASSLINE , $0.00 ON THE "
               "COME POINT 4 ODDS #|");

  EXPECT_EQ(TakeLosersStep(), 1);
  EXPECT_FLOAT_EQ(s->stake[kField], 0);
  EXPECT_EQ(PayWinnersStep(), 1);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 0);
  EXPECT_FLOAT_EQ(s->stake[kComePointOdds4], 0);
  EXPECT_NE(Shown(410, 427), kTableColour);  // the pile of the win
  EXPECT_EQ(ComeBetMoveStep(s->comeMoveAmount, s->comeMoveSpot), 1);
  EXPECT_FLOAT_EQ(s->stake[kComeBet], 0);
  EXPECT_FLOAT_EQ(s->stake[kComePoint4 + 1], 37);
  EXPECT_EQ(DontComeMoveStep(0, 0), 1);
  EXPECT_FLOAT_EQ(s->stake[kBig6], 5);  // standing bets stay
  EXPECT_EQ(chipSpot[kComeBet].height, 0);
  EXPECT_EQ(chipSpot[kComePoint4 + 1].height, 5);
  // The puck stays ON at the point.
  EXPECT_EQ(Shown(craps_layout::kPuckBox[3].x + 2, craps_layout::kPuckBox[3].y + 2),
            kPuckOnColour);
}

TEST_F(View, NothingToSettlePassesInOneFrame) {
  Roll(1, 2, 1, 1, 0);
  SettleTable();
  EXPECT_EQ(TakeLosersStep(), 1);
  EXPECT_EQ(PayWinnersStep(), 1);
  EXPECT_FLOAT_EQ(s->winTotal, 0);
  ComposeScrollerText(s->winTotal != 0 ? 1 : 2);
  EXPECT_STREQ(ledScroller.text, "CRAPS THREE#|");
}

TEST_F(View, CrowdedComeOutSevenFitsTheWonList) {
  // Passline, Any 7, six Place Loose, six Lay, six don't-come points with
  // their odds, and six come odds returned: 32 bets.
  auto pay = [&](int bet, float result) {
    s->stake[bet] = 5;
    s->result[bet] = result;
  };
  pay(kPassline, 10);
  pay(kAny7, 25);
  for (int k = 0; k < 6; ++k) {
    pay(kPlaceLoose4 + k, 9);
    pay(kLayBet4 + k, 8);
    pay(kDontComePoint4 + k, 10);
    pay(kDontComePointOdds4 + k, 9);
    pay(kComePointOdds4 + k, -3);
  }
  Roll(3, 4, 1, 1, 0);
  SettleTable();
  int n = 0;
  while (wonList[n] != kListEnd) ++n;
  EXPECT_EQ(n, 32);
  EXPECT_EQ(PayWinnersStep(), 1);
  for (int i = 0; i < kBetCount; ++i) EXPECT_FLOAT_EQ(s->stake[i], 0) << i;
}

TEST_F(View, WinningsPileStacks) {
  DrawWinningsPile(5000);
  EXPECT_NE(Shown(410, 427 - 8), kTableColour);
  EXPECT_EQ(Shown(388, 419 + 4), kTableColour);
  DrawWinningsPile(12000);
  EXPECT_NE(Shown(388 - 9, 419 + 6), kTableColour);
  EXPECT_NE(Shown(432 + 9, 435 + 6), kTableColour);
  DrawWinningsPile(25000);  // no pile for 20000 or more
  EXPECT_EQ(Shown(410, 427), kTableColour);
}

TEST_F(View, LeavingClearsEveryStack) {
  s->stake[kBig8] = 5;
  s->stake[kHorn3] = 2;
  EXPECT_EQ(ReturnBetsStep(), 1);
  EXPECT_FLOAT_EQ(s->stake[kBig8], 0);
  EXPECT_FLOAT_EQ(s->stake[kHorn3], 0);
  s->stake[kPassline] = 25;
  EXPECT_EQ(CollectBetsQuitStep(), 1);
  EXPECT_FLOAT_EQ(s->stake[kPassline], 0);
  EXPECT_EQ(Shown(chipSpot[kPassline].x, chipSpot[kPassline].y), kTableColour);
}

// ---- Bet spots -------------------------------------------------------------------

TEST_F(View, SpotsTakeChipsByThePhase) {
  auto lit = [&](int bet) { return buttons_[ButtonOfBet(bet)].enabled; };
  UpdateBetSpotButtons();
  EXPECT_EQ(lit(kPassline), 1);
  EXPECT_EQ(lit(kDontPass), 1);
  EXPECT_EQ(lit(kPasslineOdds), 0);
  EXPECT_EQ(lit(kComeBet), 0);
  EXPECT_EQ(lit(kField), 1);
  EXPECT_EQ(lit(kComePointOdds4), 0);

  s->comeOut = 0;
  s->point = 4;
  s->stake[kPassline] = 5;
  s->stake[kComePoint4 + 2] = 10;
  UpdateBetSpotButtons();
  EXPECT_EQ(lit(kPassline), 0);
  EXPECT_EQ(lit(kDontPass), 0);
  EXPECT_EQ(lit(kPasslineOdds), 1);
  EXPECT_EQ(lit(kDontPassOdds), 0);
  EXPECT_EQ(lit(kComeBet), 1);
  EXPECT_EQ(lit(kDontComeBet), 1);
  EXPECT_EQ(lit(kComePointOdds4 + 2), 1);
  EXPECT_EQ(lit(kComePointOdds4 + 3), 0);
  s->stake[kPassline] = 4;  // below the minimum: no odds
  UpdateBetSpotButtons();
  EXPECT_EQ(lit(kPasslineOdds), 0);

  EXPECT_EQ(BetOfButton(11), kPassline);
  EXPECT_EQ(BetOfButton(66), kDontPassOdds);
  EXPECT_EQ(BetOfButton(53), -1);
  EXPECT_EQ(BetOfButton(60), kBuyBet4);
  EXPECT_EQ(BetOfButton(67), -1);
  EXPECT_EQ(ButtonOfBet(kComePoint4), 0);
}

// ---- Puck ------------------------------------------------------------------------

TEST_F(View, PuckLandsAtOnce) {
  auto puckAt = [](int box) {
    return Shown(craps_layout::kPuckBox[box].x + 2, craps_layout::kPuckBox[box].y + 2);
  };
  DrawPuckOff();
  EXPECT_EQ(puckAt(0), kPuckOffColour);
  EXPECT_EQ(PuckMoveStep(0, 1), 1);  // a come-out 7 or 11: nothing moves
  EXPECT_EQ(puckAt(0), kPuckOffColour);

  s->point = 10;
  EXPECT_EQ(PuckMoveStep(10, 0), 1);
  EXPECT_EQ(puckAt(0), kTableColour);
  EXPECT_EQ(puckAt(6), kPuckOnColour);
  EXPECT_EQ(s->puckPhase, 0);
  EXPECT_EQ(s->puckPoint, 9);
  EXPECT_EQ(showWorkingMarkers, 0);

  s->point = 0;
  EXPECT_EQ(PuckMoveStep(0, 1), 1);
  EXPECT_EQ(puckAt(6), kTableColour);
  EXPECT_EQ(puckAt(0), kPuckOffColour);
  EXPECT_EQ(s->puckPoint, 0);
}

// ---- Dice ------------------------------------------------------------------------

TEST_F(View, WithAnimationsOffOnlyTheBigDiceShow) {
  Roll(2, 5, 1, 0, 7);
  EXPECT_EQ(StickCollectStep(), 1);
  EXPECT_EQ(ThrowDiceStepB(), 1);
  EXPECT_EQ(diceOnTable, 0);
  const int32_t dice[2] = {2, 5};
  DrawRollDice(dice);
  EXPECT_EQ(Shown(506 + 10, 16 + 10), BigDieColour(2));
  EXPECT_EQ(Shown(565 + 10, 16 + 10), BigDieColour(5));
  const int32_t bad[2] = {0, 9};
  DrawRollDice(bad);  // nothing to draw for faces outside 1..6
  EXPECT_EQ(Shown(506 + 10, 16 + 10), BigDieColour(2));
}

TEST_F(View, DoneAtOnceTheDiceRestWhereTheThrowLands) {
  casinoCfg.animations = 1;
  Roll(4, 6, 0, 0, 8);
  s->stake[kComePoint4] = 10;  // die A of throw A lands clear of the upper-left spots
  EXPECT_EQ(ThrowDiceStepA(), 1);
  EXPECT_EQ(diceOnTable, 1);
  EXPECT_EQ(Shown(150 + 12, 175 + 2), RestingColour(4));

  // The stick takes them off; the next throw finds nothing left.
  EXPECT_EQ(StickCollectStep(), 1);
  EXPECT_EQ(Shown(150 + 12, 175 + 2), kTableColour);

  // Throw B with a tall BIG 6 stack puts die A at its fixed place.
  s->stake[kComePoint4] = 0;
  s->stake[kBig6] = 6;  // $5 and $1: too short
  DrawAllChipStacks(0);
  s->stake[kBig6] = 36;  // 25, 5, 5, 1: still short of six pieces
  DrawAllChipStacks(0);
  ASSERT_LE(chipSpot[kBig6].height, 5);
  s->stake[kBig6] = 38;  // 25, 5, 5, 1, 1, 1: six pieces
  DrawAllChipStacks(0);
  ASSERT_EQ(chipSpot[kBig6].height, 6);
  EXPECT_EQ(ThrowDiceStepB(), 1);
  EXPECT_EQ(Shown(98 + 12, 86 + 2), RestingColour(4));
  // A chip placed later redraws the dice over the stacks.
  screenBuffer.RestoreBackground(98, 86, 25, 32);
  RedrawDiceOnTable();
  EXPECT_EQ(Shown(98 + 12, 86 + 2), RestingColour(4));
}

}  // namespace
}  // namespace craps_test
