// What guards the wallet around casino: one casino per wallet and per run
// tree, whatever its runtime directory; a wallet that can no longer be
// written stops play with the round kept; an end signal closes the game in
// order with the round kept; a wallet that is no small regular file is
// refused at once; a wallet that is a link is written through the link.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>

#include "games/baccarat/baccarat_client.h"
#include "platform/platform.h"
#include "tests/e2e/baccarat_e2e_support.h"

namespace {

namespace fs = std::filesystem;
namespace ba = baccarat;
using baccarat_e2e::Press;

constexpr const char* kSeed = "3";

// Seed 3: $25 on Banker loses to the player's natural 9.
const std::string kBetAndDeal = "wait BEGINPLAYANSWER 20000\nframes 250\n" + Press(6) +
                                Press(ba::kBankerAreaButton) + Press(ba::kDealButton);
const std::string kSettle =
    "wait DEALANSWER 20000\nframes 250\n" + Press(ba::kNewGameButton) + "wait ENDPLAYANSWER\n";
const std::string kEnd = "wait BEGINPLAYANSWER\nframes 20\nclose\nwait CLIENTEXITANSWER\n";
constexpr const char* kLostWallet = "name=Player\nstatus=ONLINE\nbalance=2975.00\n";

// casino on Baccarat with the wallet at a path of the test's choosing.
class GuardTree {
 public:
  GuardTree() { fs::create_directories(tree.Tree().Path("purse")); }
  const RunTree& Run() const { return tree.Tree(); }
  std::string Wallet() const { return Run().Path("purse/wallet"); }
  std::string ReadWallet() const { return Run().ReadFile(Wallet()); }
  std::vector<std::string> Args(const std::string& script, const std::string& wallet) const {
    std::vector<std::string> args = {"--headless", "--root",    Run().Root(),   "--wallet",
                                     wallet,       "--traffic", Run().Traffic()};
    if (!script.empty()) {
      Run().WriteFile(Run().ScriptFile(), script);
      args.insert(args.end(), {"--script", Run().ScriptFile()});
    }
    args.push_back(baccarat_e2e::kGame);
    return args;
  }
  EnvList Env() const {
    return {{"CASINO_BACKEND", "headless"},
            {"CASINO_RECORD", Run().Record()},
            {"CASINO_HEADLESS_SCREEN", "640x480"},
            {"CASINO_SEED", kSeed}};
  }
  int Start(const std::string& script) const { return Start(script, Wallet()); }
  int Start(const std::string& script, const std::string& wallet) const {
    std::string error;
    const int pid = platform::SpawnProcess(std::string(CASINO_BIN_DIR) + "/casino",
                                           Args(script, wallet), Run().Path(""), Env(), &error);
    EXPECT_GT(pid, 0) << error;
    return pid;
  }
  // Runs casino to its end through the shell, in its own runtime directory
  // when one is given: its exit status, and what it wrote on stderr.
  int RunCaptured(const std::vector<std::string>& args, const std::string& runtimeDir,
                  std::string* stderrText) const {
    std::string command = "env";
    for (const auto& [name, value] : Env()) command += " " + name + "='" + value + "'";
    if (!runtimeDir.empty()) command += " CASINO_RUNTIME_DIR='" + runtimeDir + "'";
    command += " timeout 20 '" + std::string(CASINO_BIN_DIR) + "/casino'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    const std::string errFile = Run().Path("stderr.txt");
    command += " </dev/null >/dev/null 2>'" + errFile + "'";
    const int status = std::system(command.c_str());
    *stderrText = Run().ReadFile(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Taken(const std::string& command) const {
    for (const TrafficLine& line : Run().ReadTraffic()) {
      if (line.taken && line.command == command) return true;
    }
    return false;
  }

 private:
  baccarat_e2e::BaccaratTree tree;
};

// A runtime directory of its own, under /tmp for a short socket path.
class OtherRuntimeDir {
 public:
  OtherRuntimeDir() {
    path = "/tmp/casino-other-rt-" + std::to_string(GetCurrentProcessId());
    fs::remove_all(path);
    fs::create_directories(path);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
  }
  ~OtherRuntimeDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  std::string path;
};

TEST(CasinoWalletGuard, ASecondCasinoOnTheSameWalletOrRootIsRefusedAtOnce) {
  GuardTree tree;
  const int first =
      tree.Start("wait BEGINPLAYANSWER 20000\nframes 150\nclose\nwait CLIENTEXITANSWER\n");
  ASSERT_TRUE(WaitUntil(20000, [&] { return tree.Taken("BEGINPLAYANSWER"); }));
  const std::string walletBefore = tree.ReadWallet();

  struct Case {
    const char* what;
    std::string root, wallet, refusal;
  };
  const std::string otherRoot = tree.Run().Path("other-run");
  const std::vector<Case> cases = {
      {"the same wallet from another run tree", otherRoot, tree.Wallet(),
       "another casino is playing on the wallet " + tree.Wallet()},
      {"another wallet in the same run tree", tree.Run().Root(), tree.Run().Path("purse/second"),
       "another casino is running on " + tree.Run().Root()},
  };
  OtherRuntimeDir runtime;
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--root", c.root,
                                     "--wallet",   c.wallet, baccarat_e2e::kGame};
    std::string err;
    const DWORD start = timeGetTime();
    EXPECT_EQ(tree.RunCaptured(args, runtime.path, &err), 1) << c.what;
    EXPECT_LT(timeGetTime() - start, 5000u) << c.what;
    EXPECT_NE(err.find(c.refusal), std::string::npos) << c.what << ": " << err;
  }
  EXPECT_EQ(tree.ReadWallet(), walletBefore);
  EXPECT_EQ(WaitForExit(first, 30000), 0) << tree.Run().ReadFile(tree.Run().Record());
}

TEST(CasinoWalletGuard, AWalletThatCanNoLongerBeWrittenStopsPlayAndTheNextStartRestoresTheRound) {
  GuardTree tree;
  const int casino = tree.Start(kBetAndDeal + kSettle + kEnd);
  ASSERT_TRUE(WaitUntil(30000, [&] { return tree.Taken("DEALANSWER"); }));
  // The wallet's folder is replaced by a file: nothing can be written there
  // now, by root neither.
  const std::string purse = tree.Run().Path("purse");
  fs::rename(purse, purse + ".away");
  tree.Run().WriteFile(purse, "");

  EXPECT_EQ(WaitForExit(casino, 30000), 1);
  const std::string record = tree.Run().ReadFile(tree.Run().Record());
  EXPECT_NE(record.find("box\tCasino\tPlay stops: could not write"), std::string::npos) << record;
  EXPECT_FALSE(tree.Taken("ENDPLAYANSWER")) << "nothing was relayed after the failed write";

  fs::remove(purse);
  fs::rename(purse + ".away", purse);
  EXPECT_TRUE(platform::FileExists(tree.Wallet() + ".round")) << "the round is kept";
  const int again = tree.Start(kSettle + kEnd);
  ASSERT_EQ(WaitForExit(again, 50000), 0) << tree.Run().ReadFile(tree.Run().Traffic());
  EXPECT_NE(tree.Run().ReadFile(tree.Run().Traffic()).find("PLAYBACKDONE="), std::string::npos);
  EXPECT_EQ(tree.ReadWallet(), kLostWallet);
  EXPECT_FALSE(platform::FileExists(tree.Wallet() + ".round"));
}

class CasinoEndSignal : public ::testing::TestWithParam<int> {};

// Baccarat refuses to quit in the middle of a round: casino ends it after a
// short while, and the round kept beside the wallet restores at the next
// start.
TEST_P(CasinoEndSignal, InTheMiddleOfARoundEndsTheGameAndTheNextStartRestoresTheRound) {
  const int number = GetParam();
  GuardTree tree;
  const int casino = tree.Start(kBetAndDeal + "wait DEALANSWER 20000\nframes 2000\n");
  ASSERT_TRUE(WaitUntil(30000, [&] { return tree.Taken("DEALANSWER"); }));
  ::kill(casino, number);
  const DWORD signalled = timeGetTime();
  EXPECT_EQ(WaitForExit(casino, 20000), 128 + number);
  EXPECT_LT(timeGetTime() - signalled, 8000u);
  EXPECT_NE(tree.Run().ReadFile(tree.Run().Record()).find("You can't quit at this point"),
            std::string::npos)
      << "the game was asked to close as its close button does";
  ASSERT_TRUE(platform::FileExists(tree.Wallet() + ".round")) << "the round is kept";

  const int again = tree.Start(kSettle + kEnd);
  ASSERT_EQ(WaitForExit(again, 50000), 0) << tree.Run().ReadFile(tree.Run().Traffic());
  EXPECT_NE(tree.Run().ReadFile(tree.Run().Traffic()).find("PLAYBACKDONE="), std::string::npos);
  EXPECT_EQ(tree.ReadWallet(), kLostWallet);
  EXPECT_FALSE(platform::FileExists(tree.Wallet() + ".round"));
}

// Between rounds the game quits as its close button makes it.
TEST_P(CasinoEndSignal, BetweenRoundsClosesTheGameInOrder) {
  const int number = GetParam();
  GuardTree tree;
  const int casino = tree.Start(kBetAndDeal + kSettle + "wait BEGINPLAYANSWER\nframes 2000\n");
  ASSERT_TRUE(WaitUntil(40000, [&] { return tree.Taken("ENDPLAYANSWER"); }));
  ::kill(casino, number);
  EXPECT_EQ(WaitForExit(casino, 20000), 128 + number);
  EXPECT_TRUE(tree.Taken("CLIENTEXITANSWER"));
  EXPECT_EQ(tree.ReadWallet(), kLostWallet);
  EXPECT_FALSE(platform::FileExists(tree.Wallet() + ".round"));
}

INSTANTIATE_TEST_SUITE_P(Signals, CasinoEndSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == SIGTERM  ? std::string("Term")
                                  : info.param == SIGINT ? std::string("Int")
                                                         : std::string("Hup");
                         });

TEST(CasinoWalletGuard, AWalletThatIsNoSmallRegularFileIsRefusedAtOnce) {
  GuardTree tree;
  const std::string dir = tree.Run().Path("hostile");
  fs::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir + "/zero");
  fs::create_directories(dir + "/folder");
  {
    // A sparse file far larger than any wallet.
    std::FILE* big = std::fopen((dir + "/sparse").c_str(), "wb");
    ASSERT_NE(big, nullptr);
    std::fseek(big, (2L << 30) - 1, SEEK_SET);
    std::fputc(0, big);
    std::fclose(big);
  }
  for (const char* name : {"fifo", "zero", "folder", "sparse"}) {
    const std::string wallet = dir + "/" + name;
    std::string err;
    const DWORD start = timeGetTime();
    EXPECT_EQ(tree.RunCaptured(tree.Args("", wallet), "", &err), 1) << name;
    EXPECT_LT(timeGetTime() - start, 3000u) << name;
    // The message names the file (a link's target).
    EXPECT_NE(err.find("cannot read the wallet: "), std::string::npos) << name << ": " << err;
    EXPECT_NE(err.find(std::string(name) == "zero" ? "/dev/zero" : wallet), std::string::npos)
        << err;
  }
}

TEST(CasinoWalletGuard, AWalletThatIsALinkIsWrittenWhereItPoints) {
  GuardTree tree;
  fs::create_directories(tree.Run().Path("real"));
  const std::string target = tree.Run().Path("real/wallet");
  tree.Run().WriteFile(target, "name=Player\nstatus=ONLINE\nbalance=3000.00\n");
  const std::string link = tree.Run().Path("purse/link");
  fs::create_symlink("../real/wallet", link);
  const int casino = tree.Start(kBetAndDeal + kSettle + kEnd, link);
  ASSERT_EQ(WaitForExit(casino, 50000), 0) << tree.Run().ReadFile(tree.Run().Traffic());
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays";
  EXPECT_EQ(tree.Run().ReadFile(target), kLostWallet);
}

}  // namespace
