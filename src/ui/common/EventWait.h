// Waiting in the event loop: a long pause of a transfer spent asleep until
// the next event or the deadline, instead of waking every millisecond.
#pragma once

#include <cstdint>

namespace zrk71 {

// Handles the pending events and then waits for new ones, up to maxMs: it
// returns after the first batch of events handled or when the time is up. A
// timer wakes the event loop at the deadline. maxMs 0 only handles what is
// pending.
void WaitForEvents(std::uint32_t maxMs);

} // namespace zrk71
