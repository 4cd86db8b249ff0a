// Wait on the tick counter: at least the time asked, across the counter's
// wrap-around, in one sleep when the clock sleeps as long as asked.
#include "core/link/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace zrk71 {
namespace {

// A clock whose sleeps last as long as the case says, which may be shorter or
// longer than asked (an interrupted sleep, a coarse timer, a busy machine).
class UnevenClock : public Clock {
  public:
    using Lasts = std::function<std::uint32_t(std::uint32_t)>;
    UnevenClock(std::uint32_t start, Lasts lasts) : now_(start), lasts_(std::move(lasts)) {}
    std::uint32_t Tick() override { return now_; }
    void Sleep(std::uint32_t ms) override {
        ++sleeps;
        now_ += lasts_(ms);
    }
    // Real time passing outside a sleep (in the event loop).
    void Pass(std::uint32_t ms) { now_ += ms; }
    int sleeps = 0;

  private:
    std::uint32_t now_;
    std::function<std::uint32_t(std::uint32_t)> lasts_;
};

struct WaitCase {
    const char *name;
    std::uint32_t start;
    std::uint32_t ms;
    std::function<std::uint32_t(std::uint32_t)> lasts;
    std::uint32_t minElapsed;
    std::uint32_t maxElapsed;
    int maxSleeps;
};

void PrintTo(const WaitCase &c, std::ostream *os) { *os << c.name; }

const auto kExact = [](std::uint32_t ms) { return ms; };
const auto kHalf = [](std::uint32_t ms) { return ms > 1 ? ms / 2 : ms; };

const WaitCase kWaitCases[] = {
    {"NothingAsked", 5, 0, kExact, 0, 0, 0},
    {"OneTick", 5, 1, kExact, 1, 1, 1},
    {"WholeTransferInOneSleep", 0, 26000, kExact, 26000, 26000, 1},
    {"AcrossTheWrap", 0xFFFFFF00u, 1000, kExact, 1000, 1000, 1},
    {"FromTheLastTick", 0xFFFFFFFFu, 100, kExact, 100, 100, 1},
    {"ShortSleepsAcrossTheWrap", 0xFFFFFFF0u, 1000, kHalf, 1000, 1000, 11},
    {"WakingWithoutTimePassing", 7, 50,
     [n = 0](std::uint32_t ms) mutable { return ++n == 1 ? 0u : ms; }, 50, 50, 2},
    {"OversleepIsKept", 0xFFFFFFFEu, 100, [](std::uint32_t ms) { return ms + 7; }, 107, 107, 1},
};

class WaitContract : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitContract, WaitsAtLeastTheTimeAskedWithoutWakingEachTick) {
    const WaitCase &c = GetParam();
    UnevenClock clock(c.start, c.lasts);
    Wait(clock, c.ms);
    const auto elapsed = static_cast<std::uint32_t>(clock.Tick() - c.start);
    EXPECT_GE(elapsed, c.minElapsed);
    EXPECT_LE(elapsed, c.maxElapsed);
    EXPECT_LE(clock.sleeps, c.maxSleeps);
}

INSTANTIATE_TEST_SUITE_P(Clock, WaitContract, ::testing::ValuesIn(kWaitCases),
                         [](const auto &p) { return std::string(p.param.name); });

// A wait that pumps the event loop: on a real clock it is spent in the pump,
// which may sleep until the next event or the deadline, and is woken once per
// event, not once per millisecond.
struct PumpCase {
    const char *name;
    std::uint32_t start;
    std::uint32_t ms;
    // What one call of the pump does on the clock, given the most it may wait;
    // returns whether it waited.
    std::function<bool(UnevenClock &, std::uint32_t)> pump;
    std::vector<std::uint32_t> expectedAsks; // maxMs of each call
    int expectedSleeps;
};

void PrintTo(const PumpCase &c, std::ostream *os) { *os << c.name; }

UnevenClock::Lasts Exact() {
    return [](std::uint32_t ms) { return ms; };
}

const PumpCase kPumpCases[] = {
    {"QuietUntilTheDeadline",
     10,
     3300,
     [](UnevenClock &clock, std::uint32_t maxMs) {
         clock.Pass(maxMs);
         return true;
     },
     {3300},
     0},
    {"AnEventEvery300ms",
     0xFFFFFE00u,
     1000,
     [](UnevenClock &clock, std::uint32_t maxMs) {
         clock.Pass(std::min<std::uint32_t>(maxMs, 300));
         return true;
     },
     {1000, 700, 400, 100},
     0},
    {"EventsAtOnceDoNotEndTheWait",
     0,
     500,
     [n = 0](UnevenClock &clock, std::uint32_t maxMs) mutable {
         clock.Pass(++n <= 2 ? 0 : maxMs);
         return true;
     },
     {500, 500, 500},
     0},
    // Without a window (the command line) the pump cannot wait: the rest of
    // the time is one sleep.
    {"PumpThatCannotWait", 5, 4000, [](UnevenClock &, std::uint32_t) { return false; }, {4000}, 1},
    {"NothingAsked", 5, 0, [](UnevenClock &, std::uint32_t) { return true; }, {}, 0},
};

class PumpContract : public ::testing::TestWithParam<PumpCase> {};

TEST_P(PumpContract, WaitsInThePumpWakingOncePerEvent) {
    const PumpCase &c = GetParam();
    UnevenClock clock(c.start, Exact());
    std::vector<std::uint32_t> asks;
    auto pump = c.pump;
    WaitPumping(clock, c.ms, [&](std::uint32_t maxMs) {
        asks.push_back(maxMs);
        return pump(clock, maxMs);
    });
    EXPECT_EQ(static_cast<std::uint32_t>(clock.Tick() - c.start), c.ms);
    EXPECT_EQ(asks, c.expectedAsks);
    EXPECT_EQ(clock.sleeps, c.expectedSleeps);
}

INSTANTIATE_TEST_SUITE_P(Clock, PumpContract, ::testing::ValuesIn(kPumpCases),
                         [](const auto &p) { return std::string(p.param.name); });

// A virtual clock passes time only by its sleeps: the pump is never asked to
// wait in real time, and runs between the virtual milliseconds as before.
TEST(WaitPumpingOnVirtualTime, PumpsWithoutWaitingEveryMillisecond) {
    VirtualClock clock(100);
    std::vector<std::uint32_t> asks;
    WaitPumping(clock, 5, [&](std::uint32_t maxMs) {
        asks.push_back(maxMs);
        return true;
    });
    EXPECT_EQ(clock.Tick(), 105u);
    EXPECT_EQ(asks, (std::vector<std::uint32_t>{0, 0, 0, 0, 0}));
}

} // namespace
} // namespace zrk71
