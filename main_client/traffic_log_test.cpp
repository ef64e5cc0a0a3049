/*
 * Checks how TrafficText turns a block's bytes into the text of one log line.
 */
#include "main_client/traffic_log.h"

#include <gtest/gtest.h>

namespace {

TEST(TrafficText, KeepsEachTextOnOneLineAndStopsAtItsNulOrSize) {
  struct Case {
    // Built with an explicit length where a NUL is inside, since a plain literal would end there.
    std::string bytes;
    const char* shown;
  } cases[] = {
      {std::string("command=BEGINPLAY\0", 18), "command=BEGINPLAY"},
      {std::string("a=1\0b=2", 7), "a=1"},
      {"no nul at the end", "no nul at the end"},
      {"line\nbreak\ttab\\slash\x7f", "line\\x0Abreak\\x09tab\\\\slash\\x7F"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrafficText(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
              c.shown);
  }
}

}  // namespace
