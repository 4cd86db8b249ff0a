/*
 * Simulates a serial port on the device model and virtual clock. Open succeeds only for port
 * numbers in the available set; writes go to the model stamped with the current virtual time;
 * reads first advance the clock by their wait, then take what the model has sent by then. Opens,
 * failed opens and closes each sleep 50 ms. The optional log counts objects, opens and closes, and
 * records every write.
 */
#include "sim/SimSerialPort.h"

namespace zrk71::sim {

SimSerialPort::SimSerialPort(DeviceModel &model, VirtualClock &clock, PortLog *log,
                             std::set<int> available)
    : model_(model), clock_(clock), log_(log), available_(std::move(available)) {
    if (log_) {
        ++log_->created;
    }
}

SimSerialPort::~SimSerialPort() {
    Close();
    if (log_) {
        ++log_->destroyed;
    }
}

bool SimSerialPort::Open(int portNumber) {
    if (open_) {
        return false;
    }
    if (log_) {
        log_->lastPortNumber = portNumber;
    }
    // An unknown port number still costs 50 ms, but the log notes it only as lastPortNumber.
    if (available_.count(portNumber) == 0) {
        clock_.Sleep(50);
        return false;
    }
    open_ = true;
    if (log_) {
        ++log_->opened;
        ++log_->openNow;
    }
    clock_.Sleep(50);
    return true;
}

void SimSerialPort::Close() {
    if (!open_) {
        return;
    }
    open_ = false;
    if (log_) {
        ++log_->closed;
        --log_->openNow;
    }
    clock_.Sleep(50);
}

int SimSerialPort::Write(const std::uint8_t *buf, int count) {
    if (!open_ || count < 0) {
        return 0;
    }
    if (log_) {
        log_->writes.push_back({clock_.Tick(), std::string(reinterpret_cast<const char *>(buf),
                                                           static_cast<std::size_t>(count))});
    }
    model_.Receive(buf, static_cast<std::size_t>(count), NowUs());
    // Returns 1 for any write on an open port, including an empty one.
    return 1;
}

int SimSerialPort::Read(std::uint8_t *buf, int capacity, unsigned waitMs) {
    if (!open_ || capacity <= 0) {
        return 0;
    }
    if (waitMs != 0) {
        // A zero wait reads at once without advancing the clock.
        Wait(clock_, waitMs);
    }
    return static_cast<int>(model_.Take(buf, static_cast<std::size_t>(capacity), NowUs()));
}

int SimSerialPort::Purge() {
    if (!open_) {
        return 0;
    }
    model_.DiscardArrived(NowUs());
    return 1;
}

} // namespace zrk71::sim
