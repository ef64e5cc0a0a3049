// The Baccarat server fed client sessions: "DEAL" with its "BETS" on the
// player, the banker and the tie.
#include "fuzz/server_session.h"
#include "games/baccarat/baccarat_server.h"
#include "games/baccarat/baccarat_server_record.h"

namespace {

// The seeds are written with the same list that the session runner is given, so both must take it
// from here.
const std::vector<fuzz::CommandSpec>& Vocabulary() {
  // Allocated once and never deleted, so the returned reference stays valid through exit.
  static const auto* vocabulary = new std::vector<fuzz::CommandSpec>(
      fuzz::WithSharedCommands({{"DEAL", {{"BETS", fuzz::AmountList}}}}));
  return *vocabulary;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto& v = Vocabulary();
  // BETS holds its amounts by position, player, banker, tie: "10.000000,0.000000,0.000000" puts 10
  // on the player and "0,0,25" puts 25 on the tie. The last seed sends just two amounts, "10,5".
  fuzz::Start({
      {"player_bet", fuzz::SessionWriter(v)
                         .Request("CLIENTINIT")
                         .Request("BEGINPLAY")
                         .Request("DEAL", {{"BETS", "10.000000,0.000000,0.000000"}})
                         .Request("ENDPLAY")
                         .Request("BEGINPLAY")
                         .Request("ENDPLAY")
                         .Request("CLIENTEXIT")
                         .bytes()},
      {"tie_bet", fuzz::SessionWriter(v, 0, 7)
                      .Request("CLIENTINIT")
                      .Request("BEGINPLAY")
                      .Request("DEAL", {{"BETS", "0,0,25"}})
                      .Request("ENDPLAY")
                      .bytes()},
      {"two_bets_refused_once", fuzz::SessionWriter(v, 7)
                                    // clang-format off
                                    .Request("CLIENTINIT").Request("BEGINPLAY").Link(false, 3)
                                    .Request("DEAL", {{"BETS", "10,5"}}).Link(true, 2)
                                    .Request("ENDPLAY").bytes()},
      // clang-format on
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The layout, protocol, writer and reader must all belong to the same game, since the session
  // runner gets them as one set.
  fuzz::RunServerSession(Vocabulary(), baccarat::kBaccaratServerLayout,
                         baccarat::BaccaratServerProtocol, baccarat::WriteBaccaratServerRecord,
                         baccarat::ReadBaccaratServerRecord, data, size);
  // libFuzzer may keep an input in its corpus when 0 is returned; -1 would bar it.
  return 0;
}
