// One row of the X screen, read straight from the server (a round trip of
// a few microseconds), so the window benchmark sees the moment a program's
// first frame reaches the screen.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

class XScreenRow {
 public:
  explicit XScreenRow(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    if (display_) {
      root_ = DefaultRootWindow(display_);
      width_ = DisplayWidth(display_, DefaultScreen(display_));
    }
  }
  ~XScreenRow() {
    if (display_) XCloseDisplay(display_);
  }
  XScreenRow(const XScreenRow&) = delete;
  XScreenRow& operator=(const XScreenRow&) = delete;

  bool Open() const { return display_ != nullptr; }

  // The pixels of row y, 0x00RRGGBB.
  std::vector<uint32_t> Row(int y) const {
    std::vector<uint32_t> row;
    XImage* image = XGetImage(display_, root_, 0, y, width_, 1, AllPlanes, ZPixmap);
    if (!image) return row;
    row.resize(width_);
    for (int x = 0; x < width_; ++x)
      row[x] = static_cast<uint32_t>(XGetPixel(image, x, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return row;
  }

 private:
  Display* display_ = nullptr;
  Window root_ = 0;
  int width_ = 0;
};

// How many pixels of `now` are neither black nor what `before` showed there.
inline int DrawnPixels(const std::vector<uint32_t>& before, const std::vector<uint32_t>& now) {
  int drawn = 0;
  for (size_t x = 0; x < now.size() && x < before.size(); ++x) {
    drawn += now[x] != 0 && now[x] != before[x];
  }
  return drawn;
}

}  // namespace bench
