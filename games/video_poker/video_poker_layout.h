// The Video Poker machine: where everything sits in its sprite sheet and on
// the 640x480 scene. The game draws from these rectangles and the resource
// generator paints the sheet and the button map at the same ones.
// All coordinates are top-down, in sheet (sprite) or scene pixels.
#pragma once

#include <array>
#include <cstdint>

#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_list.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/ui/button_layout.h"
#include "shell/cards/card_sheet.h"

namespace video_poker_layout {

using sheet_layout::Point;
using sheet_layout::Rect;

// ---------------------------------------------------------------------------
// Sheet
// ---------------------------------------------------------------------------

inline constexpr int kSheetWidth = 700;
inline constexpr int kSheetHeight = 1300;

// The machine front every background restore copies from.
inline constexpr Rect kTable{0, 0, 640, 480};

// The status font of the card art kit at (0, 481); its key is palette index 0.
inline constexpr sheet_layout::BitmapFont kStatusFont = card_sheet::kStatusFont;
inline constexpr sheet_layout::FontTableArray kFontTable = card_sheet::kFontTable;
inline constexpr Rect kStatusLine{6, 467, 576, 13};

// Latency meter bar, drawn opaque by the frame: 40x7 at (342, 510).
inline constexpr Rect kLatencyMeter{342, 510, 40, 7};

// ---------------------------------------------------------------------------
// Cards: the faces of the art kit (suit rows from y 548), the back at (640, 325)
// ---------------------------------------------------------------------------

inline constexpr int kCardWidth = card_sheet::kCardWidth;
inline constexpr int kCardHeight = card_sheet::kCardHeight;
inline constexpr Point kCardBack{640, 325};
inline constexpr std::array<Point, card_sheet::kSuitValueTableSize> kCardSheet =
    card_sheet::MakeSuitValueTable(kCardBack);
// The card places on the screen: flat at (157 + 68 i, 242), turned at y 243.
inline constexpr int kCardStep = 68;
constexpr Rect CardPlace(int i) { return Rect{157 + kCardStep * i, 242, kCardWidth, kCardHeight}; }
inline constexpr int kTurnedCardY = 243;
// The HELD mark over a held card.
inline constexpr Rect kHeldMark{641, 463, 44, 16};
constexpr Point HeldMarkAt(int i) { return Point{161 + kCardStep * i, 270}; }

// ---------------------------------------------------------------------------
// The pay table on the glass
// ---------------------------------------------------------------------------

// Cells are given in the table's own coordinates; on the screen they lie at
// (x + 150, y + 95), and their lit looks in the sheet at (x + 356, y + 842).
inline constexpr Point kPayTableAt{150, 95};
inline constexpr Point kPayTableLit{356, 842};
inline constexpr Rect kPayTableArea{0, 0, 342, 136};
inline constexpr std::array<Rect, 5> kPayColumns{{
    {119, 4, 43, 130},
    {163, 4, 43, 130},
    {207, 4, 43, 130},
    {251, 4, 40, 130},
    {288, 2, 54, 134},
}};
// Rows by won class 1 (jacks or better) to 9 (royal flush).
inline constexpr std::array<Rect, 9> kPayRows{{
    {0, 119, 114, 14},
    {0, 106, 73, 13},
    {0, 94, 114, 12},
    {0, 80, 64, 13},
    {0, 67, 64, 14},
    {0, 55, 80, 14},
    {0, 41, 106, 13},
    {0, 27, 105, 14},
    {0, 12, 99, 15},
}};
inline constexpr const char* kPayRowNames[9] = {
    "JACKS OR BETTER", "TWO PAIR",    "THREE OF A KIND", "STRAIGHT",    "FLUSH",
    "FULL HOUSE",      "4 OF A KIND", "STRAIGHT FLUSH",  "ROYAL FLUSH",
};
// clang-format off
constexpr Rect OnScreen(Rect cell) { return Rect{cell.x + kPayTableAt.x, cell.y + kPayTableAt.y, cell.w, cell.h}; }
constexpr Point LitSource(Rect cell) { return Point{cell.x + kPayTableLit.x, cell.y + kPayTableLit.y}; }
// clang-format on
inline constexpr int kPayRowBlink = 50;  // frames of one blink: lit above 25, dark below

// ---------------------------------------------------------------------------
// Meters (bitmap font over the restored background)
// ---------------------------------------------------------------------------

// The meters' own narrow font (5-pixel digits and dollar sign in 6-pixel
// cells, a 3-pixel point), so that "$999999.99" fits the balance meter's 60
// pixels.
// clang-format off
inline constexpr uint8_t kMeterFontWidths[] = {4, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0,
                                               0, 3, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};  // from ' ' to '9'
inline constexpr sheet_layout::BitmapFont kMeterFont{
    .glyphHeight = 13, .cellWidth = 6, .perRow = 47, .origin = {382, 482}, .widths = kMeterFontWidths};
// clang-format on
inline constexpr sheet_layout::FontTableArray kMeterFontTable = MakeFontTable(kMeterFont);

inline constexpr Rect kBalanceMeter{542, 433, 60, 13};
inline constexpr Rect kWonMeter{192, 323, 80, 13};
inline constexpr Rect kCreditMeter{325, 323, 80, 13};
inline constexpr Rect kBetMeter{456, 323, 80, 13};

// ---------------------------------------------------------------------------
// The sign, the coin slot and the coin tray
// ---------------------------------------------------------------------------

// Sign frames drawn at (141, 17): {sheet rectangle, frames it stays}.
inline constexpr Point kSignAt{141, 17};
struct SignFrame {
  Rect src;
  int frames;
};
inline constexpr std::array<SignFrame, 5> kSignFrames{{
    {{141, 17, 360, 53}, 60},
    {{325, 1011, 176, 53}, 60},
    {{325, 1011, 360, 53}, 0},
    {{141, 17, 168, 53}, 60},
    {{325, 1011, 360, 53}, 60},
}};
// The lit sign in the sheet (the dark one is on the machine front).
inline constexpr Rect kLitSign{325, 1011, 360, 53};

// The falling coin: from (130, 30) over the restored slot with its front.
inline constexpr Rect kCoin{643, 429, 32, 32};
inline constexpr Point kCoinStart{130, 30};
inline constexpr std::array<Point, 18> kCoinFall{{
    // clang-format off
    {0, 1},   {2, 1},   {4, 1},   {6, 2},   {8, 2},   {10, 3},  {12, 4},  {14, 5},  {16, 6},
    {18, 8},  {20, 11}, {22, 15}, {24, 19}, {26, 25}, {28, 32}, {30, 40}, {32, 49}, {34, 59},
    // clang-format on
}};
inline constexpr Rect kCoinSlot{121, 4, 22, 74};
inline constexpr Rect kSlotFront{120, 3, 13, 76};  // in the sheet, keyed; drawn at the same point
inline constexpr int kCoinClipRows = 65;           // the coin shows only in the top rows

// The coin tray: 20 frames of 81 x 56 at (280, 383); frames 0..18 from the
// sheet at (81 (k mod 4), 840 + 56 (k div 4)), frame 19 the empty tray itself.
inline constexpr Rect kCashTray{280, 383, 81, 56};
inline constexpr int kCashFrames = 20;
constexpr Point CashFrameSource(int k) {
  return k == kCashFrames - 1 ? Point{kCashTray.x, kCashTray.y}
                              : Point{81 * (k % 4), 840 + 56 * (k / 4)};
}

// The sprites' transparent colour is read here: a corner of the sheet that
// nothing paints (the key colour, palette index 0, as the font's key).
inline constexpr Point kTransparentPoint{699, 0};

// The coin value marker: a lit lamp beside the coin value button in use.
inline constexpr Rect kCoinValueLamp{640, 400, 14, 14};

// ---------------------------------------------------------------------------
// Buttons (scene rectangles; ids are the button map's values)
// ---------------------------------------------------------------------------

using enum button_layout::ButtonKind;

// Where a button's looks lie in the sheet: cells in rows from y 1124.
inline constexpr int kLooksTop = 1124;
struct LookCell {
  int slot;  // the look set (buttons of one label and size share one)
  int w, h;
};
// Each look set takes three cells side by side (disabled, enabled,
// pressed); sets are packed in rows of the sheet's width.
inline constexpr int kLookRowHeight = 34;
inline constexpr int kSetsPerRow = 3;  // 3 sets x 3 looks of at most 76 wide
inline constexpr int kLookCellWidth = 77;
constexpr Point LookAt(int slot, int look) {
  return Point{(slot % kSetsPerRow) * 3 * kLookCellWidth + look * kLookCellWidth,
               kLooksTop + (slot / kSetsPerRow) * kLookRowHeight};
}

using button_layout::ButtonLayout;
using button_layout::kNoLook;
// A button whose looks are the look set's (-1: a hot spot without looks).
constexpr ButtonLayout Button(int id, int kind, const char* label, Rect scene, int lookSet,
                              const char* hover) {
  ButtonLayout b{id, kind, label, scene, {kNoLook, kNoLook, kNoLook}, hover};
  for (int look = 0; look < 3 && lookSet >= 0; ++look) b.look[look] = LookAt(lookSet, look);
  return b;
}

inline constexpr Rect kNoRect{0, 0, 0, 0};
constexpr Rect HoldButton(int i) { return Rect{157 + kCardStep * i, 350, kCardWidth, 26}; }
constexpr Rect InsertButton(int i) { return Rect{18, 132 + 32 * i, 76, 26}; }
constexpr Rect CoinValueButton(int i) { return Rect{546, 132 + 36 * i, 76, 26}; }
constexpr Point CoinValueLampAt(int i) { return Point{528, 138 + 36 * i}; }

inline constexpr int kButtonCount = 23;  // ids 0..22; 0 and 21 are no button

// The buttons of the machine (ids of the button map; 21 is no button).
enum VideoPokerButton : int {
  kStatusBarButton = 1,
  kHelpButton = 2,
  kOptionsButton = 3,
  kFirstInsertButton = 4,  // Insert $1, $5, $25, $100, $500: 4 to 8
  kLastInsertButton = 8,
  kCashOutButton = 9,
  kBetOneButton = 10,
  kDealButton = 11,
  kBetMaxButton = 12,
  kFirstHoldButton = 13,  // Hold card 1 to 5: 13 to 17
  kLastHoldButton = 17,
  kFirstCoinValueButton = 18,  // $0.25, $1, $5: 18 to 20
  kLastCoinValueButton = 20,
  kExitButton = 22,
};

// clang-format off
inline constexpr std::array<ButtonLayout, 21> kButtons{
    Button(kStatusBarButton, kHotSpot, "", {6, 467, 576, 13}, -1, "Status bar"),
    Button(kHelpButton, kKeyed, "HELP", {560, 40, 64, 22}, 0, "Help"),
    Button(kOptionsButton, kKeyed, "OPTIONS", {560, 66, 64, 22}, 1, "Options"),
    Button(kFirstInsertButton, kKeyed, "$1", InsertButton(0), 2, "Insert $1"),
    Button(kFirstInsertButton + 1, kKeyed, "$5", InsertButton(1), 3, "Insert $5"),
    Button(kFirstInsertButton + 2, kKeyed, "$25", InsertButton(2), 4, "Insert $25"),
    Button(kFirstInsertButton + 3, kKeyed, "$100", InsertButton(3), 5, "Insert $100"),
    Button(kLastInsertButton, kKeyed, "$500", InsertButton(4), 6, "Insert $500"),
    Button(kCashOutButton, kKeyed, "CASH OUT", {120, 398, 74, 30}, 7, "Cash out"),
    Button(kBetOneButton, kKeyed, "BET ONE", {198, 398, 74, 30}, 8, "Bet 1 coin"),
    Button(kDealButton, kKeyed, "DEAL", {446, 398, 74, 30}, 9, "Deal"),
    Button(kBetMaxButton, kKeyed, "BET MAX", {368, 398, 74, 30}, 10, "Bet max coins"),
    Button(kFirstHoldButton, kKeyed, "HOLD", HoldButton(0), 11, "Hold card 1"),
    Button(kFirstHoldButton + 1, kKeyed, "HOLD", HoldButton(1), 11, "Hold card 2"),
    Button(kFirstHoldButton + 2, kKeyed, "HOLD", HoldButton(2), 11, "Hold card 3"),
    Button(kFirstHoldButton + 3, kKeyed, "HOLD", HoldButton(3), 11, "Hold card 4"),
    Button(kLastHoldButton, kKeyed, "HOLD", HoldButton(4), 11, "Hold card 5"),
    Button(kFirstCoinValueButton, kKeyed, "$0.25", CoinValueButton(0), 12, "Set the coin value to $0.25"),
    Button(kFirstCoinValueButton + 1, kKeyed, "$1", CoinValueButton(1), 2, "Set the coin value to $1"),
    Button(kLastCoinValueButton, kKeyed, "$5", CoinValueButton(2), 3, "Set the coin value to $5"),
    Button(kExitButton, kKeyed, "EXIT", {560, 14, 64, 22}, 13, "Exit"),
};
// clang-format on
inline constexpr int kLookSets = 14;

// ---------------------------------------------------------------------------
// Files, relative to the game's working folder
// ---------------------------------------------------------------------------

inline constexpr const char* kSheetFile = "res/Data.dat";
inline constexpr const char* kButtonMapFile = "res/BtnData.dat";
inline constexpr const char* kOptionsFile = "VPoker.cfg";
inline constexpr const char* kMusic = shared_sounds::kMusic3;
inline constexpr const char* kButtonSound = shared_sounds::kButton;
inline constexpr const char* kMachineButtonSound = "../wav/Vp_Btn.wav";
inline constexpr const char* kHoldSound = "../wav/vp_Hold.wav";
inline constexpr const char* kFlipSound = "../wav/vp_Flip.wav";
inline constexpr const char* kCashSound = "../wav/c_Cash.wav";
inline constexpr const char* kCoinInSound = "../wav/c_CoinIn.wav";

inline constexpr SoundFile kSounds[] = {
    EffectSound(kMachineButtonSound, SoundEffect::kButtonClick),
    EffectSound(kHoldSound, SoundEffect::kButtonClick),
    EffectSound(kFlipSound, SoundEffect::kCardFlip),
    EffectSound(kCashSound, SoundEffect::kWinChime),
    EffectSound(kCoinInSound, SoundEffect::kChipClick),
};

}  // namespace video_poker_layout
