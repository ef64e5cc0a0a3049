// Black Jack's resources: the sheet (the half-moon table with its printed
// arcs, the shoe, the dealer's tray, the betting circle and the chip rack;
// the card art kit's faces, chips and font; the hand marker, the buttons),
// the button map, and the table's call-outs.
#include "tools/black_jack_assets.h"

#include <cmath>
#include <string>

#include "games/black_jack/black_jack_layout.h"
#include "shell/cards/card_sheet.h"
#include "shell/kits/chip_values.h"
#include "tools/card_art.h"
#include "tools/card_kit.h"
#include "tools/chip_art.h"
#include "tools/resource_registry.h"

namespace resources {

namespace L = black_jack_layout;
namespace S = card_sheet;

namespace {

// The table's edge: an ellipse round a centre above the dealer, the rail
// outside it, the control panel below.
constexpr double kEdgeCx = 320, kEdgeCy = 16, kEdgeRx = 420, kEdgeRy = 372;
constexpr double kRailWidth = 20;
// The printed arcs share one centre far above the table.
constexpr double kArcCx = 320, kArcCy = -300;

double EdgeDistance(int x, int y) {
  const double dx = (x - kEdgeCx) / kEdgeRx, dy = (y - kEdgeCy) / kEdgeRy;
  return std::sqrt(dx * dx + dy * dy);
}

// Text along an arc of the table's centre, each letter upright on its point
// of the arc.
void ArcText(Art& a, const std::string& text, double radius, const TextStyle& style,
             double spacing = 1.0) {
  double width = 0;
  std::vector<double> widths;
  for (char ch : text) {
    const double w = a.text.Measure(std::string(1, ch), style).first * spacing;
    widths.push_back(w);
    width += w;
  }
  double along = -width / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    const double mid = along + widths[i] / 2;
    const double angle = mid / radius;
    const double x = kArcCx + radius * std::sin(angle);
    const double y = kArcCy + radius * std::cos(angle);
    // Every letter's line box centred on the arc, so the letters share a
    // baseline where the arc is flat.
    const int lineHeight = a.text.Measure(std::string(1, text[i]), style).second;
    if (text[i] != ' ') {
      a.text.Draw(a.canvas, std::string(1, text[i]), static_cast<int>(std::lround(x)),
                  static_cast<int>(std::lround(y - lineHeight / 2.0)), style, Align::kCentre);
    }
    along += widths[i];
  }
}

// A thin line along an arc between two x positions.
void ArcLine(Art& a, double radius, double x0, double x1, uint8_t colour) {
  for (double x = x0; x <= x1; x += 0.25) {
    const double y = kArcCy + std::sqrt(radius * radius - (x - kArcCx) * (x - kArcCx));
    a.canvas.Set(static_cast<int>(x), static_cast<int>(y), colour);
  }
}

void DrawFeltAndRail(Art& a) {
  const TableColours& c = a.colours;
  // The control panel first, then the felt and the rail over it.
  a.canvas.ShadeRect({0, 0, 640, 462},
                     [&](int x, int y) { return c.grey.Dithered(0.20 - 0.10 * y / 462.0, x, y); });
  Canvas felt(640, 462, c.key);
  Art feltArt{felt, c, a.text};
  DrawFelt(feltArt, {0, 0, 640, 462}, 0);
  for (int y = 0; y < 462; ++y) {
    for (int x = 0; x < 640; ++x) {
      const double d = EdgeDistance(x, y);
      const double railOuter = 1 + kRailWidth / kEdgeRy;
      if (d <= 1) {
        a.canvas.Set(x, y, felt.At(x, y));
      } else if (d <= railOuter) {
        // Padded leather: lit along its middle, dark at both edges.
        const double t = (d - 1) / (railOuter - 1);
        const double light = 0.25 + 0.55 * std::sin(t * 3.14159);
        a.canvas.Set(x, y, c.rail.Dithered(light, x, y));
      }
    }
  }
  // A gold bead where felt meets rail.
  for (double t = 0; t < 6.2832; t += 0.0008) {
    const int x = static_cast<int>(kEdgeCx + kEdgeRx * std::cos(t));
    const int y = static_cast<int>(kEdgeCy + kEdgeRy * std::sin(t));
    if (y > 0 && y < 462) a.canvas.Set(x, y, c.gold.At(0.55));
  }
}

void DrawPrintedLayout(Art& a) {
  const TableColours& c = a.colours;
  const Rgb gold = c.palette[c.gold.At(0.85)];
  const Rgb paleGold = c.palette[c.gold.At(0.65)];
  ArcText(a, "BLACKJACK PAYS 3 TO 2", 442, {Face::kSerifBold, 19, gold}, 1.08);
  ArcText(a, "DEALER MUST STAND ON ALL 17s", 470, {Face::kSansCondensedBold, 12, paleGold}, 1.12);
  // The insurance band: two gold lines with the words between them.
  ArcLine(a, 506, 196, 444, c.gold.At(0.6));
  ArcLine(a, 524, 190, 450, c.gold.At(0.6));
  ArcText(a, "INSURANCE PAYS 2 TO 1", 515, {Face::kSansCondensedBold, 12, gold}, 1.15);

  // The betting circle: a gold ring on lighter felt.
  const L::Point centre = L::kBettingCircleCentre;
  const double r = L::kBettingCircleRadius;
  a.canvas.ShadeCircle(centre.x, centre.y, r, [&](int x, int y) {
    const double d = std::hypot(x - centre.x, y - centre.y) / r;
    return c.felt.Dithered(0.78 - 0.18 * d, x, y);
  });
  for (double t = 0; t < 6.2832; t += 0.004) {
    for (double w = 0; w < 2; w += 0.5) {
      a.canvas.Set(static_cast<int>(centre.x + (r - w) * std::cos(t)),
                   static_cast<int>(centre.y + (r - w) * std::sin(t)), c.gold.At(0.7));
    }
  }
}

// The shoe at the dealer's right: a dark box with the top card showing its
// back at the mouth the cards leave from.
void DrawShoe(Art& a) {
  const TableColours& c = a.colours;
  const int x = L::kShoe.x, y = L::kShoe.y;
  a.canvas.FillPolygon(
      {{x - 4.0, y + 0.0}, {x + 112.0, y + 0.0}, {x + 112.0, y + 62.0}, {x + 16.0, y + 82.0}},
      c.grey.At(0.05));
  a.canvas.FillPolygon(
      {{x + 2.0, y + 0.0}, {x + 106.0, y + 0.0}, {x + 106.0, y + 56.0}, {x + 18.0, y + 74.0}},
      c.grey.At(0.16));
  card_kit::DrawKeyed(a, {x + 8, y + 2, S::kCardWidth, 40},
                      [&](Art& k, Box) { card_kit::DrawCardBack(k, 0, -33, 1); });
  a.canvas.FillRect({x + 4, y + 40, 62, 3}, c.grey.At(0.02));
  TextStyle label{Face::kSansCondensedBold, 10, c.palette[c.gold.At(0.7)]};
  a.text.Draw(a.canvas, "SHOE", x + 84, y + 30, label, Align::kCentre);
}

// The dealer's chip tray along the top edge: columns of chips seen edge-on.
void DrawTray(Art& a) {
  const TableColours& c = a.colours;
  const Box tray{112, 0, 168, 30};
  a.canvas.FillRoundRect({tray.x - 3, tray.y - 6, tray.w + 6, tray.h + 9}, 6, c.grey.At(0.04));
  a.canvas.FillRect(tray, c.grey.At(0.12));
  static constexpr double kValues[] = {500, 100, 25, 5, 1, 1, 5, 25};
  const int column = tray.w / 8;
  for (int i = 0; i < 8; ++i) {
    const int cx = tray.x + i * column + 2;
    for (int k = 0; k < 5; ++k) {
      card_kit::DrawKeyed(a, {cx, tray.y + 2 + 5 * k, column - 4, 5},
                          [&](Art& e, Box cell) { card_kit::DrawChipEdge(e, cell, kValues[i]); });
    }
  }
  TextStyle label{Face::kSansCondensedBold, 9, c.palette[c.gold.At(0.6)]};
  a.text.Draw(a.canvas, "DEALER", tray.x + tray.w / 2, tray.bottom() + 6, label, Align::kCentre);
}

void DrawDiscardHolder(Art& a) {
  const TableColours& c = a.colours;
  const Box holder{L::kDiscard.x - 4, L::kDiscard.y - 4, S::kCardWidth + 8, S::kCardHeight + 8};
  a.canvas.FrameRoundRect(holder, 5, 2, c.grey.At(0.1));
  a.canvas.FrameRoundRect({holder.x + 2, holder.y + 2, holder.w - 4, holder.h - 4}, 4, 1,
                          c.gold.At(0.45));
}

void DrawPanel(Art& a) {
  const TableColours& c = a.colours;
  TextStyle label{Face::kSansCondensedBold, 10, c.palette[c.gold.At(0.7)]};
  // The chip rack: dimmed chips in a dark tray, lit by the game when they
  // can be bet.
  const Box first = ToBox(L::ChipButton(0)), last = ToBox(L::ChipButton(4));
  const Box rack{first.x - 6, first.y - 5, last.right() - first.x + 12, first.h + 10};
  a.canvas.FillRoundRect(rack, 8, c.grey.At(0.05));
  a.canvas.FrameRoundRect(rack, 8, 1, c.gold.At(0.4));
  for (int i = 0; i < S::kChipCount; ++i) {
    const Box spot = ToBox(L::ChipButton(i));
    card_kit::DrawKeyed(a, spot, [&](Art& k, Box) {
      card_kit::DrawChip(k, 0, 0, chips::kChipValues[i], card_kit::ChipShade::kTable);
    });
  }
  a.text.Draw(a.canvas, "CHIPS", rack.x + rack.w / 2, rack.y - 13, label, Align::kCentre);
  // The balance, bottom left.
  const Box balance = ToBox(L::kBalance);
  a.canvas.FillRoundRect({balance.x - 4, balance.y - 2, balance.w + 8, balance.h + 4}, 4,
                         c.grey.At(0.02));
  a.canvas.FrameRoundRect({balance.x - 4, balance.y - 2, balance.w + 8, balance.h + 4}, 4, 1,
                          c.gold.At(0.4));
  a.text.Draw(a.canvas, "BALANCE", balance.x, balance.y - 15, label);
  // The status band along the bottom.
  a.canvas.VerticalGradient({0, 462, 640, 18}, c.grey, 0.14, 0.02);
  a.canvas.FillRect({0, 462, 640, 1}, c.gold.At(0.5));
}

void DrawTablePicture(Art& a) {
  DrawFeltAndRail(a);
  DrawPrintedLayout(a);
  DrawShoe(a);
  DrawTray(a);
  DrawDiscardHolder(a);
  DrawPanel(a);
}

// The marker: a gold arrow pointing down at the hand in play, its shine
// turning through eight frames.
void DrawHandMarker(Art& a, int frame) {
  const TableColours& c = a.colours;
  const L::Rect r = L::MarkerFrame(frame);
  a.canvas.FillRect({r.x, r.y, r.w, r.h}, c.key);
  const double x = r.x, y = r.y;
  const double shine = 0.5 + 0.45 * std::cos(frame * 3.14159 / 4);
  // clang-format off
  a.canvas.FillPolygon({{x + 5, y + 1}, {x + 14, y + 1}, {x + 14, y + 9}, {x + 18, y + 9},
                        {x + 9.5, y + 18}, {x + 1, y + 9}, {x + 5, y + 9}},
                       c.gold.At(0.3));
  a.canvas.FillPolygon({{x + 6, y + 2}, {x + 13, y + 2}, {x + 13, y + 10}, {x + 16, y + 10},
                        {x + 9.5, y + 16.5}, {x + 3, y + 10}, {x + 6, y + 10}},
                       c.gold.At(shine));
  // clang-format on
  a.canvas.Set(r.x, r.y, c.key);
}

void DrawSprites(Art& a) {
  const TableColours& c = a.colours;
  a.canvas.FillRect({0, L::kTable.h, L::kSheetWidth, L::kSheetHeight - L::kTable.h}, c.key);
  a.canvas.FillRect({L::kTable.w, 0, L::kSheetWidth - L::kTable.w, L::kTable.h}, c.key);
  card_kit::DrawFacesBySuitValue(a);
  card_kit::DrawCardBack(a, L::kCardBack.x, L::kCardBack.y, 1);
  card_kit::DrawChipSprites(a);
  card_kit::DrawStatusFont(a, c.palette[c.yellow.At(1.0)]);
  card_kit::DrawTextBoxStrip(a, {L::kTextBoxSource.x, L::kTextBoxSource.y,
                                 S::TextBoxStripWidth(L::kTextBoxChars), S::kTextBoxStripHeight});
  DrawMeter(a, ToBox(L::kMeterSprite));
  for (int k = 0; k < L::kMarkerFrames; ++k) DrawHandMarker(a, k);
  for (const L::ButtonLayout& b : L::kButtons) {
    if (b.kind == L::kHotSpot) continue;
    if (b.id >= 4 && b.id <= 8) continue;  // the chips are the kit's
    for (int look = 0; look < 3; ++look) {
      const L::Point at = b.look[look];
      if (at.x < 0) continue;
      if (b.id == 16 && look == 0) continue;  // Split's disabled look
      card_kit::DrawButtonLook(a, {at.x, at.y, b.scene.w, b.scene.h}, b.label,
                               static_cast<ButtonLook>(look));
    }
  }
}

}  // namespace

void DrawBlackJackSheet(Art& a) {
  DrawSprites(a);
  DrawTablePicture(a);
}

std::vector<ButtonArea> BlackJackButtonAreas() {
  std::vector<ButtonArea> areas;
  for (const L::ButtonLayout& b : L::kButtons) {
    // New game shares Split's place: the map holds Split's id there.
    if (b.id == 16) continue;
    const bool round = (b.id >= 4 && b.id <= 8) || b.id == 14;
    areas.push_back({b.id, ToBox(b.scene), round});
  }
  return areas;
}

namespace {

const ResourceRegistrar kRegistered({
    .name = "black_jack",
    .sheet = {.width = L::kSheetWidth,
              .height = L::kSheetHeight,
              .draw = DrawBlackJackSheet,
              .file = L::kSheetFile,
              .scrambled = true,
              .preview = "black_jack_sheet.png"},
    .buttonMap = {.file = L::kButtonMapFile, .areas = BlackJackButtonAreas},
    .sounds = L::kSounds,
});

}  // namespace

}  // namespace resources
