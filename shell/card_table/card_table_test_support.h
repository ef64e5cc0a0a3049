// A client record of a card table for the kit's tests, with its roles.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "shell/frame/frame.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"

namespace card_table_test {

// Forms for the kit's tests, each named for what it exercises.

// Repeats a bet while the money covers the minimum bet; the bet spot is
// button 12; a two-space status separator; 40-byte text boxes; the kit's
// dialog; the bet-stack area where the form's defaults put it.
inline constexpr card_table::CardTableForm kMinimumBetTable{
    .gameTitle = "Minimum Bet Table",
    .optionsFile = "MinBet.cfg",
    .dialogTitle = "Minimum Bet Table Configuration",
    .dialogWidth = 151,
    .dialogHeight = 124,
    .musicFile = "../midi/table.mid",
    .statusSeparator = "  ",
    .textBoxSourceX = 5,
    .textBoxSourceY = 919,
    .textBoxBytes = 40,
    .repeatMoneyTest = card_table::RepeatMoneyTest::MinimumBet,
};

// Repeats a bet on $1; the bet spot is button 14 and right presses are
// logged 512 past their button; a " - " separator; 20-byte text boxes.
inline constexpr card_table::CardTableForm kOneDollarTable{
    .gameTitle = "One Dollar Table",
    .optionsFile = "OneDollar.cfg",
    .dialogTitle = "One Dollar Table Configuration",
    .dialogWidth = 151,
    .dialogHeight = 119,
    .musicFile = "../midi/table.mid",
    .statusSeparator = " - ",
    .textBoxBytes = 20,
    .repeatMoneyTest = card_table::RepeatMoneyTest::OneDollar,
    .betSpotButton = 14,
    .rightPressOffset = 512,
};

// The bet-stack area lower on the table (from y 176); a one-space separator.
inline constexpr card_table::CardTableForm kLowStackTable{
    .gameTitle = "Low Stack Table",
    .optionsFile = "LowStack.cfg",
    .dialogTitle = "Low Stack Table Configuration",
    .dialogWidth = 151,
    .dialogHeight = 127,
    .musicFile = "../midi/table.mid",
    .statusSeparator = " ",
    .betStackY = 176,
};

// Text boxes keyed on the font's key colour, and a New Game box caption of
// its own.
inline constexpr card_table::CardTableForm kFontKeyedTable{
    .gameTitle = "Font Keyed Table",
    .optionsFile = "FontKeyed.cfg",
    .dialogTitle = "Font Keyed Table Configuration",
    .dialogWidth = 151,
    .dialogHeight = 119,
    .newGameBoxText = "&Enable new game button",
    .musicFile = "../midi/table.mid",
    .statusSeparator = " ",
    .textBoxBytes = 20,
    .textBoxKeyedOnFontKey = true,
};

// No dialog of the kit's, no voice option, and the New Game option in the
// options file's first word.
inline constexpr card_table::CardTableForm kNoDialogTable{
    .gameTitle = "No Dialog Table",
    .optionsFile = "NoDialog.cfg",
    .voiceOffset = -1,
    .newGameOffset = 0,
    .musicFile = "../midi/table.mid",
};

struct TableRecord {
  double bet = 0;
  double lastBet = 0;
  double money = 0;
  double minBet = 5;
  double maxBet = 500;
  char resultText[card_table::kResultTextBytes] = "";
  std::string statusString;
  int32_t deal = 0, newGame = 0, done = 0, quit = 0;
  int32_t cards[7] = {};
  int32_t slots[2] = {};
};

inline card_table::CardTableRoles RolesOfTable(void* record) {
  TableRecord* r = static_cast<TableRecord*>(record);
  card_table::CardTableRoles roles = card_table::NamedRoles(r);
  card_table::AddRequests(&roles, {&r->deal, &r->newGame, &r->done});
  card_table::AddRequests(&roles, r->cards);
  card_table::AddRequests(&roles, r->slots);
  return roles;
}

// Installs the form with the test record's roles and makes the record
// current, as the main loop publishes it; undone at the end.
class InstalledTable {
 public:
  explicit InstalledTable(const card_table::CardTableForm& form, TableRecord* record)
      : game_{form, RolesOfTable} {
    card_table::UseCardTable(&game_);
    ProgramFrame().clientState = record;
  }
  ~InstalledTable() {
    card_table::UseCardTable(nullptr);
    ProgramFrame().clientState = nullptr;
  }
  InstalledTable(const InstalledTable&) = delete;
  InstalledTable& operator=(const InstalledTable&) = delete;

 private:
  card_table::CardTableGame game_;
};

// The options dialog the kit builds for the game: its title, its size in
// dialog units, and the New Game box last, with its caption.
inline void ExpectConfigDialog(const card_table::CardTableGame& game, const char* title, int width,
                               int height, const char* newGameCaption) {
  const card_table::CardTableGame* kept = card_table::cardTable;
  card_table::UseCardTable(&game);
  const DialogTemplate dialog = card_table::CardTableConfigTemplate();
  card_table::UseCardTable(kept);
  EXPECT_EQ(dialog.title, title);
  EXPECT_EQ(dialog.width, card_table::DialogUnitsToPixelsX(width));
  EXPECT_EQ(dialog.height, card_table::DialogUnitsToPixelsY(height));
  ASSERT_FALSE(dialog.controls.empty());
  EXPECT_EQ(dialog.controls.back().id, card_table::kCtlNewGameButton);
  EXPECT_EQ(dialog.controls.back().caption, newGameCaption);
}

}  // namespace card_table_test
