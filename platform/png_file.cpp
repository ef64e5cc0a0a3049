/*
 * Moves packed RGB pixels to and from PNG files with libpng's simplified API, and builds window
 * screenshots on top of that. SaveWindowPng captures the pixels and passes them to WritePngFile,
 * whose error text it prints. The file functions return false on failure.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace platform::detail {

bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                  std::string* error) {
  // The buffer must match exactly, three bytes a pixel with no row padding: a 2 x 3 image needs 18
  // bytes.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    if (error) *error = "no pixels to write";
    return false;
  }
  png_image image;
  // libpng expects the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const std::string partial = path + ".part";
  if (!png_image_write_to_file(&image, partial.c_str(), 0, rgb.data(), 0, nullptr)) {
    if (error) *error = std::string("cannot write ") + partial + ": " + image.message;
    std::remove(partial.c_str());
    return false;
  }
  // The partial file sits in the same folder, so the rename stays on one file system and replaces
  // an existing file in one step.
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot rename " + partial + " to " + path;
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

bool ReadPngFile(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgb,
                 std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    if (error) *error = std::string("cannot read ") + path + ": " + image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  // PNG_IMAGE_SIZE depends on the format, so the format must be set first.
  rgb->assign(PNG_IMAGE_SIZE(image), 0);
  const png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, rgb->data(), 0, nullptr)) {
    if (error) *error = std::string("cannot decode ") + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return true;
}

}  // namespace platform::detail

namespace platform {

bool SaveWindowPng(HWND window, const std::string& path) {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // An empty path or a failed capture returns false without a message; only write failures are
  // printed.
  if (path.empty() || !CaptureWindow(window, &width, &height, &rgb)) return false;
  std::string error;
  if (!detail::WritePngFile(path, width, height, rgb, &error)) {
    std::fprintf(stderr, "platform: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
