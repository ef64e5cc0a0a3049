/*
 * Paints button ids into a half-size canvas and encodes that canvas as a grey bitmap. Areas are
 * painted in list order, each keeping the pixels it doesn't hold.
 */
#include "tools/button_map.h"

#include <stdexcept>

#include "tools/bmp_writer.h"

namespace resources {

namespace {

bool Holds(const ButtonArea& a, double px, double py) {
  const Box& r = a.scene;
  if (px < r.x || py < r.y || px >= r.right() || py >= r.bottom()) return false;
  if (a.holds && !a.holds(px, py)) return false;
  if (!a.oval) return true;
  const double dx = (px - (r.x + r.w / 2.0)) / (r.w / 2.0),
               dy = (py - (r.y + r.h / 2.0)) / (r.h / 2.0);
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

Canvas MakeButtonMap(const std::vector<ButtonArea>& areas) {
  Canvas map(kSceneWidth / 2, kSceneHeight / 2, 0);
  for (const ButtonArea& a : areas) {
    if (a.id <= 0 || a.id > 255) throw std::invalid_argument("button id out of 1..255");
    // Halving can lose a pixel, so two spare ones are added and Holds rejects the excess: x 11, w
    // 9 reaches map pixel 9, but 11 / 2 + 9 / 2 stops before it.
    map.ShadeRect(
        {a.scene.x / 2, a.scene.y / 2, a.scene.w / 2 + 2, a.scene.h / 2 + 2}, [&](int mx, int my) {
          return Holds(a, 2 * mx + 1, 2 * my + 1) ? static_cast<uint8_t>(a.id) : map.At(mx, my);
        });
  }
  return map;
}

std::vector<uint8_t> EncodeButtonMap(const Canvas& map) {
  Palette grey;
  for (int i = 0; i < Palette::kSize; ++i) {
    const auto v = static_cast<uint8_t>(i);
    grey.Add(Rgb{v, v, v});
  }
  return EncodeBmp8(map, grey, false);
}

}  // namespace resources
