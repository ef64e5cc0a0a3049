// The round's result as the Black Jack client reads it from the settlement
// and tells it: each hand's result flag, and the result text with its "You
// win" amounts on the table.
#include "games/black_jack/black_jack_client.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "games/black_jack/black_jack_view.h"
#include "shell/account/money.h"

namespace black_jack {

namespace {

// The record keeps amounts won as dollars in a double, while drawWinTextBox takes Cents: a win of
// 10.00 goes over as 1000.
Cents C(double dollars) { return CentsFromDollars(dollars); }

}  // namespace

void SetResultText(BlackJackClientState* s, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // A text longer than the field is cut and still terminated; a negative return is a formatting
  // error, after which the buffer can't be relied on, so it is emptied.
  if (std::vsnprintf(s->resultText, sizeof s->resultText, format, args) < 0)
    s->resultText[0] = '\0';
  va_end(args);
}

// Hand 1 is part of every round, so a null or unknown flag counts as a push and not as an unplayed
// hand. The match is exact: "win" gives kPush.
HandResult Hand1Result(const char* flag) {
  if (!flag) return HandResult::kPush;
  if (std::strcmp(flag, "WIN") == 0) return HandResult::kWin;
  if (std::strcmp(flag, "LOOSE") == 0) return HandResult::kLost;
  if (std::strcmp(flag, "WIN2.5") == 0) return HandResult::kBlackJack;
  return HandResult::kPush;
}

// Without a split there is no hand 2, so here the fallback is kNotPlayed ("NOPLAY" ends there too)
// and a push needs its own flag.
HandResult Hand2Result(const char* flag) {
  if (!flag) return HandResult::kNotPlayed;
  if (std::strcmp(flag, "WIN") == 0) return HandResult::kWin;
  if (std::strcmp(flag, "LOOSE") == 0) return HandResult::kLost;
  if (std::strcmp(flag, "PUSH") == 0) return HandResult::kPush;
  if (std::strcmp(flag, "WIN2.5") == 0) return HandResult::kBlackJack;
  return HandResult::kNotPlayed;
}

// The split state, both results and both wins must be in the record before this runs.
void WriteResultText(BlackJackClientState* s) {
  const auto won = [](HandResult r) {
    return r == HandResult::kWin || r == HandResult::kBlackJack;
  };
  const HandResult r1 = s->result1;
  const HandResult r2 = s->result2;
  BlackJackView& v = blackJackView;
  // FinishHand leaves splitState at 2 once the second split hand is in play; otherwise result2 is
  // ignored.
  if (s->splitState != 2) {
    if (r1 == HandResult::kLost) {
      SetResultText(s, "Dealer wins");
    } else if (won(r1)) {
      SetResultText(s, "You win $%.2f", s->win1);
      v.drawWinTextBox(340, 250, C(s->win1));
    } else {
      SetResultText(s, "Push");
    }
    return;
  }
  using R = HandResult;
  const bool w1 = won(r1), w2 = won(r2);
  if (r1 == R::kLost && r2 == R::kLost) {
    SetResultText(s, "Dealer wins");
  } else if (r1 == R::kLost && r2 == R::kPush) {
    SetResultText(s, "Dealer wins on hand 1 and it's push on hand 2");
  } else if (r1 == R::kLost && w2) {
    SetResultText(s, "Dealer wins on hand 1 and you win $%.2f on hand 2", s->win2);
    // Hand 1 is the right split hand and hand 2 the left, hence x 420 and 100.
    v.drawWinTextBox(100, 220, C(s->win2));
  } else if (r1 == R::kPush && r2 == R::kPush) {
    SetResultText(s, "Push");
  } else if (r1 == R::kPush && r2 == R::kLost) {
    SetResultText(s, "It's push on hand 1 and dealer wins on hand 2");
  } else if (r1 == R::kPush && w2) {
    SetResultText(s, "It's push on hand 1 and you win $%.2f on hand 2", s->win2);
    v.drawWinTextBox(100, 220, C(s->win2));
  } else if (w1 && r2 == R::kLost) {
    SetResultText(s, "You win $%.2f on hand 1 and dealer wins on hand 2", s->win1);
    v.drawWinTextBox(420, 220, C(s->win1));
  } else if (w1 && r2 == R::kPush) {
    SetResultText(s, "You win $%.2f on hand 1 and it's push on hand 2", s->win1);
    v.drawWinTextBox(420, 220, C(s->win1));
  } else if (w1 && w2) {
    SetResultText(s, "You win $%.2f on hand 1 and $%.2f on hand 2", s->win1, s->win2);
    v.drawWinTextBox(420, 220, C(s->win1));
    v.drawWinTextBox(100, 220, C(s->win2));
  } else {
    // Reached when a hand of a split is kNotPlayed, for instance after an unknown second flag; no
    // box is drawn.
    SetResultText(s, "Unhandle won state!");
  }
}

}  // namespace black_jack
