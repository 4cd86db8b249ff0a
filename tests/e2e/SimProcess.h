// Starts zrk71-sim (path in ZRK71_SIM) on a pseudo-terminal, points COM 1 at
// it through ZRK71_COM1, and stops it on destruction.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class SimProcess {
  public:
    explicit SimProcess(const QStringList &args = {}) {
        const QString path = QString::fromLocal8Bit(qgetenv("ZRK71_SIM"));
        process_.setProgram(path);
        process_.setArguments(args);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(5000)) {
            return;
        }
        while (process_.bytesAvailable() == 0 || !process_.canReadLine()) {
            if (!process_.waitForReadyRead(5000)) {
                return;
            }
        }
        device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
        qputenv("ZRK71_COM1", device_.toLocal8Bit());
    }
    ~SimProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(2000);
            }
        }
    }
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    QString device() const { return device_; }
    bool running() const { return !device_.isEmpty(); }
    QProcess &process() { return process_; }

  private:
    QProcess process_;
    QString device_;
};
