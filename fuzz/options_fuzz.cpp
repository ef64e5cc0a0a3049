// The options files of any bytes: the shared "..\..\Casino.cfg" and a game's
// own file (Craps.cfg) read over their defaults at start-up. The bytes read
// replace exactly as many bytes of the image, the rest keep their defaults,
// and what is written reads back the same.
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "games/craps/craps_options.h"
#include "shell/frame/options.h"

namespace {

constexpr const char* kCasinoCfgFile = "../../Casino.cfg";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Writer defaults;
  uint8_t cfg[kCasinoCfgBytes];
  EncodeCasinoCfg(CasinoCfg{}, cfg);
  defaults.Byte(1)
      .Block(fuzz::Bytes(cfg, cfg + sizeof cfg))
      .Raw(fuzz::Bytes(craps::kCrapsCfgDefaults, craps::kCrapsCfgDefaults + craps::kCrapsCfgBytes));
  fuzz::Writer shortFiles;
  shortFiles.Byte(1).Block({0, 0, 1}).Raw(fuzz::Bytes{0, 0, 1});
  fuzz::Writer missing;
  missing.Byte(0);
  fuzz::Start({{"defaults", defaults.bytes},
               {"short_files", shortFiles.bytes},
               {"no_files", missing.bytes}},
              "games/craps");
  return 0;
}

// The input: which files exist (bit 0 Casino.cfg, bit 1 the game's), the
// Casino.cfg bytes (16-bit size, bytes), then the game file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::InScratch inScratch;
  fuzz::Reader in(data, size);
  const uint8_t present = in.Byte() ^ 2;  // the game's file unless bit 1 is set
  const fuzz::Bytes shared = in.Block(64);
  const fuzz::Bytes own = in.Rest();
  std::remove(kCasinoCfgFile);
  std::remove(craps::kCrapsCfgFile);
  if (present & 1) fuzz::WriteFile(kCasinoCfgFile, shared);
  if (present & 2) fuzz::WriteFile(craps::kCrapsCfgFile, own);

  uint8_t image[craps::kCrapsCfgBytes];
  const int read = LoadConfigs(craps::kCrapsCfgFile, image, craps::kCrapsCfgDefaults, sizeof image);
  const size_t expected = std::min(own.size(), sizeof image);
  FUZZ_CHECK((present & 2) ? read == static_cast<int>(expected) : read == -1,
             "%d bytes of the game's options read", read);
  for (size_t i = 0; i < sizeof image; ++i) {
    const uint8_t want = i < expected && (present & 2) ? own[i] : craps::kCrapsCfgDefaults[i];
    FUZZ_CHECK(image[i] == want, "byte %zu of the game's options image", i);
  }
  uint8_t cfg[kCasinoCfgBytes];
  EncodeCasinoCfg(CasinoCfg{}, cfg);
  if (present & 1)
    std::copy(shared.begin(), shared.begin() + std::min(shared.size(), sizeof cfg), cfg);
  uint8_t held[kCasinoCfgBytes];
  EncodeCasinoCfg(casinoCfg, held);
  FUZZ_CHECK(std::memcmp(held, cfg, sizeof cfg) == 0, "Casino.cfg read otherwise");

  // Written at the end, read again at the next start.
  FUZZ_CHECK(
      WriteCasinoCfg(&casinoCfg) == 1 && WriteGameCfg(craps::kCrapsCfgFile, image, sizeof image),
      "the options are not written");
  CasinoCfg reread;
  uint8_t again[craps::kCrapsCfgBytes] = {};
  FUZZ_CHECK(ReadCasinoCfg(&reread) == 1 &&
                 ReadGameCfg(craps::kCrapsCfgFile, again, sizeof again) ==
                     static_cast<int>(sizeof again) &&
                 std::memcmp(again, image, sizeof image) == 0,
             "the options read back otherwise");
  uint8_t rereadBytes[kCasinoCfgBytes];
  EncodeCasinoCfg(reread, rereadBytes);
  FUZZ_CHECK(std::memcmp(rereadBytes, cfg, sizeof cfg) == 0, "Casino.cfg reads back otherwise");
  return 0;
}
