// A 256-colour palette built from named ramps, every entry distinct, with a
// nearest-colour lookup for quantising blended pixels.
#pragma once

#include <array>
#include <cstdint>

namespace resources {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Consecutive palette entries running from one colour to another.
struct Ramp {
  int first = 0;
  int count = 0;
  // The entry for t in [0, 1] (clamped).
  uint8_t At(double t) const;
  // The entry for t with ordered dithering between neighbours at (x, y).
  uint8_t Dithered(double t, int x, int y) const;
};

class Palette {
 public:
  static constexpr int kSize = 256;

  // Adds count entries from `from` to `to` (through `mid` when given);
  // a colour already present is nudged until it is unique.
  Ramp AddRamp(Rgb from, Rgb to, int count);
  Ramp AddRamp3(Rgb from, Rgb mid, Rgb to, int count);
  uint8_t Add(Rgb colour);
  // Fills the unused entries with a spread of colours for quantising.
  void FillRest();

  int used() const { return used_; }
  const Rgb& operator[](int i) const { return entries_[i]; }
  const std::array<Rgb, kSize>& entries() const { return entries_; }
  uint8_t Nearest(Rgb colour) const;

 private:
  bool Contains(Rgb colour) const;
  std::array<Rgb, kSize> entries_{};
  int used_ = 0;
};

Rgb Mix(Rgb a, Rgb b, double t);

}  // namespace resources
