// What the real-time benchmarks against zrk71-sim share: starting the
// simulator with COM 1 pointed at it, and timing a run with its CPU use.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace bench {

// Starts zrk71-sim (argv[1], else ZRK71_SIM, else next to this program) with
// args and points COM 1 at its pseudo-terminal; false with a line on stderr
// when it does not start.
inline bool StartSimulator(int argc, char **argv, QProcess &process, const QStringList &args,
                           const char *benchName) {
    QString sim =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromLocal8Bit(qgetenv("ZRK71_SIM"));
    if (sim.isEmpty()) {
        const QDir here(QCoreApplication::applicationDirPath());
        sim = QFileInfo::exists(here.filePath("zrk71-sim")) ? here.filePath("zrk71-sim")
                                                            : here.filePath("../zrk71-sim");
    }
    process.start(sim, args);
    if (!process.waitForStarted(5000) || !process.waitForReadyRead(5000)) {
        std::fprintf(stderr, "%s: cannot start %s\n", benchName, qPrintable(sim));
        return false;
    }
    const QByteArray device = process.readLine().trimmed();
    qputenv("ZRK71_COM1", device);
    std::printf("zrk71-sim on %s\n", device.constData());
    return true;
}

// The CPU time of the calling thread, the one that runs the transfer: the
// machine watch below runs beside it and is not the program's.
inline double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figure {
    double wallS;
    double cpuS;
    int result;
};

template <typename F> Figure Measure(F run) {
    QElapsedTimer t;
    const double cpu0 = CpuSeconds();
    t.start();
    const int result = run();
    return {static_cast<double>(t.nsecsElapsed()) / 1e9, CpuSeconds() - cpu0, result};
}

// How quiet the machine was during a benchmark: a thread at real-time
// priority (when allowed) sleeps 1 ms at a time and keeps the longest time it
// was held off beyond that, and the time the host took from this virtual
// machine (steal time in /proc/stat) is counted from start to end. A pause of
// the whole machine stops the simulator and the configurator alike.
class MachineWatch {
  public:
    MachineWatch() : stealStart_(StealTicks()) {
        thread_ = std::thread([this] {
            sched_param param{};
            param.sched_priority = sched_get_priority_min(SCHED_FIFO);
            pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
            using Clock = std::chrono::steady_clock;
            while (!stop_) {
                const auto before = Clock::now();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                const double heldMs =
                    std::chrono::duration<double, std::milli>(Clock::now() - before).count() - 1.0;
                if (heldMs > longestMs_) {
                    longestMs_ = heldMs;
                }
                if (heldMs >= 50.0) {
                    ++pauses_;
                }
            }
        });
    }
    ~MachineWatch() { Stop(); }
    MachineWatch(const MachineWatch &) = delete;
    MachineWatch &operator=(const MachineWatch &) = delete;

    // Stops watching and prints the figures.
    void Report() {
        Stop();
        const long steal = StealTicks();
        std::printf("machine: longest hold-off %.1f ms, %d of 50 ms or more; steal time %s\n",
                    longestMs_.load(), pauses_.load(),
                    steal < 0 || stealStart_ < 0
                        ? "unknown"
                        : (std::to_string((steal - stealStart_) * 10) + " ms").c_str());
    }

  private:
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    // The steal column of /proc/stat's "cpu" line, in ticks of 10 ms; -1
    // where there is none.
    static long StealTicks() {
        std::ifstream stat("/proc/stat");
        std::string cpu;
        long values[8] = {};
        if (!(stat >> cpu) || cpu != "cpu") {
            return -1;
        }
        for (long &v : values) {
            if (!(stat >> v)) {
                return -1;
            }
        }
        return values[7];
    }

    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<double> longestMs_{0};
    std::atomic<int> pauses_{0};
    long stealStart_;
};

} // namespace bench
