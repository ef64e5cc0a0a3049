// Helpers for tests that use windows or the bus. ctest runs every test case
// as its own process, in parallel, so each must keep its windows to itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/bus_frame.h"
#include "platform/platform.h"

namespace platform {

// Makes a new private folder, points CASINO_RUNTIME_DIR at it and forgets
// every window, class, queued message and bus connection of this process
// (ResetForTest), so the next window publishes there. Returns the folder,
// which is removed when the process exits.
std::string UseFreshRuntimeDir();

// Forgets this process's windows, classes, queue, quit request, bus
// connections and publications, the activation and the box script position.
// The clock, the generator and the recorded boxes are left alone.
void ResetForTest();

// Runs `body` in a forked child, which then ends with _exit(body's result)
// and never returns into the caller (nor into the test framework). Returns
// the child's process id.
int ForkChild(const std::function<int()>& body);

// Waits up to timeoutMs for the child to end and returns its status (exit
// code, or 128 + signal); -1 when it did not end in time (it is killed then).
int WaitChild(int pid, int timeoutMs);

// A raw connection to a bus socket, for writing frames no well-behaved peer
// would: by its path, or the one of process `pid` in the runtime folder in
// use. -1 when there is none.
int ConnectToSocket(const std::string& path);
int ConnectToBusOf(int pid);
// Writes the frame's bytes on such a connection; false when they did not all go.
bool WriteBusFrame(int fd, const bus::Frame& frame);

// Takes the posted messages, the thread's too, dispatching each, until `last`
// is taken or timeoutMs passes. Returns the messages taken, in order.
std::vector<UINT> DispatchPostsUntil(UINT last, int timeoutMs);

// A fresh temporary folder tree that is the working folder while the object
// lives: `work` (a path inside the tree, "" for its top) and each of
// `folders` are made; the previous working folder comes back and the tree is
// removed at the end.
class ScopedWorkingFolder {
 public:
  explicit ScopedWorkingFolder(const std::string& work = "",
                               const std::vector<std::string>& folders = {});
  ~ScopedWorkingFolder();
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

  const std::string& Root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

 private:
  std::string root_;
  std::string previous_;
};

}  // namespace platform
