// A round killed after the deal and restored in real windows: casino runs
// the game on a 640x480 screen with no window manager and no input but its
// script, the scripted player kills the game after the deal, casino starts
// it again hidden, and the restored game replays the round behind its small
// restore window and plays it to its end by itself. The round ends with the
// balance of the same round played without the kill (headless, where the
// application is active from its first window on).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "games/baccarat/baccarat_client.h"
#include "games/baccarat/baccarat_layout.h"
#include "games/black_jack/black_jack_layout.h"
#include "games/caribbean_poker/caribbean_poker_layout.h"
#include "games/craps/craps_layout.h"
#include "games/keno/keno_layout.h"
#include "games/pai_gow_poker/pai_gow_layout.h"
#include "games/video_poker/video_poker_client.h"
#include "games/video_poker/video_poker_layout.h"
#include "platform/backends/sdl/xvfb_server.h"
#include "tests/e2e/game_tree.h"

namespace {

using platform::testing::XServer;

// A script step at the centre of the button with this id in a layout's
// button list.
template <typename Buttons>
std::string Press(const Buttons& buttons, int id, const char* step = "click") {
  for (const auto& b : buttons) {
    if (b.id == id) return ScriptStepAtCentre(step, b.scene);
  }
  ADD_FAILURE() << "no button " << id;
  return "";
}

std::string Frames(int n) { return "frames " + std::to_string(n) + "\n"; }

// The waits after a restart outlast the replay's input block (151 frames).
constexpr int kAfterRestore = 300;

// A press that ends a round's show, made again for a while: in a real window
// the sounds take their time, and a press before the show is over is not
// taken; one after the next round began does nothing.
// The headless run, whose sounds take no time, presses once.
std::string PressUntilTaken(const std::string& press, bool realWindow) {
  if (!realWindow) return press;
  std::string steps;
  for (int i = 0; i < 8; ++i) steps += press + Frames(40);
  return steps;
}

// Craps: the Passline stands on the point of the first roll; the second adds
// odds, Field and Place bets; the kill comes after its roll request.
std::string CrapsScript(bool kill) {
  namespace L = craps_layout;
  const auto press = [](int id, const char* step = "click") {
    return ScriptStep(step, L::ButtonCentre(id));
  };
  return "wait BEGINPLAYANSWER\nframes 5\n" + press(11) +
         "key r\nwait BETDATA\nwait BEGINPLAYANSWER\nframes 5\n" + press(12) + press(12) +
         press(18) + press(18) + press(18, "rclick") + press(21) + "key r\n" +
         (kill ? "wait ROLLDICE\nkill\n" : "") + "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\n" +
         Frames(kAfterRestore) + "close\nwait CLIENTEXITANSWER\n";
}

// Pai Gow Poker: $25 on the spot, the deal, the kill; then the split and
// the house's play.
std::string PaiGowScript(bool kill) {
  namespace L = pai_gow_layout;
  const auto press = [](int id, const char* step = "click") {
    return Press(L::kButtons, id, step);
  };
  const auto card = [](int i) { return ScriptStepAtCentre("click", L::PlayerCardScene(i)); };
  return "wait BEGINPLAYANSWER\nframes 10\nkey SPACE\n" + press(6) + press(12, "rclick") +
         press(9) + "wait FIRSTDEALANSWER\n" + Frames(200) +
         (kill ? "kill\nwait FIRSTDEALANSWER 20000\n" + Frames(kAfterRestore) : "") + card(0) +
         Frames(20) + card(1) + Frames(20) + press(10) + "wait PLAYERDONEANSWER\n" + Frames(150) +
         PressUntilTaken(press(11), kill) + "wait BEGINPLAYANSWER\n" + Frames(20) +
         "close\nwait CLIENTEXITANSWER\n";
}

// Black Jack: $10 and the deal, the kill; then the player stands.
std::string BlackJackScript(bool kill) {
  namespace L = black_jack_layout;
  const auto press = [](int id) { return ScriptStepAtCentre("click", L::ButtonOf(id)->scene); };
  return "wait BEGINPLAYANSWER\nframes 25\n" + press(5) + press(5) + press(13) +
         "wait FIRSTDEALANSWER\n" + (kill ? "kill\n" : "") + "wait INSURANCEANSWER\n" +
         Frames(kAfterRestore) + "key S\nwait WANTDEALERCARDSANSWER\nframes 200\n" + press(16) +
         "frames 100\n" + press(16) + "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 50\n" +
         press(15) + "wait CLIENTEXITANSWER\n";
}

// Caribbean Poker: the ante and the deal, the kill once the cards are shown;
// then the call and the showdown.
std::string CaribbeanScript(bool kill) {
  namespace L = caribbean_poker_layout;
  const auto press = [](int id, const char* step = "click") {
    return Press(L::kButtons, id, step);
  };
  return "wait BEGINPLAYANSWER\nframes 5\n" + press(7) + press(7, "rclick") + "key SPACE\n" +
         press(6) + press(9) + (kill ? "wait FIRSTDEALANSWER\nframes 250\nkill\n" : "") +
         "wait FIRSTDEALANSWER\n" + Frames(kill ? kAfterRestore + 50 : 350) + press(11) +
         "wait PLAYERBETANSWER\nframes 350\n" + press(14) + "frames 350\n" + press(14) +
         "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 20\nclose\nwait CLIENTEXITANSWER\n";
}

// Baccarat: a first round on Player, Banker and Tie; the second lays them
// again with Space and is killed after its deal request.
std::string BaccaratScript(bool kill) {
  namespace L = baccarat_layout;
  using namespace baccarat;
  const auto press = [](int id) { return Press(L::kButtons, id); };
  return "wait BEGINPLAYANSWER\nframes 10\n" + press(6) + press(kPlayerAreaButton) + press(5) +
         press(kBankerAreaButton) + press(kTieAreaButton) + press(kDealButton) +
         "wait DEALANSWER\nframes 250\n" + PressUntilTaken(press(kNewGameButton), kill) +
         "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 10\nkey SPACE\nframes 2\n" +
         press(kDealButton) + (kill ? "wait DEALANSWER\nkill\n" : "") + "wait DEALANSWER\n" +
         Frames(kill ? kAfterRestore + 50 : 350) + PressUntilTaken(press(kNewGameButton), kill) +
         "wait ENDPLAYANSWER\nwait BEGINPLAYANSWER\nframes 20\nclose\nwait CLIENTEXITANSWER\n";
}

// Video Poker: three coins and the deal, the kill; then two holds and the
// draw.
std::string VideoPokerScript(bool kill) {
  namespace L = video_poker_layout;
  return "wait BEGINPLAYANSWER\nframes 10\n" +
         Press(L::kButtons, video_poker::kFirstInsertButton + 2) +
         "key b\nkey b\nkey b\nkey d\nwait FIRSTDEALANSWER\n" +
         (kill ? "frames 3\nkill\nwait FIRSTDEALANSWER 30000\n" + Frames(kAfterRestore)
               : Frames(10)) +
         "key 1\nkey 2\nkey d\nwait FINALDEALANSWER\nwait BEGINPLAYANSWER\nframes 10\nclose\n"
         "wait CLIENTEXITANSWER\n";
}

// Keno: a dollar on three numbers, one play, the kill after the shoot; then
// the draw is shown and Space ends it.
std::string KenoScript(bool kill) {
  namespace L = keno_layout;
  std::string marks;
  for (int n : {5, 17, 42}) marks += ScriptStepAtCentre("click", L::CellRect(n));
  std::string space;
  for (int i = 0; i < 20; ++i) space += "key SPACE\nframes 10\n";
  return "wait BEGINPLAYANSWER\nframes 5\n" + Press(L::kButtons, 13) + marks + "frames 5\n" +
         Press(L::kButtons, 9) + (kill ? "wait SHOOT\nkill\n" : "") + Frames(50 * 14) + space +
         "wait BEGINPLAYANSWER\nframes 10\nclose\nwait CLIENTEXITANSWER\n";
}

struct Game {
  const char* program;
  const char* windowClass;
  const char* sheetFile;
  sheet_layout::Point sheetKey;
  const char* seed;
  std::string (*script)(bool kill);
  // The boxes the round asks beyond the restore's two "INFO" boxes.
  const char* boxAnswers;
  // The shared options file; and the game's own, when it is written (its
  // name, its bytes).
  std::string casinoCfg;
  const char* gameCfgFile = nullptr;
  std::string gameCfg;
};

// Maximised, animations on, no sound and no music: in a real window sounds
// take their time, which the fixed waits of the scripts would have to cover.
const std::string kQuiet("\1\0\1\0\0\0\0\0\0\0", 10);
// A card table's own options: no voice samples, the New game button on.
const std::string kNoVoice("\0\0\1\0", 4);

void PrintTo(const Game& game, std::ostream* out) { *out << game.program; }

const Game kGames[] = {
    {"craps", "Craps", craps_layout::kSheetFile, craps_layout::kTransparentPoint, "20", CrapsScript,
     "yes", kQuiet, nullptr, ""},
    {"pai_gow_poker", "Pai Gow Poker", pai_gow_layout::kSheetFile,
     pai_gow_layout::kTransparentPoint, "10", PaiGowScript, "", kQuiet, nullptr, ""},
    {"black_jack", "Black Jack", black_jack_layout::kSheetFile,
     black_jack_layout::kTransparentPoint, "8", BlackJackScript, "", kQuiet, nullptr, ""},
    {"caribbean_poker", "Caribbean Poker", caribbean_poker_layout::kSheetFile,
     caribbean_poker_layout::kTransparentPoint, "60", CaribbeanScript, "", kQuiet,
     caribbean_poker_layout::kOptionsFile, kNoVoice},
    {"baccarat", "Baccarat", baccarat_layout::kSheetFile, baccarat_layout::kTransparentPoint, "3",
     BaccaratScript, "", kQuiet, baccarat_layout::kOptionsFile, kNoVoice},
    // Animations off: the deal shows at once.
    {"video_poker", "Video Poker", video_poker_layout::kSheetFile,
     video_poker_layout::kTransparentPoint, "12", VideoPokerScript, "",
     std::string("\1\0\0\0\0\0\0\0\0\0", 10), nullptr, ""},
    {"keno", "Keno", keno_layout::kSheetFile, keno_layout::kTransparentPoint, "11", KenoScript, "",
     kQuiet, nullptr, ""},
};

struct Outcome {
  int exit = -1;
  std::string record;
  std::string traffic;
  std::string wallet;
  int clientInits = 0;
  bool replayed = false;
};

Outcome Play(const Game& game, bool kill) {
  GameTree tree({game.program, game.sheetFile, game.sheetKey, 60000});
  tree.Tree().WriteFile(tree.Path("run/Casino.cfg"), game.casinoCfg);
  if (game.gameCfgFile) tree.Tree().WriteFile(tree.GameFile(game.gameCfgFile), game.gameCfg);
  // A killed round is restored on the real display, behind the two "INFO"
  // boxes of the restore, answered as a player would with Return.
  const std::string answers = kill ? std::string("ok,ok,") + game.boxAnswers : game.boxAnswers;
  EnvList knobs = {{"CASINO_SEED", game.seed}, {"SDL_AUDIODRIVER", "dummy"}};
  if (!kill) knobs.push_back({"CASINO_HEADLESS_SCREEN", "640x480"});
  if (!answers.empty()) knobs.push_back({"CASINO_BOX_ANSWERS", answers});
  const int casino = tree.Start(game.script(kill), knobs, /*windowed=*/kill);
  Outcome out;
  if (casino <= 0) return out;
  out.exit = WaitForExit(casino, 50000);
  if (kill) EndWindowedRun(casino, game.windowClass);
  out.record = tree.Record();
  out.traffic = tree.ReadFile(tree.Tree().Traffic());
  out.wallet = WalletBalance(tree.ReadFile(tree.Tree().Wallet()));
  const std::vector<TrafficLine> lines = ParseTraffic(out.traffic);
  for (const TrafficLine& line : lines) {
    out.clientInits += line.taken && line.direction == kUp && line.command == "CLIENTINIT";
    out.replayed |= line.taken && line.direction == kDown &&
                    line.text.find("PLAYBACKDONE=") != std::string::npos;
  }
  return out;
}

class RestoreInRealWindows : public ::testing::TestWithParam<Game> {};

TEST_P(RestoreInRealWindows, ARoundKilledAfterTheDealEndsWithTheUninterruptedBalance) {
  const XServer& server = XServer::Small();
  if (!server.Error().empty()) GTEST_SKIP() << server.Error();

  const Outcome want = Play(GetParam(), false);
  ASSERT_EQ(want.exit, 0) << want.record << want.traffic;
  ASSERT_FALSE(want.wallet.empty());

  const Outcome got = Play(GetParam(), true);
  ASSERT_EQ(got.exit, 0) << got.record << got.traffic << "script:\n" << GetParam().script(true);
  EXPECT_EQ(got.clientInits, 2) << "one restart";
  EXPECT_TRUE(got.replayed) << "the restarted game replayed the round";
  EXPECT_EQ(got.wallet, want.wallet) << got.traffic;
  EXPECT_NE(got.record.find("Event data loaded (part 2)"), std::string::npos) << got.record;
}

INSTANTIATE_TEST_SUITE_P(Games, RestoreInRealWindows, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game>& info) {
                           return std::string(info.param.program);
                         });

}  // namespace
