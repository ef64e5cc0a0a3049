// Up to 15 WAV files kept in memory as whole file images, so that the sound
// player can play them from memory; the sound used least recently gives way.
#pragma once

#include <cstddef>
#include <cstdint>

class CSoundCache {
 public:
  static constexpr int kSlots = 15;
  static constexpr size_t kNameBytes = 128;

  CSoundCache();
  ~CSoundCache();
  CSoundCache(const CSoundCache&) = delete;
  CSoundCache& operator=(const CSoundCache&) = delete;

  // Stops whatever sound plays, then gives the in-memory image of the WAV
  // file of that name (loading it on a miss), or null when it cannot be had.
  // The image stays valid until a later Get evicts its slot or the cache is
  // destroyed. Names of kNameBytes or more are refused.
  const void* Get(const char* name);

  // The lowest free slot, or -1.
  int FindFreeSlot() const;
  // The lowest loaded slot whose name equals `name` byte for byte, or -1.
  int FindSlot(const char* name) const;
  // Releases the loaded slot with the smallest stamp (the lowest among equals).
  void EvictOldest();
  void ReleaseSlot(int slot);

  // For tests and tools.
  uint32_t UseCounter() const { return useCounter_; }
  int32_t Stamp(int slot) const { return stamps_[slot]; }
  const char* Name(int slot) const { return names_[slot]; }
  size_t Size(int slot) const { return sizes_[slot]; }

 private:
  uint32_t useCounter_;
  uint32_t states_[kSlots];  // 0xFFFFFFFF free, 1 loaded
  int32_t stamps_[kSlots];   // -1 free, else the counter at the last use
  char names_[kSlots][kNameBytes];
  uint8_t* data_[kSlots];
  size_t sizes_[kSlots];
};

extern CSoundCache soundCache;
