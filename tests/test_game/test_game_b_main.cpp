// The test game on the edition-B frame: its own class, code and options
// file, the 5000 ms check, the carried lateness and the waiting indicator.
#include "shell/frame/frame.h"
#include "shell_b/edition_b_frame.h"
#include "tests/test_game/test_game.h"
#include "tests/test_game/test_game_layout.h"

int main(int argc, char** argv) {
  static const GameDescriptor game = TestGameDescriptor({
      .title = "Test Game B",
      .className = "CasinoTestGameB",
      .serverCode = "TB",
      .recordKey = "TBDATA",
      .optionsFile = "TestGameB.cfg",
      .helpPage = "help/tb.htm",
      .frame = EditionBFrame("FATAL ERROR", test_game_layout::kMusic),
  });
  return GameMain(game, argc, argv);
}
