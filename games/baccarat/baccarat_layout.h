// The Baccarat table: where everything sits in its sprite sheet and on the
// 640x480 scene. The game draws from these rectangles and the resource
// generator paints the sheet and the button map at the same ones. Cards,
// backs, chips and the status font come from the card tables' art kit
// (card_sheet.h). All coordinates are top-down.
#pragma once

#include <array>

#include "shell/audio/shared_sounds.h"
#include "shell/audio/sound_list.h"
#include "shell/graphics/sheet_layout.h"
#include "shell/cards/card_sheet.h"
#include "shell/card_table/card_table_buttons.h"
#include "shell/ui/button_layout.h"

namespace baccarat_layout {

using sheet_layout::Point;
using sheet_layout::Rect;

// ---------------------------------------------------------------------------
// Files, relative to the game's folder
// ---------------------------------------------------------------------------

inline constexpr const char* kSheetFile = "res/Data.dat";  // scrambled
inline constexpr const char* kButtonMapFile = "res/BtnData.dat";
inline constexpr const char* kOptionsFile = "Baccarat.cfg";
inline constexpr const char* kHelpPage = "help/ba.htm";
inline constexpr const char* kMusic = shared_sounds::kMusic3;

inline constexpr const char* kPlaceSound = shared_sounds::kPlaceBets;
inline constexpr const char* kPlayerWinsSound = shared_sounds::kPlayerWins;
inline constexpr const char* kBankerWinsSound = "../wav/ba_bnkw.wav";
inline constexpr const char* kTieSound = "../wav/ba_tiew.wav";
inline constexpr const char* kPlayerHasSound = "../wav/ba_plyh.wav";
inline constexpr const char* kBankerHasSound = "../wav/ba_bnkh.wav";
inline constexpr const char* kPlayerCardSound = "../wav/ba_1ply.wav";
inline constexpr const char* kBankerCardSound = "../wav/ba_1bnk.wav";
inline constexpr const char* kMaxSound = shared_sounds::kMaxBet;
inline constexpr const char* kDealSound = shared_sounds::kDeal;
inline constexpr const char* kChipSound = shared_sounds::kChip;
inline constexpr const char* kButtonSound = shared_sounds::kButton;
// The spoken totals 0 to 9.
constexpr const char* NumberSound(int n) {
  return shared_sounds::kNumber[n - shared_sounds::kFirstNumber];
}

// The game's own call-outs; the shared set writes the others.
inline constexpr SoundFile kSounds[] = {
    SpokenSound(kBankerWinsSound, "banker wins"),
    SpokenSound(kTieSound, "tie"),
    SpokenSound(kPlayerHasSound, "player has"),
    SpokenSound(kBankerHasSound, "banker has"),
    SpokenSound(kPlayerCardSound, "card for the player"),
    SpokenSound(kBankerCardSound, "card for the banker"),
};

// ---------------------------------------------------------------------------
// Sheet
// ---------------------------------------------------------------------------

// Wide enough for the Deal and New game looks at x 641 (57 wide).
inline constexpr int kSheetWidth = 698;
inline constexpr int kSheetHeight = 848;

// The table picture every background restore copies from.
inline constexpr Rect kTable{0, 0, 640, 480};

inline constexpr const sheet_layout::BitmapFont& kStatusFont = card_sheet::kStatusFont;
inline constexpr const sheet_layout::FontTableArray& kFontTable = card_sheet::kFontTable;
inline constexpr Point kTransparentPoint = card_sheet::kKeyPoint;

// Cards: 53 x 73 faces by card code; every card in flight shows back design 0.
inline constexpr int kCardWidth = card_sheet::kCardWidth;
inline constexpr int kCardHeight = card_sheet::kCardHeight;
constexpr Rect CardFace(int code) { return card_sheet::FaceOfCode(code); }
inline constexpr Rect kCardBack = card_sheet::kBack[0];

// Chips: the lit looks are the piles' pieces; the half chip after them.
constexpr Rect ChipLit(int i) { return card_sheet::ChipLit(i); }
inline constexpr Rect kHalfChip = card_sheet::kHalfChip;
inline constexpr int kChipWidth = card_sheet::kChipWidth;
inline constexpr int kChipHeight = card_sheet::kChipHeight;

// The chosen chip's marker, and where it stands beside each chip button.
inline constexpr Rect kChipMarker{649, 456, 16, 24};
inline constexpr int kMarkerEraseSize = 24;
inline constexpr std::array<Point, 5> kMarkerPlaces{
    {{-7, 290}, {11, 317}, {27, 345}, {44, 372}, {63, 399}}};

// The totals' text boxes are cut from the sheet's top-left corner (the
// table's rail), so the box is the table itself.
inline constexpr Point kTextBoxSource{0, 0};

// ---------------------------------------------------------------------------
// Scene
// ---------------------------------------------------------------------------

// The shoe's card, and the six card places.
inline constexpr Point kShoe{50, 40};
inline constexpr Point kP1{171, 294}, kP2{187, 305}, kP3{203, 316};
inline constexpr Point kB1{352, 294}, kB2{368, 305}, kB3{384, 316};
inline constexpr Point kDiscard{10, 10};
inline constexpr int kCardFlightFrames = 15;

// Stake piles and win piles (the bottom chip's top-left), the three areas
// in the order player, banker, tie.
inline constexpr std::array<Point, 3> kStakePiles{{{285, 248}, {276, 204}, {268, 159}}};
inline constexpr std::array<Point, 3> kWinPiles{{{324, 242}, {316, 199}, {308, 154}}};
// A pile's area: a chip plus 2 wide, plus 60 high, its top left one left of
// and 60 above the base.
inline constexpr int kPileAreaWidth = kChipWidth + 2;
inline constexpr int kPileAreaHeight = kChipHeight + 60;
constexpr Point PileCorner(Point base) { return Point{base.x - 1, base.y - 60}; }

// Where the settled piles fly, in 10 frames each.
inline constexpr Point kToPlayer{40, 314};
inline constexpr Point kToDealer{280, -50};
inline constexpr int kPileFlightFrames = 10;
inline constexpr int kCollectFrames = 10;

// The totals' texts: the two-card places, the third-card places, and the
// areas erased under them.
inline constexpr Point kPlayerTotal{195, 383}, kBankerTotal{375, 383};
inline constexpr Point kPlayerThirdTotal{210, 393}, kBankerThirdTotal{390, 393};
inline constexpr int kTotalAreaWidth = 95, kTotalAreaHeight = 20;
inline constexpr Point kPlayerTotalArea{191, 382}, kBankerTotalArea{371, 382};
inline constexpr Point kPlayerThirdArea{206, 392}, kBankerThirdArea{386, 392};

// The printed areas of the felt, which are the area buttons' hot spots:
// tie at the back, banker in the middle, player at the front. Each is a
// piece of a ring around a point far behind the dealer, cut off at the
// sides: the bands bow gently towards the player. The rectangles hold them
// whole.
inline constexpr Point kAreaCentre{320, -900};
struct AreaBand {
  double inner, outer;  // radii from kAreaCentre
  double halfWidth;     // the band's half width, from the centre line
  constexpr bool Holds(double x, double y) const {
    const double dx = x - kAreaCentre.x, dy = y - kAreaCentre.y, d2 = dx * dx + dy * dy;
    return d2 >= inner * inner && d2 < outer * outer && dx >= -halfWidth && dx < halfWidth;
  }
};
inline constexpr AreaBand kTieBand{1036, 1086, 170};
inline constexpr AreaBand kBankerBand{1086, 1132, 184};
inline constexpr AreaBand kPlayerBand{1132, 1182, 198};
inline constexpr Rect kTieArea{150, 121, 340, 65};
inline constexpr Rect kBankerArea{136, 170, 368, 62};
inline constexpr Rect kPlayerArea{122, 214, 396, 68};
inline constexpr Rect kShoeBody{34, 26, 86, 100};

// The balance panel and the status line.
inline constexpr Rect kBalance{18, 434, 80, 13};
inline constexpr Rect kStatusBand{0, 466, 640, 14};

// ---------------------------------------------------------------------------
// Buttons (ids are the button map's values)
// ---------------------------------------------------------------------------

using button_layout::ButtonLayout;
using button_layout::kNoLook;
using enum button_layout::ButtonKind;
inline constexpr int kButtonCount = 15;

// The buttons of the table (ids of the button map): the card table's own
// (1 to 8), then the game's.
using enum card_table::CardTableButton;
enum BaccaratButton : int {
  kDealButton = 9,
  kPlayerAreaButton = 10,
  kBankerAreaButton = 11,
  kTieAreaButton = 12,
  kExitButton = 13,
  kNewGameButton = 14,
};

// clang-format off
inline constexpr std::array<ButtonLayout, kButtonCount - 1> kButtons{{
    {kStatusBarButton, kHotSpot, "", kStatusBand, {kNoLook, kNoLook, kNoLook}, "Info bar"},
    {kOptionsButton, kKeyed, "OPTIONS", {560, 452, 47, 13}, {kNoLook, kNoLook, {610, 535}}, "Options"},
    {kHelpButton, kKeyed, "HELP", {521, 452, 40, 12}, {kNoLook, kNoLook, {570, 535}}, "Help"},
    {kFirstChipButton, kKeyed, "", {11, 269, 32, 24}, {kNoLook, {385, 482}, {385, 508}}, "Bet $1"},
    {kFirstChipButton + 1, kKeyed, "", {29, 296, 32, 24}, {kNoLook, {419, 482}, {419, 508}}, "Bet $5"},
    {kFirstChipButton + 2, kKeyed, "", {45, 324, 32, 24}, {kNoLook, {453, 482}, {453, 508}}, "Bet $25"},
    {kFirstChipButton + 3, kKeyed, "", {62, 351, 32, 24}, {kNoLook, {487, 482}, {487, 508}}, "Bet $100"},
    {kLastChipButton, kKeyed, "", {81, 378, 32, 24}, {kNoLook, {521, 482}, {521, 508}}, "Bet $500"},
    {kDealButton, kOpaque, "DEAL", {295, 421, 57, 36}, {kNoLook, {641, 1}, {641, 44}}, "Deal"},
    {kPlayerAreaButton, kHotSpot, "", kPlayerArea, {kNoLook, kNoLook, kNoLook}, "Bet on Player Wins"},
    {kBankerAreaButton, kHotSpot, "", kBankerArea, {kNoLook, kNoLook, kNoLook}, "Bet on Banker Wins"},
    {kTieAreaButton, kHotSpot, "", kTieArea, {kNoLook, kNoLook, kNoLook}, "Bet on tie"},
    {kExitButton, kKeyed, "EXIT", {609, 452, 25, 12}, {kNoLook, kNoLook, {659, 535}}, "Exit"},
    {kNewGameButton, kOpaque, "NEW", {356, 421, 57, 36}, {kNoLook, {641, 87}, {641, 130}}, "Start a new game"},
}};
// clang-format on

constexpr const ButtonLayout* FindButton(int id) { return button_layout::FindButton(kButtons, id); }

}  // namespace baccarat_layout
