// The Pai Gow Poker table's sheet and button map: the felt with the banker's
// place, the shoe, the bet circle, the two hand places marked high and low
// and the commission note, and around it the art kit's cards, backs, chips,
// font, text-box strip and the table's buttons in their looks.
#include <cmath>
#include <string>
#include <vector>

#include "games/pai_gow_poker/pai_gow_layout.h"
#include "tools/card_art.h"
#include "tools/card_kit.h"
#include "tools/chip_art.h"
#include "tools/resource_registry.h"
#include "shell/kits/chip_values.h"

namespace resources {

namespace L = pai_gow_layout;

namespace {

// The generator writes the files the game opens as "res\Data.dat" and
// "res\BtnData.dat" (the platform reads a backslash as a folder separator).
constexpr const char* kSheetPath = "res/Data.dat";
constexpr const char* kButtonMapPath = "res/BtnData.dat";

constexpr Box kFelt{10, 10, 620, 452};

void Text(Art& a, const std::string& text, int cx, int y, Face face, int size, double gold,
          Align align = Align::kCentre) {
  a.text.Draw(a.canvas, text, cx, y, {face, size, a.colours.palette[a.colours.gold.At(gold)]},
              align);
}

// A printed line: an arc of the ellipse round (cx, cy) from angle a0 to a1
// (degrees, 0 to the right, clockwise on the screen).
void Arc(Art& a, double cx, double cy, double rx, double ry, double a0, double a1, uint8_t colour,
         int thickness = 2) {
  constexpr double kPi = 3.14159265358979323846;
  const int steps = 120;
  for (int t = 0; t < thickness; ++t) {
    int px = 0, py = 0;
    for (int i = 0; i <= steps; ++i) {
      const double angle = (a0 + (a1 - a0) * i / steps) * kPi / 180.0;
      const int x = static_cast<int>(std::lround(cx + (rx + t) * std::cos(angle)));
      const int y = static_cast<int>(std::lround(cy + (ry + t) * std::sin(angle)));
      if (i > 0) a.canvas.Line(px, py, x, y, colour);
      px = x;
      py = y;
    }
  }
}

// A card's outline on the felt where a card or a hand lies.
void CardPlace(Art& a, Box r) {
  a.canvas.ShadeRoundRect(r, 6, [&](int x, int y) { return a.colours.felt.Dithered(0.62, x, y); });
  a.canvas.FrameRoundRect(r, 6, 1, a.colours.gold.At(0.55));
}

void DrawShoe(Art& a) {
  const TableColours& c = a.colours;
  const Box shoe{L::kShoeAt.x - 12, L::kShoeAt.y - 10, L::kCardWidth + 24, L::kCardHeight + 20};
  a.canvas.ShadeRoundRect({shoe.x + 3, shoe.y + 4, shoe.w, shoe.h}, 8,
                          [&](int x, int y) { return c.felt.Dithered(0.12, x, y); });  // shadow
  a.canvas.ShadeRoundRect(shoe, 8, [&](int x, int y) {
    return c.grey.Dithered(0.10 + 0.22 * double(y - shoe.y) / shoe.h, x, y);
  });
  a.canvas.FrameRoundRect(shoe, 8, 1, c.gold.At(0.45));
  a.canvas.FillRect({L::kShoeAt.x - 2, L::kShoeAt.y - 2, L::kCardWidth + 4, L::kCardHeight + 4},
                    c.grey.At(0.03));
  // The shoe's first card back shows until the round's design is drawn.
  card_kit::DrawCardBack(a, L::kShoeAt.x, L::kShoeAt.y, 0);
}

void DrawLayout(Art& a) {
  const TableColours& c = a.colours;
  const uint8_t line = c.gold.At(0.7);

  // The line along the front of the table, under the player's cards.
  Arc(a, 320, 120, 300, 290, 22, 158, line);
  Arc(a, 320, 120, 292, 282, 22, 158, c.gold.At(0.45), 1);

  // The banker's place, where its seven cards are dealt and turned.
  const Box banker{L::kDealerHigh[4].x - 6, L::kDealerHigh[4].y - 6,
                   L::kDealerLow[1].x + L::kCardWidth - L::kDealerHigh[4].x + 12,
                   L::kCardHeight + 12};
  a.canvas.FrameRoundRect(banker, 8, 1, c.gold.At(0.6));
  Text(a, "BANKER", banker.x + banker.w / 2, banker.bottom() + 2, Face::kSansCondensedBold, 11,
       0.7);

  // The title and the commission note on the right.
  Text(a, "PAI GOW", 530, 26, Face::kSerifBold, 30, 0.25);
  Text(a, "PAI GOW", 528, 24, Face::kSerifBold, 30, 0.9);
  Text(a, "POKER", 528, 58, Face::kSerifBold, 24, 0.85);
  Text(a, "5% COMMISSION ON WINS", 528, 92, Face::kSansCondensedBold, 12, 0.75);
  Text(a, "BANKER WINS ALL COPIES", 528, 108, Face::kSansCondensedBold, 10, 0.55);

  // The joker's rule on the left, under the shoe.
  Text(a, "JOKER PLAYS AS AN ACE", 92, 124, Face::kSansCondensedBold, 9, 0.6);
  Text(a, "OR COMPLETES A STRAIGHT,", 92, 136, Face::kSansCondensedBold, 9, 0.6);
  Text(a, "FLUSH OR STRAIGHT FLUSH", 92, 148, Face::kSansCondensedBold, 9, 0.6);

  // The bet circle under the bet stack.
  const double bx = L::kBetStackAt.x + 16, by = L::kBetStackAt.y + 14;
  a.canvas.ShadeCircle(bx, by, 26, [&](int x, int y) { return c.felt.Dithered(0.7, x, y); });
  for (double r : {26.0, 25.0, 21.0}) Arc(a, bx, by, r, r, 0, 360, line, 1);
  Text(a, "BET", static_cast<int>(bx), static_cast<int>(by) + 13, Face::kSansCondensedBold, 9, 0.8);

  // The two-card hand: two card places marked low.
  for (const L::Point slot : L::kSlot) {
    CardPlace(a, {slot.x - 2, slot.y - 2, L::kCardWidth + 4, L::kCardHeight + 4});
  }
  const int lowX = (L::kSlot[0].x + L::kSlot[1].x + L::kCardWidth) / 2;
  Text(a, "LOW HAND", lowX, L::kSlot[0].y - 16, Face::kSansCondensedBold, 11, 0.85);
  Text(a, "2", lowX, L::kSlot[0].y + 24, Face::kSerifBold, 22, 0.5);

  // The five-card hand: its place marked high.
  const Box high{L::kPlayerHigh[0].x - 4, L::kPlayerHigh[0].y - 4,
                 4 * L::kFanStep + L::kCardWidth + 8, L::kCardHeight + 8};
  a.canvas.FrameRoundRect(high, 8, 2, c.gold.At(0.6));
  Text(a, "HIGH HAND", high.x + high.w / 2, high.bottom() + 2, Face::kSansCondensedBold, 11, 0.85);
  Text(a, "5", high.x + high.w / 2, high.y + 24, Face::kSerifBold, 22, 0.5);
}

// The table picture's look of the buttons whose disabled (and, for the small
// table buttons, enabled) look is the table itself.
void DrawTableButtons(Art& a) {
  for (const auto& b : L::kButtons) {
    if (b.kind == L::kHotSpot) continue;
    const Box at = ToBox(b.scene);
    // Through a keyed scratch picture, so that the felt shows round it.
    Canvas scratch(at.w, at.h, a.colours.key);
    Art look{scratch, a.colours, a.text};
    const Box cell{0, 0, at.w, at.h};
    if (b.id >= 4 && b.id <= 8) {
      card_kit::DrawChip(look, 0, 0, chips::kChipValues[b.id - 4], card_kit::ChipShade::kTable);
    } else {
      card_kit::DrawButtonLook(look, cell, b.label,
                               b.kind == L::kKeyed ? ButtonLook::kEnabled : ButtonLook::kDisabled);
    }
    a.canvas.Copy(scratch, cell, at.x, at.y, a.colours.key);
  }
}

void DrawBalancePanel(Art& a) {
  const TableColours& c = a.colours;
  const Box balance = ToBox(L::kBalance);
  const Box panel{balance.x - 4, balance.y - 3, balance.w + 8, balance.h + 6};
  a.canvas.FillRoundRect(panel, 5, c.grey.At(0.06));
  a.canvas.FrameRoundRect(panel, 5, 1, c.gold.At(0.4));
}

void DrawTablePicture(Art& a) {
  const TableColours& c = a.colours;
  DrawRail(a, {0, 0, L::kTable.w, L::kStatusBand.y}, kFelt, 60);
  DrawFelt(a, kFelt, 60);
  DrawLayout(a);
  DrawShoe(a);
  DrawBalancePanel(a);
  a.canvas.VerticalGradient(ToBox(L::kStatusBand), c.grey, 0.14, 0.02);
  a.canvas.FillRect({L::kStatusBand.x, L::kStatusBand.y, L::kStatusBand.w, 1}, c.gold.At(0.5));
}

// The looks of the drawn buttons. An opaque look carries the felt round its
// corners, copied from under the button's place before the table's own look
// of it is painted there.
void DrawButtonLooks(Art& a) {
  for (const auto& b : L::kButtons) {
    if (b.kind == L::kHotSpot || (b.id >= 4 && b.id <= 8)) continue;
    for (int look = 1; look < 3; ++look) {
      const L::Point at = b.look[look];
      if (at.x < 0) continue;
      const Box cell{0, 0, b.scene.w, b.scene.h};
      Canvas scratch(cell.w, cell.h, a.colours.key);
      Art art{scratch, a.colours, a.text};
      card_kit::DrawButtonLook(art, cell, b.label, static_cast<ButtonLook>(look));
      if (b.kind == L::kOpaque) a.canvas.Copy(a.canvas, ToBox(b.scene), at.x, at.y);
      a.canvas.Copy(scratch, cell, at.x, at.y, a.colours.key);
    }
  }
}

void DrawPaiGowSheet(Art& a) {
  const TableColours& c = a.colours;
  a.canvas.Fill(c.key);
  DrawTablePicture(a);
  DrawButtonLooks(a);
  DrawTableButtons(a);
  card_kit::DrawFacesByCode(a);
  card_kit::DrawBacks(a);
  card_kit::DrawChipSprites(a);
  card_kit::DrawStatusFont(a, c.palette[c.yellow.At(1.0)]);
  card_kit::DrawTextBoxStrip(a, ToBox(L::kTextBoxStrip));
  DrawMeter(a, ToBox(L::kMeter));
}

std::vector<ButtonArea> PaiGowButtonAreas() {
  std::vector<ButtonArea> areas;
  for (const auto& b : L::kButtons) {
    const bool chip = b.id >= 4 && b.id <= 8;
    const bool spot = b.id == 12;
    areas.push_back({b.id, ToBox(b.scene), chip || spot, {}});
  }
  return areas;
}

const ResourceRegistrar kRegistered({
    .name = "pai_gow_poker",
    .sheet = {.width = L::kSheetWidth,
              .height = L::kSheetHeight,
              .draw = DrawPaiGowSheet,
              .file = kSheetPath,
              .scrambled = true,
              .preview = "pai_gow_poker_sheet.png"},
    .buttonMap = {.file = kButtonMapPath, .areas = PaiGowButtonAreas},
    .sounds = L::kSounds,
});

}  // namespace

}  // namespace resources
