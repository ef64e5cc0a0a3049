// Every PlaySound call as the record file shows it, kept in memory for
// in-process tests. Each call also appends a line to CASINO_RECORD:
//   sound<TAB>what<TAB>flags
// where `what` is the path as the caller gave it, "memory:<bytes>" for an
// image in memory (the bytes its RIFF header spans), or empty for a stop
// request with no sound; flags in decimal.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct RecordedSound {
  std::string sound;
  DWORD flags;
};
const std::vector<RecordedSound>& RecordedSounds();
void ClearRecordedSounds();

}  // namespace platform
