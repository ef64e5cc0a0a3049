// The button map: a half-resolution picture of the scene whose pixel values
// are button ids (0 = none), written as a plain 8-bit bitmap.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/canvas.h"

namespace resources {

inline constexpr int kSceneWidth = 640;
inline constexpr int kSceneHeight = 480;

struct ButtonArea {
  int id;
  Box scene;          // scene pixels
  bool oval = false;  // an ellipse inscribed in the box instead of the box
  // When set, only the scene points of the box it accepts (any shape).
  std::function<bool(double x, double y)> holds = nullptr;
};

// Map pixel (mx, my) stands for scene pixels (2mx..2mx+1, 2my..2my+1); it
// takes the id of the last area that holds the scene point (2mx+1, 2my+1).
Canvas MakeButtonMap(const std::vector<ButtonArea>& areas);

// The plain file: a grey colour table, pixel value = id.
std::vector<uint8_t> EncodeButtonMap(const Canvas& map);

}  // namespace resources
