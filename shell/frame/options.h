// The player's options: "..\..\Casino.cfg", shared by every game of the
// suite, and each game's own small file in its working folder. Both are plain
// little-endian byte images, read over built-in defaults at start-up and
// written whole at the end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/record/little_endian.h"

// The shared options, five little-endian u16 words in file order.
struct CasinoCfg {
  uint16_t maximised = 1;     // start maximised (1) or normal (0)
  uint16_t animations = 1;    // show animations
  uint16_t soundEffects = 1;  // play sound effects
  uint16_t midiMusic = 1;     // play MIDI music
  uint16_t fifth = 0;         // set to 0 at start unless the game keeps it; read by nothing
};

inline constexpr size_t kCasinoCfgBytes = 10;
inline constexpr const char* kCasinoCfgPath = "..\\..\\Casino.cfg";

extern CasinoCfg casinoCfg;

// While a restore replays its round, the options it switched off in memory
// hold the muted values; the files get the player's own values from here.
struct HeldPlayerOptions {
  bool held = false;
  uint16_t animations = 1;
  uint16_t soundEffects = 1;
  int voiceSamples = 1;  // the game's own file: put back around its write
};
extern HeldPlayerOptions heldPlayerOptions;
// Set by LoadConfigs: only then may the game's own file be written at the end.
extern bool configsLoaded;

// The 10-byte image of the options and back, word by word.
void EncodeCasinoCfg(const CasinoCfg& cfg, uint8_t bytes[kCasinoCfgBytes]);
CasinoCfg DecodeCasinoCfg(const uint8_t bytes[kCasinoCfgBytes]);

// Sets *cfg to the defaults, then reads at most 10 bytes of the file over the
// start of its image. 0 when the file cannot be opened (defaults kept), else 1.
int ReadCasinoCfg(CasinoCfg* cfg);
// Writes the 10 bytes (file created or emptied). 0 when it cannot be opened.
// casinoCfg goes out with the held values while a restore mutes it.
int WriteCasinoCfg(const CasinoCfg* cfg);

// A game's own file: reads at most `size` bytes over the start of `bytes`
// (which holds the defaults); the rest keeps its values. Returns the number of
// bytes read, or -1 when the file cannot be opened.
int ReadGameCfg(const char* path, uint8_t* bytes, size_t size);
// Writes the whole image; false when the file cannot be opened or written.
bool WriteGameCfg(const char* path, const uint8_t* bytes, size_t size);

// The start-up read of both files: Casino.cfg into casinoCfg, then the game's
// image set to its defaults and its file (gamePath, null for a game without
// one) read over them. Sets configsLoaded. Returns what ReadGameCfg returned
// (-1 also for no game file). The game turns the image into its record, and
// runs its own checks, afterwards.
int LoadConfigs(const char* gamePath, uint8_t* image, const uint8_t* defaults, size_t size);

// Little-endian fields of option images.
inline uint16_t GetCfgU16(const uint8_t* bytes, size_t offset) { return GetU16(bytes + offset); }
inline void PutCfgU16(uint8_t* bytes, size_t offset, uint16_t value) {
  PutU16(bytes + offset, value);
}
