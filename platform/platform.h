// The desktop stand-in: windows with window procedures, a message queue per
// process, send and post within and across processes, registered messages,
// WM_COPYDATA, message boxes, time and the C library generator.
//
// Only platform/ includes SDL or POSIX headers; the shell, the games and the
// main client see this interface alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Basic types
// ---------------------------------------------------------------------------

// A window handle is unique across processes: the high 32 bits are the owning
// process id, the low 32 bits the window's number inside that process.
// 0 is no window.
typedef uint64_t HWND;
typedef uint32_t UINT;
typedef uint64_t WPARAM;
typedef int64_t LPARAM;
typedef int64_t LRESULT;
typedef uint32_t DWORD;
typedef int BOOL;
typedef void* HINSTANCE;
typedef void* HDC;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);

struct COPYDATASTRUCT {
  uint64_t dwData;
  uint32_t cbData;     // size of lpData in bytes
  const void* lpData;  // the receiver gets its own copy of exactly cbData bytes
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
};

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  HINSTANCE hInstance;
  const char* lpszClassName;
};

// ---------------------------------------------------------------------------
// Message numbers
// ---------------------------------------------------------------------------

enum : UINT {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETCURSOR = 0x0020,
  WM_GETMINMAXINFO = 0x0024,
  WM_COPYDATA = 0x004A,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_INITDIALOG = 0x0110,
  WM_COMMAND = 0x0111,
  WM_TIMER = 0x0113,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  MM_MCINOTIFY = 0x03B9,
  WM_USER = 0x0400,
  // RegisterWindowMessage hands out ids in [WM_REGISTERED_FIRST, 0xFFFF].
  WM_REGISTERED_FIRST = 0xC000,
};

// PeekMessage removal flags.
enum : UINT { PM_NOREMOVE = 0, PM_REMOVE = 1 };

// ShowWindow commands.
enum : int {
  SW_HIDE = 0,
  SW_SHOWNORMAL = 1,
  SW_SHOWMINIMIZED = 2,
  SW_SHOWMAXIMIZED = 3,
  SW_MAXIMIZE = 3,
  SW_SHOW = 5,
  SW_MINIMIZE = 6,
  SW_RESTORE = 9,
  SW_SHOWDEFAULT = 10,
};

// Message box flags and answers.
enum : UINT {
  MB_OK = 0x0000,
  MB_OKCANCEL = 0x0001,
  MB_YESNO = 0x0004,
  MB_ICONHAND = 0x0010,
  MB_ICONQUESTION = 0x0020,
  MB_ICONEXCLAMATION = 0x0030,
  MB_ICONASTERISK = 0x0040,
  MB_DEFBUTTON2 = 0x0100,
  MB_SETFOREGROUND = 0x10000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// ---------------------------------------------------------------------------
// Windows and messages
// ---------------------------------------------------------------------------

// Registers a window class of this process. 0 when the name is missing or
// already registered.
BOOL RegisterClass(const WNDCLASS* windowClass);

// Creates a window of a registered class. WM_CREATE reaches the window
// procedure before this returns. A window without a parent is top-level and is
// published under its class name, so FindWindow in other processes of the same
// user sees it.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HINSTANCE instance, void* param);

// Sends WM_DESTROY to the window, withdraws its publication and forgets it.
// Later sends to it answer 0; drawing to it does nothing.
BOOL DestroyWindow(HWND window);

// 1 while the window exists: one of ours, or a live window of another process.
BOOL IsWindow(HWND window);

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int size);

// The top-level window of the given class (any title when title is null),
// among this process's windows first, then among those other processes of the
// same user published. 0 when there is none.
HWND FindWindow(const char* className, const char* title);

// Focus for the process's own windows (another process's: unchanged, 0).
// SetForegroundWindow asks another process's window to raise itself (restored
// when minimised) and gives its answer.
HWND SetFocus(HWND window);
BOOL SetForegroundWindow(HWND window);

// The same text gives the same id in every process.
UINT RegisterWindowMessage(const char* text);

// Calls the window procedure and returns its answer. For a window of another
// process it waits for the answer and, while it waits, dispatches what other
// processes send to this one. A window that is gone answers 0 at once; one
// whose process gives no answer within kSendTimeoutMs answers 0. To another
// process WM_COPYDATA carries a copy of its bytes; WM_CREATE and
// WM_GETMINMAXINFO, whose lParam points into this process, are answered 0
// there without reaching its procedure.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
constexpr DWORD kSendTimeoutMs = 5000;

// Queues a message without waiting; 1 when it was queued (for another process:
// handed to its connection), 0 when the window is gone. A message whose lParam
// points into this process (WM_COPYDATA, WM_CREATE, WM_GETMINMAXINFO) is never
// posted to another process (0), and such a post from another is dropped.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void PostQuitMessage(int exitCode);

// Takes a posted message (window 0: any of the process's windows). Messages
// that other processes send are dispatched inside and are not taken.
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);
// Waits for a posted message; 0 for WM_QUIT, else 1.
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
// Blocks until a posted message is queued (dispatching sent ones meanwhile),
// or until a message another process sent was handled or the application's
// activation changed while it waited.
BOOL WaitMessage();
// As WaitMessage, but returns 0 after timeoutMs without any of these.
BOOL WaitMessageTimeout(DWORD timeoutMs);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);

// Which process sent the message that the current window procedure call
// handles: this process's own id for local sends, posts and input; the peer's
// checked process id for a message from another process; 0 outside any call.
uint32_t GetMessageSenderProcessId();
uint32_t GetCurrentProcessId();
inline uint32_t GetWindowProcessId(HWND window) { return static_cast<uint32_t>(window >> 32); }

// ---------------------------------------------------------------------------
// Message boxes
// ---------------------------------------------------------------------------

// Modal. The headless backend records the box and answers at once: with the
// next scripted answer (CASINO_BOX_ANSWERS, a comma-separated list of
// "ok", "cancel", "yes", "no"), otherwise with the default button.
int MessageBox(HWND owner, const char* text, const char* title, UINT flags);

// ---------------------------------------------------------------------------
// Time and the C library generator
// ---------------------------------------------------------------------------

DWORD timeGetTime();   // milliseconds, wraps at 2^32
DWORD GetTickCount();  // the same clock
void Sleep(DWORD milliseconds);

// The C standard's sample generator: values 0 to 32767.
void CrtSrand(unsigned seed);
int CrtRand();

// ---------------------------------------------------------------------------
// Services for the main client, tools and tests
// ---------------------------------------------------------------------------

#include "platform/platform_gdi.h"
#include "platform/platform_input.h"
#include "platform/platform_ui.h"

namespace platform {

enum class BackendKind { Sdl, Headless };
// From CASINO_BACKEND ("sdl", the default, or "headless"), read once.
BackendKind Backend();

// The per-user runtime directory (CASINO_RUNTIME_DIR, else
// $XDG_RUNTIME_DIR/casino, else /tmp/casino-<uid>); created with mode 0700.
// Empty, with a reason in *error, when it is unsafe (another owner, or group
// or others may write it) or cannot be made.
std::string RuntimeDir(std::string* error = nullptr);

// Replaces the clock behind timeGetTime and GetTickCount (null restores the
// real one). For unit tests.
void SetClockForTest(DWORD (*now)());

// Headless record: every box (and later sounds and music commands) is
// appended as one line to the file named by CASINO_RECORD, if set:
//   box<TAB>title<TAB>text<TAB>flags<TAB>answer
// with tab, newline and backslash in the texts written as \t, \n and \\.
// Also kept in memory for in-process tests:
struct RecordedBox {
  std::string title;
  std::string text;
  UINT flags;
  int answer;
};
const std::vector<RecordedBox>& RecordedBoxes();
void ClearRecordedBoxes();

// Processes. Starts program with args (argv[1..]) in workDir with the extra
// environment entries; the child keeps the rest of the environment. Returns
// its process id, or -1 with a reason in *error.
int SpawnProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::string& workDir,
                 const std::vector<std::pair<std::string, std::string>>& env,
                 std::string* error = nullptr);
// 1 and the exit status (exit code, or 128 + signal) once the child ended;
// 0 while it runs; -1 when pid is no child of ours (or was collected already).
int PollProcess(int pid, int* status);
void KillProcess(int pid);    // SIGKILL
bool ProcessExists(int pid);  // any live process of ours, child or not; a zombie has ended
// Whether this process descends from pid (its parent, the parent's parent, ...).
bool IsAncestorProcess(int pid);

// Files (platform/files.h has the readers by kind).
// The whole of a regular file of at most 256 MiB, opened without waiting on
// it; false when it is missing or anything else.
bool ReadWholeFile(const std::string& path, std::string* contents);
// Writes a temporary file beside path, syncs it and renames it over path, so
// a reader sees the old or the new contents, never a part.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
bool MakeDirectories(const std::string& path);
bool FileExists(const std::string& path);
std::string ExecutableDir();           // the folder of the running program
std::string GetEnv(const char* name);  // "" when unset
// Sets a variable for this process and the programs it starts.
void SetEnv(const char* name, const char* value);

}  // namespace platform
