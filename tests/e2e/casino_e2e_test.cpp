// The real casino running the real test game, headless, in a run tree of the
// test's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/comm/main_client_link.h"
#include "shell/account/player_record.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/test_game_e2e_support.h"

namespace {

using namespace test_game_e2e;

constexpr DWORD kRunTimeoutMs = 25000;

TEST(CasinoEndToEnd, PlaysTheWholeSkeletonAndKeepsTheWinsInANewWallet) {
  RunTree tree;
  // Two rounds won at 25 each take the wallet from 3000.00 to 3050.00, the figure checked at the
  // end.
  const int casino = tree.StartCasino("", {{"TEST_GAME_ROUNDS", "2"}, {"TEST_GAME_WIN", "25"}});
  ASSERT_EQ(WaitForExit(casino, kRunTimeoutMs), 0);

  const std::vector<TrafficLine> traffic = tree.ReadTraffic();
  // Compares the whole sequence of taken commands, so an extra, missing or reordered message
  // fails, not only a wrong balance.
  EXPECT_EQ(TakenCommands(traffic), Skeleton(2));
  // The game's account started from the new wallet's balance.
  EXPECT_EQ(FirstTakenTag(traffic, "BEGINPLAYANSWER", "MONEYAMOUNT"), "3000.00");
  EXPECT_EQ(tree.ReadFile(tree.Wallet()), "name=Player\nstatus=ONLINE\nbalance=3050.00\n");
  EXPECT_EQ(tree.ReadFile(tree.Record()).find("box\t"), std::string::npos) << "no box was shown";
}

TEST(CasinoEndToEnd, TheGameStartsFromTheWalletsBalance) {
  RunTree tree;
  // Both the name and the balance differ from a new wallet's, so a wallet recreated with defaults
  // would show. The round count is left unset, and one win gives 1234.50 + 25 = 1259.50.
  tree.WriteFile(tree.Wallet(), "name=Ann\nstatus=ONLINE\nbalance=1234.50\n");
  const int casino = tree.StartCasino("", {{"TEST_GAME_WIN", "25"}});
  ASSERT_EQ(WaitForExit(casino, kRunTimeoutMs), 0);

  EXPECT_EQ(FirstTakenTag(tree.ReadTraffic(), "BEGINPLAYANSWER", "MONEYAMOUNT"), "1234.50");
  EXPECT_EQ(tree.ReadFile(tree.Wallet()), "name=Ann\nstatus=ONLINE\nbalance=1259.50\n");
}

TEST(CasinoEndToEnd, AMalformedWalletIsRefusedBeforeTheGameStarts) {
  RunTree tree;
  const std::string wallet = "name=Ann\nstatus=ONLINE\nbalance=a lot\n";
  tree.WriteFile(tree.Wallet(), wallet);
  const int casino = tree.StartCasino("", {});
  // Any non-zero status will do. The checks after it matter more: the wallet is byte for byte as
  // written, no message was relayed and no game window exists.
  EXPECT_NE(WaitForExit(casino, kRunTimeoutMs), 0);
  EXPECT_EQ(tree.ReadFile(tree.Wallet()), wallet);
  EXPECT_TRUE(tree.ReadTraffic().empty());
  EXPECT_EQ(FindWindow("CasinoTestGame", nullptr), 0u);
}

TEST(CasinoEndToEnd, ARefusedTextIsOfferedAgainUntilTaken) {
  RunTree tree;
  // NOTE is sent on the heels of CLIENTINIT while the server still holds that request for 5
  // frames, which makes the first offer of NOTE fail.
  const int casino = tree.StartCasino("wait CLIENTINIT\nwait NOTE\nwait CLIENTEXITANSWER\n",
                                      {{"TEST_GAME_BURST", "1"}, {"TEST_GAME_HOLD_FRAMES", "5"}});
  ASSERT_EQ(WaitForExit(casino, kRunTimeoutMs), 0);

  const std::vector<TrafficLine> traffic = tree.ReadTraffic();
  // Indices into the traffic, with -1 for not seen yet; hence a signed type rather than size_t.
  ptrdiff_t refused = -1, taken = -1;
  std::string refusedText;
  for (size_t i = 0; i < traffic.size(); ++i) {
    const TrafficLine& line = traffic[i];
    if (line.command != "NOTE" || line.direction != kUp) continue;
    // Only the first refusal is kept, since the same text may be refused several times before it
    // is taken.
    if (!line.taken && refused < 0) {
      refused = static_cast<ptrdiff_t>(i);
      refusedText = line.text;
    }
    if (line.taken) {
      EXPECT_LT(taken, 0) << "NOTE taken twice";
      taken = static_cast<ptrdiff_t>(i);
      // The text that gets through must be the refused one unchanged. If NOTE were taken at once,
      // refusedText would still be empty and this would fail too.
      EXPECT_EQ(line.text, refusedText);
    }
  }
  ASSERT_GE(refused, 0) << "the held server channel never refused NOTE";
  EXPECT_GT(taken, refused);

  // Each direction in its order; how the two interleave is the game's timing.
  std::vector<std::string> up, down;
  for (const Relayed& relayed : TakenCommands(traffic)) {
    (relayed.direction == kUp ? up : down).push_back(relayed.command);
  }
  EXPECT_EQ(up,
            (std::vector<std::string>{"CLIENTINIT", "NOTE", "BEGINPLAY", "ENDPLAY", "CLIENTEXIT"}));
  EXPECT_EQ(down, (std::vector<std::string>{"CLIENTINITANSWER", "BEGINPLAYANSWER", "ENDPLAYANSWER",
                                            "CLIENTEXITANSWER"}));
}

TEST(CasinoEndToEnd, TheGameEndsWhenTheMainClientIsKilled) {
  RunTree tree;
  // With 0 rounds the game does not stop by itself, so it is still playing when casino is killed.
  const int casino = tree.StartCasino("", {{"TEST_GAME_ROUNDS", "0"}});
  ASSERT_GT(casino, 0);
  ASSERT_TRUE(WaitUntil(10000, [&] { return TrafficHasTaken(tree, "BEGINPLAY"); }));
  const HWND gameWindow = FindWindow("CasinoTestGame", nullptr);
  ASSERT_NE(gameWindow, 0u);
  // The process id has to be read while the window exists; it is the only handle on the game once
  // casino, which started it, is gone.
  const int game = static_cast<int>(GetWindowProcessId(gameWindow));

  platform::KillProcess(casino);
  const DWORD killedAt = timeGetTime();
  WaitForExit(casino, 5000);

  // The game pings every 3 s; its next ping finds no main client.
  EXPECT_TRUE(WaitUntil(6000, [&] {
    return RecordHasBox(tree, "FATAL ERROR", "Connection with mainclient is lost");
  })) << tree.ReadFile(tree.Record());
  EXPECT_LE(timeGetTime() - killedAt, 6000u);
  EXPECT_TRUE(WaitUntil(5000, [&] { return ProcessEnded(game); }));
  // Keeps a game that failed the check above from outliving the test and being found by a later
  // FindWindow.
  if (!ProcessEnded(game)) platform::KillProcess(game);
  // It ended without its shut-down: the game's options were not written.
  EXPECT_FALSE(platform::FileExists(tree.Path("run/games/test_game/TestGame.cfg")));
}

TEST(CasinoEndToEnd, AGameWithoutAMainClientSaysSoAndEnds) {
  RunTree tree;
  const int game = tree.StartGameAlone({});
  ASSERT_GT(game, 0);
  // The game ends with status 0 even though it reports a fatal error, so the box in the record is
  // what tells this end from a normal one.
  EXPECT_EQ(WaitForExit(game, 10000), 0);
  EXPECT_TRUE(RecordHasBox(tree, "FATAL ERROR", "Cannot find local Main Client!"))
      << tree.ReadFile(tree.Record());
}

// A process of the same user that is not the main client gets 0 from the
// game and from casino, and changes nothing.
TEST(CasinoEndToEnd, AForeignProcessIsAnsweredZeroAndChangesNothing) {
  RunTree tree;
  // The game plays on until the script sees the box line this test writes below, so all the
  // messages arrive during play.
  const int casino = tree.StartCasino("wait BEGINPLAY\nexpect-box foreign messages sent\nclose\n",
                                      {{"TEST_GAME_ROUNDS", "0"}, {"TEST_GAME_WIN", "25"}});
  ASSERT_GT(casino, 0);
  ASSERT_TRUE(WaitUntil(10000, [&] { return TrafficHasTaken(tree, "BEGINPLAY"); }));
  const HWND gameWindow = FindWindow("CasinoTestGame", nullptr);
  const HWND casinoWindow = FindWindow(mainClientClassName(), nullptr);
  ASSERT_NE(gameWindow, 0u);
  ASSERT_NE(casinoWindow, 0u);
  const UINT single = RegisterWindowMessage(kSingleMessageText);

  // A well-formed record with a balance of a million: if either process accepted it, the wallet
  // check at the end would be far off.
  CPlayerRecord rich;
  rich.SetName("Mallory");
  rich.SetStatus("ONLINE");
  rich.SetBalance(1000000.0);
  uint8_t record[kPlayerRecordSize];
  rich.ToBytes(record);
  const char up[] = "command=FOREIGNUP";
  const char down[] = "command=FOREIGNDOWN";
  struct Case {
    const char* what;
    HWND to;
    uint64_t kind;
    const void* data;
    uint32_t size;
  } cases[] = {
      {"kind 1 to the game", gameWindow, COPYDATA_CLIENT, up, sizeof up},
      {"kind 2 to the game", gameWindow, COPYDATA_SERVER, down, sizeof down},
      {"kind 3 to the game", gameWindow, COPYDATA_PLAYER_RECORD, record, kPlayerRecordSize},
      {"kind 1 to casino", casinoWindow, COPYDATA_CLIENT, up, sizeof up},
      {"kind 2 to casino", casinoWindow, COPYDATA_SERVER, down, sizeof down},
      {"kind 3 to casino", casinoWindow, COPYDATA_PLAYER_RECORD, record, kPlayerRecordSize},
  };
  for (const Case& c : cases) {
    // SendMessage returns only after the receiver has answered, so the block and its data can live
    // on the stack. The texts' sizes include the terminating NUL.
    COPYDATASTRUCT block = {c.kind, c.size, c.data};
    EXPECT_EQ(SendMessage(c.to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 0) << c.what;
  }
  EXPECT_EQ(SendMessage(casinoWindow, single, SINGLE_PING, 0), 0);
  EXPECT_EQ(SendMessage(casinoWindow, single, SINGLE_ANNOUNCE, static_cast<LPARAM>(gameWindow)), 0);
  EXPECT_EQ(SendMessage(casinoWindow, single, SINGLE_ACTIVATE, kActivateLParam), 0);

  // Tell casino's script to close the game: a box line in the record.
  std::string contents = tree.ReadFile(tree.Record());
  // Must come after the last message, because this line lets the script close the game.
  tree.WriteFile(tree.Record(), contents + "box\tTEST\tforeign messages sent\t0\t1\n");
  ASSERT_EQ(WaitForExit(casino, kRunTimeoutMs), 0);

  const std::vector<TrafficLine> traffic = tree.ReadTraffic();
  // How many rounds fit in before the close depends on timing, so the expected sequence and
  // balance are worked out from the count: 4 rounds would give 3000 + 4 * 25 = 3100.00.
  int rounds = 0;
  for (const TrafficLine& line : traffic) {
    EXPECT_EQ(line.text.find("FOREIGN"), std::string::npos) << line.text;
    if (line.taken && line.command == "ENDPLAYANSWER") ++rounds;
  }
  ASSERT_GE(rounds, 1);
  EXPECT_EQ(TakenCommands(traffic), Skeleton(rounds));
  char balance[64];
  std::snprintf(balance, sizeof balance, "balance=%.2f\n", 3000.0 + 25.0 * rounds);
  EXPECT_EQ(tree.ReadFile(tree.Wallet()), std::string("name=Player\nstatus=ONLINE\n") + balance);
}

}  // namespace

TEST(CasinoEndToEnd, AnOrderlyEndWritesBothOptionsFiles) {
  RunTree tree;
  const int casino = tree.StartCasino("", {});
  ASSERT_GT(casino, 0);
  EXPECT_EQ(WaitForExit(casino, 20000), 0);
  // Defaults: maximised, animations, sound effects, music on; the fifth word 0.
  EXPECT_EQ(tree.ReadFile(tree.Path("run/Casino.cfg")), std::string("\1\0\1\0\1\0\1\0\0\0", 10));
  EXPECT_EQ(tree.ReadFile(tree.Path("run/games/test_game/TestGame.cfg")),
            std::string("\1\0\1\0", 4));
}

TEST(CasinoEndToEnd, ASecondCopyRaisesTheFirstAndTouchesNoOptionsFile) {
  RunTree tree;
  const std::string shared = tree.Path("run/Casino.cfg");
  const std::string own = tree.Path("run/games/test_game/TestGame.cfg");
  // The first word is 0 where the default is 1, so a second copy that wrote default options over
  // either file would be noticed.
  const std::string sharedBytes("\0\0\1\0\1\0\1\0\0\0", 10);
  const std::string ownBytes("\0\0\1\0", 4);
  tree.WriteFile(shared, sharedBytes);
  tree.WriteFile(own, ownBytes);

  const int casino = tree.StartCasino("", {{"TEST_GAME_ROUNDS", "0"}});
  ASSERT_GT(casino, 0);
  ASSERT_TRUE(WaitUntil(10000, [&] { return TrafficHasTaken(tree, "BEGINPLAY"); }));
  const HWND first = FindWindow("CasinoTestGame", nullptr);
  ASSERT_NE(first, 0u);

  const int second = tree.StartGameAlone({});
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second, 10000), 0);
  // Compared while the first game is still running, since an orderly end writes both files itself.
  EXPECT_EQ(tree.ReadFile(shared), sharedBytes);
  EXPECT_EQ(tree.ReadFile(own), ownBytes);
  // No box: the second copy only raised the first.
  const std::string record = tree.ReadFile(tree.Record());
  EXPECT_EQ(record.find("box\t"), std::string::npos) << record;
  EXPECT_NE(record.find("raise\tTest Game"), std::string::npos) << record;
  // The window found is still the first copy's, so the second neither replaced it nor left one of
  // its own.
  EXPECT_EQ(FindWindow("CasinoTestGame", nullptr), first);

  PostMessage(first, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForExit(casino, 20000), 0);
}

TEST(CasinoEndToEnd, TheConfigurationDialogChangesTheOptionsOnOkOnly) {
  struct Case {
    const char* steps;
    char animations;  // word 1 of Casino.cfg after the run
    char soundEffects;
  };
  const Case cases[] = {
      {"uncheck 1008;uncheck 1006;press 1", 0, 0},
      {"uncheck 1008;uncheck 1006;press 2", 1, 1},  // Cancel changes nothing
  };
  for (const Case& c : cases) {
    // A new tree for each case, so that both start from the defaults, with animations and sound
    // effects on.
    RunTree tree;
    const std::string script =
        std::string("wait BEGINPLAYANSWER\n") + "dialog " + c.steps + "\nkey O\nframes 5\nclose\n";
    const int casino = tree.StartCasino(script, {{"TEST_GAME_ROUNDS", "0"}});
    ASSERT_GT(casino, 0);
    EXPECT_EQ(WaitForExit(casino, 20000), 0) << c.steps;
    const std::string cfg = tree.ReadFile(tree.Path("run/Casino.cfg"));
    // Stops here on a short file, because the next checks index into it. Word n starts at byte 2n,
    // so words 1 and 2 have their low bytes at 2 and 4.
    ASSERT_EQ(cfg.size(), 10u) << c.steps;
    EXPECT_EQ(cfg[2], c.animations) << c.steps;
    EXPECT_EQ(cfg[4], c.soundEffects) << c.steps;
    // Shows that the dialog did open; without this the Cancel case would pass even if key O did
    // nothing.
    EXPECT_NE(tree.ReadFile(tree.Record()).find("dialog\tTest Game Configuration"),
              std::string::npos);
  }
}
