// The Black Jack server fed client sessions: the deal with its "BET", the
// insurance, hit, stand, double, split and surrender, the dealer's cards.
#include <initializer_list>

#include "fuzz/server_session.h"
#include "games/black_jack/black_jack_server.h"
#include "games/black_jack/black_jack_server_record.h"

namespace {

const std::vector<fuzz::CommandSpec>& Vocabulary() {
  // A command with an empty list carries no fields of its own. A field name used in a seed has to
  // match the one spelled here, as BET does for FIRSTDEAL.
  static const auto* vocabulary = new std::vector<fuzz::CommandSpec>(fuzz::WithSharedCommands({
      {"FIRSTDEAL", {{"BET", fuzz::Amount}}},
      {"INSURANCE", {{"INSURANCE1", fuzz::AnyText}, {"INSURANCEFLAG", fuzz::YesNo}}},
      {"PLAYERHIT", {}},
      {"PLAYERSTAND", {}},
      {"DOUBLE", {}},
      {"SPLIT", {}},
      {"SURRENDER", {}},
      {"WANTDEALERCARDS", {}},
  }));
  return *vocabulary;
}

// A hand of $10: the deal, no insurance, the actions, the dealer's cards.
fuzz::Bytes Hand(uint16_t seed, std::initializer_list<const char*> actions) {
  // Besides the actions, the seed is all that differs from one hand to another; the bet and the
  // insurance answer are fixed.
  fuzz::SessionWriter session(Vocabulary(), 0, seed);
  session.Request("CLIENTINIT")
      .Request("BEGINPLAY")
      .Request("FIRSTDEAL", {{"BET", "10"}})
      .Request("INSURANCE", {{"INSURANCE1", ""}, {"INSURANCEFLAG", "no"}});
  // Each action goes out by name alone, so only commands without fields, such as PLAYERHIT or
  // SPLIT, belong in the list. With an empty list the dealer's cards are asked for right after the
  // insurance answer.
  for (const char* action : actions) session.Request(action);
  // The second BEGINPLAY and ENDPLAY run a play without a deal on whatever state the finished hand
  // left.
  return session.Request("WANTDEALERCARDS")
      .Request("ENDPLAY")
      .Request("BEGINPLAY")
      .Request("ENDPLAY")
      .Request("CLIENTEXIT")
      .bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The insured hand is spelled out because Hand always bets 10 and answers "no" to insurance,
  // while this one bets 100 and answers "yes".
  fuzz::Start({
      {"hit_then_stand", Hand(3, {"PLAYERHIT", "PLAYERSTAND"})},
      {"double", Hand(11, {"DOUBLE", "PLAYERHIT"})},
      {"split_kings", Hand(20, {"SPLIT", "PLAYERSTAND", "PLAYERHIT", "PLAYERSTAND"})},
      {"hits_to_bust", Hand(5, {"PLAYERHIT", "PLAYERHIT", "PLAYERHIT", "PLAYERHIT"})},
      // The dealer shows an ace.
      {"insured", fuzz::SessionWriter(Vocabulary(), 0, 1)
                      .Request("CLIENTINIT")
                      .Request("BEGINPLAY")
                      .Request("FIRSTDEAL", {{"BET", "100"}})
                      .Request("INSURANCE", {{"INSURANCE1", ""}, {"INSURANCEFLAG", "yes"}})
                      .Request("PLAYERSTAND")
                      .Request("WANTDEALERCARDS")
                      .Request("ENDPLAY")
                      .bytes()},
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunServerSession(
      Vocabulary(), black_jack::kBlackJackServerLayout, black_jack::BlackJackServerProtocol,
      black_jack::WriteBlackJackServerRecord, black_jack::ReadBlackJackServerRecord, data, size);
  return 0;
}
