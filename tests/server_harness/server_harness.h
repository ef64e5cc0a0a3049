// Drives a game server the way the frame and the main client would: texts go
// in on a server channel of its own, each frame steps the server once, and
// what the server sends is captured by a loopback link that accepts or
// refuses on demand.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"

namespace harness {

// A link that keeps every text the channel hands it (without its NUL) and
// takes it only while accepting.
class LoopbackLink : public CLink {
 public:
  int Send(const void* data, uint32_t size) override;
  int ActivateMainClient() override { return 1; }
  int RetryWakeUp() override {
    ++wakeUpRetries;
    return 1;
  }
  int IsWakeUpOk() override { return 1; }
  void Ignore(uint32_t) override {}

  bool accepting = true;
  int refused = 0;  // offers turned down
  int wakeUpRetries = 0;
  std::vector<std::string> taken;
};

// One message as a list of name/value tags, in order.
struct Message {
  std::vector<std::pair<std::string, std::string>> tags;
  // The first value of the name (case-insensitive), or null.
  const char* Get(const char* name) const;
  int Count(const char* name) const;
  bool empty() const { return tags.empty(); }
};

// The text form of a message (what the client side would send).
std::string MessageText(std::initializer_list<std::pair<const char*, const char*>> tags);
// Parses a text the server sent.
Message ParseMessage(const std::string& text);

// The client's requests that carry nothing but their command, the same in
// every game.
namespace client_texts {
inline const std::string kClientInit = MessageText({{"command", "CLIENTINIT"}});
inline const std::string kBeginPlay = MessageText({{"command", "BEGINPLAY"}});
inline const std::string kEndPlay = MessageText({{"command", "ENDPLAY"}});
inline const std::string kClientExit = MessageText({{"command", "CLIENTEXIT"}});
}  // namespace client_texts

class ServerHarness {
 public:
  // step runs one frame of the server on the channel and returns its code
  // (0 running, -1 ended, -2 failed).
  using Step = std::function<int(CComm* channel)>;
  explicit ServerHarness(Step step);
  ~ServerHarness();
  ServerHarness(const ServerHarness&) = delete;
  ServerHarness& operator=(const ServerHarness&) = delete;

  CComm& channel() { return comm_; }
  LoopbackLink& link() { return link_; }

  // Hands a text to the channel as the main client would; false while the
  // channel still holds an earlier message.
  bool Deliver(const std::string& text);
  // Steps the server for at most frames frames, stopping early once it
  // returns a code other than 0. Returns the last code.
  int Run(int frames);
  // Steps until the server sends a new text (or returns a code other than 0,
  // or maxFrames pass); returns that text parsed, or an empty message.
  Message NextAnswer(int maxFrames = 20);
  // Deliver, then NextAnswer.
  Message Exchange(const std::string& text, int maxFrames = 20);

  int lastCode() const { return lastCode_; }

 private:
  Step step_;
  CComm comm_;
  LoopbackLink link_;
  size_t read_ = 0;  // texts of link_.taken already handed out
  int lastCode_ = 0;
};

}  // namespace harness
