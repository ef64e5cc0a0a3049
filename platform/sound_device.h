// The sound output of the sdl backend: one voice, fed with clean WAV files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::detail {

// Opens the device on first use; false when there is none (then every call
// below is harmless).
bool SoundDeviceOpen();
// Stops what plays and starts this WAV file (copied); false when the device
// cannot take it.
bool SoundDevicePlay(const uint8_t* wav, size_t size, bool loop);
void SoundDeviceStop();
bool SoundDevicePlaying();

}  // namespace platform::detail
