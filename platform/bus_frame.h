// The frames that travel between processes on the bus. A frame is a 4-byte
// length followed by a fixed header and, for WM_COPYDATA only, its bytes:
//
//   u32 length   bytes that follow (kFrameHeaderSize + data size)
//   u32 kind     FrameKind
//   u32 message
//   u64 seq      pairs an answer with its request
//   u64 window
//   u64 wParam
//   i64 lParam   also the answer's result
//   u64 dwData
//   data
//
// Both ends are processes of one machine, so the fields are in its byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace platform::bus {

enum class FrameKind : uint32_t {
  Send = 1,         // wants an Answer
  Post = 2,         // queued, no answer
  Answer = 3,       // result of a Send or a QueryWindow, in lParam
  QueryWindow = 4,  // does the window exist? wants an Answer
};

struct Frame {
  FrameKind kind = FrameKind::Post;
  UINT message = 0;
  uint64_t seq = 0;
  HWND window = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  uint64_t dwData = 0;
  std::string data;  // WM_COPYDATA sends only
};

constexpr size_t kFrameHeaderSize = 48;
// The most data one WM_COPYDATA may carry.
constexpr size_t kMaxFrameData = 1u << 20;

void AppendFrame(const Frame& frame, std::string* out);

enum class Decoded { Incomplete, Ok, Bad };
// Reads one frame from the front of `bytes`. Ok: *frame is filled and *used
// says how many bytes it took. Bad: the bytes can never become a valid frame
// (the sender is broken or hostile; drop its connection).
Decoded DecodeFrame(const char* bytes, size_t size, Frame* frame, size_t* used);

}  // namespace platform::bus
