// Wait on the tick counter: at least the time asked, across the counter's
// wrap-around, in one sleep when the clock sleeps as long as asked.
#include "core/link/Clock.h"

#include <gtest/gtest.h>

#include <functional>

namespace zrk71 {
namespace {

// A clock whose sleeps last as long as the case says, which may be shorter or
// longer than asked (an interrupted sleep, a coarse timer, a busy machine).
class UnevenClock : public Clock {
  public:
    UnevenClock(std::uint32_t start, std::function<std::uint32_t(std::uint32_t)> lasts)
        : now_(start), lasts_(std::move(lasts)) {}
    std::uint32_t Tick() override { return now_; }
    void Sleep(std::uint32_t ms) override {
        ++sleeps;
        now_ += lasts_(ms);
    }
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

} // namespace
} // namespace zrk71
