#include "shell/graphics/button_map.h"

#include <new>

#include "shell/graphics/dib.h"
#include "shell/graphics/screen_buffer.h"

ButtonMap* buttonMap = nullptr;

ButtonMap* LoadButtonMap(const char* path) {
  BITMAPFILEHEADER fileHeader;
  BITMAPINFOHEADER info;
  if (!ReadBmpFile(path, &fileHeader, &info, nullptr, nullptr, 0)) return nullptr;
  // ReadBmpFile has checked the sizes: 8 bits, sides within 16 bits, and
  // pixel bytes for height x stride at least.
  const size_t pixelBytes = fileHeader.bfSize - fileHeader.bfOffBits;
  ButtonMap* map = new (std::nothrow) ButtonMap();
  if (!map) return nullptr;
  map->x0 = 0;
  map->y0 = 0;
  map->width = static_cast<int16_t>(info.biWidth);
  map->height = static_cast<int16_t>(info.biHeight);
  map->stride = DibStride(info.biWidth);
  try {
    map->rows.assign(pixelBytes + 1, 0);  // one spare byte
  } catch (const std::bad_alloc&) {
    delete map;
    return nullptr;
  }
  // A file that changed since the first look must still fit the block and
  // the dimensions taken from it.
  BITMAPFILEHEADER again;
  BITMAPINFOHEADER againInfo;
  if (!ReadBmpFile(path, &again, &againInfo, nullptr, map->rows.data(), pixelBytes) ||
      againInfo.biWidth != info.biWidth || againInfo.biHeight != info.biHeight) {
    delete map;
    return nullptr;
  }
  return map;
}

int HitTestButtonMap(const ButtonMap* map, int x, int y) {
  if (!map) return -1;
  const int mx = (x - map->x0) / 2;
  const int my = (y - map->y0) / 2;
  if (mx < 0 || my < 0 || mx >= map->width || my >= map->height) return -1;
  const size_t offset = static_cast<size_t>(map->height - 1 - my) * map->stride + mx;
  if (offset >= map->rows.size()) return -1;
  return map->rows[offset];
}

int ButtonAt(const ButtonMap* map, int x, int y, int tableSize) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  const int id = HitTestButtonMap(map, x, y);
  if (id < 0 || id >= tableSize) return 0;
  return id;
}

void FreeButtonMap(ButtonMap* map) { delete map; }
