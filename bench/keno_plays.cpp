// Keno plays per second through the server protocol: each play is
// "BEGINPLAY", "SHOOT" with a bet list and "ENDPLAY", handed to the server
// channel as texts and answered by stepping the server frame by frame.
#include <benchmark/benchmark.h>

#include <string>

#include "games/keno/keno_server.h"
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
      if (keno::KenoServerProtocol(&server, &channel, 1) != 0) return false;
    }
    return sink.answers != before;
  }

  keno::KenoServerState server;
  CComm channel;
  AnswerSink sink;
};

// range(0): rounds per play (1, 5 or 10), on ten numbers at $1.
void BM_KenoPlays(benchmark::State& state) {
  const std::string rounds = std::to_string(state.range(0));
  const std::string betList = "10,1," + rounds + ",3,11,19,27,35,43,51,59,67,75";
  const std::string beginPlay = Text({{"command", "BEGINPLAY"}});
  const std::string shoot = Text({{"command", "SHOOT"}, {"BETLIST", betList.c_str()}});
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
    if (!table.Exchange(beginPlay) || !table.Exchange(shoot) || !table.Exchange(endPlay)) {
      state.SkipWithError("play not answered");
      return;
    }
    benchmark::DoNotOptimize(table.sink.last.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = plays");
}
BENCHMARK(BM_KenoPlays)->Arg(1)->Arg(5)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
