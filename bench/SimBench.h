// What the real-time benchmarks against zrk71-sim share: starting the
// simulator with COM 1 pointed at it, and timing a run with its CPU use.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <sys/resource.h>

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

inline double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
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

} // namespace bench
