/*
 * Gives a test process a private runtime folder and cleared windowing state, runs code in forked
 * children with a bounded wait, and sends raw frames to a bus socket. UseFreshRuntimeDir resets
 * the layer before it points CASINO_RUNTIME_DIR elsewhere, and ConnectToBusOf later finds the
 * socket through that setting. The folders made are kept in one list per process, which an exit
 * handler walks to delete them.
 */
#include "platform/platform_test_support.h"

#include <ftw.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/backend.h"
#include "platform/bus.h"
#include "platform/bus_directory.h"
#include "platform/dialog_state.h"
#include "platform/message_queue.h"
#include "platform/platform.h"
#include "platform/window_table.h"

namespace platform {
namespace {

// An owner of 0 matches no process, so the first folder made always sets up the list and the exit
// handler.
struct MadeFolders {
  pid_t owner = 0;
  std::vector<std::string> paths;
};

// Never deleted, so the list is still intact when the exit handler reads it, whatever order static
// objects are destroyed in.
MadeFolders& Made() {
  static MadeFolders* made = new MadeFolders;
  return *made;
}

// FTW_DEPTH reports a folder as FTW_DP after its contents, so rmdir finds it empty. Returning 0
// keeps the walk going when one removal fails.
int RemoveEntry(const char* path, const struct stat*, int type, FTW*) {
  if (type == FTW_DP) rmdir(path);
  else unlink(path);
  return 0;
}

// Only the process that made the folders removes them; forked children that
// exit normally leave them to it. Tests put their own files there too.
void RemoveMadeFolders() {
  if (Made().owner != getpid()) return;
  for (const std::string& path : Made().paths) {
    nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  }
}

}  // namespace

void ResetForTest() {
  bus::Shutdown();
  detail::ResetWindows();
  detail::ResetQueue();
  detail::ActiveBackend().Reset();
  detail::ResetBoxScript();
  detail::ResetDialogScript();
}

std::string UseFreshRuntimeDir() {
  ResetForTest();
  // Under /tmp rather than TMPDIR: socket paths must stay short.
  char path[] = "/tmp/casino-test-XXXXXX";
  if (!mkdtemp(path)) throw std::runtime_error("cannot make a runtime folder under /tmp");
  setenv("CASINO_RUNTIME_DIR", path, 1);
  MadeFolders& made = Made();
  // A forked child inherits the parent's list. It starts its own here, so it never deletes folders
  // the parent still uses.
  if (made.owner != getpid()) {
    made = MadeFolders();
    made.owner = getpid();
    std::atexit(RemoveMadeFolders);
  }
  made.paths.push_back(path);
  return path;
}

int ForkChild(const std::function<int()>& body) {
  // Text still buffered at the fork would be copied into the child and printed twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  // Taken by the parent, and also when fork fails, which hands -1 to the caller.
  if (pid != 0) return pid;
  int code = 99;
  try {
    code = body();
  } catch (...) {
    code = 98;
  }
  std::fflush(nullptr);
  // Skips exit handlers and static destructors inherited from the parent, and stdio flushing with
  // them, hence the flush just before.
  _exit(code);
}

int WaitChild(int pid, int timeoutMs) {
  // Polls every 5 ms and checks the limit after each poll: with timeoutMs 12 it polls at 0, 5, 10
  // and 15, then kills.
  for (int waited = 0;; waited += 5) {
    int status = 0;
    if (PollProcess(pid, &status) != 0) return status;
    if (waited >= timeoutMs) break;
    usleep(5000);
  }
  KillProcess(pid);
  int status = 0;
  // Blocks until the killed child is collected, so no zombie is left.
  waitpid(pid, &status, 0);
  return -1;
}

int ConnectToSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path that exactly fills sun_path is refused too, since the terminating zero needs a byte.
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int ConnectToBusOf(int pid) {
  std::string error;
  const std::string dir = RuntimeDir(&error);
  if (dir.empty() || pid <= 0) return -1;
  return ConnectToSocket(bus::SocketPath(dir, static_cast<uint32_t>(pid)));
}

bool WriteBusFrame(int fd, const bus::Frame& frame) {
  std::string bytes;
  bus::AppendFrame(frame, &bytes);
  return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::vector<UINT> DispatchPostsUntil(UINT last, int timeoutMs) {
  std::vector<UINT> taken;
  for (int waited = 0; waited <= timeoutMs; waited += 10) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      taken.push_back(msg.message);
      DispatchMessage(&msg);
      // The last message has been dispatched by now; anything posted after it stays in the queue.
      if (msg.message == last) return taken;
    }
    WaitMessageTimeout(10);
  }
  return taken;
}

ScopedWorkingFolder::ScopedWorkingFolder(const std::string& work,
                                         const std::vector<std::string>& folders) {
  char pattern[] = "/tmp/casino-work-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
  root_ = pattern;
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) previous_ = cwd;
  for (const std::string& folder : folders) MakeDirectories(Path(folder));
  const std::string workPath = work.empty() ? root_ : Path(work);
  MakeDirectories(workPath);
  if (chdir(workPath.c_str()) != 0) throw std::runtime_error("cannot enter " + workPath);
}

ScopedWorkingFolder::~ScopedWorkingFolder() {
  // Leaves the tree before deleting it, so the process is not left standing in a removed folder.
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) std::perror("chdir");
  nftw(root_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace platform
