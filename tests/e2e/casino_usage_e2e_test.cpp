// casino --help and -h: the usage on standard output and exit status 0; a
// wrong option still fails with the usage on standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs casino with the arguments (plain words, no quoting needed) and reads
// its standard output; standard error is dropped.
Outcome RunCasino(const std::string& arguments) {
  const std::string command =
      std::string("'") + CASINO_BIN_DIR + "/casino' " + arguments + " 2>/dev/null";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[512];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, got);
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(CasinoUsage, HelpPrintsTheUsageAndSucceeds) {
  for (const char* arguments : {"--help", "-h", "--headless -h craps", "craps --help"}) {
    SCOPED_TRACE(arguments);
    const Outcome outcome = RunCasino(arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.rfind("usage: casino ", 0), 0u) << outcome.out;
    for (const char* game : {"craps", "pai_gow_poker", "black_jack", "caribbean_poker", "baccarat",
                             "video_poker", "keno", "slot", "roulette"}) {
      EXPECT_NE(outcome.out.find(game), std::string::npos) << game;
    }
  }
}

TEST(CasinoUsage, AWrongOptionStillFailsWithNothingOnStandardOutput) {
  for (const char* arguments : {"--bogus", "-x craps", ""}) {
    SCOPED_TRACE(arguments);
    const Outcome outcome = RunCasino(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
  }
}

}  // namespace
