// The Pai Gow Poker program: its descriptor for the frame (entry points, the
// idle-sleep frame, the card tables' start-up in this table's form, and the
// shell pieces the frame fills in).
#include <cstddef>

#include "games/pai_gow_poker/pai_gow_client.h"
#include "games/pai_gow_poker/pai_gow_layout.h"
#include "games/pai_gow_poker/pai_gow_server.h"
#include "games/pai_gow_poker/pai_gow_server_record.h"
#include "games/pai_gow_poker/pai_gow_setup.h"
#include "games/pai_gow_poker/pai_gow_table_view.h"
#include "games/pai_gow_poker/pai_gow_window.h"
#include "shell/frame/game_main.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"
#include "shell/frame/idle_sleep_frame_form.h"
#include "shell/kits/server_entry.h"

namespace {

namespace layout = pai_gow_layout;
using pai_gow::PaiGowServerState;

// Gathers the client, server, window and set-up functions into one constant descriptor, which main
// hands to GameMain. Server calls pass through the ServerEntry adapter, which turns the frame's
// untyped record into PaiGowServerState. The asserts stop the build when the record or the font
// table no longer has the expected shape.
static_assert(offsetof(PaiGowServerState, gameName) == 0);
// The name and any padding must fill exactly the first 16 bytes; a longer name would push the
// state along and fail here.
static_assert(offsetof(PaiGowServerState, state) == 16);

// The server's struct and its functions; the shell's entry casts the record.
constexpr server_entry::ServerTable<PaiGowServerState, pai_gow::kPaiGowRecordSize> kServer = {
    .recordKey = pai_gow::kPaiGowRecordKey,
    .protocol = pai_gow::PaiGowServerProtocol,
    .writeImage = pai_gow::WritePaiGowServerRecord,
    .load = pai_gow::PaiGowServerLoad,
};
using Server = server_entry::ServerEntry<kServer>;

// The table view is installed after the client record is created, and the record is returned
// untyped for the frame to keep until deleteClientState.
void* CreateClient() {
  void* record = pai_gow::CreatePaiGowClient();
  pai_gow::InstallTableView();
  return record;
}

void InstallCardTable() { card_table::UseCardTable(&pai_gow::paiGowCardTable); }

// The server step is Server::Step, not PaiGowServerProtocol, because the latter takes the typed
// state.
const GameDescriptor kPaiGowPoker = {
    .title = "Pai Gow Poker",
    .className = "Pai Gow Poker",
    .serverCode = "PG",
    .serverLayout = Server::kLayout,
    .frame = IdleSleepFrame("FATAL ERROR", layout::kMusic),
    .setup = pai_gow::PaiGowSetupForm(),
    .createClientState = CreateClient,
    .deleteClientState = pai_gow::DeleteClientState,
    .clientProtocol = pai_gow::PaiGowClientProtocol,
    .serverProtocol = Server::Step,
    .windowProcedure = pai_gow::PaiGowWndProc,
    .installButtons = pai_gow::InstallPaiGowButtons,
    .installKits = InstallCardTable,
    .statusFont = layout::kFontTable.data(),
    .statusLine = {.meterY = layout::kMeterAt.y},
    .voice = {card_table::GetVoiceOption, card_table::SetVoiceOption},
    .help = {.page = "help/pg.htm", .helpFile = "..\\..\\CASINO.HLP"},
};

// The descriptor carries the font as a bare pointer without a length, so its size is checked here.
static_assert(layout::kFontTable.size() == sheet_layout::kFontTableSize);

}  // namespace

int main(int argc, char** argv) { return GameMain(kPaiGowPoker, argc, argv); }
