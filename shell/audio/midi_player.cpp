/*
 * Plays one MIDI file at a time through the MCI sequencer and runs a periodic multimedia timer
 * that raises a shared tick flag. A non-zero deviceId marks the open device, and the methods that
 * need one return early without it. Play opens the device, OnNotify loops it from its end message,
 * and KeepPlaying reopens the file if playback ended without that. The option functions drive the
 * global player according to casinoCfg.midiMusic.
 */
#include "shell/audio/midi_player.h"

#include "shell/frame/options.h"

CMidiPlayer midiPlayer;
CMMTimer frameTimer;
std::atomic<uint32_t> CMMTimer::tick{0};

// On failure *answer is left untouched, so callers must test the result before using it.
bool CMidiPlayer::Status(DWORD item, DWORD* answer) {
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  lastError = mciSendCommand(deviceId, MCI_STATUS, MCI_STATUS_ITEM, &status);
  if (lastError != 0) return false;
  *answer = status.dwReturn;
  return true;
}

// MCI_NOTIFY has the end of playback reported to the window as a message. The start position
// counts only with MCI_FROM in flags; without it playback goes on from where the device stands.
bool CMidiPlayer::PlayWithNotify(HWND window, DWORD flags, DWORD from) {
  MCI_PLAY_PARMS play{};
  play.dwCallback = window;
  play.dwFrom = from;
  lastError = mciSendCommand(deviceId, MCI_PLAY, MCI_NOTIFY | flags, &play);
  return lastError == 0;
}

void CMidiPlayer::Play(HWND window, const char* file) {
  if (deviceId != 0) {
    // The device may be gone already; either way it is not ours any more.
    mciSendCommand(deviceId, MCI_CLOSE, MCI_WAIT, nullptr);
    deviceId = 0;
    stopped = 1;
  }
  MCI_OPEN_PARMS open{};
  open.lpstrDeviceType = "sequencer";
  open.lpstrElementName = file;
  lastError = mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT, &open);
  if (lastError != 0) return;
  deviceId = open.wDeviceID;
  if (!PlayWithNotify(window, 0, 0)) {
    // The result of the close is not kept, so lastError still tells why the play failed.
    const MCIERROR playError = lastError;
    mciSendCommand(deviceId, MCI_CLOSE, MCI_WAIT, nullptr);
    deviceId = 0;
    lastError = playError;
    return;
  }
  DWORD answer = 0;
  if (!Status(MCI_STATUS_LENGTH, &answer)) return;
  paused = 0;
  length = answer;
  stopped = 0;
}

void CMidiPlayer::Close() {
  if (deviceId == 0) return;
  lastError = mciSendCommand(deviceId, MCI_CLOSE, MCI_WAIT, nullptr);
  // After a failed close the id is kept, so a later Close or Play can try again.
  if (lastError != 0) return;
  deviceId = 0;
  stopped = 1;
}

void CMidiPlayer::Pause(HWND window, int action) {
  if (deviceId == 0) return;
  DWORD mode = 0;
  if (action == 0 || (action == -1 && paused == 1)) {
    // The device's own mode decides as well: resuming one that is not paused sends no command.
    if (!Status(MCI_STATUS_MODE, &mode) || mode != MCI_MODE_PAUSE) return;
    if (PlayWithNotify(window, 0, 0)) paused = 0;
    return;
  }
  if (!Status(MCI_STATUS_MODE, &mode) || mode != MCI_MODE_PLAY) return;
  lastError = mciSendCommand(deviceId, MCI_PAUSE, MCI_WAIT, nullptr);
  if (lastError == 0) paused = 1;
}

void CMidiPlayer::KeepPlaying(HWND window, const char* file) {
  if (deviceId == 0) return;
  DWORD position = 0;
  DWORD mode = 0;
  if (!Status(MCI_STATUS_POSITION, &position) || !Status(MCI_STATUS_MODE, &mode)) return;
  // Both conditions are needed: with a length of 3000, a device at position 3000 counts as
  // finished even if it still reports play mode.
  if ((position < length && mode == MCI_MODE_PLAY) || stopped == 1) return;
  if (paused == 1) {
    if (mode != MCI_MODE_PAUSE) Pause(window, 1);
    return;
  }
  Play(window, file);
}

void CMidiPlayer::OnNotify(HWND window, MCIDEVICEID device) {
  // A message from a device already replaced carries another id and is dropped.
  if (deviceId == 0 || device != deviceId || paused == 1) return;
  if (!PlayWithNotify(window, MCI_FROM, 0)) return;
  DWORD answer = 0;
  if (Status(MCI_STATUS_LENGTH, &answer)) length = answer;
}

const char* CMidiPlayer::GetErrorText(MCIERROR* code) {
  mciGetErrorString(lastError, errorText, kErrorTextSize);
  if (code != nullptr) *code = lastError;
  return errorText;
}

void StartMusicIfOn(HWND window, const char* file) {
  if (casinoCfg.midiMusic) midiPlayer.Play(window, file);
}

void CloseMusicIfOn() {
  if (casinoCfg.midiMusic) midiPlayer.Close();
}

void SwitchMusic(HWND window, const char* file, bool on) {
  const bool was = casinoCfg.midiMusic != 0;
  casinoCfg.midiMusic = on ? 1 : 0;
  if (was == on) return;
  if (on) {
    midiPlayer.Play(window, file);
  } else {
    midiPlayer.Close();
  }
}

void CMMTimer::Start(UINT delay, Callback newCallback) {
  if (running) return;
  TIMECAPS caps{};
  if (timeGetDevCaps(&caps, sizeof caps) != TIMERR_NOERROR) return;
  period = caps.wPeriodMin > 1 ? caps.wPeriodMin : 1;
  if (caps.wPeriodMax < period) period = caps.wPeriodMax;
  // The same value must go back to timeEndPeriod, so it is kept in period until Stop or the
  // failure branch below.
  timeBeginPeriod(period);
  // Set before the event exists, because TimerProc may run on its own thread before timeSetEvent
  // returns.
  callback = newCallback;
  timerId = timeSetEvent(delay, period, &CMMTimer::TimerProc, reinterpret_cast<uint64_t>(this),
                         TIME_PERIODIC);
  if (timerId != 0) {
    running = 1;
  } else {
    timeEndPeriod(period);
    callback = nullptr;
  }
}

void CMMTimer::Stop() {
  if (!running) return;
  timeKillEvent(timerId);
  timeEndPeriod(period);
  running = 0;
  callback = nullptr;
}

void CMMTimer::TimerProc(UINT, UINT, uint64_t user, uint64_t, uint64_t) {
  // Runs on the timer's thread: it only reads the callback and sets the flag.
  static std::atomic<bool> busy{false};
  // The exchange lets one call in at a time, across all timer objects; an overlapping call leaves
  // without setting the tick.
  if (busy.exchange(true)) return;
  const CMMTimer* self = reinterpret_cast<const CMMTimer*>(user);
  (void)self->GetCallback();
  busy = false;
  SetTick();
}
