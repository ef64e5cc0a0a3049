// Caribbean Poker in a real window under a private X server: the table with
// the ante laid, in the middle of the deal, and after the settlement, seen
// through the X server's own screenshot and kept with the test run's
// artifacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "games/caribbean_poker/caribbean_poker_client.h"
#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/artifact_shot.h"
#include "tests/e2e/caribbean_poker_e2e_support.h"
#include "tests/e2e/sheet_picture.h"

namespace {

using namespace caribbean_e2e;
using namespace caribbean_poker;
namespace layout = caribbean_poker_layout;

TEST(CaribbeanRealWindow, TheTableWithTheAnteInTheDealAndAfterTheSettlement) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  CaribbeanTree tree;
  // A normal window, so the scene fills its client area from the corner;
  // animations on, no sound.
  tree.Tree().WriteFile(tree.Tree().Path("run/Casino.cfg"),
                        std::string("\0\0\1\0\0\0\0\0\0\0", 10));
  tree.Tree().WriteFile(tree.GameFile("Cpoker.cfg"), std::string("\0\0\1\0", 4));
  const std::string script = "wait BEGINPLAYANSWER\nframes 25\n" + Click(6) + "frames 150\n" +
                             Click(kDealButton) + "wait FIRSTDEALANSWER\nframes 300\n" +
                             Click(kBetButton) + "wait PLAYERBETANSWER\nframes 250\n" +
                             Click(kNewGameButton) +
                             "wait BEGINPLAYANSWER\nframes 250\nclose\n"
                             "wait CLIENTEXITANSWER\n";
  const int casino = tree.Tree().StartCasino(
      script, {{"CASINO_SEED", "60"}, {"SDL_AUDIODRIVER", "dummy"}}, /*windowed=*/true, kGame);
  ASSERT_GT(casino, 0);

  const SheetPicture& sheet = tree.Picture();
  ASSERT_TRUE(sheet.Loaded());
  // The $25 chip on the ante.
  const auto anteChip = [&](const Scene& table) {
    return sheet.SpriteShareNear(table, layout::ChipLit(2), layout::kAntePile.x,
                                 layout::kAntePile.y, 1);
  };
  // After the settlement the cards and the piles are gone.
  const layout::Rect pile = layout::PileArea(layout::kAntePile);
  const auto cleared = [&](const Scene& table) {
    for (const layout::Point& slot : layout::kCardSlots) {
      if (sheet.TableShare(table, slot.x + 2, slot.y + 2, 49, 69) <= 0.95) return false;
    }
    return sheet.TableShare(table, pile.x, pile.y, pile.w, pile.h) > 0.95;
  };

  ASSERT_TRUE(WaitUntil(20000, [&] { return tree.TakenCount("BEGINPLAYANSWER") >= 1; }));
  // Shots until the chip has landed and the frame is presented.
  sheet_layout::Point at{-1, -1};
  const Scene ante = GrabArtifactUntil("caribbean_poker_ante.png", 10000, [&](const Scene& s) {
    at = sheet.FindTable(s);
    return at.x >= 0 && anteChip(CutScene(s, at)) > 0.9;
  });
  ASSERT_TRUE(WaitUntil(20000, [&] { return tree.TakenCount("FIRSTDEALANSWER") >= 1; }));
  // In the deal: the player's first card face up at its slot (its left edge,
  // which the next card leaves bare), the dealer's up card not yet dealt.
  // Shots from the answer on until the first card is down.
  const std::string first = LastTag(tree.Traffic(), kDown, "FIRSTDEALANSWER", "FIRSTCARDS");
  const layout::Rect face = layout::CardFace(std::atoi(first.c_str()));
  const layout::Point slot0 = layout::kCardSlots[0];
  const auto firstCardDown = [&](const Scene& table) {
    return sheet.SpriteShare(table, {face.x, face.y + 12, 18, 60}, slot0.x, slot0.y + 12);
  };
  const Scene deal = GrabArtifactUntil("caribbean_poker_deal.png", 5000, [&](const Scene& s) {
    return at.x >= 0 && firstCardDown(CutScene(s, at)) > 0.9;
  });
  ASSERT_TRUE(WaitUntil(30000, [&] { return tree.TakenCount("BEGINPLAYANSWER") >= 2; }));
  const Scene settled =
      GrabArtifactUntil("caribbean_poker_settled.png", 10000,
                        [&](const Scene& s) { return at.x >= 0 && cleared(CutScene(s, at)); });
  EXPECT_EQ(WaitForExit(casino, 30000), 0);

  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  const Scene withAnte = CutScene(ante, at);
  const Scene dealing = CutScene(deal, at);
  const Scene after = CutScene(settled, at);

  EXPECT_GT(anteChip(withAnte), 0.9);
  EXPECT_GT(firstCardDown(dealing), 0.9);
  const layout::Point slot9 = layout::kCardSlots[9];
  EXPECT_GT(sheet.TableShare(dealing, slot9.x + 4, slot9.y + 4, 45, 65), 0.95);
  for (const layout::Point& slot : layout::kCardSlots) {
    EXPECT_GT(sheet.TableShare(after, slot.x + 2, slot.y + 2, 49, 69), 0.95);
  }
  EXPECT_GT(sheet.TableShare(after, pile.x, pile.y, pile.w, pile.h), 0.95);
}

}  // namespace
