/*
 * Checks the boxes the platform recorded against the text a failing client shows: the client's
 * line first, the server's below it when there is one.
 */
#include "tests/server_harness/client_failures.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace harness {

void ExpectFatalBox(const std::string& client, const char* server) {
  // Any other count ends the check, as box 0 is read next.
  ASSERT_EQ(platform::RecordedBoxes().size(), 1u);
  const auto& box = platform::RecordedBoxes()[0];
  EXPECT_EQ(box.title, "FATAL ERROR");
  std::string expected = "CLIENT: " + client;
  if (server) expected += std::string("\nSERVER: ") + server;
  EXPECT_EQ(box.text, expected);
}

void ExpectNoFatalBox() {
  for (const auto& box : platform::RecordedBoxes()) EXPECT_NE(box.title, "FATAL ERROR") << box.text;
}

}  // namespace harness
