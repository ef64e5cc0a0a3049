/*
 * Stores window publications as files in the directory the caller passes in, and the file name
 * alone encodes the window handle. Writing builds the whole file under a hidden temporary name and
 * then renames it into place. Reading parses the name first, then takes a bounded amount of the
 * file, then splits it at the NUL, and an entry that fails a step is skipped. Nothing is
 * remembered between calls, so the directory is the only shared state.
 */
#include "platform/bus_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform::bus {
namespace {

// A publication holds two short texts; anything larger is not one of ours.
constexpr size_t kMaxPublicationSize = 64 * 1024;

// Must stay the inverse of ParseName: handle (4242 << 32) | 7 gives "4242.7.win". The cast keeps
// only the low 32 bits.
std::string PublicationName(HWND window) {
  return std::to_string(GetWindowProcessId(window)) + "." +
         std::to_string(static_cast<uint32_t>(window)) + ".win";
}

// Digits only, no sign, no leading zero, fits 32 bits.
bool ParseNumber(const std::string& text, uint32_t* value) {
  // Ten digits are enough for UINT32_MAX and cannot overflow the 64-bit sum. Refusing a leading
  // zero leaves one spelling per number, so "07" cannot stand for the same window as "7".
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return false;
  uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  // 4294967296 also has ten digits, so the length test alone would let it through and the cast
  // would turn it into 0.
  if (number > UINT32_MAX) return false;
  *value = static_cast<uint32_t>(number);
  return true;
}

// "<pid>.<number>.win" -> the window handle, or 0.
HWND ParseName(const std::string& name) {
  const std::string suffix = ".win";
  if (name.size() <= suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return 0;
  }
  const std::string stem = name.substr(0, name.size() - suffix.size());
  // The split is at the first dot; in "12.3.4.win" the second part becomes "3.4" and fails the
  // digit check.
  const size_t dot = stem.find('.');
  uint32_t pid = 0;
  uint32_t number = 0;
  if (dot == std::string::npos || !ParseNumber(stem.substr(0, dot), &pid) ||
      !ParseNumber(stem.substr(dot + 1), &number) || pid == 0 || number == 0) {
    return 0;
  }
  return (static_cast<HWND>(pid) << 32) | number;
}

// On false, *contents may hold a partial read and must not be used.
bool ReadSmallFile(const std::string& path, std::string* contents) {
  // A FIFO of a publication's name must not hold the search: opened without
  // waiting, and only a regular file is read.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info;
  // The open descriptor is examined, not the path, so the file checked is the file read even if
  // the name is replaced meanwhile.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return false;
  }
  contents->clear();
  char chunk[4096];
  bool ok = true;
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    contents->append(chunk, static_cast<size_t>(got));
    // The limit is applied while reading, so a file that grows meanwhile is bounded too. Exactly
    // 64 KiB is still accepted.
    if (contents->size() > kMaxPublicationSize) {
      ok = false;
      break;
    }
  }
  close(fd);
  return ok;
}

bool ParseContents(const std::string& contents, Publication* publication) {
  const size_t nul = contents.find('\0');
  // An empty class name is refused, while an empty title is allowed.
  if (nul == std::string::npos || nul == 0) return false;
  publication->className = contents.substr(0, nul);
  publication->title = contents.substr(nul + 1);
  return publication->title.find('\0') == std::string::npos;
}

}  // namespace

std::string SocketPath(const std::string& dir, uint32_t pid) {
  return dir + "/" + std::to_string(pid) + ".sock";
}

bool WritePublication(const std::string& dir, HWND window, const std::string& className,
                      const std::string& title) {
  std::string contents = className;
  contents += '\0';
  contents += title;
  // A dot first, so a half-written file never looks like a publication.
  const std::string temp = dir + "/." + PublicationName(window) + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const bool written =
      write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
  close(fd);
  // Both names are in one directory, so the rename replaces the old file in a single step. A short
  // write counts as failure, and the old publication then stays as it was.
  if (!written || rename(temp.c_str(), (dir + "/" + PublicationName(window)).c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

void RemovePublication(const std::string& dir, HWND window) {
  unlink((dir + "/" + PublicationName(window)).c_str());
}

std::vector<Publication> ListPublications(const std::string& dir) {
  std::vector<Publication> found;
  DIR* folder = opendir(dir.c_str());
  // A directory that cannot be opened gives the same empty list as one without publications.
  if (folder == nullptr) return found;
  while (const dirent* entry = readdir(folder)) {
    Publication publication;
    publication.window = ParseName(entry->d_name);
    // Sockets, temporary files and the dot entries drop out by name here and are never opened.
    if (publication.window == 0) continue;
    std::string contents;
    if (ReadSmallFile(dir + "/" + entry->d_name, &contents) &&
        ParseContents(contents, &publication)) {
      found.push_back(std::move(publication));
    }
  }
  closedir(folder);
  // readdir gives no useful order. The process id is in the upper half of the handle, so comparing
  // handles sorts by process, then by number.
  std::sort(found.begin(), found.end(),
            [](const Publication& a, const Publication& b) { return a.window < b.window; });
  return found;
}

bool ReadPublication(const std::string& dir, HWND window, Publication* publication) {
  std::string contents;
  if (!ReadSmallFile(dir + "/" + PublicationName(window), &contents)) return false;
  publication->window = window;
  return ParseContents(contents, publication);
}

void RemoveProcessFiles(const std::string& dir, uint32_t pid) {
  unlink(SocketPath(dir, pid).c_str());
  DIR* folder = opendir(dir.c_str());
  if (folder == nullptr) return;
  std::vector<HWND> windows;
  while (const dirent* entry = readdir(folder)) {
    const HWND window = ParseName(entry->d_name);
    if (window != 0 && GetWindowProcessId(window) == pid) windows.push_back(window);
  }
  // Names are collected first and deleted after the scan, because removing entries during readdir
  // could affect what it still returns.
  closedir(folder);
  for (HWND window : windows) RemovePublication(dir, window);
}

}  // namespace platform::bus
