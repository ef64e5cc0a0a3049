/*
 * Prepares a fuzz process, turns input bytes into values and back, and makes files from them.
 * Start either writes the seeds and ends the process, or sets the environment and creates the
 * single scratch tree; ScratchRoot and InScratch dereference that tree, so Start must run before
 * them. Reader and Writer share one byte layout, low byte first with lengths in front, and a
 * change to one needs the same change in the other or seeds decode differently. Failed checks and
 * failed file writes end in Fail, which aborts.
 */
#include "fuzz/fuzz_support.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>

#include "platform/platform.h"
#include "platform/platform_test_support.h"
#include "shell/account/money.h"
#include "shell/comm/tag_list.h"

namespace fuzz {

void Fail(const char* format, ...) {
  std::fputs("fuzz check failed: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::abort();
}

namespace {

// The scratch tree: under FUZZ_SCRATCH, else in memory (/dev/shm) where
// there is one, else in the temporary folder. Removed at a normal exit; a
// crashed run leaves it behind.
class ScratchTree {
 public:
  ScratchTree(const std::string& work) {
    std::filesystem::path base = platform::GetEnv("FUZZ_SCRATCH");
    if (base.empty()) {
      std::error_code error;
      // The error_code overload gives false for a missing folder instead of throwing.
      base = std::filesystem::is_directory("/dev/shm", error)
                 ? std::filesystem::path("/dev/shm")
                 : std::filesystem::temp_directory_path();
    }
    // Two 32-bit draws make 16 hex digits, so runs side by side get separate trees. With the
    // 12-character prefix and the final zero that is 29 of the 32 bytes.
    std::random_device random;
    char name[32];
    std::snprintf(name, sizeof name, "casino-fuzz-%08x%08x", random(), random());
    root_ = (base / name).string();
    work_ = work.empty() ? root_ : root_ + "/" + work;
    std::filesystem::create_directories(work_);
  }
  ~ScratchTree() {
    // A destructor must not throw, so a failed removal is ignored and the tree stays.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::string& Root() const { return root_; }
  const std::string& Work() const { return work_; }

 private:
  std::string root_;
  std::string work_;
};

// Empty until Start fills it. As a function's static it is destroyed at a normal exit, which
// removes the tree.
std::unique_ptr<ScratchTree>& Scratch() {
  static std::unique_ptr<ScratchTree> scratch;
  return scratch;
}

void WriteSeeds(const std::vector<Seed>& seeds, const std::string& folder) {
  std::filesystem::create_directories(folder);
  for (const Seed& seed : seeds) WriteFile(folder + "/" + seed.name, seed.bytes);
  std::fprintf(stderr, "wrote %zu seeds to %s\n", seeds.size(), folder.c_str());
}

}  // namespace

void Start(const std::vector<Seed>& seeds, const std::string& work) {
  const std::string seedFolder = platform::GetEnv("FUZZ_WRITE_SEEDS");
  if (!seedFolder.empty()) {
    WriteSeeds(seeds, seedFolder);
    // Leaves before the scratch tree is made, so writing seeds creates no tree.
    std::exit(0);
  }
  platform::SetEnv("CASINO_BACKEND", "headless");
  platform::SetEnv("CASINO_RECORD", "");
  platform::UseFreshRuntimeDir();
  Scratch() = std::make_unique<ScratchTree>(work);
}

const std::string& ScratchRoot() { return Scratch()->Root(); }

bool Tracing() {
  // Read once per process; a later change of the variable has no effect, and an empty value counts
  // as unset.
  static const bool tracing = !platform::GetEnv("FUZZ_TRACE").empty();
  return tracing;
}

// The old folder is saved in the initializer list, before the body changes it, so the destructor
// can go back.
InScratch::InScratch() : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(Scratch()->Work());
}

InScratch::~InScratch() { std::filesystem::current_path(previous_); }

unsigned Reader::Below(unsigned count) {
  // A count of 0 or 1 uses up no input and avoids a modulo by zero. For a count of 6, a byte of
  // 200 gives 2.
  if (count <= 1) return 0;
  return count <= 256 ? Byte() % count : U16() % count;
}

uint16_t Reader::U16() {
  // The low byte is read in its own statement because the operands of | have no fixed order of
  // evaluation. Bytes 34 12 (hex) give 0x1234.
  const uint16_t low = Byte();
  return static_cast<uint16_t>(low | (Byte() << 8));
}

uint32_t Reader::U32() {
  const uint32_t low = U16();
  return low | (static_cast<uint32_t>(U16()) << 16);
}

// Any bit pattern can come out, NaN and infinities included, so callers must cope with those.
double Reader::Double() {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(Byte()) << (8 * i);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A length above max is cut, not refused, and the bytes beyond it are not skipped: Text(24) with a
// length byte of 30 takes 24, and the next read starts at the 25th. The cut to Left() keeps at_
// from passing size_.
std::string Reader::Text(size_t max) {
  size_t length = Byte();
  if (length > max) length = max;
  if (length > Left()) length = Left();
  std::string text(reinterpret_cast<const char*>(data_ + at_), length);
  at_ += length;
  return text;
}

Bytes Reader::Block(size_t max) {
  size_t length = U16();
  if (length > max) length = max;
  if (length > Left()) length = Left();
  Bytes block(data_ + at_, data_ + at_ + length);
  at_ += length;
  return block;
}

Bytes Reader::Rest() {
  Bytes rest(data_ + (Empty() ? size_ : at_), data_ + size_);
  at_ = size_;
  return rest;
}

// The value must be below the count the reader will use, or its modulo changes it. For a count of
// 0 or 1 write nothing, since the reader takes no byte.
Writer& Writer::Below(unsigned value) { return Byte(static_cast<uint8_t>(value)); }
Writer& Writer::BelowWide(unsigned value) { return U16(static_cast<uint16_t>(value)); }

Writer& Writer::U16(uint16_t value) {
  Byte(static_cast<uint8_t>(value));
  return Byte(static_cast<uint8_t>(value >> 8));
}

Writer& Writer::U32(uint32_t value) {
  U16(static_cast<uint16_t>(value));
  return U16(static_cast<uint16_t>(value >> 16));
}

Writer& Writer::Double(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
  return *this;
}

// The length must fit its one byte, so a text of 300 characters is written as its first 255.
Writer& Writer::Text(std::string_view text) {
  const size_t length = text.size() < 255 ? text.size() : 255;
  Byte(static_cast<uint8_t>(length));
  bytes.insert(bytes.end(), text.begin(), text.begin() + static_cast<long>(length));
  return *this;
}

Writer& Writer::Block(const Bytes& block) {
  const size_t length = block.size() < 0xFFFF ? block.size() : 0xFFFF;
  U16(static_cast<uint16_t>(length));
  bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<long>(length));
  return *this;
}

// No length goes in front, so the reading side has to take these bytes by Rest or by its own
// count.
Writer& Writer::Raw(const Bytes& block) {
  bytes.insert(bytes.end(), block.begin(), block.end());
  return *this;
}

Writer& Writer::Raw(std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
  return *this;
}

std::string TextOf(const CTagList& list) {
  char* text = list.Serialize();
  // Checked before the copy, as a std::string cannot be built from null. The serialized text is
  // this function's to free once copied.
  FUZZ_CHECK(text != nullptr, "a tag list without its text form");
  std::string out = text;
  FreeString(text);
  return out;
}

std::string MessageText(const std::vector<std::pair<std::string, std::string>>& tags) {
  CTagList list;
  for (const auto& [name, value] : tags) list.Add(name.c_str(), value.c_str());
  return TextOf(list);
}

// No final zero is added; a caller that wants one in the block appends it to the text.
Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

bool IsBalance(double dollars) {
  Cents cents = 0;
  return ReadSavedMoney(dollars, SavedMoneyType::kFloat64, MoneySign::kNonNegative,
                        kMaxBalanceCents, &cents);
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr, "cannot write %s", path.c_str());
  // An empty vector's data() may be null, so fwrite is skipped for size 0.
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  // fclose comes first in the condition so the file is closed even after a short write; it also
  // reports errors from flushing buffered bytes.
  FUZZ_CHECK(std::fclose(file) == 0 && written, "cannot write %s", path.c_str());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  WriteFile(path, bytes.data(), bytes.size());
}

// An empty file and one that cannot be read both give "", so callers cannot tell them apart.
std::string ReadFile(const std::string& path) {
  std::string contents;
  if (!platform::ReadWholeFile(path, &contents)) return "";
  return contents;
}

FILE* TempFileWith(const uint8_t* data, size_t size) {
  FILE* file = std::tmpfile();
  FUZZ_CHECK(file != nullptr, "no temporary file");
  FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, file) == size, "temporary file not written");
  // Writing left the position at the end; without the rewind a reader would find no bytes. The
  // file is deleted when it is closed.
  std::rewind(file);
  return file;
}

}  // namespace fuzz
