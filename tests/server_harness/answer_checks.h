// The checks of a server's answers that the game server tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/server_harness/server_harness.h"

namespace harness {

// Sends the text and expects the failure answer under command with its
// errormsg, after which the server ends (-2) within three frames. Returns the
// answer for the checks a game adds.
inline Message ExpectFailure(ServerHarness& h, const std::string& text, const char* command,
                             const char* errormsg) {
  Message answer = h.Exchange(text);
  EXPECT_STREQ(answer.Get("command"), command);
  EXPECT_STREQ(answer.Get("answer"), "fail");
  EXPECT_STREQ(answer.Get("errormsg"), errormsg);
  EXPECT_EQ(h.Run(3), -2);
  return answer;
}

// Sends "CLIENTEXIT" and expects "CLIENTEXITANSWER" "ok", after which the
// server ends in order (-1) within three frames. Returns the answer.
inline Message ExpectClientExit(ServerHarness& h) {
  Message answer = h.Exchange(client_texts::kClientExit);
  EXPECT_STREQ(answer.Get("command"), "CLIENTEXITANSWER");
  EXPECT_STREQ(answer.Get("answer"), "ok");
  EXPECT_EQ(h.Run(3), -1);
  return answer;
}

// Delivers text while the link turns every offer down and steps five frames:
// the server keeps running and offering its answer (at least four offers
// refused, the wake-up retried every frame) and nothing is taken. The link
// accepts again afterwards, so the next frame sends the answer.
inline void ExpectAnswerRefused(ServerHarness& h, const std::string& text) {
  LoopbackLink& link = h.link();
  const int refused = link.refused;
  const int retries = link.wakeUpRetries;
  const size_t taken = link.taken.size();
  link.accepting = false;
  ASSERT_TRUE(h.Deliver(text));
  EXPECT_EQ(h.Run(5), 0);
  EXPECT_GE(link.refused - refused, 4);
  EXPECT_GE(link.wakeUpRetries - retries, 5);
  EXPECT_EQ(link.taken.size(), taken);
  link.accepting = true;
}

}  // namespace harness
