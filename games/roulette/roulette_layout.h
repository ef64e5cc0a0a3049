// The Roulette table: where everything sits in its sprite sheet and on the
// 640x480 scene. The game draws from these rectangles and the resource
// generator paints the sheet and the button map at the same ones. The chip
// piles' places are in roulette_piles.h.
// All coordinates are top-down, in sheet (sprite) or scene (button) pixels.
#pragma once

#include <array>
#include <cstdint>

#include "games/roulette/roulette_piles.h"
#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_list.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/ui/button_layout.h"

namespace roulette_layout {

using sheet_layout::Point;
using sheet_layout::Rect;

// ---------------------------------------------------------------------------
// Sheet
// ---------------------------------------------------------------------------

inline constexpr int kSheetWidth = 704;
inline constexpr int kSheetHeight = 2068;

// The table picture every background restore copies from.
inline constexpr Rect kTable{0, 0, 640, 480};

// The bitmap font of every text: proportional glyphs 32..125 in 8 x 13
// cells from (0, 481), whose first cell (the space) gives the font's key
// colour. Narrow enough that "Player wins $9999.00" fits its field.
// clang-format off
inline constexpr uint8_t kFontWidths[94] = {
    3, 3, 4, 7, 6, 8, 7, 2, 4, 4, 5, 6, 3, 4, 3, 4,   // space to /
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6,                       // 0 to 9
    3, 3, 6, 6, 6, 5, 8,                                // : to @
    7, 7, 7, 7, 6, 6, 7, 7, 3, 4, 7, 6, 8, 7, 7, 6, 7, 7, 6, 6, 7, 7, 8, 7, 7, 6,  // A to Z
    4, 4, 4, 6, 6, 4,                                   // [ to `
    6, 6, 5, 6, 6, 4, 6, 6, 3, 3, 6, 3, 8, 6, 6, 6, 6, 4, 5, 4, 6, 6, 8, 6, 6, 5,  // a to z
    5, 3, 5,                                            // { | }
};
// clang-format on
inline constexpr sheet_layout::BitmapFont kFont{
    .glyphHeight = 13, .cellWidth = 8, .perRow = 40, .origin = {0, 481}, .widths = kFontWidths};
inline constexpr sheet_layout::FontTableArray kFontTable = MakeFontTable(kFont);

// The sprite key colour is the sheet pixel here: the top-left corner of the
// $1 chip button's pressed look, which the generator leaves keyed.
inline constexpr Point kTransparentPoint{389, 507};

// Latency meter bar, drawn opaque by the frame.
inline constexpr Rect kMeter{300, 521, 40, 7};

// The chip marker (keyed), drawn at the selected chip's place.
inline constexpr Rect kChipMarker{641, 300, 24, 24};
inline constexpr Point kChipMarkerAt[5]{{-2, 362}, {29, 381}, {59, 399}, {90, 419}, {123, 440}};

// The two balls, keyed: the close-up's and the small wheel's.
inline constexpr Rect kCloseUpBall{641, 325, 31, 31};
inline constexpr Rect kSmallBall{674, 325, 8, 8};

// The small wheel seen from above: 38 frames, opaque, shown at kSmallWheelAt.
inline constexpr int kSmallWheelFrames = 38;
inline constexpr int kSmallWheelWidth = 129;
inline constexpr int kSmallWheelHeight = 87;
inline constexpr Point kSmallWheelAt{30, 34};
constexpr Rect SmallWheelFrame(int f) {
  return Rect{kSmallWheelWidth * (f % 5), 1981 - kSmallWheelHeight * (f / 5), kSmallWheelWidth,
              kSmallWheelHeight};
}

// The close-up of the wheel's rim: 37 frames, opaque, shown at kCloseUpAt.
inline constexpr int kCloseUpFrames = 37;
inline constexpr int kCloseUpWidth = 140;
inline constexpr int kCloseUpHeight = 105;
inline constexpr Point kCloseUpAt{424, 6};
inline constexpr Rect kCloseUpArea{424, 6, kCloseUpWidth, kCloseUpHeight};
constexpr Rect CloseUpFrame(int c) {
  return Rect{kCloseUpWidth * (c % 5), 1267 - kCloseUpHeight * (c / 5), kCloseUpWidth,
              kCloseUpHeight};
}

// ---------------------------------------------------------------------------
// The last numbers: a glyph per digit and colour, five slots a row
// ---------------------------------------------------------------------------

inline constexpr Rect kHistoryPanel{578, 10, 47, 203};
inline constexpr int kGlyphWidth = 9;
inline constexpr int kGlyphHeight = 11;
inline constexpr int kHistorySlotX[5] = {579, 588, 597, 606, 615};
constexpr int HistoryRowY(int row) { return 10 + 12 * row; }
// The digit glyphs (keyed): red digits, then the black numbers' (white on
// the panel), then the zeros' green, ten of each from (0, 521).
enum class GlyphColour : int { kRed = 0, kBlack = 1, kGreen = 2 };
constexpr Point Glyph(GlyphColour colour, int digit) {
  return Point{kGlyphWidth * (10 * static_cast<int>(colour) + digit), 521};
}

// ---------------------------------------------------------------------------
// Text fields
// ---------------------------------------------------------------------------

inline constexpr Rect kBalance{21, 434, 80, 13};
inline constexpr Point kTotalBetAt{438, 15};
inline constexpr Point kNumberNameAt{438, 30};
inline constexpr Point kPlayerWinAt{438, 45};
inline constexpr int kTextFieldWidth = 126;  // to the close-up's right edge
inline constexpr Rect kStatusLine{40, 467, 466, 13};
inline constexpr Rect kStatusBand{0, 464, 640, 16};

// ---------------------------------------------------------------------------
// Buttons (scene rectangles; ids are the button map's values)
// ---------------------------------------------------------------------------

using button_layout::ButtonLayout;
using button_layout::kNoLook;
using enum button_layout::ButtonKind;

inline constexpr int kButtonCount = 14;  // ids 0..13; 0 is no button

inline constexpr int kChipButtonSize[2] = {32, 24};
constexpr Rect ChipButtonScene(int chip) {
  constexpr Point kAt[5] = {{14, 338}, {45, 357}, {75, 375}, {106, 395}, {139, 416}};
  return Rect{kAt[chip].x, kAt[chip].y, kChipButtonSize[0], kChipButtonSize[1]};
}
constexpr Point ChipButtonLook(int chip, int look) {
  return look == 0 ? kNoLook : Point{389 + 34 * chip, look == 1 ? 481 : 507};
}

// The buttons of the table (ids of the button map; the bet spots are 32 to 185).
enum RouletteButton : int {
  kStatusBarButton = 1,
  kHelpButton = 2,
  kOptionsButton = 3,
  kFirstChipButton = 4,  // $1, $5, $25, $100, $500: 4 to 8
  kLastChipButton = 8,
  kSpinButton = 9,
  kQuitButton = 10,
  kLastNumbersButton = 11,
  kInfoButton = 12,
  kLastTableButton = 13,
};

// clang-format off
inline constexpr std::array<ButtonLayout, kButtonCount - 1> kButtons{{
    {kStatusBarButton, kHotSpot, "Status bar", kStatusLine, {kNoLook, kNoLook, kNoLook}, "Status bar"},
    {kHelpButton, kKeyed, "HELP", {520, 450, 43, 13}, {kNoLook, kNoLook, {571, 481}}, "Help"},
    {kOptionsButton, kKeyed, "OPTIONS", {562, 450, 49, 13}, {kNoLook, kNoLook, {613, 481}}, "Options"},
    {kFirstChipButton, kKeyed, "1", ChipButtonScene(0), {kNoLook, ChipButtonLook(0, 1), ChipButtonLook(0, 2)}, "Select $1"},
    {kFirstChipButton + 1, kKeyed, "5", ChipButtonScene(1), {kNoLook, ChipButtonLook(1, 1), ChipButtonLook(1, 2)}, "Select $5"},
    {kFirstChipButton + 2, kKeyed, "25", ChipButtonScene(2), {kNoLook, ChipButtonLook(2, 1), ChipButtonLook(2, 2)}, "Select $25"},
    {kFirstChipButton + 3, kKeyed, "100", ChipButtonScene(3), {kNoLook, ChipButtonLook(3, 1), ChipButtonLook(3, 2)}, "Select $100"},
    {kLastChipButton, kKeyed, "500", ChipButtonScene(4), {kNoLook, ChipButtonLook(4, 1), ChipButtonLook(4, 2)}, "Select $500"},
    {kSpinButton, kKeyed, "SPIN", {226, 419, 57, 36}, {kNoLook, {641, 1}, {641, 42}}, "Spin"},
    {kQuitButton, kKeyed, "QUIT", {611, 450, 26, 13}, {kNoLook, kNoLook, {662, 481}}, "Quit"},
    {kLastNumbersButton, kHotSpot, "Last numbers", kHistoryPanel, {kNoLook, kNoLook, kNoLook}, "Last numbers"},
    {kInfoButton, kHotSpot, "Info", {424, 6, 140, 54}, {kNoLook, kNoLook, kNoLook}, "Info"},
    {kLastTableButton, kHotSpot, "", {0, 0, 0, 0}, {kNoLook, kNoLook, kNoLook}},
}};
// clang-format on

constexpr const ButtonLayout& ButtonAt(int id) {
  return kButtons[static_cast<std::size_t>(id - 1)];
}
constexpr Point ButtonCentre(int id) {
  const Rect& r = ButtonAt(id).scene;
  return Point{r.x + r.w / 2, r.y + r.h / 2};
}

// ---------------------------------------------------------------------------
// Files, relative to the game's working folder
// ---------------------------------------------------------------------------

inline constexpr const char* kSheetFile = "res/data.dat";  // scrambled ("res\\data.dat")
inline constexpr const char* kButtonMapFile = "res/btndata.dat";
inline constexpr const char* kMusic = shared_sounds::kMusic2;
inline constexpr const char* kHelpPage = "help/ro.htm";

inline constexpr const char* kRollSound = "../wav/ro_roll.wav";
inline constexpr const char* kBounceSound = "../wav/ro_bounc.wav";
inline constexpr const char* kDoubleZeroSound = "../wav/c_00.wav";
inline constexpr const char* kPlayerWinsSound = shared_sounds::kPlayerWins;

// The ball's roll and bounce and the call-outs of the result beside the
// shared spoken numbers 0 to 36: double zero, the colours, odd and even.
// clang-format off
inline constexpr SoundFile kSounds[] = {
    EffectSound(kRollSound, SoundEffect::kDiceRoll),
    EffectSound(kBounceSound, SoundEffect::kDiceBounce),
    SpokenSound("../wav/ro_red.wav", "red"),
    SpokenSound("../wav/ro_black.wav", "black"),
    SpokenSound("../wav/ro_odd.wav", "odd"),
    SpokenSound("../wav/ro_even.wav", "even"),
    SpokenSound(kDoubleZeroSound, "double zero"),
};
// clang-format on

}  // namespace roulette_layout
