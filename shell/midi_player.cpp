/*
 * Defines the shared player and tick flag; both calls just return 1.
 */
#include "shell/midi_player.h"

CMidiPlayer midiPlayer;
volatile int CMMTimer::tick = 0;

int CMidiPlayer::KeepPlaying(HWND, const char*) { return 1; }
int CMidiPlayer::Pause(HWND, int) { return 1; }
