// Start-up figures of the configurator against a bare Qt window: the time from
// the launch until the window has painted its first frame, and the peak memory
// of the process by then, over several runs of each, interleaved so that a
// busy moment of the machine falls on both alike.
// Usage: bench_startup [runs]   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "platform/AppData.h"
#include "serial/Class_rs232.h"
#include "serial/RealClock.h"
#include "ui/app/Startup.h"

#include "FirstFrame.h"
#include "Verdict.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kWindowChild[] = "--child-window";

// The configurator as main() starts it: the same preparation and the same
// window start-up, with the report scheduled as the application is made.
int WindowChild(int argc, char **argv) {
    zrk71::PrepareProcess();
    zrk71::RealClock clock;
    const zrk71::PortFactory ports = RS232_v100::RealPortFactory(clock);
    qAddPreRoutine(&bench::ReportAfterFirstFrame);
    return zrk71::RunWindow(argc, argv, ports, clock);
}

struct Run {
    double ms = 0;
    long kb = 0;
};

// Starts program with arguments and reads its figures; false when the run
// did not show the window and end as it should.
bool Measure(const QString &program, const QStringList &arguments, Run &run) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    // The child prints its line after its first frame. The time is the
    // parent's, from the launch to that line: the child's own figure counts
    // in clock ticks of 10 ms, as coarse as the bare window's whole start.
    const bool printed = process.waitForReadyRead(30000);
    const double launchedToShownMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!printed || !process.waitForFinished(30000) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return false;
    }
    double childMs = 0;
    long kb = 0;
    if (std::sscanf(process.readAllStandardOutput().constData(), "%lf %ld", &childMs, &kb) != 2) {
        return false;
    }
    run.ms = launchedToShownMs;
    run.kb = kb;
    return true;
}

struct Figures {
    double median = 0;
    double min = 0;
    double max = 0;
};

Figures Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {median, values.front(), values.back()};
}

void PrintLine(const char *what, const Figures &time, const Figures &memory) {
    std::printf("%-13s start-up to first frame: median %.1f ms (min %.1f, max %.1f); "
                "peak memory: median %.1f MB (min %.1f, max %.1f)\n",
                what, time.median, time.min, time.max, memory.median, memory.min, memory.max);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (argc > 1 && std::string(argv[1]) == kWindowChild) {
        return WindowChild(argc, argv);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QCoreApplication app(argc, argv);
    bench::Verdict verdict;
    std::vector<double> bareMs, bareMb, windowMs, windowMb;
    const QString self = QCoreApplication::applicationFilePath();
    const QString bareWindow = QCoreApplication::applicationDirPath() + "/bare_window";
    for (int i = 0; i < runs; ++i) {
        // Each pair in turn starts with the other one, so that neither always
        // follows the other's load on the caches.
        for (const bool bare : {i % 2 == 0, i % 2 != 0}) {
            Run run;
            const bool measured = bare ? Measure(bareWindow, {}, run)
                                       : Measure(self, {QString::fromLatin1(kWindowChild)}, run);
            if (!measured) {
                verdict.Fail(std::string(bare ? "bare window" : "configurator") + " run " +
                             std::to_string(i) +
                             " did not paint its window, print its figures and exit");
                return verdict.Exit();
            }
            (bare ? bareMs : windowMs).push_back(run.ms);
            (bare ? bareMb : windowMb).push_back(static_cast<double>(run.kb) / 1024.0);
        }
    }
    const Figures bareTime = Summarise(bareMs);
    const Figures bareMemory = Summarise(bareMb);
    const Figures windowTime = Summarise(windowMs);
    const Figures windowMemory = Summarise(windowMb);
    std::printf("over %d interleaved runs of each:\n", runs);
    PrintLine("configurator:", windowTime, windowMemory);
    PrintLine("bare window:", bareTime, bareMemory);
    std::printf("configurator / bare window: time %.2f x (goal 1.5 x), peak memory %.2f x "
                "(goal 1.3 x), from the medians\n",
                windowTime.median / bareTime.median, windowMemory.median / bareMemory.median);
    std::printf("configurator: worst start-up %.0f ms (target 300 ms), worst peak memory "
                "%.1f MB (target 60 MB)\n",
                windowTime.max, windowMemory.max);
    return verdict.Exit();
}
