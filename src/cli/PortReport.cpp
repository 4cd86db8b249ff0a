/*
 * Wraps each port made by a factory so that a failed Open writes the COM number, the device and
 * the system's reason into one shared PortFailure, while every other call goes straight to the
 * wrapped port. PrintPortFailure later turns that record into a single line on stderr. The record
 * is written only when an Open fails, so a number of 0 means there is nothing to report, and a
 * later failed Open replaces an earlier one.
 */
#include "cli/PortReport.h"

#include "cli/CommandSupport.h"

namespace zrk71 {

namespace {

// Passes everything through to the real port and notes a failed Open.
class WatchedPort : public SerialPort {
  public:
    WatchedPort(std::unique_ptr<SerialPort> port, std::shared_ptr<PortFailure> failure)
        : port_(std::move(port)), failure_(std::move(failure)) {}

    // The reason is taken from the wrapped port right after its Open fails, before any other call
    // can change it.
    bool Open(int portNumber) override {
        const bool opened = port_->Open(portNumber);
        if (!opened) {
            const PortOpenFailure why = port_->LastOpenFailure();
            *failure_ = {portNumber, why.device, why.reason};
        }
        return opened;
    }
    void Close() override { port_->Close(); }
    int Write(const std::uint8_t *buf, int count) override { return port_->Write(buf, count); }
    int Read(std::uint8_t *buf, int capacity, unsigned waitMs) override {
        return port_->Read(buf, capacity, waitMs);
    }
    int Purge() override { return port_->Purge(); }
    bool IsOpen() const override { return port_->IsOpen(); }
    PortOpenFailure LastOpenFailure() const override { return port_->LastOpenFailure(); }

  private:
    std::unique_ptr<SerialPort> port_;
    std::shared_ptr<PortFailure> failure_;
};

} // namespace

// An empty factory is passed back as it is, and a factory call that yields no port yields none
// here too. The lambda holds copies of the factory and the shared pointer, so every port it makes
// writes into the same record.
PortFactory WatchedPorts(const PortFactory &ports, std::shared_ptr<PortFailure> failure) {
    if (!ports) {
        return ports;
    }
    return [ports, failure]() -> std::unique_ptr<SerialPort> {
        std::unique_ptr<SerialPort> port = ports();
        if (!port) {
            return port;
        }
        return std::make_unique<WatchedPort>(std::move(port), failure);
    };
}

// For number 1, device "/dev/ttyUSB0" and reason "Permission denied" this prints "zrk71: COM 1
// (/dev/ttyUSB0): Permission denied". Without a device the brackets are left out, and without a
// reason "cannot be opened" is printed.
void PrintPortFailure(const PortFailure *failure) {
    if (failure == nullptr || failure->number == 0) {
        return;
    }
    QByteArray line = "zrk71: COM " + QByteArray::number(failure->number);
    if (!failure->device.empty()) {
        line += " (" + Bytes(failure->device) + ")";
    }
    line +=
        ": " + (failure->reason.empty() ? QByteArray("cannot be opened") : Bytes(failure->reason));
    Emit(stderr, line + '\n');
}

} // namespace zrk71
