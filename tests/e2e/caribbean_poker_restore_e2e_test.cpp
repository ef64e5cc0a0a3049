// A Caribbean Poker round killed and restored through the real casino on the
// headless backend: the scripted player kills the game after the ante, after
// the deal, after the call and in the settlement; casino saves the round and
// starts the game again hidden; the game replays the round behind its
// "Restoring" window and plays on. Each restored run ends as the same round
// uninterrupted: the same cards and result, the same balance.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "games/caribbean_poker/caribbean_poker_client.h"
#include "tests/e2e/caribbean_poker_e2e_support.h"

namespace {

using namespace caribbean_e2e;
using namespace caribbean_poker;

constexpr const char* kSeed = "60";  // the player's three eights beat the dealer

struct Kill {
  const char* what;
  const char* afterDeal;    // after the Deal press
  const char* afterChoice;  // after the call
  const char* afterNewGame;
};

// The ante is laid with a chip, a chip taken off again with a right press,
// and Space's re-ante; the last waits outlast the restore's input block. The
// second New game press, long after the first, finds the next round's
// betting (where it does nothing) unless a kill lost the first.
std::string Script(const Kill& kill) {
  return std::string("wait BEGINPLAYANSWER\nframes 5\n") + Click(7) + RightClick(7) +
         "key SPACE\n" + Click(6) + Click(kDealButton) + kill.afterDeal +
         "wait FIRSTDEALANSWER\nframes 350\n" + Click(kBetButton) + kill.afterChoice +
         "wait PLAYERBETANSWER\nframes 350\n" + Click(kNewGameButton) + kill.afterNewGame +
         "frames 350\n" + Click(kNewGameButton) +
         "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 20\nshot end.png\nclose\n"
         "wait CLIENTEXITANSWER\n";
}

struct Outcome {
  int exit = -1;
  std::string record;
  std::string trafficText;
  std::string ante, cards, balance, wallet;
  int inits = 0;
  bool replayed = false;
  bool table = false;  // the next round's table as one round leaves it
};

Outcome Play(const Kill& kill) {
  CaribbeanTree tree;
  Outcome out;
  out.exit = tree.Run(Script(kill), SceneKnobs(kSeed), 90000);
  out.record = tree.Record();
  out.trafficText = tree.Tree().ReadFile(tree.Tree().Traffic());
  const std::vector<TrafficLine> traffic = tree.Traffic();
  out.ante = LastTag(traffic, kUp, "FIRSTDEAL", "ANTE");
  out.cards = LastTag(traffic, kDown, "PLAYERBETANSWER", "SECONDCARDS");
  out.balance = LastTag(traffic, kDown, "BEGINPLAYANSWER", "MONEYAMOUNT");
  out.wallet = tree.Wallet();
  out.inits = static_cast<int>(Taken(traffic, kUp, "CLIENTINIT").size());
  // One round flipped the back design from the first round's 1.
  out.table = TableBetweenRounds(tree.Picture(), tree.Shot("end.png"), 0);
  for (const TrafficLine& line : traffic) {
    if (line.taken && line.direction == kDown &&
        line.text.find("PLAYBACKDONE=") != std::string::npos)
      out.replayed = true;
  }
  return out;
}

void PrintTo(const Kill& kill, std::ostream* out) { *out << kill.what; }

// The round uninterrupted: $100 on, $100 off, Space lays the first round's
// last ante (the minimum, 5), then $25; the seed's cards give the player
// three eights, whose call of 60 wins 180 and the ante 30.
constexpr const char* kAnte = "30.000000";
constexpr const char* kSecondCards = "27,33,40,39,0,3210.000000";
constexpr const char* kBalance = "3210.000000";
constexpr const char* kWallet = "name=Player\nstatus=ONLINE\nbalance=3210.00\n";

TEST(CaribbeanRestore, TheRoundUninterrupted) {
  const Outcome want = Play(Kill{"none", "", "", ""});
  ASSERT_EQ(want.exit, 0) << want.record << want.trafficText;
  EXPECT_FALSE(want.replayed);
  EXPECT_EQ(want.inits, 1);
  EXPECT_EQ(want.ante, kAnte);
  EXPECT_EQ(want.cards, kSecondCards);
  EXPECT_EQ(want.balance, kBalance);
  EXPECT_EQ(want.wallet, kWallet);
  EXPECT_TRUE(want.table);
}

class CaribbeanRestoreAt : public ::testing::TestWithParam<Kill> {};

TEST_P(CaribbeanRestoreAt, TheRestoredRoundEndsAsTheRoundUninterrupted) {
  const Outcome got = Play(GetParam());
  ASSERT_EQ(got.exit, 0) << got.record << got.trafficText;
  EXPECT_TRUE(got.replayed) << "the restarted game replayed the round";
  EXPECT_EQ(got.inits, 2) << "one restart";
  EXPECT_EQ(got.ante, kAnte) << "the ante laid with a right press and Space comes back as laid";
  EXPECT_EQ(got.cards, kSecondCards) << "the round's own cards and result";
  EXPECT_EQ(got.balance, kBalance);
  EXPECT_EQ(got.wallet, kWallet);
  EXPECT_TRUE(got.table) << "the next round's table as after the round uninterrupted";
  EXPECT_TRUE(HasBoxContaining(got.record, "INFO", "Event data loaded (part 2)")) << got.record;
  EXPECT_EQ(got.record.find("FATAL ERROR"), std::string::npos) << got.record;
}

INSTANTIATE_TEST_SUITE_P(
    Kills, CaribbeanRestoreAt,
    ::testing::Values(Kill{"AfterTheAnte", "wait FIRSTDEALANSWER\nkill\n", "", ""},
                      Kill{"InTheDeal", "wait FIRSTDEALANSWER\nframes 40\nkill\n", "", ""},
                      Kill{"AfterTheDeal", "wait FIRSTDEALANSWER\nframes 250\nkill\n", "", ""},
                      Kill{"AfterTheCall", "", "wait PLAYERBETANSWER\nkill\n", ""},
                      Kill{"InTheSettlement", "", "", "frames 25\nkill\n"}),
    [](const ::testing::TestParamInfo<Kill>& info) { return std::string(info.param.what); });

}  // namespace
