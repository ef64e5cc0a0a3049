// Registered message ids are derived from the text alone, so every process
// gets the same id without asking anyone.
#include "platform/platform.h"
#include "platform/text_compare.h"

UINT RegisterWindowMessage(const char* text) {
  if (!text || !*text) return 0;
  // FNV-1a over the lower-cased text: the desktop compares these texts
  // without regard to case.
  uint32_t hash = 2166136261u;
  for (const char* c = text; *c; ++c) {
    hash ^= static_cast<unsigned char>(platform::detail::LowerAscii(*c));
    hash *= 16777619u;
  }
  hash ^= hash >> 16;  // let the high bits count too
  return WM_REGISTERED_FIRST + hash % (0x10000u - WM_REGISTERED_FIRST);
}
