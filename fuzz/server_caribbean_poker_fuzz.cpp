// The Caribbean Poker server fed client sessions: the deal with its "ANTE",
// then the call ("PLAYERBET") or the fold ("PLAYERSUR").
#include "fuzz/server_session.h"
#include "games/caribbean_poker/caribbean_poker_server.h"
#include "games/caribbean_poker/caribbean_poker_server_record.h"

namespace {

const std::vector<fuzz::CommandSpec>& Vocabulary() {
  // Built once and never freed, so the reference each SessionWriter keeps stays valid. An input
  // stores a command by its place here: the four shared commands come first, which makes FIRSTDEAL
  // 4, PLAYERBET 5 and PLAYERSUR 6, and a new order changes what a stored input means.
  static const auto* vocabulary = new std::vector<fuzz::CommandSpec>(fuzz::WithSharedCommands({
      {"FIRSTDEAL", {{"ANTE", fuzz::Amount}}},
      {"PLAYERBET", {}},
      {"PLAYERSUR", {}},
  }));
  return *vocabulary;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto& v = Vocabulary();
  // The writer's second argument picks the starting balance, 0 being 3000.00, and the third seeds
  // the generator. The last session keeps the defaults, 0 and 1, and has the link refuse for two
  // frames before the deal; the deal's own frames also run that way until Link(true, 1).
  fuzz::Start({
      {"call", fuzz::SessionWriter(v, 0, 9)
                   // clang-format off
                   .Request("CLIENTINIT").Request("BEGINPLAY")
                   .Request("FIRSTDEAL", {{"ANTE", "10.000000"}}).Request("PLAYERBET")
                   .Request("ENDPLAY").Request("BEGINPLAY").Request("ENDPLAY")
                   .Request("CLIENTEXIT").bytes()},
      // clang-format on
      {"fold", fuzz::SessionWriter(v, 0, 2)
                   .Request("CLIENTINIT")
                   .Request("BEGINPLAY")
                   .Request("FIRSTDEAL", {{"ANTE", "5"}})
                   .Request("PLAYERSUR")
                   .Request("ENDPLAY")
                   .bytes()},
      {"ante_in_cents", fuzz::SessionWriter(v)
                            // clang-format off
                            .Request("CLIENTINIT").Request("BEGINPLAY").Link(false, 2)
                            .Request("FIRSTDEAL", {{"ANTE", "12.50"}}).Link(true, 1)
                            .Request("PLAYERBET").Request("ENDPLAY").bytes()},
      // clang-format on
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunServerSession(Vocabulary(), caribbean_poker::kCaribbeanServerLayout,
                         caribbean_poker::CaribbeanServerProtocol,
                         caribbean_poker::WriteCaribbeanServerRecord,
                         caribbean_poker::ReadCaribbeanServerRecord, data, size);
  return 0;
}
