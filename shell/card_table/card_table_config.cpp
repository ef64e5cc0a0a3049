/*
 * Keeps the card-table options in one 4-byte image and lets the player change them through a
 * dialog. The installed form supplies the options file, the field offsets and the dialog's title
 * and size, so results depend on which form is installed at the time of the call. Each option is
 * read and written through Get and Set at the form's offset; an offset without a field reads as 0
 * and ignores writes. The dialog fills its boxes from the options and on Ok hands them back.
 */
#include "shell/card_table/card_table_config.h"

#include "shell/frame/frame_view.h"
#include "shell/frame/options.h"
#include "shell/ui/dialog_boxes.h"
#include "shell/card_table/card_table_form.h"

namespace card_table {

const uint8_t kCardTableCfgDefaults[kCardTableCfgBytes] = {1, 0, 1, 0};
CardTableCfg cardTableCfg;

namespace {

// The sign is tested first because the cast would wrap: -1 becomes the largest size_t, adding 2
// gives 1, and that would pass. Offset 2 fits (2 + 2 = 4), offset 3 does not.
bool HasField(int offset) {
  return offset >= 0 && static_cast<size_t>(offset) + 2 <= kCardTableCfgBytes;
}

}  // namespace

uint16_t CardTableCfg::Get(int offset) const {
  return HasField(offset) ? GetCfgU16(image, static_cast<size_t>(offset)) : 0;
}

void CardTableCfg::Set(int offset, uint16_t value) {
  if (HasField(offset)) PutCfgU16(image, static_cast<size_t>(offset), value);
}

int LoadConfigs() {
  // The leading :: picks the shell's loader; without it the name would find this function instead.
  return ::LoadConfigs(Form().optionsFile, cardTableCfg.image, kCardTableCfgDefaults,
                       kCardTableCfgBytes);
}

bool VoiceSamplesOn() { return cardTableCfg.Get(Form().voiceOffset) != 0; }
void SetVoiceSamples(bool on) { cardTableCfg.Set(Form().voiceOffset, on ? 1 : 0); }
bool NewGameButtonOn() { return cardTableCfg.Get(Form().newGameOffset) != 0; }
void SetNewGameButton(bool on) { cardTableCfg.Set(Form().newGameOffset, on ? 1 : 0); }
int GetVoiceOption() { return VoiceSamplesOn() ? 1 : 0; }
void SetVoiceOption(int on) { SetVoiceSamples(on != 0); }

// The font's base units are 6 x 13 pixels; a dialog unit is a quarter of the
// width and an eighth of the height.
int DialogUnitsToPixelsX(int units) { return (units * 6 + 2) / 4; }
// Adding half the divisor rounds to the nearest pixel: 124 units give 1612 + 4 = 1616, and 1616 /
// 8 = 202.
int DialogUnitsToPixelsY(int units) { return (units * 13 + 4) / 8; }

DialogTemplate CardTableConfigTemplate() {
  const CardTableForm& form = Form();
  using Kind = DialogControlKind;
  struct Row {
    Kind kind;
    int id;
    const char* text;
    int x, y, width, height;
    bool isDefault;
  };
  const Row rows[] = {
      {Kind::PushButton, kCtlOk, "&Ok", 7, 99, 49, 18, true},
      {Kind::PushButton, kCtlCancel, "&Cancel", 101, 99, 43, 18, false},
      {Kind::GroupBox, -1, "", 7, 7, 137, 80, false},
      {Kind::CheckBox, kCtlAnimations, "Show &animations", 29, 17, 69, 10, false},
      {Kind::CheckBox, kCtlSoundEffects, "Play &sound effects", 29, 30, 81, 10, false},
      {Kind::CheckBox, kCtlVoiceSamples, "Play &voice samples", 29, 43, 81, 10, false},
      {Kind::CheckBox, kCtlMidiMusic, "Play &midi music", 29, 56, 69, 10, false},
      {Kind::CheckBox, kCtlNewGameButton, form.newGameBoxText, 29, 69, 97, 10, false},
  };
  DialogTemplate dialog;
  // ShowCardTableConfigDialog builds the template before it tests the title, so a null title has
  // to become text here.
  dialog.title = form.dialogTitle ? form.dialogTitle : "";
  dialog.width = DialogUnitsToPixelsX(form.dialogWidth);
  dialog.height = DialogUnitsToPixelsY(form.dialogHeight);
  for (const Row& row : rows) {
    DialogControl control;
    control.kind = row.kind;
    control.id = row.id;
    control.caption = row.text;
    control.x = DialogUnitsToPixelsX(row.x);
    control.y = DialogUnitsToPixelsY(row.y);
    control.width = DialogUnitsToPixelsX(row.width);
    control.height = DialogUnitsToPixelsY(row.height);
    control.isDefault = row.isDefault;
    dialog.controls.push_back(control);
  }
  return dialog;
}

namespace {

void InitBoxes(HWND dialog) {
  TickCasinoOptionBoxes(dialog);
  TickBox(dialog, kCtlVoiceSamples, VoiceSamplesOn());
  TickBox(dialog, kCtlNewGameButton, NewGameButtonOn());
}

void ApplyBoxes(HWND dialog) {
  SetVoiceSamples(BoxTicked(dialog, kCtlVoiceSamples));
  SetNewGameButton(BoxTicked(dialog, kCtlNewGameButton));
  TakeCasinoOptionBoxes(dialog, Form().musicFile);
}

}  // namespace

INT_PTR CardTableConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // Ok and Cancel both end the dialog with 1; other commands are not handled.
  static constexpr OptionsDialogSteps kSteps = {
      .init = InitBoxes, .apply = ApplyBoxes, .okResult = 1, .cancelResult = 1, .otherCommand = 0};
  return OptionsDialogMessage(kSteps, dialog, message, wParam);
}

bool ShowCardTableConfigDialog() {
  const CardTableForm& form = Form();
  const DialogTemplate dialog = CardTableConfigTemplate();
  // The title is tested first, so DialogBox is not tried for a form without one. Ok and Cancel
  // both end with 1, so a cancelled dialog still counts as shown and gives true.
  if (!form.dialogTitle ||
      DialogBox(AppInstance(), &dialog, MainWindow(), CardTableConfigDlgProc) < 0) {
    MessageBox(MainWindow(), "Unable to show the config dialog", form.gameTitle,
               MB_OK | MB_SETFOREGROUND);
    return false;
  }
  return true;
}

}  // namespace card_table
