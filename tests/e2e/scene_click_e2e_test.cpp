// A game started maximised on a 1024x768 screen draws its 640x480 scene in
// the middle of a larger client area. The script's clicks, given at scene
// points, still press the buttons there, and its screenshot is of the scene.
#include <gtest/gtest.h>

#include <string>

#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/game_tree.h"

namespace {

using platform::testing::XServer;

TEST(SceneClick, ClicksAtScenePointsPressButtonsAndTheShotIsTheScene) {
  const XServer& server = XServer::Get();
  if (!server.Error().empty()) GTEST_SKIP() << server.Error();
  namespace layout = caribbean_poker_layout;
  const auto press = [](int id) {
    return ScriptStepAtCentre("click", layout::FindButton(id)->scene);
  };
  constexpr int kBet25 = 6, kDeal = 9;

  GameTree game({"caribbean_poker", layout::kSheetFile, layout::kTransparentPoint, 30000});
  // Start maximised, the rest as a new player's.
  game.Tree().WriteFile(game.Path("run/Casino.cfg"), std::string("\1\0\1\0\1\0\1\0\0\0", 10));
  const std::string script = "wait BEGINPLAYANSWER\nframes 30\nshot own.png\n" + press(kBet25) +
                             press(kDeal) + "wait FIRSTDEALANSWER\nframes 1000\n";
  const int casino = game.Start(script, {{"CASINO_SEED", "60"}, {"SDL_AUDIODRIVER", "dummy"}},
                                /*windowed=*/true);
  ASSERT_GT(casino, 0);
  const bool dealt = WaitUntil(30000, [&] { return game.TakenCount("FIRSTDEALANSWER") >= 1; });
  EndWindowedRun(casino, "Caribbean Poker");

  EXPECT_TRUE(dealt) << "the bet and deal clicks did not press their buttons\n" << game.Record();
  const Scene own = game.Shot("own.png");
  ASSERT_EQ(own.width, 640) << "the shot is of the scene";
  ASSERT_EQ(own.height, 480) << "the shot is of the scene";
  const sheet_layout::Point at = game.FindTable(own);
  EXPECT_EQ(at.x, 0) << "the shot does not begin at the scene's corner";
  EXPECT_EQ(at.y, 0) << "the shot does not begin at the scene's corner";
}

}  // namespace
