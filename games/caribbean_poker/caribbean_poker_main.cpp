// The Caribbean Poker program: its descriptor for the frame (entry points,
// the forms of the frame and of the set-up, and the shell pieces the frame
// fills in).
#include <cstddef>

#include "games/caribbean_poker/caribbean_poker_client.h"
#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "games/caribbean_poker/caribbean_poker_server.h"
#include "games/caribbean_poker/caribbean_poker_server_record.h"
#include "games/caribbean_poker/caribbean_poker_table_view.h"
#include "games/caribbean_poker/caribbean_poker_window.h"
#include "shell/frame/game_main.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"
#include "shell/card_table/card_table_setup.h"
#include "shell/kits/server_entry.h"

namespace {

namespace layout = caribbean_poker_layout;
using caribbean_poker::CaribbeanServerState;

static_assert(offsetof(CaribbeanServerState, gameName) == 0);

// The server's struct and its functions; the shell's entry casts the record.
constexpr server_entry::ServerTable<CaribbeanServerState, caribbean_poker::kCaribbeanRecordSize>
    kServer = {
        .recordKey = caribbean_poker::kCaribbeanRecordKey,
        .protocol = caribbean_poker::CaribbeanServerProtocol,
        .writeImage = caribbean_poker::WriteCaribbeanServerRecord,
        .load = caribbean_poker::CaribbeanServerLoad,
};
using Server = server_entry::ServerEntry<kServer>;

void InstallKits() {
  card_table::UseCardTable(&caribbean_poker::caribbeanCardTable);
  caribbean_poker::InstallTableView();
}

// The card tables' start-up with Caribbean Poker's names and files, and its
// one-pile bitmap for the settlement's flights.
constexpr card_table::CardTableSetup kSetup = {
    .title = "Caribbean Poker",
    .sheetFile = layout::kSheetFile,
    .buttonMapFile = layout::kButtonMapFile,
    .optionsFile = layout::kOptionsFile,
    .fontKey = layout::kStatusFont.KeyPoint(),
    .transparentKey = layout::kTransparentPoint,
    .chipPileSlots = 1,
    .chipHeight = layout::kChipHeight,
};

const GameDescriptor kCaribbeanPoker = card_table::WithCardTableSetup(
    {
        .serverCode = "CS",
        .serverLayout = Server::kLayout,
        .frame = {.musicFile = layout::kMusic},
        .createClientState = caribbean_poker::CreateCaribbeanClient,
        .deleteClientState = caribbean_poker::DeleteClientState,
        .clientProtocol = caribbean_poker::CaribbeanClientProtocol,
        .serverProtocol = Server::Step,
        .windowProcedure = caribbean_poker::CaribbeanWndProc,
        .installButtons = caribbean_poker::InstallCaribbeanButtons,
        .installKits = InstallKits,
        .statusFont = layout::kFontTable.data(),
        .statusLine = {.meterX = 1, .meterY = 459},
        .voice = {card_table::GetVoiceOption, card_table::SetVoiceOption},
        .help = {.page = layout::kHelpPage, .helpFile = "..\\..\\CASINO.HLP"},
    },
    kSetup);

}  // namespace

int main(int argc, char** argv) { return GameMain(kCaribbeanPoker, argc, argv); }
