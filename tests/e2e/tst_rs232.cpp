// The contract of the RS232 class on a pseudo-terminal that the test itself
// holds: exclusive open, the reads, purge, close, the COM-number mapping and
// the serial trace.
#include "serial/Class_rs232.h"
#include "serial/RealClock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

using RS232_v100::DeviceForPort;
using RS232_v100::RS232;

// The real clock, counting what it is asked to sleep: whether a call pauses
// at all is then seen without an upper bound on real time, which a busy
// machine could break.
// The pseudo-terminal hands bytes to the other side through a kernel worker,
// which a busy machine can hold up for a while: reads that expect bytes the
// test has just written wait this long.
constexpr unsigned kDeliveryMs = 500;

class CountingClock : public zrk71::RealClock {
  public:
    void Sleep(std::uint32_t ms) override {
        sleptMs += ms;
        RealClock::Sleep(ms);
    }
    std::uint32_t sleptMs = 0;
};

// A clock of its own time line that wakes lateNextMs late from its next
// sleep, as a program held off the processor does; it records what it is
// asked to sleep.
class LateWakingClock : public zrk71::Clock {
  public:
    std::uint32_t Tick() override { return now_; }
    void Sleep(std::uint32_t ms) override {
        slept.push_back(ms);
        now_ += ms + lateNextMs;
        lateNextMs = 0;
    }
    std::uint32_t lateNextMs = 0;
    std::vector<std::uint32_t> slept;

  private:
    std::uint32_t now_ = 1000;
};

mode_t ModeOf(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Opens the reading end of a FIFO after a while when the test is still
// running, so that a writer stuck in its open goes on and the test fails
// instead of hanging; keeps it open until it goes, so that no write meets a
// FIFO without a reader.
class FifoReaderLater {
  public:
    explicit FifoReaderLater(QByteArray fifo) : fifo_(std::move(fifo)) {
        thread_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!done_.wait_for(lock, std::chrono::seconds(10), [this] { return stop_; })) {
                fd_ = ::open(fifo_.constData(), O_RDONLY | O_NONBLOCK);
                opened = true;
            }
        });
    }
    ~FifoReaderLater() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        done_.notify_one();
        thread_.join();
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FifoReaderLater(const FifoReaderLater &) = delete;
    FifoReaderLater &operator=(const FifoReaderLater &) = delete;

    std::atomic<bool> opened{false};

  private:
    QByteArray fifo_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool stop_ = false;
    int fd_ = -1;
    std::thread thread_;
};

class TestRs232 : public QObject {
    Q_OBJECT

    int master_ = -1;
    QString device_;
    CountingClock clock_;

    QByteArray ReadMaster(int expected, int timeoutMs = 2000) {
        QByteArray got;
        QElapsedTimer t;
        t.start();
        while (got.size() < expected && t.elapsed() < timeoutMs) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
                char buf[512];
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0) {
                    got.append(buf, n);
                }
            }
        }
        return got;
    }

  private slots:
    void init() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master_ >= 0);
        QCOMPARE(grantpt(master_), 0);
        QCOMPARE(unlockpt(master_), 0);
        device_ = QString::fromLocal8Bit(ptsname(master_));
        qputenv("ZRK71_COM1", device_.toLocal8Bit());
    }
    void cleanup() {
        ::close(master_);
        qunsetenv("ZRK71_COM1");
        qunsetenv("ZRK71_TRACE");
    }

    void mapsComNumbersToDevices() {
        qputenv("ZRK71_COM10", "/dev/pts/somewhere");
        QCOMPARE(DeviceForPort(10), QStringLiteral("/dev/pts/somewhere"));
        qunsetenv("ZRK71_COM10");
        QCOMPARE(DeviceForPort(10), QStringLiteral("/dev/ttyS9"));
        QCOMPARE(DeviceForPort(16), QStringLiteral("/dev/ttyS15"));
        qunsetenv("ZRK71_COM1");
        QCOMPARE(DeviceForPort(1), QStringLiteral("/dev/ttyS0"));
    }

    void opensExclusivelyOnce() {
        RS232 first(clock_);
        QVERIFY(first.Open(1));
        QVERIFY(first.IsOpen());
        QVERIFY(!first.Open(1)); // already open: keeps its connection
        QVERIFY(first.IsOpen());
        RS232 second(clock_);
        QVERIFY(!second.Open(1)); // held by the first object
        QVERIFY(!second.IsOpen());
        first.Close();
        QVERIFY(second.Open(1)); // the same object opens once the port is free
        second.Close();
    }

    void missingDeviceFailsAndLeavesItClosed() {
        qputenv("ZRK71_COM3", "/dev/zrk71-no-such-device");
        RS232 port(clock_);
        QVERIFY(!port.Open(3));
        QVERIFY(!port.IsOpen());
        qunsetenv("ZRK71_COM3");
        QVERIFY(port.Open(1));
    }

    void closeTwicePausesOnce() {
        RS232 port(clock_);
        QVERIFY(port.Open(1));
        QElapsedTimer t;
        t.start();
        clock_.sleptMs = 0;
        port.Close();
        QVERIFY(t.elapsed() >= 49);
        QCOMPARE(clock_.sleptMs, 50u);
        port.Close();
        QCOMPARE(clock_.sleptMs, 50u);
    }

    void readsServeTheirWaitThenReturnWhatArrived() {
        RS232 port(clock_);
        QVERIFY(port.Open(1));
        std::uint8_t buf[256];
        clock_.sleptMs = 0;
        QCOMPARE(port.Read(buf, 256, 0), 0);
        QCOMPARE(clock_.sleptMs, 0u);

        QByteArray pending(300, '\0');
        for (int i = 0; i < 300; ++i) {
            pending[i] = static_cast<char>(i);
        }
        QCOMPARE(::write(master_, pending.constData(), 300), ssize_t(300));
        QElapsedTimer t;
        t.start();
        QCOMPARE(port.Read(buf, 256, kDeliveryMs), 256);
        // The wait is served in full before anything is read.
        QVERIFY(t.elapsed() >= kDeliveryMs);
        QCOMPARE(buf[255], std::uint8_t(255));
        QCOMPARE(port.Read(buf, 256, 0), 44);
        QCOMPARE(buf[0], std::uint8_t(0)); // 256 wraps to 0
        QCOMPARE(buf[43], std::uint8_t(43));

        QCOMPARE(::write(master_, "abc", 3), ssize_t(3));
        port.Wait(kDeliveryMs);
        QVERIFY(port.Purge() != 0);
        QCOMPARE(port.Read(buf, 256, 0), 0);
    }

    // A read whose wait ended late gives the line 10 ms more before it reads:
    // an answer that fell due while the program (and on a paused virtual
    // machine the simulator with it) could not run may still be crossing the
    // driver. A punctual wake, or one a millisecond late, reads at once.
    void readAfterALateWakeGivesTheLineTimeToCatchUp_data() {
        QTest::addColumn<std::uint32_t>("lateMs");
        QTest::addColumn<std::vector<std::uint32_t>>("slept");
        QTest::newRow("punctual") << 0u << std::vector<std::uint32_t>{150};
        QTest::newRow("1 ms late") << 1u << std::vector<std::uint32_t>{150};
        QTest::newRow("2 ms late") << 2u << std::vector<std::uint32_t>{150, 10};
        QTest::newRow("paused 200 ms") << 200u << std::vector<std::uint32_t>{150, 10};
    }
    void readAfterALateWakeGivesTheLineTimeToCatchUp() {
        QFETCH(std::uint32_t, lateMs);
        QFETCH(std::vector<std::uint32_t>, slept);
        LateWakingClock clock;
        RS232 port(clock);
        QVERIFY(port.Open(1));
        clock.slept.clear();
        clock.lateNextMs = lateMs;
        std::uint8_t buf[64];
        port.Read(buf, sizeof buf, 150);
        QCOMPARE(clock.slept, slept);
    }

    void writesReachThePeerAndTheTrace() {
        QTemporaryDir dir;
        const QString tracePath = dir.filePath("trace.txt");
        qputenv("ZRK71_TRACE", tracePath.toLocal8Bit());
        RS232 port(clock_);
        QVERIFY(port.Open(1));
        const std::uint8_t identify[] = {0xFC, 0x01, 0x00, 0x03};
        QCOMPARE(port.Write(identify, 4), 1);
        QCOMPARE(ReadMaster(4), QByteArray("\xFC\x01\x00\x03", 4));
        QCOMPARE(::write(master_, "ACK", 3), ssize_t(3));
        std::uint8_t buf[16];
        QCOMPARE(port.Read(buf, 16, kDeliveryMs), 3);
        port.Close();
        QFile trace(tracePath);
        QVERIFY(trace.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(trace.readAll());
        QVERIFY2(text.contains(QRegularExpression(R"(\d\d:\d\d:\d\d\.\d\d\d TX FC 01 00 03\n)")),
                 qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(R"(\d\d\d RX 41 43 4B\n)")), qPrintable(text));
        // It holds the access code and the PIN as they cross the line.
        QCOMPARE(ModeOf(tracePath), mode_t(0600));
    }

    void traceOfAnEarlierRunBecomesItsOwnersOnly() {
        QTemporaryDir dir;
        const QString tracePath = dir.filePath("trace.txt");
        QFile earlier(tracePath);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run\n");
        earlier.close();
        QVERIFY(earlier.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                       QFile::ReadOther));
        qputenv("ZRK71_TRACE", QFile::encodeName(tracePath));
        RS232 port(clock_);
        QVERIFY(port.Open(1));
        port.Close();
        QCOMPARE(ModeOf(tracePath), mode_t(0600));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        const QByteArray text = earlier.readAll();
        QVERIFY2(text.startsWith("earlier run\n") && text.contains(" OPEN "), text.constData());
    }

    // A trace named by a FIFO is refused: neither with a reader at its other
    // end (which would get the access code), nor without one (where opening
    // it for writing would wait for ever).
    void traceIntoAFifoIsRefusedAtOnce() {
        QTemporaryDir dir;
        const QByteArray fifo = QFile::encodeName(dir.filePath("trace.fifo"));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        qputenv("ZRK71_TRACE", fifo);
        {
            const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(reader >= 0);
            RS232 port(clock_);
            QVERIFY(port.Open(1));
            const std::uint8_t identify[] = {0xFC, 0x01, 0x00, 0x03};
            QCOMPARE(port.Write(identify, 4), 1);
            port.Close();
            char buf[64];
            const ssize_t got = ::read(reader, buf, sizeof buf);
            ::close(reader);
            QVERIFY2(got <= 0, "the trace went into the FIFO");
        }
        FifoReaderLater watchdog(fifo);
        RS232 port(clock_);
        QVERIFY(port.Open(1));
        QVERIFY2(!watchdog.opened, "the open of the trace blocked");
        port.Close();
    }
};

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    TestRs232 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rs232.moc"
