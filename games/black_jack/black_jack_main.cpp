// The Black Jack program: its descriptor for the frame (entry points, the
// idle-sleep frame, the card-table set-up, and the shell pieces the frame
// fills in).
#include <cstddef>

#include "games/black_jack/black_jack_client.h"
#include "games/black_jack/black_jack_layout.h"
#include "games/black_jack/black_jack_ledger.h"
#include "games/black_jack/black_jack_server.h"
#include "games/black_jack/black_jack_server_record.h"
#include "games/black_jack/black_jack_table_view.h"
#include "games/black_jack/black_jack_window.h"
#include "shell/frame/game_main.h"
#include "shell/ui/status_line.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"
#include "shell/card_table/card_table_setup.h"
#include "shell/frame/idle_sleep_frame_form.h"
#include "shell/kits/server_entry.h"

namespace {

namespace layout = black_jack_layout;
using black_jack::BlackJackServerState;

// The frame allocates the server record zeroed: state 0 waits for
// "CLIENTINIT" and every stake is 0.
static_assert(offsetof(BlackJackServerState, gameName) == 0);
// Renumbering the states would make a zeroed record start somewhere other than the opening, so the
// build stops here instead.
static_assert(black_jack::kWaitClientInit == 0);

// The server's struct and its functions; the shell's entry casts the record.
constexpr server_entry::ServerTable<BlackJackServerState, black_jack::kBlackJackRecordSize>
    kServer = {
        .recordKey = black_jack::kBlackJackRecordKey,
        .protocol = black_jack::BlackJackServerProtocol,
        .writeImage = black_jack::WriteBlackJackServerRecord,
        .load = black_jack::BlackJackServerLoad,
        .forfeitStakes = black_jack::ForfeitStakes,
};
using Server = server_entry::ServerEntry<kServer>;

// Handed over below as the installKits entry. The card table object is passed by address, so it
// has to outlive its use by the shell; the table view registers itself through its own function.
void InstallKits() {
  card_table::UseCardTable(&black_jack::blackJackCardTable);
  black_jack::InstallTableView();
}

// The card-table half of the program's description. Positions, file names and colours come from
// the layout header, so a change of artwork is made there and not here. The sheet colours are
// given as a function because they are read from the loaded sheet rather than known at build time.
constexpr card_table::CardTableSetup kSetup = {
    .title = "Black Jack",
    .sheetFile = layout::kSheetFile,
    .buttonMapFile = layout::kButtonMapFile,
    .optionsFile = layout::kOptionsFile,
    .fontKey = layout::kStatusFont.origin,
    .transparentKey = layout::kTransparentPoint,
    .chipPileSlots = 12,
    .chipHeight = card_sheet::kChipHeight,
    .readSheetColours = black_jack::ReadMarkerKeyColour,
};

// Joins the frame's fields with kSetup. The server side goes through Server::kLayout and
// Server::Step instead of BlackJackServerProtocol, because the frame handles an untyped record and
// the entry built from kServer turns it back into a BlackJackServerState. The client side supplies
// its functions directly. Designated initialisers must follow the member order of the struct, so a
// new field goes where the struct has it.
const GameDescriptor kBlackJack = card_table::WithCardTableSetup(
    {
        .serverCode = "BJ",
        .serverLayout = Server::kLayout,
        .frame = IdleSleepFrame("ERROR", layout::kMusic),
        .createClientState = black_jack::CreateBlackJackClient,
        .deleteClientState = black_jack::DeleteClientState,
        .clientProtocol = black_jack::BlackJackClientFrameStep,
        .serverProtocol = Server::Step,
        .windowProcedure = black_jack::BlackJackWndProc,
        .installButtons = black_jack::InstallBlackJackButtons,
        .installKits = InstallKits,
        .statusFont = layout::kFontTable.data(),
        .statusLine = {.meterX = layout::kMeter.x,
                       .meterY = layout::kMeter.y,
                       .meterWidth = layout::kMeter.w,
                       .meterHeight = layout::kMeter.h,
                       .meterSpriteX = layout::kMeterSprite.x,
                       .meterSpriteY = layout::kMeterSprite.y},
        .voice = {card_table::GetVoiceOption, card_table::SetVoiceOption},
        .help = {.page = layout::kHelpPage, .helpFile = "..\\..\\CASINO.HLP"},
    },
    kSetup);

}  // namespace

// The descriptor is all that makes this program Black Jack; the running and the exit code are left
// to GameMain.
int main(int argc, char** argv) { return GameMain(kBlackJack, argc, argv); }
