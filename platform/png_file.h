// PNG files of 8-bit RGB pixels, top-down rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::detail {

// Writes beside `path` first and renames, so a reader never sees half a file.
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                  std::string* error);
// Reads any PNG as 8-bit RGB (alpha dropped onto black).
bool ReadPngFile(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgb,
                 std::string* error);

}  // namespace platform::detail
