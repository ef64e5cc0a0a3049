// The Baccarat program: its descriptor for the frame (entry points, the forms
// of the frame and of the set-up, and the shell pieces the frame fills in).
#include "games/baccarat/baccarat_client.h"
#include "games/baccarat/baccarat_layout.h"
#include "games/baccarat/baccarat_server.h"
#include "games/baccarat/baccarat_server_record.h"
#include "games/baccarat/baccarat_table_view.h"
#include "games/baccarat/baccarat_window.h"
#include "shell/frame/game_main.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"
#include "shell/card_table/card_table_setup.h"
#include "shell/kits/server_entry.h"

namespace {

namespace layout = baccarat_layout;
using baccarat::BaccaratServerState;

// The server's struct and its functions; the shell's entry casts the record.
constexpr server_entry::ServerTable<BaccaratServerState, baccarat::kBaccaratRecordSize> kServer = {
    .recordKey = baccarat::kBaccaratRecordKey,
    .protocol = baccarat::BaccaratServerProtocol,
    .writeImage = baccarat::WriteBaccaratServerRecord,
    .load = baccarat::BaccaratServerLoad,
};
using Server = server_entry::ServerEntry<kServer>;

void InstallKits() {
  card_table::UseCardTable(&baccarat::baccaratCardTable);
  baccarat::InstallTableView();
}

// The card tables' start-up with Baccarat's names and files, and its
// one-pile bitmap for the settlement's flights.
constexpr card_table::CardTableSetup kSetup = {
    .title = "Baccarat",
    .sheetFile = layout::kSheetFile,
    .buttonMapFile = layout::kButtonMapFile,
    .optionsFile = layout::kOptionsFile,
    .fontKey = layout::kStatusFont.KeyPoint(),
    .transparentKey = layout::kTransparentPoint,
    .chipPileSlots = 1,
    .chipHeight = layout::kChipHeight,
};

const GameDescriptor kBaccarat = card_table::WithCardTableSetup(
    {
        .serverCode = "BA",
        .serverLayout = Server::kLayout,
        .frame = {.musicFile = layout::kMusic},
        .createClientState = baccarat::CreateBaccaratClient,
        .deleteClientState = baccarat::DeleteClientState,
        .clientProtocol = baccarat::BaccaratClientProtocol,
        .serverProtocol = Server::Step,
        .windowProcedure = baccarat::BaccaratWndProc,
        .installButtons = baccarat::InstallBaccaratButtons,
        .installKits = InstallKits,
        .statusFont = layout::kFontTable.data(),
        .statusLine = {.meterX = 1, .meterY = 459},
        .voice = {card_table::GetVoiceOption, card_table::SetVoiceOption},
        .help = {.page = layout::kHelpPage, .helpFile = "..\\..\\CASINO.HLP"},
    },
    kSetup);

}  // namespace

int main(int argc, char** argv) { return GameMain(kBaccarat, argc, argv); }
