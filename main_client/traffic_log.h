// The traffic file: one line per offered text,
//   <ms since start> <client>server|server>client> <taken|refused> <text>
// flushed per line. The text is written up to its NUL; a backslash is written
// as "\\" and any other control byte as "\xNN", so each text stays one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "main_client/relay_queue.h"

// The text of a relayed block as it appears in the traffic file.
std::string TrafficText(const uint8_t* data, size_t size);

class TrafficLog {
 public:
  TrafficLog() = default;
  ~TrafficLog();
  TrafficLog(const TrafficLog&) = delete;
  TrafficLog& operator=(const TrafficLog&) = delete;

  // Creates (or empties) the file; false when it cannot be opened.
  bool Open(const std::string& path);
  bool IsOpen() const { return file != nullptr; }
  void Write(DWORD elapsedMs, Direction direction, bool taken, const uint8_t* data, size_t size);

 private:
  std::FILE* file = nullptr;
};
