// What the headless platform recorded of a client under test: the boxes it
// showed and the sounds it played.
#pragma once

namespace harness {

// How many boxes were shown since they were last cleared.
int BoxCount();
// How many sounds were played whose file name holds sound.
int PlayedCount(const char* sound);
// Whether such a sound was played.
bool Played(const char* sound);

}  // namespace harness
