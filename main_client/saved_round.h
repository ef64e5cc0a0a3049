// A saved round: what the main client keeps of an interrupted round, and the
// record file "db_savef" it writes from it, in the game's own layout (user 1,
// the game's code on every record):
//   "EXISTANCEFLAG" 0   u32 1 (the client's text waits for its answer) or 2
//   "COMM" 0 / 1        the server channel's outgoing / received text with its
//                       NUL, each only when its state word says it is held
//   "COMM" 2 to 5       i32 recvJustInit, sendAllocated, recvAllocated, wantToSleep
//   "NUMBTNS" 0         i32 n;  "BTNLOG" 0 to n-1: i32 button, i32 step, f32 value
//   "NUMPCKS" 0         i32 m;  "PKTLOG" 0 to m-1: u32 size, the text with its NUL
//   "<code>DATA" 0      the server record's saved image ("CR" -> "CRDATA")
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/restore/checkpoint.h"

// One button press as the client's texts carry it ("BTN", "STE", "VAL").
struct ButtonPress {
  int32_t button = 0;
  int32_t step = 0;
  float value = 0;
  bool operator==(const ButtonPress& other) const {
    return button == other.button && step == other.step && value == other.value;
  }
};

struct SavedRound {
  Checkpoint checkpoint;  // taken after the server's last answer
  // The server's texts: its first since the game started, then the round's
  // from its "BEGINPLAYANSWER" on.
  std::vector<std::string> packets;
  std::vector<ButtonPress> presses;  // the round's, in order
  // The client's last text came after the server's last one: the server
  // holds it, unanswered.
  bool clientTextWaits = false;
  std::string waitingClientText;
};

// The presses a text carries, read as the game server reads them: each
// "BTN" tag with the next "STE" and the next "VAL" after it (a whole number,
// a whole number, a decimal), in order; the first incomplete or unreadable
// triple ends the list.
std::vector<ButtonPress> ReadButtonPresses(const std::string& text);

// The record key of a game's server record: its code followed by "DATA".
std::string RecordKeyOf(const std::string& gameCode);

// The bytes of db_savef for the round. When the client's text waits, the
// server channel is saved as holding it, just received, in place of what the
// checkpoint says it held.
std::vector<uint8_t> SavedRoundImage(const SavedRound& round);
