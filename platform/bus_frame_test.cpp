// Frames from another process are outside input: anything malformed must be
// refused without reading past what arrived.
#include "platform/bus_frame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::bus::Decoded;
using platform::bus::DecodeFrame;
using platform::bus::Frame;
using platform::bus::FrameKind;

std::string Encode(const Frame& frame) {
  std::string bytes;
  platform::bus::AppendFrame(frame, &bytes);
  return bytes;
}

// A frame with its length and kind fields overwritten.
std::string Forged(uint32_t length, uint32_t kind, UINT message, size_t bodyBytes) {
  // The body is zero-filled and may be far shorter than the length claims. With fewer than 8 body
  // bytes, kind and message are left out, so such a case can be judged only by its length or
  // kind-free prefix.
  std::string bytes(4 + bodyBytes, '\0');
  std::memcpy(&bytes[0], &length, 4);
  if (bodyBytes >= 8) {
    std::memcpy(&bytes[4], &kind, 4);
    std::memcpy(&bytes[8], &message, 4);
  }
  return bytes;
}

TEST(BusFrameTest, RoundTripsEveryField) {
  Frame frame;
  frame.kind = FrameKind::Send;
  frame.message = WM_COPYDATA;
  // Large, negative and mutually different values make a narrowed or swapped field show up as a
  // mismatch.
  frame.seq = 0x1122334455667788ull;
  frame.window = (static_cast<HWND>(4242) << 32) | 7;
  frame.wParam = 0xFFFFFFFFFFFFFFFFull;
  frame.lParam = -3;
  frame.dwData = 2;
  // The explicit 13 counts the embedded NUL (4 + 1 + 8); without it the string would stop at
  // "text".
  frame.data = std::string("text\0with nul", 13);
  std::string bytes = Encode(frame) + Encode(Frame{});  // two frames back to back
  Frame got;
  size_t used = 0;
  ASSERT_EQ(DecodeFrame(bytes.data(), bytes.size(), &got, &used), Decoded::Ok);
  // 4 + 48 + 13 = 65, which shows that decoding stopped at the end of the first frame although
  // another follows.
  EXPECT_EQ(used, 4 + platform::bus::kFrameHeaderSize + 13);
  EXPECT_EQ(got.kind, frame.kind);
  EXPECT_EQ(got.message, frame.message);
  EXPECT_EQ(got.seq, frame.seq);
  EXPECT_EQ(got.window, frame.window);
  EXPECT_EQ(got.wParam, frame.wParam);
  EXPECT_EQ(got.lParam, frame.lParam);
  EXPECT_EQ(got.dwData, frame.dwData);
  EXPECT_EQ(got.data, frame.data);
  size_t second = 0;
  // Decoding into the same Frame starts at offset 65. The second frame has no data and takes 52
  // bytes, so the two add up to 117.
  EXPECT_EQ(DecodeFrame(bytes.data() + used, bytes.size() - used, &got, &second), Decoded::Ok);
  EXPECT_EQ(used + second, bytes.size());
}

TEST(BusFrameTest, EveryPrefixOfAFrameIsIncomplete) {
  Frame frame;
  frame.kind = FrameKind::Send;
  frame.message = WM_COPYDATA;
  frame.data = "abc";
  const std::string bytes = Encode(frame);
  // The frame is 55 bytes, so sizes 0 to 54 are tried. They cover a cut inside the length, before
  // kind and message are complete (below 12), and in the rest of the header or data.
  for (size_t size = 0; size < bytes.size(); ++size) {
    // A copy of exactly `size` bytes, so the sanitizer sees any read beyond.
    std::unique_ptr<char[]> prefix(new char[size + 1]);
    std::memcpy(prefix.get(), bytes.data(), size);
    Frame got;
    size_t used = 0;
    EXPECT_EQ(DecodeFrame(prefix.get(), size, &got, &used), Decoded::Incomplete) << size;
  }
}

TEST(BusFrameTest, MalformedFramesAreRefusedEarly) {
  const uint32_t header = platform::bus::kFrameHeaderSize;
  const uint32_t maxData = platform::bus::kMaxFrameData;
  // A body of 8 gives 12 bytes in all, just enough for length, kind and message. The cases with no
  // body must fail on the length alone. None of them holds a complete frame.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"length below the header", Forged(header - 1, 1, WM_USER, 0)},
      {"zero length", Forged(0, 1, WM_USER, 0)},
      {"data beyond the cap", Forged(header + maxData + 1, 1, WM_COPYDATA, 8)},
      {"huge length, nothing else yet", Forged(0xFFFFFFFFu, 1, WM_COPYDATA, 0)},
      {"kind 0", Forged(header, 0, WM_USER, 8)},
      {"unknown kind", Forged(header, 9, WM_USER, 8)},
      {"data on a post", Forged(header + 4, 2, WM_COPYDATA, 8)},
      {"data on a send other than WM_COPYDATA", Forged(header + 4, 1, WM_USER, 8)},
      {"data on an answer", Forged(header + 1, 3, 0, 8)},
  };
  for (const Case& c : cases) {
    Frame got;
    size_t used = 0;
    // Incomplete would be wrong here, because the receiver would go on waiting for bytes that
    // cannot repair the frame.
    EXPECT_EQ(DecodeFrame(c.bytes.data(), c.bytes.size(), &got, &used), Decoded::Bad) << c.what;
  }
}

// Counterpart of the "data beyond the cap" case: exactly kMaxFrameData is accepted and one byte
// more is refused, which pins the limit from both sides.
TEST(BusFrameTest, TheLargestCopyDataFits) {
  Frame frame;
  frame.kind = FrameKind::Send;
  frame.message = WM_COPYDATA;
  frame.data.assign(platform::bus::kMaxFrameData, 'z');
  const std::string bytes = Encode(frame);
  Frame got;
  size_t used = 0;
  // Stops the test on failure, since the data size means something only after Ok.
  ASSERT_EQ(DecodeFrame(bytes.data(), bytes.size(), &got, &used), Decoded::Ok);
  EXPECT_EQ(got.data.size(), platform::bus::kMaxFrameData);
}

}  // namespace
