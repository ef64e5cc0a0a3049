// Writing and reading the scrambled client-state image.
#include "shell/restore/client_state_image.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "shell/graphics/byte_scramble.h"

bool SaveClientStateImage(const char* path, const uint8_t* plain, size_t size) {
  if (!path || (!plain && size > 0)) return false;
  std::vector<uint8_t> image(plain, plain + size);
  ScrambleBytes(image.data(), image.size());
  return platform::WriteFileAtomic(platform::TranslatePath(path), image.data(), image.size());
}

bool LoadClientStateImage(const char* path, uint8_t* plain, size_t size) {
  if (!path || !plain) return false;
  FILE* file = platform::OpenStreamForReading(path, platform::FileKind::ClientState);
  if (!file) return false;
  // One byte more than the image's size tells a longer file from a whole one.
  std::vector<uint8_t> image(size + 1);
  const size_t got = std::fread(image.data(), 1, image.size(), file);
  std::fclose(file);
  if (got != size) return false;
  UnscrambleBytes(image.data(), size);
  std::memcpy(plain, image.data(), size);
  return true;
}
