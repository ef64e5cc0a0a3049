/*
 * Drives the relay queues with made-up clock values and with lambdas that play the game, taking or
 * refusing each offered text. No test waits for real time: a moment is just the number handed to
 * Deliver, HasDeliverable or WaitHint. Between them the tests pin down order within a direction,
 * the hold after a refusal, the clock wrap, pushes made during an offer, and the two limits.
 */
#include "main_client/relay_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Offered {
  Direction direction;
  std::string text;
};

// Sends the terminating NUL along, as size() + 1 counts it; Text depends on it to find the end.
void Push(RelayQueues& queues, Direction direction, const std::string& text) {
  ASSERT_TRUE(queues.Push(direction, text.c_str(), text.size() + 1));
}

std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()));
}

constexpr Direction kUp = Direction::ClientToServer;
constexpr Direction kDown = Direction::ServerToClient;

TEST(RelayQueues, EachDirectionKeepsItsOrderAndTheBytesWithTheirNul) {
  RelayQueues queues;
  Push(queues, kUp, "command=A1");
  Push(queues, kDown, "command=B1");
  Push(queues, kUp, "command=A2");
  std::vector<Offered> offered;
  const size_t taken = queues.Deliver(100, [&](Direction d, const std::vector<uint8_t>& text) {
    EXPECT_EQ(text.back(), 0);
    offered.push_back({d, Text(text)});
    return true;
  });
  EXPECT_EQ(taken, 3u);
  ASSERT_EQ(offered.size(), 3u);
  std::vector<std::string> up, down;
  // Sorted by direction before comparing, so the test does not fix which direction is served
  // first.
  for (const Offered& o : offered) (o.direction == kUp ? up : down).push_back(o.text);
  EXPECT_EQ(up, (std::vector<std::string>{"command=A1", "command=A2"}));
  EXPECT_EQ(down, (std::vector<std::string>{"command=B1"}));
  EXPECT_FALSE(queues.HasDeliverable(100));
  EXPECT_EQ(queues.WaitHint(100), RelayQueues::kNothingWaiting);
}

// The first refusal ends the offers for that direction only, so one Deliver call shows NOTE once,
// never AFTER, and still hands over ANSWER.
TEST(RelayQueues, ARefusedTextStaysInFrontAndHoldsBackOnlyItsDirection) {
  RelayQueues queues;
  Push(queues, kUp, "NOTE");
  Push(queues, kUp, "AFTER");
  Push(queues, kDown, "ANSWER");
  std::vector<std::string> offered;
  queues.Deliver(1000, [&](Direction d, const std::vector<uint8_t>& text) {
    offered.push_back(Text(text));
    return d == kDown;  // the server channel still holds a message
  });
  EXPECT_EQ(offered, (std::vector<std::string>{"NOTE", "ANSWER"}));  // AFTER not passed ahead
  EXPECT_EQ(queues.Size(kUp), 2u);
  EXPECT_EQ(queues.Size(kDown), 0u);

  // Not offered again at once: a few ms later, or at the next wake-up.
  EXPECT_FALSE(queues.HasDeliverable(1000));
  // Two of the 5 ms have passed since the refusal at 1000, so 3 remain.
  EXPECT_EQ(queues.WaitHint(1002), RelayQueues::kRetryMs - 2);
  EXPECT_FALSE(queues.HasDeliverable(1000 + RelayQueues::kRetryMs - 1));
  EXPECT_TRUE(queues.HasDeliverable(1000 + RelayQueues::kRetryMs));
  // The lambda would take anything, yet the count is 0: at 1001 the delay still runs and no offer
  // is made.
  EXPECT_EQ(queues.Deliver(1001, [](Direction, const std::vector<uint8_t>&) { return true; }), 0u);

  // Lifts the hold without moving the clock, so the same moment 1001 now delivers both texts in
  // their old order.
  queues.WakeUp();
  EXPECT_TRUE(queues.HasDeliverable(1001));
  offered.clear();
  queues.Deliver(1001, [&](Direction, const std::vector<uint8_t>& text) {
    offered.push_back(Text(text));
    return true;
  });
  EXPECT_EQ(offered, (std::vector<std::string>{"NOTE", "AFTER"}));
}

TEST(RelayQueues, RetryDelayHoldsAcrossTheClockWrap) {
  RelayQueues queues;
  Push(queues, kUp, "X");
  // Two ticks before the 32-bit clock returns to 0, so the 5 ms delay ends at 3. A plain
  // comparison of now against refusedAt + kRetryMs would go wrong here.
  const DWORD refusedAt = 0xFFFFFFFEu;
  queues.Deliver(refusedAt, [](Direction, const std::vector<uint8_t>&) { return false; });
  EXPECT_FALSE(queues.HasDeliverable(refusedAt + 1));
  EXPECT_FALSE(queues.HasDeliverable(1));  // 3 ms later, after the wrap
  EXPECT_TRUE(queues.HasDeliverable(refusedAt + RelayQueues::kRetryMs));
}

TEST(RelayQueues, TextsArrivingDuringAnOfferKeepTheOfferedTextIntactAndQueueBehind) {
  RelayQueues queues;
  Push(queues, kUp, "first");
  std::vector<std::string> offered;
  int pushes = 0;
  queues.Deliver(5, [&](Direction, const std::vector<uint8_t>& text) {
    // The game sends more while it handles the offer; enough to make a
    // growing container move its elements.
    for (int i = 0; i < 100 && pushes < 100; ++i, ++pushes) {
      // The counter lives outside the lambda, so only the first offer pushes; later offers find it
      // at 100 and add nothing.
      const std::string more = "more" + std::to_string(pushes);
      queues.Push(kUp, more.c_str(), more.size() + 1);
    }
    offered.push_back(Text(text));
    return true;
  });
  // The first text and the 100 pushed during its offer all leave in one call, which works because
  // 101 is under the cap of 256.
  ASSERT_EQ(offered.size(), 101u);
  EXPECT_EQ(offered[0], "first");
  EXPECT_EQ(offered[1], "more0");
  EXPECT_EQ(offered[100], "more99");
}

TEST(RelayQueues, AFullQueueRefusesAndOneDeliverIsBounded) {
  RelayQueues queues;
  // Fills the queue to exactly its limit; the helper asserts that each of these pushes succeeds,
  // so the next one is the first to be refused.
  for (size_t i = 0; i < RelayQueues::kMaxQueued; ++i) Push(queues, kDown, "t");
  EXPECT_FALSE(queues.Push(kDown, "u", 2));
  EXPECT_TRUE(queues.Push(kUp, "u", 2));  // the other direction is not full
  EXPECT_EQ(queues.Size(kDown), RelayQueues::kMaxQueued);

  size_t offers = 0;
  queues.Deliver(0, [&](Direction d, const std::vector<uint8_t>&) {
    if (d == kDown) ++offers;
    return true;
  });
  EXPECT_EQ(offers, RelayQueues::kMaxOffersPerDeliver);
  // Texts beyond the cap stay ready at the same moment, because reaching the cap is not a refusal
  // and starts no delay.
  EXPECT_TRUE(queues.HasDeliverable(0));
}

}  // namespace
