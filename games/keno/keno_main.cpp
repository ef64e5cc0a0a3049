// The Keno program: its descriptor for the frame (entry points, the forms of
// the frame and of the set-up, and the shell pieces the frame fills in).
#include "games/keno/keno_client.h"
#include "games/keno/keno_display.h"
#include "games/keno/keno_input.h"
#include "games/keno/keno_layout.h"
#include "games/keno/keno_server.h"
#include "games/keno/keno_server_record.h"
#include "games/keno/keno_view.h"
#include "games/keno/keno_window.h"
#include "shell/frame/game_main.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"
#include "shell/kits/server_entry.h"

namespace {

namespace layout = keno_layout;
using keno::KenoServerState;

// Each protocol step's result is reported to the display steps.
int ReportedStep(KenoServerState* server, CComm* channel, int user) {
  // The wrapper hands the step's result on unchanged, so the frame still sees -2 in every frame
  // after a failure, while the box for it shows only once.
  return keno::ReportServerStep(keno::KenoServerProtocol(server, channel, user));
}

// The server's struct and its functions; the shell's entry casts the record.
constexpr server_entry::ServerTable<KenoServerState, keno::kKenoRecordSize> kServer = {
    .recordKey = keno::kKenoRecordKey,
    .protocol = ReportedStep,
    .writeImage = keno::WriteKenoServerRecord,
    .load = keno::KenoServerLoad,
};
using Server = server_entry::ServerEntry<kServer>;

// The view is set and the display steps are cleared before the client is made, so CreateKenoClient
// runs with both in place and a new client doesn't start on steps left by an earlier one. The
// descriptor pairs this with DeleteClientState.
void* CreateClient() {
  keno::kenoView = keno::KenoDisplay();
  keno::ResetDisplaySteps();
  return keno::CreateKenoClient();
}

// Hands over the address of kKenoCardTable, not a copy made here.
void InstallKits() { card_table::UseCardTable(&keno::kKenoCardTable); }

// Designated initialisers must follow the order in which the fields are declared, so a new entry
// goes at its declared place. The options image, its defaults and its size describe one block and
// must change together. Both key colours are given as sheet points, not colour values: the
// transparent one at (385, 481) lies right of the font's cells, which end at 47 * 7 = 329.
const GameDescriptor kKeno = {
    .title = "Keno",
    .className = "Keno",
    .serverCode = "KE",
    .serverLayout = Server::kLayout,
    .frame = {.checkInterval = 3000,
              .lostBoxTitle = "ERROR",
              .lostBoxFlags = MB_ICONHAND | MB_SETFOREGROUND,
              .musicFile = layout::kMusic,
              .lateFrames = LateFrames::kCutTo40,
              .sleepAfterIdleTick = 6,
              .everyFrame = keno::KenoStatusHover},
    .setup = {.sheetFile = layout::kSheetFile,
              .buttonMapFile = layout::kButtonMapFile,
              .colourCheck = false,
              .fatalErrorAtOnce = false,
              .namesSheetFile = false,
              .scrambledSheet = true,
              .clearsFifthOptionsWord = false,
              .optionsFile = layout::kOptionsFile,
              .options = card_table::cardTableCfg.image,
              .optionsDefaults = card_table::kCardTableCfgDefaults,
              .optionsSize = card_table::kCardTableCfgBytes,
              .transparentX = layout::kTransparentPoint.x,
              .transparentY = layout::kTransparentPoint.y,
              .fontKeyX = layout::kStatusFont.KeyPoint().x,
              .fontKeyY = layout::kStatusFont.KeyPoint().y,
              .createWorkDibs = keno::CreateKenoWorkDibs,
              .remapWorkDibs = keno::RemapKenoWorkDibs,
              .fillWorkDibs = keno::FillKenoWorkDibs,
              .freeWorkDibs = keno::FreeKenoWorkDibs},
    .createClientState = CreateClient,
    .deleteClientState = keno::DeleteClientState,
    .clientProtocol = keno::KenoClientFrameStep,
    .serverProtocol = Server::Step,
    .windowProcedure = keno::KenoWndProc,
    .installButtons = keno::InstallKenoButtons,
    .installKits = InstallKits,
    .statusFont = layout::kFontTable.data(),
    .statusLine = {.x = layout::kStatusLine.x,
                   .y = layout::kStatusLine.y,
                   .width = layout::kStatusLine.w,
                   .height = layout::kStatusLine.h,
                   .meterSpriteX = layout::kMeter.x,
                   .meterSpriteY = layout::kMeter.y},
    .help = {.page = "help/ke.htm", .helpFile = "..\\..\\quillcasino.hlp"},
};

// The descriptor takes the font table as a bare pointer, which carries no length, so a table of
// the wrong size has to be stopped here at compile time.
static_assert(layout::kFontTable.size() == sheet_layout::kFontTableSize);

}  // namespace

// kKeno has static storage, so it outlives everything GameMain runs; its result becomes the exit
// code.
int main(int argc, char** argv) { return GameMain(kKeno, argc, argv); }
