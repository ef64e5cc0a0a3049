/*
 * Holds the live option bytes beside their defaults, with the voice switch going through the same
 * bounds-checked word accessors.
 */
#include "games/craps/craps_options.h"

#include <cstring>

#include "shell/frame/options.h"

namespace craps {

// voice 1, the four working options 0, scroller 1, On/Off marker 1.
const uint8_t kCrapsCfgDefaults[kCrapsCfgBytes] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
// Repeats the defaults so reads before any load or reset are valid; change both lists together.
uint8_t crapsCfgImage[kCrapsCfgBytes] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};

uint16_t GetCrapsOption(size_t offset) {
  // A word takes two bytes: offset 12 still fits, but 13 + 2 = 15 exceeds 14 and reads as 0.
  if (offset + 2 > kCrapsCfgBytes) return 0;
  return GetCfgU16(crapsCfgImage, offset);
}

void SetCrapsOption(size_t offset, uint16_t value) {
  if (offset + 2 > kCrapsCfgBytes) return;
  PutCfgU16(crapsCfgImage, offset, value);
}

void ResetCrapsOptions() { std::memcpy(crapsCfgImage, kCrapsCfgDefaults, kCrapsCfgBytes); }

int GetVoiceOption() { return VoiceSamplesOn() ? 1 : 0; }
void SetVoiceOption(int on) { SetCrapsOption(kCfgVoiceSamples, on ? 1 : 0); }

}  // namespace craps
