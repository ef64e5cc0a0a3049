// The command line of the main client:
//   casino [--headless] [--root DIR] [--wallet FILE] [--traffic FILE] [--script FILE] GAME
#pragma once

#include <string>
#include <vector>

struct CasinoOptions {
  bool headless = false;
  std::string root;         // "" : <ExecutableDir>/../run
  std::string walletPath;   // "" : <root>/wallet
  std::string trafficPath;  // "" : no traffic file
  std::string scriptPath;   // "" : no scripted player
  std::string game;         // the game program beside casino
};

extern const char* const kCasinoUsage;

// Reads the arguments after the program name. False with a one-line reason in
// *error on an unknown option, a missing value or a game name that is not a
// plain file name.
bool ParseOptions(const std::vector<std::string>& args, CasinoOptions* options, std::string* error);
