// The MIDI sequencer device behind mciSendCommand, and the multimedia timer.
//
// The sequencer keeps its own position clock on timeGetTime: a device plays
// from its position for the length of the file, then stops and posts
// MM_MCINOTIFY (wParam MCI_NOTIFY_SUCCESSFUL, lParam the device id) to the
// window given with MCI_NOTIFY. Only the natural end notifies. The sdl
// backend also sounds the file when a MIDI synthesiser is available; without
// one the device plays silently. Every command appends
//   music<TAB>command<TAB>file or device id
// to the record file.
#pragma once

#include <cstdint>

#include "platform/platform.h"

typedef DWORD MCIERROR;
typedef UINT MCIDEVICEID;
typedef UINT MMRESULT;

// Commands.
enum : UINT {
  MCI_OPEN = 0x0803,
  MCI_CLOSE = 0x0804,
  MCI_PLAY = 0x0806,
  MCI_SEEK = 0x0807,
  MCI_STOP = 0x0808,
  MCI_PAUSE = 0x0809,
  MCI_STATUS = 0x0814,
  MCI_RESUME = 0x0855,
};

// Command flags.
enum : DWORD {
  MCI_NOTIFY = 0x00000001,
  MCI_WAIT = 0x00000002,
  MCI_FROM = 0x00000004,  // play: start at dwFrom
  MCI_TO = 0x00000008,    // seek: go to dwTo
  MCI_STATUS_ITEM = 0x00000100,
  MCI_SEEK_TO_START = 0x00000100,
  MCI_OPEN_ELEMENT = 0x00000200,
  MCI_OPEN_TYPE = 0x00002000,
};

// Status items and the modes MCI_STATUS_MODE answers.
enum : DWORD {
  MCI_STATUS_LENGTH = 1,    // milliseconds
  MCI_STATUS_POSITION = 2,  // milliseconds
  MCI_STATUS_MODE = 4,
};
enum : DWORD {
  MCI_MODE_NOT_READY = 524,
  MCI_MODE_STOP = 525,
  MCI_MODE_PLAY = 526,
  MCI_MODE_SEEK = 528,
  MCI_MODE_PAUSE = 529,
  MCI_MODE_OPEN = 530,
};

// MM_MCINOTIFY's wParam.
enum : WPARAM {
  MCI_NOTIFY_SUCCESSFUL = 1,
  MCI_NOTIFY_SUPERSEDED = 2,
  MCI_NOTIFY_ABORTED = 4,
  MCI_NOTIFY_FAILURE = 8,
};

// Results; 0 is success.
enum : MCIERROR {
  MCIERR_BASE = 256,
  MCIERR_INVALID_DEVICE_ID = MCIERR_BASE + 1,
  MCIERR_UNRECOGNIZED_COMMAND = MCIERR_BASE + 5,
  MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7,
  MCIERR_MISSING_PARAMETER = MCIERR_BASE + 17,
  MCIERR_FILE_NOT_FOUND = MCIERR_BASE + 19,
  MCIERR_OUTOFRANGE = MCIERR_BASE + 26,
  MCIERR_INVALID_FILE = MCIERR_BASE + 40,
};

struct MCI_OPEN_PARMS {
  HWND dwCallback;
  MCIDEVICEID wDeviceID;  // out
  const char* lpstrDeviceType;
  const char* lpstrElementName;
  const char* lpstrAlias;
};

struct MCI_PLAY_PARMS {
  HWND dwCallback;
  DWORD dwFrom;
  DWORD dwTo;
};

struct MCI_SEEK_PARMS {
  HWND dwCallback;
  DWORD dwTo;
};

struct MCI_STATUS_PARMS {
  HWND dwCallback;
  DWORD dwReturn;  // out
  DWORD dwItem;
  DWORD dwTrack;
};

struct MCI_GENERIC_PARMS {
  HWND dwCallback;
};

// `params` points at the structure the command takes (MCI_GENERIC_PARMS or
// null for close, pause, resume and stop).
MCIERROR mciSendCommand(MCIDEVICEID device, UINT command, DWORD flags, void* params);
// The text of an error code, cut to fit size bytes with its terminator.
// FALSE for an unknown code (the text then says so).
BOOL mciGetErrorString(MCIERROR error, char* text, UINT size);

// ---------------------------------------------------------------------------
// Multimedia timer: periodic or one-shot callbacks on a thread of their own.
// ---------------------------------------------------------------------------

typedef void (*LPTIMECALLBACK)(UINT timerId, UINT message, uint64_t user, uint64_t reserved1,
                               uint64_t reserved2);

struct TIMECAPS {
  UINT wPeriodMin;
  UINT wPeriodMax;
};

enum : MMRESULT {
  TIMERR_NOERROR = 0,
  TIMERR_NOCANDO = 97,
};
enum : UINT {
  TIME_ONESHOT = 0,
  TIME_PERIODIC = 1,
};

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size);
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);
// The timer's id, or 0 when delay or resolution is out of range or no
// callback is given.
UINT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, uint64_t user, UINT flags);
// Waits until a callback that runs has returned; none starts afterwards.
MMRESULT timeKillEvent(UINT timerId);

namespace platform {

// How many sequencer devices are open in this process (tests).
int OpenMciDeviceCount();
// Closes every device (tests).
void ResetMciDevices();

}  // namespace platform
