/*
 * Reads files under a size limit set by their kind and replaces files in one step, with small
 * helpers for folders and environment variables. Each reader goes through OpenForReading, which
 * accepts only regular files within the limit and tells a missing file from a refused one.
 * ReadFileOfKind then collects the bytes, while OpenStreamForReading wraps the descriptor in a
 * stream. Writing goes to a temporary file that is renamed over the target, so other processes see
 * the old contents or the new, never a part.
 */
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"

namespace platform {
namespace {

// write may take fewer bytes than asked, so the loop moves on by what was written and tries again
// when a signal interrupts it.
bool WriteAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// A bare name gives "." and "/name" gives "/", so the result can always be opened as a folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
}

const char* TypeOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no file";
}

std::string TooLarge(const std::string& path, FileKind kind, uint64_t length) {
  return path + " holds " + std::to_string(length) + " bytes, more than a " + FileKindName(kind) +
         " may (" + std::to_string(MaxFileBytes(kind)) + ")";
}

// Said once per path and reason: a reader may ask again every frame.
void SayOnce(const std::string& path, const std::string& reason) {
  // Shared by all threads, so the set is only touched under the mutex. The line break in the key
  // keeps path and reason apart.
  static std::mutex guard;
  static std::set<std::string> said;
  std::lock_guard<std::mutex> lock(guard);
  if (!said.insert(path + '\n' + reason).second) return;
  std::fprintf(stderr, "platform: %s; not read\n", reason.c_str());
}

}  // namespace

// The limits are inclusive: a wallet of exactly 65536 bytes is accepted, one of 65537 is not. A
// value outside the enum gets 0, which lets only empty files through.
uint64_t MaxFileBytes(FileKind kind) {
  constexpr uint64_t kKiB = 1024;
  constexpr uint64_t kMiB = 1024 * kKiB;
  switch (kind) {
    case FileKind::Wallet: return 64 * kKiB;
    case FileKind::SavedRound: return 64 * kMiB;
    case FileKind::Options: return 64 * kKiB;
    case FileKind::ClientState: return 1 * kMiB;
    case FileKind::Picture: return 64 * kMiB;
    case FileKind::Sound: return 64 * kMiB;
    case FileKind::Music: return 16 * kMiB;
    case FileKind::Script: return 16 * kMiB;
    case FileKind::Record: return 256 * kMiB;
    case FileKind::Any: return 256 * kMiB;
  }
  return 0;
}

const char* FileKindName(FileKind kind) {
  switch (kind) {
    case FileKind::Wallet: return "wallet";
    case FileKind::SavedRound: return "saved round";
    case FileKind::Options: return "options file";
    case FileKind::ClientState: return "client state";
    case FileKind::Picture: return "picture";
    case FileKind::Sound: return "sound";
    case FileKind::Music: return "music file";
    case FileKind::Script: return "script";
    case FileKind::Record: return "record file";
    case FileKind::Any: return "file";
  }
  return "file";
}

// On Opened the caller owns *fd and must close it; otherwise *fd stays -1 and *size 0. A missing
// folder on the way counts as Missing, like a missing file, while anything else that fails is
// Refused.
FileOpen OpenForReading(const std::string& path, FileKind kind, int* fd, uint64_t* size,
                        std::string* error) {
  *fd = -1;
  *size = 0;
  // O_NONBLOCK: opening a FIFO (or a device) must not wait for a writer.
  const int opened = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) {
    // Kept because building the message could change errno.
    const int reason = errno;
    const bool missing = reason == ENOENT || reason == ENOTDIR;
    Fail(error, path + ": " + (missing ? "no such file" : std::strerror(reason)));
    return missing ? FileOpen::Missing : FileOpen::Refused;
  }
  struct stat info;
  if (fstat(opened, &info) != 0) {
    Fail(error, path + ": " + std::strerror(errno));
    close(opened);
    return FileOpen::Refused;
  }
  if (!S_ISREG(info.st_mode)) {
    Fail(error, path + " is " + TypeOf(info.st_mode) + ", not a regular file");
    close(opened);
    return FileOpen::Refused;
  }
  const uint64_t length = info.st_size < 0 ? 0 : static_cast<uint64_t>(info.st_size);
  if (length > MaxFileBytes(kind)) {
    Fail(error, TooLarge(path, kind, length));
    close(opened);
    return FileOpen::Refused;
  }
  // A regular file's reads never wait; the ordinary mode again for the reader.
  const int flags = fcntl(opened, F_GETFL);
  if (flags >= 0) fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
  *fd = opened;
  *size = length;
  return FileOpen::Opened;
}

// *contents is replaced only after the whole file has been read, so a failure part way leaves the
// caller's string as it was.
FileOpen ReadFileOfKind(const std::string& path, FileKind kind, std::string* contents,
                        std::string* error) {
  int fd = -1;
  uint64_t size = 0;
  const FileOpen opened = OpenForReading(path, kind, &fd, &size, error);
  if (opened != FileOpen::Opened) return opened;
  // Files of /proc tell no size; the bound holds for what is read all the same.
  const uint64_t limit = MaxFileBytes(kind);
  std::string data;
  data.reserve(static_cast<size_t>(size));
  char chunk[65536];
  FileOpen result = FileOpen::Opened;
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Fail(error, path + ": " + std::strerror(errno));
      result = FileOpen::Refused;
      break;
    }
    if (got == 0) break;
    // Tested before appending, so a file that grows while being read cannot push the string past
    // the limit.
    if (data.size() + static_cast<uint64_t>(got) > limit) {
      Fail(error, TooLarge(path, kind, data.size() + static_cast<uint64_t>(got)));
      result = FileOpen::Refused;
      break;
    }
    data.append(chunk, static_cast<size_t>(got));
  }
  close(fd);
  if (result == FileOpen::Opened && contents) *contents = std::move(data);
  return result;
}

// The path goes through TranslatePath first. A null path returns at once and leaves *error alone;
// otherwise *error is set, to an empty text when the open succeeds. A missing file is not reported
// on stderr, only a refused one.
FILE* OpenStreamForReading(const char* path, FileKind kind, std::string* error) {
  if (path == nullptr) return nullptr;
  const std::string host = TranslatePath(path);
  int fd = -1;
  uint64_t size = 0;
  std::string reason;
  const FileOpen opened = OpenForReading(host, kind, &fd, &size, &reason);
  if (error) *error = reason;
  if (opened == FileOpen::Refused) SayOnce(host, reason);
  if (opened != FileOpen::Opened) return nullptr;
  FILE* file = fdopen(fd, "rb");
  // Once fdopen succeeds the stream owns the descriptor, and fclose closes both; only on failure
  // must it be closed here.
  if (file == nullptr) close(fd);
  return file;
}

bool ReadWholeFile(const std::string& path, std::string* contents) {
  return ReadFileOfKind(path, FileKind::Any, contents) == FileOpen::Opened;
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
  static std::atomic<unsigned> counter{0};
  // The process ID keeps processes apart and the counter keeps threads and repeated calls apart.
  // The temporary file sits in the target's own folder because rename cannot cross file systems.
  const std::string temp =
      path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1));
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Synced before the rename, or a crash could leave the new name on a file whose data never
  // reached the disk.
  bool ok = WriteAll(fd, data, size) && fsync(fd) == 0;
  // close stands first so that it runs even when writing failed.
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself is only durable once the folder is synced.
  const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new contents are already in place by now, so a folder that cannot be opened or synced does
  // not turn the result into a failure.
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

// Makes each leading part in turn: "/a/b" gives "/a", then "/a/b". Searching from pos + 1 steps
// over a leading slash, which would otherwise give an empty part.
bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    const std::string part = path.substr(0, pos);
    struct stat info;
    // mkdir may report something other than EEXIST for a folder that is already there, for example
    // on a read-only file system, so stat has the last word.
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST &&
        !(stat(part.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
      return false;
    }
  }
  struct stat info;
  // EEXIST is also what a plain file of that name gives, so the end result is checked to be a
  // folder.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// True for folders and other non-files too. stat follows links, so a link whose target is gone
// counts as absent.
bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::string ExecutableDir() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return ".";
  // readlink adds no closing zero, so the string is built from the returned length.
  return FolderOf(std::string(buffer, static_cast<size_t>(length)));
}

// An unset variable and one set to nothing both come back empty.
std::string GetEnv(const char* name) {
  const char* value = name ? std::getenv(name) : nullptr;
  return value ? value : "";
}

// Replaces an existing value; a null name or value changes nothing, so this cannot unset a
// variable.
void SetEnv(const char* name, const char* value) {
  if (name && value) setenv(name, value, 1);
}

}  // namespace platform
