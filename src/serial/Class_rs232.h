// The program's only access to a serial port: a numbered COM port with the
// fixed link settings 19200 baud 8N1, RTS held on, no flow control; blocking
// writes; reads that serve their wait in full and then return at once with
// what has arrived (a read whose wait ended late, because the program was held
// off the processor, first gives the line 10 ms to deliver what fell due
// meanwhile); purge; close. No protocol knowledge, no dialogs.
#pragma once

#include "core/io/SafeFile.h"
#include "core/link/Clock.h"
#include "core/link/PortSession.h"
#include "core/link/SerialPort.h"

#include <QString>

#include <memory>

class QSerialPort;

namespace RS232_v100 {

// The device COM n opens: on Windows \\.\COMn; elsewhere the device named by
// the environment variable ZRK71_COM<n> when set, else /dev/ttyS<n-1>.
// A number above 16 opens the USB adapter of the port list shown last
// (serial/PortList.h).
QString DeviceForPort(int portNumber);

class RS232 : public zrk71::SerialPort {
  public:
    explicit RS232(zrk71::Clock &clock);
    ~RS232() override;
    RS232(const RS232 &) = delete;
    RS232 &operator=(const RS232 &) = delete;

    bool Open(int portNumber) override;
    void Close() override;
    int Write(const std::uint8_t *buf, int count) override;
    int Read(std::uint8_t *buf, int capacity, unsigned waitMs) override;
    int Purge() override;
    bool IsOpen() const override { return port_ != nullptr; }
    zrk71::PortOpenFailure LastOpenFailure() const override { return openFailure_; }

    void Wait(unsigned ms) { zrk71::Wait(clock_, ms); }

  private:
    void Trace(const char *direction, const std::uint8_t *bytes, int count);
    void TraceNote(const QString &note);
    void TraceLine(const QByteArray &line);
    void OpenTrace();

    zrk71::Clock &clock_;
    std::unique_ptr<QSerialPort> port_; // null while closed
    zrk71::LogFile trace_;              // ZRK71_TRACE, appended to when set
    bool traceRefused_ = false;         // said once
    zrk71::PortOpenFailure openFailure_;
};

// Ports for the link commands: an RS232 waiting on the given clock, which must
// outlive every port the factory makes.
zrk71::PortFactory RealPortFactory(zrk71::Clock &clock);

} // namespace RS232_v100
