// The Keno server fed client sessions: "SHOOT" with its "BETLIST" of spots,
// bet per round, rounds and ten numbers.
#include <string>

#include "fuzz/server_session.h"
#include "games/keno/keno_server.h"
#include "games/keno/keno_server_record.h"

namespace {

// "spots,bet,rounds,n1,...,n10": mostly the thirteen fields, numbers 0 to 81.
std::string BetList(fuzz::Reader& in) {
  // The draws below repeat the lengths of these lists, 8, 8 and 6. An entry added without raising
  // its Below is not picked, and one removed without lowering it lets the index run past the end.
  static const char* const kSpots[] = {"3", "4", "5", "10", "2", "11", "0", "-3"};
  static const char* const kBets[] = {"1", "5", "10", "0", "3", "-5", "1.5", "100000"};
  static const char* const kRounds[] = {"1", "5", "10", "0", "7", "2"};
  std::string list = kSpots[in.Below(8)];
  list += ',';
  list += kBets[in.Below(8)];
  list += ',';
  list += kRounds[in.Below(6)];
  // Thirteen of the sixteen draws give ten numbers, so 3 + 10 = 13 fields; the other three give 0
  // to 11 numbers, so 3 to 14 fields. Nothing keeps the numbers distinct.
  const unsigned numbers = in.Below(16) < 13 ? 10 : in.Below(12);
  for (unsigned i = 0; i < numbers; ++i) list += "," + std::to_string(in.Below(82));
  return list;
}

const std::vector<fuzz::CommandSpec>& Vocabulary() {
  static const auto* vocabulary = new std::vector<fuzz::CommandSpec>(
      fuzz::WithSharedCommands({{"SHOOT", {{"BETLIST", BetList}}}}));
  return *vocabulary;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto& v = Vocabulary();
  // Places not used among the ten numbers hold 0, so 5, 17 and 42 are followed by seven zeros.
  // "refused_answer" starts from balance index 3, which is 1.00, while its list asks for a bet of
  // 1 on each of 5 rounds. "bad_list" is the first list with 42 written as 042.
  fuzz::Start({
      {"three_numbers_one_round",
       fuzz::SessionWriter(v)
           .Request("CLIENTINIT")
           .Request("BEGINPLAY")
           .Request("SHOOT", {{"BETLIST", "3,1,1,5,17,42,0,0,0,0,0,0,0"}})
           .Request("ENDPLAY")
           .Request("BEGINPLAY")
           .Request("ENDPLAY")
           .Request("CLIENTEXIT")
           .bytes()},
      {"ten_numbers_ten_rounds",
       fuzz::SessionWriter(v, 0, 5)
           .Request("CLIENTINIT")
           .Request("BEGINPLAY")
           .Request("SHOOT", {{"BETLIST", "10,10,10,3,11,19,27,35,43,51,59,67,75"}})
           // clang-format off
           .Request("ENDPLAY").bytes()},
      {"refused_answer",
       fuzz::SessionWriter(v, 3)
           .Request("CLIENTINIT").Request("BEGINPLAY").Link(false, 4)
           .Request("SHOOT", {{"BETLIST", "4,1,5,1,2,3,4,0,0,0,0,0,0"}})
           .Link(true, 2).Request("ENDPLAY").bytes()},
      // clang-format on
      {"bad_list", fuzz::SessionWriter(v)
                       .Request("CLIENTINIT")
                       .Request("BEGINPLAY")
                       .Request("SHOOT", {{"BETLIST", "3,1,1,5,17,042,0,0,0,0,0,0,0"}})
                       .bytes()},
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunServerSession(Vocabulary(), keno::kKenoServerLayout, keno::KenoServerProtocol,
                         keno::WriteKenoServerRecord, keno::ReadKenoServerRecord, data, size);
  return 0;
}
