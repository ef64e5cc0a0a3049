// The round-in-flight file: its bytes and its reading with every size checked.
#include "main_client/round_file.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/platform.h"
#include "shell/record/little_endian.h"
#include "shell/restore/checkpoint.h"

namespace {

// Eight characters with no terminating NUL, so sizeof kTag is the exact number of bytes written
// and compared.
constexpr char kTag[8] = {'C', 'S', 'N', 'R', 'O', 'U', 'N', 'D'};
constexpr uint32_t kVersion = 1;

void AddU32(std::vector<uint8_t>* out, uint32_t value) {
  uint8_t bytes[4];
  PutU32(bytes, value);
  out->insert(out->end(), bytes, bytes + 4);
}

// Writes the size first and then the bytes, the form Reader::Bytes takes back; NULs inside the
// data survive.
void AddBytes(std::vector<uint8_t>* out, const void* data, size_t size) {
  AddU32(out, static_cast<uint32_t>(size));
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Walks over a buffer it does not own, which must outlive it. Each read checks what is left before
// touching a byte. A failed Bytes may already have passed its size field, so callers give up at
// the first failure.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : at(data), left(size) {}
  bool U32(uint32_t* value) {
    if (left < 4) return false;
    *value = GetU32(at);
    Skip(4);
    return true;
  }
  bool Bytes(std::string* text) {
    uint32_t size = 0;
    // The size comes from the file, so it is held against the bytes left before anything is
    // copied.
    if (!U32(&size) || size > left) return false;
    text->assign(reinterpret_cast<const char*>(at), size);
    Skip(size);
    return true;
  }
  bool Raw(void* out, size_t size) {
    if (size > left) return false;
    std::memcpy(out, at, size);
    Skip(size);
    return true;
  }
  size_t Left() const { return left; }

 private:
  void Skip(size_t size) {
    at += size;
    left -= size;
  }
  const uint8_t* at;
  size_t left;
};

}  // namespace

std::string RoundFilePathFor(const std::string& walletPath) { return walletPath + ".round"; }

// The order of the fields here is the format, and the ReadRound functions must follow it step by
// step. For the game "craps" the tag takes 8 bytes, the version 4 and the name 4 + 5, so the
// checkpoint's size field starts at byte 21. A change to the layout needs a new kVersion, or older
// files would be misread.
std::vector<uint8_t> EncodeRoundInFlight(const RoundInFlight& kept) {
  std::vector<uint8_t> out(kTag, kTag + sizeof kTag);
  AddU32(&out, kVersion);
  AddBytes(&out, kept.game.data(), kept.game.size());
  const std::vector<uint8_t> checkpoint = EncodeCheckpoint(kept.round.checkpoint);
  AddBytes(&out, checkpoint.data(), checkpoint.size());
  AddU32(&out, static_cast<uint32_t>(kept.round.packets.size()));
  for (const std::string& packet : kept.round.packets) AddBytes(&out, packet.data(), packet.size());
  AddU32(&out, static_cast<uint32_t>(kept.round.presses.size()));
  for (const ButtonPress& press : kept.round.presses) {
    // Button, step and value, 4 bytes each; the reader's 12 in its count check must match.
    uint8_t bytes[12];
    PutI32(bytes, press.button);
    PutI32(bytes + 4, press.step);
    PutF32(bytes + 8, press.value);
    out.insert(out.end(), bytes, bytes + sizeof bytes);
  }
  // The flag is kept apart from the text, so an empty text that waits differs from none waiting.
  AddU32(&out, kept.round.clientTextWaits ? 1 : 0);
  AddBytes(&out, kept.round.waitingClientText.data(), kept.round.waitingClientText.size());
  return out;
}

namespace {

// The tag, the version, the game's name and its checkpoint.
bool ReadRoundHead(Reader& in, RoundInFlight* read, std::string* error) {
  char tag[sizeof kTag];
  uint32_t version = 0;
  // The tag is compared before the version is read, so a foreign file is reported as such and not
  // as an unknown version.
  if (!in.Raw(tag, sizeof tag) || std::memcmp(tag, kTag, sizeof tag) != 0 || !in.U32(&version)) {
    *error = "not a round file";
    return false;
  }
  // Refused before any later field is read, since another version may lay them out differently.
  if (version != kVersion) {
    *error = "version " + std::to_string(version) + " is not known";
    return false;
  }
  std::string checkpoint;
  if (!in.Bytes(&read->game) || !in.Bytes(&checkpoint)) {
    *error = "cut short";
    return false;
  }
  // A NUL inside the name would cut it short wherever it is used as a C string.
  if (read->game.empty() || read->game.find('\0') != std::string::npos) {
    *error = "no game name";
    return false;
  }
  std::string reason;
  if (!DecodeCheckpoint(checkpoint.data(), checkpoint.size(), &read->round.checkpoint, &reason)) {
    *error = "bad checkpoint: " + reason;
    return false;
  }
  return true;
}

// The relayed packets and the button presses; false when cut short. Each
// text takes at least its size field and each press 12 bytes, so a count the
// bytes cannot hold is refused before anything is reserved.
bool ReadRoundLogs(Reader& in, RoundInFlight* read) {
  uint32_t packets = 0;
  // Dividing what is left avoids the overflow that multiplying the count could bring. With 100
  // bytes left, at most 25 packets are believed; the sizes themselves are still checked one by
  // one.
  if (!in.U32(&packets) || packets > in.Left() / 4) return false;
  for (uint32_t i = 0; i < packets; ++i) {
    std::string packet;
    if (!in.Bytes(&packet)) return false;
    read->round.packets.push_back(std::move(packet));
  }
  uint32_t presses = 0;
  if (!in.U32(&presses) || presses > in.Left() / 12) return false;
  for (uint32_t i = 0; i < presses; ++i) {
    uint8_t bytes[12] = {};
    in.Raw(bytes, sizeof bytes);  // the count was checked against what is left
    read->round.presses.push_back({GetI32(bytes), GetI32(bytes + 4), GetF32(bytes + 8)});
  }
  return true;
}

// The client text still waiting, and nothing after it.
bool ReadRoundTail(Reader& in, RoundInFlight* read, std::string* error) {
  uint32_t waits = 0;
  if (!in.U32(&waits) || !in.Bytes(&read->round.waitingClientText)) {
    *error = "cut short";
    return false;
  }
  // Only 0 and 1 are ever written, so another value means damage.
  if (waits > 1) {
    *error = "bad waiting flag";
    return false;
  }
  read->round.clientTextWaits = waits == 1;
  // Leftover bytes are refused too: the file must be used up exactly.
  if (in.Left() != 0) {
    *error = std::to_string(in.Left()) + " bytes after the end";
    return false;
  }
  return true;
}

}  // namespace

bool DecodeRoundInFlight(const uint8_t* data, size_t size, RoundInFlight* kept,
                         std::string* error) {
  Reader in(data, size);
  // Everything is read into a local and moved out only at the end, so *kept is unchanged when
  // decoding fails.
  RoundInFlight read;
  if (!ReadRoundHead(in, &read, error)) return false;
  if (!ReadRoundLogs(in, &read)) {
    *error = "cut short";
    return false;
  }
  if (!ReadRoundTail(in, &read, error)) return false;
  *kept = std::move(read);
  return true;
}

bool WriteRoundFile(const std::string& path, const RoundInFlight& kept) {
  // The bytes are complete in memory before the path is touched.
  const std::vector<uint8_t> bytes = EncodeRoundInFlight(kept);
  return platform::WriteFileAtomic(path, bytes.data(), bytes.size());
}

// A missing file is the ordinary case of no round to restore and sets no error; one that exists
// but cannot be opened or decoded is Bad, with the reason in *error.
RoundFileRead ReadRoundFile(const std::string& path, RoundInFlight* kept, std::string* error) {
  std::string contents, reason;
  switch (platform::ReadFileOfKind(path, platform::FileKind::SavedRound, &contents, &reason)) {
    case platform::FileOpen::Missing: return RoundFileRead::None;
    case platform::FileOpen::Refused:
      *error = "cannot read the round in flight: " + reason;
      return RoundFileRead::Bad;
    case platform::FileOpen::Opened: break;
  }
  if (!DecodeRoundInFlight(reinterpret_cast<const uint8_t*>(contents.data()), contents.size(), kept,
                           &reason)) {
    *error = "the round in flight " + path + " is damaged (" + reason + ")";
    return RoundFileRead::Bad;
  }
  return RoundFileRead::Read;
}

bool RemoveRoundFile(const std::string& path) {
  std::error_code code;
  std::filesystem::remove(path, code);
  // A file that was not there counts as removed, since remove reports no error code for it. The
  // second check makes true mean that nothing is left at the path to be restored later.
  return !code && !platform::FileExists(path);
}
