/*
 * Runs the shared betting rules, text boxes, status text and restore bookkeeping of a card table,
 * reaching the game's record only through the pointers that RolesOf returns. StartCardTableClient
 * has to run first, because until a game is installed every role is null and Form gives defaults.
 * The betting questions look at the frame's current record, while the status, limit, request and
 * last-bet functions work on the record they are given. RecordLastBet and RestoreLastBet are a
 * pair that carries the last bet through the press log as a step number.
 */
#include "shell/card_table/card_table_kit.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/frame/app_setup.h"
#include "shell/frame/frame_state.h"
#include "shell/graphics/font_text_width.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/kits/client_kit.h"
#include "shell/restore/playback.h"
#include "shell/ui/button_table.h"
#include "shell/ui/status_line.h"
#include "shell/card_table/card_table_buttons.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"

namespace card_table {

// CanRepeatLastBet asks for exactly 1 here, not just for non-zero.
int32_t bettingOpen = 0;
int8_t chipJitter[kJitterRows][kJitterEntries] = {};

int IsBettingOpen() { return bettingOpen; }

namespace {

double Value(const double* field) { return field ? *field : 0.0; }

}  // namespace

int CanRepeatLastBet() {
  const CardTableRoles r = RolesOf(ProgramFrame().clientState);
  if (!r.bet || !r.lastBet || !r.money) return 0;
  const double bet = *r.bet;
  const double lastBet = *r.lastBet;
  const double money = *r.money;
  if (bettingOpen != 1) return 0;
  if (lastBet == 0) return 0;
  const double needed =
      Form().repeatMoneyTest == RepeatMoneyTest::OneDollar ? 1.0 : Value(r.minBet);
  // Negated rather than written as money < needed, so that a balance that is not a number is
  // refused too.
  if (!(money >= needed)) return 0;
  if (bet == lastBet) return 0;
  // Refuses only when the last bet is more than the balance and the bet already equals the
  // balance. With money 50 and a last bet of 80, a bet of 50 gives 0 but a bet of 20 gives 1.
  if (!(money >= lastBet || bet != money)) return 0;
  return 1;
}

// A chip code gives 0 once the bet has reached the maximum, and a negated chip code gives 0 when
// there is no bet to take from; other codes give 1. Missing roles read as 0, so both chip cases
// then give 0.
int ChipButtonSound(int code) {
  const CardTableRoles r = RolesOf(ProgramFrame().clientState);
  const double bet = Value(r.bet);
  if (code >= kFirstChipButton && code <= kLastChipButton) {
    return bet >= Value(r.maxBet) ? 0 : 1;
  }
  if (code >= -kLastChipButton && code <= -kFirstChipButton) return bet > 0 ? 1 : 0;
  return 1;
}

namespace {

int EntryEnabled(int id) {
  const ButtonEntry* entry = ButtonAtId(id);
  return entry && entry->enabled != 0 ? 1 : 0;
}

}  // namespace

int IsButtonEnabled(int id) {
  const CardTableForm& form = Form();
  // With an offset of 100, id 104 becomes 4. This comes before the bet spot test so that a right
  // press on the spot follows the same rule.
  if (form.rightPressOffset > 0 && id >= form.rightPressOffset) id -= form.rightPressOffset;
  if (id == form.betSpotButton && !EntryEnabled(kFirstChipButton)) return 0;
  return EntryEnabled(id);
}

namespace {

// The text of a box, formatted into the form's buffer.
std::string FormatBoxText(const char* format, va_list args) {
  // At least one byte, so there is room for the terminator. Longer text is cut: 40 bytes hold 39
  // characters.
  const int bytes = Form().textBoxBytes > 0 ? Form().textBoxBytes : 1;
  std::vector<char> text(static_cast<size_t>(bytes), '\0');
  if (format && std::vsnprintf(text.data(), text.size(), format, args) < 0) text[0] = '\0';
  return text.data();
}

// The first byte of the font data is taken as its glyph height.
int GlyphHeight() { return statusForm.font ? statusForm.font[0] : 0; }

}  // namespace

void DrawTextBox(int x, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatBoxText(format, args);
  va_end(args);
  const CardTableForm& form = Form();
  const int width = FontTextWidth(statusForm.font, text.c_str());
  const int height = GlyphHeight();
  // The frame reaches 4 left of the text and 1 above it. A text 50 wide and 12 high gets a strip
  // of 57 by 14.
  screenBuffer.DrawToBackground(x - 4, y - 1, &sheetDib, form.textBoxSourceX, form.textBoxSourceY,
                                width + 7, height + 2, -1);
  if (!statusForm.font) return;
  const int key = form.textBoxKeyedOnFontKey ? (statusFontKey & 0xFF) : 0;
  screenBuffer.DrawString(&sheetDib, statusForm.font, text.c_str(), x, y, ColourKey(key));
}

// Needs the same position and text as the DrawTextBox call it undoes, because the width is
// measured again from the text. It restores 3 more columns on the right than the frame covers.
void EraseTextBox(int x, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatBoxText(format, args);
  va_end(args);
  const int width = FontTextWidth(statusForm.font, text.c_str());
  screenBuffer.RestoreBackground(x - 4, y - 1, width + 10, GlyphHeight() + 2);
}

void FillRandomOffsets() {
  for (auto& row : chipJitter) {
    // A non-negative random number leaves 0, 1 or 2, which becomes a shift of -1, 0 or 1.
    for (int8_t& entry : row) entry = static_cast<int8_t>(Random() % 3 - 1);
  }
}

void StartCardTableClient(const CardTableGame* game, int firstChipButton) {
  UseCardTable(game);
  FillRandomOffsets();
  // The chip buttons must have consecutive ids: with a first button of 4, chip 0 is button 4 and
  // chip 1 is button 5.
  for (int i = 0; i < chips::kChipCount; ++i) balanceForm.chipIds[i] = firstChipButton + i;
  balanceForm.bettingOpen = IsBettingOpen;
}

void ClearBetStackArea() {
  const CardTableForm& form = Form();
  screenBuffer.RestoreBackground(form.betStackX, form.betStackY, form.betStackWidth,
                                 form.betStackHeight);
}

void SetStatusWithResult(void* record, const char* format, ...) {
  char text[300] = "";
  if (format) {
    va_list args;
    va_start(args, format);
    if (std::vsnprintf(text, sizeof text, format, args) < 0) text[0] = '\0';
    va_end(args);
  }
  const CardTableRoles r = RolesOf(record);
  std::string composed = text;
  composed += Form().statusSeparator ? Form().statusSeparator : "";
  // The result text is a fixed field; it need not end inside it.
  if (r.resultText) composed.append(r.resultText, strnlen(r.resultText, kResultTextBytes));
  // A record without a status string still gets its text shown on the status line below.
  if (r.statusString) *r.statusString = composed;
  // Handed on as text, never as a format.
  SetStatusText("%s", composed.c_str());
}

void PromptToContinue(void* record, int newGameButton) {
  if (NewGameButtonOn()) {
    SetButtonEnabled(newGameButton, true);
    SetStatusWithResult(record, "Press new game to continue");
  } else {
    SetStatusWithResult(record, "Press anywhere to continue");
  }
}

void TakeTableLimits(void* record, std::span<const Cents> read) {
  // Too short a read changes nothing at all, so the record never holds a mix of old and new
  // limits.
  if (read.size() <= static_cast<size_t>(client_kit::kMaxBetRow)) return;
  const CardTableRoles r = RolesOf(record);
  const auto set = [](double* field, double value) {
    if (field) *field = value;
  };
  set(r.money, Dollars(read[client_kit::kMoneyRow]));
  set(r.minBet, Dollars(read[client_kit::kMinBetRow]));
  set(r.maxBet, Dollars(read[client_kit::kMaxBetRow]));
  // Must follow the setting of minBet, as it copies the new minimum out of the record as the first
  // last bet.
  if (r.minBet) set(r.lastBet, *r.minBet);
  set(r.bet, 0);
}

void ClearRequests(void* record) {
  const CardTableRoles r = RolesOf(record);
  // The second bound keeps the loop inside the array even if a game filled in requestCount itself.
  for (int i = 0; i < r.requestCount && i < kMaxRequestFlags; ++i) {
    if (r.requests[i]) *r.requests[i] = 0;
  }
}

void RecordLastBet(void* record) {
  const CardTableRoles r = RolesOf(record);
  if (!r.lastBet) return;
  // With a base of 10000 a last bet of 25 is logged as step 10025, which RestoreLastBet turns back
  // into 25.
  const double step = *r.lastBet + kPseudoStepBase;
  // A step must hold the bet: out of range it would be no number at all.
  if (!(step >= kPseudoStepBase && step < 2147483648.0)) return;
  btnLogClient.Add(kLastBetButton, static_cast<int32_t>(step));
}

int RestoreLastBet(void* record) {
  const int32_t step = btnPlaybackClient.TakeLoggedStep(kLastBetButton);
  if (step == 0) return 0;
  // Every logged last bet has a step of 10000 or more; anything below holds
  // none and is dropped.
  if (step < kPseudoStepBase) return 0;
  const CardTableRoles r = RolesOf(record);
  if (r.lastBet) *r.lastBet = static_cast<double>(step - kPseudoStepBase);
  // An entry was found, so this reports success even if the record keeps no last bet.
  return 1;
}

}  // namespace card_table
