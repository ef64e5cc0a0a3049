// The per-user runtime directory that holds the bus sockets and the published
// windows. It is read afresh on every call, so a change of CASINO_RUNTIME_DIR
// takes effect at once.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace platform {
namespace {

std::string Chosen() {
  std::string dir = GetEnv("CASINO_RUNTIME_DIR");
  if (dir.empty()) {
    const std::string xdg = GetEnv("XDG_RUNTIME_DIR");
    dir = xdg.empty() ? "/tmp/casino-" + std::to_string(getuid()) : xdg + "/casino";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string Octal(mode_t mode) {
  char text[16];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// Empty when the folder may hold our sockets, else why not.
std::string Unsafe(const std::string& dir) {
  struct stat link;
  if (lstat(dir.c_str(), &link) != 0) return std::strerror(errno);
  if (S_ISLNK(link.st_mode) && link.st_uid != getuid()) {
    return "it is a symbolic link of another user";
  }
  struct stat info;
  if (stat(dir.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return "it is not a directory";
  if (info.st_uid != getuid()) {
    return "it is owned by another user (uid " + std::to_string(info.st_uid) + ")";
  }
  if (info.st_mode & (S_IWGRP | S_IWOTH)) {
    return "group or others may write it (mode " + Octal(info.st_mode) + ")";
  }
  return "";
}

}  // namespace

std::string RuntimeDir(std::string* error) {
  const std::string dir = Chosen();
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    // CASINO_RUNTIME_DIR may name a folder whose parents do not exist yet.
    const size_t slash = dir.rfind('/');
    const bool madeParent =
        slash != std::string::npos && slash > 0 && MakeDirectories(dir.substr(0, slash));
    if (!madeParent || (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)) {
      if (error)
        *error = "cannot create the runtime directory " + dir + ": " + std::strerror(errno);
      return "";
    }
  }
  const std::string reason = Unsafe(dir);
  if (!reason.empty()) {
    if (error) *error = "refusing the runtime directory " + dir + ": " + reason;
    return "";
  }
  if (error) error->clear();
  return dir;
}

}  // namespace platform
