// The test game on the idle-sleep frame: its own class, code and options
// file, the 5000 ms check, the carried lateness, the waiting indicator, and
// the card-table kit's options and dialog 106.
#include "shell/frame/game_main.h"
#include "shell/card_table/card_table_config.h"
#include "shell/card_table/card_table_form.h"
#include "shell/frame/idle_sleep_frame_form.h"
#include "tests/test_game/test_game.h"
#include "tests/test_game/test_game_layout.h"

namespace {

constexpr const char* kTitle = "Test Game B";
constexpr const char* kOptionsFile = "TestGameIdleSleep.cfg";

// The test table records no bets, so the kit gets no record roles.
constexpr card_table::CardTableGame kCardTable = {
    .form = {.gameTitle = kTitle,
             .optionsFile = kOptionsFile,
             .dialogTitle = "Test Game B Configuration",
             .musicFile = test_game_layout::kMusic},
};

void InstallCardTable() { card_table::UseCardTable(&kCardTable); }

}  // namespace

// Dialog 106 of the card-table kit (the O key).
void ShowConfigDialog() { card_table::ShowCardTableConfigDialog(); }

int main(int argc, char** argv) {
  static_assert(card_table::kCardTableCfgBytes == kTestOptionsSize);
  static const GameDescriptor game = TestGameDescriptor({
      .title = kTitle,
      .className = "CasinoTestGameIdleSleep",
      .serverCode = "TB",
      .recordKey = "TBDATA",
      .helpPage = "help/tb.htm",
      .frame = IdleSleepFrame("FATAL ERROR", test_game_layout::kMusic),
      .optionsFile = kOptionsFile,
      .options = card_table::cardTableCfg.image,
      .optionsDefaults = card_table::kCardTableCfgDefaults,
      .voice = {card_table::GetVoiceOption, card_table::SetVoiceOption},
      .installKits = InstallCardTable,
      .scrambledSheet = true,
  });
  return GameMain(game, argc, argv);
}
