// The Craps server fed client sessions: "ROLLDICE" with its bet list
// ("index@amount$...#flags"), "SENDRESULT", and "ENDPLAY" with its quit flag
// and the bets given up.
#include <cstdio>
#include <string>

#include "fuzz/server_session.h"
#include "games/craps/craps_server.h"
#include "games/craps/craps_server_record.h"

namespace {

// Up to six bets on indices 0 to 69, then "#" and the four working flags.
std::string BetList(fuzz::Reader& in) {
  std::string list;
  const unsigned bets = in.Below(7);
  for (unsigned i = 0; i < bets; ++i) {
    const unsigned index = in.Below(70);
    char name[8];
    std::snprintf(name, sizeof name, index < 10 ? "%u@" : "%u", index);
    list += name + fuzz::Amount(in) + "$";
  }
  // The first four hold four digits of 0 or 1. The others have three digits, five digits, a 2, no
  // flag part at all, or a bare "#". The Below(9) has to match the number of entries.
  static const char* const kFlags[] = {"#0000",  "#1000", "#1111", "#0101", "#000",
                                       "#00000", "#2000", "",      "#"};
  return list + kFlags[in.Below(9)];
}

std::string QuitFlag(fuzz::Reader& in) {
  static const char* const kFlags[] = {"0", "1", "2", "-1", "0x1", "1 ", "", "x"};
  return kFlags[in.Below(8)];
}

const std::vector<fuzz::CommandSpec>& Vocabulary() {
  // ENDPLAY has its own form here, so WithSharedCommands leaves out the plain one and the order
  // becomes CLIENTINIT, BEGINPLAY, CLIENTEXIT, ROLLDICE, SENDRESULT, ENDPLAY. A request for
  // ENDPLAY without values uses this entry with both tags left out.
  static const auto* vocabulary = new std::vector<fuzz::CommandSpec>(fuzz::WithSharedCommands({
      {"ROLLDICE", {{"BET", BetList}}},
      {"SENDRESULT", {{"RESULT", fuzz::AnyText}}},
      {"ENDPLAY", {{"QUITFLAG", QuitFlag}, {"BET", BetList}}},
  }));
  return *vocabulary;
}

fuzz::Bytes Roll(uint16_t seed, const char* bets) {
  // Two rounds on the same bets, then a third that ends without a roll and with a quit flag of 0.
  // The empty RESULT still sends the tag, which is not the same as leaving it out.
  return fuzz::SessionWriter(Vocabulary(), 0, seed)
      // clang-format off
      .Request("CLIENTINIT").Request("BEGINPLAY")
      .Request("ROLLDICE", {{"BET", bets}}).Request("SENDRESULT", {{"RESULT", ""}})
      .Request("ENDPLAY").Request("BEGINPLAY")
      .Request("ROLLDICE", {{"BET", bets}}).Request("SENDRESULT", {{"RESULT", ""}})
      .Request("ENDPLAY").Request("BEGINPLAY").Request("ENDPLAY", {{"QUITFLAG", "0"}})
      .Request("CLIENTEXIT").bytes();
  // clang-format on
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start({
      {"pass_line", Roll(1, "0@10.00$#0000")},
      {"pass_and_field", Roll(4, "0@10.00$2@10.00$#0000")},
      {"proposition", Roll(8, "0@10.00$325.00$#1000")},
      {"quit_giving_up", fuzz::SessionWriter(Vocabulary(), 0, 2)
                             .Request("CLIENTINIT")
                             .Request("BEGINPLAY")
                             .Request("ROLLDICE", {{"BET", "0@10.00$#0000"}})
                             .Request("SENDRESULT", {{"RESULT", ""}})
                             .Request("ENDPLAY")
                             .Request("BEGINPLAY")
                             .Request("ENDPLAY", {{"QUITFLAG", "1"}, {"BET", "0@10.00$#0000"}})
                             .bytes()},
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunServerSession(Vocabulary(), craps::kCrapsServerLayout, craps::CrapsServerProtocol,
                         craps::WriteCrapsServerRecord, craps::ReadCrapsServerRecord, data, size);
  return 0;
}
