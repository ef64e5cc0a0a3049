// The runtime directory's contents: one socket per process, "<pid>.sock",
// and one file per published top-level window, "<pid>.<number>.win", holding
// the class name, a NUL byte and the title.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::bus {

struct Publication {
  HWND window = 0;
  std::string className;
  std::string title;
};

std::string SocketPath(const std::string& dir, uint32_t pid);

// Replaces the window's publication at once (readers see the old or the new).
bool WritePublication(const std::string& dir, HWND window, const std::string& className,
                      const std::string& title);
void RemovePublication(const std::string& dir, HWND window);
// Every well-formed publication, by process and window number; others are skipped.
std::vector<Publication> ListPublications(const std::string& dir);
bool ReadPublication(const std::string& dir, HWND window, Publication* publication);
// What a process that is gone left behind: its socket and its windows.
void RemoveProcessFiles(const std::string& dir, uint32_t pid);

}  // namespace platform::bus
