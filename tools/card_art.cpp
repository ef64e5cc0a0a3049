#include "tools/card_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "shell/cards/card_sheet.h"
#include "tools/court_art.h"
#include "tools/fine_canvas.h"
#include "tools/suit_shapes.h"

namespace resources::card_kit {

namespace {

namespace S = card_sheet;

constexpr int kW = S::kCardWidth;
constexpr int kH = S::kCardHeight;
constexpr double kCorner = 4.5;

Rgb Colour(const TableColours& c, uint8_t index) { return c.palette[index]; }
Rgb White(const TableColours& c) { return Colour(c, c.grey.At(1.0)); }
Rgb Ink(const TableColours& c, int suit) {
  return IsRedSuit(suit) ? Colour(c, c.red.At(0.5)) : Colour(c, c.grey.At(0.03));
}

const char* RankText(int value) {
  static const char* kRanks[] = {"?", "A", "2", "3",  "4", "5", "6",
                                 "7", "8", "9", "10", "J", "Q", "K"};
  return value >= 1 && value <= 13 ? kRanks[value] : "?";
}

// The white card with its thin grey edge.
void Blank(FineCanvas& f, const TableColours& c) {
  f.FillRoundRect(0, 0, kW, kH, kCorner, Colour(c, c.grey.At(0.6)));
  f.FillRoundRect(0.9, 0.9, kW - 1.8, kH - 1.8, kCorner - 0.9, White(c));
}

// The corner index's small suit under the rank, at the top left and turned
// at the bottom right.
constexpr double kIndexX = 6.5;
constexpr double kIndexSuitY = 18.0;
constexpr double kIndexSuitHeight = 7.0;

void IndexSuits(FineCanvas& f, int suit, Rgb ink) {
  FillSuit(f, suit, kIndexX, kIndexSuitY, kIndexSuitHeight, ink);
  FillSuit(f, suit, kW - kIndexX, kH - kIndexSuitY, kIndexSuitHeight, ink, true);
}

// The rank of the corner index: drawn at the top left, and turned round at
// the bottom right through a scratch picture whose white is left out.
void IndexRanks(Art& a, int x, int y, const std::string& rank, Rgb ink) {
  const TableColours& c = a.colours;
  const uint8_t white = c.grey.At(1.0);
  constexpr int kBoxW = 13, kBoxH = 12;
  Canvas box(kBoxW, kBoxH, white);
  const TextStyle style{Face::kSansCondensedBold, rank.size() > 1 ? 10 : 11, ink};
  if (rank.size() > 1) {
    // "10" set tight, so it fits the narrow corner as printed indices do.
    a.text.DrawInkCentred(box, "1", kIndexX - 2.5, 5.5, style);
    a.text.DrawInkCentred(box, "0", kIndexX + 1.7, 5.5, style);
  } else {
    a.text.DrawInkCentred(box, rank, kIndexX, 5.5, style);
  }
  a.canvas.Copy(box, {0, 0, kBoxW, kBoxH}, x, y + 2, white);
  a.canvas.Copy(box, {0, 0, kBoxW, kBoxH}, x + kW - kBoxW, y + kH - 2 - kBoxH, white, true);
}

// Pip places: column 0 left, 1 centre, 2 right; row as a fraction of the
// way from the top pip row to the bottom one.
struct Pip {
  int column;
  double row;
};

const std::vector<Pip>& PipLayout(int value) {
  static const std::vector<Pip> kLayouts[11] = {
      {},
      {{1, 0.5}},
      {{1, 0}, {1, 1}},
      {{1, 0}, {1, 0.5}, {1, 1}},
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}},
      // clang-format off
      {{0, 0}, {2, 0}, {0, 1 / 3.0}, {2, 1 / 3.0}, {1, 0.5}, {0, 2 / 3.0}, {2, 2 / 3.0}, {0, 1}, {2, 1}},
      {{0, 0}, {2, 0}, {1, 1 / 6.0}, {0, 1 / 3.0}, {2, 1 / 3.0}, {0, 2 / 3.0}, {2, 2 / 3.0}, {1, 5 / 6.0}, {0, 1},
       {2, 1}},
      // clang-format on
  };
  return kLayouts[value >= 1 && value <= 10 ? value : 0];
}

constexpr double kPipColumn[3] = {17.0, kW / 2.0, kW - 17.0};
constexpr double kPipTop = 13.0, kPipBottom = kH - 13.0;
constexpr double kPipHeight = 10.0;

void Pips(FineCanvas& f, int suit, int value, Rgb ink) {
  // Diamonds are narrow; a little taller they weigh as much as the others.
  const double height = suit == DIAMOND ? kPipHeight * 1.12 : kPipHeight;
  for (const Pip& p : PipLayout(value)) {
    const double y = kPipTop + (kPipBottom - kPipTop) * p.row;
    FillSuit(f, suit, kPipColumn[p.column], y, height, ink, p.row > 0.5);
  }
}

// The ace: one large pip; the ace of spades larger still, with a white
// line inside its edge and a small ornament in its middle.
void AcePip(FineCanvas& f, const TableColours& c, int suit, Rgb ink) {
  const double cx = kW / 2.0, cy = kH / 2.0;
  if (suit != SPADE) {
    FillSuit(f, suit, cx, cy, 22, ink);
    return;
  }
  FillSuit(f, suit, cx, cy, 31, ink);
  // The white line: the band between two smaller copies of the blade.
  const double hh = 15.5, hw = hh * SuitAspect(suit);
  const auto inScaled = [&](double u, double v, double scale) {
    return InSuit(suit, u / scale, v / scale + 0.02);
  };
  f.FillShape(
      cx - hw, cy - hh, cx + hw, cy + hh,
      [&](double x, double y) {
        const double u = (x - cx) / hw, v = (y - cy) / hh;
        return v < 0.3 && inScaled(u, v, 0.86) && !inScaled(u, v, 0.79);
      },
      White(c));
  f.FillEllipse(cx, cy - 1.5, 2.4, 2.4, Colour(c, c.gold.At(0.7)));
  f.FillEllipse(cx, cy - 1.5, 1.1, 1.1, Colour(c, c.red.At(0.5)));
}

}  // namespace

void DrawCardFace(Art& a, int x, int y, int suit, int value) {
  const TableColours& c = a.colours;
  a.canvas.FillRect({x, y, kW, kH}, c.key);
  const Rgb ink = Ink(c, suit);
  FineCanvas f(kW, kH);
  Blank(f, c);
  IndexSuits(f, suit, ink);
  if (value == 1) AcePip(f, c, suit, ink);
  else if (value >= 11)
    // The panel's frame runs along pixel centres, so it prints as sharp lines.
    DrawCourtPicture(f, c, {12.5, 5.5, kW - 25.0, kH - 11.0}, suit, value);
  else Pips(f, suit, value, ink);
  f.Resolve(a.canvas, c.palette, x, y);
  IndexRanks(a, x, y, RankText(value), ink);
}

void DrawJoker(Art& a, int x, int y) {
  const TableColours& c = a.colours;
  a.canvas.FillRect({x, y, kW, kH}, c.key);
  FineCanvas f(kW, kH);
  Blank(f, c);
  DrawJesterPicture(f, c, {10.5, 8.5, kW - 21.0, kH - 17.0});
  f.Resolve(a.canvas, c.palette, x, y);
  // "JOKER" read down the corners, as printed jokers carry it.
  const Rgb ink = Ink(c, HEART);
  const uint8_t white = c.grey.At(1.0);
  constexpr int kBoxW = 9, kBoxH = 40;
  Canvas box(kBoxW, kBoxH, white);
  const TextStyle style{Face::kSansCondensedBold, 7, ink};
  const char* letters[] = {"J", "O", "K", "E", "R"};
  for (int i = 0; i < 5; ++i) a.text.DrawInkCentred(box, letters[i], 4.5, 4.0 + 7.5 * i, style);
  a.canvas.Copy(box, {0, 0, kBoxW, kBoxH}, x + 2, y + 3, white);
  a.canvas.Copy(box, {0, 0, kBoxW, kBoxH}, x + kW - 2 - kBoxW, y + kH - 3 - kBoxH, white, true);
}

namespace {

// A back's inner panel: the design's pattern inside a white margin, with a
// thin white line round it.
struct BackLook {
  Ramp ramp;
  double dark, light;
};

void BackPanel(Art& a, int x, int y, const BackLook& look, int design) {
  const TableColours& c = a.colours;
  const Box panel{x + 4, y + 4, kW - 8, kH - 8};
  a.canvas.ShadeRoundRect(panel, 2, [&](int px, int py) {
    const int u = px - panel.x, v = py - panel.y;
    if (design == 0) {
      // Fine diamonds: two families of diagonals two pixels apart.
      const int d1 = (u + v) % 6, d2 = (u - v + 600) % 6;
      if (d1 == 0 || d2 == 0) return look.ramp.At(look.light);
      if ((d1 == 3 && d2 == 3)) return look.ramp.At(look.light * 0.9);
      return look.ramp.At(look.dark);
    }
    // Rings on a square grid, linked by fine lines.
    const int gu = (u + 2) % 8 - 4, gv = (v + 2) % 8 - 4;
    const int r2 = gu * gu + gv * gv;
    if (r2 >= 6 && r2 <= 10) return look.ramp.At(look.light);
    if (r2 <= 1) return look.ramp.At(look.light * 0.85);
    if (gu == -4 || gv == -4) return look.ramp.At((look.dark + look.light) / 2);
    return look.ramp.At(look.dark);
  });
  a.canvas.FrameRect({panel.x + 2, panel.y + 2, panel.w - 4, panel.h - 4}, 1, c.grey.At(1.0));
}

}  // namespace

void DrawCardBack(Art& a, int x, int y, int design) {
  const TableColours& c = a.colours;
  a.canvas.FillRect({x, y, kW, kH}, c.key);
  FineCanvas f(kW, kH);
  Blank(f, c);
  f.Resolve(a.canvas, c.palette, x, y);
  if (design == 0) {
    BackPanel(a, x, y, {c.red, 0.38, 0.92}, 0);
    return;
  }
  BackPanel(a, x, y, {c.blue, 0.32, 0.88}, 1);
  // A gold medallion in the middle of the blue design.
  FineCanvas m(kW, kH);
  const double cx = kW / 2.0, cy = kH / 2.0;
  m.FillEllipse(cx, cy, 10.5, 14.5, White(c));
  m.FillEllipse(cx, cy, 9.3, 13.3, Colour(c, c.gold.At(0.55)));
  m.FillEllipse(cx, cy, 7.8, 11.8, Colour(c, c.blue.At(0.3)));
  Points star;
  for (int i = 0; i < 16; ++i) {
    const double angle = i * 3.14159265358979 / 8, r = i % 2 == 0 ? 9.5 : 3.8;
    star.push_back({cx + std::sin(angle) * r * 0.68, cy - std::cos(angle) * r});
  }
  m.FillPolygon(star, Colour(c, c.gold.At(0.8)));
  m.FillEllipse(cx, cy, 2.2, 2.2, White(c));
  m.Resolve(a.canvas, c.palette, x, y);
}

void DrawFacesByCode(Art& a) {
  for (int code = 0; code < S::kJokerCode; ++code) {
    const S::Rect r = S::FaceOfCode(code);
    DrawCardFace(a, r.x, r.y, S::SuitOfCode(code), S::ValueOfCode(code));
  }
  DrawJoker(a, S::kJoker.x, S::kJoker.y);
}

void DrawFacesBySuitValue(Art& a) {
  for (int suit = DIAMOND; suit <= SPADE; ++suit)
    for (int value = 1; value <= 13; ++value) {
      const S::Rect r = S::FaceOfSuitValue(suit, value);
      DrawCardFace(a, r.x, r.y, suit, value);
    }
}

void DrawBacks(Art& a) {
  for (int design = 0; design < S::kBackDesigns; ++design)
    DrawCardBack(a, S::kBack[design].x, S::kBack[design].y, design);
}

}  // namespace resources::card_kit
