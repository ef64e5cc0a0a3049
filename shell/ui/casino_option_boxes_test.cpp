// The casino-wide options' boxes open ticked as the options stand, and Ok
// takes them back into the options.
#include "shell/ui/casino_option_boxes.h"

#include <gtest/gtest.h>

#include "shell/frame/options.h"
#include "shell/ui/dialog_boxes.h"

namespace {

// Box states in the order animations, sound effects, music. Apply copies them while the dialog is
// still open, because the boxes can no longer be asked once DialogBox has returned.
bool seen[3];

void Init(HWND dialog) { TickCasinoOptionBoxes(dialog); }

void Apply(HWND dialog) {
  seen[0] = BoxTicked(dialog, kCasinoAnimationsBox);
  seen[1] = BoxTicked(dialog, kCasinoSoundEffectsBox);
  seen[2] = BoxTicked(dialog, kCasinoMidiMusicBox);
}

void Take(HWND dialog) { TakeCasinoEffectBoxes(dialog); }

constexpr OptionsDialogSteps kSteps = {.init = Init, .apply = Apply};
// Unlike kSteps, whose apply step only looks at the boxes, these steps write the two effect
// options on Ok.
constexpr OptionsDialogSteps kTakeSteps = {.init = Init, .apply = Take};

DialogTemplate Template() {
  DialogTemplate dialog;
  dialog.title = "Options";
  dialog.width = 200;
  dialog.height = 120;
  AddCheckBoxColumn(&dialog, 10, 10, 180, {kAnimationsRow, kSoundEffectsRow, kMidiMusicRow});
  AddOkCancelButtons(&dialog, 10, 110, 86);
  return dialog;
}

TEST(CasinoOptionBoxesTest, EachBoxOpensAsItsOwnOptionStands) {
  const DialogTemplate dialog = Template();
  struct Case {
    int animations, soundEffects, midiMusic;
  };
  // The alternating cases would show the sound-effects box following a neighbour's option; the
  // last two cover all off and all on.
  for (const Case c : {Case{1, 0, 1}, Case{0, 1, 0}, Case{0, 0, 0}, Case{1, 1, 1}}) {
    casinoCfg = CasinoCfg{};
    casinoCfg.animations = c.animations;
    casinoCfg.soundEffects = c.soundEffects;
    casinoCfg.midiMusic = c.midiMusic;
    // Control 1 is IDOK, so the script runs the apply step and fills seen.
    platform::QueueDialogScript("press 1");
    ASSERT_EQ(DialogBox(nullptr, &dialog, 0, OptionsDialogProc<kSteps>), IDOK);
    EXPECT_EQ(seen[0], c.animations != 0);
    EXPECT_EQ(seen[1], c.soundEffects != 0);
    EXPECT_EQ(seen[2], c.midiMusic != 0);
  }
  // casinoCfg is global, so it goes back to its defaults for the tests that follow.
  casinoCfg = CasinoCfg{};
}

TEST(CasinoOptionBoxesTest, OkTakesTheEffectBoxesIntoTheOptions) {
  const DialogTemplate dialog = Template();
  casinoCfg = CasinoCfg{};
  casinoCfg.animations = 1;
  // Animations start at 1, so unticking 1008 has to bring them to 0, while ticking 1006 has to
  // give 1.
  platform::QueueDialogScript("uncheck 1008; check 1006; press 1");
  ASSERT_EQ(DialogBox(nullptr, &dialog, 0, OptionsDialogProc<kTakeSteps>), IDOK);
  EXPECT_EQ(casinoCfg.animations, 0);
  EXPECT_EQ(casinoCfg.soundEffects, 1);
  casinoCfg = CasinoCfg{};
}

}  // namespace
