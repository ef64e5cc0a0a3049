// The texts the main client relays between a game's two sides: one queue per
// direction, each kept in the order received. The front text of a queue is
// offered to the game until the game takes it; a refused text stays at the
// front and is offered again after the next wake-up or after kRetryMs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/platform.h"

enum class Direction { ClientToServer = 0, ServerToClient = 1 };
constexpr int kDirectionCount = 2;

// "client>server" or "server>client".
const char* DirectionName(Direction direction);

class RelayQueues {
 public:
  static constexpr DWORD kRetryMs = 5;
  // A game that floods the main client is refused (it offers again later).
  static constexpr size_t kMaxQueued = 4096;
  // Texts one Deliver call offers per direction at most, so a busy relay
  // still gets back to its message queue.
  static constexpr size_t kMaxOffersPerDeliver = 256;

  // Answers 1 when the game took the text. The text stays valid during the
  // call even when new texts are pushed meanwhile.
  using Offer = std::function<bool(Direction, const std::vector<uint8_t>&)>;

  // Queues a copy of the block; false (nothing queued) when the queue is full.
  bool Push(Direction direction, const void* data, size_t size);

  // A wake-up: refused texts may be offered again at once.
  void WakeUp();
  // Drops every queued text (the game they were for is gone).
  void Clear();

  // True when some front text may be offered now.
  bool HasDeliverable(DWORD now) const;
  // Milliseconds until a refused front text may be offered again, 0 when one
  // may be offered now; kNothingWaiting when both queues are empty.
  static constexpr DWORD kNothingWaiting = 0xFFFFFFFFu;
  DWORD WaitHint(DWORD now) const;

  // Offers front texts in each direction until one is refused, the queue is
  // empty or kMaxOffersPerDeliver were offered. Returns the number taken.
  size_t Deliver(DWORD now, const Offer& offer);

  size_t Size(Direction direction) const { return Lane(direction).texts.size(); }

 private:
  struct LaneState {
    std::deque<std::vector<uint8_t>> texts;
    bool refused = false;  // the front text was refused ...
    DWORD refusedAt = 0;   // ... at this time
  };
  LaneState& Lane(Direction direction) { return lanes[static_cast<int>(direction)]; }
  const LaneState& Lane(Direction direction) const { return lanes[static_cast<int>(direction)]; }
  static bool MayOffer(const LaneState& lane, DWORD now);

  LaneState lanes[kDirectionCount];
};
