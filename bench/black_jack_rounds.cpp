// Whole Black Jack rounds through the server protocol, in rounds per second:
// a scripted client hands each request to the server channel, as the main
// client would, and the server is stepped frame by frame until it answers.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "games/black_jack/black_jack_server.h"
#include "platform/platform.h"
#include "shell/account.h"
#include "shell/comm.h"
#include "shell/main_client_link.h"
#include "shell/tag_list.h"

namespace {

// Keeps the last text the server sent.
class Loopback : public CLink {
 public:
  int Send(const void* data, uint32_t size) override {
    last.assign(static_cast<const char*>(data), strnlen(static_cast<const char*>(data), size));
    ++sent;
    return 1;
  }
  int ActivateMainClient() override { return 1; }
  int RetryWakeUp() override { return 1; }
  int IsWakeUpOk() override { return 1; }
  void Ignore(uint32_t) override {}
  std::string last;
  long sent = 0;
};

std::string Text(std::initializer_list<std::pair<const char*, const char*>> tags) {
  CTagList list;
  for (const auto& tag : tags) list.Add(tag.first, tag.second);
  char* text = list.Serialize();
  std::string out = text;
  FreeString(text);
  return out;
}

class Table {
 public:
  Table() {
    comm_.Init("server.out", "server.in");
    comm_.link = &link_;
    black_jack::BlackJackServerInit(&server_, "BJ");
    Exchange(kClientInit);
  }
  ~Table() { comm_.link = nullptr; }

  // One round: deal, no insurance, stand (unless the insurance ended it),
  // the dealer's cards and the end of play.
  bool PlayRound() {
    accountBalance = 100000.0;
    if (!Exchange(kBeginPlay) || !Exchange(kDeal) || !Exchange(kInsure)) return false;
    if (link_.last.find("ENDGAME=yes") != std::string::npos) {
      if (!AwaitAnswer()) return false;
    } else if (!Exchange(kStand)) {
      return false;
    }
    return Exchange(kWantDealer) && Exchange(kEndPlay);
  }

 private:
  bool Exchange(const std::string& text) {
    if (comm_.ReceiveText(text.c_str(), text.size() + 1) != 1) return false;
    return AwaitAnswer();
  }
  bool AwaitAnswer() {
    const long before = link_.sent;
    for (int frame = 0; frame < 16 && link_.sent == before; ++frame) {
      if (black_jack::BlackJackServerProtocol(&server_, &comm_, 1) != 0) return false;
    }
    return link_.sent != before && link_.last.find("answer=ok") != std::string::npos;
  }

  const std::string kClientInit = Text({{"command", "CLIENTINIT"}});
  const std::string kBeginPlay = Text({{"command", "BEGINPLAY"}});
  const std::string kDeal = Text({{"command", "FIRSTDEAL"}, {"BET", "10.000000"}});
  const std::string kInsure = Text({{"command", "INSURANCE"}, {"INSURANCE1", ""}, {"INSURANCEFLAG", "no"}});
  const std::string kStand = Text({{"command", "PLAYERSTAND"}});
  const std::string kWantDealer = Text({{"command", "WANTDEALERCARDS"}});
  const std::string kEndPlay = Text({{"command", "ENDPLAY"}});

  black_jack::BlackJackServerState server_;
  CComm comm_;
  Loopback link_;
};

void BM_BlackJackRounds(benchmark::State& state) {
  CrtSrand(7);
  Table table;
  for (auto _ : state) {
    if (!table.PlayRound()) {
      state.SkipWithError("round failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = rounds");
}
BENCHMARK(BM_BlackJackRounds);

}  // namespace

BENCHMARK_MAIN();
