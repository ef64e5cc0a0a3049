// The table animations played end to end: one crowded come-out round with
// animations on and off gives the same traffic, balance and table; and in a
// real window under a private X server the dice are caught in flight and
// the chips in the middle of their settlement, the shots kept with the test
// run's artifacts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "games/craps/craps_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/craps_e2e_support.h"

namespace {

namespace layout = craps_layout;

// A come-out seven (3-4): the Passline, Any 7, the six Place Loose and the
// six Lay bets win, the Field and the Big 6 lose, the Place 6 (off on the
// come-out) stands and goes back to the player when he leaves.
constexpr const char* kComeOutSeven = "2";
constexpr int kField = 32, kBig6 = 30, kPlaceWin6 = 35, kAny7 = 57, kLay4 = 51, kPlaceLoose4 = 39;
// clang-format off
const std::vector<int> kBets = {0,         kField,    kBig6,     kAny7,     kPlaceWin6, kLay4,
                                kLay4 + 1, kLay4 + 2, kLay4 + 3, kLay4 + 4, kLay4 + 5,
                                kPlaceLoose4,     kPlaceLoose4 + 1, kPlaceLoose4 + 2,
                                kPlaceLoose4 + 3, kPlaceLoose4 + 4, kPlaceLoose4 + 5};
// clang-format on

// Where the bottom chip of the winnings pile's first stack lies.
constexpr layout::Rect kPileBottomChip{410 - 10, 427 - 8, 22, 16};

// A $5 chip on each bet: a bet spot's button is centred on its chip spot.
std::string PlaceBets() {
  std::string steps;
  for (int bet : kBets) {
    const layout::Point at = layout::kChipSpot[bet];
    steps += "click " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
  }
  return steps;
}

// Maximised or not, animations, sound effects, no music.
std::string CasinoCfg(bool maximised, bool animations) {
  return std::string{
      static_cast<char>(maximised), 0, static_cast<char>(animations), 0, 1, 0, 0, 0, 0, 0};
}
// No voice call-outs (they hold the frames while they sound), no working
// bets, the scroller and the markers.
const std::string kQuietCraps("\0\0\0\0\0\0\0\0\0\0\1\0\1\0", 14);

// Is a bet's stack a lone $5 chip (or, with a marker, topped by it)?
bool ChipOnSpot(const CrapsTree& craps, const Scene& scene, int bet,
                const layout::Rect& top = layout::kChipPiece[1]) {
  const layout::Point spot = layout::kChipSpot[bet];
  const bool marker = top.x != layout::kChipPiece[1].x || top.y != layout::kChipPiece[1].y;
  // The pieces' jitter: the bottom one 1 to the right, the next one not.
  const int x = marker ? spot.x - 11 : spot.x - 10, y = marker ? spot.y - 11 : spot.y - 8;
  return craps.SpriteShare(scene, top.x, top.y, top.w, top.h, x, y) > 0.9;
}
bool SpotBare(const CrapsTree& craps, const Scene& scene, int bet) {
  const layout::Point spot = layout::kChipSpot[bet];
  return craps.TableShare(scene, spot.x - 11, spot.y - 8, 22, 16) > 0.99;
}
bool BigDieShown(const CrapsTree& craps, const Scene& scene, int die, int value) {
  const layout::Rect& face = layout::kBigDie[value - 1];
  const layout::Point at = layout::kBigDieAt[die];
  return craps.SpriteShare(scene, face.x, face.y, face.w, face.h, at.x, at.y) > 0.9;
}

// Where a sprite shows whole (80 % of its pixels, key colour left out) with
// its corner inside the area, or {-1, -1}. A few of its pixels are tried
// first at every place, the whole sprite only where they all match.
layout::Point FindSprite(const CrapsTree& craps, const Scene& scene, const layout::Rect& sprite,
                         const layout::Rect& area) {
  const Rgb key = craps.SheetColour(layout::kTransparentPoint.x, layout::kTransparentPoint.y);
  std::vector<std::pair<layout::Point, Rgb>> probe;
  for (int k = 0; k < sprite.w * sprite.h && probe.size() < 8; k += 37) {
    const layout::Point p{k % sprite.w, k / sprite.w};
    const Rgb c = craps.SheetColour(sprite.x + p.x, sprite.y + p.y);
    if (!(c == key)) probe.push_back({p, c});
  }
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      bool match = true;
      for (const auto& [p, c] : probe) {
        if (!(scene.At(x + p.x, y + p.y) == c)) {
          match = false;
          break;
        }
      }
      if (match && craps.SpriteShare(scene, sprite.x, sprite.y, sprite.w, sprite.h, x, y) > 0.8) {
        return {x, y};
      }
    }
  }
  return {-1, -1};
}

struct Played {
  std::vector<std::string> traffic;  // direction, taken and text of each line
  std::string balance;
  Scene settled;
  std::vector<layout::Point> restingDice;  // with animations on
};

Played PlayRound(bool animations) {
  CrapsTree craps;
  craps.Tree().WriteFile(craps.Path("run/Casino.cfg"), CasinoCfg(true, animations));
  const std::string script = "wait BEGINPLAYANSWER\nframes 5\n" + PlaceBets() +
                             "frames 3\nkey r\nwait BETDATA\nwait BEGINPLAYANSWER 40000\n"
                             "frames 5\nshot settled.png\nclose\nwait CLIENTEXITANSWER\n";
  Played played;
  EXPECT_EQ(
      craps.Run(script, {{"CASINO_HEADLESS_SCREEN", "640x480"}, {"CASINO_SEED", kComeOutSeven}},
                60000),
      0)
      << craps.Record();
  for (const TrafficLine& line : craps.Traffic()) {
    played.traffic.push_back(line.direction + (line.taken ? " taken " : " refused ") + line.text);
  }
  played.balance = WalletBalance(craps.ReadFile(craps.Tree().Wallet()));
  played.settled = craps.Shot("settled.png");

  // What lies outside the dice's landing area: the Place 6 stands, the puck
  // is at home, the big dice show the roll.
  const Scene& scene = played.settled;
  EXPECT_TRUE(ChipOnSpot(craps, scene, kPlaceWin6, layout::kOffMarker)) << "off on the come-out";
  EXPECT_TRUE(BigDieShown(craps, scene, 0, 3));
  EXPECT_TRUE(BigDieShown(craps, scene, 1, 4));
  const layout::Rect& off = layout::kPuckOff;
  EXPECT_GT(craps.SpriteShare(scene, off.x, off.y, off.w, off.h, layout::kPuckBox[0].x,
                              layout::kPuckBox[0].y),
            0.9);
  if (animations) {
    // The thrown dice rest at the upper left, their faces 3 and 4.
    for (int value : {3, 4}) {
      played.restingDice.push_back(
          FindSprite(craps, scene, layout::kRestingDie[value - 1], {0, 50, 260, 300}));
      EXPECT_GE(played.restingDice.back().x, 0) << "the resting " << value;
    }
  } else {
    // The decided bets have left their spots.
    for (int bet : kBets) EXPECT_EQ(SpotBare(craps, scene, bet), bet != kPlaceWin6) << bet;
  }
  return played;
}

// Whether a scene pixel may differ between the two runs: under the dice the
// animated throw leaves on the table (face and shadow), in the scroller's
// text and in the latency meter, which follow the clock.
bool MayDiffer(const std::vector<layout::Point>& dice, int x, int y) {
  auto in = [&](const layout::Rect& r) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
  };
  for (const layout::Point& d : dice) {
    if (in({d.x - 5, d.y, 30, 37})) return true;
  }
  return in(layout::kScrollerPanel) || in(layout::kMeterArea);
}

TEST(CrapsAnimationEndToEnd, ARoundPlaysAlikeWithAnimationsOnAndOff) {
  const Played off = PlayRound(false);
  const Played on = PlayRound(true);
  EXPECT_EQ(on.traffic, off.traffic);
  EXPECT_FALSE(on.traffic.empty());
  EXPECT_EQ(on.balance, off.balance);
  EXPECT_EQ(on.balance, "balance=3052.20");
  ASSERT_FALSE(on.settled.Empty());
  ASSERT_FALSE(off.settled.Empty());
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      differing +=
          !(on.settled.At(x, y) == off.settled.At(x, y)) && !MayDiffer(on.restingDice, x, y);
    }
  }
  EXPECT_EQ(differing, 0) << "the tables differ beyond the resting dice";
}

// ---- In a real window ---------------------------------------------------------

// Takes shots of the table until one shows what is wanted or the time is up;
std::string Artifact(const std::string& name) {
  platform::MakeDirectories(CASINO_ARTIFACT_DIR);
  return std::string(CASINO_ARTIFACT_DIR) + "/" + name;
}

// A shot of the table on the X screen, kept in the artifacts.
struct Shot {
  std::string path;
  Scene table;
};

// Shots one after another, as fast as the X server gives them, until one
// shows `done` or the time is up. Each is written as "<name>-<n>.png"; the
// checks come afterwards, so that a slow check misses no moment.
template <typename Done>
std::vector<Shot> ShotsUntil(const std::string& name, layout::Point at, DWORD timeoutMs,
                             Done done) {
  std::vector<Shot> shots;
  WaitUntil(timeoutMs, [&] {
    Shot shot{Artifact(name + "-" + std::to_string(shots.size()) + ".png"), {}};
    shot.table = CutScene(GrabXScreen(shot.path), at);
    shots.push_back(shot);
    return done(shots.back().table);
  });
  return shots;
}

// Keeps the first shot that shows what is wanted as "<name>.png" and removes
// the others; that shot's table, empty when none shows it.
template <typename Wanted>
Scene Keep(std::vector<Shot>& shots, const std::string& name, Wanted wanted) {
  Scene kept;
  for (Shot& shot : shots) {
    if (kept.Empty() && wanted(shot.table)) {
      std::filesystem::rename(shot.path, Artifact(name + ".png"));
      kept = shot.table;
    } else {
      std::filesystem::remove(shot.path);
    }
  }
  return kept;
}

TEST(CrapsAnimationRealWindow, TheDiceInFlightAndTheChipsBeingSettled) {
  const auto& server = platform::testing::XServer::Get();
  ASSERT_TRUE(server.Error().empty()) << server.Error();

  CrapsTree craps;
  craps.Tree().WriteFile(craps.Path("run/Casino.cfg"), CasinoCfg(false, true));
  craps.Tree().WriteFile(craps.GameFile("Craps.cfg"), kQuietCraps);
  const std::string script = "wait BEGINPLAYANSWER\nframes 100\n" + PlaceBets() +
                             "frames 25\nkey r\nwait BETDATA\nwait BEGINPLAYANSWER 60000\n"
                             "frames 10\nclose\nwait CLIENTEXITANSWER\n";
  const int casino =
      craps.Start(script, {{"CASINO_SEED", kComeOutSeven}, {"SDL_AUDIODRIVER", "dummy"}},
                  /*windowed=*/true);
  ASSERT_GT(casino, 0);
  // Where the table lies on the screen, found while it is still bare.
  ASSERT_TRUE(WaitUntil(20000, [&] { return craps.TakenCount("BEGINPLAYANSWER") >= 1; }));
  layout::Point at{-1, -1};
  WaitUntil(1500, [&] {
    at = craps.FindTable(GrabXScreen(Artifact("craps_animation_table.png")));
    return at.x >= 0;
  });
  ASSERT_GE(at.x, 0) << "the table is not on the screen";
  ASSERT_TRUE(WaitUntil(30000, [&] { return craps.TakenCount("BETDATA") >= 1; }));

  // In flight: a tumbling die on the table, the big dice not shown yet;
  // nothing is settled during the throw: the Passline stands, no pile.
  std::vector<Shot> throwing = ShotsUntil(
      "craps_mid_throw", at, 8000, [&](const Scene& t) { return BigDieShown(craps, t, 0, 3); });
  // A shot with a die in flight in which the Passline's chip shows whole: a
  // die or its shadow (whose arc runs apart from the die's) may cover it in
  // others. A Passline settled during the throw shows in none.
  const Scene inFlight = Keep(throwing, "craps_mid_throw", [&](const Scene& t) {
    if (!ChipOnSpot(craps, t, 0)) return false;
    for (const layout::Rect& picture : layout::kTumblingDie) {
      if (FindSprite(craps, t, picture, {0, 30, 640 - picture.w, 330}).x >= 0) return true;
    }
    return false;
  });
  ASSERT_FALSE(inFlight.Empty()) << "no shot of the " << throwing.size()
                                 << " shows a die in flight beside the standing Passline";
  EXPECT_FALSE(BigDieShown(craps, inFlight, 0, 3));
  const layout::Rect& pile = kPileBottomChip;
  EXPECT_GT(craps.TableShare(inFlight, pile.x, pile.y, pile.w, pile.h), 0.99);

  // Being settled: the losers are gone, the first winners lie in the pile,
  // the last winner (Any 7) still waits on its spot, the big dice show 3-4.
  auto pileShown = [&](const Scene& t) {
    return craps.TableShare(t, pile.x, pile.y, pile.w, pile.h) < 0.5;
  };
  std::vector<Shot> settling = ShotsUntil("craps_mid_settlement", at, 20000, pileShown);
  const Scene settled = Keep(settling, "craps_mid_settlement", pileShown);
  ASSERT_FALSE(settled.Empty()) << "no winnings pile";
  EXPECT_FALSE(ChipOnSpot(craps, settled, kField));
  EXPECT_FALSE(ChipOnSpot(craps, settled, kBig6));
  EXPECT_TRUE(ChipOnSpot(craps, settled, kAny7)) << "the settlement is under way";
  EXPECT_TRUE(BigDieShown(craps, settled, 0, 3));
  EXPECT_TRUE(BigDieShown(craps, settled, 1, 4));

  EXPECT_EQ(WaitForExit(casino, 60000), 0) << craps.Record();
  EXPECT_EQ(WalletBalance(craps.ReadFile(craps.Tree().Wallet())), "balance=3052.20");
}

}  // namespace
