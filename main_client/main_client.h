// The main client: its never-shown window of class mainClientClassName(), the
// answers to the game (announcement, ping, activation), the relay of texts
// between the game's two sides, the wallet behind the player record, the
// traffic file and the scripted player, all driven by one loop. A game that
// dies in the middle of a round gets the round saved in its db_savef from its
// last checkpoint and the relayed texts, and is started again with "--hidden"
// to restore it. The round in flight is kept beside the wallet as it goes
// (round_file.h), so a start after the main client itself died restores it.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "main_client/script.h"
#include "platform/platform.h"

struct MainClientConfig {
  // The game to start: the program, its arguments, its current folder and
  // the environment entries it gets beyond casino's own.
  std::string program;
  std::vector<std::string> args;
  std::string workDir;
  std::vector<std::pair<std::string, std::string>> env;
  // Non-zero: start nothing and serve the game of this running process,
  // which announces itself; the run ends when that process is gone.
  int attachPid = 0;

  std::string game;     // the game program's name
  std::string rootDir;  // the run tree: games/, and the root's lock
  // The wallet file (links followed). Beside it its lock ("<wallet>.lock")
  // and the round in flight ("<wallet>.round").
  std::string walletPath;
  std::string trafficPath;  // "" : none
  bool hasScript = false;
  std::vector<ScriptStep> script;
  std::string recordPath;  // the game's CASINO_RECORD file
  size_t recordStart = 0;  // what it held before this run
  DWORD announceTimeoutMs = 10000;
};

constexpr int kMainClientFailed = 1;

// Runs until the game has ended (a restarted game counts as the same game).
// 0 when the game exited with status 0 after announcing itself and the
// script (if any) completed; 128 + the signal's number when SIGTERM, SIGINT
// or SIGHUP closed the game; otherwise kMainClientFailed with a one-line
// reason in *failure (the game is killed when the main client gives up on
// it). A second main client on the same wallet or root is refused at once.
int RunMainClient(const MainClientConfig& config, std::string* failure);
