// Writes a sprite sheet as the card tables read it: an 8-bit bitmap file
// whose headers, colour table and pixels all went through the program's
// byte scramble (the second-edition reader refuses a plain file).
#pragma once

#include <string>

#include "tools/canvas.h"
#include "tools/palette.h"

namespace resources {

// Throws when the file cannot be written; a reader never sees half a file.
void WriteScrambledBmp(const std::string& path, const Canvas& canvas, const Palette& palette);

}  // namespace resources
