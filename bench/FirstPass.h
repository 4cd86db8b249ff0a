// The start-up measurement shared by the configurator's run and the bare
// window's: at the first pass of the event loop after show() the window is on
// screen; the process prints the milliseconds since it started and its peak
// memory in kB on one line, and ends the loop.
#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

// Milliseconds since this process started (Linux: start time from /proc, in
// clock ticks of 10 ms).
inline double MsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < 22 && stat >> field; ++i) {
    }
    const double startTicks = std::stod(field);
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (uptime - startTicks / ticksPerSecond) * 1000.0;
}

// Schedules the report for the first pass of the event loop; call it once
// the application object exists.
inline void ReportAtFirstPass() {
    QTimer::singleShot(0, [] {
        const double shownMs = MsSinceProcessStart();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%.1f %ld\n", shownMs, usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace bench
