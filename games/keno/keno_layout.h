// The Keno table: where everything sits on the 640x480 scene and in the
// sprite sheet. The game draws from these rectangles and the resource
// generator paints the sheet and the button map at the same ones.
// All coordinates are top-down pixels.
#pragma once

#include <array>
#include <cstdint>

#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_list.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/ui/button_layout.h"

namespace keno_layout {

using sheet_layout::Point;
using sheet_layout::Rect;

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

inline constexpr const char* kSheetFile = "res/data.dat";  // scrambled
inline constexpr const char* kButtonMapFile = "res/btndata.dat";
inline constexpr const char* kOptionsFile = "Keno.cfg";
inline constexpr const char* kMusic = shared_sounds::kMusic3;
inline constexpr const char* kHitSound = "../wav/ke_hit.wav";
inline constexpr const char* kRoundWinSound = "../wav/ke_win.wav";
inline constexpr const char* kPlayWinsSound = shared_sounds::kPlayerWins;
inline constexpr const char* kButtonSound = shared_sounds::kButton;
inline constexpr const char* kChipSound = shared_sounds::kChip;

inline constexpr SoundFile kSounds[] = {
    EffectSound(kHitSound, SoundEffect::kChipClick),
    EffectSound(kRoundWinSound, SoundEffect::kWinChime),
};

// ---------------------------------------------------------------------------
// Sheet
// ---------------------------------------------------------------------------

inline constexpr int kSheetWidth = 700;
inline constexpr int kSheetHeight = 670;
inline constexpr Rect kTable{0, 0, 640, 480};

// The bitmap font of the status line and the text fields: glyphs 32..125 in
// two rows of cells from (0, 481); the space glyph's first pixel is the
// font's key colour. A narrow space lets the longest prompt fit the status
// line.
inline constexpr sheet_layout::BitmapFont kStatusFont{
    .glyphHeight = 11, .cellWidth = 7, .perRow = 47, .origin = {0, 481}, .spaceWidth = 4};
inline constexpr sheet_layout::FontTableArray kFontTable = MakeFontTable(kStatusFont);
// The sprites' transparent colour: a sheet pixel the generator leaves keyed.
inline constexpr Point kTransparentPoint{385, 481};
// The latency meter's bar.
inline constexpr Rect kMeter{342, 509, 40, 7};

// The ball: 16 frames of 25x25 in a row; frame 0 is also the resting look
// of a drawn number.
inline constexpr int kBallFrames = 16;
inline constexpr int kBallSize = 25;
constexpr Rect BallFrame(int k) { return Rect{1 + 26 * k, 524, kBallSize, kBallSize}; }
// The marker beside a winning round's row, and its second look.
inline constexpr Rect kWinMarker{443, 524, 23, 22};
inline constexpr Rect kWinMarkerFlash{417, 524, 23, 22};
inline constexpr int kWinMarkerX = 593;

// ---------------------------------------------------------------------------
// The number board
// ---------------------------------------------------------------------------

inline constexpr int kBoardColumns = 10;
inline constexpr int kBoardRows = 8;
inline constexpr std::array<int, kBoardColumns + 1> kColumnEdges = {184, 212, 239, 266, 293, 321,
                                                                    348, 375, 403, 430, 458};
inline constexpr std::array<int, kBoardRows + 1> kRowEdges = {145, 173, 201, 230, 258,
                                                              286, 315, 343, 371};
inline constexpr Rect kBoardArea{182, 144, 274, 227};
// The board with every number marked, in two halves (rows 0-3, rows 4-7);
// each half's top-left pixel stands for the scene point beside it.
inline constexpr Point kMarkedBlockTop{1, 550};
inline constexpr Point kMarkedBlockBottom{276, 550};
inline constexpr Point kBoardHalfTop{183, 144};
inline constexpr Point kBoardHalfBottom{183, 257};
inline constexpr int kBoardHalfWidth = 274, kBoardHalfHeight = 113;

constexpr int CellColumn(int n) { return (n - 1) % kBoardColumns; }
constexpr int CellRow(int n) { return (n - 1) / kBoardColumns; }
// The scene rectangle of number n (1..80): from one pixel up and left of its
// edges, its column's width by its row's height.
constexpr Rect CellRect(int n) {
  const int c = CellColumn(n), r = CellRow(n);
  return Rect{kColumnEdges[c] - 1, kRowEdges[r] - 1, kColumnEdges[c + 1] - kColumnEdges[c],
              kRowEdges[r + 1] - kRowEdges[r]};
}
// Where number n's marked look lies in the sheet.
constexpr Point MarkedSource(int n) {
  const Rect cell = CellRect(n);
  const bool top = CellRow(n) < 4;
  const Point block = top ? kMarkedBlockTop : kMarkedBlockBottom;
  const Point half = top ? kBoardHalfTop : kBoardHalfBottom;
  return Point{block.x + cell.x - half.x, block.y + cell.y - half.y};
}
// Where a ball lies on number n: one pixel inside the cell's edges.
constexpr Point BallAt(int n) {
  return Point{kColumnEdges[CellColumn(n)] + 1, kRowEdges[CellRow(n)] + 1};
}

// ---------------------------------------------------------------------------
// Panels and text fields
// ---------------------------------------------------------------------------

inline constexpr Rect kResultsPanel{526, 183, 94, 156};
inline constexpr int kRoundColumnX = 545;
inline constexpr int kHitsColumnX = 585;
inline constexpr int kOneRoundY = 196;

inline constexpr Rect kPayPanel{24, 118, 92, 217};
inline constexpr std::array<int, 6> kPayRowY = {205, 224, 243, 262, 281, 300};
inline constexpr int kPayHitsX = 37;
inline constexpr int kPayAmountX = 65;

inline constexpr Rect kNumberCountField{7, 8, 132, 11};
inline constexpr Rect kBetField{7, 20, 132, 11};
inline constexpr Rect kWinField{7, 31, 132, 13};
inline constexpr Rect kBalanceField{15, 440, 80, 13};
inline constexpr Rect kStatusLine{6, 467, 466, 13};
inline constexpr Rect kPlayerStatus{590, 467, 50, 13};

// The LED scroller's panel and the sheet pixels of its lit and unlit dots.
inline constexpr Rect kScrollerPanel{531, 426, 101, 17};
inline constexpr Point kLedLitPoint{560, 136};
inline constexpr Point kLedDarkPoint{531, 426};

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

using button_layout::ButtonLayout;
using button_layout::kNoLook;
using enum button_layout::ButtonKind;

inline constexpr int kButtonCount = 112;  // ids 0..111
inline constexpr int kFirstCell = 32;     // number n is button n + 31

// The buttons of the table (ids of the button map, 0 to 111).
enum KenoButton : int {
  kStatusBarButton = 1,
  kHelpButton = 2,
  kOptionsButton = 3,
  kPlayOneButton = 9,
  kQuitButton = 10,
  kPlayFiveButton = 11,
  kPlayTenButton = 12,
  kBetOneButton = 13,
  kBetFiveButton = 14,
  kBetTenButton = 15,
  kNewGameButton = 16,
  kFirstCellButton = 32,  // number n is button n + 31
  kLastCellButton = 111,
};

// clang-format off
inline constexpr std::array<ButtonLayout, 11> kButtons{{
    {kStatusBarButton, kHotSpot, "", {6, 465, 466, 15}, {kNoLook, kNoLook, kNoLook}, "Status bar"},
    {kHelpButton, kKeyed, "HELP", {521, 448, 41, 17}, {kNoLook, kNoLook, {560, 505}}, "Help"},
    {kOptionsButton, kKeyed, "OPTIONS", {563, 450, 48, 14}, {kNoLook, kNoLook, {602, 507}}, "Options"},
    {kPlayOneButton, kKeyed, "PLAY 1", {331, 423, 51, 28}, {kNoLook, {641, 87}, {641, 261}}, "Play one round"},
    {kQuitButton, kKeyed, "QUIT", {612, 450, 27, 14}, {kNoLook, kNoLook, {651, 507}}, "Quit"},
    {kPlayFiveButton, kKeyed, "PLAY 5", {392, 423, 51, 28}, {kNoLook, {641, 348}, {641, 406}}, "Play five rounds"},
    {kPlayTenButton, kKeyed, "PLAY 10", {453, 423, 51, 28}, {kNoLook, {641, 377}, {641, 435}}, "Play ten rounds"},
    {kBetOneButton, kKeyed, "BET $1", {135, 423, 51, 28}, {kNoLook, {641, 0}, {641, 174}}, "Bet $1"},
    {kBetFiveButton, kKeyed, "BET $5", {195, 423, 51, 28}, {kNoLook, {641, 29}, {641, 203}}, "Bet $5"},
    {kBetTenButton, kKeyed, "BET $10", {256, 423, 51, 28}, {kNoLook, {641, 58}, {641, 232}}, "Bet $10"},
    {kNewGameButton, kKeyed, "NEW GAME", {453, 423, 51, 28}, {kNoLook, {641, 145}, {641, 319}}, "New Game"},
}};
// clang-format on

}  // namespace keno_layout
