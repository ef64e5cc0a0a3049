#include "platform/process_epoch.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace platform::detail {
namespace {

std::atomic<uint64_t> epoch{1};
std::atomic<uint32_t> pid{0};

void AfterForkInChild() {
  epoch.fetch_add(1);
  pid.store(static_cast<uint32_t>(getpid()));
}

void Init() {
  static std::once_flag once;
  std::call_once(once, [] {
    pid.store(static_cast<uint32_t>(getpid()));
    pthread_atfork(nullptr, nullptr, AfterForkInChild);
  });
}

// Registered at start-up so a fork before the first platform call is seen too.
const bool initialised = (Init(), true);

}  // namespace

uint64_t ProcessEpoch() {
  Init();
  return epoch.load();
}

uint32_t OwnPid() {
  Init();
  return pid.load();
}

}  // namespace platform::detail
