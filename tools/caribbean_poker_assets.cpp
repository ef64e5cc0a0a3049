// The Caribbean Poker table's resources: the felt with the dealer's row, the
// player's place, the ante and bet boxes and the pay table printed on it, the
// shoe, the chip rack and the buttons, over the card tables' art kit (cards,
// backs, chips, status font) and the game's own sprites (buttons, the cards in
// flight, the win box); the button map; the call-outs and the effects.
#include "tools/caribbean_poker_assets.h"

#include <cmath>
#include <string>

#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "tools/card_art.h"
#include "tools/card_kit.h"
#include "tools/chip_art.h"
#include "tools/resource_registry.h"
#include "shell/kits/chip_values.h"

namespace resources {

namespace L = caribbean_poker_layout;

namespace {

Box B(L::Rect r) { return ToBox(r); }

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

// A button look drawn onto the table picture: its keyed corners show the felt.
void DrawButtonOnTable(Art& a, Box at, const std::string& label, ButtonLook look) {
  Canvas cell(at.w, at.h, a.colours.key);
  Art cellArt{cell, a.colours, a.text};
  card_kit::DrawButtonLook(cellArt, {0, 0, at.w, at.h}, label, look);
  a.canvas.Copy(cell, {0, 0, at.w, at.h}, at.x, at.y, a.colours.key);
}

// The keyed looks of the small buttons.
void DrawButtonSprites(Art& a) {
  for (const L::ButtonLayout& b : L::kButtons) {
    if (b.kind != L::kKeyed || (b.id >= 4 && b.id <= 8)) continue;
    for (int look = 1; look < 3; ++look) {
      const L::Point at = b.look[look];
      if (at.x < 0) continue;
      card_kit::DrawButtonLook(a, {at.x, at.y, b.scene.w, b.scene.h}, b.label,
                               static_cast<ButtonLook>(look));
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
    card_kit::DrawKeyed(a, {box.x + 10 + 30 * i, box.y + 46, card_sheet::kChipWidth, card_sheet::kChipHeight},
                        [&](Art& k, Box) { card_kit::DrawChip(k, 0, 0, i == 1 ? 500 : 100); });
  }
}

void DrawSprites(Art& a) {
  const TableColours& c = a.colours;
  a.canvas.FillRect({0, L::kTable.h, L::kSheetWidth, L::kSheetHeight - L::kTable.h}, c.key);
  a.canvas.FillRect({L::kTable.w, 0, L::kSheetWidth - L::kTable.w, L::kTable.h}, c.key);
  card_kit::DrawStatusFont(a, c.palette[c.yellow.At(1.0)]);
  card_kit::DrawChipSprites(a);
  card_kit::DrawFacesByCode(a);
  card_kit::DrawBacks(a);
  DrawMeter(a, {342, 510, 40, 7});
  card_kit::DrawTextBoxStrip(a, {L::kTextStrip.x, L::kTextStrip.y, L::kTextStripWidth,
                                 card_sheet::kTextBoxStripHeight});
  DrawButtonSprites(a);
  DrawWinBox(a);
  // The cards in flight: the back seen ever flatter as it leaves the shoe.
  static constexpr double kTilt[3] = {78, 47, 17};
  for (int design = 0; design < 2; ++design) {
    for (int frame = 0; frame < 6; frame += 2) {
      DrawTiltedBack(a, L::FlightSprite(design, frame), design, kTilt[frame / 2]);
    }
  }
}

void DrawOutlinedText(Art& a, const std::string& text, int x, int y, int size, Align align,
                      Face face = Face::kSerifBold) {
  const TableColours& c = a.colours;
  TextStyle style{face, size, c.palette[c.felt.At(0.15)]};
  a.text.Draw(a.canvas, text, x + 1, y + 1, style, align);
  style.colour = c.palette[c.gold.At(0.85)];
  a.text.Draw(a.canvas, text, x, y, style, align);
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
    a.text.Draw(a.canvas, std::to_string(p.pays) + " to 1", box.right() - 8, y, line, Align::kRight);
    y += 14;
  }
  TextStyle note{Face::kSansCondensedBold, 9, c.palette[c.gold.At(0.7)]};
  a.text.DrawCentred(a.canvas, "ANTE PAYS 1 TO 1", {box.x, y + 2, box.w, 11}, note);
  a.text.DrawCentred(a.canvas, "MAXIMUM WIN $50,000", {box.x, y + 14, box.w, 11}, note);
}

void DrawShoe(Art& a) {
  const TableColours& c = a.colours;
  const Box body = B(L::kShoeBody);
  a.canvas.FillRoundRect({body.x + 3, body.y + 4, body.w, body.h}, 10, c.felt.At(0.08));
  a.canvas.ShadeRoundRect(body, 10, [&](int x, int y) {
    return c.rail.Dithered(0.25 + 0.4 * double(y - body.y) / body.h, x, y);
  });
  a.canvas.FrameRoundRect(body, 10, 2, c.gold.At(0.5));
  a.canvas.FillRoundRect({body.x + 10, body.y + 8, body.w - 20, body.h - 16}, 6, c.grey.At(0.05));
}

void DrawTablePicture(Art& a) {
  const TableColours& c = a.colours;
  const Box felt{10, 8, 620, 452};
  DrawRail(a, {0, 0, L::kTable.w, L::kStatusBand.y}, felt, 40);
  DrawFelt(a, felt, 40);

  DrawShoe(a);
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
  DrawOutlinedText(a, "BET IS TWICE THE ANTE", 140, 206, 9, Align::kCentre, Face::kSansCondensedBold);

  DrawBettingBox(a, L::kAnteBox, "ANTE");
  DrawBettingBox(a, L::kBetBox, "BET");
  DrawPayTable(a);

  // The chip rack: the chips a balance cannot cover, dimmed, on a tray.
  a.canvas.ShadeRoundRect({0, 336, 174, 110}, 12, [&](int x, int y) {
    return c.felt.Dithered(0.2 + 0.1 * double(y - 336) / 110, x, y);
  });
  for (const L::ButtonLayout& b : L::kButtons) {
    if (b.id < 4 || b.id > 8) continue;
    Canvas chip(L::kChipWidth, L::kChipHeight);
    Art chipArt{chip, c, a.text};
    card_kit::DrawChip(chipArt, 0, 0, chips::kChipValues[b.id - 4], card_kit::ChipShade::kTable);
    a.canvas.Copy(chip, {0, 0, L::kChipWidth, L::kChipHeight}, b.scene.x, b.scene.y, c.key);
  }
  // The balance panel.
  const Box balance = B(L::kBalance);
  a.canvas.FillRoundRect({balance.x - 4, balance.y - 3, balance.w + 8, balance.h + 6}, 5, c.grey.At(0.06));
  a.canvas.FrameRoundRect({balance.x - 4, balance.y - 3, balance.w + 8, balance.h + 6}, 5, 1, c.gold.At(0.4));

  // The buttons as they look when they cannot be pressed, and the small
  // ones as they always look.
  for (const L::ButtonLayout& b : L::kButtons) {
    if (b.kind == L::kOpaque && b.id != L::kButtons[13].id) {
      const std::string label = b.id == 10 ? "" : b.label;
      DrawButtonOnTable(a, B(b.scene), label, ButtonLook::kDisabled);
    } else if (b.kind == L::kKeyed && b.look[1].x < 0 && b.id != 4) {
      if (b.id >= 4 && b.id <= 8) continue;
      DrawButtonOnTable(a, B(b.scene), b.label, ButtonLook::kEnabled);
    }
  }
  a.canvas.VerticalGradient(B(L::kStatusBand), c.grey, 0.14, 0.02);
  a.canvas.FillRect({L::kStatusBand.x, L::kStatusBand.y, L::kStatusBand.w, 1}, c.gold.At(0.5));
}

// The looks of the buttons drawn opaque: each over the felt of its place, so
// its round corners show the table.
void DrawOpaqueButtonLooks(Art& a) {
  for (const L::ButtonLayout& b : L::kButtons) {
    if (b.kind != L::kOpaque) continue;
    for (int look = 1; look < 3; ++look) {
      const L::Point at = b.look[look];
      if (at.x < 0) continue;
      const Box cell{at.x, at.y, b.scene.w, b.scene.h};
      a.canvas.Copy(a.canvas, B(b.scene), cell.x, cell.y);
      DrawButtonOnTable(a, cell, b.label, static_cast<ButtonLook>(look));
    }
  }
}

}  // namespace

void DrawCaribbeanSheet(Art& a) {
  DrawSprites(a);
  DrawTablePicture(a);
  DrawOpaqueButtonLooks(a);
}

std::vector<ButtonArea> CaribbeanButtonAreas() {
  std::vector<ButtonArea> areas;
  for (const L::ButtonLayout& b : L::kButtons) {
    // Surrender's place is New game's as well; the game tells them apart.
    if (b.id == 14) continue;
    areas.push_back({b.id, B(b.scene), b.id >= 4 && b.id <= 8});
  }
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
