#include "tools/court_art.h"

#include <cmath>

#include "tools/suit_shapes.h"

namespace resources::card_kit {

namespace {

constexpr double kOutline = 0.7;

// The colours of printed court cards.
struct CourtColours {
  Rgb ink, red, blue, yellow, skin, white, line, grey;
};

CourtColours MakeCourtColours(const TableColours& c, int suit) {
  return {IsRedSuit(suit) ? c.palette[c.red.At(0.5)] : c.palette[c.grey.At(0.03)],
          c.palette[c.red.At(0.5)],
          c.palette[c.blue.At(0.45)],
          c.palette[c.yellow.At(0.9)],
          Rgb{255, 212, 170},
          c.palette[c.grey.At(1.0)],
          c.palette[c.grey.At(0.05)],
          c.palette[c.grey.At(0.75)]};
}

// Draws in the panel's own coordinates, each shape filled and outlined.
struct Pen {
  FineCanvas& f;
  double ox, oy;
  Rgb line;

  Points At(const Points& local) const {
    Points out;
    for (auto [x, y] : local) out.push_back({ox + x, oy + y});
    return out;
  }
  void Shape(const Points& local, Rgb fill) const {
    const Points p = At(local);
    f.FillPolygon(p, fill);
    f.StrokePolyline(p, kOutline, line, true);
  }
  void Fill(const Points& local, Rgb fill) const { f.FillPolygon(At(local), fill); }
  void Oval(double cx, double cy, double rx, double ry, Rgb fill, bool outlined = true) const {
    if (outlined) f.FillEllipse(ox + cx, oy + cy, rx + kOutline / 2, ry + kOutline / 2, line);
    f.FillEllipse(ox + cx, oy + cy, rx - (outlined ? kOutline / 2 : 0),
                  ry - (outlined ? kOutline / 2 : 0), fill);
  }
  void Stroke(const Points& local, double width, Rgb colour) const {
    f.StrokePolyline(At(local), width, colour);
  }
  void Suit(int suit, double cx, double cy, double height, Rgb colour) const {
    FillSuit(f, suit, ox + cx, oy + cy, height, colour);
  }
};

// The robe's three colours by suit, so the four kings (queens, jacks)
// differ while each wears the red, blue and yellow of printed courts.
struct Robes {
  Rgb main, second, third;
};

Robes RobeColours(const CourtColours& k, int suit) {
  switch (suit) {
    case 0: return {k.red, k.blue, k.yellow};   // diamonds
    case 1: return {k.red, k.yellow, k.blue};   // hearts
    case 2: return {k.blue, k.red, k.yellow};   // clubs
    default: return {k.blue, k.yellow, k.red};  // spades
  }
}

// Shoulders and robe, cut by the panel's middle line at y = h.
void Robe(const Pen& p, const CourtColours& k, double w, double h, double cx, Robes r, int value) {
  p.Shape(
      {{0.8, h}, {1.8, 22.5}, {cx - 5.5, 18.2}, {cx + 5.5, 18.2}, {w - 1.8, 22.5}, {w - 0.8, h}},
      r.main);
  // The front panel in the second colour, trimmed with yellow.
  p.Shape({{cx - 3.6, 19.5}, {cx + 3.6, 19.5}, {cx + 4.6, h}, {cx - 4.6, h}}, r.second);
  const Rgb trim = r.second == k.yellow ? k.line : k.yellow;
  p.Stroke({{cx - 3.6, 19.5}, {cx - 4.6, h}}, 1.0, trim);
  p.Stroke({{cx + 3.6, 19.5}, {cx + 4.6, h}}, 1.0, trim);
  // A pattern of marks in the third colour on the robe's sides.
  for (int row = 0; row < 3; ++row)
    for (int side = -1; side <= 1; side += 2) {
      const double mx = cx + side * (8.3 + row * 0.8), my = 23.0 + row * 3.2;
      if (value == 13) p.Oval(mx, my, 1.1, 1.1, r.third, false);
      else p.Fill({{mx, my - 1.3}, {mx + 1.1, my}, {mx, my + 1.3}, {mx - 1.1, my}}, r.third);
    }
  // The collar.
  // clang-format off
  p.Shape({{cx - 6.2, 18.6}, {cx, 21.6}, {cx + 6.2, 18.6}, {cx + 4.5, 17.0}, {cx, 18.6}, {cx - 4.5, 17.0}},
          value == 12 ? k.white : k.yellow);
  // clang-format on
}

// Eyes and mouth sit on pixel centres (the panel's corner lies on one), so
// they print as sharp dots rather than grey smudges.
void Face(const Pen& p, const CourtColours& k, double cx, double cy, bool smile) {
  p.Oval(cx, cy, 3.9, 4.6, k.skin);
  const double eyes = std::round(cy - 0.6);
  p.Oval(cx - 2.0, eyes, 0.62, 0.62, k.line, false);
  p.Oval(cx + 2.0, eyes, 0.62, 0.62, k.line, false);
  p.Stroke({{cx, eyes + 0.6}, {cx, eyes + 1.6}}, 0.6, k.line);
  if (smile) p.Stroke({{cx - 1.0, eyes + 3.0}, {cx + 1.0, eyes + 3.0}}, 0.8, k.red);
}

// A hand holding something at (x, y), with the sleeve's yellow cuff.
void Hand(const Pen& p, const CourtColours& k, double x, double y) {
  p.Oval(x - 1.6, y + 0.6, 1.2, 1.6, k.yellow);
  p.Oval(x, y, 1.6, 1.4, k.skin);
}

void King(const Pen& p, const CourtColours& k, double w, double h, int suit) {
  const double cx = w / 2 + 1.0, cy = 11.5;
  const Robes robes = RobeColours(k, suit);
  Robe(p, k, w, h, cx, robes, 13);
  // Hair, face, beard and crown.
  p.Shape({{cx - 4.8, 8.0}, {cx + 4.8, 8.0}, {cx + 5.4, 15.0}, {cx - 5.4, 15.0}}, k.yellow);
  Face(p, k, cx, cy, false);
  // clang-format off
  p.Shape({{cx - 4.0, 12.8}, {cx - 1.0, 13.8}, {cx + 1.0, 13.8}, {cx + 4.0, 12.8}, {cx + 2.8, 17.4}, {cx, 19.2},
           {cx - 2.8, 17.4}},
          k.yellow);
  // clang-format on
  p.Stroke({{cx - 1.9, 14.6}, {cx + 1.9, 14.6}}, 0.6, k.line);
  // clang-format off
  p.Shape({{cx - 5.2, 7.6}, {cx - 5.6, 1.6}, {cx - 2.7, 4.4}, {cx, 0.4}, {cx + 2.7, 4.4}, {cx + 5.6, 1.6},
           {cx + 5.2, 7.6}},
          k.yellow);
  // clang-format on
  p.Oval(cx, 5.6, 1.1, 1.1, k.red, false);
  p.Stroke({{cx - 5.1, 7.0}, {cx + 5.1, 7.0}}, 0.9, k.red);
  // The sword, raised from his hand past the shoulder.
  const double hx = cx + 7.0, hy = 25.0, tx = w - 1.8, ty = 3.0;
  p.Stroke({{hx, hy}, {tx, ty}}, 2.3, k.line);
  p.Stroke({{hx + 0.3, hy - 1.0}, {tx - 0.1, ty + 0.4}}, 1.0, k.white);
  p.Stroke({{hx - 2.4, hy - 2.0}, {hx + 2.6, hy + 0.6}}, 1.8, k.line);
  p.Stroke({{hx - 2.0, hy - 1.8}, {hx + 2.2, hy + 0.4}}, 0.8, k.yellow);
  Hand(p, k, hx, hy + 0.6);
}

void Queen(const Pen& p, const CourtColours& k, double w, double h, int suit) {
  const double cx = w / 2 + 1.0, cy = 11.8;
  const Robes robes = RobeColours(k, suit);
  // Long hair falling to the shoulders.
  // clang-format off
  p.Shape({{cx - 4.9, 7.6}, {cx + 4.9, 7.6}, {cx + 6.4, 19.5}, {cx + 3.0, 18.0}, {cx - 3.0, 18.0}, {cx - 6.4, 19.5}},
          k.yellow);
  // clang-format on
  Robe(p, k, w, h, cx, robes, 12);
  Face(p, k, cx, cy, true);
  // A small crown of pearls.
  p.Shape({{cx - 4.1, 7.8}, {cx - 4.3, 4.6}, {cx + 4.3, 4.6}, {cx + 4.1, 7.8}}, k.yellow);
  for (int i = -1; i <= 1; ++i) p.Oval(cx + 2.9 * i, 3.8, 1.15, 1.15, k.white);
  p.Oval(cx, 6.2, 0.8, 0.8, k.blue, false);
  // The flower she holds up.
  const double hx = cx - 7.5, hy = 25.0;
  p.Stroke({{hx, hy}, {hx - 1.5, 15.5}}, 0.9, k.line);
  p.Fill({{hx - 0.8, 20.0}, {hx - 3.6, 18.0}, {hx - 1.2, 21.6}}, Rgb{40, 150, 60});
  for (int i = 0; i < 5; ++i) {
    const double angle = i * 2 * 3.14159265358979 / 5;
    p.Oval(hx - 1.5 + std::sin(angle) * 1.8, 14.2 - std::cos(angle) * 1.8, 1.3, 1.3, k.red, false);
  }
  p.Oval(hx - 1.5, 14.2, 0.95, 0.95, k.yellow, false);
  Hand(p, k, hx + 0.2, hy);
}

void Jack(const Pen& p, const CourtColours& k, double w, double h, int suit) {
  const double cx = w / 2 + 1.0, cy = 12.2;
  const Robes robes = RobeColours(k, suit);
  Robe(p, k, w, h, cx, {robes.second, robes.main, robes.third}, 11);
  // Curls at the sides, the face and a cap with a feather.
  p.Oval(cx - 4.5, 14.6, 1.8, 2.6, k.yellow);
  p.Oval(cx + 4.5, 14.6, 1.8, 2.6, k.yellow);
  Face(p, k, cx, cy, true);
  // clang-format off
  p.Shape({{cx - 5.9, 8.8}, {cx - 4.7, 5.0}, {cx - 1.5, 3.4}, {cx + 2.5, 3.6}, {cx + 5.3, 5.4}, {cx + 5.9, 8.8}}, robes.main);
  // clang-format on
  p.Shape({{cx - 6.3, 8.2}, {cx + 6.3, 8.2}, {cx + 6.3, 9.6}, {cx - 6.3, 9.6}}, k.yellow);
  p.Stroke({{cx - 2.0, 3.6}, {cx - 5.0, 1.2}, {cx - 7.5, 1.0}}, 1.1, k.red);
  // The halberd leaning on his shoulder.
  const double hx = cx + 7.0, hy = 25.5, tx = w - 2.2, ty = 2.5;
  p.Stroke({{hx + 0.6, hy + 4.0}, {tx, ty}}, 1.8, k.line);
  p.Stroke({{hx + 0.6, hy + 3.6}, {tx, ty + 0.5}}, 0.7, k.yellow);
  p.Shape({{tx - 0.8, ty + 2.5}, {tx - 4.6, ty + 2.0}, {tx - 4.2, ty + 6.4}, {tx - 1.6, ty + 5.4}},
          k.grey);
  Hand(p, k, hx, hy);
}

}  // namespace

void DrawCourtPicture(FineCanvas& f, const TableColours& c, Area area, int suit, int value) {
  const CourtColours k = MakeCourtColours(c, suit);
  const Pen p{f, area.x, area.y, k.line};
  const double w = area.w, h = area.h / 2;
  f.FillRect(area.x, area.y, area.w, area.h, k.white);
  if (value == 13) King(p, k, w, h, suit);
  else if (value == 12) Queen(p, k, w, h, suit);
  else Jack(p, k, w, h, suit);
  p.Suit(suit, 4.6, 5.2, 6.5, k.ink);
  f.MirrorLowerHalf(area.x, area.y, area.w, area.h);
  // The frame and the line between the halves.
  p.Stroke({{0, 0}, {w, 0}, {w, area.h}, {0, area.h}, {0, 0}}, 1.0, k.line);
  p.Stroke({{0, h}, {w, h}}, 0.8, k.line);
}

void DrawJesterPicture(FineCanvas& f, const TableColours& c, Area area) {
  const CourtColours k = MakeCourtColours(c, 1);
  const Pen p{f, area.x, area.y, k.line};
  const double w = area.w, cx = w / 2, headY = 22.0;
  // Motley body in diamonds of red, blue and yellow.
  // clang-format off
  p.Shape({{3.0, area.h - 1}, {5.0, 33.0}, {cx - 6, 29.0}, {cx + 6, 29.0}, {w - 5.0, 33.0}, {w - 3.0, area.h - 1}},
          k.red);
  // clang-format on
  const Rgb motley[3] = {k.red, k.blue, k.yellow};
  for (int row = 0; row < 4; ++row)
    for (int col = -2; col <= 2; ++col) {
      const double mx = cx + col * 4.6 + (row % 2) * 2.3, my = 33.5 + row * 5.0;
      if (std::fabs(mx - cx) > 8.0 + row * 1.2) continue;
      p.Fill({{mx, my - 2.5}, {mx + 2.3, my}, {mx, my + 2.5}, {mx - 2.3, my}},
             motley[(row + col + 6) % 3]);
    }
  // clang-format off
  p.Stroke({{3.0, area.h - 1}, {5.0, 33.0}, {cx - 6, 29.0}, {cx + 6, 29.0}, {w - 5.0, 33.0}, {w - 3.0, area.h - 1}},
           kOutline, k.line);
  // clang-format on
  // The ruff: a ring of white points.
  Points ruff;
  for (int i = 0; i <= 16; ++i) {
    const double t = 3.14159265358979 * i / 16, r = i % 2 == 0 ? 8.5 : 6.2;
    ruff.push_back({cx - std::cos(t) * r * 1.05, headY + 6.0 + std::sin(t) * r * 0.45});
  }
  p.Shape(ruff, k.white);
  // The fool's stick in his hand.
  p.Stroke({{5.5, 46.0}, {4.0, 30.0}}, 1.0, k.line);
  p.Oval(4.0, 28.5, 2.0, 2.0, k.yellow);
  // Face and the three-pointed cap with bells.
  p.Oval(cx, headY, 5.0, 5.6, k.skin);
  p.Oval(cx - 2.0, headY - 1.0, 0.6, 0.6, k.line, false);
  p.Oval(cx + 2.0, headY - 1.0, 0.6, 0.6, k.line, false);
  p.Stroke({{cx - 2.2, headY + 2.4}, {cx, headY + 3.4}, {cx + 2.2, headY + 2.4}}, 0.7, k.red);
  p.Oval(cx - 3.2, headY + 1.4, 0.9, 0.7, Rgb{255, 170, 170}, false);
  p.Oval(cx + 3.2, headY + 1.4, 0.9, 0.7, Rgb{255, 170, 170}, false);
  // clang-format off
  p.Shape({{cx - 6.0, headY - 3.6}, {cx - 13.0, 6.0}, {cx - 3.0, headY - 7.5}, {cx, 1.5}, {cx + 3.0, headY - 7.5},
           {cx + 13.0, 6.0}, {cx + 6.0, headY - 3.6}},
          k.blue);
  p.Fill({{cx - 3.0, headY - 7.5}, {cx, 1.5}, {cx + 3.0, headY - 7.5}, {cx + 2.0, headY - 4.6}, {cx - 2.0, headY - 4.6}},
         k.red);
  // clang-format on
  p.Shape({{cx - 6.2, headY - 4.6},
           {cx + 6.2, headY - 4.6},
           {cx + 6.2, headY - 2.8},
           {cx - 6.2, headY - 2.8}},
          k.yellow);
  p.Oval(cx - 13.0, 6.0, 1.6, 1.6, k.yellow);
  p.Oval(cx, 1.5, 1.6, 1.6, k.yellow);
  p.Oval(cx + 13.0, 6.0, 1.6, 1.6, k.yellow);
}

}  // namespace resources::card_kit
