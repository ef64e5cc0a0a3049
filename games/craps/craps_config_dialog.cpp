// Dialog 106, "Craps Configuration": the shared options the game shows, the
// Craps options file and the four working-bet switches. OK applies every box
// at once; Cancel changes nothing.
#include "games/craps/craps_chips.h"
#include "games/craps/craps_client.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_options.h"
#include "games/craps/craps_scroller.h"
#include "games/craps/craps_view.h"
#include "games/craps/craps_window.h"
#include "shell/frame/frame_view.h"
#include "shell/audio/midi_player.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/ui/casino_option_boxes.h"
#include "shell/ui/dialog_boxes.h"

namespace craps {

namespace layout = craps_layout;

namespace {

// A working-bet box: its option in Craps.cfg and the client's copy.
struct WorkingBox {
  int control;
  // An offset in the numbering that ApplyBoxes steps through two at a time, not an index into this
  // table.
  size_t option;
  // A pointer to member, so one loop can write four different fields through s->*box.field.
  int32_t CrapsClientState::*field;
};
// InitBoxes and ApplyBoxes both walk this table; a new row also needs its check box in
// MakeTemplate, or there is nothing to tick.
constexpr WorkingBox kWorkingBoxes[4] = {
    {kCtlWorkingBuy, kCfgWorkingBuy, &CrapsClientState::workingBuy},
    {kCtlWorkingPlace, kCfgWorkingPlace, &CrapsClientState::workingPlace},
    {kCtlWorkingComeOdds, kCfgWorkingComeOdds, &CrapsClientState::workingComeOdds},
    {kCtlWorkingHardways, kCfgWorkingHardways, &CrapsClientState::workingHardways},
};

DialogTemplate MakeTemplate() {
  DialogTemplate dialog;
  dialog.title = "Craps Configuration";
  // Dialog units scale by 1.5 across and 1.625 down: 162 gives 243, and 205 gives 333.1, cut to
  // 333.
  dialog.width = 243;  // 162 x 205 dialog units
  dialog.height = 333;
  AddCheckBoxColumn(&dialog, 14, 10, 215,
                    {kAnimationsRow,
                     kSoundEffectsRow,
                     {kCtlVoiceSamples, "Play &voice samples"},
                     kMidiMusicRow,
                     {kCtlScroller, "&Show scrolling text"},
                     {kCtlOnOffMarker, "Use On/Off marker"}});
  // The frame runs from 160 to 282 down the dialog, so it encloses the second column, which starts
  // at 180.
  dialog.controls.push_back(
      {DialogControlKind::GroupBox, kCtlWorkingGroup, "Working bets", 8, 160, 227, 122});
  AddCheckBoxColumn(&dialog, 22, 180, 200,
                    {{kCtlWorkingBuy, "Buy bets "},
                     {kCtlWorkingPlace, "Place bets"},
                     {kCtlWorkingComeOdds, "Come odds bets"},
                     {kCtlWorkingHardways, "Hardways bets"}});
  AddOkCancelButtons(&dialog, 28, 135, 294);
  return dialog;
}

// Ticks come from the stored options, not from the client record, so the dialog fills correctly
// even when there is no client.
void InitBoxes(HWND dialog) {
  TickCasinoOptionBoxes(dialog);
  TickBox(dialog, kCtlVoiceSamples, VoiceSamplesOn());
  TickBox(dialog, kCtlScroller, ScrollerOn());
  TickBox(dialog, kCtlOnOffMarker, OnOffMarkerOn());
  for (const WorkingBox& box : kWorkingBoxes) {
    TickBox(dialog, box.control, GetCrapsOption(box.option) != 0);
  }
}

// Options are cleared before the boxes are read, so an unticked box needs no store of its own; its
// else branch only tidies the screen.
void ApplyBoxes(HWND dialog) {
  CrapsClientState* s = crapsClient;
  // Every Craps option off first, then each ticked box on again.
  for (size_t offset = 0; offset < kCrapsCfgBytes; offset += 2) SetCrapsOption(offset, 0);
  // Without a client the options are still stored; only the record's copies are skipped.
  if (s) {
    for (const WorkingBox& box : kWorkingBoxes) s->*box.field = 0;
  }
  UpdateBetSpotButtons();

  TakeCasinoEffectBoxes(dialog);
  if (BoxTicked(dialog, kCtlVoiceSamples)) SetCrapsOption(kCfgVoiceSamples, 1);
  if (BoxTicked(dialog, kCtlOnOffMarker)) {
    SetCrapsOption(kCfgOnOffMarker, 1);
  } else {
    EraseWorkingMarkers();
  }
  if (BoxTicked(dialog, kCtlScroller)) {
    SetCrapsOption(kCfgScroller, 1);
  } else {
    const craps_layout::Rect& panel = craps_layout::kScrollerPanel;
    screenBuffer.RestoreBackground(panel.x, panel.y, panel.w, panel.h);
    // The panel's background goes into the picture, as at each roll.
    ClearLedPanel(crapsScrollerPanel);
  }
  // Option and field are set before the redraw so that it can use the new values. Three ticked
  // boxes redraw three times, and only the last pass sees them all.
  for (const WorkingBox& box : kWorkingBoxes) {
    if (!BoxTicked(dialog, box.control)) continue;
    SetCrapsOption(box.option, 1);
    if (s) s->*box.field = 1;
    DrawAllChipStacks(0);
    UpdateBetSpotButtons();
  }
  SwitchMusic(MainWindow(), craps_layout::kMusic, BoxTicked(dialog, kCtlMidiMusic));
}

// A constant at namespace scope because OptionsDialogProc takes it as a template argument.
constexpr OptionsDialogSteps kSteps = {.init = InitBoxes, .apply = ApplyBoxes};

}  // namespace

// The template is built on the first call and reused. The result only tells whether DialogBox
// returned a negative value, not whether options changed.
bool ShowCrapsConfigDialog() {
  static const DialogTemplate dialog = MakeTemplate();
  return DialogBox(AppInstance(), &dialog, MainWindow(), OptionsDialogProc<kSteps>) >= 0;
}

}  // namespace craps
