// The Caribbean Poker table: where everything sits in its sprite sheet and on
// the 640x480 scene. The game draws from these rectangles and the resource
// generator paints the sheet and the button map at the same ones. The cards,
// the backs, the chips and the status font come from the card tables' art kit
// (card_sheet.h). All coordinates are top-down.
#pragma once

#include <array>

#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_list.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/cards/card_sheet.h"
#include "shell/card_table/card_table_buttons.h"
#include "shell/ui/button_layout.h"

namespace caribbean_poker_layout {

using sheet_layout::Point;
using sheet_layout::Rect;

// ---------------------------------------------------------------------------
// Files, relative to the game's folder
// ---------------------------------------------------------------------------

inline constexpr const char* kSheetFile = "res\\Data.dat";  // scrambled
inline constexpr const char* kButtonMapFile = "res\\BtnData.dat";
// The same files as the generator writes them (the platform translates the
// game's backslashes).
inline constexpr const char* kSheetPath = "res/Data.dat";
inline constexpr const char* kButtonMapPath = "res/BtnData.dat";
inline constexpr const char* kOptionsFile = "Cpoker.cfg";
inline constexpr const char* kHelpPage = "help/cs.htm";
inline constexpr const char* kMusic = shared_sounds::kMusic6a;

inline constexpr const char* kAnteSound = "../wav/cs_ante.wav";
inline constexpr const char* kPlayerWinsSound = "../wav/c_Plyw.wav";
inline constexpr const char* kDealerWinsSound = shared_sounds::kDealerWins;
inline constexpr const char* kNotQualifiedSound = "../wav/cs_dnq.wav";
inline constexpr const char* kPushSound = shared_sounds::kPush;
inline constexpr const char* kMaxSound = shared_sounds::kMaxBet;
inline constexpr const char* kDealSound = shared_sounds::kDeal;
inline constexpr const char* kTurnSound = shared_sounds::kTurn;
inline constexpr const char* kChipSound = shared_sounds::kChip;
inline constexpr const char* kButtonSound = shared_sounds::kButton;

// The game's own sounds; the shared set writes the chip, button, maximum,
// card and result sounds ("c_Plyw.wav" opens "c_plyw.wav": file names are
// found whatever their case).
inline constexpr SoundFile kSounds[] = {
    SpokenSound(kAnteSound, "Place your ante please"),
    SpokenSound(kNotQualifiedSound, "Dealer does not qualify"),
};

// ---------------------------------------------------------------------------
// Sheet
// ---------------------------------------------------------------------------

// Wide enough for the Deal and Bet looks at x 641 (57 wide).
inline constexpr int kSheetWidth = 698;
inline constexpr int kSheetHeight = 976;

// The table picture every background restore copies from.
inline constexpr Rect kTable{0, 0, 640, 480};

// The status font of the kit; its key colour is its first cell's pixel.
inline constexpr const sheet_layout::BitmapFont& kStatusFont = card_sheet::kStatusFont;
inline constexpr const sheet_layout::FontTableArray& kFontTable = card_sheet::kFontTable;
// The sprites' transparent colour: the top-left corner of the pressed $1
// chip.
inline constexpr Point kTransparentPoint = card_sheet::kKeyPoint;

// Cards: 53 x 73, faces by card code, the two back designs.
inline constexpr int kCardWidth = card_sheet::kCardWidth;
inline constexpr int kCardHeight = card_sheet::kCardHeight;
constexpr Rect CardFace(int code) { return card_sheet::FaceOfCode(code); }
constexpr Rect CardBack(int design) { return card_sheet::kBack[design & 1]; }

// A card in flight: entry design + 2 x frame of this table.
inline constexpr int kFlightFrames = 10;
inline constexpr std::array<Rect, 2 * kFlightFrames> kFlightSprites{{
    {596, 841, 83, 67}, {344, 882, 83, 67}, {596, 841, 83, 67}, {344, 882, 83, 67},
    {504, 841, 91, 87}, {253, 882, 91, 87}, {504, 841, 91, 87}, {253, 882, 91, 87},
    {427, 840, 77, 89}, {176, 882, 77, 89}, {427, 840, 77, 89}, {176, 882, 77, 89},
    {641, 173, 53, 73}, {641, 247, 53, 73}, {641, 173, 53, 73}, {641, 247, 53, 73},
    {641, 173, 53, 73}, {641, 247, 53, 73}, {641, 173, 53, 73}, {641, 247, 53, 73},
}};
constexpr Rect FlightSprite(int design, int frame) {
  return kFlightSprites[(design & 1) + 2 * frame];
}

// Chips: the lit sprites of the chip buttons are the piles' pieces; the half
// chip after them.
constexpr Rect ChipLit(int i) { return card_sheet::ChipLit(i); }
inline constexpr Rect kHalfChip = card_sheet::kHalfChip;
inline constexpr int kChipWidth = card_sheet::kChipWidth;
inline constexpr int kChipHeight = card_sheet::kChipHeight;

// The win box of a call's win too tall for a pile, and the strip its text is
// laid on.
inline constexpr Rect kWinBox{0, 878, 107, 85};
inline constexpr Point kTextStrip{183, 523};
inline constexpr int kTextStripWidth = 160;

// ---------------------------------------------------------------------------
// Scene
// ---------------------------------------------------------------------------

// The shoe, and the ten card slots: the player's fan 0-4, the dealer's row
// 5-9 (9 is the up card).
inline constexpr Point kShoe{37, 25};
inline constexpr int kSlots = 10;
inline constexpr std::array<Point, kSlots> kCardSlots{{
    // clang-format off
    {350, 260}, {370, 250}, {390, 240}, {410, 230}, {430, 220},
    {180, 60}, {240, 60}, {300, 60}, {360, 60}, {420, 60},
    // clang-format on
}};

// Pile base points, and the areas cleared before a pile is drawn again or
// flies: 34 x 84 with the top left 60 above the base.
inline constexpr Point kAntePile{304, 236};
inline constexpr Point kCallPile{304, 320};
inline constexpr Point kAnteWinPile{260, 236};
inline constexpr Point kCallWinPile{260, 320};
inline constexpr int kPileAreaWidth = 34;
inline constexpr int kPileAreaHeight = 84;
constexpr Rect PileArea(Point base) {
  return Rect{base.x - 1, base.y - 60, kPileAreaWidth, kPileAreaHeight};
}
inline constexpr int kMaxPileChips = 15;  // a taller call's win is written in the win box

// The win box and its text.
inline constexpr Point kWinBoxAt{183, 266};
inline constexpr Point kWinStripAt{175, 349};
inline constexpr Point kWinTextAt{179, 350};
inline constexpr Rect kWinTextArea{173, 266, 127, 105};

// Where the piles fly: to the player, or to the dealer.
inline constexpr Point kPlayerTray{70, 400};
inline constexpr Point kDealerTray{200, -100};

// The printed boxes of the felt (the pile places stand in them).
inline constexpr Rect kAnteBox{290, 194, 58, 64};
inline constexpr Rect kBetBox{290, 278, 58, 64};
inline constexpr Rect kPayTable{490, 150, 142, 178};
inline constexpr Rect kShoeBody{22, 14, 116, 92};

// The balance (the shell's balance display) and the status line.
inline constexpr Rect kBalance{18, 434, 80, 13};
inline constexpr Rect kStatusBand{0, 466, 640, 14};

// ---------------------------------------------------------------------------
// Buttons (ids are the button map's values)
// ---------------------------------------------------------------------------

using button_layout::ButtonLayout;
using button_layout::kNoLook;
using enum button_layout::ButtonKind;
inline constexpr int kButtonCount = 15;

// The ante spot: the ante box, where a left press lays the last ante again
// and a right press takes the top chip.
inline constexpr Rect kAnteSpot = kAnteBox;
// The status band is the info bar.
inline constexpr Rect kInfoBar = kStatusBand;

// The buttons of the table (ids of the button map): the card table's own
// (1 to 8), then the game's.
using enum card_table::CardTableButton;
enum CaribbeanButton : int {
  kDealButton = 9,
  kSurrenderButton = 10,
  kBetButton = 11,
  kAnteSpotButton = 12,  // left: the re-ante; right: takes the top chip
  kExitButton = 13,
  kNewGameButton = 14,
};

// clang-format off
inline constexpr std::array<ButtonLayout, kButtonCount - 1> kButtons{{
    {kStatusBarButton, kHotSpot, "", kInfoBar, {kNoLook, kNoLook, kNoLook}, "Info bar"},
    {kOptionsButton, kKeyed, "OPTIONS", {564, 452, 47, 13}, {kNoLook, kNoLook, {616, 535}}, "Options"},
    {kHelpButton, kKeyed, "HELP", {522, 452, 40, 12}, {kNoLook, kNoLook, {574, 535}}, "Help"},
    {kFirstChipButton, kKeyed, "", {4, 342, 32, 24}, {kNoLook, {385, 482}, {385, 508}}, "Bet $1"},
    {kFirstChipButton + 1, kKeyed, "", {32, 365, 32, 24}, {kNoLook, {419, 482}, {419, 508}}, "Bet $5"},
    {kFirstChipButton + 2, kKeyed, "", {64, 385, 32, 24}, {kNoLook, {453, 482}, {453, 508}}, "Bet $25"},
    {kFirstChipButton + 3, kKeyed, "", {99, 402, 32, 24}, {kNoLook, {487, 482}, {487, 508}}, "Bet $100"},
    {kLastChipButton, kKeyed, "", {136, 415, 32, 24}, {kNoLook, {521, 482}, {521, 508}}, "Bet $500"},
    {kDealButton, kOpaque, "DEAL", {204, 422, 57, 36}, {kNoLook, {641, 1}, {641, 38}}, "Deal"},
    {kSurrenderButton, kOpaque, "FOLD", {263, 422, 113, 36}, {kNoLook, {1, 841}, {115, 841}}, "Surrender"},
    {kBetButton, kOpaque, "BET", {379, 422, 57, 36}, {kNoLook, {641, 75}, {641, 112}}, "Bet"},
    {kAnteSpotButton, kHotSpot, "", kAnteSpot, {kNoLook, kNoLook, kNoLook}},
    {kExitButton, kKeyed, "EXIT", {613, 452, 25, 12}, {kNoLook, kNoLook, {665, 535}}, "Exit"},
    {kNewGameButton, kOpaque, "NEW GAME", {263, 422, 113, 36}, {kNoLook, {229, 841}, {581, 482}}, "Start a new game"},
}};
// clang-format on

constexpr const ButtonLayout* FindButton(int id) { return button_layout::FindButton(kButtons, id); }

// The pay table printed on the felt: the call pays these to 1.
struct PayLine {
  const char* hand;
  int pays;
};
inline constexpr std::array<PayLine, 9> kPayLines{{
    // clang-format off
    {"Royal Flush", 200}, {"Straight Flush", 50}, {"Four of a Kind", 20}, {"Full House", 7},
    {"Flush", 5}, {"Straight", 4}, {"Three of a Kind", 3}, {"Two Pair", 2}, {"One Pair or less", 1},
    // clang-format on
}};

}  // namespace caribbean_poker_layout
