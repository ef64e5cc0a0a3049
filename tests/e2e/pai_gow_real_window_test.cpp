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

  ASSERT_TRUE(WaitUntil(20000, [&] { return game.TakenCount("BEGINPLAYANSWER") >= 1; }));
  Sleep(1000);
  const Scene before = GrabArtifact("pai_gow_before_round.png");
  ASSERT_TRUE(WaitUntil(20000, [&] { return game.TakenCount("FIRSTDEALANSWER") >= 1; }));
  Sleep(1200);  // the deal takes some three seconds
  const Scene dealing = GrabArtifact("pai_gow_dealing.png");
  ASSERT_TRUE(WaitUntil(30000, [&] { return game.TakenCount("PLAYERDONEANSWER") >= 1; }));
  Sleep(4000);
  const Scene shown = GrabArtifact("pai_gow_showdown.png");
  ASSERT_TRUE(WaitUntil(30000, [&] { return game.TakenCount("BEGINPLAYANSWER") >= 2; }));
  Sleep(2000);
  const Scene settled = GrabArtifact("pai_gow_settled.png");
  EXPECT_EQ(WaitForExit(casino, 30000), 0);
  EXPECT_EQ(game.Wallet(), "3023.75");

  const SheetPicture& sheet = game.Picture();
  ASSERT_TRUE(sheet.Loaded());
  const sheet_layout::Point at = sheet.FindTable(before);
  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  // Before the round the row is bare; during the deal the first card lies
  // face up at its place; after the showdown the banker's first card of its
  // five-card hand is turned; after the settlement the table is clear again.
  const layout::Rect row{layout::kPlayerCard[0].x, layout::kPlayerCard[0].y, layout::kCardWidth,
                         layout::kCardHeight};
  EXPECT_GT(sheet.TableShare(CutScene(before, at), row.x, row.y, row.w, row.h), 0.99);
  EXPECT_GT(sheet.SpriteShare(CutScene(dealing, at), layout::CardFace(4), row.x, row.y), 0.95);
  EXPECT_LT(sheet.TableShare(CutScene(shown, at), layout::kDealerHigh[0].x,
                             layout::kDealerHigh[0].y, layout::kCardWidth, layout::kCardHeight),
            0.5);
  // The win's text box stands left of the five-card hand with felt between
  // them: it covers no card.
  const Scene showdown = CutScene(shown, at);
  const int textY = layout::kWinTextAt.y;
  EXPECT_LT(sheet.TableShare(showdown, layout::kPlayerHigh[0].x - 20, textY, 12, 10), 0.5)
      << "no win text";
  EXPECT_GT(sheet.TableShare(showdown, layout::kPlayerHigh[0].x - 3, textY, 3, 10), 0.99)
      << "the win text reaches the five-card hand";
  EXPECT_GT(
      sheet.TableShare(CutScene(settled, at), layout::kPlayerHigh[0].x, layout::kPlayerHigh[0].y,
                       4 * layout::kFanStep + layout::kCardWidth, layout::kCardHeight),
      0.99);
}

}  // namespace
