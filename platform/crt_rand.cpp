// The C standard's sample generator. Only the low 32 bits of the state reach
// the result, so 32-bit arithmetic gives the same values as the wider one.
#include "platform/platform.h"

namespace {
uint32_t next = 1;
}

void CrtSrand(unsigned seed) { next = seed; }

int CrtRand() {
  next = next * 1103515245u + 12345u;
  return static_cast<int>((next / 65536u) % 32768u);
}
