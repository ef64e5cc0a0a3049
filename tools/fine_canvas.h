// A true-colour drawing surface several times finer than the sprite it
// becomes. Shapes are painted with hard edges at the fine scale, then each
// sprite pixel takes the mean of its fine samples, so small pictures (card
// pips, court figures) get smooth edges in the palette's own colours.
// Coordinates are in sprite pixels (doubles); (0, 0) is the top-left corner.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "tools/canvas.h"
#include "tools/palette.h"

namespace resources {

// Whether the sprite-pixel point (x, y) lies inside a shape.
using Inside = std::function<bool(double x, double y)>;
using Points = std::vector<std::pair<double, double>>;

class FineCanvas {
 public:
  FineCanvas(int width, int height, int scale = 4);

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints every fine sample inside the shape (within the bounds given in
  // sprite pixels) with the colour.
  void FillShape(double x0, double y0, double x1, double y1, const Inside& inside, Rgb colour);
  void FillRect(double x, double y, double w, double h, Rgb colour);
  void FillRoundRect(double x, double y, double w, double h, double radius, Rgb colour);
  void FillEllipse(double cx, double cy, double rx, double ry, Rgb colour);
  void FillPolygon(const Points& points, Rgb colour);
  // A line of the given width with round ends.
  void StrokeLine(double x0, double y0, double x1, double y1, double width, Rgb colour);
  void StrokePolyline(const Points& points, double width, Rgb colour, bool closed = false);

  // Turns the lower half of the rectangle into the upper half turned by 180
  // degrees about the rectangle's centre (the mirror of a court card).
  void MirrorLowerHalf(double x, double y, double w, double h);

  // Writes the picture into the indexed canvas with its top-left at (dx, dy):
  // a pixel at least half covered takes the nearest palette colour of its
  // covered samples' mean; the others are left as they are.
  void Resolve(Canvas& canvas, const Palette& palette, int dx, int dy) const;

 private:
  struct Sample {
    Rgb colour;
    bool covered = false;
  };
  int width_, height_, scale_;
  std::vector<Sample> samples_;  // (width * scale) x (height * scale)
};

}  // namespace resources
