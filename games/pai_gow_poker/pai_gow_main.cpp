// The Pai Gow Poker program: its descriptor for the frame (entry points, the
// edition-B frame, the card tables' start-up in this table's form, and the
// shell pieces the frame fills in).
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "games/pai_gow_poker/pai_gow_client.h"
#include "games/pai_gow_poker/pai_gow_layout.h"
#include "games/pai_gow_poker/pai_gow_server.h"
#include "games/pai_gow_poker/pai_gow_server_record.h"
#include "games/pai_gow_poker/pai_gow_setup.h"
#include "games/pai_gow_poker/pai_gow_table_view.h"
#include "games/pai_gow_poker/pai_gow_window.h"
#include "shell/frame/frame.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"
#include "shell/frame/idle_sleep_frame_form.h"

namespace {

namespace layout = pai_gow_layout;
using pai_gow::PaiGowServerState;

// The frame allocates the server record zeroed and the server works on it as
// its struct, which must stay a plain aggregate for that.
static_assert(std::is_aggregate_v<PaiGowServerState>);
static_assert(std::is_trivially_copyable_v<PaiGowServerState>);
static_assert(std::is_trivially_destructible_v<PaiGowServerState>);
static_assert(offsetof(PaiGowServerState, gameName) == 0);
static_assert(offsetof(PaiGowServerState, state) == 16);

PaiGowServerState* Server(uint8_t* record) { return reinterpret_cast<PaiGowServerState*>(record); }

int PaiGowServerStep(uint8_t* record, CComm* channel, int user) {
  return pai_gow::PaiGowServerProtocol(Server(record), channel, user);
}

// The saved "PGDATA" image is written and read field by field.
void WritePaiGowImage(const uint8_t* record, uint8_t* image) {
  uint8_t out[pai_gow::kPaiGowRecordSize];
  pai_gow::WritePaiGowServerRecord(*reinterpret_cast<const PaiGowServerState*>(record), out);
  std::memcpy(image, out, sizeof out);
}

int LoadPaiGowRecord(uint8_t* record, int user) {
  return pai_gow::PaiGowServerLoad(Server(record), user);
}

void* CreateClient() {
  void* record = pai_gow::CreatePaiGowClient();
  pai_gow::InstallTableView();
  return record;
}

void InstallCardTable() { card_table::UseCardTable(&pai_gow::paiGowCardTable); }

const GameDescriptor kPaiGowPoker = {
    .title = "Pai Gow Poker",
    .className = "Pai Gow Poker",
    .serverCode = "PG",
    .serverLayout = {.size = sizeof(PaiGowServerState),
                     .stateOffset = offsetof(PaiGowServerState, state),
                     .gameNameOffset = offsetof(PaiGowServerState, gameName),
                     .recordKey = "PGDATA",
                     .writeImage = WritePaiGowImage,
                     .load = LoadPaiGowRecord,
                     .imageSize = pai_gow::kPaiGowRecordSize},
    .frame = EditionBFrame("FATAL ERROR", layout::kMusic),
    .setup = pai_gow::PaiGowSetupForm(),
    .createClientState = CreateClient,
    .deleteClientState = pai_gow::DeleteClientState,
    .clientProtocol = pai_gow::PaiGowClientProtocol,
    .serverProtocol = PaiGowServerStep,
    .windowProcedure = pai_gow::PaiGowWndProc,
    .installButtons = pai_gow::InstallPaiGowButtons,
    .installKits = InstallCardTable,
    .statusFont = layout::kFontTable.data(),
    .statusLine = {.meterY = layout::kMeterAt.y},
    .voice = {card_table::GetVoiceOption, card_table::SetVoiceOption},
    .help = {.page = "help/pg.htm", .helpFile = "..\\..\\CASINO.HLP"},
};

static_assert(layout::kFontTable.size() == sheet_layout::kFontTableSize);

}  // namespace

int main(int argc, char** argv) { return GameMain(kPaiGowPoker, argc, argv); }
