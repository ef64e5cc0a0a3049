// Keno played through the real casino on the headless backend: the scripted
// player marks numbers, chooses a bet and plays one, five and ten rounds;
// each test reads the relayed traffic and the wallet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "games/keno/keno_layout.h"
#include "games/keno/keno_rules.h"
#include "tests/e2e/keno_e2e_support.h"

namespace {

constexpr int kPlayOne = 9, kPlayFive = 11, kPlayTen = 12;
constexpr int kBetOne = 13, kBetFive = 14, kBetTen = 15;

// The New Game button off: any key ends the results view.
void NewGameOff(const KenoTree& keno) {
  keno.WriteFile(keno.GameFile("Keno.cfg"), std::string("\0\0\1\0", 4));
}

int BetButton(int bet) { return bet == 1 ? kBetOne : bet == 5 ? kBetFive : kBetTen; }

// Every round of every play as the pay table and the numbers sent say; the
// sum of what the plays won and staked, in cents.
long long CheckPlays(const std::vector<KenoPlay>& plays, const std::vector<int>& marked) {
  long long net = 0;
  for (const KenoPlay& play : plays) {
    EXPECT_TRUE(play.answered);
    if (play.betList.size() != 13u) {
      ADD_FAILURE() << "a BETLIST of " << play.betList.size() << " values";
      continue;
    }
    const int spots = play.betList[0], bet = play.betList[1], rounds = play.betList[2];
    std::vector<int> sent(play.betList.begin() + 3, play.betList.begin() + 3 + spots);
    EXPECT_EQ(spots, static_cast<int>(marked.size()));
    EXPECT_EQ(sent, marked) << "the marked numbers, ascending";
    for (int i = 3 + spots; i < 13; ++i) EXPECT_EQ(play.betList[i], 0);
    EXPECT_EQ(static_cast<int>(play.rounds.size()), rounds);
    for (const KenoRound& round : play.rounds) {
      const std::set<int> distinct(round.drawn.begin(), round.drawn.end());
      EXPECT_EQ(distinct.size(), 20u);
      EXPECT_GE(*distinct.begin(), 1);
      EXPECT_LE(*distinct.rbegin(), 80);
      int hits = 0;
      for (int n : sent) hits += static_cast<int>(distinct.count(n));
      EXPECT_EQ(round.hits, hits);
      EXPECT_EQ(round.pay, keno::KenoPayout(spots, hits, bet)) << spots << " spots, " << hits;
      net += 100LL * (round.pay - bet);
    }
  }
  return net;
}

struct Table {
  const char* what;
  std::vector<int> marked;  // ascending
  int bet;
};
const Table kTables[] = {
    {"ThreeMarksAtOneDollar", {5, 17, 42}, 1},
    {"ThreeMarksAtFiveDollars", {8, 33, 71}, 5},
    {"ThreeMarksAtTenDollars", {1, 40, 80}, 10},
    {"TenMarksAtOneDollar", {3, 9, 14, 22, 30, 41, 55, 63, 70, 78}, 1},
    {"TenMarksAtFiveDollars", {2, 11, 19, 27, 36, 44, 52, 61, 69, 77}, 5},
    {"TenMarksAtTenDollars", {4, 12, 20, 28, 37, 45, 53, 60, 68, 79}, 10},
};

void PrintTo(const Table& t, std::ostream* out) { *out << t.what; }

// How long the show of a play may take: 320 frames for one round; a row of
// 20 frames and a flash of 32 frames, or 128 frames held 10 ms longer for a
// round that wins, for each round of more.
int ShowSeconds(int rounds) { return rounds == 1 ? 9 : rounds == 5 ? 20 : 36; }

class KenoPlays : public ::testing::TestWithParam<std::tuple<Table, int>> {};

// A play at the bet on the marked numbers: every round pays by the table,
// and the next game's balance and the wallet move by the play's net.
TEST_P(KenoPlays, EachRoundPaysByTheTableAndTheWalletMovesByTheNet) {
  const auto& [t, rounds] = GetParam();
  KenoTree keno;
  NewGameOff(keno);
  const int play = rounds == 1 ? kPlayOne : rounds == 5 ? kPlayFive : kPlayTen;
  const std::string script = "wait BEGINPLAYANSWER\nframes 5\n" + ClickButton(BetButton(t.bet)) +
                             MarkNumbers(t.marked) + "frames 5\n" + ClickButton(play) +
                             "wait SHOOTANSWER\n" + SpaceFor(ShowSeconds(rounds)) +
                             "wait BEGINPLAYANSWER\nframes 10\nclose\nwait CLIENTEXITANSWER\n";
  const int exit = keno.Run(script, KenoKnobs("7"), 90000);
  ASSERT_EQ(exit, 0) << keno.Record() << keno.TrafficText();

  const std::vector<TrafficLine> traffic = keno.Traffic();
  const std::vector<KenoPlay> plays = PlaysOf(traffic);
  ASSERT_EQ(plays.size(), 1u) << keno.TrafficText();
  EXPECT_EQ(plays[0].betList[1], t.bet);
  EXPECT_EQ(plays[0].betList[2], rounds);
  const long long net = CheckPlays(plays, t.marked);

  // The server's balance at the next game, and the wallet, moved by the net.
  const std::vector<long long> balances = BeginBalances(traffic);
  ASSERT_EQ(balances.size(), 2u);
  EXPECT_EQ(balances[0], 300000);
  EXPECT_EQ(balances[1], 300000 + net);
  char wallet[64];
  std::snprintf(wallet, sizeof wallet, "balance=%lld.%02lld", balances[1] / 100, balances[1] % 100);
  EXPECT_EQ(keno.WalletBalance(), wallet);
  EXPECT_EQ(keno.Record().find("FATAL ERROR"), std::string::npos) << keno.Record();
}

INSTANTIATE_TEST_SUITE_P(Tables, KenoPlays,
                         ::testing::Combine(::testing::ValuesIn(kTables),
                                            ::testing::Values(1, 5, 10)),
                         [](const ::testing::TestParamInfo<std::tuple<Table, int>>& info) {
                           return std::string(std::get<0>(info.param).what) + "Over" +
                                  std::to_string(std::get<1>(info.param)) + "Rounds";
                         });

// With $7 and a $5 bet neither Play five nor Play ten rounds is open; at $1
// Play five rounds is and Play ten rounds is not.
TEST(KenoPlay, PlayFiveAndTenAreRefusedWhenTheBalanceCannotCoverThem) {
  KenoTree keno;
  NewGameOff(keno);
  keno.SetWallet("7.00");
  const std::string script = "wait BEGINPLAYANSWER\nframes 5\n" + MarkNumbers({5, 17, 42}) +
                             "frames 5\n" + ClickButton(kPlayTen) + ClickButton(kPlayFive) +
                             "frames 10\n" + ClickButton(kBetOne) + ClickButton(kPlayTen) +
                             "frames 10\n" + ClickButton(kPlayFive) + "wait SHOOTANSWER\n" +
                             SpaceFor(9) +
                             "wait BEGINPLAYANSWER\nframes 10\nclose\n"
                             "wait CLIENTEXITANSWER\n";
  const int exit = keno.Run(script, KenoKnobs("3"), 60000);
  ASSERT_EQ(exit, 0) << keno.Record() << keno.TrafficText();
  const std::vector<KenoPlay> plays = PlaysOf(keno.Traffic());
  ASSERT_EQ(plays.size(), 1u) << keno.TrafficText();
  EXPECT_EQ(plays[0].betList[1], 1);
  EXPECT_EQ(plays[0].betList[2], 5);
  const long long net = CheckPlays(plays, {5, 17, 42});
  const std::vector<long long> balances = BeginBalances(keno.Traffic());
  ASSERT_EQ(balances.size(), 2u);
  EXPECT_EQ(balances[0], 700);
  EXPECT_EQ(balances[1], 700 + net);
}

// The same play with animations on and off: the same texts go to the server
// and come back, and the wallet ends the same.
class KenoAnimations : public ::testing::TestWithParam<int> {};

TEST_P(KenoAnimations, OnAndOffGiveTheSameTrafficAndBalance) {
  const int rounds = GetParam();
  const std::string script = "wait BEGINPLAYANSWER\nframes 5\n" + MarkNumbers({5, 17, 42}) +
                             "frames 5\n" + ClickButton(rounds == 1 ? kPlayOne : kPlayFive) +
                             "wait SHOOTANSWER\n" + SpaceFor(rounds == 1 ? 10 : 14) +
                             "wait BEGINPLAYANSWER\nframes 10\nclose\nwait CLIENTEXITANSWER\n";
  std::vector<std::string> texts[2];
  std::string wallets[2];
  for (int off = 0; off < 2; ++off) {
    SCOPED_TRACE(off ? "animations off" : "animations on");
    KenoTree keno;
    NewGameOff(keno);
    if (off) keno.WriteFile(keno.Path("run/Casino.cfg"), std::string("\1\0\0\0\1\0\1\0\0\0", 10));
    ASSERT_EQ(keno.Run(script, KenoKnobs("21")), 0) << keno.Record() << keno.TrafficText();
    for (const TrafficLine& line : keno.Traffic()) {
      if (!line.taken) continue;
      // The presses logged with each text are the client's own bookkeeping.
      texts[off].push_back(line.direction + " " + line.command + " " +
                           TagValue(line.text, "BETLIST") + TagValue(line.text, "WINLIST0") +
                           TagValue(line.text, "WINLIST4") + TagValue(line.text, "MONEYAMOUNT"));
    }
    wallets[off] = keno.WalletBalance();
  }
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_EQ(wallets[0], wallets[1]);
  EXPECT_EQ(std::count_if(
                texts[0].begin(), texts[0].end(),
                [](const std::string& t) { return t.find(" SHOOTANSWER ") != std::string::npos; }),
            1);
}

INSTANTIATE_TEST_SUITE_P(Plays, KenoAnimations, ::testing::Values(1, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Over" + std::to_string(info.param) + "Rounds";
                         });

}  // namespace
