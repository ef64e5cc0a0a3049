// Reading a small file of the main client's (the wallet, the round in flight,
// a script) without ever blocking on it or reading it without bound: only a
// regular file (a link is followed to one) of at most a given size is read.
#pragma once

#include <cstddef>
#include <string>

enum class SmallFileRead { Read, Missing, Refused };

// Missing when nothing is at path (a dangling link included); Refused, with a
// one-line reason naming the path, when it is no regular file, is larger than
// maxBytes or cannot be read.
SmallFileRead ReadSmallFile(const std::string& path, size_t maxBytes, std::string* contents,
                            std::string* error);
