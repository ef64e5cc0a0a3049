// The Pai Gow Poker table: where everything sits in its sprite sheet and on
// the 640x480 scene. The game draws from these rectangles and the resource
// generator paints the sheet and the button map at the same ones. The card
// tables' shared sprites (faces, backs, joker, chips, font) lie where the art
// kit puts them (shell/cards/card_sheet.h). All coordinates are top-down.
#pragma once

#include <array>

#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_list.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/card_table/card_table_buttons.h"
#include "shell/ui/button_layout.h"
#include "shell/cards/card_sheet.h"

namespace pai_gow_layout {

using sheet_layout::Point;
using sheet_layout::Rect;

// ---------------------------------------------------------------------------
// Sheet
// ---------------------------------------------------------------------------

inline constexpr int kSheetWidth = 704;
inline constexpr int kSheetHeight = 936;

// The table picture every background restore copies from.
inline constexpr Rect kTable{0, 0, 640, 480};

inline constexpr Rect kStatusBand{0, 466, 640, 14};
inline constexpr Rect kBalance{18, 434, 80, 13};
inline constexpr Point kMeterAt{0, 459};
inline constexpr Rect kMeter{342, 510, 40, 7};  // the latency meter's sprite

inline constexpr auto kStatusFont = card_sheet::kStatusFont;
inline constexpr auto kFontTable = card_sheet::kFontTable;

// The transparent colour: the top-left pixel of the $1 chip's pressed look.
inline constexpr Point kTransparentPoint = card_sheet::kKeyPoint;

// The framed text-box strip the win text is cut from (40 characters).
inline constexpr Rect kTextBoxStrip{5, 919, card_sheet::TextBoxStripWidth(40),
                                    card_sheet::kTextBoxStripHeight};

// ---------------------------------------------------------------------------
// Cards
// ---------------------------------------------------------------------------

inline constexpr int kCardWidth = card_sheet::kCardWidth;
inline constexpr int kCardHeight = card_sheet::kCardHeight;
// The face of a card code 0..52 (52 the joker).
constexpr Rect CardFace(int code) { return card_sheet::FaceOfCode(code); }
// The two back designs.
inline constexpr Rect kBack[2] = {card_sheet::kBack[0], card_sheet::kBack[1]};
// Backs fan 19 pixels apart in the pre-drawn stacks and the turned hands.
inline constexpr int kFanStep = 19;
inline constexpr int kFiveBackWidth = 4 * kFanStep + kCardWidth;  // 129
inline constexpr int kTwoBackWidth = kFanStep + kCardWidth;       // 72

// ---------------------------------------------------------------------------
// Places on the scene
// ---------------------------------------------------------------------------

inline constexpr Point kShoeAt{41, 25};
inline constexpr Point kPlayerCard[7] = {{120, 268}, {178, 295}, {236, 305}, {294, 309},
                                         {352, 305}, {410, 295}, {468, 268}};
// The banker's seven backs as dealt: 17 pixels apart from (236, 46).
inline constexpr int kDealerStep = 17;
constexpr Point DealerCard(int k) { return Point{236 + kDealerStep * k, 46}; }
inline constexpr Point kSlot[2] = {{269, 215}, {326, 215}};
inline constexpr Point kPlayerHigh[5] = {
    {259, 305}, {278, 305}, {297, 305}, {316, 305}, {335, 305}};
// The banker's five-card hand turned from the right, and its two-card hand.
inline constexpr Point kDealerHigh[5] = {{244, 46}, {225, 46}, {206, 46}, {187, 46}, {168, 46}};
inline constexpr Point kDealerLow[2] = {{347, 46}, {366, 46}};
// The banker's last two backs slide as one stack from here to kDealerLow[0],
// the five others from DealerCard(0) to kDealerHigh[4].
inline constexpr Point kTwoBackFrom{321, 46};

inline constexpr Point kBetStackAt{304, 154};
inline constexpr Rect kBetArea{300, 90, 45, 100};  // erased when the stake flies
inline constexpr Point kBetFlightFrom{303, 94};
inline constexpr Point kWinTextAt{135, 310};
inline constexpr Point kWinStackAt{185, 276};
inline constexpr Rect kWinArea{180, 220, 50, 95};
inline constexpr Point kWinFlightFrom{184, 216};
inline constexpr Point kPlayerTray{80, 300};  // where the player's chips fly
inline constexpr Point kHouseTray{300, -30};  // off the top of the table
inline constexpr Point kCollectTo{160, 0};    // where the cards leave the table

// The flying-stack work bitmap: wide enough for a tall stack's jitter.
inline constexpr int kFlyingStackWidth = 408;
inline constexpr int kFlyingStackHeight = card_sheet::kChipHeight + 64;

// ---------------------------------------------------------------------------
// Buttons (scene rectangles; ids are the button map's values)
// ---------------------------------------------------------------------------

using button_layout::ButtonLayout;
using button_layout::kNoLook;
using enum button_layout::ButtonKind;

inline constexpr int kButtonCount = 23;

constexpr Rect ChipScene(int i) {
  constexpr Point at[5] = {{3, 342}, {31, 365}, {63, 385}, {98, 402}, {135, 415}};
  return Rect{at[i].x, at[i].y, card_sheet::kChipWidth, card_sheet::kChipHeight};
}
constexpr Rect PlayerCardScene(int i) {
  return Rect{kPlayerCard[i].x, kPlayerCard[i].y, kCardWidth, kCardHeight};
}
constexpr Rect SlotScene(int i) { return Rect{kSlot[i].x, kSlot[i].y, kCardWidth, kCardHeight}; }
inline constexpr Rect kBetSpotScene{292, 128, 56, 60};

constexpr ButtonLayout ChipButton(int i, const char* label, const char* hover) {
  const card_sheet::Rect lit = card_sheet::ChipLit(i), pressed = card_sheet::ChipPressed(i);
  return {4 + i, kKeyed, label, ChipScene(i), {kNoLook, {lit.x, lit.y}, {pressed.x, pressed.y}},
          hover};
}
constexpr ButtonLayout CardButton(int i) {
  return {14 + i,
          kHotSpot,
          nullptr,
          PlayerCardScene(i),
          {kNoLook, kNoLook, kNoLook},
          "Move card to 2nd hand"};
}

// The buttons of the table (ids of the button map): the card table's own
// (1 to 8), then the game's.
using enum card_table::CardTableButton;
enum PaiGowButton : int {
  kDealButton = 9,
  kDoneButton = 10,
  kNewGameButton = 11,
  kBetSpotButton = 12,
  kExitButton = 13,
  kFirstCardButton = 14,  // the player's cards 1..7: 14 to 20
  kLastCardButton = 20,
  kSlot1Button = 21,  // the cards in the two-card slots
  kSlot2Button = 22,
};

// clang-format off
inline constexpr std::array<ButtonLayout, kButtonCount - 1> kButtons{{
    {kStatusBarButton, kHotSpot, nullptr, {0, 466, 640, 14}, {kNoLook, kNoLook, kNoLook}, "Info bar"},
    {kOptionsButton, kKeyed, "OPTIONS", {563, 452, 47, 13}, {kNoLook, kNoLook, {616, 535}}, "Options"},
    {kHelpButton, kKeyed, "HELP", {521, 452, 40, 12}, {kNoLook, kNoLook, {574, 535}}, "Help"},
    ChipButton(0, "$1", "Bet $1"),
    ChipButton(1, "$5", "Bet $5"),
    ChipButton(2, "$25", "Bet $25"),
    ChipButton(3, "$100", "Bet $100"),
    ChipButton(4, "$500", "Bet $500"),
    {kDealButton, kOpaque, "DEAL", {204, 421, 57, 36}, {kNoLook, {641, 1}, {641, 38}}, "Deal"},
    {kDoneButton, kOpaque, "DONE", {378, 421, 57, 36}, {kNoLook, {641, 75}, {641, 112}}, "Done with 2nd hand"},
    {kNewGameButton, kOpaque, "NEW GAME", {263, 421, 113, 36}, {kNoLook, {1, 841}, {115, 841}}, "Start a new game"},
    {kBetSpotButton, kHotSpot, nullptr, kBetSpotScene, {kNoLook, kNoLook, kNoLook}},
    {kExitButton, kKeyed, "EXIT", {613, 452, 25, 12}, {kNoLook, kNoLook, {666, 535}}, "Exit"},
    CardButton(0),
    CardButton(1),
    CardButton(2),
    CardButton(3),
    CardButton(4),
    CardButton(5),
    CardButton(6),
    {kSlot1Button, kHotSpot, nullptr, SlotScene(0), {kNoLook, kNoLook, kNoLook}, "Move card to highest"},
    {kSlot2Button, kHotSpot, nullptr, SlotScene(1), {kNoLook, kNoLook, kNoLook}, "Move card to highest"},
}};
// clang-format on

// ---------------------------------------------------------------------------
// Files, relative to the game's working folder
// ---------------------------------------------------------------------------

inline constexpr const char* kSheetFile = "res\\Data.dat";  // scrambled
inline constexpr const char* kButtonMapFile = "res\\BtnData.dat";
inline constexpr const char* kOptionsFile = "Paigow.cfg";
inline constexpr const char* kMusic = shared_sounds::kMusic4;

inline constexpr const char* kPlaceSound = shared_sounds::kPlaceBets;
inline constexpr const char* kHighWinSound = "../wav/pg_1win.wav";
inline constexpr const char* kHighLossSound = "../wav/pg_1los.wav";
inline constexpr const char* kLowWinSound = "../wav/pg_2win.wav";
inline constexpr const char* kLowLossSound = "../wav/pg_2los.wav";
inline constexpr const char* kPlayerWinsSound = shared_sounds::kPlayerWins;
inline constexpr const char* kDealerWinsSound = shared_sounds::kDealerWins;
inline constexpr const char* kPushSound = shared_sounds::kPush;
inline constexpr const char* kDealSound = shared_sounds::kDeal;
inline constexpr const char* kMoveSound = "../wav/pg_move.wav";
inline constexpr const char* kTurnSound = shared_sounds::kTurn;

// The card tables' round call-outs and card noises are the shared ones.
inline constexpr SoundFile kSounds[] = {
    SpokenSound(kHighWinSound, "High hand wins"),
    SpokenSound(kHighLossSound, "High hand loses"),
    SpokenSound(kLowWinSound, "Second hand wins"),
    SpokenSound(kLowLossSound, "Second hand loses"),
    EffectSound(kMoveSound, SoundEffect::kCardFlip),
};

}  // namespace pai_gow_layout
