#include "shell/audio/sound_cache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/platform.h"
#include "shell/record/little_endian.h"

namespace {

constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kLoaded = 1;
// Larger files are no sounds of the games (and a folder's length is nonsense).
constexpr long kMaxFileBytes = 64L * 1024 * 1024;

// PlaySound reads as far as the image's RIFF header says, so an image whose
// header claims more than the file holds is not kept; the player then plays
// the file, which it checks on its own.
bool SafeToPlayFromMemory(const uint8_t* data, size_t size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0) return false;
  const size_t declared = GetU32(data + 4);
  return declared <= size - 8;
}

}  // namespace

CSoundCache soundCache;

CSoundCache::CSoundCache() : useCounter_(0) {
  std::memset(names_, 0, sizeof names_);
  for (int slot = 0; slot < kSlots; ++slot) {
    data_[slot] = nullptr;
    ReleaseSlot(slot);
  }
}

CSoundCache::~CSoundCache() {
  for (int slot = 0; slot < kSlots; ++slot) ReleaseSlot(slot);
}

int CSoundCache::FindFreeSlot() const {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (states_[slot] == kFree) return slot;
  }
  return -1;
}

int CSoundCache::FindSlot(const char* name) const {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (states_[slot] == kLoaded && std::strcmp(names_[slot], name) == 0) return slot;
  }
  return -1;
}

void CSoundCache::EvictOldest() {
  int oldest = 0;
  for (int slot = 1; slot < kSlots; ++slot) {
    if (stamps_[slot] < stamps_[oldest]) oldest = slot;
  }
  ReleaseSlot(oldest);
}

void CSoundCache::ReleaseSlot(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  states_[slot] = kFree;
  stamps_[slot] = -1;
  std::memset(names_[slot], 0, kNameBytes);
  std::free(data_[slot]);
  data_[slot] = nullptr;
  sizes_[slot] = 0;
}

const void* CSoundCache::Get(const char* name) {
  // First, because the image of the playing sound may be the one freed below.
  PlaySound(nullptr, nullptr, SND_PURGE);
  if (name == nullptr || std::strlen(name) >= kNameBytes) return nullptr;

  int slot = FindSlot(name);
  if (slot >= 0) {
    stamps_[slot] = static_cast<int32_t>(useCounter_++);
    return data_[slot];
  }

  slot = FindFreeSlot();
  if (slot < 0) {
    EvictOldest();
    slot = FindFreeSlot();
    if (slot < 0) return nullptr;
  }

  FILE* file = platform::OpenStreamForReading(name, platform::FileKind::Sound);
  if (file == nullptr) return nullptr;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long length = ok ? std::ftell(file) : -1;
  ok = ok && length > 0 && length <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  uint8_t* data = ok ? static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length))) : nullptr;
  ok = data != nullptr &&
       std::fread(data, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length) &&
       SafeToPlayFromMemory(data, static_cast<size_t>(length));
  std::fclose(file);
  if (!ok) {
    std::free(data);
    ReleaseSlot(slot);
    return nullptr;
  }
  states_[slot] = kLoaded;
  stamps_[slot] = static_cast<int32_t>(useCounter_++);
  std::memcpy(names_[slot], name, std::strlen(name) + 1);
  data_[slot] = data;
  sizes_[slot] = static_cast<size_t>(length);
  return data;
}
