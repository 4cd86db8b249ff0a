// Millisecond time for the link code: the real clock in the program, a virtual
// one in tests, so that a 26-second transfer runs in milliseconds.
#pragma once

#include <cstdint>

namespace zrk71 {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds on a counter that may wrap around.
    virtual std::uint32_t Tick() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
};

// Holds the caller until at least ms milliseconds have passed on the clock;
// correct across the counter's wrap-around. It sleeps for the whole time left
// and looks again only when a sleep ended early, so a long wait costs no CPU.
// It does not pump any event loop.
inline void Wait(Clock &clock, std::uint32_t ms) {
    const std::uint32_t start = clock.Tick();
    for (;;) {
        const auto elapsed = static_cast<std::uint32_t>(clock.Tick() - start);
        if (elapsed >= ms) {
            return;
        }
        clock.Sleep(ms - elapsed);
    }
}

// Like Wait, but lets pump() run (one turn of the window's event loop) before
// every 1 ms sleep, so the window stays responsive.
template <typename Pump> void WaitPumping(Clock &clock, std::uint32_t ms, Pump &&pump) {
    const std::uint32_t start = clock.Tick();
    while (static_cast<std::uint32_t>(clock.Tick() - start) < ms) {
        pump();
        clock.Sleep(1);
    }
}

// A clock that only moves when slept on: Sleep(ms) advances it by ms at once.
class VirtualClock : public Clock {
  public:
    explicit VirtualClock(std::uint32_t start = 0) : now_(start) {}
    std::uint32_t Tick() override { return now_; }
    void Sleep(std::uint32_t ms) override { Advance(ms); }
    void Advance(std::uint32_t ms) { now_ += ms; }

  private:
    std::uint32_t now_;
};

} // namespace zrk71
