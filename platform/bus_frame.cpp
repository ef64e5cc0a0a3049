/*
 * Converts a Frame to bytes and back one field at a time, so struct padding never reaches the
 * wire. Frames are appended to a buffer and decoded from its front, with *used telling the caller
 * where the next one starts. The Put and Take sequences must keep the same order and widths,
 * adding up to kFrameHeaderSize. The decoder keeps no state: after Incomplete it is called again
 * with the same bytes and more.
 */
#include "platform/bus_frame.h"

#include <cstring>

namespace platform::bus {
namespace {

template <typename T>
void Put(std::string* out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out->append(bytes, sizeof(T));
}

// Advances the caller's pointer without a bounds check, so the size must be tested first. memcpy
// allows unaligned positions.
template <typename T>
T Take(const char*& at) {
  T value;
  std::memcpy(&value, at, sizeof(T));
  at += sizeof(T);
  return value;
}

}  // namespace

void AppendFrame(const Frame& frame, std::string* out) {
  // The length leaves out its own four bytes: with 3 data bytes it is 51 and the frame takes 55.
  Put<uint32_t>(out, static_cast<uint32_t>(kFrameHeaderSize + frame.data.size()));
  Put<uint32_t>(out, static_cast<uint32_t>(frame.kind));
  Put<uint32_t>(out, frame.message);
  Put<uint64_t>(out, frame.seq);
  Put<uint64_t>(out, frame.window);
  Put<uint64_t>(out, frame.wParam);
  Put<int64_t>(out, frame.lParam);
  Put<uint64_t>(out, frame.dwData);
  out->append(frame.data);
}

Decoded DecodeFrame(const char* bytes, size_t size, Frame* frame, size_t* used) {
  if (size < sizeof(uint32_t)) return Decoded::Incomplete;
  const char* at = bytes;
  const uint32_t length = Take<uint32_t>(at);
  // The lower bound is tested first, or the subtraction would wrap.
  if (length < kFrameHeaderSize || length - kFrameHeaderSize > kMaxFrameData) return Decoded::Bad;
  // The kind and message are checked as soon as they are there, so a broken
  // sender is dropped before a large body is waited for.
  if (size >= 3 * sizeof(uint32_t)) {
    const uint32_t kind = Take<uint32_t>(at);
    const uint32_t message = Take<uint32_t>(at);
    if (kind < 1 || kind > 4) return Decoded::Bad;
    const bool mayCarryData =
        kind == static_cast<uint32_t>(FrameKind::Send) && message == WM_COPYDATA;
    if (!mayCarryData && length != kFrameHeaderSize) return Decoded::Bad;
  }
  if (size - sizeof(uint32_t) < length) return Decoded::Incomplete;
  // Starts again after the length, since the early check has moved the pointer past kind and
  // message.
  at = bytes + sizeof(uint32_t);
  frame->kind = static_cast<FrameKind>(Take<uint32_t>(at));
  frame->message = Take<uint32_t>(at);
  frame->seq = Take<uint64_t>(at);
  frame->window = Take<uint64_t>(at);
  frame->wParam = Take<uint64_t>(at);
  frame->lParam = Take<int64_t>(at);
  frame->dwData = Take<uint64_t>(at);
  frame->data.assign(at, length - kFrameHeaderSize);
  *used = sizeof(uint32_t) + length;
  return Decoded::Ok;
}

}  // namespace platform::bus
