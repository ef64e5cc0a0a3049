// The test game on the reference frame.
#include "shell/frame/game_main.h"
#include "tests/test_game/test_game.h"
#include "tests/test_game/test_game_layout.h"

int main(int argc, char** argv) {
  // Static storage keeps the descriptor alive until the program exits, so it outlasts everything
  // GameMain does with it; it is built once, on entry to main.
  static const GameDescriptor game = TestGameDescriptor({
      .title = "Test Game",
      .className = "CasinoTestGame",
      .serverCode = "TG",
      .recordKey = "TGDATA",
      .helpPage = "help/tg.htm",
      .frame = {.musicFile = test_game_layout::kMusic},
      .optionsFile = "TestGame.cfg",
  });
  return GameMain(game, argc, argv);
}
