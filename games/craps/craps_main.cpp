// The Craps program: its descriptor for the frame (entry points, the forms of
// the frame and of the set-up, and the shell pieces the frame fills in).
#include <cstdlib>
#include <cstring>
#include <string>

#include "games/craps/craps_client.h"
#include "games/craps/craps_client_state_file.h"
#include "games/craps/craps_layout.h"
#include "games/craps/craps_options.h"
#include "games/craps/craps_server.h"
#include "games/craps/craps_server_record.h"
#include "games/craps/craps_view.h"
#include "games/craps/craps_window.h"
#include "platform/platform.h"
#include "shell/frame/game_main.h"
#include "shell/frame/online_help.h"
#include "shell/kits/server_entry.h"
#include "shell/record/record_file.h"
#include "shell/restore/restore.h"
#include "shell/graphics/screen_buffer.h"
#include "shell/audio/sound_play.h"
#include "shell/ui/status_line.h"

namespace {

namespace layout = craps_layout;
using craps::CrapsServerState;

// The server's struct and its functions; the shell's entry casts the record.
constexpr server_entry::ServerTable<CrapsServerState, craps::kCrapsRecordSize> kServer = {
    .recordKey = craps::kCrapsRecordKey,
    .protocol = craps::CrapsServerProtocol,
    .writeImage = craps::WriteCrapsServerRecord,
    .load = craps::CrapsServerLoad,
};
using Server = server_entry::ServerEntry<kServer>;

// A saved round is shown again from the table it started with: when the
// client-state file cannot give that table, the round is dropped before the
// server looks for it, so the game starts normally. Its standing stakes were
// never booked, so no money moves.
void DropRoundWithoutClientState() {
  char game[32] = {};
  if (dbGetGameName(1, game) != 0 || std::strcmp(game, "CR") != 0) return;
  if (craps::ClientStateFileUsable()) return;
  ReportPlaybackInfo("RECONNECT ERROR!", 1, "CR");
  DeleteSavedGame(1, "CR");
}

void* CreateClient() {
  DropRoundWithoutClientState();
  return craps::CreateCrapsClient();
}

const GameDescriptor kCraps = {
    .title = "Craps",
    .className = "Craps",
    .serverCode = "CR",
    .serverLayout = Server::kLayout,
    .frame = {.musicFile = layout::kMusic},
    .setup = {.sheetFile = layout::kSheetFile,
              .buttonMapFile = layout::kButtonMapFile,
              .optionsFile = craps::kCrapsCfgFile,
              .options = craps::crapsCfgImage,
              .optionsDefaults = craps::kCrapsCfgDefaults,
              .optionsSize = craps::kCrapsCfgBytes,
              .transparentX = layout::kTransparentPoint.x,
              .transparentY = layout::kTransparentPoint.y,
              .fontKeyX = layout::kStatusFont.KeyPoint().x,
              .fontKeyY = layout::kStatusFont.KeyPoint().y,
              .createWorkDibs = craps::CreateCrapsWorkDibs,
              .remapWorkDibs = craps::RemapCrapsWorkDibs,
              .fillWorkDibs = craps::FillCrapsWorkDibs,
              .freeWorkDibs = craps::FreeCrapsWorkDibs},
    .createClientState = CreateClient,
    .deleteClientState = craps::DeleteClientState,
    .clientProtocol = craps::CrapsClientFrameStep,
    .serverProtocol = Server::Step,
    .windowProcedure = craps::CrapsWndProc,
    .installButtons = craps::InstallCrapsButtons,
    .statusFont = layout::kFontTable.data(),
    .voice = {craps::GetVoiceOption, craps::SetVoiceOption},
    .help = {.page = "help/cr.htm", .helpFile = "..\\..\\DELMCASINO.HLP"},
};

static_assert(layout::kFontTable.size() == kFontTableSize);

}  // namespace

int main(int argc, char** argv) { return GameMain(kCraps, argc, argv); }
