// The process's windows and classes, and the calls that work on one window.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/backend.h"
#include "platform/bus.h"
#include "platform/bus_frame.h"
#include "platform/message_queue.h"
#include "platform/platform_requests.h"
#include "platform/process_epoch.h"
#include "platform/text_compare.h"
#include "platform/window_surface.h"
#include "platform/window_table.h"

namespace platform::detail {
namespace {

struct WindowClass {
  std::string name;  // as registered
  WNDPROC proc = nullptr;
  UINT style = 0;
};

struct Window {
  WNDPROC proc = nullptr;
  std::string className;
  std::string title;
  HWND parent = 0;
  bool visible = false;
  // Set at the start of DestroyWindow while the entry stays in the map, so WM_DESTROY can still be
  // delivered but searches skip the window.
  bool destroying = false;
  // True once CreateWindow has announced the window on the bus. Only then do title changes and
  // destruction have to be passed on there.
  bool published = false;
};

struct WindowState {
  uint64_t epoch = 0;
  std::map<std::string, WindowClass> classes;  // by lower-case name
  std::map<uint32_t, Window> windows;          // by window number
  // Counts up without reusing numbers until a reset or a fork, so the handle of a destroyed window
  // does not come to mean a newer one.
  uint32_t nextNumber = 1;
  HWND focus = 0;
};

// All access to the table goes through here, because the epoch check is what notices that the
// process has forked since the last call.
WindowState& W() {
  static WindowState state;
  if (state.epoch != ProcessEpoch()) {
    // A forked child keeps the classes (it runs the same code) but none of
    // the parent's windows.
    state.windows.clear();
    state.nextNumber = 1;
    state.focus = 0;
    state.epoch = ProcessEpoch();
  }
  return state;
}

// The process whose message the current procedure call handles.
uint32_t currentSender = 0;

// A handle is the process id in the upper 32 bits and the window number in the lower 32, so the
// cast leaves just the map key. The pointer stays valid while other windows come and go, but not
// once this window is erased; look it up again after running a procedure.
Window* Find(HWND window) {
  if (window == 0 || GetWindowProcessId(window) != OwnPid()) return nullptr;
  auto& windows = W().windows;
  auto it = windows.find(static_cast<uint32_t>(window));
  return it == windows.end() ? nullptr : &it->second;
}

// An empty block may have a null pointer; a block with a size may not. The size limit is the
// bus's, and local sends obey it too.
bool ValidCopyData(const COPYDATASTRUCT* block) {
  return block != nullptr && block->cbData <= bus::kMaxFrameData &&
         (block->cbData == 0 || block->lpData != nullptr);
}

}  // namespace

bool IsOwnWindow(HWND window) { return Find(window) != nullptr; }

bool IsTopLevel(HWND window) {
  const Window* found = Find(window);
  return found && found->parent == 0;
}

std::vector<HWND> OwnTopLevelWindows() {
  std::vector<HWND> list;
  const uint64_t pid = OwnPid();
  for (const auto& [number, window] : W().windows) {
    if (window.parent == 0 && !window.destroying) list.push_back((pid << 32) | number);
  }
  return list;
}

LRESULT CallWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint32_t sender) {
  const Window* found = Find(window);
  if (!found) return 0;
  // Copied out first, since the procedure may destroy the window and erase the entry that found
  // points to.
  const WNDPROC proc = found->proc;
  // Calls nest: a procedure may send to another window before it returns. Saving and restoring the
  // sender lets the outer call see its own sender again afterwards.
  const uint32_t outer = currentSender;
  currentSender = sender;
  const LRESULT result = proc(window, message, wParam, lParam);
  currentSender = outer;
  // What another process sent may be what the waiting loop needs (a text
  // the main client relayed, a request to come to the front).
  if (sender != OwnPid()) WakeMessageWait();
  return result;
}

LRESULT DeliverCopyData(HWND window, WPARAM wParam, uint64_t dwData, const void* bytes,
                        uint32_t size, uint32_t sender) {
  LRESULT answer = 0;
  // A request meant for the platform itself is answered here and does not reach the window's
  // procedure.
  if (HandlePlatformRequest(window, dwData, bytes, size, &answer)) return answer;
  // Exactly `size` bytes on the heap, so a receiver that reads past them is
  // caught by the sanitizer instead of reading the sender's neighbours.
  std::unique_ptr<char[]> copy;
  if (size > 0) {
    copy.reset(new char[size]);
    std::memcpy(copy.get(), bytes, size);
  }
  const COPYDATASTRUCT block{dwData, size, copy.get()};
  return CallWindow(window, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&block), sender);
}

// The surfaces are kept apart from the window table, so they are reset along with it.
void ResetWindows() {
  WindowState& state = W();
  state.classes.clear();
  state.windows.clear();
  state.nextNumber = 1;
  state.focus = 0;
  currentSender = 0;
  ResetSurfaces();
}

}  // namespace platform::detail

using platform::detail::ActiveBackend;
using platform::detail::CallWindow;
using platform::detail::EqualsIgnoringCase;
using platform::detail::Find;
using platform::detail::OwnPid;
using platform::detail::W;

BOOL RegisterClass(const WNDCLASS* windowClass) {
  if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
      !*windowClass->lpszClassName) {
    return FALSE;
  }
  const std::string key = platform::detail::LowerAscii(windowClass->lpszClassName);
  auto& classes = W().classes;
  // The lower-case key makes "Recording" and "RECORDING" the same class; the second registration
  // fails and the first stays in force.
  if (classes.count(key)) return FALSE;
  classes[key] = {windowClass->lpszClassName, windowClass->lpfnWndProc, windowClass->style};
  return TRUE;
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HINSTANCE, void* param) {
  if (!className) return 0;
  platform::detail::WindowState& state = W();
  auto found = state.classes.find(platform::detail::LowerAscii(className));
  if (found == state.classes.end()) return 0;
  if (parent != 0 && !Find(parent)) return 0;
  const uint32_t number = state.nextNumber++;
  // For process 5 and window number 1 this gives 0x500000001.
  const HWND window = (static_cast<HWND>(OwnPid()) << 32) | number;
  // The entry must exist before WM_CREATE is sent, because CallWindow looks the window up and
  // would otherwise answer 0 without calling the procedure.
  platform::detail::Window& made = state.windows[number];
  made.proc = found->second.proc;
  made.className = found->second.name;
  made.title = title ? title : "";
  made.parent = parent;
  // WM_CREATE may already announce the window to another process, which will
  // answer with sends of its own.
  if (parent == 0) platform::bus::EnsureListening();
  platform::detail::SurfaceCreated(window, style, found->second.style, parent, x, y, width, height);
  ActiveBackend().WindowCreated(window);
  // An answer of -1 refuses the window. It is then taken down the normal way, so the procedure
  // also gets WM_DESTROY.
  if (CallWindow(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(param), OwnPid()) == -1) {
    DestroyWindow(window);
    return 0;
  }
  // The procedure may have destroyed the window during WM_CREATE, so the earlier reference cannot
  // be relied on here.
  platform::detail::Window* created = Find(window);
  if (!created || created->destroying) return 0;
  if (parent == 0) {
    created->published = true;
    // Publishing after WM_CREATE means other processes cannot find a window that was refused, and
    // a title set during WM_CREATE is the one announced.
    platform::bus::Publish(window, created->className, created->title);
  }
  if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
  return window;
}

// Marks the window first, then withdraws it, tells the procedure, destroys the children, and frees
// the backend's and surface's parts before erasing the entry. The window can therefore still be
// looked up while its procedure and its children's procedures run.
BOOL DestroyWindow(HWND window) {
  platform::detail::Window* found = Find(window);
  if (!found) return FALSE;
  // Reached when a procedure calls DestroyWindow again while handling WM_DESTROY; returning here
  // ends the recursion.
  if (found->destroying) return TRUE;
  found->destroying = true;
  if (found->published) platform::bus::Withdraw(window);
  platform::detail::WindowState& state = W();
  if (state.focus == window) state.focus = 0;
  CallWindow(window, WM_DESTROY, 0, 0, OwnPid());
  // The children are listed before any is destroyed, because each DestroyWindow erases from the
  // map this loop walks. Listing after WM_DESTROY leaves out children the procedure has already
  // destroyed.
  std::vector<HWND> children;
  const uint64_t pid = OwnPid();
  for (const auto& [number, each] : state.windows) {
    if (each.parent == window) children.push_back((pid << 32) | number);
  }
  for (HWND child : children) DestroyWindow(child);
  ActiveBackend().WindowDestroyed(window);
  platform::detail::SurfaceDestroyed(window);
  state.windows.erase(static_cast<uint32_t>(window));
  return TRUE;
}

BOOL IsWindow(HWND window) {
  if (window == 0) return FALSE;
  // Handles with this process's id are settled by the table alone; others are asked about over the
  // bus.
  if (GetWindowProcessId(window) == OwnPid()) return Find(window) ? TRUE : FALSE;
  return platform::bus::IsRemoteWindow(window);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

BOOL ShowWindow(HWND window, int command) {
  platform::detail::Window* found = Find(window);
  if (!found) return FALSE;
  // The result is the visibility before the call, not whether the command worked. A first show
  // therefore returns FALSE, as does an unknown window.
  const bool wasVisible = found->visible;
  found->visible = command != SW_HIDE;
  platform::detail::SurfaceShowCommand(window, command);
  ActiveBackend().WindowShown(window, command);
  return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) { return Find(window) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND window) {
  const platform::detail::Window* found = Find(window);
  return found && found->visible ? TRUE : FALSE;
}

BOOL SetWindowText(HWND window, const char* text) {
  platform::detail::Window* found = Find(window);
  if (!found) return FALSE;
  found->title = text ? text : "";
  if (found->published) platform::bus::Publish(window, found->className, found->title);
  ActiveBackend().WindowTitled(window, found->title);
  return TRUE;
}

// Returns the characters copied without the terminator. With size 8, the 13 characters of "Pai Gow
// Poker" are cut to the 7 of "Pai Gow". A window of this process that is gone gives an empty text.
int GetWindowText(HWND window, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::string title;
  if (const platform::detail::Window* found = Find(window)) {
    title = found->title;
  } else if (GetWindowProcessId(window) != OwnPid()) {
    platform::bus::PublishedTitle(window, &title);
  }
  const size_t length = std::min(title.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, title.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

// A null class name or title matches anything. Own windows are tried first, lowest number first,
// and the bus is asked only when none fits.
HWND FindWindow(const char* className, const char* title) {
  const uint64_t pid = OwnPid();
  for (const auto& [number, window] : W().windows) {
    if (window.parent != 0 || window.destroying) continue;
    if (className && !EqualsIgnoringCase(window.className, className)) continue;
    if (title && !EqualsIgnoringCase(window.title, title)) continue;
    return (pid << 32) | number;
  }
  return platform::bus::FindPublished(className, title);
}

HWND SetFocus(HWND window) {
  platform::detail::WindowState& state = W();
  // Zero is accepted and clears the focus. A refused window also returns 0, the same answer as
  // when nothing had the focus before.
  if (window != 0 && !Find(window)) return 0;
  const HWND previous = state.focus;
  state.focus = window;
  return previous;
}

BOOL SetForegroundWindow(HWND window) {
  // Another process's window is asked to raise itself.
  if (window && GetWindowProcessId(window) != OwnPid()) return platform::RequestRaise(window);
  if (!Find(window)) return FALSE;
  ActiveBackend().BringToFront(window);
  return TRUE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == 0) return 0;
  // The cast is made for every message, but the block is read only when the message is
  // WM_COPYDATA.
  const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (message == WM_COPYDATA && !platform::detail::ValidCopyData(block)) return 0;
  if (GetWindowProcessId(window) == OwnPid()) {
    if (message == WM_COPYDATA) {
      return platform::detail::DeliverCopyData(window, wParam, block->dwData, block->lpData,
                                               block->cbData, OwnPid());
    }
    return CallWindow(window, message, wParam, lParam, OwnPid());
  }
  if (message == WM_COPYDATA) return platform::bus::SendCopyData(window, wParam, *block);
  return platform::bus::Send(window, message, wParam, lParam);
}

uint32_t GetMessageSenderProcessId() { return platform::detail::currentSender; }

uint32_t GetCurrentProcessId() { return OwnPid(); }
