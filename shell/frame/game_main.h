// A game program's entry: main() of every game is one GameMain call with the
// game's descriptor.
#pragma once

#include "shell/frame/game_descriptor.h"

// Holds the program's frame state and runs WinMain with it; turns the
// arguments into WinMain's ("--hidden" alone is the hidden show command).
int GameMain(const GameDescriptor& game, int argc, char** argv);

// The idle tick of the program's frame, as a plain callback (the multimedia
// timer keeps it).
void IdleTickCallback();
