// What the card-table kit needs to know of a game: its per-game values (one
// descriptor per game) and where its client record keeps the fields the kit
// reads and writes (the record's roles). The record's layout is the game's
// own; the game hands the kit pointers to its fields, so every game runs the
// same kit functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace card_table {

// The result text of a client record: a 160-byte character field.
inline constexpr size_t kResultTextBytes = 160;
// The most request flags one protocol step clears.
inline constexpr int kMaxRequestFlags = 16;

// The fields of one client record in the roles the kit knows them by.
struct CardTableRoles {
  double* bet = nullptr;      // the current bet
  double* lastBet = nullptr;  // the bet of the previous round
  double* money = nullptr;    // the balance as the client shows it
  double* minBet = nullptr;
  double* maxBet = nullptr;
  char* resultText = nullptr;           // kResultTextBytes, the round's result
  std::string* statusString = nullptr;  // owned by the record
  // The requests of one protocol step (the quit request is not among them).
  int32_t* requests[kMaxRequestFlags] = {};
  int requestCount = 0;
};

// The roles of a record whose fields carry the roles' names (bet, lastBet,
// money, minBet, maxBet, resultText, statusString); no requests yet.
template <class Record>
CardTableRoles NamedRoles(Record* r) {
  CardTableRoles roles;
  roles.bet = &r->bet;
  roles.lastBet = &r->lastBet;
  roles.money = &r->money;
  roles.minBet = &r->minBet;
  roles.maxBet = &r->maxBet;
  roles.resultText = r->resultText;
  roles.statusString = &r->statusString;
  return roles;
}

// Adds request flags after those the roles have, in their order; flags past
// kMaxRequestFlags are left out.
void AddRequests(CardTableRoles* roles, std::initializer_list<int32_t*> flags);
void AddRequests(CardTableRoles* roles, std::span<int32_t> flags);

// The named roles with these request flags, in their order.
template <class Record>
CardTableRoles NamedRoles(Record* r, std::initializer_list<int32_t*> requests) {
  CardTableRoles roles = NamedRoles(r);
  AddRequests(&roles, requests);
  return roles;
}

// The roles of a record whose money, limits and texts carry the roles'
// names (money, minBet, maxBet, resultText, statusString) while its bet has a
// name of its own (an ante, the stakes' total); a null lastBet: the record
// keeps no last bet for the kit. With these request flags, in their order.
template <class Record>
CardTableRoles RolesWithBet(Record* r, double* bet, double* lastBet,
                            std::initializer_list<int32_t*> requests) {
  CardTableRoles roles;
  roles.bet = bet;
  roles.lastBet = lastBet;
  roles.money = &r->money;
  roles.minBet = &r->minBet;
  roles.maxBet = &r->maxBet;
  roles.resultText = r->resultText;
  roles.statusString = &r->statusString;
  AddRequests(&roles, requests);
  return roles;
}

// The game's accessor: the roles of one of its client records.
typedef CardTableRoles (*CardTableRolesOf)(void* record);

// Which balance a repeated bet needs.
enum class RepeatMoneyTest {
  MinimumBet,  // money at least the minimum bet
  OneDollar,   // money at least 1
};

// The per-game values of the kit.
struct CardTableForm {
  const char* gameTitle = "";    // title of the kit's boxes
  const char* optionsFile = "";  // the game's own options file
  // Byte offsets of the two u16 options in the file's image; -1: the game
  // has no such option.
  int voiceOffset = 0;
  int newGameOffset = 2;
  // Dialog 106; a null title: the game has a dialog of its own.
  const char* dialogTitle = nullptr;
  int dialogWidth = 151, dialogHeight = 124;  // dialog units
  const char* newGameBoxText = "&Enable New Game button";
  const char* musicFile = "";
  const char* statusSeparator = " ";  // between the status text and the result text
  // The framed text box: the strip of the sheet it is cut from, the buffer
  // its text is formatted into, and whether the text is keyed on the font's
  // key colour (else on palette index 0).
  int textBoxSourceX = 0, textBoxSourceY = 0;
  int textBoxBytes = 40;
  bool textBoxKeyedOnFontKey = false;
  RepeatMoneyTest repeatMoneyTest = RepeatMoneyTest::MinimumBet;
  // The bet spot counts as enabled only while the $1 chip button is; ids of
  // right presses logged as id + rightPressOffset count as the id (0: none).
  int betSpotButton = 12;
  int rightPressOffset = 0;
  // The bet-stack area restored by ClearBetStackArea: the $1 chip sprite
  // (32 x 24) plus 2 wide and 60 high.
  int betStackX = 303, betStackY = 94, betStackWidth = 34, betStackHeight = 84;
};

// A game's binding of the kit: its values and its record's roles.
struct CardTableGame {
  CardTableForm form;
  CardTableRolesOf rolesOf = nullptr;
};

// The game the kit serves; installed once at start-up (UseCardTable). The
// kit works on the current client record that the main loop publishes
// (clientState, shell/frame/frame.h).
extern const CardTableGame* cardTable;
void UseCardTable(const CardTableGame* game);

// The installed form (the neutral CardTableForm{} until a game is installed).
const CardTableForm& Form();
// The roles of a record; all null for a null record or no accessor.
CardTableRoles RolesOf(void* record);

}  // namespace card_table
