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
    // False for a clock whose time passes only when it is slept on; a wait on
    // it must not be spent waiting for the event loop in real time.
    virtual bool RunsInRealTime() const { return true; }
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

// Like Wait, but lets the window's event loop run meanwhile so that it stays
// responsive. pump(maxMs) handles what is pending and may then wait for the
// next event up to maxMs of real time (the window runs its event loop with a
// timer for that); it returns whether it waited. A pump that cannot wait
// (false) leaves the rest to one sleep on the clock. On a virtual clock time
// passes only by its sleeps: there pump(0) runs before every 1 ms sleep and
// never waits.
template <typename Pump> void WaitPumping(Clock &clock, std::uint32_t ms, Pump &&pump) {
    const std::uint32_t start = clock.Tick();
    for (;;) {
        const auto elapsed = static_cast<std::uint32_t>(clock.Tick() - start);
        if (elapsed >= ms) {
            return;
        }
        if (!clock.RunsInRealTime()) {
            pump(std::uint32_t{0});
            clock.Sleep(1);
        } else if (!pump(ms - elapsed)) {
            clock.Sleep(ms - elapsed);
        }
    }
}

// A clock that only moves when slept on: Sleep(ms) advances it by ms at once.
class VirtualClock : public Clock {
  public:
    explicit VirtualClock(std::uint32_t start = 0) : now_(start) {}
    std::uint32_t Tick() override { return now_; }
    void Sleep(std::uint32_t ms) override { Advance(ms); }
    bool RunsInRealTime() const override { return false; }
    void Advance(std::uint32_t ms) { now_ += ms; }

  private:
    std::uint32_t now_;
};

} // namespace zrk71
