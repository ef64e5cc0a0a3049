// Drives a game client in its protocol tests: on a channel of its own with the
// test playing the server (ScriptedServer), or wired to the real game server
// through two channels that relay to each other (ClientServerPair).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/comm/comm.h"
#include "tests/server_harness/server_harness.h"

namespace harness {

// One frame of a protocol on the channel; returns its code (0 running,
// -1 ended, -2 failed).
using ProtocolStep = std::function<int(CComm* channel)>;

// What the harnesses drive and read of a client. The record is read afresh on
// every call, so a test may make a new one between steps.
struct ClientSide {
  ProtocolStep step;
  std::function<int()> state;              // the state its record is in
  std::function<std::string()> errorText;  // what its record says went wrong
};

// The client side of a game whose protocol takes its record as user data and
// whose record holds state and errorText; record is the test's own pointer.
template <class Record>
ClientSide ClientOf(int (*protocol)(void* record, CComm* channel, int user),
                    Record* const& record) {
  return {[protocol, &record](CComm* channel) { return protocol(record, channel, 1); },
          [&record] { return static_cast<int>(record->state); },
          [&record] {
            const char* text = record->errorText;
            return std::string(text ? text : "(null)");
          }};
}

// The client on a channel whose link keeps what it sends; the test plays the
// server by handing texts to the channel.
class ScriptedServer {
 public:
  // How many frames Sent and RunTo step at the most.
  struct Limits {
    int sendFrames = 80;
    int stateFrames = 200;
  };
  explicit ScriptedServer(ClientSide client) : ScriptedServer(std::move(client), Limits{}) {}
  ScriptedServer(ClientSide client, Limits limits);
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // One frame of the client; its code.
  int Step();
  // Steps until the client sends a text and returns it parsed (an empty
  // message when nothing came).
  Message Sent();
  // The command of the next text sent, or "(nothing)".
  std::string SentCommand();
  // Hands a text to the channel as the server's answer; fails the test when
  // the channel still holds one.
  void Deliver(const std::string& text);
  // Steps until the client's record is in state; fails the test (with its
  // error text) when it does not get there.
  void RunTo(int state);
  // The opening: "CLIENTINIT" sent and answered with initAnswer,
  // "BEGINPLAY" sent and answered with beginAnswer, then steps until the
  // client is in state.
  void Open(const std::string& initAnswer, const std::string& beginAnswer, int state);
  // After a quit was asked for: "ENDPLAY" sent; with exit, also answered ok
  // and "CLIENTEXIT" sent.
  void DriveQuit(bool exit);
  // After a quit was asked for: both closing exchanges answered ok, and the
  // orderly end (-1) within five frames.
  void ExpectQuitEnds();
  // Steps until the client returns a code other than 0, at most frames
  // frames; that code (0 when none came).
  int RunToCode(int frames);
  // One step on a bad answer: the client is in failState with the failure
  // text client, and the bad message is released.
  void ExpectFailed(int failState, const std::string& client);
  // ExpectFailed, then the end within five frames (-2) with the fatal box of
  // the client's text and the server's (null: none).
  void ExpectFatalEnd(int failState, const std::string& client, const char* server);
  // A fresh channel on the same link, with what was sent so far forgotten:
  // for a test that sets its fixture up again.
  void Reconnect();

  CComm& channel() { return comm_; }
  LoopbackLink& link() { return link_; }
  // How many sent texts Sent has handed out.
  size_t read() const { return read_; }

 private:
  ClientSide client_;
  Limits limits_;
  CComm comm_;
  LoopbackLink link_;
  size_t read_ = 0;
};

// A link that hands each text straight to the other side's channel, as the
// main client relays it, and keeps it; refused while that channel still holds
// a message.
class RelayLink : public LoopbackLink {
 public:
  int Send(const void* data, uint32_t size) override;
  CComm* peer = nullptr;
};

// The client and the real server, each on its channel, the two channels
// relaying to each other.
class ClientServerPair {
 public:
  ClientServerPair(ClientSide client, ProtocolStep server);
  ~ClientServerPair();
  ClientServerPair(const ClientServerPair&) = delete;
  ClientServerPair& operator=(const ClientServerPair&) = delete;

  // One frame: the client step, then the server step, which must not fail.
  // Returns the client's code.
  int Frame();

  CComm& clientChannel() { return clientChannel_; }
  CComm& serverChannel() { return serverChannel_; }
  RelayLink& toServer() { return toServer_; }  // what the client sent
  RelayLink& toClient() { return toClient_; }  // what the server sent

 private:
  ClientSide client_;
  ProtocolStep server_;
  CComm clientChannel_, serverChannel_;
  RelayLink toServer_, toClient_;
};

}  // namespace harness
