/*
 * Composes the strings for the LED panel above the table and steps the shell's LED engine that
 * scrolls them. ComposeScrollerText picks a welcome, a win list or a roll call, and hands it to
 * SetLedText together with crapsScrollerPanel. StepScroller then moves that text on by one frame
 * per call. Both work on ledScroller: while its passRunning is 1 a new text is dropped, not
 * queued, so a caller waits for the pass to end or calls ResetScroller first.
 */
#include "games/craps/craps_scroller.h"

#include <string>

#include "games/craps/craps_client.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_options.h"
#include "games/craps/craps_rules.h"
#include "games/craps/craps_settle.h"
#include "shell/frame/app_setup.h"
#include "shell/account/money.h"
#include "shell/graphics/screen_buffer.h"

namespace layout = craps_layout;

namespace craps {

CDib scrollerDib;
LedScrollerState ledScroller = {};

namespace {

constexpr const char* kWelcomeText = "WELCOME TO VARNEL CRAPS! ENJOY THE GAME AND GOOD LUCK!#|";

}  // namespace

// Nine dot rows, two pixels apart, fill the picture's 17 pixels of height: rows 0, 2, 4 and so on
// to 16.
const LedPanel crapsScrollerPanel = {
    .place = {layout::kScrollerPanel.x, layout::kScrollerPanel.y, layout::kScrollerPanel.w,
              layout::kScrollerPanel.h},
    .dotRows = 9,
    .fontCell = ScrollerFontCell,
    .fontHasAsterisk = false,
    .litSource = &sheetDib,
    .litPoint = {layout::kLedLitPoint.x, layout::kLedLitPoint.y},
    .darkSource = &screenBuffer.background,
    .darkPoint = {layout::kLedDarkPoint.x, layout::kLedDarkPoint.y},
    .skipPauseMark = false,
    .picture = &scrollerDib,
};

// The position in the table is the bet index, so the captions must keep the order of the bet
// numbering. Each ends in a space, which is why the win text reads "PASSLINE , $5.00".
const char* ScrollerBetCaption(int bet) {
  static constexpr const char* kCaptions[kBetCount] = {
      // clang-format off
      "PASSLINE ", "PASSLINE ODDS ", "DON'T PASS ", "DON'T PASS ODDS ", "COME BET ",
      "COME POINT 4 ", "COME POINT 5 ", "COME POINT 6 ", "COME POINT 8 ", "COME POINT 9 ",
      "COME POINT 10 ", "COME POINT 4 ODDS ", "COME POINT 5 ODDS ", "COME POINT 6 ODDS ",
      "COME POINT 8 ODDS ", "COME POINT 9 ODDS ", "COME POINT 10 ODDS ", "DON'T COME BET ",
      "DON'T COME POINT 4 ", "DON'T COME POINT 5 ", "DON'T COME POINT 6 ",
      "DON'T COME POINT 8 ", "DON'T COME POINT 9 ", "DON'T COME POINT 10 ",
      "DON'T COME POINT 4 ODDS ", "DON'T COME POINT 5 ODDS ", "DON'T COME POINT 6 ODDS ",
      "DON'T COME POINT 8 ODDS ", "DON'T COME POINT 9 ODDS ", "DON'T COME POINT 10 ODDS ",
      "BIG 6 ", "BIG 8 ", "FIELD ", "PLACE WIN 4 ", "PLACE WIN 5 ", "PLACE WIN 6 ",
      "PLACE WIN 8 ", "PLACE WIN 9 ", "PLACE WIN 10 ", "PLACE LOOSE 4 ", "PLACE LOOSE 5 ",
      "PLACE LOOSE 6 ", "PLACE LOOSE 8 ", "PLACE LOOSE 9 ", "PLACE LOOSE 10 ", "BUY BET 4 ",
      "BUY BET 5 ", "BUY BET 6 ", "BUY BET 8 ", "BUY BET 9 ", "BUY BET 10 ", "LAY BET 4 ",
      "LAY BET 5 ", "LAY BET 6 ", "LAY BET 8 ", "LAY BET 9 ", "LAY BET 10 ", "ANY 7 ",
      "HARDWAY 6 ", "HARDWAY 8 ", "HARDWAY 10 ", "HARDWAY 4 ", "HORN 2 ", "HORN 12 ",
      "HORN 3 ", "HORN 11 ", "ANY CRAPS ",
      // clang-format on
  };
  // An index outside the table gives null, so a caller must check the range before appending the
  // result to a string.
  return bet >= 0 && bet < kBetCount ? kCaptions[bet] : nullptr;
}

namespace {

// The stickman's call of the roll in the record.
const char* RollCallText(const CrapsClientState& s) {
  const int sum = s.die1 + s.die2;
  // The two flags together place the roll: 1 then 0 set a point, 1 then 1 was a come-out roll that
  // set none, 0 then 1 ended the round.
  const bool before = s.comeOutBeforeRoll == 1;
  const bool after = s.comeOut == 1;
  const bool hard = s.die1 == s.die2;
  switch (sum) {
    case 2: return "CRAPS TWO#|";
    case 3: return "CRAPS THREE#|";
    case 12: return "CRAPS TWELVE#|";
    // A 3 and a 4 win the line only on the come-out roll; with the flag going from 0 to 1 the same
    // seven is "OUT SEVEN".
    case 7: return after && before ? "WINNER SEVEN, PAY THE LINE#|" : "OUT SEVEN#|";
    case 11: return after && before ? "YO ELEVEN! WINNER ELEVEN#|" : "YO ELEVEN! ROLL IS ELEVEN#|";
    case 5: return !after && before ? "THE POINT IS FIVE#|" : "THE ROLL IS FIVE#|";
    case 9: return !after && before ? "THE POINT IS NINE#|" : "THE ROLL IS NINE#|";
    case 4:
      // On a come-out roll a four sets the point, so the earlier flag is enough here: 2 and 2 give
      // "HARD FOUR THE POINT IS FOUR", and later in the round just "HARD FOUR".
      if (before) return hard ? "HARD FOUR THE POINT IS FOUR#|" : "EASY FOUR THE POINT IS FOUR#|";
      return hard ? "HARD FOUR#|" : "EASY FOUR#|";
    case 6:
      if (before) return hard ? "HARD SIX THE POINT IS SIX#|" : "EASY SIX THE POINT IS SIX#|";
      return hard ? "HARD SIX#|" : "EASY SIX#|";
    case 8:
      if (before) {
        return hard ? "HARD EIGHT THE POINT IS EIGHT#|" : "EASY EIGHT THE POINT IS EIGHT#|";
      }
      return hard ? "HARD EIGHT#|" : "EASY EIGHT#|";
    case 10:
      if (before) return hard ? "HARD TEN THE POINT IS TEN#|" : "EASY TEN THE POINT IS TEN#|";
      return hard ? "HARD TEN#|" : "EASY TEN#|";
    default: return "";
  }
}

// " $%.2f" of an amount in cents.
std::string DollarText(Cents cents) { return " $" + FormatCents2(cents); }

// The total counts what comes back, stakes included, while each bet shows only its gain: two $5
// bets returning $10 each read as $20.00 in total and $5.00 apiece.
std::string WinText(const CrapsClientState& s) {
  if (wonList[0] == kListEnd) return "";
  std::string text =
      "TOTAL WIN:  " + DollarText(CentsFromDollars(s.winTotal)) + "   @    PLAYER WON";
  for (int k = 0; k < kBetListRoom && wonList[k] != kListEnd; ++k) {
    const int bet = wonList[k];
    // Guards the result and stake arrays as well as the caption, which would be null here and must
    // not be appended to a std::string.
    if (bet < 0 || bet >= kBetCount) break;
    text += DollarText(CentsFromDollars(s.result[bet]) - CentsFromDollars(s.stake[bet]));
    text += " ON THE ";
    text += ScrollerBetCaption(bet);
    // Looks one entry ahead so that no comma follows the last bet; the room test comes first, so a
    // full list is not read past its end.
    if (k + 1 < kBetListRoom && wonList[k + 1] != kListEnd) text += ",";
  }
  return text + "#|";
}

}  // namespace

void ComposeScrollerText(int kind) {
  LedScrollerState& L = ledScroller;
  if (L.passRunning == 1) return;
  std::string text;
  bool blank = false;
  if (kind == 0 || kind == 20) {
    text = kWelcomeText;
  } else if (kind == 1 && crapsClient) {
    text = WinText(*crapsClient);
  } else if (kind == 2 && crapsClient) {
    text = RollCallText(*crapsClient);
  } else {
    // Reached for an unknown kind, and also for kinds 1 and 2 when there is no client to read
    // from.
    blank = true;
  }
  SetLedText(L, crapsScrollerPanel, text.c_str());
  if (blank) L.stopped = 1;
}

// Unlike ComposeScrollerText this works in mid-pass, and it leaves passRunning at 0, so the next
// text is accepted.
void ResetScroller() {
  SetLedText(ledScroller, crapsScrollerPanel, "");
  ClearLedPanel(crapsScrollerPanel);
}

int StepScroller() {
  LedScrollerState& L = ledScroller;
  if (!ScrollerOn()) {
    // With the option off no further step would end the pass, so a pass left running would keep
    // ComposeScrollerText refusing new texts.
    L.passRunning = 0;
    return 0;
  }
  // A stopped panel gives 0 here: only the end of a pass is told.
  const bool wasStopped = L.stopped == 1;
  // The stopped flag has to be read before this call: the step that ends a pass leaves it at 1,
  // and a later reading would hide that end from the caller.
  const int ended = StepLedScroller(L, crapsScrollerPanel);
  return wasStopped ? 0 : ended;
}

}  // namespace craps
