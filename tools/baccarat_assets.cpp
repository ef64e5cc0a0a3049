// The Baccarat table's resources: the felt with the Tie, Banker and Player
// areas printed on it (the tie's "8 TO 1", the banker's "5% COMMISSION"),
// the player's and the banker's card places, the shoe, the chip rack and the
// buttons, over the card tables' art kit (cards, backs, chips, status font)
// and the game's own sprites (buttons, the chosen chip's marker); the button
// map; the call-outs.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "games/baccarat/baccarat_layout.h"
#include "tools/card_kit.h"
#include "tools/card_table_buttons.h"
#include "tools/card_table_felt.h"
#include "tools/chip_art.h"
#include "tools/resource_registry.h"

namespace resources {

namespace L = baccarat_layout;
using card_table_felt::DrawOutlinedText;

namespace {

Box B(L::Rect r) { return ToBox(r); }

// The marker of the chosen chip: a gold arrow pointing up and right, at the
// chip above its place.
void DrawChipMarker(Art& a) {
  const TableColours& c = a.colours;
  const Box m = B(L::kChipMarker);
  a.canvas.FillRect(m, c.key);
  auto arrow = [&](double grow) {
    const double x = m.x, y = m.y;
    return std::vector<std::pair<double, double>>{
        {x + 15.5 + grow, y + 2.5 - grow}, {x + 12.0 + grow, y + 15.0 + grow}, {x + 9.5, y + 11.0},
        {x + 3.0 - grow, y + 21.0 + grow}, {x + 0.5 - grow, y + 18.5},         {x + 7.0, y + 8.5},
        {x + 3.0 - grow, y + 6.0 - grow}};
  };
  a.canvas.FillPolygon(arrow(0.8), c.felt.At(0.05));
  a.canvas.FillPolygon(arrow(0), c.gold.At(0.9));
}

// The totals read "Player has ; 9": in this table's font the semicolon is
// the separator of those texts and looks like a colon.
void DrawTotalsSeparator(Art& a) {
  const L::Rect colon = L::kStatusFont.Cell(':');
  const L::Rect separator = L::kStatusFont.Cell(';');
  a.canvas.Copy(a.canvas, B(colon), separator.x, separator.y);
}

void DrawSprites(Art& a) {
  card_table_felt::DrawKitSprites(a, L::kSheetWidth, L::kSheetHeight);
  DrawTotalsSeparator(a);
  card_table_buttons::DrawKeyedLooks(a, L::kButtons);
  DrawChipMarker(a);
}

// Where the circle of radius r crosses the scene column dx from the
// centre line.
double ArcY(double r, double dx) { return L::kAreaCentre.y + std::sqrt(r * r - dx * dx); }

// One printed area: a gold-framed band with its name at the left and its
// payout at the right; the piles stand in its middle.
void DrawArea(Art& a, L::Rect r, const L::AreaBand& band, double shade, const char* name,
              const char* note) {
  const TableColours& c = a.colours;
  const uint8_t gold = c.gold.At(0.75);
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      if (!band.Holds(px, py)) continue;
      const double dx = px - L::kAreaCentre.x, dy = py - L::kAreaCentre.y;
      const double d = std::sqrt(dx * dx + dy * dy);
      const bool edge =
          d - band.inner < 2 || band.outer - d < 2 || band.halfWidth - std::abs(dx) < 2;
      a.canvas.Set(x, y, edge ? gold : c.felt.Dithered(shade, x, y));
    }
  }
  const double middle = (band.inner + band.outer) / 2;
  const double nameDx = -band.halfWidth + 66, noteDx = band.halfWidth - 58;
  DrawOutlinedText(a, name, static_cast<int>(L::kAreaCentre.x + nameDx),
                   static_cast<int>(ArcY(middle, nameDx)) - 9, 17, Align::kCentre);
  TextStyle small{Face::kSansCondensedBold, 10, c.palette[c.gold.At(0.8)]};
  a.text.Draw(a.canvas, note, static_cast<int>(L::kAreaCentre.x + noteDx),
              static_cast<int>(ArcY(middle, noteDx)) - 6, small, Align::kCentre);
}

void DrawShoe(Art& a) {
  card_table_felt::DrawShoeBody(a, B(L::kShoeBody));
  // The next card shows in the shoe's mouth, where every deal starts.
  a.canvas.Copy(a.canvas, B(L::kCardBack), L::kShoe.x, L::kShoe.y, a.colours.key);
}

// The card places of one side: a frame around the three cards' fan.
void DrawCardPlace(Art& a, L::Point first, L::Point third) {
  const TableColours& c = a.colours;
  const Box frame{first.x - 6, first.y - 6, third.x + L::kCardWidth - first.x + 12,
                  third.y + L::kCardHeight - first.y + 12};
  a.canvas.FrameRoundRect(frame, 8, 1, c.gold.At(0.5));
}

void DrawTablePicture(Art& a) {
  const TableColours& c = a.colours;
  const Box felt{10, 8, 620, 452};
  DrawRail(a, {0, 0, L::kTable.w, L::kStatusBand.y}, felt, 40);
  DrawFelt(a, felt, 40);
  // The totals' boxes are cut from the table's top-left corner: the strip
  // runs along the whole top edge, a band over the rail rather than a stray
  // box in its corner.
  card_kit::DrawTextBoxStrip(
      a, {L::kTextBoxSource.x, L::kTextBoxSource.y, L::kTable.w, card_sheet::kTextBoxStripHeight});
  DrawShoe(a);

  DrawOutlinedText(a, "BACCARAT", 330, 30, 30, Align::kCentre);
  DrawOutlinedText(a, "BANKER DRAWS BY THE RULES  -  PLAYER DRAWS ON 0 TO 5", 330, 70, 9,
                   Align::kCentre, Face::kSansCondensedBold);
  DrawOutlinedText(a, "BANKER PAYS 19 TO 20  -  TIE PAYS 8 TO 1", 330, 84, 9, Align::kCentre,
                   Face::kSansCondensedBold);

  DrawArea(a, L::kTieArea, L::kTieBand, 0.34, "TIE", "PAYS 8 TO 1");
  DrawArea(a, L::kBankerArea, L::kBankerBand, 0.30, "BANKER", "5% COMMISSION");
  DrawArea(a, L::kPlayerArea, L::kPlayerBand, 0.26, "PLAYER", "PAYS 1 TO 1");

  DrawCardPlace(a, L::kP1, L::kP3);
  DrawCardPlace(a, L::kB1, L::kB3);

  // The chip rack under the chips, and the chips as they look when the
  // balance does not cover them.
  a.canvas.FillPolygon(
      {{2.0, 262}, {50.0, 262}, {124.0, 398}, {124.0, 410}, {74.0, 410}, {2.0, 280}},
      c.felt.At(0.12));
  card_table_felt::DrawDimmedChips(a, L::kButtons);
  card_table_felt::DrawBalancePanel(a, B(L::kBalance));

  card_table_buttons::DrawButtonsOnTable(a, L::kButtons);
  a.canvas.VerticalGradient(B(L::kStatusBand), c.grey, 0.14, 0.02);
  a.canvas.FillRect({L::kStatusBand.x, L::kStatusBand.y, L::kStatusBand.w, 1}, c.gold.At(0.5));
}

void DrawBaccaratSheet(Art& a) {
  DrawSprites(a);
  DrawTablePicture(a);
  card_table_buttons::DrawOpaqueLooks(a, L::kButtons);
}

// The three areas are their bands, not their rectangles.
std::vector<ButtonArea> BaccaratButtonAreas() {
  std::vector<ButtonArea> areas = card_table_buttons::ButtonAreas(L::kButtons);
  for (ButtonArea& area : areas) {
    const L::AreaBand* band = area.id == 10   ? &L::kPlayerBand
                              : area.id == 11 ? &L::kBankerBand
                              : area.id == 12 ? &L::kTieBand
                                              : nullptr;
    if (band) area.holds = [band](double x, double y) { return band->Holds(x, y); };
  }
  return areas;
}

const ResourceRegistrar kRegistered({
    .name = "baccarat",
    .sheet = {.width = L::kSheetWidth,
              .height = L::kSheetHeight,
              .draw = DrawBaccaratSheet,
              .file = L::kSheetFile,
              .scrambled = true,
              .preview = "baccarat_sheet.png"},
    .buttonMap = {.file = L::kButtonMapFile, .areas = BaccaratButtonAreas},
    .sounds = L::kSounds,
});

}  // namespace

}  // namespace resources
