// What the server benchmarks share: a link that takes every answer at once
// and keeps only the last one, and a table that hands the client's texts to a
// server channel and steps the server frame by frame until it answers.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "shell/account/account.h"
#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"
#include "tests/server_harness/server_harness.h"

namespace bench {

using harness::MessageText;
using namespace harness::client_texts;

// Takes every answer at once and keeps the last one (without its NUL), so a
// long run holds no history.
class AnswerSink : public CLink {
 public:
  int Send(const void* data, uint32_t size) override {
    const char* text = static_cast<const char*>(data);
    last.assign(text, strnlen(text, size));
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

// A server on a channel of its own; step runs one frame of it and returns
// its code (0 while running).
template <class Step>
class ServerTable {
 public:
  explicit ServerTable(Step step) : step_(std::move(step)) {
    channel_.Init("server.out", "server.in");
    channel_.link = &sink_;
  }
  ~ServerTable() { channel_.link = nullptr; }  // the sink is not the channel's to free
  ServerTable(const ServerTable&) = delete;
  ServerTable& operator=(const ServerTable&) = delete;

  // Hands the text to the server and steps it until it has answered.
  bool Exchange(const std::string& text) {
    if (channel_.ReceiveText(text.c_str(), text.size() + 1) != 1) return false;
    return AwaitAnswer();
  }
  // Steps the server until it sends its next answer; false when it ends
  // first or sends nothing within the frames.
  bool AwaitAnswer() {
    const uint64_t before = sink_.answers;
    for (int frame = 0; frame < kMaxFrames && sink_.answers == before; ++frame) {
      if (step_(&channel_) != 0) return false;
    }
    return sink_.answers != before;
  }
  // The last answer carries "answer" "ok".
  bool LastIsOk() const { return last().find("answer=ok") != std::string::npos; }
  const std::string& last() const { return sink_.last; }

 private:
  static constexpr int kMaxFrames = 16;
  Step step_;
  CComm channel_;
  AnswerSink sink_;
};

// "CLIENTINIT" answered, or the benchmark skipped with the reason.
template <class Table>
bool Open(benchmark::State& state, Table& table) {
  if (table.Exchange(kClientInit)) return true;
  state.SkipWithError("CLIENTINIT not answered");
  return false;
}

// One round an iteration, each of its texts answered in turn, on a balance
// of $1,000,000 given back before every round; item names what a round is
// ("round", "play").
template <class Table>
void PlayRounds(benchmark::State& state, Table& table, const std::vector<std::string>& round,
                const std::string& item) {
  for (auto _ : state) {
    accountBalance = 1e6;
    for (const std::string& text : round) {
      if (!table.Exchange(text)) {
        state.SkipWithError((item + " not answered").c_str());
        return;
      }
    }
    benchmark::DoNotOptimize(table.last().data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = " + item + "s");
}

}  // namespace bench
