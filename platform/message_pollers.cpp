// The pollers the message queue runs before it looks for messages.
#include "platform/message_pollers.h"

#include <algorithm>
#include <vector>

namespace platform::detail {
namespace {

std::vector<MessagePoller>& Pollers() {
  static std::vector<MessagePoller> pollers;
  return pollers;
}

}  // namespace

void AddMessagePoller(MessagePoller poller) {
  auto& pollers = Pollers();
  if (poller != nullptr && std::find(pollers.begin(), pollers.end(), poller) == pollers.end()) {
    pollers.push_back(poller);
  }
}

void RunMessagePollers() {
  // A poller may add another; index so the new one runs too.
  auto& pollers = Pollers();
  for (size_t i = 0; i < pollers.size(); ++i) pollers[i]();
}

}  // namespace platform::detail
