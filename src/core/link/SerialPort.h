// The serial port as the link code sees it: open a numbered COM port with the
// fixed link settings, blocking writes, reads that serve their wait in full and
// then return at once with whatever has arrived, purge, close.
#pragma once

#include <cstdint>
#include <string>

namespace zrk71 {

class Clock;

// Why an Open failed, for the message that follows the catalogue's: the
// device that COM n stood for and the system's reason.
struct PortOpenFailure {
    std::string device; // empty when the port cannot tell
    std::string reason;
};

class SerialPort {
  public:
    virtual ~SerialPort() = default;
    // True when opened; false when missing, held by another program, or
    // already open.
    virtual bool Open(int portNumber) = 0;
    // Releases the port and pauses 50 ms; does nothing on a closed port.
    virtual void Close() = 0;
    // 1 when the platform accepted the write, else 0.
    virtual int Write(const std::uint8_t *buf, int count) = 0;
    // Waits waitMs in full (when not 0), then returns the bytes already
    // received, at most capacity; 0 when nothing had arrived.
    virtual int Read(std::uint8_t *buf, int capacity, unsigned waitMs) = 0;
    // Discards everything in both queues; non-zero on success.
    virtual int Purge() = 0;
    virtual bool IsOpen() const = 0;
    // After an Open that failed: what it tried and why it failed.
    virtual PortOpenFailure LastOpenFailure() const { return {}; }
};

} // namespace zrk71
