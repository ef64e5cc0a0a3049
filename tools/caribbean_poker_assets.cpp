// The Caribbean Poker table's resources: the felt with the dealer's row, the
// player's place, the ante and bet boxes and the pay table printed on it, the
// shoe, the chip rack and the buttons, over the card tables' art kit (cards,
// backs, chips, status font) and the game's own sprites (buttons, the cards in
// flight, the win box); the button map; the call-outs and the effects.
#include "tools/caribbean_poker_assets.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "tools/card_kit.h"
#include "tools/card_table_buttons.h"
#include "tools/card_table_felt.h"
#include "tools/chip_art.h"
#include "tools/resource_registry.h"

namespace resources {

namespace L = caribbean_poker_layout;
using card_table_felt::DrawOutlinedText;

namespace {

Box B(L::Rect r) { return ToBox(r); }

// The buttons as the table picture shows them: New game shares Surrender's
// place, and that place shows a blank disabled button, whichever of the two
// is to come.
constexpr std::array<L::ButtonLayout, L::kButtons.size() - 1> kTableButtons = [] {
  std::array<L::ButtonLayout, L::kButtons.size() - 1> out{};
  size_t n = 0;
  for (L::ButtonLayout b : L::kButtons) {
    if (b.id == 14) continue;
    if (b.id == 10) b.label = "";
    out[n++] = b;
  }
  return out;
}();

// A card back tilted by `degrees`, centred in the cell, cut from the back
// design's own cell of the sheet; the rest of the cell stays the key colour.
void DrawTiltedBack(Art& a, L::Rect cell, int design, double degrees) {
  const L::Rect back = L::CardBack(design);
  const double t = degrees * M_PI / 180.0, c = std::cos(t), s = std::sin(t);
  const double cx = cell.x + cell.w / 2.0, cy = cell.y + cell.h / 2.0;
  for (int y = cell.y; y < cell.y + cell.h; ++y) {
    for (int x = cell.x; x < cell.x + cell.w; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double u = c * dx + s * dy + back.w / 2.0, v = -s * dx + c * dy + back.h / 2.0;
      if (u < 0 || v < 0 || u >= back.w || v >= back.h) continue;
      const uint8_t p = a.canvas.At(back.x + static_cast<int>(u), back.y + static_cast<int>(v));
      if (p != a.colours.key) a.canvas.Set(x, y, p);
    }
  }
}

// The box shown for a call's win too tall for a pile. The win's text strip
// is laid just under it (its top 83 rows below the box's place), so the
// cell's last rows stay the key colour and the strip never covers the frame.
void DrawWinBox(Art& a) {
  const TableColours& c = a.colours;
  const L::Rect cell = L::kWinBox;
  const int stripTop = L::kWinTextAt.y - 1 - L::kWinBoxAt.y;
  const Box box{cell.x, cell.y, cell.w, stripTop - kWinBoxGap};
  a.canvas.FillRect(B(cell), c.key);
  a.canvas.FillRoundRect(box, 10, c.grey.At(0.08));
  a.canvas.FrameRoundRect(box, 10, 2, c.gold.At(0.7));
  TextStyle style{Face::kSerifBold, 20, c.palette[c.gold.At(0.9)]};
  a.text.DrawCentred(a.canvas, "WINNER", {box.x, box.y + 12, box.w, 30}, style);
  // Each chip keyed onto the box, so that the box shows between them.
  for (int i = 0; i < 3; ++i) {
    card_kit::DrawKeyed(
        a, {box.x + 10 + 30 * i, box.y + 46, card_sheet::kChipWidth, card_sheet::kChipHeight},
        [&](Art& k, Box) { card_kit::DrawChip(k, 0, 0, i == 1 ? 500 : 100); });
  }
}

void DrawSprites(Art& a) {
  card_table_felt::DrawKitSprites(a, L::kSheetWidth, L::kSheetHeight);
  card_kit::DrawTextBoxStrip(
      a, {L::kTextStrip.x, L::kTextStrip.y, L::kTextStripWidth, card_sheet::kTextBoxStripHeight});
  card_table_buttons::DrawKeyedLooks(a, L::kButtons);
  DrawWinBox(a);
  // The cards in flight: the back seen ever flatter as it leaves the shoe.
  static constexpr double kTilt[3] = {78, 47, 17};
  for (int design = 0; design < 2; ++design) {
    for (int frame = 0; frame < 6; frame += 2) {
      DrawTiltedBack(a, L::FlightSprite(design, frame), design, kTilt[frame / 2]);
    }
  }
}

// A printed box of the felt with its label under the pile's place.
void DrawBettingBox(Art& a, L::Rect r, const char* label) {
  const TableColours& c = a.colours;
  const Box box = B(r);
  a.canvas.FrameRoundRect(box, 8, 2, c.gold.At(0.75));
  a.canvas.FrameRoundRect({box.x + 4, box.y + 4, box.w - 8, box.h - 8}, 6, 1, c.gold.At(0.45));
  TextStyle style{Face::kSansCondensedBold, 11, c.palette[c.gold.At(0.8)]};
  a.text.DrawCentred(a.canvas, label, {box.x, box.bottom() - 18, box.w, 12}, style);
}

void DrawPayTable(Art& a) {
  const TableColours& c = a.colours;
  const Box box = B(L::kPayTable);
  a.canvas.FillRoundRect(box, 8, c.felt.At(0.32));
  a.canvas.FrameRoundRect(box, 8, 2, c.gold.At(0.75));
  TextStyle head{Face::kSerifBold, 13, c.palette[c.gold.At(0.9)]};
  a.text.DrawCentred(a.canvas, "BET PAYS", {box.x, box.y + 6, box.w, 16}, head);
  TextStyle line{Face::kSansCondensedBold, 10, c.palette[c.ivory.At(0.9)]};
  int y = box.y + 28;
  for (const L::PayLine& p : L::kPayLines) {
    a.text.Draw(a.canvas, p.hand, box.x + 8, y, line, Align::kLeft);
    a.text.Draw(a.canvas, std::to_string(p.pays) + " to 1", box.right() - 8, y, line,
                Align::kRight);
    y += 14;
  }
  TextStyle note{Face::kSansCondensedBold, 9, c.palette[c.gold.At(0.7)]};
  a.text.DrawCentred(a.canvas, "ANTE PAYS 1 TO 1", {box.x, y + 2, box.w, 11}, note);
  a.text.DrawCentred(a.canvas, "MAXIMUM WIN $50,000", {box.x, y + 14, box.w, 11}, note);
}

void DrawTablePicture(Art& a) {
  const TableColours& c = a.colours;
  const Box felt{10, 8, 620, 452};
  DrawRail(a, {0, 0, L::kTable.w, L::kStatusBand.y}, felt, 40);
  DrawFelt(a, felt, 40);

  card_table_felt::DrawShoeBody(a, B(L::kShoeBody));
  // The dealer's row and the player's fan.
  for (int slot = 0; slot < L::kSlots; ++slot) {
    const L::Point at = L::kCardSlots[slot];
    if (slot < 5) continue;  // the player's fan lies on the bare felt
    a.canvas.FrameRoundRect({at.x - 3, at.y - 3, L::kCardWidth + 6, L::kCardHeight + 6}, 6, 1,
                            c.gold.At(0.5));
  }
  const L::Point fan0 = L::kCardSlots[0];
  DrawOutlinedText(a, "DEALER", 326, 36, 16, Align::kCentre);
  DrawOutlinedText(a, "PLAYER", fan0.x + 70, fan0.y + L::kCardHeight + 6, 14, Align::kCentre);
  DrawOutlinedText(a, "Caribbean Poker", 140, 158, 24, Align::kCentre);
  DrawOutlinedText(a, "DEALER QUALIFIES WITH ACE-KING OR BETTER", 140, 192, 9, Align::kCentre,
                   Face::kSansCondensedBold);
  DrawOutlinedText(a, "BET IS TWICE THE ANTE", 140, 206, 9, Align::kCentre,
                   Face::kSansCondensedBold);

  DrawBettingBox(a, L::kAnteBox, "ANTE");
  DrawBettingBox(a, L::kBetBox, "BET");
  DrawPayTable(a);

  // The chip rack: the chips a balance cannot cover, dimmed, on a tray.
  a.canvas.ShadeRoundRect({0, 336, 174, 110}, 12, [&](int x, int y) {
    return c.felt.Dithered(0.2 + 0.1 * double(y - 336) / 110, x, y);
  });
  card_table_felt::DrawDimmedChips(a, L::kButtons);
  card_table_felt::DrawBalancePanel(a, B(L::kBalance));

  card_table_buttons::DrawButtonsOnTable(a, kTableButtons);
  a.canvas.VerticalGradient(B(L::kStatusBand), c.grey, 0.14, 0.02);
  a.canvas.FillRect({L::kStatusBand.x, L::kStatusBand.y, L::kStatusBand.w, 1}, c.gold.At(0.5));
}

}  // namespace

void DrawCaribbeanSheet(Art& a) {
  DrawSprites(a);
  DrawTablePicture(a);
  card_table_buttons::DrawOpaqueLooks(a, L::kButtons);
}

std::vector<ButtonArea> CaribbeanButtonAreas() {
  // Surrender's place is New game's as well; the game tells them apart.
  std::vector<ButtonArea> areas = card_table_buttons::ButtonAreas(L::kButtons);
  std::erase_if(areas, [](const ButtonArea& area) { return area.id == 14; });
  return areas;
}

namespace {

const ResourceRegistrar kRegistered({
    .name = "caribbean_poker",
    .sheet = {.width = L::kSheetWidth,
              .height = L::kSheetHeight,
              .draw = DrawCaribbeanSheet,
              .file = L::kSheetPath,
              .scrambled = true,
              .preview = "caribbean_poker_sheet.png"},
    .buttonMap = {.file = L::kButtonMapPath, .areas = CaribbeanButtonAreas},
    .sounds = L::kSounds,
});

}  // namespace

}  // namespace resources
