// An 8-bit indexed picture (top-down rows, one palette index per pixel) with
// the drawing operations the sprite sheets are made of. Everything clips.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/palette.h"

namespace resources {

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
};

// Any layout rectangle with x, y, w, h members.
template <typename R>
Box ToBox(const R& r) {
  return Box{r.x, r.y, r.w, r.h};
}

// Picks the index of a pixel at (x, y).
using Shader = std::function<uint8_t(int x, int y)>;

class Canvas {
 public:
  Canvas(int width, int height, uint8_t fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint8_t At(int x, int y) const { return Inside(x, y) ? pixels_[y * width_ + x] : 0; }
  void Set(int x, int y, uint8_t c) {
    if (Inside(x, y)) pixels_[y * width_ + x] = c;
  }

  void Fill(uint8_t c);
  void FillRect(Box r, uint8_t c);
  void ShadeRect(Box r, const Shader& shade);
  void FrameRect(Box r, int thickness, uint8_t c);
  // Disc and ellipse; pixels whose centre lies inside are painted.
  void FillCircle(double cx, double cy, double radius, uint8_t c);
  void ShadeCircle(double cx, double cy, double radius, const Shader& shade);
  void FillEllipse(Box r, uint8_t c);
  void FillRoundRect(Box r, int radius, uint8_t c);
  void ShadeRoundRect(Box r, int radius, const Shader& shade);
  void FrameRoundRect(Box r, int radius, int thickness, uint8_t c);
  void FillPolygon(const std::vector<std::pair<double, double>>& points, uint8_t c);
  void Line(int x0, int y0, int x1, int y1, uint8_t c);
  // Vertical gradient along a ramp from t0 (top) to t1 (bottom), dithered.
  void VerticalGradient(Box r, const Ramp& ramp, double t0, double t1);
  // Copies src's rectangle to (dx, dy); with key >= 0, pixels of that index
  // are skipped. A 180-degree turn when rotate is set.
  void Copy(const Canvas& src, Box from, int dx, int dy, int key = -1, bool rotate = false);

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

// Whether (px, py) (a pixel centre) lies in the rounded rectangle.
bool InRoundRect(Box r, int radius, double px, double py);

}  // namespace resources
