// The sound and music files several tables play under the same name,
// relative to a game's folder. The resource generator writes each of them once.
#pragma once

#include "shell/audio/sound_list.h"

namespace shared_sounds {

inline constexpr const char* kStop = "../wav/c_dmy.wav";  // played to stop all sound
inline constexpr const char* kChip = "../wav/c_chip.wav";
inline constexpr const char* kButton = "../wav/c_button.wav";
inline constexpr const char* kMaxBet = "../wav/c_max.wav";
inline constexpr const char* kTableMax = "../wav/c_maxtab.wav";
inline constexpr const char* kFiveHundred = "../wav/c_500.wav";
// The card tables' call-outs of a round: bets, and who won it.
inline constexpr const char* kPlaceBets = "../wav/c_place.wav";
inline constexpr const char* kPlayerWins = "../wav/c_plyw.wav";
inline constexpr const char* kDealerWins = "../wav/c_dealrw.wav";
inline constexpr const char* kPush = "../wav/c_push.wav";

// The spoken numbers kFirstNumber..kLastNumber at index n - kFirstNumber.
inline constexpr int kFirstNumber = 2;
inline constexpr int kLastNumber = 11;
inline constexpr const char* kNumber[kLastNumber - kFirstNumber + 1] = {
    "../wav/c_2.wav", "../wav/c_3.wav", "../wav/c_4.wav", "../wav/c_5.wav", "../wav/c_6.wav",
    "../wav/c_7.wav", "../wav/c_8.wav", "../wav/c_9.wav", "../wav/c_10.wav", "../wav/c_11.wav",
};

inline constexpr SoundFile kSounds[] = {
    EffectSound(kStop, SoundEffect::kSilence),
    EffectSound(kChip, SoundEffect::kChipClick),
    EffectSound(kButton, SoundEffect::kButtonClick),
    SpokenSound(kMaxBet, "maximum bet"),
    SpokenSound(kTableMax, "table maximum"),
    SpokenSound(kFiveHundred, "five hundred dollars"),
    SpokenSound(kPlaceBets, "place your bets please"),
    SpokenSound(kPlayerWins, "player wins"),
    SpokenSound(kDealerWins, "dealer wins"),
    SpokenSound(kPush, "push"),
    SpokenSound(kNumber[0], "two"),
    SpokenSound(kNumber[1], "three"),
    SpokenSound(kNumber[2], "four"),
    SpokenSound(kNumber[3], "five"),
    SpokenSound(kNumber[4], "six"),
    SpokenSound(kNumber[5], "seven"),
    SpokenSound(kNumber[6], "eight"),
    SpokenSound(kNumber[7], "nine"),
    SpokenSound(kNumber[8], "ten"),
    SpokenSound(kNumber[9], "eleven"),
};

// The background tunes, each looped by the tables that name it.
inline constexpr const char* kMusic2 = "../midi/varnel2.mid";
inline constexpr const char* kMusic3 = "../midi/varnel3.mid";
inline constexpr const char* kMusic4 = "../midi/varnel4.mid";
inline constexpr const char* kMusic6a = "../midi/varnel6a.mid";

}  // namespace shared_sounds
