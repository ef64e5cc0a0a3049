// casino itself killed (SIGKILL) after each server answer of a round, then
// started again: the round it kept beside the wallet is restored (or its
// balance was booked already), so the wallet ends as the round uninterrupted
// leaves it. Baccarat and Video Poker, a losing round at every answer and a
// winning one once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "games/baccarat/baccarat_client.h"
#include "games/video_poker/video_poker_client.h"
#include "platform/platform.h"
#include "tests/e2e/baccarat_e2e_support.h"
#include "tests/e2e/video_poker_e2e_support.h"

namespace {

// casino's status when it killed itself.
constexpr int kKilledStatus = 128 + 9;

struct Crash {
  const char* what;
  bool inRound;        // casino died in the middle of the round
  std::string first;   // the script that ends with casino's crash
  std::string second;  // the next start's script
  const char* wallet;  // the wallet at the end
};

void PrintTo(const Crash& crash, std::ostream* out) { *out << crash.what; }

// The game a killed casino left behind ends as a power cut would have ended
// it too, before the next start.
void EndLeftGame(const char* gameWindowClass) {
  const HWND game = FindWindow(gameWindowClass, nullptr);
  if (!game) return;
  const int pid = static_cast<int>(GetWindowProcessId(game));
  platform::KillProcess(pid);
  EXPECT_TRUE(WaitUntil(5000, [pid] { return ProcessEnded(pid); }));
}

std::string ReadOrEmpty(const RunTree& tree, const std::string& path) {
  return platform::FileExists(path) ? tree.ReadFile(path) : "";
}

// --- Baccarat: seed 3 deals the player a natural 9 -------------------------

namespace ba = baccarat;
using baccarat_e2e::Press;

constexpr const char* kBaccaratSeed = "3";

// $25 on an area, then Deal.
std::string BaccaratBet(int area) {
  return "wait BEGINPLAYANSWER 20000\nframes 250\n" + Press(6) + Press(area) +
         Press(ba::kDealButton);
}
const std::string kBaccaratSettle =
    "wait DEALANSWER 20000\nframes 250\n" + Press(ba::kNewGameButton) + "wait ENDPLAYANSWER\n";
const std::string kBaccaratEnd = "wait BEGINPLAYANSWER\nframes 20\nclose\nwait CLIENTEXITANSWER\n";

const std::string kLose = BaccaratBet(ba::kBankerAreaButton);
const std::string kWin = BaccaratBet(ba::kPlayerAreaButton);

class BaccaratCrash : public ::testing::TestWithParam<Crash> {};

TEST_P(BaccaratCrash, TheNextStartEndsTheRoundAsUninterrupted) {
  const Crash& crash = GetParam();
  baccarat_e2e::BaccaratTree tree;
  const RunTree& run = tree.Tree();
  const bool crashes = !crash.second.empty();
  ASSERT_EQ(tree.Run(crash.first, kBaccaratSeed), crashes ? kKilledStatus : 0)
      << tree.Record() << tree.TrafficText();
  const std::string first = tree.TrafficText();
  if (crashes) {
    EXPECT_EQ(platform::FileExists(run.Wallet() + ".round"), crash.inRound);
    EndLeftGame("Baccarat");
    ASSERT_EQ(tree.Run(crash.second, kBaccaratSeed), 0) << tree.Record() << "first run:\n"
                                                        << first << "second run:\n"
                                                        << tree.TrafficText();
    EXPECT_EQ(tree.TrafficText().find("PLAYBACKDONE=") != std::string::npos, crash.inRound)
        << "the kept round was restored";
  }
  EXPECT_EQ(tree.Wallet(),
            std::string("name=Player\nstatus=ONLINE\nbalance=") + crash.wallet + "\n")
      << "first run:\n"
      << first << "second run:\n"
      << tree.TrafficText();
  EXPECT_FALSE(platform::FileExists(run.Wallet() + ".round")) << "the round is over";
  EXPECT_EQ(ReadOrEmpty(run, tree.GameFile("db_savef")), "");
  EXPECT_EQ(tree.Record().find("FATAL ERROR"), std::string::npos) << tree.Record();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BaccaratCrash,
    ::testing::Values(Crash{"Uninterrupted", false, kLose + kBaccaratSettle + kBaccaratEnd, "",
                            "2975.00"},
                      Crash{"AfterBeginPlayAnswer", true, "wait BEGINPLAYANSWER\ncrash\n",
                            kLose + kBaccaratSettle + kBaccaratEnd, "2975.00"},
                      Crash{"AfterDealAnswer", true, kLose + "wait DEALANSWER\ncrash\n",
                            kBaccaratSettle + kBaccaratEnd, "2975.00"},
                      Crash{"AfterEndPlayAnswer", false, kLose + kBaccaratSettle + "crash\n",
                            kBaccaratEnd, "2975.00"},
                      Crash{"AfterTheDealAnswerOfAWin", true, kWin + "wait DEALANSWER\ncrash\n",
                            kBaccaratSettle + kBaccaratEnd, "3025.00"}),
    [](const ::testing::TestParamInfo<Crash>& info) { return std::string(info.param.what); });

// --- Video Poker: seed 12, three coins of $1 from $25 inserted --------------

namespace vp = video_poker;

EnvList VideoPokerKnobs() { return SceneKnobs("12", {{"CASINO_BOX_ANSWERS", "ok,ok"}}); }

const std::string kVpInsertAndDeal = "wait BEGINPLAYANSWER 20000\nframes 250\n" +
                                     ClickButton(vp::kFirstInsertButton + 2) +
                                     "key b\nkey b\nkey b\nkey d\n";
// After the deal's answer: two cards held, the draw.
std::string VpDraw(int first, int second) {
  return "wait FIRSTDEALANSWER 20000\nframes 250\nkey " + std::to_string(first) + "\nkey " +
         std::to_string(second) + "\nkey d\n";
}
const std::string kVpEnd =
    "wait FINALDEALANSWER 20000\nwait BEGINPLAYANSWER 20000\nframes 250\nclose\nwait "
    "CLIENTEXITANSWER\n";

class VideoPokerCrash : public ::testing::TestWithParam<Crash> {};

TEST_P(VideoPokerCrash, TheNextStartEndsTheRoundAsUninterrupted) {
  const Crash& crash = GetParam();
  VideoPokerTree tree;
  tree.WriteCasinoCfg(1, 0, 1, 0);
  const RunTree& run = tree.Tree();
  const bool crashes = !crash.second.empty();
  ASSERT_EQ(tree.Run(crash.first, VideoPokerKnobs(), 50000), crashes ? kKilledStatus : 0)
      << tree.Record() << run.ReadFile(run.Traffic());
  const std::string first = run.ReadFile(run.Traffic());
  if (crashes) {
    EXPECT_EQ(platform::FileExists(run.Wallet() + ".round"), crash.inRound);
    EndLeftGame("Video Poker");
    ASSERT_EQ(tree.Run(crash.second, VideoPokerKnobs(), 50000), 0)
        << tree.Record() << "first run:\n"
        << first << "second run:\n"
        << run.ReadFile(run.Traffic());
    EXPECT_EQ(run.ReadFile(run.Traffic()).find("PLAYBACKDONE=") != std::string::npos, crash.inRound)
        << "the kept round was restored";
  }
  EXPECT_EQ(tree.Wallet(), std::string("balance=") + crash.wallet) << "first run:\n"
                                                                   << first << "second run:\n"
                                                                   << run.ReadFile(run.Traffic());
  EXPECT_FALSE(platform::FileExists(run.Wallet() + ".round")) << "the round is over";
  EXPECT_EQ(ReadOrEmpty(run, tree.GameFile("db_savef")), "");
  EXPECT_EQ(tree.Record().find("FATAL ERROR"), std::string::npos) << tree.Record();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, VideoPokerCrash,
    ::testing::Values(
        Crash{"Uninterrupted", false, kVpInsertAndDeal + VpDraw(1, 2) + kVpEnd, "", "2997.00"},
        Crash{"AfterBeginPlayAnswer", true, "wait BEGINPLAYANSWER\ncrash\n",
              kVpInsertAndDeal + VpDraw(1, 2) + kVpEnd, "2997.00"},
        Crash{"AfterFirstDealAnswer", true, kVpInsertAndDeal + "wait FIRSTDEALANSWER\ncrash\n",
              VpDraw(1, 2) + kVpEnd, "2997.00"},
        Crash{"AfterFinalDealAnswer", true,
              kVpInsertAndDeal + VpDraw(1, 2) + "wait FINALDEALANSWER\ncrash\n", kVpEnd, "2997.00"},
        Crash{"AfterEndPlayAnswer", false,
              kVpInsertAndDeal + VpDraw(1, 2) + "wait FINALDEALANSWER\nwait ENDPLAYANSWER\ncrash\n",
              "wait BEGINPLAYANSWER 20000\nframes 10\nclose\nwait CLIENTEXITANSWER\n", "2997.00"},
        // Jacks held: the pair pays the three coins back.
        Crash{"AfterTheFinalDealAnswerOfAWin", true,
              kVpInsertAndDeal + VpDraw(3, 4) + "wait FINALDEALANSWER\ncrash\n", kVpEnd,
              "3000.00"}),
    [](const ::testing::TestParamInfo<Crash>& info) { return std::string(info.param.what); });

}  // namespace
