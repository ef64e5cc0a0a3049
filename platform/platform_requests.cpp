/*
 * Lets one process ask a window of another to save its picture as a PNG or to come to the front.
 * The asking functions send a WM_COPYDATA block whose dwData is a registered id; in the owning
 * process HandlePlatformRequest matches that id, does the work and sets the answer, 1 or 0, that
 * SendMessage brings back.
 */
#include "platform/platform_requests.h"

#include <cstdio>
#include <string>

#include "platform/dialog_state.h"
#include "platform/record.h"

namespace platform::detail {
namespace {

// In bytes, checked after one trailing null is removed: 4096 passes, 4097 is refused.
constexpr uint32_t kLongestPath = 4096;

// A registered id: the games' own WM_COPYDATA kinds are small numbers.
uint64_t PngRequestKind() {
  static const UINT kind = RegisterWindowMessage("-=! casino platform screenshot !=-");
  return kind;
}

uint64_t RaiseRequestKind() {
  static const UINT kind = RegisterWindowMessage("-=! casino platform raise !=-");
  return kind;
}

// Another copy of the program asks this one to come to the front: restored
// when minimised, then raised.
LRESULT Raise(HWND window) {
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  // A failed raise answers 0 and adds no record line.
  if (!SetForegroundWindow(window)) return 0;
  char title[256] = {};
  GetWindowText(window, title, sizeof title);
  AppendRecordLine("raise", {title});
  return 1;
}

}  // namespace

bool HandlePlatformRequest(HWND window, uint64_t dwData, const void* bytes, uint32_t size,
                           LRESULT* answer) {
  if (dwData == RaiseRequestKind()) {
    *answer = Raise(window);
    return true;
  }
  if (HandleDialogScriptRequest(dwData, bytes, size, answer)) return true;
  if (dwData != PngRequestKind()) return false;
  *answer = 0;
  std::string path(static_cast<const char*>(bytes), size);
  // The sender counts the terminator, so "a.png" arrives as 6 bytes and becomes 5.
  if (!path.empty() && path.back() == '\0') path.pop_back();
  if (!bytes) path.clear();
  // A null inside would cut the path short as a C string. A refused request still returns true
  // with answer 0, because the block was meant for this layer.
  if (path.empty() || path.size() > kLongestPath || path.find('\0') != std::string::npos) {
    std::fprintf(stderr, "platform: refused a screenshot request without a usable path\n");
    return true;
  }
  *answer = SaveWindowPng(window, path) ? 1 : 0;
  return true;
}

}  // namespace platform::detail

namespace platform {

bool RequestRaise(HWND window) {
  const COPYDATASTRUCT block{detail::RaiseRequestKind(), 0, nullptr};
  // A window that is gone or does not answer in time gives 0, hence false.
  return SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)) == 1;
}

bool RequestWindowPng(HWND window, const std::string& path) {
  if (path.empty()) return false;
  const COPYDATASTRUCT block{detail::PngRequestKind(), static_cast<uint32_t>(path.size() + 1),
                             path.c_str()};
  return SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)) == 1;
}

}  // namespace platform
