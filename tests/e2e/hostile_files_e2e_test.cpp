// Files that are not what their names promise: a wallet or a saved round
// that is a FIFO, a link to a device, a folder or a huge sparse file. Each is
// a clear error or a clean start within seconds; nothing waits on it, reads
// it whole or crashes, and no process is left behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "tests/e2e/e2e_support.h"

namespace {

namespace fs = std::filesystem;

constexpr DWORD kRefusalTimeoutMs = 10000;
constexpr DWORD kRunTimeoutMs = 30000;

// Makes path the hostile thing named.
void MakeHostile(const std::string& path, const std::string& kind) {
  fs::remove_all(path);
  if (kind == "fifo") {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  } else if (kind == "zero-link") {
    fs::create_symlink("/dev/zero", path);
  } else if (kind == "directory") {
    fs::create_directory(path);
  } else if (kind == "sparse-2g") {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ftruncate(fd, off_t{2} << 30), 0);
    close(fd);
  }
}

// casino on the test game with its standard error in a file: through a
// shell that becomes casino, so the pid is casino's.
int StartCasinoLogged(const RunTree& tree, const EnvList& knobs, const std::string& errorPath) {
  const std::string command =
      "exec \"$0\" --headless --root \"$1\" --traffic \"$2\" test_game 2>\"$3\"";
  std::string error;
  EnvList env = {{"CASINO_BACKEND", "headless"}, {"CASINO_RECORD", tree.Record()}};
  env.insert(env.end(), knobs.begin(), knobs.end());
  const int pid = platform::SpawnProcess("/bin/sh",
                                         {"-c", command, std::string(CASINO_BIN_DIR) + "/casino",
                                          tree.Root(), tree.Traffic(), errorPath},
                                         tree.Path(""), env, &error);
  EXPECT_GT(pid, 0) << error;
  return pid;
}

TEST(HostileFiles, AWalletThatIsNoRegularFileOfAWalletsSizeIsRefusedAtOnceWithItsReason) {
  struct Case {
    const char* kind;
    const char* reason;
    const char* named = nullptr;  // the file the message names, when not the wallet's path
  };
  const Case cases[] = {
      {"fifo", "is a FIFO, not a regular file"},
      {"zero-link", "is a character device, not a regular file", "/dev/zero"},  // the link followed
      {"directory", "is a directory, not a regular file"},
      {"sparse-2g", "holds 2147483648 bytes, more than a wallet may (65536)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    RunTree tree;
    MakeHostile(tree.Wallet(), c.kind);
    const std::string errors = tree.Path(std::string("errors-") + c.kind);
    const int casino = StartCasinoLogged(tree, {{"TEST_GAME_ROUNDS", "1"}}, errors);
    ASSERT_GT(casino, 0);
    const int status = WaitForExit(casino, kRefusalTimeoutMs);
    EXPECT_NE(status, -1000) << "casino waited on the wallet";
    EXPECT_NE(status, 0);
    EXPECT_LT(status, 128) << "casino crashed";
    EXPECT_EQ(tree.ReadFile(errors),
              "casino: cannot read the wallet: " + (c.named ? c.named : tree.Wallet()) + " " +
                  c.reason + "\n");
    // No game was started, and the wallet is left as it was.
    EXPECT_EQ(FindWindow("CasinoTestGame", nullptr), 0u);
    EXPECT_TRUE(tree.ReadFile(tree.Traffic()).empty());
    EXPECT_TRUE(fs::exists(fs::symlink_status(tree.Wallet())));
    if (std::string(c.kind) == "sparse-2g") {
      EXPECT_EQ(fs::file_size(tree.Wallet()), uintmax_t{2} << 30);
    }
  }
}

TEST(HostileFiles, ASavedRoundThatIsNoRegularFileIsNoSavedRoundAndTheGameStartsClean) {
  for (const char* kind : {"fifo", "directory"}) {
    SCOPED_TRACE(kind);
    RunTree tree;
    const std::string saved = tree.Path("run/games/test_game/db_savef");
    MakeHostile(saved, kind);
    const std::string errors = tree.Path(std::string("errors-") + kind);
    const int casino =
        StartCasinoLogged(tree, {{"TEST_GAME_ROUNDS", "1"}, {"TEST_GAME_WIN", "25"}}, errors);
    ASSERT_GT(casino, 0);
    // The game plays its round and quits; casino ends with it.
    EXPECT_EQ(WaitForExit(casino, kRunTimeoutMs), 0) << tree.ReadFile(errors);
    EXPECT_EQ(TakenCount(tree.ReadTraffic(), "ENDPLAYANSWER"), 1) << tree.ReadFile(tree.Traffic());
    EXPECT_EQ(WalletBalance(tree.ReadFile(tree.Wallet())), "balance=3025.00");
    // The game names it as it opens it, in its own folder.
    EXPECT_NE(tree.ReadFile(errors).find(std::string("db_savef is a ") +
                                         (std::string(kind) == "fifo" ? "FIFO" : "directory") +
                                         ", not a regular file; not read"),
              std::string::npos)
        << tree.ReadFile(errors);
    EXPECT_TRUE(WaitUntil(5000, [] { return FindWindow("CasinoTestGame", nullptr) == 0; }));
    // The file is left as it was.
    EXPECT_EQ(fs::is_directory(saved), std::string(kind) == "directory");
    EXPECT_EQ(fs::is_fifo(saved), std::string(kind) == "fifo");
  }
}

}  // namespace
