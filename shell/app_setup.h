// Program set-up and shut-down: the main window and the generator's seed.
#pragma once

// 1 on success. On failure a text may stand in fatalText. showCommand is
// SW_HIDE when the program was started hidden.
int AppSetup(const char* commandLine, int showCommand);
void AppShutdown();

// Seeds the C library generator once with the time times the tick count.
void SeedRandom();
// The C library generator: 0 to 32767.
int Random();
