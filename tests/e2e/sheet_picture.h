// Screenshots of a real window compared with the sprite sheet they were drawn
// from: the scene's pixels, where the table picture lies on the X screen, and
// how much of a sprite a place shows.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "shell/graphics/dib.h"
#include "shell/graphics/sheet_layout.h"

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& colour);

// A screenshot: RGB rows top-down.
struct Scene {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  bool Empty() const { return rgb.empty(); }
  Rgb At(int x, int y) const;
};

// A game's sprite sheet as the window shows it, the table picture at (0, 0).
class SheetPicture {
 public:
  // Reads the sheet (plain or scrambled); `key` is a pixel of the sprites'
  // transparent colour.
  SheetPicture(const std::string& path, sheet_layout::Point key);

  bool Loaded() const { return loaded_; }
  // The colour of a sheet pixel as the scene shows it.
  Rgb Colour(int x, int y) const;
  // The share (0 to 1) of a sprite's pixels, key colour left out, that the
  // scene shows with the sprite's top-left corner at (x, y).
  double SpriteShare(const Scene& scene, const sheet_layout::Rect& sprite, int x, int y) const;
  // The best such share with the sprite up to `slack` pixels either way
  // sideways (a laid chip's jitter).
  double SpriteShareNear(const Scene& scene, const sheet_layout::Rect& sprite, int x, int y,
                         int slack) const;
  // The share of a scene rectangle that shows the table picture.
  double TableShare(const Scene& scene, int x, int y, int w, int h) const;
  // Where the table picture lies in a screenshot: the offset at which it
  // shows at sample points spread over it, or {-1, -1}.
  sheet_layout::Point FindTable(const Scene& screen) const;

 private:
  CDib sheet_;
  sheet_layout::Point key_;
  bool loaded_ = false;
};

// The 640x480 scene inside a screenshot, its corner at `at`.
Scene CutScene(const Scene& screen, sheet_layout::Point at);
// The private X server's screen, written to `path` and read back.
Scene GrabXScreen(const std::string& path);
