// An exclusive lock on a lock file, held by one process at a time for as long
// as it keeps the lock open (the system drops it when the process ends, however
// it ends). Programs it starts do not inherit it.
#pragma once

#include <string>

namespace platform {

struct FileLock {
  int fd = -1;
  bool Held() const { return fd >= 0; }
};

enum class LockResult { Locked, Busy, Failed };

// Creates the lock file when missing and takes its lock without waiting:
// Busy when another holder has it, Failed (with a reason in *error) when the
// file cannot be opened, is not a regular file or a symbolic link, or the
// lock cannot be taken.
LockResult TryLockFile(const std::string& path, FileLock* lock, std::string* error);
// Drops the lock and closes the file; the file stays.
void UnlockFile(FileLock* lock);

}  // namespace platform
