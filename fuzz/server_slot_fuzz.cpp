// The slot machine server fed client sessions: "SPIN" with its "BET" of
// coins and coin value ("coins,value").
#include <string>

#include "fuzz/server_session.h"
#include "games/slot/slot_server.h"
#include "games/slot/slot_server_record.h"

namespace {

// Makes one BET value such as "3,0.25": a small whole number, a comma and one entry of kValues.
// The 8 given to Below has to follow the length of the array when entries are added or removed.
std::string Bet(fuzz::Reader& in) {
  // strtod reads "nan" as a number for which each ordered comparison is false, so a range test
  // written as "below or above, then refuse" lets it through.
  static const char* const kValues[] = {"0.25", "1", "5", "0.5", "0.24", "5.01", "2.5", "nan"};
  return fuzz::SmallInt(in) + "," + kValues[in.Below(8)];
}

const std::vector<fuzz::CommandSpec>& Vocabulary() {
  // Built on the first call and never deleted, so the reference stays valid until the process
  // ends.
  static const auto* vocabulary =
      new std::vector<fuzz::CommandSpec>(fuzz::WithSharedCommands({{"SPIN", {{"BET", Bet}}}}));
  return *vocabulary;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto& v = Vocabulary();
  // The first session holds three plays, the last one ended without a spin; the second stops after
  // ENDPLAY with no CLIENTEXIT.
  fuzz::Start({
      {"one_coin", fuzz::SessionWriter(v, 0, 3)
                       // clang-format off
                       .Request("CLIENTINIT").Request("BEGINPLAY")
                       .Request("SPIN", {{"BET", "1,1"}}).Request("ENDPLAY")
                       .Request("BEGINPLAY").Request("SPIN", {{"BET", "3,0.25"}})
                       .Request("ENDPLAY").Request("BEGINPLAY").Request("ENDPLAY")
                       .Request("CLIENTEXIT").bytes()},
      // clang-format on
      {"small_balance", fuzz::SessionWriter(v, 3, 8)
                            .Request("CLIENTINIT")
                            .Request("BEGINPLAY")
                            .Request("SPIN", {{"BET", "1,5"}})
                            .Request("ENDPLAY")
                            .bytes()},
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunServerSession(Vocabulary(), slot::kSlotServerLayout, slot::SlotServerProtocol,
                         slot::WriteSlotServerRecord, slot::ReadSlotServerRecord, data, size);
  return 0;
}
