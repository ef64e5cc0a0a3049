// The button map of any bytes: a map loaded answers every scene point with
// a button of its table or none, and never reads outside its rows.
#include <string>

#include "fuzz/fuzz_support.h"
#include "shell/graphics/dib_test_support.h"
#include "shell/graphics/button_map.h"
#include "shell/graphics/screen_buffer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bmp_test::Picture map = bmp_test::Pattern(32, 24);
  for (size_t i = 0; i < map.pixels.size(); ++i) map.pixels[i] = static_cast<uint8_t>(i % 5);
  fuzz::Start({{"pattern_map", bmp_test::Encode(map)},
               {"tiny_map", bmp_test::Encode(bmp_test::Pattern(3, 2))}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::ScratchRoot() + "/Btndata.dat";
  fuzz::WriteFile(path, data, size);
  ButtonMap* map = LoadButtonMap(path.c_str());
  if (!map) return 0;
  FUZZ_CHECK(map->width > 0 && map->height > 0 && map->stride >= map->width &&
                 map->rows.size() >= static_cast<size_t>(map->height) * map->stride,
             "a map of %d x %d with %zu bytes", map->width, map->height, map->rows.size());
  // Points across the scene and just outside it.
  for (int y = -2; y < kScreenHeight + 2; y += 7) {
    for (int x = -2; x < kScreenWidth + 2; x += 5) {
      const int button = ButtonAt(map, x, y, 40);
      FUZZ_CHECK(button >= 0 && button < 40, "button %d at %d,%d", button, x, y);
      const int hit = HitTestButtonMap(map, x, y);
      FUZZ_CHECK(hit >= -1 && hit <= 255, "hit %d", hit);
    }
  }
  FreeButtonMap(map);
  return 0;
}
