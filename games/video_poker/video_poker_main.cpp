// The Video Poker program: its descriptor for the frame. The idle-sleep
// frame with the machine's own pieces: the multimedia timer started with
// the loop (it paces nothing), the machine's displays stepped in every
// frame, and the server's failure shown in a box.
#include <cstdint>

#include "games/video_poker/video_poker_client.h"
#include "games/video_poker/video_poker_flip.h"
#include "games/video_poker/video_poker_layout.h"
#include "games/video_poker/video_poker_machine.h"
#include "games/video_poker/video_poker_options.h"
#include "games/video_poker/video_poker_server.h"
#include "games/video_poker/video_poker_server_record.h"
#include "games/video_poker/video_poker_window.h"
#include "shell/audio/midi_player.h"
#include "shell/frame/game_main.h"
#include "shell/ui/machine_config_dialog.h"
#include "shell/frame/idle_sleep_frame_form.h"
#include "shell/kits/server_entry.h"

namespace {

namespace L = video_poker_layout;
using video_poker::VideoPokerServerState;

// The server's struct and its functions; the shell's entry casts the record.
// A round saved to be removed loses its open stake.
constexpr server_entry::ServerTable<VideoPokerServerState, video_poker::kVideoPokerRecordSize>
    kServer = {
        .recordKey = video_poker::kVideoPokerRecordKey,
        .protocol = video_poker::VideoPokerServerProtocol,
        .writeImage = video_poker::WriteVideoPokerServerRecord,
        .load = video_poker::VideoPokerServerLoad,
        .forfeitStakes = video_poker::ForfeitStakes,
};
using Server = server_entry::ServerEntry<kServer>;

void InstallMachine() {
  video_poker::SetupFlipTables();
  video_poker::InstallMachineView();
  machineConfigForm = {.title = "Video Poker Configuration", .musicFile = L::kMusic};
}

// After the set-up read "VPoker.cfg": the machine's coin value, shown.
void* CreateClient() {
  video_poker::VideoPokerClientState* s = video_poker::NewVideoPokerClientState();
  if (!s) return nullptr;
  video_poker::coinValue = video_poker::DecodeCoinValue(video_poker::videoPokerCfgImage);
  video_poker::videoPokerView.showCoinValue(video_poker::coinValue);
  return s;
}

void StartLoop() {
  if (video_poker::videoPokerClient)
    video_poker::ClearHandDisplay(video_poker::videoPokerClient, 1);
  video_poker::StartCoinFall();
  frameTimer.Start(20, IdleTickCallback);
}

constexpr FrameForm MachineFrame() {
  FrameForm form = IdleSleepFrame("ERROR", L::kMusic);
  form.readTickFlag = false;
  form.loopStart = StartLoop;
  form.everyFrame = video_poker::MachineFrameSteps;
  form.serverFailureText = "SERVER FATAL ERROR";
  form.serverFailureTitle = "INFO";
  return form;
}

const GameDescriptor kVideoPoker = {
    .title = "Video Poker",
    .className = "Video Poker",
    .serverCode = "VP",
    .serverLayout = Server::kLayout,
    .frame = MachineFrame(),
    .setup = {.sheetFile = L::kSheetFile,
              .buttonMapFile = L::kButtonMapFile,
              .fatalErrorAtOnce = false,
              .scrambledSheet = true,
              .optionsFile = L::kOptionsFile,
              .options = video_poker::videoPokerCfgImage,
              .optionsDefaults = video_poker::kVideoPokerCfgDefaults,
              .optionsSize = video_poker::kVideoPokerCfgBytes,
              .transparentX = L::kTransparentPoint.x,
              .transparentY = L::kTransparentPoint.y,
              .fontKeyX = L::kStatusFont.KeyPoint().x,
              .fontKeyY = L::kStatusFont.KeyPoint().y},
    .createClientState = CreateClient,
    .deleteClientState = video_poker::DeleteClientState,
    .clientProtocol = video_poker::VideoPokerClientProtocol,
    .serverProtocol = Server::Step,
    .windowProcedure = video_poker::VideoPokerWndProc,
    .installButtons = video_poker::InstallVideoPokerButtons,
    .installKits = InstallMachine,
    .statusFont = L::kFontTable.data(),
    .statusLine = {.x = L::kStatusLine.x, .y = L::kStatusLine.y, .width = L::kStatusLine.w},
    .help = {.page = "help/vp.htm", .helpFile = "..\\..\\Casino.hlp"},
};

}  // namespace

int main(int argc, char** argv) { return GameMain(kVideoPoker, argc, argv); }
