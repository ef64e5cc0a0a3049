// Writing the traffic file.
#include "main_client/traffic_log.h"

std::string TrafficText(const uint8_t* data, size_t size) {
  std::string text;
  text.reserve(size);
  // The size is tested first, so a block without a NUL is not read past its end.
  for (size_t i = 0; i < size && data[i] != 0; ++i) {
    const unsigned char c = data[i];
    // Doubled, so that a backslash in the text cannot be mistaken for the start of an escape.
    if (c == '\\') {
      text += "\\\\";
    } else if (c < 0x20 || c == 0x7f) {
      static const char kHex[] = "0123456789ABCDEF";
      text += "\\x";
      text += kHex[c >> 4];
      text += kHex[c & 15];
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

TrafficLog::~TrafficLog() {
  if (file) std::fclose(file);
}

bool TrafficLog::Open(const std::string& path) {
  if (file) std::fclose(file);
  file = std::fopen(path.c_str(), "w");
  return file != nullptr;
}

void TrafficLog::Write(DWORD elapsedMs, Direction direction, bool taken, const uint8_t* data,
                       size_t size) {
  if (!file) return;
  const std::string text = TrafficText(data, size);
  std::fprintf(file, "%lu %s %s %s\n", static_cast<unsigned long>(elapsedMs),
               DirectionName(direction), taken ? "taken" : "refused", text.c_str());
  // Without this, lines still in the stdio buffer would be lost if the process were killed.
  std::fflush(file);
}
