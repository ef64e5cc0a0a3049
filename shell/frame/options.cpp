/*
 * Keeps the shell's shared options and reads and writes option files as raw bytes. LoadConfigs
 * fills the shared options first, then the game's own image. Readers start from defaults and
 * overwrite only the bytes a file supplies, so a missing or short file still leaves usable values.
 */
#include "shell/frame/options.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"
#include "platform/platform.h"

CasinoCfg casinoCfg;
HeldPlayerOptions heldPlayerOptions;
bool configsLoaded = false;

void EncodeCasinoCfg(const CasinoCfg& cfg, uint8_t bytes[kCasinoCfgBytes]) {
  PutCfgU16(bytes, 0, cfg.maximised);
  PutCfgU16(bytes, 2, cfg.animations);
  PutCfgU16(bytes, 4, cfg.soundEffects);
  PutCfgU16(bytes, 6, cfg.midiMusic);
  PutCfgU16(bytes, 8, cfg.fifth);
}

CasinoCfg DecodeCasinoCfg(const uint8_t bytes[kCasinoCfgBytes]) {
  CasinoCfg cfg;
  cfg.maximised = GetCfgU16(bytes, 0);
  cfg.animations = GetCfgU16(bytes, 2);
  cfg.soundEffects = GetCfgU16(bytes, 4);
  cfg.midiMusic = GetCfgU16(bytes, 6);
  cfg.fifth = GetCfgU16(bytes, 8);
  return cfg;
}

// The image is filled with the encoded defaults before reading. A file of 4 bytes therefore sets
// maximised and animations, and the other three fields keep their defaults. Returns 0 with plain
// defaults when the file cannot be opened.
int ReadCasinoCfg(CasinoCfg* cfg) {
  *cfg = CasinoCfg{};
  uint8_t image[kCasinoCfgBytes];
  EncodeCasinoCfg(*cfg, image);
  if (ReadGameCfg(kCasinoCfgPath, image, sizeof image) < 0) return 0;
  *cfg = DecodeCasinoCfg(image);
  return 1;
}

int WriteCasinoCfg(const CasinoCfg* cfg) {
  CasinoCfg written = *cfg;
  // While options are held, the held values go to the file and casinoCfg itself stays as it is.
  // Any other configuration is written unchanged.
  if (cfg == &casinoCfg && heldPlayerOptions.held) {
    written.animations = heldPlayerOptions.animations;
    written.soundEffects = heldPlayerOptions.soundEffects;
  }
  uint8_t image[kCasinoCfgBytes];
  EncodeCasinoCfg(written, image);
  return WriteGameCfg(kCasinoCfgPath, image, sizeof image) ? 1 : 0;
}

int ReadGameCfg(const char* path, uint8_t* bytes, size_t size) {
  FILE* file = platform::OpenStreamForReading(path, platform::FileKind::Options);
  if (file == nullptr) return -1;
  if (size == 0) {
    std::fclose(file);
    return 0;
  }
  // Only the bytes read replace the defaults; a longer file is read to size.
  const size_t got = std::fread(bytes, 1, size, file);
  std::fclose(file);
  return static_cast<int>(got);
}

bool WriteGameCfg(const char* path, const uint8_t* bytes, size_t size) {
  FILE* file = platform::OpenFile(path, "w");
  if (file == nullptr) return false;
  const bool written = size == 0 || std::fwrite(bytes, 1, size, file) == size;
  // The close comes first in the condition so that it happens even after a failed write; its own
  // failure counts too, since buffered bytes may be written only then.
  return std::fclose(file) == 0 && written;
}

int LoadConfigs(const char* gamePath, uint8_t* image, const uint8_t* defaults, size_t size) {
  ReadCasinoCfg(&casinoCfg);
  configsLoaded = true;
  if (size > 0) std::copy(defaults, defaults + size, image);
  // The defaults are already in the image here, so a game without a file still gets them along
  // with the -1.
  if (gamePath == nullptr) return -1;
  return ReadGameCfg(gamePath, image, size);
}
