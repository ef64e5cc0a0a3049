// The Caribbean Poker program: its descriptor for the frame (entry points,
// the forms of the frame and of the set-up, and the shell pieces the frame
// fills in).
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "games/caribbean_poker/caribbean_poker_client.h"
#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "games/caribbean_poker/caribbean_poker_server.h"
#include "games/caribbean_poker/caribbean_poker_server_record.h"
#include "games/caribbean_poker/caribbean_poker_table_view.h"
#include "games/caribbean_poker/caribbean_poker_window.h"
#include "shell/frame/frame.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"
#include "shell/card_table/card_table_setup.h"

namespace {

namespace layout = caribbean_poker_layout;
using caribbean_poker::CaribbeanServerState;

// The frame allocates the server record zeroed; the server works on it as its
// struct, which must stay a plain aggregate for that.
static_assert(std::is_aggregate_v<CaribbeanServerState>);
static_assert(std::is_trivially_copyable_v<CaribbeanServerState>);
static_assert(std::is_trivially_destructible_v<CaribbeanServerState>);
static_assert(offsetof(CaribbeanServerState, gameName) == 0);

int ServerStep(uint8_t* record, CComm* channel, int user) {
  return caribbean_poker::CaribbeanServerProtocol(reinterpret_cast<CaribbeanServerState*>(record),
                                                  channel, user);
}

// The record in memory is the server's struct; its saved "CSDATA" image is
// written and read field by field.
void WriteImage(const uint8_t* record, uint8_t* image) {
  uint8_t out[caribbean_poker::kCaribbeanRecordSize];
  caribbean_poker::WriteCaribbeanServerRecord(*reinterpret_cast<const CaribbeanServerState*>(record),
                                              out);
  std::memcpy(image, out, sizeof out);
}

int LoadRecord(uint8_t* record, int user) {
  return caribbean_poker::CaribbeanServerLoad(reinterpret_cast<CaribbeanServerState*>(record), user);
}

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
        .serverLayout = {.size = sizeof(CaribbeanServerState),
                         .stateOffset = offsetof(CaribbeanServerState, state),
                         .gameNameOffset = offsetof(CaribbeanServerState, gameName),
                         .recordKey = "CSDATA",
                         .writeImage = WriteImage,
                         .load = LoadRecord,
                         .imageSize = caribbean_poker::kCaribbeanRecordSize},
        .frame = {.musicFile = layout::kMusic},
        .createClientState = caribbean_poker::CreateCaribbeanClient,
        .deleteClientState = caribbean_poker::DeleteClientState,
        .clientProtocol = caribbean_poker::CaribbeanClientProtocol,
        .serverProtocol = ServerStep,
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
