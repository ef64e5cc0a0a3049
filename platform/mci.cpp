// The sequencer devices: open, play, pause, resume, stop, seek, status and
// close on a position clock, the end notification, and the error texts.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/mci.h"
#include "platform/mci_midi_file.h"
#include "platform/mci_music_device.h"
#include "platform/files.h"
#include "platform/message_pollers.h"
#include "platform/platform.h"
#include "platform/process_epoch.h"
#include "platform/record.h"
#include "platform/sound_output.h"

namespace platform::detail {

// Declared ahead because Open registers its address before the definition appears. It stays
// outside the unnamed namespace; inside, the declaration would name a different function.
void PollMciDevices();

namespace {

// Larger files are not music the games play.
constexpr long kMaxMidiFileBytes = 16L * 1024 * 1024;

// One open file and its clock. Unless it is playing, position is exact; while it plays, position
// is only the starting point and Position() adds the time since then. The track belongs to the
// device and is freed when the device is closed, reset or dropped after a fork.
struct Device {
  std::string file;
  uint32_t lengthMs = 0;
  DWORD mode = MCI_MODE_STOP;
  uint32_t position = 0;  // while playing: the position at `since`
  DWORD since = 0;
  HWND notify = 0;  // window told at the natural end; 0 for none
  MusicTrack* track = nullptr;
};

struct State {
  uint64_t epoch = 0;
  MCIDEVICEID nextId = 1;
  std::map<MCIDEVICEID, Device> devices;
};

State& S() {
  static State state;
  if (state.epoch != ProcessEpoch()) {
    // A forked child owns none of its parent's devices.
    for (auto& [id, device] : state.devices) MusicFree(device.track);
    // The tracks are freed first because this assignment discards the only pointers to them. It
    // also starts the ids at 1 again.
    state = State();
    state.epoch = ProcessEpoch();
  }
  return state;
}

// The unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFF00 to 0x100
// is 512 ms. The sum is made in 64 bits so it can't overflow before being held to the file's
// length.
uint32_t Position(const Device& device) {
  if (device.mode != MCI_MODE_PLAY) return device.position;
  const uint64_t at = uint64_t{device.position} + static_cast<DWORD>(timeGetTime() - device.since);
  return static_cast<uint32_t>(std::min<uint64_t>(at, device.lengthMs));
}

// Ends play that ran to the end of the file; true when it just ended.
bool Advance(Device& device) {
  if (device.mode != MCI_MODE_PLAY) return false;
  const uint32_t at = Position(device);
  if (at < device.lengthMs) return false;
  device.position = device.lengthMs;
  // Leaving play mode is what makes this function true only once per play; callers rely on that to
  // send a single notice.
  device.mode = MCI_MODE_STOP;
  MusicHalt(device.track);
  return true;
}

void Record(const char* command, const std::string& what) {
  AppendRecordLine("music", {command, what});
}

// Reads the whole file into bytes. A file that is missing or refused on opening gives the
// not-found error; one that opens but is too large or can't be read in full gives the invalid-file
// error.
bool ReadMidiFile(const char* path, std::vector<uint8_t>* bytes, MCIERROR* error) {
  FILE* file = OpenStreamForReading(path, FileKind::Music);
  if (file == nullptr) {
    *error = MCIERR_FILE_NOT_FOUND;
    return false;
  }
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long length = ok ? std::ftell(file) : -1;
  // The length must be checked before the resize below, as ftell gives -1 on failure. The chain
  // also leaves the stream back at the start, ready for the read.
  ok = ok && length >= 0 && length <= kMaxMidiFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(length));
    ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
  }
  std::fclose(file);
  if (!ok) *error = MCIERR_INVALID_FILE;
  return ok;
}

// Folds only the letters A to Z, so the locale has no influence.
bool SameTextIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a + 32) : *a;
    const char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b + 32) : *b;
    if (x != y) return false;
  }
  // Equal only if both texts ended together: "seq" against "sequencer" stops at a NUL on one side
  // and a "u" on the other.
  return *a == *b;
}

MCIERROR Open(DWORD flags, MCI_OPEN_PARMS* params) {
  // Recorded before any check, so refused opens show up in the record too.
  Record("open", params && params->lpstrElementName ? params->lpstrElementName : "");
  if (params == nullptr || !(flags & MCI_OPEN_ELEMENT) || params->lpstrElementName == nullptr) {
    return MCIERR_MISSING_PARAMETER;
  }
  if ((flags & MCI_OPEN_TYPE) && (params->lpstrDeviceType == nullptr ||
                                  !SameTextIgnoringCase(params->lpstrDeviceType, "sequencer"))) {
    return MCIERR_INVALID_DEVICE_NAME;
  }
  std::vector<uint8_t> bytes;
  MCIERROR error = 0;
  if (!ReadMidiFile(params->lpstrElementName, &bytes, &error)) return error;
  uint32_t lengthMs = 0;
  // The last check that can fail. Nothing has been added to the state so far, so a refused open
  // uses up no id and leaves no device behind.
  if (!MidiFileLengthMs(bytes.data(), bytes.size(), &lengthMs)) return MCIERR_INVALID_FILE;

  State& state = S();
  // The queue now polls for this device's end notice.
  AddMessagePoller(&PollMciDevices);
  const MCIDEVICEID id = state.nextId++;
  // Skips 0 when the counter wraps, so 0 is never handed out as an id.
  if (state.nextId == 0) state.nextId = 1;
  Device& device = state.devices[id];
  device.file = params->lpstrElementName;
  device.lengthMs = lengthMs;
  device.track = ActiveSoundOutput().LoadMusic(device.file);
  params->wDeviceID = id;
  return 0;
}

void StartPlay(Device& device, uint32_t from, bool restart) {
  // Has to be worked out before the mode is overwritten below, since only a paused track can be
  // resumed.
  const bool resume = device.mode == MCI_MODE_PAUSE && !restart;
  device.position = from;
  device.since = timeGetTime();
  device.mode = MCI_MODE_PLAY;
  if (resume) {
    MusicResume(device.track);
  } else {
    MusicStart(device.track);
  }
}

// Starts or continues play. The checks come before any change, so a refused command leaves the
// device as it was.
MCIERROR Play(Device& device, DWORD flags, const MCI_PLAY_PARMS* params) {
  if ((flags & (MCI_NOTIFY | MCI_FROM)) && params == nullptr) return MCIERR_MISSING_PARAMETER;
  uint32_t from = Position(device);
  bool restart = false;
  if (flags & MCI_FROM) {
    if (params->dwFrom > device.lengthMs) return MCIERR_OUTOFRANGE;
    // Playing from exactly the paused position counts as a resume; any other starting point, or a
    // device that isn't paused, starts the track anew.
    restart = params->dwFrom != from || device.mode != MCI_MODE_PAUSE;
    from = params->dwFrom;
  } else if (from >= device.lengthMs) {
    // Played to the end: playing again starts over.
    from = 0;
    restart = true;
  }
  // Replaced by each play: one without MCI_NOTIFY drops the window that an earlier play had named.
  device.notify = (flags & MCI_NOTIFY) ? params->dwCallback : 0;
  StartPlay(device, from, restart);
  return 0;
}

// Changes nothing on the device. The mode is current because mciSendCommand has already ended any
// play that ran out.
MCIERROR Status(Device& device, DWORD flags, MCI_STATUS_PARMS* params) {
  if (params == nullptr || !(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
  switch (params->dwItem) {
    case MCI_STATUS_LENGTH: params->dwReturn = device.lengthMs; return 0;
    case MCI_STATUS_POSITION: params->dwReturn = Position(device); return 0;
    case MCI_STATUS_MODE: params->dwReturn = device.mode; return 0;
    default: return MCIERR_UNRECOGNIZED_COMMAND;
  }
}

MCIERROR Seek(Device& device, DWORD flags, const MCI_SEEK_PARMS* params) {
  uint32_t to = 0;
  // When both flags are given, the explicit position wins over the start.
  if (flags & MCI_TO) {
    if (params == nullptr) return MCIERR_MISSING_PARAMETER;
    if (params->dwTo > device.lengthMs) return MCIERR_OUTOFRANGE;
    to = params->dwTo;
  } else if (!(flags & MCI_SEEK_TO_START)) {
    return MCIERR_MISSING_PARAMETER;
  }
  // Seeking stops play; a later play starts at the new place.
  MusicHalt(device.track);
  // A seek out of play leads to no notice, because only a playing device can reach its end.
  device.mode = MCI_MODE_STOP;
  device.position = to;
  return 0;
}

// Also decides which commands exist: null makes mciSendCommand refuse before it looks for the
// device. A new command needs an entry both here and in the switch there. Opening is missing
// because it is handled earlier.
const char* CommandName(UINT command) {
  switch (command) {
    case MCI_CLOSE: return "close";
    case MCI_PLAY: return "play";
    case MCI_SEEK: return "seek";
    case MCI_STOP: return "stop";
    case MCI_PAUSE: return "pause";
    case MCI_STATUS: return "status";
    case MCI_RESUME: return "resume";
    default: return nullptr;
  }
}

struct ErrorText {
  MCIERROR code;
  const char* text;
};
constexpr ErrorText kErrorTexts[] = {
    {0, "No error."},
    {MCIERR_INVALID_DEVICE_ID, "No music device is open with that number."},
    {MCIERR_UNRECOGNIZED_COMMAND, "The music device does not know that command."},
    {MCIERR_INVALID_DEVICE_NAME, "There is no music device of that type."},
    {MCIERR_MISSING_PARAMETER, "The music command lacks a parameter it needs."},
    {MCIERR_FILE_NOT_FOUND, "The music file cannot be found."},
    {MCIERR_OUTOFRANGE, "A music command parameter is out of range."},
    {MCIERR_INVALID_FILE, "The music file is damaged or is no MIDI file."},
};

}  // namespace

// Posts the notices of devices that reached their end.
void PollMciDevices() {
  State& state = S();
  // Collected first and posted after the loop, so recording and posting don't happen while the
  // device map is being walked.
  std::vector<std::pair<HWND, MCIDEVICEID>> due;
  for (auto& [id, device] : state.devices) {
    if (Advance(device) && device.notify != 0) {
      due.emplace_back(device.notify, id);
      // Cleared so that the end of one play is announced once.
      device.notify = 0;
    }
  }
  for (const auto& [window, id] : due) {
    Record("notify", std::to_string(id));
    PostMessage(window, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id));
  }
}

}  // namespace platform::detail

namespace platform {

int OpenMciDeviceCount() { return static_cast<int>(detail::S().devices.size()); }

// The id counter isn't reset, so an id from before can't reach a device opened later.
void ResetMciDevices() {
  auto& devices = detail::S().devices;
  for (auto& [id, device] : devices) detail::MusicFree(device.track);
  devices.clear();
}

}  // namespace platform

// An open makes its own device; other commands are recorded, looked up by id and brought up to
// date with the clock before they act. A command recorded here may still fail, for an unknown id
// for instance.
MCIERROR mciSendCommand(MCIDEVICEID id, UINT command, DWORD flags, void* params) {
  using namespace platform::detail;
  if (command == MCI_OPEN) return Open(flags, static_cast<MCI_OPEN_PARMS*>(params));
  const char* name = CommandName(command);
  Record(name ? name : "unknown", std::to_string(id));
  if (name == nullptr) return MCIERR_UNRECOGNIZED_COMMAND;
  State& state = S();
  auto it = state.devices.find(id);
  if (it == state.devices.end()) return MCIERR_INVALID_DEVICE_ID;
  Device& device = it->second;
  // Reaching the end between commands counts before this one acts.
  if (Advance(device) && command != MCI_CLOSE && device.notify != 0) {
    Record("notify", std::to_string(id));
    PostMessage(device.notify, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id));
    device.notify = 0;
  }
  switch (command) {
    case MCI_CLOSE:
      MusicFree(device.track);
      // Comes after the track is freed, because device refers to the entry that is erased here.
      state.devices.erase(it);
      return 0;
    case MCI_PLAY: return Play(device, flags, static_cast<const MCI_PLAY_PARMS*>(params));
    case MCI_STATUS: return Status(device, flags, static_cast<MCI_STATUS_PARMS*>(params));
    case MCI_SEEK: return Seek(device, flags, static_cast<const MCI_SEEK_PARMS*>(params));
    case MCI_PAUSE:
      if (device.mode == MCI_MODE_PLAY) {
        // The position must be taken while the mode is still play. After 1500 ms of play from 0 it
        // stores 1500; with the mode changed first, Position() would return the old 0.
        device.position = Position(device);
        device.mode = MCI_MODE_PAUSE;
        MusicPause(device.track);
      }
      return 0;
    case MCI_RESUME:
      // On a device that isn't paused, resuming does nothing and still succeeds.
      if (device.mode == MCI_MODE_PAUSE) StartPlay(device, device.position, false);
      return 0;
    case MCI_STOP:
      // Stopping keeps the place reached, so status reports it and a later play without MCI_FROM
      // counts on from there.
      device.position = Position(device);
      device.mode = MCI_MODE_STOP;
      MusicHalt(device.track);
      return 0;
    default: return MCIERR_UNRECOGNIZED_COMMAND;
  }
}

// Unknown codes still get a text, but the result is FALSE. A text longer than size is cut and
// ended with a NUL, and a null text or a size of 0 only tests whether the code is known.
BOOL mciGetErrorString(MCIERROR error, char* text, UINT size) {
  const char* found = nullptr;
  for (const auto& entry : platform::detail::kErrorTexts) {
    if (entry.code == error) found = entry.text;
  }
  if (text != nullptr && size > 0) {
    const char* shown = found ? found : "Unknown MCI error.";
    std::snprintf(text, size, "%s", shown);
  }
  return found != nullptr ? TRUE : FALSE;
}
