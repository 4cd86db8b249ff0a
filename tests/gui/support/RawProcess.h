// Runs a program with its arguments passed byte for byte. QProcess takes
// arguments as text and re-encodes them, so a file name that is not UTF-8
// could not reach the program through it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

namespace zrk71::test {

struct RawRunOptions {
    // Where standard output goes; empty: captured into RawResult::out.
    QByteArray stdoutPath;
    // "NAME=value" set, or "NAME" removed, in the child's environment.
    QList<QByteArray> environment;
    // The child's working folder; empty: the caller's.
    QByteArray workingDirectory;
    // Runs in the child just before the program starts (limits, for example);
    // async-signal-safe calls only.
    std::function<void()> inChild;
    int timeoutMs = 60000;
};

struct RawResult {
    bool exited = false; // false: killed by a signal or by the time-out
    int exitCode = -1;
    int signal = 0;
    QByteArray out;
    QByteArray err;
};

RawResult RunRaw(const QByteArray &program, const QList<QByteArray> &args,
                 const RawRunOptions &options = {});

// The zrk71 executable named by ZRK71_EXE, with these arguments.
RawResult RunZrk71(const QList<QByteArray> &args, const RawRunOptions &options = {});
// The same with the arguments as text, each in the file-name encoding.
RawResult RunZrk71Text(const QStringList &args, const RawRunOptions &options = {});

} // namespace zrk71::test
