/*
 * Checks loading, saving and parsing of wallets against real files and literal texts. The file
 * tests share a fixture that gives each test an empty folder of its own and a path in it where no
 * file exists yet. They read the file back after the call, so a refusal that still touched the
 * file would fail. The text tests need no folder and run tables of inputs through ParseWallet,
 * checking the parsed fields, or the reason for a refusal and that the balance stayed as it was.
 */
#include "main_client/wallet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary, so line endings are compared as written. A file that cannot be opened gives an
// empty text, so matching a non-empty text also shows that the file exists.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class WalletFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep test processes running at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("casino-wallet-" + std::to_string(GetCurrentProcessId()) + "-" + info->name());
    // Process ids are reused, so a run that died before TearDown may have left a folder of this
    // name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "wallet").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  std::string path;
};

TEST_F(WalletFile, MissingFileStartsANewWalletAndWritesIt) {
  Wallet wallet;
  // Differs from the default, so the 3000 expected below must come from LoadWallet and not from
  // the constructor.
  wallet.balance = 1;
  std::string error;
  ASSERT_TRUE(LoadWallet(path, &wallet, &error)) << error;
  EXPECT_EQ(wallet.name, "Player");
  EXPECT_EQ(wallet.status, "ONLINE");
  EXPECT_DOUBLE_EQ(wallet.balance, 3000.0);
  EXPECT_EQ(ReadText(path), "name=Player\nstatus=ONLINE\nbalance=3000.00\n");
}

TEST_F(WalletFile, RewriteReplacesTheWholeFileAndLeavesNothingBeside) {
  Wallet wallet;
  wallet.name = "Ann Lee";
  wallet.balance = 12345.67;
  ASSERT_TRUE(SaveWallet(path, wallet));
  // The second text is shorter than the first (5.50 after 12345.67), so writing over the old bytes
  // without cutting the file would leave a tail behind.
  wallet.balance = 5.5;
  ASSERT_TRUE(SaveWallet(path, wallet));

  EXPECT_EQ(ReadText(path), "name=Ann Lee\nstatus=ONLINE\nbalance=5.50\n");
  // A temporary file left over from the atomic rewrite would show up here as a second entry.
  size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    ++entries;
    EXPECT_EQ(entry.path().filename(), "wallet");
  }
  EXPECT_EQ(entries, 1u);

  Wallet loaded;
  std::string error;
  ASSERT_TRUE(LoadWallet(path, &loaded, &error)) << error;
  EXPECT_EQ(loaded.name, "Ann Lee");
  EXPECT_DOUBLE_EQ(loaded.balance, 5.5);
}

TEST_F(WalletFile, MalformedFileIsRefusedAndKept) {
  const std::string text = "name=Player\nstatus=ONLINE\nbalance=lots\n";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadWallet opens it.
  std::ofstream(path, std::ios::binary) << text;
  Wallet wallet;
  std::string error;
  EXPECT_FALSE(LoadWallet(path, &wallet, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  EXPECT_EQ(ReadText(path), text);  // the player's money is not reset
}

// Too large a balance would come back cut to a different number, part of a
// cent would reach the game: both are refused like any malformed wallet.
TEST_F(WalletFile, ABalanceThatIsNotWholeCentsInRangeIsRefusedAndKept) {
  // Each value breaks one rule: 1e62 is far above the largest balance, and 0.001 is in range but
  // only a tenth of a cent.
  for (const char* balance : {"1e62", "0.001"}) {
    const std::string text = std::string("name=Player\nstatus=ONLINE\nbalance=") + balance + "\n";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    Wallet wallet;
    std::string error;
    EXPECT_FALSE(LoadWallet(path, &wallet, &error)) << balance;
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_EQ(ReadText(path), text) << balance;
  }
}

TEST_F(WalletFile, ABalanceTheFileCannotHoldIsNotWritten) {
  Wallet wallet;
  // A good wallet is saved first, so the last check can tell a refused save from one that emptied
  // or replaced the file.
  ASSERT_TRUE(SaveWallet(path, wallet));
  for (const double balance : {1e62, 0.001, -1.0}) {
    wallet.balance = balance;
    EXPECT_FALSE(SaveWallet(path, wallet)) << balance;
  }
  EXPECT_EQ(ReadText(path), "name=Player\nstatus=ONLINE\nbalance=3000.00\n");
}

TEST_F(WalletFile, SaveIntoAMissingFolderFails) {
  // SaveWallet does not create parent folders; it reports the failure to its caller.
  EXPECT_FALSE(SaveWallet((dir / "no" / "such" / "wallet").string(), Wallet()));
}

TEST(WalletText, ReadsWhatItWrites) {
  struct Case {
    const char* text;
    const char* name;
    const char* status;
    double balance;
  } cases[] = {
      {"name=Player\nstatus=ONLINE\nbalance=3000.00\n", "Player", "ONLINE", 3000.0},
      {"balance=0\nstatus=\nname=X\n", "X", "", 0.0},  // any order, empty status
      {"name=Player\r\nstatus=OFFLINE\r\nbalance=10.25\r\n", "Player", "OFFLINE", 10.25},
      {"name=12345678901234567890\nstatus=1234567890123456789\nbalance=1e3", "12345678901234567890",
       "1234567890123456789", 1000.0},
      {"name=Player\nstatus=ONLINE\nbalance=10000000000000.00\n", "Player", "ONLINE", 1e13},
  };
  // The rows sit on the edges of what is accepted: a name of exactly 20 characters and a status of
  // 19, CRLF line ends, a last line without a newline, an exponent (1e3 is 1000), and 1e13 as a
  // balance still in range.
  for (const Case& c : cases) {
    Wallet wallet;
    std::string error;
    ASSERT_TRUE(ParseWallet(c.text, &wallet, &error)) << c.text << ": " << error;
    EXPECT_EQ(wallet.name, c.name);
    EXPECT_EQ(wallet.status, c.status);
    EXPECT_DOUBLE_EQ(wallet.balance, c.balance);
  }
}

TEST(WalletText, RefusesMalformedText) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "\"name\" is missing"},
      {"name=Player\nstatus=ONLINE\n", "\"balance\" is missing"},
      {"name=Player\n\nstatus=ONLINE\nbalance=1\n", "line 2"},
      {"name=Player\nstatus=ONLINE\nbalance=abc\n", "line 3"},
      {"name=Player\nstatus=ONLINE\nbalance=-0.01\n", "line 3"},
      {"name=Player\nstatus=ONLINE\nbalance=nan\n", "line 3"},
      {"name=Player\nstatus=ONLINE\nbalance=inf\n", "line 3"},
      {"name=Player\nstatus=ONLINE\nbalance= 5\n", "line 3"},
      {"name=Player\nstatus=ONLINE\nbalance=5 dollars\n", "line 3"},
      {"name=Player\nstatus=ONLINE\nbalance=0.001\n", "line 3"},
      {"name=Player\nstatus=ONLINE\nbalance=2.005\n", "line 3"},
      {"name=Player\nstatus=ONLINE\nbalance=1e62\n", "line 3"},
      {"name=Player\nstatus=ONLINE\nbalance=10000000000000.01\n", "line 3"},
      {"name=Player\nstatus=ONLINE\nbalance=\n", "line 3"},
      {"name=Player\nname=Other\nstatus=ONLINE\nbalance=1\n", "line 2: field \"name\" given twice"},
      {"name=Player\nstatus=ONLINE\nbalance=1\ncash=5\n", "line 4: unknown field \"cash\""},
      {"name=\nstatus=ONLINE\nbalance=1\n", "line 1"},
      {"name=123456789012345678901\nstatus=ONLINE\nbalance=1\n", "line 1"},
      {"name=Player\nstatus=12345678901234567890\nbalance=1\n", "line 2"},
      {"name=Pla\tyer\nstatus=ONLINE\nbalance=1\n", "line 1"},
  };
  // Several rows are one step past an accepted value: 21 characters of name, 20 of status, and one
  // cent above 1e13. Doubles near 1e13 lie about 0.002 apart, so that extra cent survives the
  // conversion and can be refused.
  for (const Case& c : cases) {
    Wallet wallet;
    // Neither the default nor a balance in the table. In the row with the unknown field cash, the
    // valid balance=1 comes before the bad line, so a parser storing fields as it reads them would
    // leave 1 here.
    wallet.balance = 77;
    std::string error;
    EXPECT_FALSE(ParseWallet(c.text, &wallet, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    EXPECT_DOUBLE_EQ(wallet.balance, 77);  // nothing changed
  }
}

}  // namespace
