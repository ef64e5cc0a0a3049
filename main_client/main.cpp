// casino: the main client. Starts one game, serves it until it has ended and
// keeps the player's balance in the wallet.
#include <cstdio>
#include <string>
#include <vector>

#include "main_client/launch.h"
#include "main_client/main_client.h"
#include "main_client/options.h"
#include "platform/platform.h"

namespace {

// What --help prints below the usage line.
constexpr const char* kCasinoHelp =
    "Starts one game and keeps the player's balance in the wallet while it runs.\n"
    "\n"
    "  GAME             the game's program: craps, pai_gow_poker, black_jack,\n"
    "                   caribbean_poker, baccarat, video_poker, keno, slot, roulette\n"
    "  --root DIR       the run tree (default: ../run beside the program)\n"
    "  --wallet FILE    the wallet (default: DIR/wallet)\n"
    "  --traffic FILE   log the texts passed between casino and the game to FILE\n"
    "  --script FILE    play the steps in FILE instead of waiting for a player\n"
    "  --headless       run without a display\n"
    "  -h, --help       print this and exit\n"
    "\n"
    "F1 in a game opens its help page.\n";

// --help or -h anywhere asks for the usage alone.
bool AsksForUsage(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (AsksForUsage(args)) {
    std::printf("%s\n\n%s", kCasinoUsage, kCasinoHelp);
    return 0;
  }
  CasinoOptions options;
  std::string error;
  if (!ParseOptions(args, &options, &error)) {
    std::fprintf(stderr, "casino: %s (%s)\n", error.c_str(), kCasinoUsage);
    return 2;
  }
  // Both programs on the headless backend; set before the platform reads it.
  if (options.headless) platform::SetEnv("CASINO_BACKEND", "headless");

  MainClientConfig config;
  if (!BuildMainClientConfig(options, &config, &error)) {
    std::fprintf(stderr, "casino: %s\n", error.c_str());
    return kMainClientFailed;
  }
  const int result = RunMainClient(config, &error);
  if (result != 0) std::fprintf(stderr, "casino: %s\n", error.c_str());
  return result;
}
