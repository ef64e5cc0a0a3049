// What every fuzz target shares: the start-up (headless backend, a private
// runtime folder and a scratch working folder), a forward reader of the fuzz
// input with its mirror writer (so seed inputs are built in code), the seed
// corpus writer, checks that abort so libFuzzer reports the input, and
// files made from input bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CTagList;

namespace fuzz {

using Bytes = std::vector<uint8_t>;

// Prints "fuzz check failed: <what>" and aborts, so libFuzzer keeps the input.
[[noreturn]] void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

#define FUZZ_CHECK(condition, ...)               \
  do {                                           \
    if (!(condition)) ::fuzz::Fail(__VA_ARGS__); \
  } while (0)

// One named seed input of a target's corpus.
struct Seed {
  std::string name;
  Bytes bytes;
};

// The start-up of every target, from LLVMFuzzerInitialize: the headless
// backend, a fresh runtime folder, and a scratch folder tree (removed at exit)
// with its working folder at `work` inside it ("" for its top). When
// FUZZ_WRITE_SEEDS names a folder, the target's seeds are written there and
// the process ends.
void Start(const std::vector<Seed>& seeds, const std::string& work = "");
// The scratch tree's top.
const std::string& ScratchRoot();
// FUZZ_TRACE set: targets say what an input did (to check seeds by eye).
bool Tracing();

// The scratch working folder is the working folder while the object lives.
// (libFuzzer's own paths, given relative on its command line, must keep
// working between inputs.)
class InScratch {
 public:
  InScratch();
  ~InScratch();
  InScratch(const InScratch&) = delete;
  InScratch& operator=(const InScratch&) = delete;

 private:
  std::string previous_;
};

// Reads the fuzz input front to back; past its end every read gives 0 (or
// the empty text), so any input is a whole session.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  size_t Left() const { return Empty() ? 0 : size_ - at_; }
  uint8_t Byte() { return Empty() ? 0 : data_[at_++]; }
  bool Bit() { return (Byte() & 1) != 0; }
  // 0 to count - 1: one byte for a count of at most 256, else two.
  unsigned Below(unsigned count);
  uint16_t U16();
  uint32_t U32();
  double Double();  // eight bytes, little-endian
  // A length byte (at most max), then that many bytes.
  std::string Text(size_t max = 255);
  // A 16-bit length (at most max), then that many bytes.
  Bytes Block(size_t max);
  // Everything not read yet.
  Bytes Rest();

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Writes what Reader reads back, for seeds.
class Writer {
 public:
  Writer& Byte(uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  Writer& Below(unsigned value);      // Reader::Below of a count of at most 256
  Writer& BelowWide(unsigned value);  // of a larger count
  Writer& U16(uint16_t value);
  Writer& U32(uint32_t value);
  Writer& Double(double value);
  Writer& Text(std::string_view text);
  Writer& Block(const Bytes& block);
  Writer& Raw(const Bytes& block);
  Writer& Raw(std::string_view text);
  Bytes bytes;
};

// The text form of a tag list, and the text a side sends for the tags, in order.
std::string TextOf(const CTagList& list);
std::string MessageText(const std::vector<std::pair<std::string, std::string>>& tags);
Bytes BytesOf(std::string_view text);

// A balance as the account must hold one: finite, at least 0, a whole number
// of cents within the balance range (a sum of cents in doubles may drift by
// the saved-money slack).
bool IsBalance(double dollars);

// Writes the bytes as the file at path (made or emptied); aborts when that fails.
void WriteFile(const std::string& path, const uint8_t* data, size_t size);
void WriteFile(const std::string& path, const Bytes& bytes);
std::string ReadFile(const std::string& path);  // "" when missing
// An open temporary file holding the bytes, at its start; fclose it.
FILE* TempFileWith(const uint8_t* data, size_t size);

}  // namespace fuzz
