/*
 * Gives a test clean platform state and a runtime folder of its own, and runs code in forked
 * children with a bounded wait. UseFreshRuntimeDir resets the in-process state, then points
 * CASINO_RUNTIME_DIR at a new folder and records it for an exit handler to remove. ForkChild turns
 * a function's result into an exit code that WaitChild hands back.
 */
#include "platform/test_support.h"

#include <ftw.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/backend.h"
#include "platform/bus.h"
#include "platform/message_queue.h"
#include "platform/platform.h"
#include "platform/window_table.h"

namespace platform {
namespace {

struct MadeFolders {
  pid_t owner = 0;
  std::vector<std::string> paths;
};

// Allocated once and not destroyed, so the list still exists when the exit handler reads it.
MadeFolders& Made() {
  static MadeFolders* made = new MadeFolders;
  return *made;
}

int RemoveEntry(const char* path, const struct stat*, int type, FTW*) {
  // FTW_DEPTH reports a folder as FTW_DP after its contents, so rmdir finds it empty.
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
}

std::string UseFreshRuntimeDir() {
  ResetForTest();
  // Under /tmp rather than TMPDIR: socket paths must stay short.
  char path[] = "/tmp/casino-test-XXXXXX";
  if (!mkdtemp(path)) throw std::runtime_error("cannot make a runtime folder under /tmp");
  setenv("CASINO_RUNTIME_DIR", path, 1);
  MadeFolders& made = Made();
  // A forked child inherits the parent's list, so it starts an empty one under its own pid.
  if (made.owner != getpid()) {
    made = MadeFolders();
    made.owner = getpid();
    std::atexit(RemoveMadeFolders);
  }
  made.paths.push_back(path);
  return path;
}

int ForkChild(const std::function<int()>& body) {
  // Output still buffered here would be copied into the child and written twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  int code = 99;
  try {
    code = body();
  } catch (...) {
    code = 98;
  }
  std::fflush(nullptr);
  // _exit skips the exit handlers and static destructors inherited from the parent.
  _exit(code);
}

// Polls in steps of 5 ms. On timeout the child is killed and reaped, and the answer is -1.
int WaitChild(int pid, int timeoutMs) {
  for (int waited = 0;; waited += 5) {
    int status = 0;
    if (PollProcess(pid, &status) != 0) return status;
    if (waited >= timeoutMs) break;
    usleep(5000);
  }
  KillProcess(pid);
  int status = 0;
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace platform
