// The button map: the 640x480 scene at half resolution, each pixel holding
// the number of the button that covers it (0: none).
#pragma once

#include <cstdint>
#include <vector>

struct ButtonMap {
  int16_t x0, y0;         // scene position of the map's top-left pixel
  int16_t width, height;  // in map pixels
  int32_t stride;
  std::vector<uint8_t> rows;  // as in the file: bottom-up, at least height x stride bytes
};

extern ButtonMap* buttonMap;

// Loads a plain 8-bit bitmap file as a button map; none on failure.
ButtonMap* LoadButtonMap(const char* path);
// The button number (0 to 255) at scene point (x, y), -1 outside the map.
int HitTestButtonMap(const ButtonMap* map, int x, int y);
// The button at scene point (x, y) for a button table of tableSize entries:
// 0 outside the 640x480 scene, outside the map, without a map, and for a
// number the table does not have.
int ButtonAt(const ButtonMap* map, int x, int y, int tableSize);
void FreeButtonMap(ButtonMap* map);
