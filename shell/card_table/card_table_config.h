// The card-table games' options: the game's own 4-byte options file beside
// the shared "..\..\Casino.cfg", and configuration dialog 106 that changes
// both in memory. The files are written at the end of the run (the shell's
// shut-down writes the image when the start read it).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "shell/ui/casino_option_boxes.h"

namespace card_table {

inline constexpr size_t kCardTableCfgBytes = 4;

// The image of the game's options file: two little-endian u16 at the form's
// offsets (Play voice samples at 0, Enable New Game button at 2; Keno's form
// has the New Game option at 0). It is the file's bytes, so it is read over
// its defaults and written whole as it stands.
struct CardTableCfg {
  uint8_t image[kCardTableCfgBytes] = {1, 0, 1, 0};
  uint16_t Get(int offset) const;
  void Set(int offset, uint16_t value);
};
static_assert(sizeof(CardTableCfg) == kCardTableCfgBytes);

extern const uint8_t kCardTableCfgDefaults[kCardTableCfgBytes];  // 1, 1
extern CardTableCfg cardTableCfg;

// The start-up read: Casino.cfg into casinoCfg, then the game's options file
// (the installed form's) over the defaults; a short file changes only the
// bytes it holds. Marks the options as read, so that the end of the run may
// write them. Returns the bytes read, or -1 when the file cannot be opened.
int LoadConfigs();

// The two options of the installed form (off when the form lacks one).
bool VoiceSamplesOn();
void SetVoiceSamples(bool on);
bool NewGameButtonOn();
void SetNewGameButton(bool on);
// The voice option for the shell's sound player (shell/audio/sound_play.h).
int GetVoiceOption();
void SetVoiceOption(int on);

// Dialog 106.
enum : int {
  kCtlOk = 1,
  kCtlCancel = 2,
  kCtlAnimations = kCasinoAnimationsBox,
  kCtlSoundEffects = kCasinoSoundEffectsBox,
  kCtlVoiceSamples = 105,
  kCtlMidiMusic = kCasinoMidiMusicBox,
  kCtlNewGameButton = 1010,
};

// Dialog units of the dialog's 8-point font in pixels.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

// The installed form's dialog: its title and size, the controls of the
// reference table (the New Game box with the form's text).
DialogTemplate CardTableConfigTemplate();
// Initialises the boxes from the options; Ok applies every box (and starts or
// closes the music at once when its box changed it); Cancel changes nothing.
// Both end the dialog with 1.
INT_PTR CardTableConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the dialog modally over the main window; when it cannot be shown,
// the box "Unable to show the config dialog" with the game's title, and false.
bool ShowCardTableConfigDialog();

}  // namespace card_table
