// The Craps client-state file of any bytes, plain as its reader takes it
// and scrambled as ".\crdata.dat" holds it: a state taken is a round's start
// with a balance that is a balance, and it is written back as an image that
// reads as the same state.
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "games/craps/craps_client.h"
#include "games/craps/craps_client_state_file.h"
#include "shell/graphics/byte_scramble.h"

namespace {

using craps::CrapsClientState;
using craps::kClientStateFileSize;

fuzz::Bytes ImageOf(const CrapsClientState& state) {
  uint8_t image[kClientStateFileSize];
  craps::WriteClientStateImage(state, image);
  return fuzz::Bytes(image, image + kClientStateFileSize);
}

// A record at the start of a round: $3000, the table's limits, $10 on the pass line.
fuzz::Bytes RoundStart() {
  CrapsClientState state{};
  state.state = CrapsClientState::kBeginPlay;
  state.chipIndex = 1;
  state.chipValue = 5;
  state.negChipValue = -5;
  state.money = state.moneyAtBegin = 3000.0;
  state.minBet = 5;
  state.maxBet = state.maxTable = 500;
  state.maxOdds = 3;
  state.minBetProp = 2;
  state.stake[0] = 10;
  state.totalBet = 10;
  state.comeOut = state.comeOutBeforeRoll = 1;
  return ImageOf(state);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Writer plain, file;
  fuzz::Bytes scrambled = RoundStart();
  ScrambleBytes(scrambled.data(), scrambled.size());
  plain.Byte(0).Raw(RoundStart());
  file.Byte(1).Raw(scrambled);
  fuzz::Start({{"round_start", plain.bytes}, {"round_start_file", file.bytes}});
  return 0;
}

// The input: 0 and a plain image, or 1 and the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fuzz::Bytes bytes(data + 1, data + size);
  CrapsClientState state{};
  bool taken = false;
  if (data[0] & 1) {
    const fuzz::InScratch inScratch;
    fuzz::WriteFile("crdata.dat", bytes);
    taken = craps::ClientStateFileUsable();
    taken = taken && craps::LoadClientState(&state) == 1;
  } else {
    taken = craps::ReadClientStateImage(bytes.data(), bytes.size(), &state);
  }
  if (fuzz::Tracing()) std::fprintf(stderr, "client state %s\n", taken ? "taken" : "refused");
  if (!taken) return 0;
  FUZZ_CHECK(state.state == CrapsClientState::kBeginPlay, "a client state in state %d",
             state.state);
  FUZZ_CHECK(fuzz::IsBalance(state.money) && fuzz::IsBalance(state.moneyAtBegin),
             "a client state with a balance of %.17g", state.money);
  const fuzz::Bytes image = ImageOf(state);
  CrapsClientState again{};
  FUZZ_CHECK(
      craps::ReadClientStateImage(image.data(), image.size(), &again) && ImageOf(again) == image,
      "a written client state reads back otherwise");
  return 0;
}
