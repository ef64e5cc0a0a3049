#include "shell/frame/wait_indicator.h"

#include <cstring>

#include "shell/comm/comm.h"
#include "shell/frame/frame_view.h"
#include "shell/frame/window_title.h"

WaitIndicator waitIndicator;

namespace {

constexpr int32_t kLastPosition = 5;

// The six frame texts in the order the positions pass them: 1..5, then 0.
constexpr const char* kWaitFrames[] = {"[.     ]", "[..    ]", "[...   ]",
                                       "[....  ]", "[..... ]", "[......]"};

// The title shows the position once the wait has outlasted its first step,
// so an answer that comes at once leaves the title alone.
void ShowWaitPosition() {
  const char* text = WaitFrameText(waitIndicator.position);
  if (std::strcmp(TitleSuffix(), text) != 0) SetTitleSuffix(MainWindow(), "%s", text);
}

}  // namespace

const char* WaitFrameText(int32_t position) {
  if (position < 0 || position > kLastPosition) return "";
  return kWaitFrames[(position + kLastPosition) % (kLastPosition + 1)];
}

int OnClientActivity(CComm*, int code) {
  WaitIndicator& w = waitIndicator;
  switch (code) {
    case COMM_ACTIVITY_SENT:
      if (!w.waiting) {
        w.waiting = 1;
        StepWaitIndicator();
      }
      break;
    case COMM_ACTIVITY_HELD:
      if (w.waiting) {
        w.waiting = 0;
        EndWaitIndicator();
      }
      break;
    case COMM_ACTIVITY_NONE:
      if (w.waiting) {
        const DWORD lastStep = w.lastStepTime;
        StepWaitIndicator();
        if (w.lastStepTime != lastStep) ShowWaitPosition();
      }
      break;
    default: break;
  }
  return 0;
}

void StepWaitIndicator() {
  WaitIndicator& w = waitIndicator;
  const DWORD now = timeGetTime();
  if (static_cast<int32_t>(now - w.lastStepTime) < static_cast<int32_t>(kWaitStepInterval)) return;
  w.lastStepTime = now;
  if (w.position == 0) {
    ++w.tickCount;
  } else if (++w.position > kLastPosition) {
    w.position = 0;
    w.tickCount = 0;
  }
}

void EndWaitIndicator() {
  waitIndicator.position = 1;
  SetTitleSuffix(MainWindow(), "");
}
