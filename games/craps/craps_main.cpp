// The Craps program: its entry points for the frame, its forms of the frame
// and of the set-up, and the shell pieces it fills in before the start.
#include <cstddef>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "games/craps/craps_client.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_options.h"
#include "games/craps/craps_server.h"
#include "games/craps/craps_view.h"
#include "games/craps/craps_window.h"
#include "platform/platform.h"
#include "shell/app_setup.h"
#include "shell/frame.h"
#include "shell/online_help.h"
#include "shell/screen_buffer.h"
#include "shell/sound_play.h"
#include "shell/status_line.h"

namespace {

namespace layout = craps_layout;
using craps::CrapsServerState;

// The frame allocates the server record zeroed; the server works on it as its
// struct, which must stay a plain aggregate for that.
static_assert(std::is_aggregate_v<CrapsServerState>);
static_assert(std::is_trivially_copyable_v<CrapsServerState>);
static_assert(std::is_trivially_destructible_v<CrapsServerState>);

int CrapsServerStep(uint8_t* record, CComm* channel, int user) {
  return craps::CrapsServerProtocol(reinterpret_cast<CrapsServerState*>(record), channel, user);
}

// The status-line font with the key colour that the set-up read.
int16_t statusFont[kFontTableSize] = {};

void* CreateClient() {
  statusFont[1] = statusFontKey;
  return craps::CreateCrapsClient();
}

const GameEntryPoints kCraps = {
    "Craps",
    "Craps",
    "CR",
    // The saved "CRDATA" image and the restore from it come with the record
    // file's replay; until then no record key.
    {sizeof(CrapsServerState), offsetof(CrapsServerState, state),
     offsetof(CrapsServerState, gameName), nullptr},
    {3000, "FATAL ERROR", MB_ICONHAND | MB_SETFOREGROUND, layout::kMusic, false, 0, true,
     MB_SETFOREGROUND},
    CreateClient,
    craps::DeleteClientState,
    craps::CrapsClientFrameStep,
    CrapsServerStep,
    craps::CrapsWndProc,
    {layout::kSheetFile, layout::kButtonMapFile, true, true, true, true, craps::kCrapsCfgFile,
     craps::crapsCfgImage, craps::kCrapsCfgDefaults, craps::kCrapsCfgBytes,
     layout::kTransparentPoint.x, layout::kTransparentPoint.y, layout::kFontKeyPoint.x,
     layout::kFontKeyPoint.y, craps::CreateCrapsWorkDibs, craps::RemapCrapsWorkDibs,
     craps::FillCrapsWorkDibs, craps::FreeCrapsWorkDibs},
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 0; i < kFontTableSize; ++i) statusFont[i] = layout::kFontTable[i];
  statusForm = StatusLineForm{};
  statusForm.font = statusFont;
  voiceOption = VoiceOption{craps::GetVoiceOption, craps::SetVoiceOption};
  helpForm = HelpForm{};
  helpForm.page = "help/cr.htm";
  craps::InstallCrapsButtons();
  return GameMain(kCraps, argc, argv);
}
