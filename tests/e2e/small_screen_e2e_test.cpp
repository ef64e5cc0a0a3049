// Every game in a real window on a 640x480 screen with no window manager:
// the window is a bare 640x480 window at the screen's corner whatever the
// maximised option says, and the table fills it from its corner, status line
// included. And Escape in an options dialog cancels the dialog; the game
// plays on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "games/baccarat/baccarat_layout.h"
#include "games/black_jack/black_jack_layout.h"
#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "games/craps/craps_layout.h"
#include "games/keno/keno_layout.h"
#include "games/pai_gow_poker/pai_gow_layout.h"
#include "games/roulette/roulette_layout.h"
#include "games/slot/slot_layout.h"
#include "games/video_poker/video_poker_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/artifact_shot.h"
#include "tests/e2e/game_tree.h"

namespace {

using platform::testing::XServer;

struct Table {
  const char* program;  // and the window's class hint
  const char* title;    // the window's name begins with it
  const char* sheetFile;
  sheet_layout::Point sheetKey;
  bool tablePicture = true;  // the sheet holds the whole table at its corner
};

const Table kTables[] = {
    {"craps", "Craps", craps_layout::kSheetFile, craps_layout::kTransparentPoint},
    {"pai_gow_poker", "Pai Gow Poker", pai_gow_layout::kSheetFile,
     pai_gow_layout::kTransparentPoint},
    {"black_jack", "Black Jack", black_jack_layout::kSheetFile,
     black_jack_layout::kTransparentPoint},
    {"caribbean_poker", "Caribbean Poker", caribbean_poker_layout::kSheetFile,
     caribbean_poker_layout::kTransparentPoint},
    {"baccarat", "Baccarat", baccarat_layout::kSheetFile, baccarat_layout::kTransparentPoint},
    {"video_poker", "Video Poker", video_poker_layout::kSheetFile,
     video_poker_layout::kTransparentPoint, false},
    {"keno", "Keno", keno_layout::kSheetFile, keno_layout::kTransparentPoint},
    {"slot", "Slot", slot_layout::kSheetFile, slot_layout::kTransparentPoint, false},
    {"roulette", "Roulette", roulette_layout::kSheetFile, roulette_layout::kTransparentPoint},
};

// The shared options file with the start-maximised word as given and the
// rest as a new player's.
std::string CasinoCfg(bool maximised) {
  return std::string(maximised ? "\1\0\1\0\1\0\1\0\0\0" : "\0\0\1\0\1\0\1\0\0\0", 10);
}

struct Case {
  Table table;
  bool maximised;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.table.program << (c.maximised ? " maximised" : " normal");
}

class SmallScreen : public ::testing::TestWithParam<Case> {};

TEST_P(SmallScreen, TheWindowIsTheWholeScreenAndTheTableFillsItFromTheCorner) {
  const XServer& server = XServer::Small();
  if (!server.Error().empty()) GTEST_SKIP() << server.Error();
  const Table& table = GetParam().table;

  GameTree game({table.program, table.sheetFile, table.sheetKey, 30000});
  game.Tree().WriteFile(game.Path("run/Casino.cfg"), CasinoCfg(GetParam().maximised));
  const int casino = game.Start("wait BEGINPLAYANSWER\nframes 50\nshot own.png\nframes 1000\n",
                                {{"CASINO_SEED", "5"}, {"SDL_AUDIODRIVER", "dummy"}},
                                /*windowed=*/true);
  ASSERT_GT(casino, 0);
  // The game's own picture of its window, then the X server's of the screen.
  const bool shot = WaitUntil(20000, [&] { return platform::FileExists(game.Path("own.png")); });
  Sleep(100);

  platform::testing::XWindowPlace place;
  std::string error;
  const bool found =
      platform::testing::FindXWindow(server.Display(), table.program, table.title, &place, &error);
  const Scene screen = GrabArtifact(std::string("small_screen_") + table.program +
                                    (GetParam().maximised ? "_maximised" : "_normal") + ".png");
  EndWindowedRun(casino, table.title);

  ASSERT_TRUE(shot) << game.Record();
  ASSERT_TRUE(found) << error;
  EXPECT_EQ(place.x, 0);
  EXPECT_EQ(place.y, 0);
  EXPECT_EQ(place.width, 640);
  EXPECT_EQ(place.height, 480);
  const Scene own = game.Shot("own.png");
  ASSERT_EQ(own.width, 640) << "the window's client area";
  ASSERT_EQ(own.height, 480) << "the window's client area";
  ASSERT_EQ(screen.width, 640);
  ASSERT_EQ(screen.height, 480);
  // The screen shows the window's picture whole from the corner; what moved
  // in between (a lit title, a scroller) is a small part of it.
  int same = 0;
  for (size_t i = 0; i + 2 < own.rgb.size(); i += 3) {
    same += own.rgb[i] == screen.rgb[i] && own.rgb[i + 1] == screen.rgb[i + 1] &&
            own.rgb[i + 2] == screen.rgb[i + 2];
  }
  EXPECT_GT(same, 640 * 480 * 8 / 10) << "the screen does not show the window's picture";
  if (table.tablePicture) {
    const sheet_layout::Point at = game.FindTable(screen);
    EXPECT_EQ(at.x, 0) << "the table picture is not at the screen's corner";
    EXPECT_EQ(at.y, 0) << "the table picture is not at the screen's corner";
  }
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Table& table : kTables) {
    for (bool maximised : {true, false}) cases.push_back({table, maximised});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Tables, SmallScreen, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.table.program) +
                                  (info.param.maximised ? "_Maximised" : "_Normal");
                         });

// The options dialog drawn over the table: the player ticks a box and
// presses Escape, which cancels the dialog; the second time Return accepts
// it. Then a whole round is played. The shared options file the quit writes
// holds the second change only (midi music off): had Escape accepted the
// dialog, the two changes would have undone each other.
TEST(SmallScreenDialog, EscapeCancelsTheOptionsDialogAndTheGamePlaysOn) {
  const XServer& server = XServer::Small();
  if (!server.Error().empty()) GTEST_SKIP() << server.Error();
  namespace layout = caribbean_poker_layout;
  const auto press = [](int id) {
    return ScriptStepAtCentre("click", layout::FindButton(id)->scene);
  };
  constexpr int kOptions = 2, kBet25 = 6, kDeal = 9, kBet = 11, kNewGame = 14;

  GameTree game({"caribbean_poker", layout::kSheetFile, layout::kTransparentPoint, 30000});
  game.Tree().WriteFile(game.Path("run/Casino.cfg"), CasinoCfg(true));
  const std::string script =
      "wait BEGINPLAYANSWER\nframes 30\n" + press(kOptions) + "frames 50\nkey m\nkey escape\n" +
      "frames 50\n" + press(kOptions) + "frames 50\nkey m\nkey return\nframes 50\n" +
      press(kBet25) + press(kDeal) + "wait FIRSTDEALANSWER\nframes 350\n" + press(kBet) +
      "wait PLAYERBETANSWER\nframes 350\n" + press(kNewGame) +
      "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 20\nclose\nwait CLIENTEXITANSWER\n";
  const int casino = game.Start(script, {{"CASINO_SEED", "60"}, {"SDL_AUDIODRIVER", "dummy"}},
                                /*windowed=*/true);
  ASSERT_GT(casino, 0);
  const int exit = WaitForExit(casino, 50000);
  EndWindowedRun(casino, "Caribbean Poker");

  const std::string record = game.Record();
  ASSERT_EQ(exit, 0) << record;
  EXPECT_EQ(Occurrences(record, "dialog\tCaribbean Poker Configuration"), 2) << record;
  EXPECT_EQ(game.ReadFile(game.Path("run/Casino.cfg")), std::string("\1\0\1\0\1\0\0\0\0\0", 10))
      << "Escape cancelled the first dialog, Return accepted the second";
  EXPECT_GE(game.TakenCount("ENDPLAYANSWER"), 1) << "a round was played after the dialogs";
  EXPECT_EQ(game.TakenCount("CLIENTEXITANSWER"), 1) << "the game quit in order when asked";
}

}  // namespace
