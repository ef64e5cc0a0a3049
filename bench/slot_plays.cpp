// Slot machine plays per second through the server protocol: each play is
// "BEGINPLAY", "SPIN" with 3 coins at $1 and "ENDPLAY", handed to the server
// channel as texts and answered by stepping the server frame by frame.
#include <benchmark/benchmark.h>

#include <string>

#include "games/slot/slot_server.h"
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

struct Machine {
  Machine() {
    channel.Init("server.out", "server.in");
    channel.link = &sink;
  }
  ~Machine() { channel.link = nullptr; }  // the sink is not the channel's to free

  // Hands the text to the server and steps it until it has answered.
  bool Exchange(const std::string& text) {
    if (channel.ReceiveText(text.c_str(), text.size() + 1) != 1) return false;
    const uint64_t before = sink.answers;
    for (int frame = 0; frame < 10 && sink.answers == before; ++frame) {
      if (slot::SlotServerProtocol(&server, &channel, 1) != 0) return false;
    }
    return sink.answers != before;
  }

  slot::SlotServerState server;
  CComm channel;
  AnswerSink sink;
};

void BM_SlotPlays(benchmark::State& state) {
  const std::string beginPlay = Text({{"command", "BEGINPLAY"}});
  const std::string spin = Text({{"command", "SPIN"}, {"BET", "3.000000,1.000000"}});
  const std::string endPlay = Text({{"command", "ENDPLAY"}});
  CrtSrand(1);
  accountBalance = 1e6;
  Machine machine;
  if (!machine.Exchange(Text({{"command", "CLIENTINIT"}}))) {
    state.SkipWithError("CLIENTINIT not answered");
    return;
  }
  for (auto _ : state) {
    accountBalance = 1e6;
    if (!machine.Exchange(beginPlay) || !machine.Exchange(spin) || !machine.Exchange(endPlay)) {
      state.SkipWithError("play not answered");
      return;
    }
    benchmark::DoNotOptimize(machine.sink.last.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = plays");
}
BENCHMARK(BM_SlotPlays);

}  // namespace

BENCHMARK_MAIN();
