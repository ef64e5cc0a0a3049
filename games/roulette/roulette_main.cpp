// The Roulette program: its descriptor for the frame (entry points, the
// idle-sleep frame without restore, the set-up's form) and its start.
#include "games/roulette/roulette_client.h"
#include "games/roulette/roulette_layout.h"
#include "games/roulette/roulette_server.h"
#include "games/roulette/roulette_table_view.h"
#include "games/roulette/roulette_window.h"
#include "shell/frame/game_main.h"
#include "shell/frame/idle_sleep_frame_form.h"
#include "shell/kits/server_entry.h"

namespace {

namespace layout = roulette_layout;
using roulette::RouletteServerState;

// The server's struct and its step; Roulette saves no round and restores none.
constexpr server_entry::ServerTable<RouletteServerState> kServer = {
    .protocol = roulette::RouletteServerProtocol,
};
using Server = server_entry::ServerEntry<kServer>;

void* CreateClient() {
  roulette::InstallTableView();
  return roulette::CreateRouletteClient();
}

// The idle-sleep frame; the music starts with the window and is never
// started again by the checks.
constexpr FrameForm RouletteFrame() {
  FrameForm form = IdleSleepFrame("ERROR", nullptr);
  return form;
}

const GameDescriptor kRoulette = {
    .title = "Roulette",
    .className = "Roulette",
    .serverCode = "RO",
    .serverLayout = Server::kLayout,
    .frame = RouletteFrame(),
    .setup = {.sheetFile = layout::kSheetFile,
              .buttonMapFile = layout::kButtonMapFile,
              .colourCheck = false,
              .fatalErrorAtOnce = false,
              .namesSheetFile = false,
              .hiddenRestore = false,
              .scrambledSheet = true,
              .transparentX = layout::kTransparentPoint.x,
              .transparentY = layout::kTransparentPoint.y,
              .fontKeyX = layout::kFont.KeyPoint().x,
              .fontKeyY = layout::kFont.KeyPoint().y},
    .createClientState = CreateClient,
    .deleteClientState = roulette::DeleteClientState,
    .clientProtocol = roulette::RouletteClientProtocol,
    .serverProtocol = Server::Step,
    .windowProcedure = roulette::RouletteWndProc,
    .installButtons = roulette::InstallRouletteButtons,
    .statusFont = layout::kFontTable.data(),
    .statusLine = {.x = layout::kStatusLine.x,
                   .y = layout::kStatusLine.y,
                   .width = layout::kStatusLine.w,
                   .height = layout::kStatusLine.h,
                   .meterX = 6,
                   .meterY = 456,
                   .meterWidth = 41,
                   .meterHeight = 7,
                   .meterSpriteX = layout::kMeter.x,
                   .meterSpriteY = layout::kMeter.y},
    .help = {.page = layout::kHelpPage, .helpFile = "..\\..\\DelmCasino.hlp"},
};

}  // namespace

int main(int argc, char** argv) { return GameMain(kRoulette, argc, argv); }
