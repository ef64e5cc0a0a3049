// Lock files: flock on a file opened without following a link or blocking.
#include "platform/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

LockResult TryLockFile(const std::string& path, FileLock* lock, std::string* error) {
  // A lock already held through this object is dropped first, even if the new attempt then fails.
  UnlockFile(lock);
  const int fd =
      open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return LockResult::Failed;
  }
  struct stat info;
  // Checks the opened descriptor, not the path, so the file examined is the one that gets locked.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    *error = "the lock file " + path + " is not a regular file";
    return LockResult::Failed;
  }
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Saved at once, since close may change errno.
    const int cause = errno;
    close(fd);
    if (cause == EWOULDBLOCK) return LockResult::Busy;
    *error = "cannot lock " + path + ": " + std::strerror(cause);
    return LockResult::Failed;
  }
  lock->fd = fd;
  return LockResult::Locked;
}

void UnlockFile(FileLock* lock) {
  if (lock->fd < 0) return;
  // Unlocking explicitly frees the lock even if a forked child still holds a copy of the
  // descriptor.
  flock(lock->fd, LOCK_UN);
  close(lock->fd);
  lock->fd = -1;
}

}  // namespace platform
