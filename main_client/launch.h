// From the command line to a main-client run: where the game, its folder,
// the wallet, the record and the script are.
#pragma once

#include <string>

#include "main_client/main_client.h"
#include "main_client/options.h"

// Fills the run's settings: the game program beside casino, its folder
// <root>/games/<GAME>/ (made when missing), the wallet, the traffic file, the
// parsed script and the CASINO_RECORD file (the environment's, else one of
// casino's own in the game's folder, emptied). False with a one-line reason
// when the game is missing, a folder cannot be made or the script is bad.
bool BuildMainClientConfig(const CasinoOptions& options, MainClientConfig* config,
                           std::string* error);
