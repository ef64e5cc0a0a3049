// Work the message queue runs each time it looks for messages: the devices
// that post on their own (the music sequencer's end notices) add theirs, so
// the queue needs to know none of them.
#pragma once

namespace platform::detail {

using MessagePoller = void (*)();

// Adds `poller`; adding one already there changes nothing.
void AddMessagePoller(MessagePoller poller);
// Runs every poller, in the order they were added.
void RunMessagePollers();

}  // namespace platform::detail
