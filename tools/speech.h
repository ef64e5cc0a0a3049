// Spoken call-outs made by the speech synthesiser at build time.
#pragma once

#include <string>

#include "tools/wav_file.h"

namespace resources {

// Runs `program -w <temp> <text>` (no shell), reads the result back, trims
// the silence round it and levels it. Throws with a clear message when the
// synthesiser is missing or fails.
Pcm Speak(const std::string& program, const std::string& text, const std::string& tempPath);

}  // namespace resources
