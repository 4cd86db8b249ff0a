#include "serial/Class_rs232.h"

#include "serial/PortList.h"
#include "serial/RealClock.h"

#include <QDateTime>
#include <QFile>
#include <QSerialPort>

#include <cstdio>
#include <cstring>

namespace RS232_v100 {

namespace {
constexpr unsigned kPauseMs = 50;

// A wait that ends this much later than asked means the program was held off
// the processor: a busy machine, or a virtual machine its host paused. The
// terminal's answer fell due meanwhile, but what crosses the driver (a
// pseudo-terminal hands bytes over through a kernel worker, a USB adapter
// through its own queue) can still be on its way when the program wakes, and
// a read at once would find a short answer.
constexpr std::uint32_t kLateWakeMs = 2;
// How long the line is then given to deliver what it holds.
constexpr std::uint32_t kCatchUpMs = 10;
} // namespace

QString DeviceForPort(int portNumber) {
    if (const QString adapter = AdapterDevice(portNumber); !adapter.isEmpty()) {
        return adapter;
    }
#ifdef Q_OS_WIN
    return QStringLiteral("\\\\.\\COM%1").arg(portNumber);
#else
    const QByteArray name = "ZRK71_COM" + QByteArray::number(portNumber);
    const QByteArray device = qgetenv(name.constData());
    if (!device.isEmpty()) {
        return QFile::decodeName(device);
    }
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

RS232::RS232(zrk71::Clock &clock) : clock_(clock) {}

RS232::~RS232() { Close(); }

bool RS232::Open(int portNumber) {
    openFailure_ = {};
    if (port_) {
        return false;
    }
    const QString device = DeviceForPort(portNumber);
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device);
    OpenTrace();
    // QSerialPort opens exclusively: a lock file and TIOCEXCL on POSIX, no
    // sharing on Windows.
    if (!port->open(QIODevice::ReadWrite)) {
        openFailure_ = {QFile::encodeName(device).toStdString(),
                        port->errorString().toUtf8().toStdString()};
        TraceNote(QStringLiteral("OPEN %1 failed: %2").arg(device, port->errorString()));
        clock_.Sleep(kPauseMs);
        return false;
    }
    port->setBaudRate(QSerialPort::Baud19200);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    // A pseudo-terminal has no RTS line and reports the request as
    // unsupported while staying open: that is no failure of the open.
    port->setRequestToSend(true);
    port->clearError();
    port_ = std::move(port);
    TraceNote(QStringLiteral("OPEN %1").arg(device));
    clock_.Sleep(kPauseMs);
    return true;
}

void RS232::Close() {
    if (!port_) {
        return;
    }
    port_->close();
    port_.reset();
    TraceNote(QStringLiteral("CLOSE"));
    trace_.Close();
    clock_.Sleep(kPauseMs);
}

int RS232::Write(const std::uint8_t *buf, int count) {
    if (!port_ || count < 0) {
        return 0;
    }
    Trace("TX", buf, count);
    if (port_->write(reinterpret_cast<const char *>(buf), count) != count) {
        port_->clearError();
        return 0;
    }
    // Without an event loop write() only fills Qt's buffer: wait until it has
    // gone to the driver.
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(1000)) {
            port_->clearError();
            return 0;
        }
    }
    return 1;
}

int RS232::Read(std::uint8_t *buf, int capacity, unsigned waitMs) {
    if (!port_ || capacity <= 0) {
        return 0;
    }
    if (waitMs != 0) {
        const std::uint32_t start = clock_.Tick();
        Wait(waitMs);
        const auto late = static_cast<std::uint32_t>(clock_.Tick() - start) - waitMs;
        if (late >= kLateWakeMs) {
            TraceNote(QStringLiteral("LATE %1 ms").arg(late));
            Wait(kCatchUpMs);
        }
    }
    // Collect what the driver holds into Qt's buffer; bytes beyond the
    // capacity stay there for the next read.
    while (port_->waitForReadyRead(0)) {
    }
    port_->clearError(); // an empty poll reports a time-out
    const qint64 n = port_->read(reinterpret_cast<char *>(buf), capacity);
    if (n <= 0) {
        return 0;
    }
    Trace("RX", buf, static_cast<int>(n));
    return static_cast<int>(n);
}

int RS232::Purge() {
    if (!port_) {
        return 0;
    }
    while (port_->waitForReadyRead(0)) {
    }
    const bool ok = port_->clear(QSerialPort::AllDirections);
    port_->clearError();
    TraceNote(QStringLiteral("PURGE"));
    return ok ? 1 : 0;
}

// The trace holds the access code and the PIN as they cross the line: it is
// for its owner's eyes only, and a name that is no regular file (a FIFO
// nobody reads) is refused instead of blocking the program.
void RS232::OpenTrace() {
    const QByteArray path = qgetenv("ZRK71_TRACE");
    if (path.isEmpty() || trace_.IsOpen()) {
        return;
    }
    const zrk71::FileError e = trace_.Open(path.toStdString());
    if (!e.ok() && !traceRefused_) {
        traceRefused_ = true;
        const QByteArray reason = e.type != zrk71::FileType::Regular
                                      ? QByteArray("not a regular file")
                                      : QByteArray(std::strerror(e.code));
        const QByteArray line = "zrk71: warning: no trace in " + path + ": " + reason + '\n';
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    }
}

void RS232::Trace(const char *direction, const std::uint8_t *bytes, int count) {
    if (!trace_.IsOpen()) {
        return;
    }
    QByteArray line = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz").toUtf8();
    line += ' ';
    line += direction;
    line += ' ';
    line += QByteArray(reinterpret_cast<const char *>(bytes), count).toHex(' ').toUpper();
    line += '\n';
    TraceLine(line);
}

void RS232::TraceNote(const QString &note) {
    if (!trace_.IsOpen()) {
        return;
    }
    const QString line =
        QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz") + ' ' + note + '\n';
    TraceLine(line.toUtf8());
}

void RS232::TraceLine(const QByteArray &line) {
    trace_.Append(line.constData(), static_cast<std::size_t>(line.size()));
}

zrk71::PortFactory RealPortFactory(zrk71::Clock &clock) {
    return
        [&clock]() -> std::unique_ptr<zrk71::SerialPort> { return std::make_unique<RS232>(clock); };
}

} // namespace RS232_v100
