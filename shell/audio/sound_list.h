// A game's sound files and how each one sounds. The game plays them by file
// name; the resource generator makes every file from its entry.
#pragma once

// The synthesised table noises a sound file can hold.
enum class SoundEffect {
  kSilence,      // a short silence (the stop-all dummy)
  kChipClick,    // two chips knocked together
  kButtonClick,  // a soft tick
  kDiceRoll,     // dice tumbling over felt
  kDiceBounce,   // one die knocking on the table's wall
  kStickPull,    // the stick drawing dice over the felt
  kCardFlip,     // a card snapped over
  kWinChime,     // a bright rising arpeggio
};

struct SoundFile {
  const char* file;    // relative to the game's folder: "../wav/..."
  const char* words;   // what the voice says; nullptr for an effect
  SoundEffect effect;  // the noise, when there are no words
};

constexpr SoundFile SpokenSound(const char* file, const char* words) {
  return SoundFile{file, words, SoundEffect::kSilence};
}

constexpr SoundFile EffectSound(const char* file, SoundEffect effect) {
  return SoundFile{file, nullptr, effect};
}
