// Parsing of the main client's command line.
#include "main_client/options.h"

// Defined here and declared extern in the header, so the parser's callers print the same text.
// ParseOptions itself never adds it to its one-line reasons.
const char* const kCasinoUsage =
    "usage: casino [--headless] [--root DIR] [--wallet FILE] [--traffic FILE] [--script FILE] "
    "GAME";

namespace {

// A game is a program beside casino: a plain file name, never a path.
bool IsPlainName(const std::string& name) {
  // Both dot names hold no separator, so the character loop below would let them through.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative and refuse them
    // as control characters.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, CasinoOptions* options,
                  std::string* error) {
  // Pairs an option with the member it fills, so one loop serves all the options that take a
  // value.
  struct ValueOption {
    const char* name;
    std::string CasinoOptions::*field;
  };
  static const ValueOption kValueOptions[] = {
      {"--root", &CasinoOptions::root},
      {"--wallet", &CasinoOptions::walletPath},
      {"--traffic", &CasinoOptions::trafficPath},
      {"--script", &CasinoOptions::scriptPath},
  };

  *options = CasinoOptions();
  bool haveGame = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--headless") {
      options->headless = true;
      continue;
    }
    const ValueOption* matched = nullptr;
    for (const ValueOption& option : kValueOptions) {
      if (arg == option.name) matched = &option;
    }
    if (matched) {
      // An empty value is refused because an empty field means the default. The next argument is
      // taken whatever it looks like: "--root --headless" sets root to "--headless".
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = std::string(matched->name) + " needs a value";
        return false;
      }
      options->*(matched->field) = args[++i];
      continue;
    }
    // A lone "-" is not an option and goes on to be checked as a game name.
    if (arg.size() > 1 && arg[0] == '-') {
      *error = "unknown option " + arg;
      return false;
    }
    if (haveGame) {
      *error = "more than one game given (" + options->game + ", " + arg + ")";
      return false;
    }
    if (!IsPlainName(arg)) {
      *error = "the game must be a program name, not a path: " + arg;
      return false;
    }
    options->game = arg;
    haveGame = true;
  }
  if (!haveGame) {
    *error = "no game given";
    return false;
  }
  return true;
}
