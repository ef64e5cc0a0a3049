// Pai Gow Poker in a real window under a private X server: the table before
// a round, in the middle of the deal, after the showdown and after the
// settlement, seen through the X server's own screenshot and kept with the
// test run's artifacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/pai_gow_poker/pai_gow_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/artifact_shot.h"
#include "tests/e2e/pai_gow_e2e_support.h"

namespace {

using namespace pai_gow_e2e;
namespace layout = pai_gow_layout;

TEST(PaiGowRealWindow, TheTableBeforeDuringAndAfterARound) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  PaiGowTree game({.animations = true});
  // Seed 10: cards 1 and 2 as the two-card hand win.
  const std::string script =
      "wait BEGINPLAYANSWER\nframes 150\n" + Click(6) + Click(9) +
      "wait FIRSTDEALANSWER\nframes 300\n" + ClickCard(1) + "frames 20\n" + ClickCard(2) +
      "frames 20\n" + Click(10) + "wait PLAYERDONEANSWER\nframes 400\n" + Click(11) +
      "wait BEGINPLAYANSWER\nframes 400\n" + "close\nwait CLIENTEXITANSWER\n";
  const int casino = game.Tree().StartCasino(
      script, {{"CASINO_SEED", "10"}, {"SDL_AUDIODRIVER", "dummy"}}, /*windowed=*/true, kGame);
  ASSERT_GT(casino, 0);

  const SheetPicture& sheet = game.Picture();
  ASSERT_TRUE(sheet.Loaded());
  // Before the round the row is bare; during the deal the first card lies
  // face up at its place; after the showdown the banker's first card of its
  // five-card hand is turned; after the settlement the table is clear again.
  const layout::Rect row{layout::kPlayerCard[0].x, layout::kPlayerCard[0].y, layout::kCardWidth,
                         layout::kCardHeight};
  const auto firstCard = [&](const Scene& table) {
    return sheet.SpriteShare(table, layout::CardFace(4), row.x, row.y);
  };
  const auto bankerTurned = [&](const Scene& table) {
    return sheet.TableShare(table, layout::kDealerHigh[0].x, layout::kDealerHigh[0].y,
                            layout::kCardWidth, layout::kCardHeight);
  };
  // The win's text box stands left of the five-card hand with felt between
  // them: it covers no card.
  const int textY = layout::kWinTextAt.y;
  const auto winText = [&](const Scene& table) {
    return sheet.TableShare(table, layout::kPlayerHigh[0].x - 20, textY, 12, 10);
  };
  const auto feltBeforeHand = [&](const Scene& table) {
    return sheet.TableShare(table, layout::kPlayerHigh[0].x - 3, textY, 3, 10);
  };
  const auto handArea = [&](const Scene& table) {
    return sheet.TableShare(table, layout::kPlayerHigh[0].x, layout::kPlayerHigh[0].y,
                            4 * layout::kFanStep + layout::kCardWidth, layout::kCardHeight);
  };

  ASSERT_TRUE(WaitUntil(20000, [&] { return game.TakenCount("BEGINPLAYANSWER") >= 1; }));
  // Each shot is taken again until its state shows (a loaded machine
  // reaches it later); the checks below then read it.
  sheet_layout::Point at{-1, -1};
  const Scene before = GrabArtifactUntil("pai_gow_before_round.png", 10000, [&](const Scene& s) {
    at = sheet.FindTable(s);
    return at.x >= 0;
  });
  ASSERT_TRUE(WaitUntil(20000, [&] { return game.TakenCount("FIRSTDEALANSWER") >= 1; }));
  const Scene dealing = GrabArtifactUntil("pai_gow_dealing.png", 10000, [&](const Scene& s) {
    return at.x >= 0 && firstCard(CutScene(s, at)) > 0.95;
  });
  ASSERT_TRUE(WaitUntil(30000, [&] { return game.TakenCount("PLAYERDONEANSWER") >= 1; }));
  const Scene shown = GrabArtifactUntil("pai_gow_showdown.png", 10000, [&](const Scene& s) {
    const Scene t = CutScene(s, at);
    return at.x >= 0 && bankerTurned(t) < 0.5 && winText(t) < 0.5 && feltBeforeHand(t) > 0.99;
  });
  ASSERT_TRUE(WaitUntil(30000, [&] { return game.TakenCount("BEGINPLAYANSWER") >= 2; }));
  const Scene settled = GrabArtifactUntil("pai_gow_settled.png", 10000, [&](const Scene& s) {
    return at.x >= 0 && handArea(CutScene(s, at)) > 0.99;
  });
  EXPECT_EQ(WaitForExit(casino, 30000), 0);
  EXPECT_EQ(game.Wallet(), "3023.75");

  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  EXPECT_GT(sheet.TableShare(CutScene(before, at), row.x, row.y, row.w, row.h), 0.99);
  EXPECT_GT(firstCard(CutScene(dealing, at)), 0.95);
  const Scene showdown = CutScene(shown, at);
  EXPECT_LT(bankerTurned(showdown), 0.5);
  EXPECT_LT(winText(showdown), 0.5) << "no win text";
  EXPECT_GT(feltBeforeHand(showdown), 0.99) << "the win text reaches the five-card hand";
  EXPECT_GT(handArea(CutScene(settled, at)), 0.99);
}

}  // namespace
