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

// The card tables' effects of a card dealt and a card turned.
inline constexpr const char* kDeal = "../wav/c_deal.wav";
inline constexpr const char* kTurn = "../wav/c_turn.wav";

// The spoken numbers kFirstNumber..kLastNumber at index n - kFirstNumber:
// dice totals, hand totals, points and the wheel's numbers.
inline constexpr int kFirstNumber = 0;
inline constexpr int kLastNumber = 36;
inline constexpr const char* kNumber[kLastNumber - kFirstNumber + 1] = {
    "../wav/c_0.wav",  "../wav/c_1.wav",  "../wav/c_2.wav",  "../wav/c_3.wav",  "../wav/c_4.wav",
    "../wav/c_5.wav",  "../wav/c_6.wav",  "../wav/c_7.wav",  "../wav/c_8.wav",  "../wav/c_9.wav",
    "../wav/c_10.wav", "../wav/c_11.wav", "../wav/c_12.wav", "../wav/c_13.wav", "../wav/c_14.wav",
    "../wav/c_15.wav", "../wav/c_16.wav", "../wav/c_17.wav", "../wav/c_18.wav", "../wav/c_19.wav",
    "../wav/c_20.wav", "../wav/c_21.wav", "../wav/c_22.wav", "../wav/c_23.wav", "../wav/c_24.wav",
    "../wav/c_25.wav", "../wav/c_26.wav", "../wav/c_27.wav", "../wav/c_28.wav", "../wav/c_29.wav",
    "../wav/c_30.wav", "../wav/c_31.wav", "../wav/c_32.wav", "../wav/c_33.wav", "../wav/c_34.wav",
    "../wav/c_35.wav", "../wav/c_36.wav",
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
    EffectSound(kDeal, SoundEffect::kCardFlip),
    EffectSound(kTurn, SoundEffect::kCardFlip),
    SpokenSound(kNumber[0], "zero"),
    SpokenSound(kNumber[1], "one"),
    SpokenSound(kNumber[2], "two"),
    SpokenSound(kNumber[3], "three"),
    SpokenSound(kNumber[4], "four"),
    SpokenSound(kNumber[5], "five"),
    SpokenSound(kNumber[6], "six"),
    SpokenSound(kNumber[7], "seven"),
    SpokenSound(kNumber[8], "eight"),
    SpokenSound(kNumber[9], "nine"),
    SpokenSound(kNumber[10], "ten"),
    SpokenSound(kNumber[11], "eleven"),
    SpokenSound(kNumber[12], "twelve"),
    SpokenSound(kNumber[13], "thirteen"),
    SpokenSound(kNumber[14], "fourteen"),
    SpokenSound(kNumber[15], "fifteen"),
    SpokenSound(kNumber[16], "sixteen"),
    SpokenSound(kNumber[17], "seventeen"),
    SpokenSound(kNumber[18], "eighteen"),
    SpokenSound(kNumber[19], "nineteen"),
    SpokenSound(kNumber[20], "twenty"),
    SpokenSound(kNumber[21], "twenty one"),
    SpokenSound(kNumber[22], "twenty two"),
    SpokenSound(kNumber[23], "twenty three"),
    SpokenSound(kNumber[24], "twenty four"),
    SpokenSound(kNumber[25], "twenty five"),
    SpokenSound(kNumber[26], "twenty six"),
    SpokenSound(kNumber[27], "twenty seven"),
    SpokenSound(kNumber[28], "twenty eight"),
    SpokenSound(kNumber[29], "twenty nine"),
    SpokenSound(kNumber[30], "thirty"),
    SpokenSound(kNumber[31], "thirty one"),
    SpokenSound(kNumber[32], "thirty two"),
    SpokenSound(kNumber[33], "thirty three"),
    SpokenSound(kNumber[34], "thirty four"),
    SpokenSound(kNumber[35], "thirty five"),
    SpokenSound(kNumber[36], "thirty six"),
};

// The background tunes, each looped by the tables that name it.
inline constexpr const char* kMusic2 = "../midi/varnel2.mid";
inline constexpr const char* kMusic3 = "../midi/varnel3.mid";
inline constexpr const char* kMusic4 = "../midi/varnel4.mid";
inline constexpr const char* kMusic6a = "../midi/varnel6a.mid";

}  // namespace shared_sounds
