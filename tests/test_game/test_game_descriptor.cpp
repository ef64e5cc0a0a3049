// The test game's descriptor, the same game for both of its programs.
#include "tests/test_game/test_game.h"
#include "tests/test_game/test_game_layout.h"

namespace layout = test_game_layout;

// Joins what differs between programs with the pieces they share. The options size is always
// kTestOptionsSize, so a program that supplies its own options image and defaults must make both
// at least 4 bytes long.
GameDescriptor TestGameDescriptor(const TestGameProgram& program) {
  // The server layout is taken from TestServerState with sizeof and offsetof, so it follows when
  // fields are moved or added. The transparent point likewise follows the layout header: the first
  // chip's corner, (0, 520). Designated initializers must stay in the order GameDescriptor
  // declares its members.
  return {
      .title = program.title,
      .className = program.className,
      .serverCode = program.serverCode,
      .serverLayout = {sizeof(TestServerState), offsetof(TestServerState, state),
                       offsetof(TestServerState, gameName), program.recordKey},
      .frame = program.frame,
      .setup = {.sheetFile = layout::kSheetFile,
                .buttonMapFile = layout::kButtonMapFile,
                .scrambledSheet = program.scrambledSheet,
                .optionsFile = program.optionsFile,
                .options = program.options,
                .optionsDefaults = program.optionsDefaults,
                .optionsSize = kTestOptionsSize,
                .transparentX = layout::kTransparentPoint.x,
                .transparentY = layout::kTransparentPoint.y,
                .fontKeyX = layout::kStatusFont.KeyPoint().x,
                .fontKeyY = layout::kStatusFont.KeyPoint().y},
      .createClientState = CreateTestClient,
      .deleteClientState = DeleteTestClient,
      .clientProtocol = TestClientProtocol,
      .serverProtocol = TestServerProtocol,
      .windowProcedure = TestGameWndProc,
      .installKits = program.installKits,
      .voice = program.voice,
      .help = {.page = program.helpPage, .helpFile = "..\\..\\TestGame.hlp"},
  };
}
