// The start-up measurement shared by the configurator's run and the bare
// window's: once a window has painted its first frame, at the next pass of the
// event loop, the process prints the milliseconds since it started and its
// peak memory in kB on one line, and ends the loop. (The first pass after
// show() comes before that paint: a start measured to it leaves out whatever
// the first frame costs.)
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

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

class FirstFrameReport : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            // The window's children paint in the same pass, after it.
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, &FirstFrameReport::Report);
        }
        return false;
    }

  private:
    static void Report() {
        const double shownMs = MsSinceProcessStart();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%.1f %ld\n", shownMs, usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
};

// Watches for the first frame; call it once the application object exists.
inline void ReportAfterFirstFrame() {
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameReport(app));
}

} // namespace bench
