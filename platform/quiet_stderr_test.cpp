#include "platform/quiet_stderr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// What a library writes while it is quiet is dropped, whether through the C
// stream or straight to the descriptor; what the layer writes before and
// after reaches the terminal.
TEST(QuietStderr, WhatIsWrittenMeanwhileIsDroppedAndTheStreamComesBack) {
  testing::internal::CaptureStderr();
  std::fprintf(stderr, "before\n");
  {
    platform::detail::QuietStderr quiet;
    std::fprintf(stderr, "a library's noise\n");
    const std::string raw = "written to the descriptor\n";
    EXPECT_EQ(write(2, raw.data(), raw.size()), static_cast<ssize_t>(raw.size()));
  }
  std::fprintf(stderr, "after\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "before\nafter\n");
}

}  // namespace
