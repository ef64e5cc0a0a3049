// Black Jack in a real window under a private X server: the table with the
// bet laid, the deal in flight, and the settled round, seen through the X
// server's own screenshot and kept with the test run's artifacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "games/black_jack/black_jack_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/artifact_shot.h"
#include "tests/e2e/black_jack_e2e_support.h"
#include "tests/e2e/sheet_picture.h"

namespace {

using namespace black_jack_e2e;

namespace L = black_jack_layout;

// The share of a text's glyphs, in the table's bitmap font, that the scene
// shows written from (x, y): 1 when it reads exactly so.
double TextShare(const SheetPicture& sheet, const Scene& scene, const std::string& text, int x,
                 int y) {
  const auto& font = L::kFontTable;
  double least = 1;
  for (const char c : text) {
    const int g = c - sheet_layout::kFontTableFirstChar;
    const int width = font[4 + 3 * g];
    least = std::min(
        least, sheet.SpriteShare(scene, {font[2 + 3 * g], font[3 + 3 * g], width, font[0]}, x, y));
    x += width + 1;
  }
  return least;
}

TEST(BlackJackRealWindow, TheBetTheDealInFlightAndTheSettledRound) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  BlackJackTree bj;
  // A normal window (the scene at its client area's corner) and no voice
  // call-outs, which would hold the frames while they sound.
  bj.Tree().WriteFile(bj.GameFile("../../Casino.cfg"), std::string("\0\0\1\0\1\0\0\0\0\0", 10));
  bj.Tree().WriteFile(bj.GameFile("BJack.cfg"), std::string("\0\0\1\0", 4));
  // Seed 8: 9 8 stands against J 6, the dealer draws a jack and busts.
  const std::string script = "wait BEGINPLAYANSWER\nframes 25\n" + Press(5) + Press(5) +
                             "frames 100\n" + Press(13) + "wait INSURANCEANSWER\nframes 100\n" +
                             Key("S") + "wait WANTDEALERCARDSANSWER\nframes 600\n";
  const int casino = bj.Start(script, {{"CASINO_SEED", "8"}, {"SDL_AUDIODRIVER", "dummy"}}, true);
  ASSERT_GT(casino, 0);

  const SheetPicture& sheet = bj.Picture();
  ASSERT_TRUE(sheet.Loaded());
  // Two $5 chips in the betting circle before the deal.
  const L::Point spot = L::kSingleSpots.stake1;
  const auto chipsLaid = [&](const Scene& table) {
    return sheet.SpriteShareNear(table, card_sheet::ChipLit(1), spot.x, spot.y - 4, 1);
  };
  // The dealer's third card (the jack of hearts) and the player's second
  // (the eight of hearts) lie at their places; the stake went back to the
  // player with the win.
  const auto card = [&](int suit, int value) {
    const L::Point p = L::kCardSheetTable[13 * suit + value];
    return L::Rect{p.x, p.y, L::kCardWidth, L::kCardHeight};
  };
  const auto dealerJack = [&](const Scene& table) {
    return sheet.SpriteShare(table, card(HEART, 11), L::DealerCard(2).x, L::DealerCard(2).y);
  };
  const auto playerEight = [&](const Scene& table) {
    return sheet.SpriteShare(table, card(HEART, 8), L::SingleCard(1).x, L::SingleCard(1).y);
  };

  ASSERT_TRUE(WaitUntil(20000, [&] { return bj.TakenCount("BEGINPLAYANSWER") >= 1; }));
  // Shots until the chips are laid and the frame is presented.
  L::Point at{-1, -1};
  const Scene bet = GrabArtifactUntil("black_jack_bet.png", 10000, [&](const Scene& s) {
    at = sheet.FindTable(s);
    return at.x >= 0 && chipsLaid(CutScene(s, at)) > 0.9;
  });
  ASSERT_TRUE(WaitUntil(20000, [&] { return bj.TakenCount("FIRSTDEALANSWER") >= 1; }));
  Sleep(150);
  const Scene dealing = GrabArtifact("black_jack_dealing.png");
  ASSERT_TRUE(WaitUntil(20000, [&] { return bj.TakenCount("WANTDEALERCARDSANSWER") >= 1; }));
  const Scene settled = GrabArtifactUntil("black_jack_settled.png", 10000, [&](const Scene& s) {
    const Scene t = CutScene(s, at);
    return at.x >= 0 && dealerJack(t) > 0.9 && playerEight(t) > 0.9;
  });
  EndWindowedRun(casino, "Black Jack");

  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  ASSERT_FALSE(dealing.Empty());
  const Scene end = CutScene(settled, at);
  EXPECT_GT(chipsLaid(CutScene(bet, at)), 0.9);
  EXPECT_GT(dealerJack(end), 0.9);
  EXPECT_GT(playerEight(end), 0.9);
}

// A double: the balance shows the money left after the second stake as soon
// as the server took it, before the extra card and the settlement.
TEST(BlackJackRealWindow, TheBalanceAfterADouble) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  BlackJackTree bj;
  bj.Tree().WriteFile(bj.GameFile("../../Casino.cfg"), std::string("\0\0\1\0\1\0\0\0\0\0", 10));
  bj.Tree().WriteFile(bj.GameFile("BJack.cfg"), std::string("\0\0\1\0", 4));
  // Seed 8: 9 8 against J 6, doubled.
  const std::string script = "wait BEGINPLAYANSWER\nframes 25\n" + Press(5) + Press(5) +
                             "frames 100\n" + Press(13) + "wait INSURANCEANSWER\nframes 100\n" +
                             Key("U") + "wait DOUBLEANSWER\nframes 600\n";
  const int casino = bj.Start(script, {{"CASINO_SEED", "8"}, {"SDL_AUDIODRIVER", "dummy"}}, true);
  ASSERT_GT(casino, 0);

  ASSERT_TRUE(WaitUntil(20000, [&] { return bj.TakenCount("BEGINPLAYANSWER") >= 1; }));
  const SheetPicture& sheet = bj.Picture();
  ASSERT_TRUE(sheet.Loaded());
  // Shots until the table shows (a loaded machine presents it later).
  L::Point at{-1, -1};
  WaitUntil(10000, [&] {
    at = sheet.FindTable(GrabArtifact("black_jack_before_double.png"));
    return at.x >= 0;
  });
  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  ASSERT_TRUE(WaitUntil(30000, [&] { return bj.TakenCount("DOUBLEANSWER") >= 1; }));
  const std::string left = LastTag(bj.Traffic(), "DOUBLEANSWER", "MONEYLEFT");
  ASSERT_FALSE(left.empty());
  char shown[32];
  std::snprintf(shown, sizeof shown, "$%.2f", std::stod(left));
  // Screenshots until the balance reads so; one counts only when the dealer's
  // cards (after which the settlement shows the balance anyway) were not
  // asked for yet.
  int early = 0;
  bool read = false;
  for (int i = 0; i < 40 && !read; ++i) {
    // Asked before the shot starts: the settlement cannot be in this shot.
    if (bj.TakenCount("WANTDEALERCARDSANSWER") > 0) break;
    const Scene doubled = GrabArtifact("black_jack_doubled.png");
    ++early;
    read = TextShare(sheet, CutScene(doubled, at), shown, 18, 442) > 0.95;
    if (!read) Sleep(50);
  }
  ASSERT_TRUE(WaitUntil(20000, [&] { return bj.TakenCount("WANTDEALERCARDSANSWER") >= 1; }));
  Sleep(3000);
  GrabArtifact("black_jack_doubled_settled.png");
  EndWindowedRun(casino, "Black Jack");
  if (early == 0) GTEST_SKIP() << "the dealer's cards were asked for before a screenshot";
#if defined(__SANITIZE_ADDRESS__)
  // Under the sanitizers a screenshot takes longer than the balance stands
  // before the dealer's cards are asked for; the table view's tests hold the
  // redraw itself.
  if (!read) GTEST_SKIP() << "no screenshot fell between the redraw and the dealer's cards";
#endif
  EXPECT_TRUE(read) << "the balance did not show " << shown << " before the settlement";
}

}  // namespace
