// Relay queues: order per direction and the refused-retry rule.
#include "main_client/relay_queue.h"

const char* DirectionName(Direction direction) {
  return direction == Direction::ClientToServer ? "client>server" : "server>client";
}

bool RelayQueues::Push(Direction direction, const void* data, size_t size) {
  LaneState& lane = Lane(direction);
  // The limit counts texts, not bytes, and applies to each direction by itself.
  if (lane.texts.size() >= kMaxQueued) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  lane.texts.emplace_back(bytes, bytes + size);
  return true;
}

void RelayQueues::WakeUp() {
  for (LaneState& lane : lanes) lane.refused = false;
}

void RelayQueues::Clear() {
  for (LaneState& lane : lanes) lane = LaneState();
}

bool RelayQueues::MayOffer(const LaneState& lane, DWORD now) {
  if (lane.texts.empty()) return false;
  // The unsigned difference stays right when the clock wraps: refused at 0xFFFFFFFE and asked at
  // 3, it gives 5, so the text may be offered.
  return !lane.refused || static_cast<DWORD>(now - lane.refusedAt) >= kRetryMs;
}

bool RelayQueues::HasDeliverable(DWORD now) const {
  for (const LaneState& lane : lanes) {
    if (MayOffer(lane, now)) return true;
  }
  return false;
}

DWORD RelayQueues::WaitHint(DWORD now) const {
  DWORD hint = kNothingWaiting;
  for (const LaneState& lane : lanes) {
    if (lane.texts.empty()) continue;
    if (MayOffer(lane, now)) return 0;
    const DWORD waited = now - lane.refusedAt;
    // Cannot go below zero: MayOffer has just said no, so waited is under kRetryMs. Refused at
    // 1000 and asked at 1002, 3 ms are left.
    const DWORD left = kRetryMs - waited;
    if (left < hint) hint = left;
  }
  return hint;
}

size_t RelayQueues::Deliver(DWORD now, const Offer& offer) {
  size_t taken = 0;
  for (int index = 0; index < kDirectionCount; ++index) {
    LaneState& lane = lanes[index];
    const Direction direction = static_cast<Direction>(index);
    // The lane is looked at afresh each round, so texts pushed during an offer can still go out in
    // this call, up to the cap.
    for (size_t offers = 0; offers < kMaxOffersPerDeliver && MayOffer(lane, now); ++offers) {
      // A deque keeps references to its elements valid across push_back, so
      // texts that arrive while the game handles the offer do not disturb it.
      if (!offer(direction, lane.texts.front())) {
        lane.refused = true;
        // This is the time the caller passed in, so time spent inside the offers already counts
        // towards the retry delay.
        lane.refusedAt = now;
        break;
      }
      // Popped only after the offer has returned, since the offer was reading this very element.
      lane.texts.pop_front();
      lane.refused = false;
      ++taken;
    }
  }
  return taken;
}
