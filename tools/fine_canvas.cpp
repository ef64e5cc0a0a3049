/*
 * Draws smooth-edged shapes by testing scale by scale samples in each pixel and averaging them
 * down to palette colours at the end. The fills and strokes describe a shape as a bounding box and
 * an inside test and leave the writing to FillShape. A later shape replaces the samples of an
 * earlier one, so the order of drawing matters. Resolve comes last; it leaves the samples
 * unchanged, and coordinates up to that point are in whole-canvas pixels, with fractions allowed.
 */
#include "tools/fine_canvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace resources {

FineCanvas::FineCanvas(int width, int height, int scale)
    : width_(width),
      height_(height),
      scale_(scale),
      samples_(static_cast<size_t>(width * scale) * height * scale) {}

// The box only limits the search and is clipped to the canvas, while `inside` decides. It must
// enclose the whole shape, or the part beyond it is lost. Samples are tested at their centres: at
// scale 4 the first lies at 0.125.
void FineCanvas::FillShape(double x0, double y0, double x1, double y1, const Inside& inside,
                           Rgb colour) {
  const int fw = width_ * scale_, fh = height_ * scale_;
  const int sx0 = std::max(0, static_cast<int>(std::floor(x0 * scale_)));
  const int sy0 = std::max(0, static_cast<int>(std::floor(y0 * scale_)));
  const int sx1 = std::min(fw, static_cast<int>(std::ceil(x1 * scale_)) + 1);
  const int sy1 = std::min(fh, static_cast<int>(std::ceil(y1 * scale_)) + 1);
  for (int sy = sy0; sy < sy1; ++sy)
    for (int sx = sx0; sx < sx1; ++sx)
      if (inside((sx + 0.5) / scale_, (sy + 0.5) / scale_)) samples_[sy * fw + sx] = {colour, true};
}

// The right and bottom edges are excluded, so two rectangles that share an edge never claim the
// same sample.
void FineCanvas::FillRect(double x, double y, double w, double h, Rgb colour) {
  FillShape(
      x, y, x + w, y + h,
      [&](double px, double py) { return px >= x && py >= y && px < x + w && py < y + h; }, colour);
}

void FineCanvas::FillRoundRect(double x, double y, double w, double h, double radius, Rgb colour) {
  // Limiting the radius to half the shorter side keeps the clamp bounds below in order, which
  // std::clamp requires. A 10 by 4 box with radius 5 gets 2.
  const double r = std::min({radius, w / 2, h / 2});
  FillShape(
      x, y, x + w, y + h,
      [&](double px, double py) {
        if (px < x || py < y || px > x + w || py > y + h) return false;
        // The nearest point of the inner rectangle that holds the corner centres; a sample is
        // inside if it lies within r of it.
        const double cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
      },
      colour);
}

void FineCanvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb colour) {
  // Also keeps the divisions below away from zero.
  if (rx <= 0 || ry <= 0) return;
  FillShape(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [&](double px, double py) {
        const double dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
      },
      colour);
}

void FineCanvas::FillPolygon(const Points& pts, Rgb colour) {
  if (pts.size() < 3) return;
  double x0 = pts[0].first, x1 = x0, y0 = pts[0].second, y1 = y0;
  for (auto [px, py] : pts)
    x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
  // Even-odd rule.
  FillShape(
      x0, y0, x1, y1,
      [&](double px, double py) {
        bool in = false;
        // j trails i and starts at the last point, so the outline closes by itself.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const auto [xi, yi] = pts[i];
          const auto [xj, yj] = pts[j];
          // The first condition is false for a horizontal edge, so the division never meets yj ==
          // yi.
          if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
      },
      colour);
}

void FineCanvas::StrokeLine(double x0, double y0, double x1, double y1, double width, Rgb colour) {
  const double r = width / 2, dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  FillShape(
      std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
      [&](double px, double py) {
        // t is the nearest place along the line, held between its ends, which gives round caps. A
        // line of no length becomes a dot.
        const double t =
            len2 == 0 ? 0 : std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0);
        const double ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
        return ex * ex + ey * ey <= r * r;
      },
      colour);
}

void FineCanvas::StrokePolyline(const Points& pts, double width, Rgb colour, bool closed) {
  // Round caps fill the joints between segments. Writing i + 1 < size avoids the unsigned wrap
  // that size - 1 would have on an empty list.
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    StrokeLine(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, width, colour);
  if (closed && pts.size() > 2)
    StrokeLine(pts.back().first, pts.back().second, pts[0].first, pts[0].second, width, colour);
}

// Copies the upper half into the lower one turned by 180 degrees, since columns are reversed as
// well as rows. With 8 sample rows, rows 4 to 7 come from 3 to 0; with 7, the middle row 3 stays
// as it is. Uncovered samples are copied too and can erase what was there.
void FineCanvas::MirrorLowerHalf(double x, double y, double w, double h) {
  const int fw = width_ * scale_;
  const int sx0 = static_cast<int>(std::lround(x * scale_)),
            sy0 = static_cast<int>(std::lround(y * scale_));
  const int sw = static_cast<int>(std::lround(w * scale_)),
            sh = static_cast<int>(std::lround(h * scale_));
  for (int j = (sh + 1) / 2; j < sh; ++j)
    for (int i = 0; i < sw; ++i) {
      const int tx = sx0 + i, ty = sy0 + j, fx = sx0 + sw - 1 - i, fy = sy0 + sh - 1 - j;
      if (tx < 0 || ty < 0 || fx < 0 || fy < 0 || tx >= fw || fx >= fw || ty >= height_ * scale_ ||
          fy >= height_ * scale_)
        continue;
      samples_[ty * fw + tx] = samples_[fy * fw + fx];
    }
}

void FineCanvas::Resolve(Canvas& canvas, const Palette& palette, int dx, int dy) const {
  const int fw = width_ * scale_, n = scale_ * scale_;
  // Remembers the palette index of each mean colour, so the palette is searched once per distinct
  // colour and not once per pixel.
  std::unordered_map<uint32_t, uint8_t> nearest;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      int covered = 0, r = 0, g = 0, b = 0;
      for (int j = 0; j < scale_; ++j)
        for (int i = 0; i < scale_; ++i) {
          const Sample& s = samples_[(y * scale_ + j) * fw + x * scale_ + i];
          if (!s.covered) continue;
          ++covered, r += s.colour.r, g += s.colour.g, b += s.colour.b;
        }
      // A pixel less than half covered leaves the canvas as it was: at scale 4, 8 of 16 samples
      // draw it and 7 do not. This also rules out a division by zero below.
      if (covered * 2 < n) continue;
      // Only covered samples count, so edges keep the shape's own colour. Adding half the divisor
      // rounds to nearest: a sum of 11 over 4 samples gives 3.
      const Rgb mean{static_cast<uint8_t>((r + covered / 2) / covered),
                     static_cast<uint8_t>((g + covered / 2) / covered),
                     static_cast<uint8_t>((b + covered / 2) / covered)};
      const uint32_t key = mean.r << 16 | mean.g << 8 | mean.b;
      auto it = nearest.find(key);
      if (it == nearest.end()) it = nearest.emplace(key, palette.Nearest(mean)).first;
      canvas.Set(dx + x, dy + y, it->second);
    }
}

}  // namespace resources
