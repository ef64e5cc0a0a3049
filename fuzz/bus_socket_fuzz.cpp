// What a process of the same user can write to a game's bus socket: frames
// of every kind (sends, posts, answers, window queries) for the game's
// windows, with the messages the game knows, any number as wParam and
// lParam, and raw bytes between them. The bus takes them in, dispatches
// them to the game's window and answers; the game never reads memory at an
// address the peer chose, and the balance stays a balance.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/game_windows.h"
#include "platform/bus.h"
#include "platform/bus_directory.h"
#include "platform/bus_frame.h"
#include "platform/platform.h"
#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"

namespace {

using platform::bus::Frame;
using platform::bus::FrameKind;

std::string socketPath;

int Connect() {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  FUZZ_CHECK(fd >= 0, "no socket");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  FUZZ_CHECK(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0,
             "cannot connect to %s", socketPath.c_str());
  return fd;
}

// Lets the bus take in what was written, dispatches what it queued and
// reads the answers it wrote back.
void Serve(int fd) {
  for (int round = 0; round < 4; ++round) {
    platform::bus::Pump(0);
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    char answers[4096];
    while (recv(fd, answers, sizeof answers, MSG_DONTWAIT) > 0) {
    }
  }
}

UINT Message(fuzz::Reader& in) {
  switch (in.Below(10)) {
    case 0: return WM_COPYDATA;
    case 1: return RegisterWindowMessage(kSingleMessageText);
    case 2: return RegisterWindowMessage(kWakeUpMessageText);
    case 3: return RegisterWindowMessage(kCommunicationMessageText);
    case 4: return WM_CREATE;
    case 5: return WM_GETMINMAXINFO;
    case 6: return WM_ACTIVATEAPP;
    case 7: return WM_COMMAND;
    default: {
      // Any other number, but not the close: the window would be gone.
      const UINT message = in.U16();
      return message == WM_CLOSE ? WM_USER : message;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  auto frame = [](fuzz::Writer& w, uint8_t kind, uint8_t message, uint8_t wParam, uint8_t lParam,
                  const std::string& data) {
    w.Below(0).Below(kind).Below(message).Below(0).Below(wParam).Below(lParam).Below(1);
    w.Block(fuzz::BytesOf(data));
  };
  fuzz::Writer texts, single, odd;
  frame(texts, 0, 0, 0, 0, std::string("command=BEGINPLAY") + '\0');  // a send of kind 1
  frame(texts, 1, 1, 5, 0, "");                                       // a posted ping
  frame(single, 0, 1, 5, 0, "");                                      // a sent ping
  frame(single, 0, 1, 4, 0, "");                                      // the player record asked
  frame(odd, 0, 4, 0, 1, "");                                         // WM_CREATE sent
  frame(odd, 2, 0, 0, 1, "");                                         // an answer nobody awaits
  odd.Below(3).Text("garbage");
  fuzz::Start({{"copydata_send", texts.bytes},
               {"single_message", single.bytes},
               {"odd_frames", odd.bytes}});
  fuzz::OpenGameWindows();
  FUZZ_CHECK(platform::bus::EnsureListening(), "the bus does not listen");
  socketPath = platform::bus::SocketPath(platform::RuntimeDir(), GetCurrentProcessId());
  return 0;
}

// The input: frames until it ends, each one of
//   0-2 a frame: its kind (0-3: send, post, answer, query), its message,
//       its window (0 the game's, 1 the main client's, 2 none, else 8
//       bytes), wParam and lParam (an index into a few values, or 8 bytes
//       past them), dwData (0-3: kinds 1 to 4, else 8 bytes), then its data
//       (16-bit size, bytes; kept for a WM_COPYDATA send only)
//   3   raw bytes (a length byte, bytes)
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGameState();
  const fuzz::GameWindows& windows = fuzz::OpenGameWindows();
  static const int64_t kValues[] = {0, 1, 2, 3, 4, 5, 8, -1, 0x1000};
  auto value = [](fuzz::Reader& in) {
    const unsigned pick = in.Byte();
    if (pick < std::size(kValues)) return kValues[pick];
    const uint64_t low = in.U32();
    return static_cast<int64_t>(low | (static_cast<uint64_t>(in.U32()) << 32));
  };

  fuzz::Reader in(data, size);
  std::string stream;
  uint64_t seq = 1;
  while (!in.Empty() && stream.size() < 65536) {
    if (in.Below(4) == 3) {
      stream += in.Text(255);
      continue;
    }
    Frame frame;
    frame.kind = static_cast<FrameKind>(1 + in.Below(4));
    frame.message = Message(in);
    const unsigned window = in.Byte();
    frame.window = window == 0   ? windows.game
                   : window == 1 ? windows.mainClient
                   : window == 2
                       ? 0
                       : static_cast<HWND>(in.U32()) | (static_cast<HWND>(in.U32()) << 32);
    frame.wParam = static_cast<WPARAM>(value(in));
    frame.lParam = static_cast<LPARAM>(value(in));
    const unsigned kind = in.Byte();
    frame.dwData = kind < 4 ? kind + 1 : in.U32();
    frame.seq = seq++;
    const fuzz::Bytes bytes = in.Block(4096);
    if (frame.kind == FrameKind::Send && frame.message == WM_COPYDATA) {
      frame.data.assign(bytes.begin(), bytes.end());
    }
    platform::bus::AppendFrame(frame, &stream);
  }

  const int fd = Connect();
  const char* at = stream.data();
  size_t left = stream.size();
  while (left > 0) {
    const ssize_t written = write(fd, at, left);
    if (written <= 0) break;  // the bus dropped a connection it found broken
    at += written;
    left -= static_cast<size_t>(written);
    Serve(fd);
  }
  Serve(fd);
  close(fd);
  platform::bus::Pump(0);
  if (fuzz::Tracing()) {
    std::fprintf(stderr, "%zu bytes written; channels hold %d %d; balance %.2f\n",
                 stream.size() - left, clientComm.recvAllocated, serverComm.recvAllocated,
                 accountBalance);
  }
  FUZZ_CHECK(fuzz::IsBalance(accountBalance), "the balance is %.17g", accountBalance);
  FUZZ_CHECK(IsWindow(windows.game), "the game's window is gone");
  return 0;
}
