/*
 * Answers each question by reading the platform's recordings afresh, keeping no state of its own;
 * sounds match by case-sensitive substring, so "chip" counts "../wav/chip.wav".
 */
#include "tests/server_harness/recorded_output.h"

#include <string>

#include "platform/platform.h"
#include "platform/sound_record.h"

namespace harness {

int BoxCount() { return static_cast<int>(platform::RecordedBoxes().size()); }

int PlayedCount(const char* sound) {
  int n = 0;
  for (const auto& played : platform::RecordedSounds()) {
    n += played.sound.find(sound) != std::string::npos ? 1 : 0;
  }
  return n;
}

bool Played(const char* sound) { return PlayedCount(sound) > 0; }

}  // namespace harness
