// The Baccarat program: its descriptor for the frame (entry points, the forms
// of the frame and of the set-up, and the shell pieces the frame fills in).
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "games/baccarat/baccarat_client.h"
#include "games/baccarat/baccarat_layout.h"
#include "games/baccarat/baccarat_server.h"
#include "games/baccarat/baccarat_server_record.h"
#include "games/baccarat/baccarat_table_view.h"
#include "games/baccarat/baccarat_window.h"
#include "shell/frame/frame.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"
#include "shell/card_table/card_table_setup.h"

namespace {

namespace layout = baccarat_layout;
using baccarat::BaccaratServerState;

// The frame allocates the server record zeroed; the server works on it as its
// struct, which must stay a plain aggregate for that.
static_assert(std::is_aggregate_v<BaccaratServerState>);
static_assert(std::is_trivially_copyable_v<BaccaratServerState>);
static_assert(std::is_trivially_destructible_v<BaccaratServerState>);

int ServerStep(uint8_t* record, CComm* channel, int user) {
  return baccarat::BaccaratServerProtocol(reinterpret_cast<BaccaratServerState*>(record), channel,
                                          user);
}

// The record in memory is the server's struct; its saved "BADATA" image is
// written and read field by field.
void WriteImage(const uint8_t* record, uint8_t* image) {
  uint8_t out[baccarat::kBaccaratRecordSize];
  baccarat::WriteBaccaratServerRecord(*reinterpret_cast<const BaccaratServerState*>(record), out);
  std::memcpy(image, out, sizeof out);
}

int LoadRecord(uint8_t* record, int user) {
  return baccarat::BaccaratServerLoad(reinterpret_cast<BaccaratServerState*>(record), user);
}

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
        .serverLayout = {.size = sizeof(BaccaratServerState),
                         .stateOffset = offsetof(BaccaratServerState, state),
                         .gameNameOffset = offsetof(BaccaratServerState, gameName),
                         .recordKey = "BADATA",
                         .writeImage = WriteImage,
                         .load = LoadRecord,
                         .imageSize = baccarat::kBaccaratRecordSize},
        .frame = {.musicFile = layout::kMusic},
        .createClientState = baccarat::CreateBaccaratClient,
        .deleteClientState = baccarat::DeleteClientState,
        .clientProtocol = baccarat::BaccaratClientProtocol,
        .serverProtocol = ServerStep,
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
