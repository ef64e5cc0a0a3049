// Opening the files the programs read. A file from disk may be anything its
// name was made to be: a FIFO that blocks the opener for ever, a link to a
// device that never ends, a directory, a huge sparse file. Every reader goes
// through OpenForReading, which never blocks and takes only a regular file
// no larger than a file of its kind can be.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// What a file holds, for the most bytes it may have.
enum class FileKind {
  Wallet,       // the main client's wallet text
  SavedRound,   // the record file of a saved round ("db_savef")
  Options,      // a game's or the shared options file
  ClientState,  // a game client's saved state image
  Picture,      // sprite sheets and button maps
  Sound,        // WAV files
  Music,        // MIDI files
  Script,       // the main client's play script
  Record,       // the event record the programs append to
  Any,          // anything else the programs read
};

// The largest file of the kind that is read.
uint64_t MaxFileBytes(FileKind kind);
// "wallet", "saved round", ... for messages.
const char* FileKindName(FileKind kind);

enum class FileOpen {
  Opened,
  Missing,  // no such file (or a folder on the way is missing)
  Refused,  // not a regular file, too large, or unreadable; *error says which
};

// Opens path for reading without ever waiting on it, closed in spawned
// programs. Only a regular file of at most MaxFileBytes(kind) is opened;
// *fd then reads it (the caller closes it) and *size is its length. Otherwise
// *error (when given) names the path and the reason.
FileOpen OpenForReading(const std::string& path, FileKind kind, int* fd, uint64_t* size,
                        std::string* error = nullptr);

// The whole file, opened as above. A file that grows past its bound while it
// is read is refused as well.
FileOpen ReadFileOfKind(const std::string& path, FileKind kind, std::string* contents,
                        std::string* error = nullptr);

// A stdio stream on the file at a path spelt the games' way (TranslatePath),
// opened as above; null when it is missing or refused. A refusal is said once
// per path on the standard error stream, since these readers have no other
// way to tell it.
FILE* OpenStreamForReading(const char* path, FileKind kind, std::string* error = nullptr);

}  // namespace platform
