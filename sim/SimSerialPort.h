// A serial port wired to the device model on virtual time, for in-process
// tests: a read advances the clock by its wait, exactly as the real port
// would make the caller wait, and then collects what the model transmitted.
#pragma once

#include "core/link/Clock.h"
#include "core/link/SerialPort.h"
#include "sim/DeviceModel.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zrk71::sim {

// What happened to the ports a factory made, for checks that every object
// was closed and destroyed on every exit path.
struct PortLog {
    int created = 0;
    int destroyed = 0;
    int opened = 0;  // successful opens
    int closed = 0;  // closes of an open port
    int openNow = 0; // ports open at this moment
    int lastPortNumber = 0;
    // Every write, with the tick it was made at: the bytes on the wire.
    struct Written {
        std::uint32_t tick;
        std::string bytes;
    };
    std::vector<Written> writes;
};

class SimSerialPort : public SerialPort {
  public:
    SimSerialPort(DeviceModel &model, VirtualClock &clock, PortLog *log = nullptr,
                  std::set<int> available = {1});
    ~SimSerialPort() override;

    bool Open(int portNumber) override;
    void Close() override;
    int Write(const std::uint8_t *buf, int count) override;
    int Read(std::uint8_t *buf, int capacity, unsigned waitMs) override;
    int Purge() override;
    bool IsOpen() const override { return open_; }

  private:
    std::uint64_t NowUs() { return model_.TimeOfTick(clock_.Tick()); }

    DeviceModel &model_;
    VirtualClock &clock_;
    PortLog *log_;
    std::set<int> available_;
    bool open_ = false;
};

// A factory of such ports, as the link commands take it.
inline auto SimPortFactory(DeviceModel &model, VirtualClock &clock, PortLog *log = nullptr,
                           std::set<int> available = {1}) {
    return [&model, &clock, log, available]() -> std::unique_ptr<SerialPort> {
        return std::make_unique<SimSerialPort>(model, clock, log, available);
    };
}

} // namespace zrk71::sim
