// Starts zrk71-sim (path in ZRK71_SIM) on a pseudo-terminal, points COM 1 at
// it through ZRK71_COM1, and stops it on destruction.
//
// The program reads every answer after a fixed wait, so on a busy machine the
// simulator runs at real-time priority where the system allows it; the waits
// for its start and end are generous because a loaded machine may take
// seconds to start a sanitized process.
#pragma once

#include <QByteArray>
#include <QDebug>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

#include <sched.h>

// The program reads every answer of the terminal after a fixed wait, and the
// pseudo-terminal hands bytes over through a kernel worker that a busy
// machine can hold up for longer than that. A test of the link in real time
// therefore runs itself, and with it the programs it starts, ahead of
// ordinary programs where the system allows it. The link code only waits, so
// this takes nothing from the others.
inline void RunAheadOfOrdinaryPrograms() {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    if (sched_setscheduler(0, SCHED_FIFO, &param) != 0) {
        qInfo("no real-time priority allowed: on a busy machine the link may miss its waits");
    }
}

class SimProcess {
  public:
    // childSetup runs in the simulator's process before it starts (limits).
    explicit SimProcess(const QStringList &args = {}, std::function<void()> childSetup = {}) {
        const QString path = QString::fromLocal8Bit(qgetenv("ZRK71_SIM"));
        process_.setProgram(path);
        if (childSetup) {
            process_.setChildProcessModifier(childSetup);
        }
        process_.setArguments(QStringList{QStringLiteral("--realtime")} + args);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(kStartMs)) {
            return;
        }
        while (process_.bytesAvailable() == 0 || !process_.canReadLine()) {
            if (!process_.waitForReadyRead(kStartMs)) {
                return;
            }
        }
        device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
        qputenv("ZRK71_COM1", device_.toLocal8Bit());
    }
    ~SimProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(kStartMs)) {
                process_.kill();
                process_.waitForFinished(kStartMs);
            }
        }
    }
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    QString device() const { return device_; }
    bool running() const { return !device_.isEmpty(); }
    QProcess &process() { return process_; }

  private:
    static constexpr int kStartMs = 30000;
    QProcess process_;
    QString device_;
};
