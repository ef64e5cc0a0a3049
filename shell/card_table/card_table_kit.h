// The small functions the card-table games share: whether the last bet can
// be laid again, whether a chip press sounds, the bet spot's enabled rule,
// framed text boxes on the table, the chip-stack jitter table, the bet-stack
// area, the status line with the round's result, the request flags and the
// last bet carried through a restore. They work on the current client record
// (clientState) through the installed game's roles (card_table_form.h).
#pragma once

#include <cstdint>
#include <span>

#include "shell/account/money.h"
#include "shell/ui/table_kit.h"

namespace card_table {

struct CardTableGame;

// 1 while chips may be placed.
extern int32_t bettingOpen;
// The flag as the shell's balance display asks for it (BalanceForm).
int IsBettingOpen();

// 1 when the current record's last bet can be laid again: betting is open,
// the last bet is not 0, the money passes the form's test (at least the
// minimum bet, or at least 1), the bet differs from the last bet, and the
// money covers the last bet or the bet differs from the money. Else 0.
int CanRepeatLastBet();

// 1 when a chip press (code: the button, negative for taking a chip away)
// should sound: adding with the bet at or above the maximum, or taking away
// with nothing bet, gives 0; every code outside the chips gives 1.
int ChipButtonSound(int code);

// The card-table form of the button table's enabled test: the bet spot is
// disabled while the $1 chip button is; otherwise the entry's flag (non-zero).
// The game installs it as the button table's rule (ButtonTableForm).
int IsButtonEnabled(int id);

// A text in the game's bitmap font over a box cut from the sheet's text-box
// strip, drawn into the background so that it stays until it is erased. The
// text is formatted into the form's buffer (cut to fit).
void DrawTextBox(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Restores the table under the box of that text (callers pass the same text).
void EraseTextBox(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The chip-stack jitter table: each stack takes a row, each chip of it the
// entry of its place (mod 20) added to its x.
inline constexpr int kJitterRows = 12;
inline constexpr int kJitterEntries = 20;
extern int8_t chipJitter[kJitterRows][kJitterEntries];
// Refills the whole table with Random() % 3 - 1, row by row.
void FillRandomOffsets();
// A new client record of the game's table: the kit serves this game, the
// jitter table is refilled, and the balance display enables the chip buttons
// from firstChipButton up, smallest chip first, only while betting is open.
void StartCardTableClient(const CardTableGame* game, int firstChipButton);

// Restores the table picture over the bet-stack area.
void ClearBetStackArea();

// The status line becomes the formatted text (cut at 299 characters), the
// form's separator and the record's result text; the composed text becomes
// the record's status string and is shown as it stands (a "%" in it is a
// "%"), on the next frame.
void SetStatusWithResult(void* record, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The prompt that ends a round: with the New Game button option on, that
// button is enabled and the status says "Press new game to continue", else
// "Press anywhere to continue"; the record's result text follows.
void PromptToContinue(void* record, int newGameButton);

// The opening's answer, read as client_kit::kInitBets, into the record: the
// balance and the limits from their rows, the last bet the minimum, no bet.
// A read without the three rows changes nothing.
void TakeTableLimits(void* record, std::span<const Cents> read);

// Clears the request flags of one protocol step (the quit request stays).
void ClearRequests(void* record);

// The last bet rides through a restore as the pseudo press 10001 whose step
// is 10000 plus the bet (truncated).
inline constexpr int32_t kLastBetButton = 10001;
inline constexpr int32_t kPseudoStepBase = 10000;
// Logs the record's last bet in the client's button log; a last bet that is
// negative, not a number or too large for a step is not logged.
void RecordLastBet(void* record);
// During a restore takes the logged last bet back into the record: non-zero
// when one was logged; 0 (last bet unchanged) when none was, or when the
// logged step holds no last bet.
int RestoreLastBet(void* record);

}  // namespace card_table
