/*
 * Draws shapes into a row-by-row array of palette indices. Most filled shapes go through
 * ShadeRect, which clips to the canvas and stores whatever index the shader returns; shapes
 * narrower than their box return At(x, y) to leave a pixel as it was. Lines, polygons and copies
 * write through Set, which drops points outside the canvas. Shape tests use the pixel centre, at x
 * + 0.5, y + 0.5.
 */
#include "tools/canvas.h"

#include <algorithm>
#include <cmath>

namespace resources {

Canvas::Canvas(int width, int height, uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::Fill(uint8_t c) { std::fill(pixels_.begin(), pixels_.end(), c); }

// The shader receives canvas coordinates, not offsets into the box, so a pattern stays in place
// when the box is clipped.
void Canvas::ShadeRect(Box r, const Shader& shade) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.right(), width_), y1 = std::min(r.bottom(), height_);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) pixels_[y * width_ + x] = shade(x, y);
}

void Canvas::FillRect(Box r, uint8_t c) {
  ShadeRect(r, [c](int, int) { return c; });
}

void Canvas::FrameRect(Box r, int t, uint8_t c) {
  FillRect({r.x, r.y, r.w, t}, c);
  FillRect({r.x, r.bottom() - t, r.w, t}, c);
  FillRect({r.x, r.y, t, r.h}, c);
  FillRect({r.right() - t, r.y, t, r.h}, c);
}

void Canvas::ShadeCircle(double cx, double cy, double radius, const Shader& shade) {
  const int x0 = static_cast<int>(std::floor(cx - radius)),
            x1 = static_cast<int>(std::ceil(cx + radius));
  const int y0 = static_cast<int>(std::floor(cy - radius)),
            y1 = static_cast<int>(std::ceil(cy + radius));
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= radius * radius) pixels_[y * width_ + x] = shade(x, y);
    }
}

void Canvas::FillCircle(double cx, double cy, double radius, uint8_t c) {
  ShadeCircle(cx, cy, radius, [c](int, int) { return c; });
}

void Canvas::FillEllipse(Box r, uint8_t c) {
  const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0, rx = r.w / 2.0, ry = r.h / 2.0;
  // An empty box has a zero radius, which the shader would divide by.
  if (rx <= 0 || ry <= 0) return;
  ShadeRect(r, [&](int x, int y) {
    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
    return dx * dx + dy * dy <= 1.0 ? c : At(x, y);
  });
}

bool InRoundRect(Box r, int radius, double px, double py) {
  if (px < r.x || py < r.y || px > r.right() || py > r.bottom()) return false;
  // The radius is capped at half the shorter side, which keeps the clamp bounds below in order.
  // The distance is then taken to the nearest point of the box shrunk by that radius: in a 10 x 10
  // box at the origin with radius 3, (0.5, 0.5) is 2.5 from (3, 3) each way, and 12.5 > 9 puts it
  // outside.
  const double rad = std::min<double>(radius, std::min(r.w, r.h) / 2.0);
  const double cx = std::clamp(px, r.x + rad, r.right() - rad);
  const double cy = std::clamp(py, r.y + rad, r.bottom() - rad);
  const double dx = px - cx, dy = py - cy;
  return dx * dx + dy * dy <= rad * rad;
}

void Canvas::ShadeRoundRect(Box r, int radius, const Shader& shade) {
  ShadeRect(r, [&](int x, int y) {
    return InRoundRect(r, radius, x + 0.5, y + 0.5) ? shade(x, y) : At(x, y);
  });
}

void Canvas::FillRoundRect(Box r, int radius, uint8_t c) {
  ShadeRoundRect(r, radius, [c](int, int) { return c; });
}

void Canvas::FrameRoundRect(Box r, int radius, int t, uint8_t c) {
  // When t is over half a side, inner has a negative size; InRoundRect then rejects every point
  // and the whole shape is filled.
  const Box inner{r.x + t, r.y + t, r.w - 2 * t, r.h - 2 * t};
  const int innerRadius = std::max(radius - t, 0);
  ShadeRect(r, [&](int x, int y) {
    const double px = x + 0.5, py = y + 0.5;
    return InRoundRect(r, radius, px, py) && !InRoundRect(inner, innerRadius, px, py) ? c
                                                                                      : At(x, y);
  });
}

void Canvas::FillPolygon(const std::vector<std::pair<double, double>>& pts, uint8_t c) {
  if (pts.size() < 3) return;
  double minY = pts[0].second, maxY = pts[0].second;
  for (auto& p : pts) minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
  for (int y = std::max(0, static_cast<int>(minY));
       y <= std::min(height_ - 1, static_cast<int>(maxY)); ++y) {
    const double py = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      auto [x0, y0] = pts[i];
      auto [x1, y1] = pts[(i + 1) % pts.size()];
      // One end of each edge counts and the other doesn't, so a vertex on the scan line isn't
      // counted twice where an outline passes through it. Horizontal edges never match, which
      // keeps y1 - y0 from being zero.
      if ((y0 <= py && y1 > py) || (y1 <= py && y0 > py))
        xs.push_back(x0 + (py - y0) / (y1 - y0) * (x1 - x0));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings are filled in pairs, so overlapping parts follow the even-odd rule. The
    // start is the first pixel whose centre isn't left of the crossing: 2.3 gives ceil(1.8) = 2,
    // centre 2.5.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x)
        Set(x, y, c);
  }
}

void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Bresenham's error term, with dy kept negative. Both steps may happen in one pass, giving a
  // diagonal move: (0, 0) to (4, 2) paints (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Canvas::VerticalGradient(Box r, const Ramp& ramp, double t0, double t1) {
  ShadeRect(r, [&](int x, int y) {
    // Dividing by h - 1 makes the last row reach t1 exactly; a one-row box uses t0 instead of
    // dividing by zero.
    const double f = r.h <= 1 ? 0.0 : double(y - r.y) / (r.h - 1);
    return ramp.Dithered(t0 + (t1 - t0) * f, x, y);
  });
}

void Canvas::Copy(const Canvas& src, Box from, int dx, int dy, int key, bool rotate) {
  for (int y = 0; y < from.h; ++y)
    for (int x = 0; x < from.w; ++x) {
      // Rotation reads from the opposite corner: for a 3 x 2 box at the origin, the first target
      // pixel comes from (2, 1).
      const int sx = rotate ? from.right() - 1 - x : from.x + x;
      const int sy = rotate ? from.bottom() - 1 - y : from.y + y;
      if (!src.Inside(sx, sy)) continue;
      const uint8_t c = src.At(sx, sy);
      if (key >= 0 && c == key) continue;
      Set(dx + x, dy + y, c);
    }
}

}  // namespace resources
