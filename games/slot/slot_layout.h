// The slot machine: where everything sits in its sprite sheet and on the
// 640x480 scene. The machine draws from these rectangles and the resource
// generator paints the sheet and the button map at the same ones.
// All coordinates are top-down, in sheet (sprite) or scene (button) pixels.
#pragma once

#include <array>
#include <cstdint>

#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_list.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/ui/button_layout.h"

namespace slot_layout {

using sheet_layout::Point;
using sheet_layout::Rect;

// ---------------------------------------------------------------------------
// Sheet
// ---------------------------------------------------------------------------

// The machine's own pictures reach x 720 and y 1121; the button looks stand
// in the column right of them.
inline constexpr int kSheetWidth = 1070;
inline constexpr int kSheetHeight = 1122;

// The table picture every background restore copies from.
inline constexpr Rect kTable{0, 0, 640, 480};

// ---------------------------------------------------------------------------
// Status line, balance, main client's status and latency meter
// ---------------------------------------------------------------------------

inline constexpr Rect kStatusBand{0, 462, 640, 18};
inline constexpr Rect kStatusLine{6, 467, 580, 13};
inline constexpr Rect kBalance{536, 431, 70, 13};
inline constexpr Rect kMeter{342, 510, 40, 7};  // the latency bar sprite

// Glyphs 32..125 in two rows of fixed-width cells from (0, 481); the space is
// the first cell, so the font key colour is the sheet pixel at (0, 481).
inline constexpr sheet_layout::BitmapFont kStatusFont{
    .glyphHeight = 13, .cellWidth = 7, .perRow = 47, .origin = {0, 481}, .spaceWidth = 5};
inline constexpr sheet_layout::FontTableArray kFontTable = MakeFontTable(kStatusFont);

// ---------------------------------------------------------------------------
// Reels
// ---------------------------------------------------------------------------

inline constexpr int kReelWidth = 59;
inline constexpr int kReelHeight = 83;
inline constexpr Point kReelAt[3]{{212, 207}, {290, 207}, {367, 207}};
inline constexpr int kSpinPictures = 44;

// Spin picture f (0..43): a blur of the strip passing, 12 to a row.
constexpr Rect SpinPicture(int f) {
  return Rect{1 + 60 * (f % 12), 702 + 84 * (f / 12), kReelWidth, kReelHeight};
}
// Stop picture s (0..21): the strip at rest with stop s on the pay line.
constexpr Rect StopPicture(int s) {
  if (s < 4) return Rect{481 + 60 * s, 954, kReelWidth, kReelHeight};
  if (s < 16) return Rect{1 + 60 * (s - 4), 1038, kReelWidth, kReelHeight};
  if (s < 18) return Rect{601 + 60 * (s - 16), 534, kReelWidth, kReelHeight};
  return Rect{481 + 60 * (s - 18), 618, kReelWidth, kReelHeight};
}

// ---------------------------------------------------------------------------
// Meters and lamp
// ---------------------------------------------------------------------------

// Digit d (0..9), 6x9; the decimal point is the 1x2 sprite at (512, 562), a
// dot of the 8's left stroke.
constexpr Rect Digit(int d) {
  return d == 0 ? Rect{526, 557, 6, 9} : Rect{463 + 7 * (d - 1), 557, 6, 9};
}
inline constexpr Rect kDecimalPoint{512, 562, 1, 2};

struct MeterPlaces {
  Rect area;
  int digitX[6];  // from the right
  int digitY;
  Point point;
};
inline constexpr MeterPlaces kCreditMeter{
    {210, 302, 48, 12}, {250, 243, 234, 227, 220, 213}, 304, {241, 311}};
inline constexpr MeterPlaces kWinMeter{
    {303, 302, 48, 12}, {343, 336, 327, 320, 313, 306}, 304, {334, 311}};
inline constexpr Point kBetDigitAt{367, 304};
inline constexpr Rect kBetMeterArea{367, 304, 6, 9};

// The denomination lamp; the $1 lamp is the table's own picture.
inline constexpr Rect kLamp{269, 301, 23, 23};
inline constexpr Point kQuarterLamp{487, 533};
inline constexpr Point kFiveLamp{463, 533};

// ---------------------------------------------------------------------------
// Pay table
// ---------------------------------------------------------------------------

inline constexpr int kPayRowWidth = 52;
inline constexpr int kPayRowHeight = 12;
inline constexpr int kPayRowY[9] = {54, 67, 80, 94, 107, 120, 134, 147, 160};  // codes 1..9
inline constexpr int kLeftPanelX = 206;
inline constexpr int kRightPanelX = 380;
inline constexpr int kLitLeftX = 18;
inline constexpr int kLitRightX = 192;
inline constexpr int kLitRowTop = 582;  // the lit rows keep the rows' spacing from here

constexpr Rect PayRow(int code, bool right) {
  return Rect{right ? kRightPanelX : kLeftPanelX, kPayRowY[code - 1], kPayRowWidth, kPayRowHeight};
}
constexpr Point LitPayRow(int code, bool right) {
  return Point{right ? kLitRightX : kLitLeftX, kLitRowTop + kPayRowY[code - 1] - kPayRowY[0]};
}

// The bet columns for 1, 2 and 3 coins and their lit pictures.
inline constexpr Rect kBetColumn[3]{{259, 45, 40, 127}, {299, 45, 40, 126}, {339, 46, 40, 126}};
inline constexpr Point kLitBetColumn[3]{{71, 573}, {111, 573}, {151, 574}};

// ---------------------------------------------------------------------------
// Coins, coin slot, lever, title
// ---------------------------------------------------------------------------

inline constexpr int kChuteX[6] = {219, 255, 292, 331, 368, 402};
inline constexpr int kChuteY = 444;
inline constexpr int kCoinPictures = 7;
constexpr Rect CoinPicture(int k) { return Rect{434, 533 + 21 * k, 28, 20}; }
// The coin pictures' corners are the key colour: the sprites' transparent
// colour is read there.
inline constexpr Point kTransparentPoint{434, 533};
// The tray the coins fall into.
inline constexpr Rect kCoinTray{210, 440, 226, 26};

inline constexpr Point kCoinSlotAt{418, 292};
inline constexpr int kCoinSlotPictures = 8;
constexpr Rect CoinSlotPicture(int k) {
  return k < 6 ? Rect{641, 273 + 36 * k, 32, 35} : Rect{674, 273 + 36 * (k - 6), 32, 35};
}
inline constexpr Rect kCoinSlotRestore{400, 310, 50, 25};
inline constexpr Rect kCoinSlot{418, 292, 32, 35};

inline constexpr Rect kLeverArea{465, 149, 77, 186};
inline constexpr Rect kLeverAtRest{678, 345, 33, 170};
inline constexpr Point kLeverRestAt{468, 160};
// The pull's pictures in the sheet and where they stand: up (the rest
// picture), half down, down. Ours.
inline constexpr Rect kLeverHalf{721, 452, 60, 150};
inline constexpr Point kLeverHalfAt{468, 180};
inline constexpr Rect kLeverDown{785, 452, 60, 150};
inline constexpr Point kLeverDownAt{468, 180};

inline constexpr Rect kTitleArea{218, 7, 202, 38};  // the unlit title, the table's own
inline constexpr Rect kTitle{226, 9, 184, 33};
inline constexpr Point kLitTitle{38, 537};
inline constexpr int kTitleLetters = 8;
inline constexpr int kTitleLetterX[kTitleLetters + 1] = {226, 247, 266, 286, 321,
                                                         345, 368, 387, 410};
inline constexpr int kTitleSplit = 84;  // the lit left part of the whole-title cycle
// The title's eight letters, the fourth with the gap between the words.
inline constexpr const char* kTitleText = "GOLDSTAR";

// ---------------------------------------------------------------------------
// Dot-matrix panel
// ---------------------------------------------------------------------------

inline constexpr Rect kLedPanel{245, 398, 150, 33};
inline constexpr Rect kScrollerPanel{248, 400, 143, 29};
inline constexpr Point kLitDot{502, 557};        // a lit segment of the 6
inline constexpr Point kAnimationDot{467, 557};  // a lit segment of the 1
inline constexpr Point kUnlitDot{248, 400};

// ---------------------------------------------------------------------------
// Buttons (scene rectangles; ids are the button map's values)
// ---------------------------------------------------------------------------

using button_layout::ButtonLayout;
using button_layout::kNoLook;
using enum button_layout::ButtonKind;

inline constexpr int kButtonCount = 18;  // ids 0..17, 0 = no button

// The looks of a button stand in a row of the column right of the
// machine's pictures: its three looks side by side.
constexpr Point ButtonLook(int row, int look, int width) {
  return Point{724 + look * (width + 2), 2 + 30 * row};
}

constexpr ButtonLayout Drawn(int id, const char* label, Rect scene, int row, const char* hover) {
  return {id,
          kKeyed,
          label,
          scene,
          {ButtonLook(row, 0, scene.w), ButtonLook(row, 1, scene.w), ButtonLook(row, 2, scene.w)},
          hover};
}

// The panel of the bill acceptor and the balance: centred on the balance
// box, which it holds whole.
inline constexpr Rect kMoneyPanel{kBalance.x + kBalance.w / 2 - 49, 110, 98, 346};
constexpr Rect InsertScene(int i) {
  return Rect{kMoneyPanel.x + (kMoneyPanel.w - 66) / 2, 150 + 36 * i, 66, 28};
}
constexpr Rect MachineScene(int i) { return Rect{36, 170 + 40 * i, 112, 30}; }
constexpr Rect SmallScene(int i) { return Rect{36, 330 + 34 * i, 112, 26}; }
constexpr Rect MachineButtonScene(int i) { return Rect{202 + 60 * i, 346, 56, 26}; }

enum SlotButton : int {
  kStatusBarButton = 1,
  kHelpButton = 2,
  kOptionsButton = 3,
  kFirstInsertButton = 4,  // $1, $5, $25, $100, $500: 4 to 8
  kLastInsertButton = 8,
  kCashOutButton = 9,
  kBetOneButton = 10,
  kSpinButton = 11,
  kBetThreeButton = 12,
  kFirstMachineButton = 13,  // $0.25, $1, $5: 13 to 15
  kLastMachineButton = 15,
  kLeverButton = 16,
  kQuitButton = 17,
};

// clang-format off
inline constexpr std::array<ButtonLayout, kButtonCount - 1> kButtons{{
    {kStatusBarButton, kHotSpot, "Status bar", kStatusLine, {kNoLook, kNoLook, kNoLook}, "Status bar"},
    Drawn(kHelpButton, "Help", SmallScene(0), 0, "Help"),
    Drawn(kOptionsButton, "Options", SmallScene(1), 1, "Options"),
    Drawn(kFirstInsertButton, "$1", InsertScene(0), 2, "Insert $1"),
    Drawn(kFirstInsertButton + 1, "$5", InsertScene(1), 3, "Insert $5"),
    Drawn(kFirstInsertButton + 2, "$25", InsertScene(2), 4, "Insert $25"),
    Drawn(kFirstInsertButton + 3, "$100", InsertScene(3), 5, "Insert $100"),
    Drawn(kLastInsertButton, "$500", InsertScene(4), 6, "Insert $500"),
    Drawn(kCashOutButton, "Cash out", MachineButtonScene(0), 7, "Cash out the money"),
    Drawn(kBetOneButton, "Bet one", MachineButtonScene(1), 8, "Bet one coin"),
    Drawn(kSpinButton, "Spin", MachineButtonScene(3), 9, "Spin the weels"),
    Drawn(kBetThreeButton, "Bet 3", MachineButtonScene(2), 10, "Bet 3 coins"),
    Drawn(kFirstMachineButton, "$0.25", MachineScene(0), 11, "Change to a $0.25 machine"),
    Drawn(kFirstMachineButton + 1, "$1", MachineScene(1), 12, "Change to a $1 machine"),
    Drawn(kLastMachineButton, "$5", MachineScene(2), 13, "Change to a $5 machine"),
    {kLeverButton, kHotSpot, "Pull to spin", kLeverArea, {kNoLook, kNoLook, kNoLook}, "Pull to spin"},
    Drawn(kQuitButton, "Quit", SmallScene(2), 14, "Quit"),
}};
// clang-format on

// ---------------------------------------------------------------------------
// Files, relative to the game's working folder
// ---------------------------------------------------------------------------

inline constexpr const char* kSheetFile = "res/data.dat";          // scrambled ("res\\data.dat")
inline constexpr const char* kButtonMapFile = "res/btn_data.dat";  // "res\\btn_data.dat"
inline constexpr const char* kOptionsFile = "Slot.cfg";
inline constexpr const char* kMusic = shared_sounds::kMusic3;

inline constexpr const char* kCoinInSound = "../wav/c_Coinin.wav";
inline constexpr const char* kLeverSound = "../wav/sl_lever.wav";
inline constexpr const char* kSpinsSound = "../wav/sl_spins.wav";
inline constexpr const char* kStopSound = "../wav/sl_stop.wav";
inline constexpr const char* kCashSound = "../wav/c_cash.wav";
inline constexpr const char* kMachineButtonSound = "../wav/sl_butt.wav";
inline constexpr const char* kButtonSound = shared_sounds::kButton;

inline constexpr SoundFile kSounds[] = {
    EffectSound(kCoinInSound, SoundEffect::kChipClick),
    EffectSound(kLeverSound, SoundEffect::kStickPull),
    EffectSound(kSpinsSound, SoundEffect::kDiceRoll),
    EffectSound(kStopSound, SoundEffect::kDiceBounce),
    EffectSound(kCashSound, SoundEffect::kChipClick),
    EffectSound(kMachineButtonSound, SoundEffect::kButtonClick),
};

}  // namespace slot_layout
