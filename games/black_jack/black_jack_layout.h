// The Black Jack table: where everything sits in its sprite sheet and on the
// 640x480 scene. The game draws from these rectangles and the resource
// generator paints the sheet and the button map at the same ones. Top-down
// sheet or scene pixels.
//
// Sheet (700 x 940): the table picture at (0, 0) 640 x 480; the card art
// kit's status font, chips and the 52 faces by suit and value (card_sheet.h);
// below the faces the buttons' looks.
#pragma once

#include <array>

#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_list.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/card_table/card_table_buttons.h"
#include "shell/ui/button_layout.h"
#include "shell/cards/card_sheet.h"

namespace black_jack_layout {

using sheet_layout::Point;
using sheet_layout::Rect;

inline constexpr const char* kSheetFile = "res/data.dat";
inline constexpr const char* kButtonMapFile = "res/btndata.dat";
inline constexpr const char* kOptionsFile = "BJack.cfg";
inline constexpr const char* kMusic = shared_sounds::kMusic4;
inline constexpr const char* kHelpPage = "help/bj.htm";

inline constexpr int kSheetWidth = 700;
inline constexpr int kSheetHeight = 940;
inline constexpr Rect kTable{0, 0, 640, 480};

// ---------------------------------------------------------------------------
// Cards: the card sheet table, 53 top-left corners; entry 0 the back
// ---------------------------------------------------------------------------

inline constexpr int kCardWidth = card_sheet::kCardWidth;
inline constexpr int kCardHeight = card_sheet::kCardHeight;
inline constexpr Point kCardBack{640, 420};
inline constexpr auto kCardSheetTable = card_sheet::MakeSuitValueTable(kCardBack);

// ---------------------------------------------------------------------------
// Key colours, the font, the text boxes, the hand marker, the meter
// ---------------------------------------------------------------------------

inline constexpr sheet_layout::BitmapFont kStatusFont = card_sheet::kStatusFont;
inline constexpr sheet_layout::FontTableArray kFontTable = card_sheet::kFontTable;
inline constexpr Point kTransparentPoint = card_sheet::kKeyPoint;  // (385, 508)

// The strip the hand totals' and the wins' text boxes are cut from; texts
// of up to 18 characters fit it.
inline constexpr Point kTextBoxSource{203, 528};
inline constexpr int kTextBoxChars = 18;

// The bouncing hand marker: 8 frames of 19 x 19 at (1 + 23 k, 525), keyed
// on the colour of its first pixel.
inline constexpr int kMarkerFrames = 8;
inline constexpr int kMarkerSize = 19;
inline constexpr Point kMarkerKeyPoint{1, 525};
constexpr Rect MarkerFrame(int k) { return Rect{1 + 23 * k, 525, kMarkerSize, kMarkerSize}; }

// The latency meter's sprite (the frame draws 7 x level - 2 of it).
inline constexpr Rect kMeterSprite{200, 510, 40, 7};

// ---------------------------------------------------------------------------
// The scene
// ---------------------------------------------------------------------------

inline constexpr Rect kStatusLine{6, 467, 580, 13};
inline constexpr Rect kMainClientStatus{590, 467, 50, 13};
inline constexpr Rect kMeter{0, 458, 41, 7};
inline constexpr Rect kBalance{18, 442, 80, 13};

inline constexpr Point kShoe{505, 0};
inline constexpr Point kHoleCard{306, 50};
inline constexpr Point kDiscard{20, 10};
inline constexpr Point kDealerTray{165, -84};
inline constexpr Point kPlayerCorner{70, 336};
inline constexpr Point kDealerTotal{367, 50};
// Restored at a round's end.
inline constexpr Rect kTrayArea{91, 31, 135, 70};

// Card i of each place.
constexpr Point DealerCard(int i) { return Point{288 + 18 * i, 50}; }
constexpr Point SingleCard(int i) { return Point{358 + 18 * i, 240 - 10 * i}; }
constexpr Point RightCard(int i) { return Point{438 + 18 * i, 210 - 10 * i}; }
constexpr Point LeftCard(int i) { return Point{118 + 18 * i, 210 - 10 * i}; }
inline constexpr int kTotalOffset = 61;  // a total stands right of the hand's last card

// The stake stacks: without a split, and with one.
struct StakeSpots {
  Point stake1, extra1, insurance1, stake2, extra2, insurance2;
};
inline constexpr StakeSpots kSingleSpots{{301, 290}, {260, 308}, {270, 215},
                                         {0, 0},     {0, 0},     {0, 0}};
inline constexpr StakeSpots kSplitSpots{{339, 308}, {379, 308}, {455, 150},
                                        {263, 308}, {223, 308}, {150, 150}};

// The hand marker over the right (hand 1) and left (hand 2) split hand.
inline constexpr int kMarkerRightX = 453;
inline constexpr int kMarkerLeftX = 133;
inline constexpr int kMarkerBaseY = 306;
inline constexpr int kMarkerHeights[11] = {0, 3, 6, 8, 9, 10, 10, 9, 8, 6, 3};

// The "You win" boxes (each drawn 4 left of and 70 below its point).
inline constexpr Point kWinSingle{340, 250};
inline constexpr Point kWinLeft{100, 220};
inline constexpr Point kWinRight{420, 220};
inline constexpr Point kWinBoxOffset{-4, 70};

// The betting circle painted round the first stake's spot.
inline constexpr Point kBettingCircleCentre{317, 302};
inline constexpr int kBettingCircleRadius = 30;

// ---------------------------------------------------------------------------
// Buttons: ids are the button map's values
// ---------------------------------------------------------------------------

using button_layout::ButtonLayout;
using button_layout::kNoLook;
using enum button_layout::ButtonKind;

inline constexpr int kButtonCount = 17;  // ids 0..16

// The looks of the round buttons: button b's look l in cell b * 3 + l of
// rows of twelve 58 x 37 cells from (0, 845).
inline constexpr card_sheet::Size kRoundButton = card_sheet::kButton;  // 57 x 36
constexpr Point RoundLook(int b, int l) {
  return Point{58 * ((b * 3 + l) % 12), 845 + 37 * ((b * 3 + l) / 12)};
}
// The small buttons' looks in one row of 50-pixel cells from (0, 922).
constexpr Point SmallLook(int b, int l) { return Point{50 * (b * 3 + l), 922}; }

inline constexpr int kRoundRowY = 404;
constexpr Rect RoundButton(int i) {
  return Rect{330 + 62 * i, kRoundRowY, kRoundButton.w, kRoundButton.h};
}
constexpr Rect ChipButton(int i) {
  return Rect{112 + 40 * i, 414, card_sheet::kChipWidth, card_sheet::kChipHeight};
}
constexpr Point Lit(int i) { return Point{card_sheet::ChipLit(i).x, card_sheet::ChipLit(i).y}; }
constexpr Point Pressed(int i) {
  return Point{card_sheet::ChipPressed(i).x, card_sheet::ChipPressed(i).y};
}

// The buttons of the table (ids of the button map): the card table's own
// (1 to 8), then the game's.
using enum card_table::CardTableButton;
enum BlackJackButton : int {
  kSplitButton = 9,
  kDoubleButton = 10,
  kStandButton = 11,
  kHitButton = 12,
  kDealButton = 13,
  kBetAgainButton = 14,
  kExitButton = 15,
  kNewGameButton = 16,
};

// clang-format off
inline constexpr std::array<ButtonLayout, 16> kButtons{{
    {kStatusBarButton, kHotSpot, "", kStatusLine, {kNoLook, kNoLook, kNoLook}, "Status bar"},
    {kOptionsButton, kKeyed, "Options", {500, 447, 47, 13}, {SmallLook(0, 0), SmallLook(0, 1), SmallLook(0, 2)}, "Options"},
    {kHelpButton, kKeyed, "Help", {552, 447, 40, 12}, {SmallLook(1, 0), SmallLook(1, 1), SmallLook(1, 2)}, "Help"},
    {kFirstChipButton, kKeyed, "$1", ChipButton(0), {kNoLook, Lit(0), Pressed(0)}, "Bet $1"},
    {kFirstChipButton + 1, kKeyed, "$5", ChipButton(1), {kNoLook, Lit(1), Pressed(1)}, "Bet $5"},
    {kFirstChipButton + 2, kKeyed, "$25", ChipButton(2), {kNoLook, Lit(2), Pressed(2)}, "Bet $25"},
    {kFirstChipButton + 3, kKeyed, "$100", ChipButton(3), {kNoLook, Lit(3), Pressed(3)}, "Bet $100"},
    {kLastChipButton, kKeyed, "$500", ChipButton(4), {kNoLook, Lit(4), Pressed(4)}, "Bet $500"},
    {kSplitButton, kKeyed, "SPLIT", RoundButton(0), {RoundLook(0, 0), RoundLook(0, 1), RoundLook(0, 2)}, "Split"},
    {kDoubleButton, kKeyed, "DOUBLE", RoundButton(1), {RoundLook(1, 0), RoundLook(1, 1), RoundLook(1, 2)}, "Double"},
    {kStandButton, kKeyed, "STAND", RoundButton(2), {RoundLook(2, 0), RoundLook(2, 1), RoundLook(2, 2)}, "Stand"},
    {kHitButton, kKeyed, "HIT", RoundButton(3), {RoundLook(3, 0), RoundLook(3, 1), RoundLook(3, 2)}, "Hit"},
    {kDealButton, kKeyed, "DEAL", RoundButton(4), {RoundLook(4, 0), RoundLook(4, 1), RoundLook(4, 2)}, "Deal"},
    // The betting circle.
    {kBetAgainButton, kHotSpot, "", {285, 272, 64, 60}, {kNoLook, kNoLook, kNoLook}, "Bet old sum again / Take away top chip"},
    {kExitButton, kKeyed, "Exit", {597, 447, 25, 12}, {SmallLook(2, 0), SmallLook(2, 1), SmallLook(2, 2)}, "Exit"},
    // New game shares Split's place; disabled it shows Split's disabled look.
    {kNewGameButton, kKeyed, "NEW", RoundButton(0), {RoundLook(0, 0), RoundLook(5, 1), RoundLook(5, 2)}, "Start a new game"},
}};
// clang-format on

// The button the layout gives an id, or null.
constexpr const ButtonLayout* ButtonOf(int id) {
  for (const ButtonLayout& b : kButtons) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Sounds
// ---------------------------------------------------------------------------

inline constexpr const char* kDealSound = "../wav/bj_deal.wav";
inline constexpr const char* kInsuranceSound = "../wav/bj_insur.wav";
inline constexpr const char* kBustSound = "../wav/bj_Bust.wav";
inline constexpr const char* kBlackJackSound = "../wav/bj_bjack.wav";
inline constexpr const char* kInsuranceWinSound = "../wav/bj_iwin.wav";
// The shared push call-out as this game names it; file names are found
// whatever their case, so it plays the shared "c_push.wav".
inline constexpr const char* kPushSound = "../wav/c_Push.wav";
inline constexpr SoundFile kSounds[] = {
    EffectSound(kDealSound, SoundEffect::kCardFlip),
    SpokenSound(kInsuranceSound, "insurance"),
    SpokenSound(kBustSound, "bust"),
    SpokenSound(kBlackJackSound, "black jack"),
    SpokenSound(kInsuranceWinSound, "insurance wins"),
};

}  // namespace black_jack_layout
