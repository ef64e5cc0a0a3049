// The test table: where everything sits in its sprite sheet and on the
// 640x480 scene. The test game draws from these rectangles and the resource
// generator paints the sheet and the button map at the same ones.
// All coordinates are top-down, in sheet (sprite) or scene (button) pixels.
#pragma once

#include <array>
#include <cstdint>

#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_list.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/ui/button_layout.h"
#include "shell/cards/card_hand.h"

namespace test_game_layout {

using sheet_layout::Point;
using sheet_layout::Rect;

// ---------------------------------------------------------------------------
// Sheet
// ---------------------------------------------------------------------------

inline constexpr int kSheetWidth = 640;
inline constexpr int kSheetHeight = 640;

// The table picture every background restore copies from.
inline constexpr Rect kTable{0, 0, 640, 480};

// Text drawn on the table picture: the title and the bands the status line,
// the balance and the total bet are written into (dark, so text reads).
inline constexpr const char* kTitle = "Test Table";
inline constexpr Rect kStatusBand{0, 462, 640, 18};
inline constexpr Rect kStatusLine{6, 467, 580, 13};
inline constexpr Rect kTotalBet{340, 9, 132, 13};
inline constexpr Rect kBalance{18, 434, 80, 13};

// ---------------------------------------------------------------------------
// Bitmap font (status line, balance, total bet)
// ---------------------------------------------------------------------------
// Glyphs 32..125 in two rows of fixed-width cells; the space glyph is the
// first cell, so the font key colour is the sheet pixel at (0, 481).
inline constexpr sheet_layout::BitmapFont kStatusFont{
    .glyphHeight = 13, .cellWidth = 7, .perRow = 47, .origin = {0, 481}};
inline constexpr sheet_layout::FontTableArray kFontTable = MakeFontTable(kStatusFont);

// ---------------------------------------------------------------------------
// Sprites (below the table picture)
// ---------------------------------------------------------------------------

// Latency meter bar, drawn opaque by the frame: 40x7 at (342, 510).
inline constexpr Rect kMeter{342, 510, 40, 7};

// Chips, keyed (their corners are the transparent colour).
struct ChipSprite {
  int value;  // dollars
  Rect src;
};
inline constexpr int kChipSize = 36;
inline constexpr std::array<ChipSprite, 5> kChips{{
    {1, {0, 520, kChipSize, kChipSize}},
    {5, {40, 520, kChipSize, kChipSize}},
    {25, {80, 520, kChipSize, kChipSize}},
    {100, {120, 520, kChipSize, kChipSize}},
    {500, {160, 520, kChipSize, kChipSize}},
}};

// The sprite transparent colour is the sheet pixel here: the top-left corner
// of the $1 chip, which the generator leaves in the key colour.
inline constexpr Point kTransparentPoint{kChips[0].src.x, kChips[0].src.y};

// Die faces 1..6 (index 0 shows one pip), keyed (rounded corners).
inline constexpr int kDieSize = 32;
inline constexpr std::array<Rect, 6> kDieFaces{{
    {210, 520, kDieSize, kDieSize},
    {246, 520, kDieSize, kDieSize},
    {282, 520, kDieSize, kDieSize},
    {318, 520, kDieSize, kDieSize},
    {354, 520, kDieSize, kDieSize},
    {390, 520, kDieSize, kDieSize},
}};

// Cards from the card tables' art kit, keyed (rounded corners). Rank 1 = ace
// .. 13 = king; suits as the card hand library numbers them.
inline constexpr int kCardWidth = 53;
inline constexpr int kCardHeight = 73;
struct CardSprite {
  int rank;
  int suit;
  Rect src;
};
inline constexpr std::array<CardSprite, 2> kCardFaces{{
    {1, SPADE, {430, 520, kCardWidth, kCardHeight}},
    {13, HEART, {487, 520, kCardWidth, kCardHeight}},
}};
inline constexpr Rect kCardBack{544, 520, kCardWidth, kCardHeight};

// ---------------------------------------------------------------------------
// Buttons (scene rectangles; ids are the button map's values)
// ---------------------------------------------------------------------------

using button_layout::ButtonLayout;
using button_layout::kNoLook;
using enum button_layout::ButtonKind;

inline constexpr int kButtonWidth = 100;
inline constexpr int kButtonHeight = 28;
// Looks of the two drawn buttons in one row at y 600: DEAL's three, EXIT's three.
constexpr Point ButtonLook(int button, int look) {
  return Point{(button * 3 + look) * (kButtonWidth + 4), 600};
}

// Bet spots painted on the table picture.
inline constexpr Rect kBetSpotLow{70, 190, 150, 100};
inline constexpr Rect kBetSpotSeven{245, 190, 150, 100};
inline constexpr Rect kBetSpotHigh{420, 190, 150, 100};

// Chip rack: the five chips are painted on the table picture at these spots.
constexpr Rect RackChip(int i) { return Rect{150 + i * 44, 406, kChipSize, kChipSize}; }

// Dice and card spots where the game shows them (not part of the button map).
inline constexpr Point kDiceAt[2]{{270, 318}, {310, 318}};
inline constexpr Point kCardAt{120, 96};
inline constexpr Point kCardBackAt{467, 96};

inline constexpr int kButtonCount = 11;  // ids 0..10, 0 = no button
inline constexpr int kDealButton = 1;
inline constexpr int kExitButton = 2;
inline constexpr int kFirstBetSpot = 3;  // 3 LOW, 4 SEVEN, 5 HIGH
inline constexpr int kFirstChip = 6;     // 6..10: $1, $5, $25, $100, $500

inline constexpr std::array<ButtonLayout, kButtonCount - 1> kButtons{{
    {kDealButton,
     kKeyed,
     "DEAL",
     {414, 420, kButtonWidth, kButtonHeight},
     {ButtonLook(0, 0), ButtonLook(0, 1), ButtonLook(0, 2)}},
    {kExitButton,
     kKeyed,
     "EXIT",
     {524, 420, kButtonWidth, kButtonHeight},
     {ButtonLook(1, 0), ButtonLook(1, 1), ButtonLook(1, 2)}},
    {3, kHotSpot, "LOW", kBetSpotLow, {kNoLook, kNoLook, kNoLook}},
    {4, kHotSpot, "SEVEN", kBetSpotSeven, {kNoLook, kNoLook, kNoLook}},
    {5, kHotSpot, "HIGH", kBetSpotHigh, {kNoLook, kNoLook, kNoLook}},
    {6, kHotSpot, "$1", RackChip(0), {kNoLook, kNoLook, kNoLook}},
    {7, kHotSpot, "$5", RackChip(1), {kNoLook, kNoLook, kNoLook}},
    {8, kHotSpot, "$25", RackChip(2), {kNoLook, kNoLook, kNoLook}},
    {9, kHotSpot, "$100", RackChip(3), {kNoLook, kNoLook, kNoLook}},
    {10, kHotSpot, "$500", RackChip(4), {kNoLook, kNoLook, kNoLook}},
}};

// ---------------------------------------------------------------------------
// Files, relative to the game's working folder
// ---------------------------------------------------------------------------

inline constexpr const char* kSheetFile = "res/Data.dat";  // scrambled
inline constexpr const char* kButtonMapFile = "res/Btndata.dat";
inline constexpr const char* kChipSound = "../wav/chip.wav";
inline constexpr const char* kPlaceBetsSound = "../wav/placebets.wav";
inline constexpr const char* kMusic = shared_sounds::kMusic4;

inline constexpr SoundFile kSounds[] = {
    EffectSound(kChipSound, SoundEffect::kChipClick),
    SpokenSound(kPlaceBetsSound, "Place your bets"),
};

}  // namespace test_game_layout
