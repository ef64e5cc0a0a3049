/*
 * Compares screenshots with a sprite sheet pixel by pixel, on exact colours. The screenshot is
 * read through Scene::At and the sheet through its palette in Colour, so both sides are Rgb, and
 * the share methods count the equal pixels. A shot of a larger screen goes through FindTable
 * first, and CutScene then uses that offset to give a scene in the sheet's own coordinates. A read
 * outside either picture gives black instead of failing.
 */
#include "tests/e2e/sheet_picture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backends/sdl/xvfb_server.h"
#include "platform/png_file.h"

std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
  return out << "rgb(" << int(colour.r) << "," << int(colour.g) << "," << int(colour.b) << ")";
}

Rgb Scene::At(int x, int y) const {
  // Negative coordinates must be turned away before the casts to size_t below, which would make
  // them huge.
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const size_t at =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  // Covers a buffer shorter than width * height * 3; `at + 2` is the pixel's last byte.
  if (at + 2 >= rgb.size()) return {};
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

SheetPicture::SheetPicture(const std::string& path, sheet_layout::Point key)
    : key_(key), loaded_(sheet_.Load(path.c_str()) == 1) {}

Rgb SheetPicture::Colour(int x, int y) const {
  const uint8_t* pixel = sheet_.PixelAddress(x, y);
  const RGBQUAD* table = sheet_.GetColorTable();
  // A sheet pixel is an index into the colour table, and one past the table's end counts as black.
  if (!pixel || !table || *pixel >= sheet_.GetNumColors()) return {};
  const RGBQUAD& c = table[*pixel];
  return {c.rgbRed, c.rgbGreen, c.rgbBlue};
}

double SheetPicture::SpriteShare(const Scene& scene, const sheet_layout::Rect& sprite, int x,
                                 int y) const {
  const Rgb key = Colour(key_.x, key_.y);
  int counted = 0, shown = 0;
  for (int dy = 0; dy < sprite.h; ++dy) {
    for (int dx = 0; dx < sprite.w; ++dx) {
      const Rgb want = Colour(sprite.x + dx, sprite.y + dy);
      // Compared by colour, not by index, so another palette entry of the same colour is left out
      // too.
      if (want == key) continue;
      ++counted;
      shown += scene.At(x + dx, y + dy) == want;
    }
  }
  // With 200 pixels counted and 150 shown this is 0.75; a sprite wholly in the key colour gives 0.
  return counted ? static_cast<double>(shown) / counted : 0.0;
}

double SheetPicture::SpriteShareNear(const Scene& scene, const sheet_layout::Rect& sprite, int x,
                                     int y, int slack) const {
  double best = 0;
  for (int dx = -slack; dx <= slack; ++dx)
    best = std::max(best, SpriteShare(scene, sprite, x + dx, y));
  return best;
}

double SheetPicture::TableShare(const Scene& scene, int x, int y, int w, int h) const {
  int shown = 0;
  for (int dy = 0; dy < h; ++dy) {
    for (int dx = 0; dx < w; ++dx) shown += scene.At(x + dx, y + dy) == Colour(x + dx, y + dy);
  }
  return w > 0 && h > 0 ? static_cast<double>(shown) / (w * h) : 0.0;
}

sheet_layout::Point SheetPicture::FindTable(const Scene& screen) const {
  std::vector<sheet_layout::Point> samples;
  // Rows 40 to 410 and columns 20 to 594 make 11 * 15 = 165 samples, of which up to 8 may differ.
  for (int y = 40; y < 440; y += 37) {
    for (int x = 20; x < 620; x += 41) samples.push_back({x, y});
  }
  for (int oy = 0; oy + 480 <= screen.height; ++oy) {
    for (int ox = 0; ox + 640 <= screen.width; ++ox) {
      int misses = 0;
      for (const sheet_layout::Point& p : samples) {
        misses += !(screen.At(ox + p.x, oy + p.y) == Colour(p.x, p.y));
        if (misses > 8) break;
      }
      if (misses <= 8) return {ox, oy};
    }
  }
  return {-1, -1};
}

Scene CutScene(const Scene& screen, sheet_layout::Point at) {
  Scene scene;
  scene.width = 640;
  scene.height = 480;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Rgb c = screen.At(at.x + x, at.y + y);
      scene.rgb.insert(scene.rgb.end(), {c.r, c.g, c.b});
    }
  }
  return scene;
}

Scene GrabXScreen(const std::string& path) {
  Scene screen;
  std::string error;
  // The server the test started (it points DISPLAY at it), else the usual one.
  std::string display = platform::GetEnv("DISPLAY");
  if (display.empty()) display = platform::testing::XServer::Get().Display();
  // EXPECT, since ASSERT cannot be used in a function that returns a value: after a failure the
  // caller still gets a Scene.
  EXPECT_TRUE(platform::testing::GrabScreen(display, path, &error)) << error;
  EXPECT_TRUE(
      platform::detail::ReadPngFile(path, &screen.width, &screen.height, &screen.rgb, &error))
      << error;
  return screen;
}
