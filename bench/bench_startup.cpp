// Start-up figures of the configurator: the time from process start until the
// main window is shown, and the peak memory of the process, over several runs.
// Usage: bench_startup [runs]   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "ui/app/wMain.h"

#include "Verdict.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Milliseconds since this process started (Linux: start time from /proc).
double MsSinceProcessStart() {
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

int Child(int argc, char **argv) {
    QApplication app(argc, argv);
    zrk71::TfMain window;
    window.show();
    // The first pass of the event loop after show(): the window is on screen.
    QTimer::singleShot(0, [&] {
        const double shownMs = MsSinceProcessStart();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%.1f %ld\n", shownMs, usage.ru_maxrss);
        std::fflush(stdout);
        QApplication::exit(0);
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (argc > 1 && std::string(argv[1]) == "--child") {
        return Child(argc, argv);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<double> shown;
    std::vector<long> rss;
    QCoreApplication app(argc, argv);
    bench::Verdict verdict;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        // The child prints its line once the window is shown: the parent's clock
        // measures from the launch, the child's /proc figure from its start.
        const bool printed = child.waitForReadyRead(30000);
        const double launchedToShownMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (!printed || !child.waitForFinished(30000) ||
            child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            verdict.Fail(std::string("start-up run ") + std::to_string(i) +
                         " did not show the window and exit");
            return verdict.Exit();
        }
        double ms = 0; // child's own figure, 10 ms resolution
        long kb = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %ld", &ms, &kb) != 2) {
            verdict.Fail(std::string("start-up run ") + std::to_string(i) + " printed no figures");
            return verdict.Exit();
        }
        shown.push_back(std::max(ms, launchedToShownMs));
        rss.push_back(kb);
    }
    std::sort(shown.begin(), shown.end());
    std::printf("start-up to window shown over %d runs: median %.0f ms, worst %.0f ms "
                "(target 300 ms)\n",
                runs, shown[shown.size() / 2], shown.back());
    std::printf("peak memory: %.1f MB worst (target 60 MB)\n",
                static_cast<double>(*std::max_element(rss.begin(), rss.end())) / 1024.0);
    return 0;
}
