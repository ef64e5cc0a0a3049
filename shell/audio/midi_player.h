// Background music through the sequencer, looped by its end notification
// and paused while the game is inactive; and the holder of the periodic
// multimedia timer whose callback sets the frame tick flag.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/mci.h"
#include "platform/platform.h"

class CMidiPlayer {
 public:
  static constexpr UINT kErrorTextSize = 200;

  CMidiPlayer() = default;

  // Opens the file and plays it with notification to the window. A device
  // still open from an earlier play is closed first, so one plays at most.
  void Play(HWND window, const char* file);
  void Close();
  // 0 resumes, -1 toggles, any other value pauses.
  void Pause(HWND window, int action);
  // The periodic check: starts the file afresh when it has stopped by itself.
  void KeepPlaying(HWND window, const char* file);
  // MM_MCINOTIFY with its lParam: plays the same device again from 0.
  void OnNotify(HWND window, MCIDEVICEID device);
  // The text of the last error (also kept in the player) and its code.
  const char* GetErrorText(MCIERROR* code);

  MCIDEVICEID DeviceId() const { return deviceId; }
  MCIERROR LastError() const { return lastError; }
  bool Stopped() const { return stopped != 0; }
  bool Paused() const { return paused != 0; }
  uint32_t Length() const { return length; }

 private:
  // Status item of the open device; stores the result in lastError.
  bool Status(DWORD item, DWORD* answer);
  bool PlayWithNotify(HWND window, DWORD flags, DWORD from);

  MCIDEVICEID deviceId = 0;
  MCIERROR lastError = 0;
  char errorText[kErrorTextSize] = {};
  uint32_t stopped = 1;
  uint32_t paused = 0;
  uint32_t length = 0;
};

extern CMidiPlayer midiPlayer;

// The game side of the "Play &midi music" option (casinoCfg.midiMusic):
// plays at window creation and closes at its end only while it is on.
void StartMusicIfOn(HWND window, const char* file);
void CloseMusicIfOn();
// The configuration dialog's switch: stores the option and plays or closes
// the music when it changed.
void SwitchMusic(HWND window, const char* file, bool on);

// The periodic frame timer only sets a flag. Games whose idle tick reads the
// flag never start the timer, so there it stays clear.
class CMMTimer {
 public:
  typedef void (*Callback)();

  CMMTimer() = default;
  ~CMMTimer() { Stop(); }
  CMMTimer(const CMMTimer&) = delete;
  CMMTimer& operator=(const CMMTimer&) = delete;

  // Asks for the finest period the device allows (at least 1 ms) and starts
  // a periodic event every `delay` ms.
  void Start(UINT delay, Callback callback);
  void Stop();
  bool Running() const { return running != 0; }
  Callback GetCallback() const { return callback.load(); }

  static int GetTick() { return static_cast<int>(tick.load()); }
  static void ClearTick() { tick = 0; }
  static void SetTick() { tick = 1; }

 private:
  static void TimerProc(UINT timerId, UINT message, uint64_t user, uint64_t, uint64_t);

  std::atomic<Callback> callback{nullptr};
  uint32_t running = 0;
  UINT timerId = 0;
  UINT period = 0;
  static std::atomic<uint32_t> tick;
};

extern CMMTimer frameTimer;
