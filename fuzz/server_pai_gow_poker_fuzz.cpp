// The Pai Gow Poker server fed client sessions: the deal with its "BET",
// then "PLAYERDONE" with the two cards of the low hand.
#include <string>

#include "fuzz/server_session.h"
#include "games/pai_gow_poker/pai_gow_server.h"
#include "games/pai_gow_poker/pai_gow_server_record.h"

namespace {

// "a,b": two places of the seven cards, mostly 1 to 7.
std::string LowHand(fuzz::Reader& in) {
  static const char* const kOdd[] = {"3,3", "0,1", "8,1", "1", "1,2,3", "01,2", "-1,2", ""};
  const unsigned b = in.Byte();
  if (b < 8) return kOdd[b];
  return std::to_string(1 + in.Below(7)) + "," + std::to_string(1 + in.Below(7));
}

const std::vector<fuzz::CommandSpec>& Vocabulary() {
  static const auto* vocabulary = new std::vector<fuzz::CommandSpec>(fuzz::WithSharedCommands({
      {"FIRSTDEAL", {{"BET", fuzz::Amount}}},
      {"PLAYERDONE", {{"SECONDCARDS", LowHand}}},
  }));
  return *vocabulary;
}

fuzz::Bytes Hand(uint16_t seed, const char* bet, const char* low) {
  return fuzz::SessionWriter(Vocabulary(), 0, seed)
      // clang-format off
      .Request("CLIENTINIT").Request("BEGINPLAY")
      .Request("FIRSTDEAL", {{"BET", bet}}).Request("PLAYERDONE", {{"SECONDCARDS", low}})
      .Request("ENDPLAY").Request("BEGINPLAY").Request("ENDPLAY").Request("CLIENTEXIT")
      // clang-format on
      .bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start({
      {"low_hand_3_2", Hand(1, "10", "3,2")},
      {"low_hand_5_6", Hand(6, "25.50", "5,6")},
      {"refused_answer", fuzz::SessionWriter(Vocabulary(), 5, 3)
                             // clang-format off
                             .Request("CLIENTINIT").Request("BEGINPLAY").Link(false, 3)
                             .Request("FIRSTDEAL", {{"BET", "5"}}).Link(true, 1)
                             .Request("PLAYERDONE", {{"SECONDCARDS", "1,7"}}).bytes()},
      // clang-format on
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunServerSession(Vocabulary(), pai_gow::kPaiGowServerLayout, pai_gow::PaiGowServerProtocol,
                         pai_gow::WritePaiGowServerRecord, pai_gow::ReadPaiGowServerRecord, data,
                         size);
  return 0;
}
