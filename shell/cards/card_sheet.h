// Where the card tables' shared sprites lie in their sprite sheets: the 52
// faces in either of the two arrangements the card games read, the joker, the
// two card backs, the chips, the status font and the button sizes. The games
// cut their sprites from these rectangles and the resource generator paints
// the art kit at the same ones. Top-down sheet pixels.
//
// Sheet region the kit fills (a game's own pictures go elsewhere; the kit
// needs a sheet of at least 694 x 840):
//   (0, 481)   329 x 26   status font, two rows of 47 glyph cells
//   (355, 482) 198 x 65   chips: five lit at y 482, five pressed at y 508, the
//                         half chip at (355, 523), whose cell overlaps the
//                         pressed $1 chip's lower left corner (both leave
//                         the shared pixels transparent)
//   (641, 173)  53 x 221  card back designs 0 and 1, the joker at (641, 321)
//   (0, 548)   689 x 292  the 52 faces, 13 columns by 4 rows
#pragma once

#include <array>

#include "shell/graphics/sheet_layout.h"
#include "shell/cards/card_code.h"
#include "shell/cards/card_hand.h"
#include "shell/kits/chip_values.h"

namespace card_sheet {

using sheet_layout::Point;
using sheet_layout::Rect;

// The smallest sheet that holds every sprite of the kit.
inline constexpr int kKitSheetWidth = 694;
inline constexpr int kKitSheetHeight = 840;

// ---------------------------------------------------------------------------
// Card faces: 53 x 73 cells, 13 to a row from (0, 548)
// ---------------------------------------------------------------------------

inline constexpr int kCardWidth = 53;
inline constexpr int kCardHeight = 73;
inline constexpr Rect kFaces{0, 548, 13 * kCardWidth, 4 * kCardHeight};

// Arrangement by card code (Pai Gow Poker, Caribbean Poker, Baccarat;
// card_code.h): the face of code c lies in column c % 13 (deuce first, ace
// last) of row c / 13 (diamonds on top). The joker has its own cell.
using card_code::CodeOf;
using card_code::kJokerCode;
using card_code::RankOfCode;
using card_code::SuitOfCode;
using card_code::ValueOfCode;
inline constexpr Rect kJoker{641, 321, kCardWidth, kCardHeight};

// The face of a code; the joker's cell for 52.
constexpr Rect FaceOfCode(int code) {
  if (code == kJokerCode) return kJoker;
  return Rect{kFaces.x + kCardWidth * (code % 13), kFaces.y + kCardHeight * (code / 13), kCardWidth,
              kCardHeight};
}

// Arrangement by suit and value (Black Jack, Video Poker): the face of value
// 1..13 (ace first) lies in column value - 1; rows top-down SPADE, HEART,
// CLUB, DIAMOND (y 548, 621, 694, 767).
constexpr int SuitRowY(int suit) {
  switch (suit) {
    case SPADE: return kFaces.y;
    case HEART: return kFaces.y + kCardHeight;
    case CLUB: return kFaces.y + 2 * kCardHeight;
    default: return kFaces.y + 3 * kCardHeight;  // DIAMOND
  }
}

constexpr Rect FaceOfSuitValue(int suit, int value) {
  return Rect{kFaces.x + kCardWidth * (value - 1), SuitRowY(suit), kCardWidth, kCardHeight};
}

// The card table of the suit-and-value games: 53 top-left corners, entry 0
// the game's card back, entry 13 x suit + value the face of that card.
inline constexpr int kSuitValueTableSize = 53;
constexpr int SuitValueEntry(int suit, int value) { return 13 * suit + value; }
constexpr std::array<Point, kSuitValueTableSize> MakeSuitValueTable(Point back) {
  std::array<Point, kSuitValueTableSize> t{};
  t[0] = back;
  for (int suit = DIAMOND; suit <= SPADE; ++suit)
    for (int value = 1; value <= 13; ++value) {
      const Rect face = FaceOfSuitValue(suit, value);
      t[SuitValueEntry(suit, value)] = Point{face.x, face.y};
    }
  return t;
}

// ---------------------------------------------------------------------------
// Card backs: design 0 red, design 1 blue
// ---------------------------------------------------------------------------

inline constexpr int kBackDesigns = 2;
inline constexpr Rect kBack[kBackDesigns]{{641, 173, kCardWidth, kCardHeight},
                                          {641, 247, kCardWidth, kCardHeight}};

// ---------------------------------------------------------------------------
// Chips: 32 x 24, seen at the table's angle; stacks lay them 4 pixels apart
// ---------------------------------------------------------------------------

inline constexpr int kChipWidth = 32;
inline constexpr int kChipHeight = 24;
inline constexpr int kChipStackStep = 4;
using chips::kChipCount;  // one lit and one pressed picture of each chip

// The lit look (the chip button's enabled look and the stacks' piece) and
// the pressed look of chip i ($1 .. $500).
constexpr Rect ChipLit(int i) { return Rect{385 + 34 * i, 482, kChipWidth, kChipHeight}; }
constexpr Rect ChipPressed(int i) { return Rect{385 + 34 * i, 508, kChipWidth, kChipHeight}; }
// The half-dollar chip of the stacks.
inline constexpr Rect kHalfChip{355, 523, kChipWidth, kChipHeight};

// The sprites' transparent colour is read from this pixel: the top-left
// corner of the pressed $1 chip, which the chip leaves unpainted.
inline constexpr Point kKeyPoint{385, 508};

// ---------------------------------------------------------------------------
// Status font: glyphs 32..125 in two rows of 7-wide cells from (0, 481); the
// blank is the first cell (5 wide), so its top-left pixel is the font's key
// colour, which is palette index 0 (the text boxes' key as well)
// ---------------------------------------------------------------------------

inline constexpr sheet_layout::BitmapFont kStatusFont{
    .glyphHeight = 13, .cellWidth = 7, .perRow = 47, .origin = {0, 481}, .spaceWidth = 5};
inline constexpr sheet_layout::FontTableArray kFontTable = MakeFontTable(kStatusFont);

// ---------------------------------------------------------------------------
// Text-box strip: the framed box `DrawTextBox` cuts (text width + 7) x
// (glyph height + 2) from; the text's width is at most `maxChars` cells of
// glyph width + 1
// ---------------------------------------------------------------------------

inline constexpr int kTextBoxStripHeight = kStatusFont.glyphHeight + 2;
constexpr int TextBoxStripWidth(int maxChars) { return maxChars * (kStatusFont.cellWidth + 1) + 7; }

// ---------------------------------------------------------------------------
// Button looks (each game places its own): the round buttons, the wide
// ones, and the small keyed table buttons' pressed looks
// ---------------------------------------------------------------------------

struct Size {
  int w, h;
};

inline constexpr Size kButton{57, 36};
inline constexpr Size kWideButton{113, 36};
inline constexpr Size kOptionsButton{47, 13};
inline constexpr Size kHelpButton{40, 12};
inline constexpr Size kExitButton{25, 12};

}  // namespace card_sheet
