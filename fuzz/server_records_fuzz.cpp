// Every game's saved server record read from any bytes: a record a reader
// takes writes an image that it takes again, unchanged.
#include <cstdio>

#include "fuzz/fuzz_support.h"
#include "fuzz/game_records.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::vector<fuzz::Seed> seeds;
  const auto& records = fuzz::GameRecords();
  for (size_t i = 0; i < records.size(); ++i) {
    fuzz::Writer seed;
    seed.Byte(static_cast<uint8_t>(i)).Raw(records[i].fresh());
    seeds.push_back({std::string("fresh_") + records[i].code, seed.bytes});
  }
  fuzz::Start(seeds);
  return 0;
}

// The input: the game (one byte), then its record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto& records = fuzz::GameRecords();
  const fuzz::GameRecord& game = records[data[0] % records.size()];
  // A heap copy of exactly the record's bytes.
  const fuzz::Bytes record(data + 1, data + size);
  fuzz::Bytes image;
  const bool taken = game.read(record.data(), record.size(), &image);
  if (fuzz::Tracing())
    std::fprintf(stderr, "%s record %s\n", game.code, taken ? "taken" : "refused");
  if (!taken) return 0;
  FUZZ_CHECK(image.size() == game.size, "a %s record of %zu bytes written", game.code,
             image.size());
  fuzz::Bytes again;
  FUZZ_CHECK(game.read(image.data(), image.size(), &again), "a written %s record is refused",
             game.code);
  FUZZ_CHECK(again == image, "a written %s record reads back as another", game.code);
  return 0;
}
