// The bus's frames as a peer's socket delivers them: any byte stream, cut
// into reads of any size. Whole frames decode the same however the stream
// is cut, write back to exactly their bytes, and carry data only as a
// WM_COPYDATA send within the size limit.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/bus_frame.h"

namespace {

using platform::bus::Decoded;
using platform::bus::Frame;
using platform::bus::FrameKind;

struct Result {
  std::vector<std::string> frames;  // each frame written back
  bool bad = false;
};

// Decodes the stream the way the bus buffers a connection: bytes arrive in
// pieces of the given sizes and every whole frame at the front is taken.
Result Decode(const std::string& stream, const std::vector<size_t>& pieces) {
  Result result;
  std::string buffer;
  size_t at = 0;
  for (size_t piece = 0; at < stream.size() && !result.bad; ++piece) {
    const size_t count = piece < pieces.size() ? pieces[piece] : stream.size() - at;
    buffer.append(stream, at, count);
    at += count;
    for (;;) {
      Frame frame;
      size_t used = 0;
      // A heap copy of exactly the buffered bytes.
      const std::vector<char> bytes(buffer.begin(), buffer.end());
      const Decoded decoded = platform::bus::DecodeFrame(bytes.data(), bytes.size(), &frame, &used);
      if (decoded == Decoded::Incomplete) break;
      if (decoded == Decoded::Bad) {
        result.bad = true;
        break;
      }
      FUZZ_CHECK(used >= 4 + platform::bus::kFrameHeaderSize && used <= bytes.size(),
                 "a frame of %zu bytes from %zu", used, bytes.size());
      FUZZ_CHECK(frame.data.size() <= platform::bus::kMaxFrameData,
                 "a frame with %zu bytes of data", frame.data.size());
      FUZZ_CHECK(
          frame.data.empty() || (frame.kind == FrameKind::Send && frame.message == WM_COPYDATA),
          "data on a frame of kind %u, message %u", static_cast<unsigned>(frame.kind),
          frame.message);
      std::string written;
      platform::bus::AppendFrame(frame, &written);
      FUZZ_CHECK(written == buffer.substr(0, used), "a frame writes back other bytes");
      result.frames.push_back(written);
      buffer.erase(0, used);
    }
  }
  return result;
}

std::string FrameBytes(FrameKind kind, UINT message, const std::string& data) {
  Frame frame;
  frame.kind = kind;
  frame.message = message;
  frame.seq = 7;
  frame.window = (uint64_t{1234} << 32) | 1;
  frame.wParam = 2;
  frame.lParam = 1;
  frame.dwData = 1;
  frame.data = data;
  std::string out;
  platform::bus::AppendFrame(frame, &out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  auto seed = [](const std::string& stream) {
    fuzz::Writer w;
    w.Byte(3).Byte(5).Byte(40).Byte(9).Raw(stream);
    return w.bytes;
  };
  fuzz::Start({
      {"copydata_send",
       seed(FrameBytes(FrameKind::Send, WM_COPYDATA, std::string("command=BEGINPLAY") + '\0'))},
      {"post_and_answer",
       seed(FrameBytes(FrameKind::Post, 0xC123, "") + FrameBytes(FrameKind::Answer, 0, "") +
            FrameBytes(FrameKind::QueryWindow, 0, ""))},
      {"copydata_post", seed(FrameBytes(FrameKind::Post, WM_COPYDATA, ""))},
  });
  return 0;
}

// The input: the number of cuts (0-7), each cut's piece size (one byte),
// then the stream.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reader in(data, size);
  std::vector<size_t> pieces(in.Below(8));
  for (size_t& piece : pieces) piece = in.Byte();
  const fuzz::Bytes rest = in.Rest();
  const std::string stream(rest.begin(), rest.end());
  const Result whole = Decode(stream, {});
  const Result cut = Decode(stream, pieces);
  FUZZ_CHECK(cut.frames.size() <= whole.frames.size(), "a cut stream gives more frames");
  for (size_t i = 0; i < cut.frames.size(); ++i) {
    FUZZ_CHECK(cut.frames[i] == whole.frames[i], "frame %zu decodes otherwise when cut", i);
  }
  // Once all bytes are in, the cut stream has given what the whole one gives.
  FUZZ_CHECK(cut.frames.size() == whole.frames.size() && cut.bad == whole.bad,
             "the cut stream ends otherwise");
  return 0;
}
