/*
 * Fills a table of 256 colours and picks entries from it. Ramps and the final fill all go through
 * Add, which takes the next free place, so a ramp's entries lie side by side and a Ramp needs just
 * its first index and count. Shades are then chosen by index alone, while Nearest searches the
 * colours themselves.
 */
#include "tools/palette.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace resources {

namespace {

// Each of 0 to 15 stands here once, which spreads the dither thresholds evenly from 1/32 to 31/32.
constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

uint8_t Lerp(uint8_t a, uint8_t b, double t) {
  return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return Rgb{Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)};
}

uint8_t Ramp::At(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  return static_cast<uint8_t>(first + std::lround(t * (count - 1)));
}

uint8_t Ramp::Dithered(double t, int x, int y) const {
  t = std::clamp(t, 0.0, 1.0);
  const double pos = t * (count - 1);
  const int base = static_cast<int>(std::floor(pos));
  const double frac = pos - base;
  const double threshold = (kBayer4[y & 3][x & 3] + 0.5) / 16.0;
  // With count 5 and t 0.3, pos is 1.2: the 3 of 16 pixels whose threshold is below 0.2 take entry
  // 2, the rest entry 1. The second test keeps t = 1 inside the ramp.
  const int step = (frac > threshold && base + 1 < count) ? 1 : 0;
  return static_cast<uint8_t>(first + base + step);
}

bool Palette::Contains(Rgb colour) const {
  return std::find(entries_.begin(), entries_.begin() + used_, colour) != entries_.begin() + used_;
}

uint8_t Palette::Add(Rgb colour) {
  if (used_ >= kSize) throw std::runtime_error("palette full");
  // Nudge a taken colour through its neighbours until a free one turns up.
  for (int step = 0; Contains(colour); ++step) {
    // Blue, green and red take turns: a taken black becomes (0,0,1), then (0,1,1). A channel at
    // 255 drops to 252 instead of wrapping to 0.
    uint8_t* channel = step % 3 == 0 ? &colour.b : step % 3 == 1 ? &colour.g : &colour.r;
    *channel = static_cast<uint8_t>(*channel < 255 ? *channel + 1 : *channel - 3);
  }
  entries_[used_] = colour;
  return static_cast<uint8_t>(used_++);
}

Ramp Palette::AddRamp(Rgb from, Rgb to, int count) {
  // Must be read before the first Add, which moves used_ on.
  Ramp ramp{used_, count};
  for (int i = 0; i < count; ++i) Add(Mix(from, to, count == 1 ? 0.0 : double(i) / (count - 1)));
  return ramp;
}

Ramp Palette::AddRamp3(Rgb from, Rgb mid, Rgb to, int count) {
  Ramp ramp{used_, count};
  for (int i = 0; i < count; ++i) {
    const double t = count == 1 ? 0.0 : double(i) / (count - 1);
    // With count 5, t runs 0, 0.25, 0.5, 0.75, 1, so the third entry is mid itself.
    Add(t < 0.5 ? Mix(from, mid, t * 2) : Mix(mid, to, t * 2 - 1));
  }
  return ramp;
}

void Palette::FillRest() {
  // A coarse colour cube, walked until the palette is full.
  static constexpr uint8_t kLevels[] = {0, 85, 170, 255, 42, 128, 212};
  for (uint8_t r : kLevels)
    for (uint8_t g : kLevels)
      for (uint8_t b : kLevels) {
        // The 343 combinations outnumber the 256 places, so the walk stops here.
        if (used_ >= kSize) return;
        if (!Contains(Rgb{r, g, b})) Add(Rgb{r, g, b});
      }
  while (used_ < kSize) Add(Rgb{static_cast<uint8_t>(used_), 0, 0});
}

uint8_t Palette::Nearest(Rgb c) const {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < used_; ++i) {
    const long dr = c.r - entries_[i].r, dg = c.g - entries_[i].g, db = c.b - entries_[i].b;
    // Weighted towards green, as the eye is.
    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    // The strict comparison gives a tie to the lower index; an empty palette yields 0.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace resources
