#include "platform/bus.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/bus_directory.h"
#include "platform/bus_frame.h"
#include "platform/message_queue.h"
#include "platform/process_epoch.h"
#include "platform/signals.h"
#include "platform/text_compare.h"
#include "platform/window_surface.h"
#include "platform/window_table.h"

namespace platform::bus {
namespace {

using Clock = std::chrono::steady_clock;

struct Connection {
  int fd = -1;
  uint32_t peerPid = 0;  // checked by the kernel: the sender of what arrives here
  std::string in;
  size_t inStart = 0;
  std::string out;
  size_t outStart = 0;
  // The peer hung up (fd is closed then). What it wrote before is still
  // handled; the connection is forgotten after that.
  bool hungUp = false;
};

// A send or query waiting for its answer.
struct Pending {
  int connection = 0;
  bool answered = false;
  LRESULT result = 0;
};

struct State {
  uint64_t epoch = 0;
  std::string dir;  // the runtime directory in use; empty until first needed
  std::string reportedError;
  int listenFd = -1;
  // Connections by id. Procedures called while a frame is handled may close
  // any of them, so they are always looked up again after such a call.
  std::map<int, Connection> connections;
  int nextConnection = 1;
  std::map<uint32_t, int> outgoing;  // peer process -> the connection we opened to it
  uint64_t nextSeq = 1;
  std::map<uint64_t, Pending> pending;
  std::set<HWND> published;
  bool exitHookSet = false;
  // What PumpOnce polls, kept between calls so an idle loop's pumps allocate
  // nothing; used only up to the poll's reading, before any frame is handled.
  std::vector<pollfd> pollSet;
  std::vector<int> pollIds;
};

void CloseAll(State& s) {
  if (s.listenFd >= 0) close(s.listenFd);
  for (auto& [id, connection] : s.connections) {
    if (connection.fd >= 0) close(connection.fd);
  }
}

State& S() {
  // Never destroyed: the exit hook still needs it after static destructors.
  static State* state = new State;
  if (state->epoch != detail::ProcessEpoch()) {
    // A forked child: the sockets and files belong to the parent. Close our
    // copies of the descriptors and start with nothing.
    if (state->epoch != 0) CloseAll(*state);
    const bool hook = state->exitHookSet;
    *state = State();
    state->exitHookSet = hook;
    state->epoch = detail::ProcessEpoch();
  }
  return *state;
}

void Report(State& s, const std::string& error) {
  if (error == s.reportedError) return;
  s.reportedError = error;
  std::fprintf(stderr, "platform: %s\n", error.c_str());
}

const std::string& Dir(State& s) {
  if (s.dir.empty()) {
    std::string error;
    s.dir = RuntimeDir(&error);
    if (s.dir.empty()) Report(s, error);
  }
  return s.dir;
}

int Milliseconds(Clock::duration duration) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(duration).count();
  return ms < 0 ? 0 : ms > 60000 ? 60000 : static_cast<int>(ms);
}

int AddConnection(State& s, int fd, uint32_t peerPid) {
  const int id = s.nextConnection++;
  s.connections[id].fd = fd;
  s.connections[id].peerPid = peerPid;
  return id;
}

// Stops using the connection; frames already read from it are still handled.
void HangUp(State& s, int id) {
  auto it = s.connections.find(id);
  if (it == s.connections.end() || it->second.hungUp) return;
  close(it->second.fd);
  it->second.fd = -1;
  it->second.hungUp = true;
  it->second.out.clear();
  it->second.outStart = 0;
  auto out = s.outgoing.find(it->second.peerPid);
  if (out != s.outgoing.end() && out->second == id) s.outgoing.erase(out);
}

// Forgets the connection and whatever it still had buffered.
void CloseConnection(State& s, int id) {
  HangUp(s, id);
  s.connections.erase(id);
}

bool SameUser(int fd, uint32_t* pid) {
  ucred cred{};
  socklen_t length = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
  *pid = static_cast<uint32_t>(cred.pid);
  return cred.uid == getuid();
}

void AcceptAll(State& s) {
  for (;;) {
    const int fd = accept4(s.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    uint32_t pid = 0;
    if (!SameUser(fd, &pid)) {
      // Another user: closed before anything it wrote is read.
      close(fd);
      continue;
    }
    AddConnection(s, fd, pid);
  }
}

// Moves whatever has arrived into the connection's buffer. false when the
// peer hung up or the connection failed.
bool ReadAvailable(State& s, int id) {
  auto it = s.connections.find(id);
  if (it == s.connections.end() || it->second.hungUp) return false;
  Connection& c = it->second;
  char chunk[65536];
  for (;;) {
    const ssize_t got = recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0) {
      c.in.append(chunk, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    HangUp(s, id);
    return false;
  }
}

// Writes the connection's pending output. While the peer's buffer is full it
// keeps reading from every connection, so two processes writing large frames
// to each other at once cannot block each other. A peer that takes nothing
// before the deadline counts as gone.
bool Flush(State& s, int id, Clock::time_point deadline) {
  for (;;) {
    auto it = s.connections.find(id);
    if (it == s.connections.end() || it->second.hungUp) return false;
    Connection& c = it->second;
    while (c.outStart < c.out.size()) {
      const ssize_t sent = send(c.fd, c.out.data() + c.outStart, c.out.size() - c.outStart,
                                MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent > 0) {
        c.outStart += static_cast<size_t>(sent);
      } else if (sent < 0 && errno == EINTR) {
        continue;
      } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        break;
      } else {
        HangUp(s, id);
        return false;
      }
    }
    if (c.outStart == c.out.size()) {
      c.out.clear();
      c.outStart = 0;
      return true;
    }
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) {
      HangUp(s, id);
      return false;
    }
    std::vector<pollfd> fds;
    std::vector<int> ids;
    for (const auto& [other, connection] : s.connections) {
      if (connection.hungUp) continue;
      fds.push_back({connection.fd, static_cast<short>(POLLIN | (other == id ? POLLOUT : 0)), 0});
      ids.push_back(other);
    }
    if (s.listenFd >= 0) fds.push_back({s.listenFd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), Milliseconds(left)) < 0 && errno != EINTR) {
      HangUp(s, id);
      return false;
    }
    for (size_t i = 0; i < ids.size(); ++i) {
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) ReadAvailable(s, ids[i]);
    }
    if (s.listenFd >= 0 && (fds.back().revents & POLLIN)) AcceptAll(s);
  }
}

bool Write(State& s, int id, const Frame& frame) {
  auto it = s.connections.find(id);
  if (it == s.connections.end() || it->second.hungUp) return false;
  AppendFrame(frame, &it->second.out);
  return Flush(s, id, Clock::now() + std::chrono::milliseconds(kSendTimeoutMs));
}

// The connection we use to reach `pid`, opened on first use. 0 when the
// process cannot be reached; a process that is gone has its files removed.
int ConnectionTo(State& s, uint32_t pid) {
  auto known = s.outgoing.find(pid);
  if (known != s.outgoing.end()) return known->second;  // hung-up ones are not kept here
  const std::string& dir = Dir(s);
  if (dir.empty() || pid == 0) return 0;
  const std::string path = SocketPath(dir, pid);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return 0;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  // A peer whose backlog is full makes connect wait; not for longer than a send may.
  timeval limit{static_cast<time_t>(kSendTimeoutMs / 1000), 0};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    close(fd);
    // Nobody listens there any more: the process died without cleaning up.
    if (error == ECONNREFUSED || error == ENOENT) RemoveProcessFiles(dir, pid);
    return 0;
  }
  uint32_t listener = 0;
  if (!SameUser(fd, &listener)) {
    close(fd);
    return 0;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  const int id = AddConnection(s, fd, pid);
  s.outgoing[pid] = id;
  return id;
}

// Writes the frame to `pid` and returns the connection used, or 0. A kept
// connection may have died unnoticed since its last use; then one fresh
// connection is tried, which also finds out whether the process is gone.
// A frame that wants an answer gets its seq and pending entry here.
int WritableConnectionTo(State& s, uint32_t pid, Frame* frame) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool kept = s.outgoing.count(pid) != 0;
    const int id = ConnectionTo(s, pid);
    if (id == 0) return 0;
    const bool wantsAnswer =
        frame->kind == FrameKind::Send || frame->kind == FrameKind::QueryWindow;
    if (wantsAnswer) {
      frame->seq = s.nextSeq++;
      s.pending[frame->seq].connection = id;
    }
    if (Write(s, id, *frame)) return id;
    if (wantsAnswer) s.pending.erase(frame->seq);
    if (!kept) return 0;
  }
  return 0;
}

void Answer(State& s, int id, uint64_t seq, LRESULT result) {
  Frame answer;
  answer.kind = FrameKind::Answer;
  answer.seq = seq;
  answer.lParam = result;
  Write(s, id, answer);
}

// Messages whose lParam points into the sender's memory by their meaning. A
// number another process put there must never reach a procedure as a pointer:
// WM_COPYDATA is taken only as a send that carries its bytes, the others not
// at all.
bool CarriesPointer(UINT message) {
  return message == WM_CREATE || message == WM_GETMINMAXINFO || message == WM_COPYDATA;
}

// What a person gives a window with the mouse and the keys, and the requests
// that act as they do (a menu command, the close, the quit).
bool IsInput(UINT message) {
  constexpr UINT kKeyFirst = 0x0100, kKeyLast = 0x0109;
  constexpr UINT kMouseFirst = 0x0200, kMouseLast = 0x020E;
  constexpr UINT kSysCommand = 0x0112;
  return message == WM_CLOSE || message == WM_QUIT || message == WM_COMMAND ||
         message == kSysCommand || (message >= kKeyFirst && message <= kKeyLast) ||
         (message >= kMouseFirst && message <= kMouseLast);
}

// Input from another process is taken only from one this process descends
// from: the main client that started a game, or whatever started that (a
// test, the player's shell), which could drive it anyway. Anyone else's is
// dropped, as the shell drops its data messages.
bool MayGiveInput(uint32_t peer) {
  return peer == detail::OwnPid() || IsAncestorProcess(static_cast<int>(peer));
}

bool ForUs(HWND window) {
  return GetWindowProcessId(window) == detail::OwnPid() && detail::IsOwnWindow(window);
}

// Another process places the mouse in scene coordinates (it cannot know where
// this one draws its scene); the window gets client coordinates, as from the pointer.
LPARAM ArrivingParam(HWND window, UINT message, LPARAM lParam) {
  constexpr UINT kClientPointFirst = 0x0200, kClientPointLast = 0x0209;
  if (window == 0 || message < kClientPointFirst || message > kClientPointLast) return lParam;
  return detail::SceneToClient(window, lParam);
}

void Handle(State& s, int id, uint32_t peer, const Frame& frame) {
  switch (frame.kind) {
    case FrameKind::Post:
      if ((frame.window == 0 || ForUs(frame.window)) && !CarriesPointer(frame.message) &&
          (!IsInput(frame.message) || MayGiveInput(peer))) {
        detail::QueuePosted(frame.window, frame.message, frame.wParam,
                            ArrivingParam(frame.window, frame.message, frame.lParam), peer);
      }
      return;
    case FrameKind::Send: {
      LRESULT result = 0;
      if (ForUs(frame.window) && frame.message == WM_COPYDATA) {
        result =
            detail::DeliverCopyData(frame.window, frame.wParam, frame.dwData, frame.data.data(),
                                    static_cast<uint32_t>(frame.data.size()), peer);
      } else if (ForUs(frame.window) && !CarriesPointer(frame.message) &&
                 (!IsInput(frame.message) || MayGiveInput(peer))) {
        result = detail::CallWindow(frame.window, frame.message, frame.wParam,
                                    ArrivingParam(frame.window, frame.message, frame.lParam), peer);
      }
      Answer(s, id, frame.seq, result);
      return;
    }
    case FrameKind::QueryWindow: Answer(s, id, frame.seq, ForUs(frame.window) ? 1 : 0); return;
    case FrameKind::Answer: {
      // An answer that comes after its wait gave up finds nothing and is dropped.
      auto waiting = s.pending.find(frame.seq);
      if (waiting != s.pending.end() && waiting->second.connection == id) {
        waiting->second.answered = true;
        waiting->second.result = frame.lParam;
      }
      return;
    }
  }
}

// Handles every complete frame already read, then forgets the connections
// whose peers hung up. true when anything changed.
bool HandleBuffered(State& s) {
  bool handled = false;
  // By id, the connection looked up again after each frame: a handler may
  // pump again, and close or open connections.
  for (auto next = s.connections.begin(); next != s.connections.end();) {
    const int id = next->first;
    for (;;) {
      auto it = s.connections.find(id);
      if (it == s.connections.end()) break;
      Connection& c = it->second;
      Frame frame;
      size_t used = 0;
      const Decoded decoded =
          DecodeFrame(c.in.data() + c.inStart, c.in.size() - c.inStart, &frame, &used);
      if (decoded == Decoded::Incomplete) {
        c.in.erase(0, c.inStart);
        c.inStart = 0;
        if (c.hungUp) {
          s.connections.erase(it);
          handled = true;
        }
        break;
      }
      if (decoded == Decoded::Bad) {
        std::fprintf(stderr, "platform: malformed message from process %u; connection dropped\n",
                     c.peerPid);
        CloseConnection(s, id);
        break;
      }
      // Taken off the buffer before handling: the handler may pump again.
      c.inStart += used;
      handled = true;
      Handle(s, id, c.peerPid, frame);
    }
    next = s.connections.upper_bound(id);
  }
  return handled;
}

void PumpOnce(State& s, int timeoutMs) {
  // A termination signal that came meanwhile becomes its posted message.
  if (detail::TakeSignals()) return;
  if (HandleBuffered(s)) return;
  std::vector<pollfd>& fds = s.pollSet;
  std::vector<int>& ids = s.pollIds;
  fds.clear();
  ids.clear();
  for (const auto& [id, connection] : s.connections) {
    if (connection.hungUp) continue;
    fds.push_back({connection.fd, POLLIN, 0});
    ids.push_back(id);
  }
  const size_t listenAt = fds.size();
  if (s.listenFd >= 0) fds.push_back({s.listenFd, POLLIN, 0});
  // The signals' pipe ends any wait at once.
  const int wake = detail::SignalWakeFd();
  if (wake >= 0) fds.push_back({wake, POLLIN, 0});
  if (fds.empty() && timeoutMs == 0) return;
  if (poll(fds.data(), fds.size(), timeoutMs) <= 0) {
    detail::TakeSignals();  // a signal interrupts the poll
    return;
  }
  for (size_t i = 0; i < ids.size(); ++i) {
    if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) ReadAvailable(s, ids[i]);
  }
  if (s.listenFd >= 0 && (fds[listenAt].revents & POLLIN)) AcceptAll(s);
  HandleBuffered(s);
  detail::TakeSignals();
}

// Waits for the answer to `seq`, serving other processes meanwhile. false
// when none came: the peer hung up or let kSendTimeoutMs pass.
bool Await(State& s, uint64_t seq, int id, LRESULT* result) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kSendTimeoutMs);
  for (;;) {
    auto waiting = s.pending.find(seq);
    if (waiting == s.pending.end()) return false;  // the bus was shut down meanwhile
    if (waiting->second.answered) {
      *result = waiting->second.result;
      s.pending.erase(waiting);
      return true;
    }
    const auto left = deadline - Clock::now();
    if (s.connections.count(id) == 0 || left <= Clock::duration::zero()) {
      s.pending.erase(waiting);
      return false;
    }
    PumpOnce(s, Milliseconds(left));
  }
}

bool Request(State& s, Frame frame, LRESULT* result) {
  *result = 0;
  // The peer may answer with sends of its own, so it must be able to reach us.
  if (!EnsureListening()) return false;
  const int id = WritableConnectionTo(s, GetWindowProcessId(frame.window), &frame);
  if (id == 0) return false;
  return Await(s, frame.seq, id, result);
}

LRESULT Request(State& s, Frame frame) {
  LRESULT result = 0;
  Request(s, std::move(frame), &result);
  return result;
}

void AtExit() { Shutdown(); }

}  // namespace

bool EnsureListening() {
  State& s = S();
  if (s.listenFd >= 0) return true;
  const std::string& dir = Dir(s);
  if (dir.empty()) return false;
  const std::string path = SocketPath(dir, detail::OwnPid());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    Report(s, "the runtime directory path " + dir + " is too long for a socket");
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A file of that name is left over from a dead process that had our id.
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, SOMAXCONN) != 0) {
    Report(s, "cannot listen on " + path + ": " + std::strerror(errno));
    close(fd);
    return false;
  }
  s.listenFd = fd;
  if (!s.exitHookSet) {
    s.exitHookSet = true;
    std::atexit(AtExit);
  }
  return true;
}

static Frame MessageFrame(FrameKind kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Frame frame;
  frame.kind = kind;
  frame.window = window;
  frame.message = message;
  frame.wParam = wParam;
  frame.lParam = lParam;
  return frame;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Request(S(), MessageFrame(FrameKind::Send, window, message, wParam, lParam));
}

LRESULT SendCopyData(HWND window, WPARAM wParam, const COPYDATASTRUCT& block) {
  if (block.cbData > kMaxFrameData || (block.cbData > 0 && block.lpData == nullptr)) return 0;
  Frame frame = MessageFrame(FrameKind::Send, window, WM_COPYDATA, wParam, 0);
  frame.dwData = block.dwData;
  if (block.cbData > 0) frame.data.assign(static_cast<const char*>(block.lpData), block.cbData);
  return Request(S(), std::move(frame));
}

BOOL Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The receiver would drop it: what lParam points to stays in this process.
  if (CarriesPointer(message)) return FALSE;
  Frame frame = MessageFrame(FrameKind::Post, window, message, wParam, lParam);
  return WritableConnectionTo(S(), GetWindowProcessId(window), &frame) != 0 ? TRUE : FALSE;
}

BOOL IsRemoteWindow(HWND window) {
  Frame frame;
  frame.kind = FrameKind::QueryWindow;
  frame.window = window;
  return Request(S(), std::move(frame)) != 0 ? TRUE : FALSE;
}

void Pump(int timeoutMs) { PumpOnce(S(), timeoutMs); }

void Publish(HWND window, const std::string& className, const std::string& title) {
  State& s = S();
  if (!EnsureListening()) return;
  if (WritePublication(s.dir, window, className, title)) s.published.insert(window);
}

void Withdraw(HWND window) {
  State& s = S();
  if (s.published.erase(window) != 0) RemovePublication(s.dir, window);
}

HWND FindPublished(const char* className, const char* title) {
  State& s = S();
  const std::string dir = Dir(s);
  if (dir.empty()) return 0;
  for (const Publication& publication : ListPublications(dir)) {
    if (className && !detail::EqualsIgnoringCase(publication.className, className)) continue;
    if (title && !detail::EqualsIgnoringCase(publication.title, title)) continue;
    const HWND window = publication.window;
    const uint32_t pid = GetWindowProcessId(window);
    if (pid == detail::OwnPid()) {
      // Ours are searched before; one we do not have is a dead namesake's.
      if (!detail::IsOwnWindow(window)) RemovePublication(dir, window);
      continue;
    }
    if (ConnectionTo(s, pid) == 0) continue;
    Frame query;
    query.kind = FrameKind::QueryWindow;
    query.window = window;
    LRESULT exists = 0;
    if (!Request(s, std::move(query), &exists)) continue;  // went away, or hangs
    if (exists) return window;
    // The process lives but has no such window: a dead namesake's entry.
    RemovePublication(dir, window);
  }
  return 0;
}

bool PublishedTitle(HWND window, std::string* title) {
  State& s = S();
  const std::string& dir = Dir(s);
  Publication publication;
  if (dir.empty() || !ReadPublication(dir, window, &publication)) return false;
  *title = publication.title;
  return true;
}

void Shutdown() {
  State& s = S();
  for (HWND window : s.published) RemovePublication(s.dir, window);
  if (s.listenFd >= 0) unlink(SocketPath(s.dir, detail::OwnPid()).c_str());
  CloseAll(s);
  const bool hook = s.exitHookSet;
  const uint64_t epoch = s.epoch;
  s = State();
  s.exitHookSet = hook;
  s.epoch = epoch;
}

}  // namespace platform::bus
