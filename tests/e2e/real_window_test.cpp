// The real programs on the window backend under a private X server: the
// configuration dialog and a message box drawn over the test table, seen
// through the X server's own screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/artifact_shot.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/sheet_picture.h"
#include "tests/test_game/test_game_layout.h"

namespace {

// Pixels of exactly this colour.
int Count(const Scene& screen, uint8_t r, uint8_t g, uint8_t b) {
  int n = 0;
  const std::vector<uint8_t>& rgb = screen.rgb;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    n += rgb[i] == r && rgb[i + 1] == g && rgb[i + 2] == b;
  }
  return n;
}

// Pixels of the table's felt: clearly green.
int Felt(const Scene& screen) {
  int n = 0;
  const std::vector<uint8_t>& rgb = screen.rgb;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    n += rgb[i + 1] > rgb[i] + 30 && rgb[i + 1] > rgb[i + 2] + 30;
  }
  return n;
}

// Starts the test game in a window, lets the script open something over the
// table, and takes the X server's screenshot until it shows what is wanted
// (or 15 s have passed): the last shot.
template <typename Wanted>
Scene ShotOver(const std::string& opener, const std::string& artifact, const std::string& wallet,
               Wanted wanted, const std::string& game = "test_game",
               const char* windowClass = "CasinoTestGame") {
  Scene screen;
  const auto& server = platform::testing::XServer::Get();
  EXPECT_TRUE(server.Error().empty()) << server.Error();
  if (!server.Error().empty()) return screen;

  RunTree tree;
  if (!wallet.empty()) tree.WriteFile(tree.Wallet(), wallet);
  const std::string script = "wait BEGINPLAYANSWER\nframes 25\n" + opener + "\nframes 600\n";
  const int casino =
      tree.StartCasino(script, {{"TEST_GAME_ROUNDS", "0"}, {"SDL_AUDIODRIVER", "dummy"}},
                       /*windowed=*/true, game);
  EXPECT_GT(casino, 0);
  if (casino <= 0) return screen;
  EXPECT_TRUE(WaitUntil(15000, [&] {
    for (const TrafficLine& line : tree.ReadTraffic()) {
      if (line.taken && line.command == "BEGINPLAYANSWER") return true;
    }
    return false;
  }));
  screen = GrabArtifactUntil(artifact, 15000, wanted);

  const HWND window = FindWindow(windowClass, nullptr);
  platform::KillProcess(casino);
  WaitForExit(casino, 5000);
  if (window) platform::KillProcess(static_cast<int>(GetWindowProcessId(window)));
  return screen;
}

constexpr uint8_t kTitleBar[3] = {10, 36, 106};  // the drawn title bar of boxes and dialogs

// A dialog or a box over the table: the felt around it and its title bar.
bool OverTheTable(const Scene& screen) {
  return Felt(screen) > 100000 && Count(screen, kTitleBar[0], kTitleBar[1], kTitleBar[2]) > 2000;
}

TEST(RealWindow, TheConfigurationDialogIsDrawnOverTheTable) {
  const Scene screen = ShotOver("key O", "test_game_dialog.png", "", OverTheTable);
  EXPECT_GT(Felt(screen), 100000);
  EXPECT_GT(Count(screen, kTitleBar[0], kTitleBar[1], kTitleBar[2]), 2000);
}

TEST(RealWindow, AMessageBoxIsDrawnOverTheTable) {
  // An offline player gets the note before the help opens: a box over the table.
  const Scene screen = ShotOver("key F1", "test_game_box.png",
                                "name=Player\nstatus=OFFLINE\nbalance=3000.00\n", OverTheTable);
  EXPECT_GT(Felt(screen), 100000);
  EXPECT_GT(Count(screen, kTitleBar[0], kTitleBar[1], kTitleBar[2]), 2000);
}

// The test game on the idle-sleep frame reads its scrambled sheet
// with the scrambled-only reader and deals a card drawn by the card tables'
// art kit onto the table.
TEST(RealWindow, TheIdleSleepTestGameDealsACardFromTheCardKit) {
  namespace layout = test_game_layout;
  const SheetPicture sheet(std::string(CASINO_RUN_TREE_DIR) + "/games/test_game/res/Data.dat",
                           layout::kTransparentPoint);
  ASSERT_TRUE(sheet.Loaded());
  // The best match of the kit's card faces where the test game deals its card.
  const auto dealtCard = [&](const Scene& shot) {
    const sheet_layout::Point at = sheet.FindTable(shot);
    if (at.x < 0) return 0.0;
    const Scene table = CutScene(shot, at);
    double best = 0;
    for (const auto& card : layout::kCardFaces) {
      best =
          std::max(best, sheet.SpriteShare(table, card.src, layout::kCardAt.x, layout::kCardAt.y));
    }
    return best;
  };
  const Scene shot = ShotOver(
      "frames 1", "test_game_idle_sleep_card.png", "",
      [&](const Scene& s) { return dealtCard(s) > 0.9; }, "test_game_idle_sleep",
      "CasinoTestGameIdleSleep");
  ASSERT_GE(sheet.FindTable(shot).x, 0) << "the table is not on the screen";
  EXPECT_GT(dealtCard(shot), 0.9) << "no card of the kit lies where the test game deals it";
}

}  // namespace
