// The Slot machine program: its descriptor for the frame (entry points, the
// idle-sleep frame, the set-up's forms and the shell pieces it fills in).
#include "games/slot/slot_client.h"
#include "games/slot/slot_layout.h"
#include "games/slot/slot_machine_view.h"
#include "games/slot/slot_options.h"
#include "games/slot/slot_server.h"
#include "games/slot/slot_view.h"
#include "games/slot/slot_window.h"
#include "shell/frame/game_main.h"
#include "shell/frame/idle_sleep_frame_form.h"
#include "shell/kits/server_entry.h"

namespace {

namespace layout = slot_layout;
using slot::SlotServerState;

// The server's struct and its step; the Slot saves no round and restores none.
constexpr server_entry::ServerTable<SlotServerState> kServer = {
    .protocol = slot::SlotServerProtocol,
};
using Server = server_entry::ServerEntry<kServer>;

// After the set-up: the options read into the machine, the first reel
// pictures, then the record.
void* CreateClient() {
  slot::TakeSlotCfgImage();
  slot::slotMachine.denomination = slot::slotCfg.denomination;
  slot::slotView = slot::MachineSlotView();
  slot::DrawRandomReels();
  return slot::CreateSlotClient();
}

constexpr FrameForm SlotFrame() {
  FrameForm form = IdleSleepFrame("ERROR", layout::kMusic);
  form.connectBoxFlags = 0;
  // The lost-connection box and the stored fatal text: the hand icon only.
  form.lostBoxFlags = MB_ICONHAND;
  form.fatalBoxFlags = MB_ICONHAND;
  return form;
}

const GameDescriptor kSlot = {
    .title = "Slot",
    .className = "Slot",
    .serverCode = "SL",
    .serverLayout = Server::kLayout,
    .frame = SlotFrame(),
    .setup = {.sheetFile = layout::kSheetFile,
              .buttonMapFile = layout::kButtonMapFile,
              .colourCheck = false,
              .fatalErrorAtOnce = false,
              .namesSheetFile = false,
              .hiddenRestore = false,
              .scrambledSheet = true,
              .clearsFifthOptionsWord = false,
              .optionsFile = layout::kOptionsFile,
              .options = slot::slotCfgImage,
              .optionsDefaults = slot::kSlotCfgDefaults,
              .optionsSize = slot::kSlotCfgBytes,
              .transparentX = layout::kTransparentPoint.x,
              .transparentY = layout::kTransparentPoint.y,
              .fontKeyX = layout::kStatusFont.KeyPoint().x,
              .fontKeyY = layout::kStatusFont.KeyPoint().y,
              .createWorkDibs = slot::CreateSlotWorkDibs,
              .remapWorkDibs = slot::RemapSlotWorkDibs,
              .freeWorkDibs = slot::FreeSlotWorkDibs},
    .createClientState = CreateClient,
    .deleteClientState = slot::DeleteClientState,
    .clientProtocol = slot::SlotClientProtocol,
    .serverProtocol = Server::Step,
    .windowProcedure = slot::SlotWndProc,
    .installButtons = slot::InstallSlotButtons,
    .statusFont = layout::kFontTable.data(),
    .statusLine = {.meterSpriteX = layout::kMeter.x, .meterSpriteY = layout::kMeter.y},
    .help = {.page = "help/sl.htm", .helpFile = "..\\..\\Casino.hlp"},
};

static_assert(layout::kFontTable.size() == sheet_layout::kFontTableSize);

}  // namespace

int main(int argc, char** argv) { return GameMain(kSlot, argc, argv); }
