// The Craps table: where everything sits in its sprite sheet and on the
// 640x480 scene. The game draws from these rectangles and the resource
// generator paints the sheet and the button map at the same ones.
// All coordinates are top-down, in sheet (sprite) or scene (button) pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_list.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/ui/button_layout.h"
#include "shell/kits/chip_values.h"

namespace craps_layout {

using sheet_layout::Point;
using sheet_layout::Rect;

// ---------------------------------------------------------------------------
// Sheet
// ---------------------------------------------------------------------------

inline constexpr int kSheetWidth = 704;
inline constexpr int kSheetHeight = 664;

// The table picture every background restore copies from.
inline constexpr Rect kTable{0, 0, 640, 480};

// ---------------------------------------------------------------------------
// Text places on the table picture
// ---------------------------------------------------------------------------

inline constexpr Rect kStatusBand{0, 462, 640, 18};
inline constexpr Rect kStatusLine{6, 467, 580, 13};
inline constexpr Rect kPlayerStatus{590, 467, 50, 13};
inline constexpr Rect kTotalBet{340, 9, 132, 13};
inline constexpr Rect kBalance{18, 434, 80, 13};
inline constexpr Point kMeterAt{0, 458};
inline constexpr Rect kMeterArea{0, 458, 41, 7};

// ---------------------------------------------------------------------------
// Bitmap font (status line, balance, total bet)
// ---------------------------------------------------------------------------
// Glyphs 32..125 in two rows of fixed-width cells from (0, 481); the space is
// the first cell (5 of its 7 pixels used), so the font key colour is the sheet
// pixel at (0, 481).
inline constexpr sheet_layout::BitmapFont kStatusFont{
    .glyphHeight = 13, .cellWidth = 7, .perRow = 47, .origin = {0, 481}, .spaceWidth = 5};
inline constexpr sheet_layout::FontTableArray kFontTable = MakeFontTable(kStatusFont);

// ---------------------------------------------------------------------------
// Sprites (around and below the table picture)
// ---------------------------------------------------------------------------

// Latency meter bar, drawn opaque by the frame: 40x7 at (342, 510).
inline constexpr Rect kMeter{342, 510, 40, 7};

// Stack pieces, keyed, 22x16: chips $1, $5, $25, $100, $500, the fraction
// (cents) chip and the four markers.
inline constexpr int kPieceWidth = 22;
inline constexpr int kPieceHeight = 16;
using chips::kChipValues;
inline constexpr Rect kChipPiece[5]{
    {641, 390, kPieceWidth, kPieceHeight}, {641, 408, kPieceWidth, kPieceHeight},
    {641, 426, kPieceWidth, kPieceHeight}, {641, 444, kPieceWidth, kPieceHeight},
    {641, 462, kPieceWidth, kPieceHeight},
};
inline constexpr Rect kFractionChip{641, 372, kPieceWidth, kPieceHeight};
inline constexpr Rect kLayMarker{670, 373, kPieceWidth, kPieceHeight};
inline constexpr Rect kBuyMarker{670, 391, kPieceWidth, kPieceHeight};
inline constexpr Rect kOnMarker{670, 409, kPieceWidth, kPieceHeight};
inline constexpr Rect kOffMarker{670, 427, kPieceWidth, kPieceHeight};

// Chip selector: the highlight (keyed) and its places on the table by chip
// index 0..4 ($1 .. $500).
inline constexpr Rect kSelectorHighlight{672, 455, 16, 24};
inline constexpr Point kSelectorPlace[5]{{3, 372}, {38, 386}, {73, 399}, {108, 413}, {144, 426}};

// The centre of the bottom chip of each bet's stack, by bet index 0..66.
inline constexpr int kBetCount = 67;
inline constexpr Point kChipSpot[kBetCount]{
    {311, 307}, {332, 349}, {291, 267}, {300, 278}, {267, 184}, {186, 103}, {233, 118}, {280, 133},
    {328, 149}, {376, 165}, {424, 181}, {179, 117}, {226, 132}, {272, 147}, {320, 163}, {368, 178},
    {418, 194}, {152, 95},  {197, 81},  {243, 95},  {290, 110}, {337, 125}, {385, 140}, {432, 154},
    {193, 90},  {239, 104}, {286, 120}, {333, 135}, {380, 150}, {428, 165}, {77, 166},  {89, 194},
    {237, 215}, {186, 133}, {232, 147}, {281, 163}, {330, 179}, {378, 194}, {427, 210}, {208, 98},
    {254, 112}, {301, 127}, {349, 142}, {397, 157}, {445, 172}, {206, 118}, {252, 133}, {300, 148},
    {348, 163}, {396, 178}, {446, 194}, {219, 89},  {266, 104}, {314, 119}, {360, 133}, {409, 149},
    {457, 163}, {530, 244}, {481, 262}, {471, 295}, {560, 288}, {550, 322}, {500, 343}, {554, 362},
    {447, 326}, {448, 364}, {479, 413},
};

// Puck, keyed, 29x27: ON and OFF faces, and its boxes on the table (top-left):
// home, then the points 4, 5, 6, 8, 9, 10.
inline constexpr Rect kPuckOn{507, 533, 29, 27};
inline constexpr Rect kPuckOff{537, 533, 29, 27};
inline constexpr Point kPuckBox[7]{{164, 35}, {210, 50},  {256, 65}, {302, 80},
                                   {348, 95}, {394, 110}, {440, 125}};
inline constexpr int kPuckBoxPoint[7] = {0, 4, 5, 6, 8, 9, 10};

// Dice. The tumbling die has ten pictures t = 0..9 and a shadow for each.
inline constexpr Rect kTumblingDie[10]{
    {472, 534, 31, 29}, {437, 534, 31, 29}, {401, 534, 31, 29}, {366, 534, 31, 29},
    {331, 534, 31, 29}, {295, 534, 31, 29}, {259, 534, 31, 29}, {223, 534, 31, 29},
    {188, 534, 31, 29}, {153, 534, 31, 29},
};
inline constexpr Rect kTumblingShadow[10]{
    {472, 568, 31, 29}, {437, 568, 31, 29}, {401, 568, 31, 29}, {366, 568, 31, 29},
    {331, 568, 31, 29}, {295, 568, 31, 29}, {259, 568, 31, 29}, {223, 568, 31, 29},
    {188, 568, 31, 29}, {153, 568, 31, 29},
};
// Resting faces d = 1..6 at index d - 1, and their shadows; 25x32.
inline constexpr Rect kRestingDie[6]{
    {0, 532, 25, 32},  {25, 532, 25, 32},  {50, 532, 25, 32},
    {75, 532, 25, 32}, {100, 532, 25, 32}, {125, 532, 25, 32},
};
inline constexpr Rect kRestingShadow[6]{
    {0, 565, 25, 32},  {25, 565, 25, 32},  {50, 565, 25, 32},
    {75, 565, 25, 32}, {100, 565, 25, 32}, {125, 565, 25, 32},
};
// Big faces d = 1..6 at index d - 1, 53x59, shown at kBigDieAt.
inline constexpr Rect kBigDie[6]{
    {641, 1, 53, 59},   {641, 61, 53, 59},  {641, 121, 53, 59},
    {641, 181, 53, 59}, {641, 241, 53, 59}, {641, 301, 53, 59},
};
inline constexpr Point kBigDieAt[2]{{506, 16}, {565, 16}};

// The front rail piece drawn over the dice as they pass behind the rail;
// keyed: where the felt shows at its place it is the key colour.
inline constexpr Rect kFrontRail{302, 598, 130, 59};
inline constexpr Point kFrontRailAt{18, 295};

// The stick: shaft and the head empty, with one die, with two dice.
inline constexpr Rect kStickShaft{84, 598, 217, 57};
inline constexpr Rect kStickHead[3]{{56, 598, 27, 38}, {28, 598, 27, 38}, {0, 598, 27, 38}};
inline constexpr Point kStickRest{555, 304};

// LED scroller: a sheet pixel of the lit dot colour, the panel on the table
// and one of its unlit dots.
inline constexpr Point kLedLitPoint{558, 481};
inline constexpr Rect kScrollerPanel{336, 26, 145, 17};
inline constexpr Point kLedDarkPoint{344, 28};

// ---------------------------------------------------------------------------
// Buttons (scene rectangles; ids are the button map's values)
// ---------------------------------------------------------------------------

using button_layout::ButtonLayout;
using button_layout::kNoLook;
using enum button_layout::ButtonKind;

inline constexpr int kButtonCount = 67;  // ids 0..66, 0 = no button
inline constexpr int kInfoBar = 1;
inline constexpr int kOptionsButton = 2;
inline constexpr int kHelpButton = 3;
inline constexpr int kExitButton = 4;
inline constexpr int kFirstChipButton = 5;  // 5..9: $1, $5, $25, $100, $500
inline constexpr int kRollButton = 10;
inline constexpr int kInfoMenu = 53;

// Chip buttons: keyed, 28x18, in the rail's groove just above their highlight
// places (the highlight is an arrow pointing up at the chip); enabled shows
// the chip painted on the table, disabled a dimmed chip, pressed a lit chip. Button 5's pressed
// look starts at the key point (389, 507).
inline constexpr int kChipButtonWidth = 28;
inline constexpr int kChipButtonHeight = 18;
constexpr Rect ChipButtonScene(int i) {
  return Rect{kSelectorPlace[i].x - 2, kSelectorPlace[i].y - kChipButtonHeight, kChipButtonWidth,
              kChipButtonHeight};
}
constexpr Point ChipButtonLook(int i, int look) {
  return look == 1 ? kNoLook : Point{389 + 30 * i, look == 0 ? 486 : 507};
}

// The sprite transparent colour is the sheet pixel here: the top-left corner
// of the $1 chip button's pressed look, which the generator leaves keyed.
inline constexpr Point kTransparentPoint{389, 507};

// Drawn buttons, opaque: Roll (64x26) and the small Options, Help and Exit
// (52x16), their looks in the sheet's lower right.
inline constexpr int kRollWidth = 64;
inline constexpr int kRollHeight = 26;
constexpr Point RollLook(int look) { return Point{434 + 66 * look, 599}; }
inline constexpr int kSmallButtonWidth = 52;
inline constexpr int kSmallButtonHeight = 16;
// button 0 Options, 1 Help, 2 Exit.
constexpr Point SmallButtonLook(int button, int look) {
  const int i = button * 3 + look;
  return Point{434 + 54 * (i % 5), 627 + 18 * (i / 5)};
}
constexpr Rect SmallButtonScene(int button) {
  return Rect{472 + 56 * button, 445, kSmallButtonWidth, kSmallButtonHeight};
}

// A bet spot's clickable rectangle: w x h (odd) centred on its chip spot, as
// large as the spot's area on the table (up to the nearer scene edge). The
// button map fills the part of it that belongs to the area.
constexpr Rect SpotRect(int bet, int w, int h) {
  return Rect{kChipSpot[bet].x - w / 2, kChipSpot[bet].y - h / 2, w, h};
}

// clang-format off
inline constexpr std::array<ButtonLayout, kButtonCount - 1> kButtons{{
    {kInfoBar, kHotSpot, "Info bar", kStatusLine, {kNoLook, kNoLook, kNoLook}, "Info bar"},
    {kOptionsButton, kOpaque, "OPTIONS", SmallButtonScene(0),
     {SmallButtonLook(0, 0), SmallButtonLook(0, 1), SmallButtonLook(0, 2)}, "Options"},
    {kHelpButton, kOpaque, "HELP", SmallButtonScene(1),
     {SmallButtonLook(1, 0), SmallButtonLook(1, 1), SmallButtonLook(1, 2)}, "Help"},
    {kExitButton, kOpaque, "EXIT", SmallButtonScene(2),
     {SmallButtonLook(2, 0), SmallButtonLook(2, 1), SmallButtonLook(2, 2)}, "Exit"},
    {5, kKeyed, "$1", ChipButtonScene(0), {ChipButtonLook(0, 0), ChipButtonLook(0, 1), ChipButtonLook(0, 2)}, "Bet $1"},
    {6, kKeyed, "$5", ChipButtonScene(1), {ChipButtonLook(1, 0), ChipButtonLook(1, 1), ChipButtonLook(1, 2)}, "Bet $5"},
    {7, kKeyed, "$25", ChipButtonScene(2), {ChipButtonLook(2, 0), ChipButtonLook(2, 1), ChipButtonLook(2, 2)}, "Bet $25"},
    {8, kKeyed, "$100", ChipButtonScene(3), {ChipButtonLook(3, 0), ChipButtonLook(3, 1), ChipButtonLook(3, 2)}, "Bet $100"},
    {9, kKeyed, "$500", ChipButtonScene(4), {ChipButtonLook(4, 0), ChipButtonLook(4, 1), ChipButtonLook(4, 2)}, "Bet $500"},
    {kRollButton, kOpaque, "ROLL", {568, 412, kRollWidth, kRollHeight}, {RollLook(0), RollLook(1), RollLook(2)}},
    {11, kHotSpot, "PASS LINE", SpotRect(0, 603, 219), {kNoLook, kNoLook, kNoLook}, "Passline"},
    {12, kHotSpot, "PASS LINE ODDS", SpotRect(1, 615, 251), {kNoLook, kNoLook, kNoLook}, "Passline Odds"},
    {13, kHotSpot, "DON'T PASS BAR", SpotRect(2, 379, 143), {kNoLook, kNoLook, kNoLook}, "Don't Pass"},
    {14, kHotSpot, "COME", SpotRect(4, 359, 149), {kNoLook, kNoLook, kNoLook}, "Come"},
    {15, kHotSpot, "DON'T COME BAR", SpotRect(17, 89, 83), {kNoLook, kNoLook, kNoLook}, "Don't Come"},
    {16, kHotSpot, "BIG 6", SpotRect(30, 119, 65), {kNoLook, kNoLook, kNoLook}, "Big 6"},
    {17, kHotSpot, "BIG 8", SpotRect(31, 119, 65), {kNoLook, kNoLook, kNoLook}, "Big 8"},
    {18, kHotSpot, "FIELD", SpotRect(32, 395, 159), {kNoLook, kNoLook, kNoLook}, "Field"},
    {19, kHotSpot, "PLACE 4", SpotRect(33, 61, 31), {kNoLook, kNoLook, kNoLook}, "Place Win 4"},
    {20, kHotSpot, "PLACE 5", SpotRect(34, 57, 35), {kNoLook, kNoLook, kNoLook}, "Place Win 5"},
    {21, kHotSpot, "PLACE 6", SpotRect(35, 59, 35), {kNoLook, kNoLook, kNoLook}, "Place Win 6"},
    {22, kHotSpot, "PLACE 8", SpotRect(36, 61, 31), {kNoLook, kNoLook, kNoLook}, "Place Win 8"},
    {23, kHotSpot, "PLACE 9", SpotRect(37, 61, 33), {kNoLook, kNoLook, kNoLook}, "Place Win 9"},
    {24, kHotSpot, "PLACE 10", SpotRect(38, 63, 33), {kNoLook, kNoLook, kNoLook}, "Place Win 10"},
    {25, kHotSpot, "PLACE LOSE 4", SpotRect(39, 45, 21), {kNoLook, kNoLook, kNoLook}, "Place Lose 4"},
    {26, kHotSpot, "PLACE LOSE 5", SpotRect(40, 49, 25), {kNoLook, kNoLook, kNoLook}, "Place Lose 5"},
    {27, kHotSpot, "PLACE LOSE 6", SpotRect(41, 47, 23), {kNoLook, kNoLook, kNoLook}, "Place Lose 6"},
    {28, kHotSpot, "PLACE LOSE 8", SpotRect(42, 47, 25), {kNoLook, kNoLook, kNoLook}, "Place Lose 8"},
    {29, kHotSpot, "PLACE LOSE 9", SpotRect(43, 47, 27), {kNoLook, kNoLook, kNoLook}, "Place Lose 9"},
    {30, kHotSpot, "PLACE LOSE 10", SpotRect(44, 47, 29), {kNoLook, kNoLook, kNoLook}, "Place Lose 10"},
    {31, kHotSpot, "COME ODDS 4", SpotRect(11, 43, 47), {kNoLook, kNoLook, kNoLook}, "Come Point Odds 4"},
    {32, kHotSpot, "COME ODDS 5", SpotRect(12, 41, 45), {kNoLook, kNoLook, kNoLook}, "Come Point Odds 5"},
    {33, kHotSpot, "COME ODDS 6", SpotRect(13, 45, 47), {kNoLook, kNoLook, kNoLook}, "Come Point Odds 6"},
    {34, kHotSpot, "COME ODDS 8", SpotRect(14, 41, 47), {kNoLook, kNoLook, kNoLook}, "Come Point Odds 8"},
    {35, kHotSpot, "COME ODDS 9", SpotRect(15, 41, 49), {kNoLook, kNoLook, kNoLook}, "Come Point Odds 9"},
    {36, kHotSpot, "COME ODDS 10", SpotRect(16, 37, 49), {kNoLook, kNoLook, kNoLook}, "Come Point Odds 10"},
    {37, kHotSpot, "DON'T COME 4", SpotRect(24, 43, 45), {kNoLook, kNoLook, kNoLook}, "Don't Come Point 4 / Don't Come Point Odds 4"},
    {38, kHotSpot, "DON'T COME 5", SpotRect(25, 43, 41), {kNoLook, kNoLook, kNoLook}, "Don't Come Point 5 / Don't Come Point Odds 5"},
    {39, kHotSpot, "DON'T COME 6", SpotRect(26, 41, 45), {kNoLook, kNoLook, kNoLook}, "Don't Come Point 6 / Don't Come Point Odds 6"},
    {40, kHotSpot, "DON'T COME 8", SpotRect(27, 39, 47), {kNoLook, kNoLook, kNoLook}, "Don't Come Point 8 / Don't Come Point Odds 8"},
    {41, kHotSpot, "DON'T COME 9", SpotRect(28, 41, 45), {kNoLook, kNoLook, kNoLook}, "Don't Come Point 9 / Don't Come Point Odds 9"},
    {42, kHotSpot, "DON'T COME 10", SpotRect(29, 41, 47), {kNoLook, kNoLook, kNoLook}, "Don't Come Point 10 / Don't Come Point Odds 10"},
    {43, kHotSpot, "SEVEN", SpotRect(57, 169, 81), {kNoLook, kNoLook, kNoLook}, "Any 7"},
    {44, kHotSpot, "HARD 6", SpotRect(58, 99, 61), {kNoLook, kNoLook, kNoLook}, "Hardway 6"},
    {45, kHotSpot, "HARD 8", SpotRect(59, 95, 63), {kNoLook, kNoLook, kNoLook}, "Hardway 8"},
    {46, kHotSpot, "HARD 10", SpotRect(60, 93, 61), {kNoLook, kNoLook, kNoLook}, "Hardway 10"},
    {47, kHotSpot, "HARD 4", SpotRect(61, 89, 61), {kNoLook, kNoLook, kNoLook}, "Hardway 4"},
    {48, kHotSpot, "HORN 2", SpotRect(62, 65, 55), {kNoLook, kNoLook, kNoLook}, "Horn 2"},
    {49, kHotSpot, "HORN 12", SpotRect(63, 69, 53), {kNoLook, kNoLook, kNoLook}, "Horn 12"},
    {50, kHotSpot, "HORN 3", SpotRect(64, 67, 53), {kNoLook, kNoLook, kNoLook}, "Horn 3"},
    {51, kHotSpot, "HORN 11", SpotRect(65, 253, 117), {kNoLook, kNoLook, kNoLook}, "Horn 11"},
    {52, kHotSpot, "ANY CRAPS", SpotRect(66, 179, 91), {kNoLook, kNoLook, kNoLook}, "Any Craps"},
    {kInfoMenu, kHotSpot, "Info Menu", kPlayerStatus, {kNoLook, kNoLook, kNoLook}, "Info Menu"},
    {54, kHotSpot, "LAY 4", SpotRect(51, 43, 27), {kNoLook, kNoLook, kNoLook}, "Lay Bet 4"},
    {55, kHotSpot, "LAY 5", SpotRect(52, 41, 29), {kNoLook, kNoLook, kNoLook}, "Lay Bet 5"},
    {56, kHotSpot, "LAY 6", SpotRect(53, 37, 31), {kNoLook, kNoLook, kNoLook}, "Lay Bet 6"},
    {57, kHotSpot, "LAY 8", SpotRect(54, 41, 27), {kNoLook, kNoLook, kNoLook}, "Lay Bet 8"},
    {58, kHotSpot, "LAY 9", SpotRect(55, 35, 31), {kNoLook, kNoLook, kNoLook}, "Lay Bet 9"},
    {59, kHotSpot, "LAY 10", SpotRect(56, 35, 27), {kNoLook, kNoLook, kNoLook}, "Lay Bet 10"},
    {60, kHotSpot, "BUY 4", SpotRect(45, 41, 33), {kNoLook, kNoLook, kNoLook}, "Buy Bet 4"},
    {61, kHotSpot, "BUY 5", SpotRect(46, 41, 35), {kNoLook, kNoLook, kNoLook}, "Buy Bet 5"},
    {62, kHotSpot, "BUY 6", SpotRect(47, 41, 33), {kNoLook, kNoLook, kNoLook}, "Buy Bet 6"},
    {63, kHotSpot, "BUY 8", SpotRect(48, 41, 35), {kNoLook, kNoLook, kNoLook}, "Buy Bet 8"},
    {64, kHotSpot, "BUY 9", SpotRect(49, 37, 37), {kNoLook, kNoLook, kNoLook}, "Buy Bet 9"},
    {65, kHotSpot, "BUY 10", SpotRect(50, 41, 37), {kNoLook, kNoLook, kNoLook}, "Buy Bet 10"},
    {66, kHotSpot, "DON'T PASS ODDS", SpotRect(3, 33, 29), {kNoLook, kNoLook, kNoLook}, "Don't Pass Odds"},}};
// clang-format on

// The bet index of each bet-spot button id (-1: not a bet spot).
constexpr int ButtonBet(int id) {
  constexpr int kFirstIds[] = {0, 1, 2, 4, 17, 30, 31, 32};  // ids 11..18
  if (id >= 11 && id <= 18) return kFirstIds[id - 11];
  if (id >= 19 && id <= 24) return 33 + (id - 19);  // Place Win 4..10
  if (id >= 25 && id <= 30) return 39 + (id - 25);  // Place Lose 4..10
  if (id >= 31 && id <= 36) return 11 + (id - 31);  // Come Point Odds 4..10
  if (id >= 37 && id <= 42) return 24 + (id - 37);  // Don't Come Point Odds 4..10
  if (id >= 43 && id <= 52) return 57 + (id - 43);  // Any 7, hardways, horns, Any Craps
  if (id >= 54 && id <= 59) return 51 + (id - 54);  // Lay 4..10
  if (id >= 60 && id <= 65) return 45 + (id - 60);  // Buy 4..10
  if (id == 66) return 3;                           // Don't Pass Odds
  return -1;
}

// The layout entry of an id 1..66.
constexpr const ButtonLayout& ButtonAt(int id) {
  return kButtons[static_cast<std::size_t>(id - 1)];
}

// The scene point at the centre of a button's rectangle; the button map
// carries the button's id there (bet spots: their chip spot).
constexpr Point ButtonCentre(int id) {
  const Rect& r = ButtonAt(id).scene;
  return Point{r.x + r.w / 2, r.y + r.h / 2};
}

// ---------------------------------------------------------------------------
// Files, relative to the game's working folder
// ---------------------------------------------------------------------------

inline constexpr const char* kSheetFile = "res/Data.dat";  // plain 8-bit bitmap
inline constexpr const char* kButtonMapFile = "res/Btndata.dat";
inline constexpr const char* kMusic = shared_sounds::kMusic4;

inline constexpr const char* kComeOutSound = "../wav/cr_come.wav";
inline constexpr const char* kShooterSound = "../wav/cr_shoot.wav";
// The spoken numbers 2..11 by index n - 2 (the twelve is only ever called as
// "../wav/cr_c12.wav").
static_assert(shared_sounds::kFirstNumber <= 2 && shared_sounds::kLastNumber >= 12);
inline constexpr const auto& kNumberSound = shared_sounds::kNumber;
inline constexpr const char* kCraps2Sound = "../wav/cr_c2.wav";
inline constexpr const char* kCraps3Sound = "../wav/cr_c3.wav";
inline constexpr const char* kCraps12Sound = "../wav/cr_c12.wav";
inline constexpr const char* kWinnerSevenSound = "../wav/cr_w7.wav";
inline constexpr const char* kPayTheLineSound = "../wav/cr_line.wav";
inline constexpr const char* kSevenOutSound = "../wav/cr_out7.wav";
inline constexpr const char* kYoElevenSound = "../wav/cr_yo11.wav";
inline constexpr const char* kWinnerElevenSound = "../wav/cr_win11.wav";
inline constexpr const char* kRollIsSound = "../wav/cr_roll.wav";
inline constexpr const char* kPointSound = "../wav/cr_point.wav";
// Hard and easy 4, 6, 8, 10 by index 0..3.
inline constexpr const char* kHardSound[4] = {"../wav/cr_h4.wav", "../wav/cr_h6.wav",
                                              "../wav/cr_h8.wav", "../wav/cr_h10.wav"};
inline constexpr const char* kEasySound[4] = {"../wav/cr_e4.wav", "../wav/cr_e6.wav",
                                              "../wav/cr_e8.wav", "../wav/cr_e10.wav"};
inline constexpr const char* kMaxBetSound = shared_sounds::kMaxBet;
inline constexpr const char* kTableMaxSound = shared_sounds::kTableMax;
inline constexpr const char* kFiveHundredSound = shared_sounds::kFiveHundred;
inline constexpr const char* kChipSound = shared_sounds::kChip;
inline constexpr const char* kButtonSound = shared_sounds::kButton;
inline constexpr const char* kDiceSound = "../wav/cr_Dice.wav";
inline constexpr const char* kDiceBounceSound = "../wav/cr_Dice2.wav";
inline constexpr const char* kCollectSound = "../wav/cr_coll.wav";
inline constexpr const char* kStopSound = shared_sounds::kStop;

// The table's own sounds and how they sound; the ones above taken from
// shared_sounds are made with the shared set.
inline constexpr SoundFile kSounds[] = {
    SpokenSound(kComeOutSound, "Coming out! Come out roll"),
    SpokenSound(kShooterSound, "Shooter, the point is"),
    SpokenSound(kCraps2Sound, "craps"),
    SpokenSound(kCraps3Sound, "craps"),
    SpokenSound(kCraps12Sound, "twelve, craps"),
    SpokenSound(kWinnerSevenSound, "winner seven"),
    SpokenSound(kPayTheLineSound, "pay the line"),
    SpokenSound(kSevenOutSound, "seven out"),
    SpokenSound(kYoElevenSound, "yo eleven"),
    SpokenSound(kWinnerElevenSound, "winner eleven"),
    SpokenSound(kRollIsSound, "the roll is"),
    SpokenSound(kPointSound, "the point is"),
    SpokenSound(kHardSound[0], "hard four"),
    SpokenSound(kHardSound[1], "hard six"),
    SpokenSound(kHardSound[2], "hard eight"),
    SpokenSound(kHardSound[3], "hard ten"),
    SpokenSound(kEasySound[0], "easy four"),
    SpokenSound(kEasySound[1], "easy six"),
    SpokenSound(kEasySound[2], "easy eight"),
    SpokenSound(kEasySound[3], "easy ten"),
    EffectSound(kDiceSound, SoundEffect::kDiceRoll),
    EffectSound(kDiceBounceSound, SoundEffect::kDiceBounce),
    EffectSound(kCollectSound, SoundEffect::kStickPull),
};

}  // namespace craps_layout
