// The client-state image of a restoring game: its client record as it stood
// at the start of a round, kept in a file beside the program so that a
// restored round shows the table again. The file holds the game's plain image
// through the byte scramble of byte_scramble.h. It is written as a new file
// renamed over the old one, so a program killed while writing leaves the last
// whole file, and it is read back whole: a file of another size is refused.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the plain image of size bytes, scrambled, to the file at path (the
// game's spelling, say ".\crdata.dat"); true once the new file stands. When
// it fails the old file is left as it was.
bool SaveClientStateImage(const char* path, const uint8_t* plain, size_t size);

// Reads the file at path, unscrambled, into plain (size bytes); false, with
// plain untouched, when there is no file or it holds fewer or more bytes.
bool LoadClientStateImage(const char* path, uint8_t* plain, size_t size);
