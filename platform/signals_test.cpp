#include "platform/signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(EndSignals, EachEndSignalIsNotedAndNotFatal) {
  platform::CatchEndSignals();
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    platform::ClearEndSignal();
    EXPECT_EQ(platform::EndSignalCaught(), 0);
    std::raise(number);
    EXPECT_EQ(platform::EndSignalCaught(), number);
  }
  platform::ClearEndSignal();
}

}  // namespace
