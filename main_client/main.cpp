// casino: the main client. Starts one game, serves it until it has ended and
// keeps the player's balance in the wallet.
#include <cstdio>
#include <string>
#include <vector>

#include "main_client/launch.h"
#include "main_client/main_client.h"
#include "main_client/options.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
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
