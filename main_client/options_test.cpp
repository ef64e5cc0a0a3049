/*
 * Checks the command line parser by handing it argument lists and reading back the filled options
 * or the reason for the refusal. One test covers accepted lines, including a second parse into the
 * same object; the other runs a table of refused lines and looks for a telling part of each
 * message.
 */
#include "main_client/options.h"

#include <gtest/gtest.h>

namespace {

TEST(CasinoOptions, ReadsEveryOptionAroundTheGame) {
  CasinoOptions options;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--headless", "--root", "/r", "test_game", "--wallet", "w", "--traffic",
                            "t.txt", "--script", "s.txt"},
                           &options, &error))
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.root, "/r");
  EXPECT_EQ(options.walletPath, "w");
  EXPECT_EQ(options.trafficPath, "t.txt");
  EXPECT_EQ(options.scriptPath, "s.txt");
  EXPECT_EQ(options.game, "test_game");

  // The same object is parsed into again: values of the first call must not survive, since
  // ParseOptions resets it first.
  ASSERT_TRUE(ParseOptions({"craps"}, &options, &error));
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.root, "");
}

// An option that lacks its value is reported before the missing game, as {"--root"} shows, because
// the game is only checked after the last argument.
TEST(CasinoOptions, RefusesBadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{}, "no game"},
      {{"--headless"}, "no game"},
      {{"--root"}, "--root needs a value"},
      {{"craps", "--wallet"}, "--wallet needs a value"},
      {{"--traffic", "", "craps"}, "--traffic needs a value"},
      {{"--fast", "craps"}, "unknown option --fast"},
      {{"craps", "keno"}, "more than one game"},
      {{"../craps"}, "not a path"},
      {{"bin/craps"}, "not a path"},
      {{".."}, "not a path"},
  };
  for (const Case& c : cases) {
    CasinoOptions options;
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, &options, &error));
    // A substring is enough, so the rest of the message may be reworded freely.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
