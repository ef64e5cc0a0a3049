// The Video Poker program: its descriptor for the frame. The edition-B
// frame with the machine's own pieces: the multimedia timer started with
// the loop (it paces nothing), the machine's displays stepped in every
// frame, and the server's failure shown in a box.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "games/video_poker/video_poker_client.h"
#include "games/video_poker/video_poker_flip.h"
#include "games/video_poker/video_poker_layout.h"
#include "games/video_poker/video_poker_machine.h"
#include "games/video_poker/video_poker_options.h"
#include "games/video_poker/video_poker_server.h"
#include "games/video_poker/video_poker_server_record.h"
#include "games/video_poker/video_poker_window.h"
#include "shell/audio/midi_player.h"
#include "shell/frame/frame.h"
#include "shell/ui/machine_config_dialog.h"
#include "shell/frame/idle_sleep_frame_form.h"

namespace {

namespace L = video_poker_layout;
using video_poker::VideoPokerServerState;

static_assert(std::is_trivially_copyable_v<VideoPokerServerState>);
static_assert(std::is_trivially_destructible_v<VideoPokerServerState>);

VideoPokerServerState* Server(uint8_t* record);

int ServerStep(uint8_t* record, CComm* channel, int user) {
  return video_poker::VideoPokerServerProtocol(Server(record), channel, user);
}

VideoPokerServerState* Server(uint8_t* record) { return reinterpret_cast<VideoPokerServerState*>(record); }

// The record in memory is the server's struct; its saved "VPDATA" image is
// written and read field by field.
void WriteImage(const uint8_t* record, uint8_t* image) {
  uint8_t out[video_poker::kVideoPokerRecordSize];
  video_poker::WriteVideoPokerServerRecord(*reinterpret_cast<const VideoPokerServerState*>(record), out);
  std::memcpy(image, out, sizeof out);
}

int LoadRecord(uint8_t* record, int user) { return video_poker::VideoPokerServerLoad(Server(record), user); }

// A round saved to be removed loses its open stake.
void Forfeit(uint8_t* record, int user) { video_poker::ForfeitStakes(Server(record), user); }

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
  if (video_poker::videoPokerClient) video_poker::ClearHandDisplay(video_poker::videoPokerClient, 1);
  video_poker::StartCoinFall();
  frameTimer.Start(20, IdleTick);
}

constexpr FrameForm MachineFrame() {
  FrameForm form = EditionBFrame("ERROR", L::kMusic);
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
    .serverLayout = {.size = sizeof(VideoPokerServerState),
                     .stateOffset = offsetof(VideoPokerServerState, state),
                     .gameNameOffset = offsetof(VideoPokerServerState, gameName),
                     .recordKey = "VPDATA",
                     .writeImage = WriteImage,
                     .load = LoadRecord,
                     .forfeitStakes = Forfeit,
                     .imageSize = video_poker::kVideoPokerRecordSize},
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
    .serverProtocol = ServerStep,
    .windowProcedure = video_poker::VideoPokerWndProc,
    .installButtons = video_poker::InstallVideoPokerButtons,
    .installKits = InstallMachine,
    .statusFont = L::kFontTable.data(),
    .statusLine = {.x = L::kStatusLine.x, .y = L::kStatusLine.y, .width = L::kStatusLine.w},
    .help = {.page = "help/vp.htm", .helpFile = "..\\..\\Casino.hlp"},
};

}  // namespace

int main(int argc, char** argv) { return GameMain(kVideoPoker, argc, argv); }
