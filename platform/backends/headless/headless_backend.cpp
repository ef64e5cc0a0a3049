// No display and no sound device: windows draw into memory, boxes are
// answered from the script, and the application counts as active from the
// first time one of its top-level windows is shown.
#include <vector>

#include "platform/backend.h"
#include "platform/message_queue.h"
#include "platform/window_table.h"

namespace platform::detail {
namespace {

class HeadlessBackend final : public WindowBackend {
 public:
  int ShowMessageBox(HWND, const std::string&, const std::string&, UINT flags) override {
    return ScriptedBoxAnswer(flags);
  }

  void WindowShown(HWND window, int command) override {
    if (command == SW_HIDE || activated_ || !IsTopLevel(window)) return;
    activated_ = true;
    WakeMessageWait();
    // The procedures may create or destroy windows, so take the list first.
    const std::vector<HWND> windows = OwnTopLevelWindows();
    for (HWND each : windows) SendMessage(each, WM_ACTIVATEAPP, 1, 0);
  }

  DisplayInfo Display() override { return HeadlessDisplay(); }
  RECT WorkArea() override {
    const DisplayInfo screen = HeadlessDisplay();
    return {0, 0, screen.width, screen.height};
  }

  void WindowDestroyed(HWND) override {}
  void BringToFront(HWND) override {}
  void PollEvents() override {}
  int MaxWaitMs() const override { return -1; }
  void Reset() override { activated_ = false; }

 private:
  bool activated_ = false;
};

}  // namespace

std::unique_ptr<WindowBackend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform::detail
