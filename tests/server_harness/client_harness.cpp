/*
 * Steps a client frame by frame, either against texts the test delivers or against a real server's
 * step. With a scripted server, sent texts gather in the link's taken list and read_ marks the
 * next one to hand out, so the test consumes them in order. Open and the quit helpers alternate a
 * sent command with a delivered answer.
 */
#include "tests/server_harness/client_harness.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/server_harness/client_failures.h"
#include "tests/server_harness/server_answers.h"

namespace harness {

ScriptedServer::ScriptedServer(ClientSide client, Limits limits)
    : client_(std::move(client)), limits_(limits) {
  comm_.Init("client.out", "client.in");
  comm_.link = &link_;
}

// The link is ours: the channel must not destroy it.
ScriptedServer::~ScriptedServer() { comm_.link = nullptr; }

int ScriptedServer::Step() { return client_.step(&comm_); }

Message ScriptedServer::Sent() {
  // Steps only while no unread text waits, so one sent earlier, say during RunTo, is returned
  // without running a frame.
  for (int i = 0; i < limits_.sendFrames && read_ == link_.taken.size(); ++i) Step();
  if (read_ == link_.taken.size()) return Message{};
  return ParseMessage(link_.taken[read_++]);
}

std::string ScriptedServer::SentCommand() {
  Message m = Sent();
  return m.Get("command") ? m.Get("command") : "(nothing)";
}

void ScriptedServer::Deliver(const std::string& text) {
  // The size counts the terminating zero: "ok" is handed over as 3 bytes.
  ASSERT_EQ(comm_.ReceiveText(text.c_str(), text.size() + 1), 1);
}

void ScriptedServer::RunTo(int state) {
  for (int i = 0; i < limits_.stateFrames && client_.state() != state; ++i) Step();
  ASSERT_EQ(client_.state(), state) << client_.errorText();
}

void ScriptedServer::Open(const std::string& initAnswer, const std::string& beginAnswer,
                          int state) {
  ASSERT_EQ(SentCommand(), "CLIENTINIT");
  Deliver(initAnswer);
  ASSERT_EQ(SentCommand(), "BEGINPLAY");
  Deliver(beginAnswer);
  RunTo(state);
}

void ScriptedServer::DriveQuit(bool exit) {
  ASSERT_EQ(SentCommand(), "ENDPLAY");
  if (!exit) return;
  Deliver(OkAnswer("ENDPLAYANSWER"));
  ASSERT_EQ(SentCommand(), "CLIENTEXIT");
}

void ScriptedServer::ExpectQuitEnds() {
  DriveQuit(true);
  // A failed ASSERT in DriveQuit returns only from DriveQuit, so this stops the answer from being
  // delivered out of turn.
  if (::testing::Test::HasFatalFailure()) return;
  Deliver(OkAnswer("CLIENTEXITANSWER"));
  EXPECT_EQ(RunToCode(5), -1);
}

int ScriptedServer::RunToCode(int frames) {
  int code = 0;
  for (int i = 0; i < frames && code == 0; ++i) code = Step();
  return code;
}

void ScriptedServer::ExpectFailed(int failState, const std::string& client) {
  Step();
  ASSERT_EQ(client_.state(), failState) << client_.errorText();
  EXPECT_EQ(client_.errorText(), client);
  EXPECT_EQ(comm_.recvAllocated, RECV_EMPTY);  // the bad message is released
}

void ScriptedServer::ExpectFatalEnd(int failState, const std::string& client, const char* server) {
  ExpectFailed(failState, client);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(RunToCode(5), -2);
  ExpectFatalBox(client, server);
}

void ScriptedServer::Reconnect() {
  // read_ indexes taken, so both restart together: with read_ left at 3 and taken empty, Sent
  // would see them differ and read taken[3].
  read_ = 0;
  link_.taken.clear();
  comm_.Init("client.out", "client.in");
  comm_.link = &link_;
}

int RelayLink::Send(const void* data, uint32_t size) {
  // The peer takes the text first; if it refuses, 0 goes back before the base link sees the text.
  if (!peer || peer->ReceiveText(static_cast<const char*>(data), size) != 1) return 0;
  return LoopbackLink::Send(data, size);
}

ClientServerPair::ClientServerPair(ClientSide client, ProtocolStep server)
    : client_(std::move(client)), server_(std::move(server)) {
  clientChannel_.Init("client.out", "client.in");
  serverChannel_.Init("server.out", "server.in");
  // The links are crossed: what the client's channel sends lands in the server's channel, and the
  // reverse.
  toServer_.peer = &serverChannel_;
  toClient_.peer = &clientChannel_;
  clientChannel_.link = &toServer_;
  serverChannel_.link = &toClient_;
}

// The links are ours: the channels must not destroy them.
ClientServerPair::~ClientServerPair() {
  clientChannel_.link = nullptr;
  serverChannel_.link = nullptr;
}

int ClientServerPair::Frame() {
  // With the client first, its text can reach the server within the same frame, while the answer
  // waits for the client's next step.
  const int code = client_.step(&clientChannel_);
  EXPECT_NE(server_(&serverChannel_), -2) << client_.errorText();
  return code;
}

}  // namespace harness
