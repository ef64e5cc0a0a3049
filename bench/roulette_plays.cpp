// Roulette plays per second through the server protocol: each play is
// "BEGINPLAY", "SPIN" with eight bets inside and outside and "ENDPLAY",
// handed to the server channel as texts and answered by stepping the server
// frame by frame.
#include <benchmark/benchmark.h>

#include <string>

#include "games/roulette/roulette_server.h"
#include "platform/platform.h"
#include "shell/account.h"
#include "shell/comm.h"
#include "shell/main_client_link.h"
#include "shell/tag_list.h"

namespace {

// Takes every answer at once and keeps the last one.
class AnswerSink : public CLink {
 public:
  int Send(const void* data, uint32_t size) override {
    last.assign(static_cast<const char*>(data), size ? size - 1 : 0);
    ++answers;
    return 1;
  }
  int ActivateMainClient() override { return 1; }
  int RetryWakeUp() override { return 1; }
  int IsWakeUpOk() override { return 1; }
  void Ignore(uint32_t) override {}

  std::string last;
  uint64_t answers = 0;
};

std::string Text(std::initializer_list<std::pair<const char*, const char*>> tags) {
  CTagList list;
  for (const auto& tag : tags) list.Add(tag.first, tag.second);
  char* text = list.Serialize();
  std::string out = text ? text : "";
  FreeString(text);
  return out;
}

struct Table {
  Table() {
    channel.Init("server.out", "server.in");
    channel.link = &sink;
  }
  ~Table() { channel.link = nullptr; }  // the sink is not the channel's to free

  // Hands the text to the server and steps it until it has answered.
  bool Exchange(const std::string& text) {
    if (channel.ReceiveText(text.c_str(), text.size() + 1) != 1) return false;
    const uint64_t before = sink.answers;
    for (int frame = 0; frame < 10 && sink.answers == before; ++frame) {
      if (roulette::RouletteServerProtocol(&server, &channel, 1) != 0) return false;
    }
    return sink.answers != before;
  }

  roulette::RouletteServerState server;
  CComm channel;
  AnswerSink sink;
};

void BM_RoulettePlays(benchmark::State& state) {
  const std::string beginPlay = Text({{"command", "BEGINPLAY"}});
  const std::string spin = Text(
      {{"command", "SPIN"}, {"BETLIST", "32,5,45,10,94,5,156,20,173,25,178,50,181,10,185,5,0,0"}});
  const std::string endPlay = Text({{"command", "ENDPLAY"}});
  CrtSrand(1);
  accountBalance = 1e6;
  Table table;
  if (!table.Exchange(Text({{"command", "CLIENTINIT"}}))) {
    state.SkipWithError("CLIENTINIT not answered");
    return;
  }
  for (auto _ : state) {
    accountBalance = 1e6;
    if (!table.Exchange(beginPlay) || !table.Exchange(spin) || !table.Exchange(endPlay)) {
      state.SkipWithError("play not answered");
      return;
    }
    benchmark::DoNotOptimize(table.sink.last.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = plays");
}
BENCHMARK(BM_RoulettePlays);

}  // namespace

BENCHMARK_MAIN();
