// A Baccarat round killed and restored through the real casino on the
// headless backend: the second round's stakes are laid again with Space, and
// the scripted player kills the game after the deal request or in the
// settlement; casino saves the round and starts the game again; the game
// replays the round and plays on. Each restored run ends as the same round
// uninterrupted: the same stakes on the same areas, the same cards, the same
// balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "games/baccarat/baccarat_client.h"
#include "games/baccarat/baccarat_layout.h"
#include "tests/e2e/sheet_picture.h"
#include "tests/e2e/baccarat_e2e_support.h"

namespace {

using namespace baccarat_e2e;
using namespace baccarat;

constexpr const char* kSeed = "3";

struct Kill {
  const char* what;
  const char* afterDeal;     // after the second round's Deal press
  const char* afterNewGame;  // after its New game press
};

// Round one: $25 on Player, $5 on Banker and on Tie. Round two: Space lays
// them again, then Deal. The second New game press, long after the first,
// finds the next round's betting (where it does nothing) unless a kill lost
// the first.
std::string Script(const Kill& kill) {
  return "wait BEGINPLAYANSWER\nframes 10\n" + Press(6) + Press(kPlayerAreaButton) + Press(5) +
         Press(kBankerAreaButton) + Press(kTieAreaButton) + Press(kDealButton) +
         "wait DEALANSWER\nframes 250\n" + Press(kNewGameButton) + "wait ENDPLAYANSWER\n" +
         "wait BEGINPLAYANSWER\nframes 10\nkey SPACE\nframes 2\n" + Press(kDealButton) +
         kill.afterDeal + "wait DEALANSWER\nframes 350\nshot result.png\n" + Press(kNewGameButton) +
         kill.afterNewGame + "frames 350\n" + Press(kNewGameButton) +
         "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 20\nclose\n"
         "wait CLIENTEXITANSWER\n";
}

struct Outcome {
  int exit = -1;
  std::string record, trafficText;
  std::string bets, cards, balance, wallet;
  int inits = 0;
  bool piles = false;  // the re-bet's piles on Player, Banker and Tie at the result
};

// The best share of a chip at a pile's base, a pixel either way for the
// chips' jitter.
double ChipShare(const SheetPicture& sheet, const Scene& scene, int chip,
                 sheet_layout::Point base) {
  double best = 0;
  for (int dx = -1; dx <= 1; ++dx) {
    best = std::max(best,
                    sheet.SpriteShare(scene, baccarat_layout::ChipLit(chip), base.x + dx, base.y));
  }
  return best;
}

std::string Last(const std::vector<std::string>& texts, const char* tag) {
  return texts.empty() ? "" : TagValue(texts.back(), tag);
}

Outcome Play(const Kill& kill) {
  BaccaratTree tree(/*animations=*/true);
  Outcome out;
  out.exit = tree.Run(Script(kill), kSeed, 90000);
  out.record = tree.Record();
  out.trafficText = tree.TrafficText();
  const auto traffic = tree.Traffic();
  out.bets = Last(TakenTexts(traffic, "client>server", "DEAL"), "BETS");
  out.cards = Last(TakenTexts(traffic, "server>client", "DEALANSWER"), "CARDS");
  out.balance = Last(TakenTexts(traffic, "server>client", "BEGINPLAYANSWER"), "MONEYAMOUNT");
  out.wallet = tree.Wallet();
  out.inits = static_cast<int>(TakenTexts(traffic, "client>server", "CLIENTINIT").size());
  const SheetPicture sheet(tree.GameFile("res/Data.dat"), baccarat_layout::kTransparentPoint);
  const Scene result = tree.Shot("result.png");
  const auto& piles = baccarat_layout::kStakePiles;
  out.piles = ChipShare(sheet, result, 2, piles[0]) > 0.9 &&
              ChipShare(sheet, result, 1, piles[1]) > 0.9 &&
              ChipShare(sheet, result, 1, piles[2]) > 0.9;
  return out;
}

void PrintTo(const Kill& kill, std::ostream* out) { *out << kill.what; }

// The rounds uninterrupted: round one's player win (seed 3) gives 25 and
// takes the 5 on Banker and on Tie; round two lays the same stakes, and the
// player's natural 9 wins again: 3000 + 15 + 15.
constexpr const char* kBets = "25.000000,5.000000,5.000000";
constexpr const char* kCards = "0,31,8,38,100,100,2,7,0,1,6,5,0,50.000000,0";
constexpr const char* kBalance = "3030.000000";
constexpr const char* kWallet = "name=Player\nstatus=ONLINE\nbalance=3030.00\n";

TEST(BaccaratRestore, TheRoundsUninterrupted) {
  const Outcome want = Play(Kill{"none", "", ""});
  ASSERT_EQ(want.exit, 0) << want.record << want.trafficText;
  EXPECT_EQ(want.inits, 1);
  EXPECT_EQ(want.bets, kBets) << "Space laid the first round's stakes";
  EXPECT_EQ(want.cards, kCards);
  EXPECT_EQ(want.balance, kBalance);
  EXPECT_EQ(want.wallet, kWallet);
  EXPECT_TRUE(want.piles);
}

class BaccaratRestoreAt : public ::testing::TestWithParam<Kill> {};

TEST_P(BaccaratRestoreAt, TheRestoredRoundEndsAsTheRoundUninterrupted) {
  const Outcome got = Play(GetParam());
  ASSERT_EQ(got.exit, 0) << got.record << got.trafficText;
  EXPECT_EQ(got.inits, 2) << "one restart";
  EXPECT_EQ(got.bets, kBets) << "the re-bet comes back on the same areas";
  EXPECT_EQ(got.cards, kCards) << "the round's own cards and result";
  EXPECT_EQ(got.balance, kBalance);
  EXPECT_EQ(got.wallet, kWallet);
  EXPECT_TRUE(got.piles) << "the replay laid the re-bet's piles on the same areas";
  EXPECT_EQ(got.record.find("FATAL ERROR"), std::string::npos) << got.record;
}

INSTANTIATE_TEST_SUITE_P(
    Kills, BaccaratRestoreAt,
    ::testing::Values(Kill{"AfterTheDealRequest", "wait DEALANSWER\nkill\n", ""},
                      Kill{"InTheSettlement", "", "frames 15\nkill\n"}),
    [](const ::testing::TestParamInfo<Kill>& info) { return std::string(info.param.what); });

}  // namespace
