// The Craps options file "Craps.cfg": seven little-endian 16-bit options,
// read over their defaults at start and written whole at the end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace craps {

inline constexpr const char* kCrapsCfgFile = "Craps.cfg";
inline constexpr size_t kCrapsCfgBytes = 14;

// Byte offsets of the options in the image.
enum CrapsCfgOffset : size_t {
  kCfgVoiceSamples = 0,     // play voice samples
  kCfgWorkingPlace = 2,     // Place bets work on the come-out
  kCfgWorkingBuy = 4,       // Buy bets work on the come-out
  kCfgWorkingComeOdds = 6,  // Come odds bets work on the come-out
  kCfgWorkingHardways = 8,  // Hardways bets work on the come-out
  kCfgScroller = 10,        // show scrolling text
  kCfgOnOffMarker = 12,     // use the On/Off marker on working bets
};

// The image as the program holds it: the frame's SetupForm reads the file
// over crapsCfgImage (starting from kCrapsCfgDefaults) and writes it back.
extern const uint8_t kCrapsCfgDefaults[kCrapsCfgBytes];
extern uint8_t crapsCfgImage[kCrapsCfgBytes];

// Reads and writes one option of the image (0 or 1 for the switches; any
// non-zero value read counts as on).
uint16_t GetCrapsOption(size_t offset);
void SetCrapsOption(size_t offset, uint16_t value);
// Sets every option back to its default.
void ResetCrapsOptions();

inline bool VoiceSamplesOn() { return GetCrapsOption(kCfgVoiceSamples) != 0; }
inline bool WorkingPlaceOn() { return GetCrapsOption(kCfgWorkingPlace) != 0; }
inline bool WorkingBuyOn() { return GetCrapsOption(kCfgWorkingBuy) != 0; }
inline bool WorkingComeOddsOn() { return GetCrapsOption(kCfgWorkingComeOdds) != 0; }
inline bool WorkingHardwaysOn() { return GetCrapsOption(kCfgWorkingHardways) != 0; }
inline bool ScrollerOn() { return GetCrapsOption(kCfgScroller) != 0; }
inline bool OnOffMarkerOn() { return GetCrapsOption(kCfgOnOffMarker) != 0; }

// The voice option for the shell's sound player (shell/audio/sound_play.h).
int GetVoiceOption();
void SetVoiceOption(int on);

}  // namespace craps
