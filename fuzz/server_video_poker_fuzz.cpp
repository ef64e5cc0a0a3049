// The Video Poker server fed client sessions: the deal with its coins
// ("BET") and "COINVALUE", then "FINALDEAL" with the five holds.
#include "fuzz/server_session.h"
#include "games/video_poker/video_poker_server.h"
#include "games/video_poker/video_poker_server_record.h"

namespace {

const std::vector<fuzz::CommandSpec>& Vocabulary() {
  // Built once and never deleted. Hand and the fuzz target share this one table, so the seeds are
  // written with the same commands and tags the runs use.
  static const auto* vocabulary = new std::vector<fuzz::CommandSpec>(fuzz::WithSharedCommands({
      {"FIRSTDEAL", {{"BET", fuzz::SmallInt}, {"COINVALUE", fuzz::Amount}}},
      {"FINALDEAL",
       {{"HOLD1", fuzz::YesNo},
        {"HOLD2", fuzz::YesNo},
        {"HOLD3", fuzz::YesNo},
        {"HOLD4", fuzz::YesNo},
        {"HOLD5", fuzz::YesNo}}},
  }));
  return *vocabulary;
}

// Writes a whole session: one hand dealt and finished, then a play that ends with no deal, then
// the exit. The holds string needs five letters, one for each tag from HOLD1 to HOLD5.
fuzz::Bytes Hand(uint16_t seed, const char* coins, const char* value, const char* holds) {
  const std::string h = holds;
  // Only 'y' gives "yes", so "yynnn" holds the first two cards. The lambda keeps a reference to h
  // and must not outlive this call.
  auto hold = [&h](int i) { return std::string(h[i] == 'y' ? "yes" : "no"); };
  return fuzz::SessionWriter(Vocabulary(), 0, seed)
      .Request("CLIENTINIT")
      .Request("BEGINPLAY")
      .Request("FIRSTDEAL", {{"BET", coins}, {"COINVALUE", value}})
      // clang-format off
      .Request("FINALDEAL", {{"HOLD1", hold(0)}, {"HOLD2", hold(1)}, {"HOLD3", hold(2)},
                             {"HOLD4", hold(3)}, {"HOLD5", hold(4)}})
      .Request("ENDPLAY").Request("BEGINPLAY").Request("ENDPLAY").Request("CLIENTEXIT")
      // clang-format on
      .bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The coin values are spelled in three ways: with six decimals, with two and with none.
  fuzz::Start({
      {"hold_none", Hand(1, "1", "1.000000", "nnnnn")},
      {"hold_two", Hand(9, "5", "0.25", "yynnn")},
      {"hold_all", Hand(4, "3", "5", "yyyyy")},
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunServerSession(Vocabulary(), video_poker::kVideoPokerServerLayout,
                         video_poker::VideoPokerServerProtocol,
                         video_poker::WriteVideoPokerServerRecord,
                         video_poker::ReadVideoPokerServerRecord, data, size);
  return 0;
}
