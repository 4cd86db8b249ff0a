// The program's millisecond clock: the steady clock, and a real sleep.
#pragma once

#include "core/link/Clock.h"

#include <chrono>
#include <thread>

namespace zrk71 {

class RealClock : public Clock {
  public:
    std::uint32_t Tick() override {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        return static_cast<std::uint32_t>(ms.count());
    }
    void Sleep(std::uint32_t ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

} // namespace zrk71
