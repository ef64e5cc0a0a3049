// The Roulette server fed client sessions: "SPIN" with its "BETLIST" of
// spot and amount pairs closed by "0,0".
#include <string>

#include "fuzz/server_session.h"
#include "games/roulette/roulette_server.h"
#include "games/roulette/roulette_server_record.h"

namespace {

// Up to six pairs of a spot id (0 to 189) and a small amount, then the close.
std::string BetList(fuzz::Reader& in) {
  std::string list;
  const unsigned pairs = in.Below(7);
  for (unsigned i = 0; i < pairs; ++i) {
    // Each pair ends in a comma so that the close can follow directly: 40 and 1 with "0,0" give
    // "40,1,0,0". Spot 0 with the amount "0" puts a close in the middle of the list. SmallInt can
    // also return numbers up to 65535 or ones with a fraction.
    list += std::to_string(in.Below(190)) + "," + fuzz::SmallInt(in) + ",";
  }
  // Only the first entry is the plain close. With no pairs and the empty entry, the whole list is
  // empty.
  static const char* const kCloses[] = {"0,0", "0,0,", "0", "", "0,0,1", "00,0"};
  return list + kCloses[in.Below(6)];
}

const std::vector<fuzz::CommandSpec>& Vocabulary() {
  static const auto* vocabulary = new std::vector<fuzz::CommandSpec>(
      fuzz::WithSharedCommands({{"SPIN", {{"BETLIST", BetList}}}}));
  return *vocabulary;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto& v = Vocabulary();
  // The third session starts from balance index 4, which is 5.00, the same as its amount on spot
  // 32, and its list has a "0,0" ahead of that pair. It sends no ENDPLAY, so the frames RunSession
  // adds at the end follow the spin directly.
  fuzz::Start({
      {"straight_up", fuzz::SessionWriter(v, 0, 3)
                          // clang-format off
                          .Request("CLIENTINIT").Request("BEGINPLAY")
                          .Request("SPIN", {{"BETLIST", "40,1,0,0"}}).Request("ENDPLAY")
                          .Request("BEGINPLAY").Request("ENDPLAY").Request("CLIENTEXIT")
                          // clang-format on
                          .bytes()},
      {"two_spots", fuzz::SessionWriter(v, 0, 12)
                        .Request("CLIENTINIT")
                        .Request("BEGINPLAY")
                        .Request("SPIN", {{"BETLIST", "32,5,150,10,0,0"}})
                        .Request("ENDPLAY")
                        .bytes()},
      {"refused_answer", fuzz::SessionWriter(v, 4)
                             .Request("CLIENTINIT")
                             .Request("BEGINPLAY")
                             .Link(false, 3)
                             .Request("SPIN", {{"BETLIST", "0,0,32,5,0,0"}})
                             .Link(true, 1)
                             .bytes()},
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunServerSession(Vocabulary(), roulette::kRouletteServerLayout,
                         roulette::RouletteServerProtocol, roulette::WriteRouletteServerRecord,
                         roulette::ReadRouletteServerRecord, data, size);
  return 0;
}
