// Whole files as bytes, for tests that prepare inputs and compare outputs.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zrk71::test {

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's content with bytes; false when they were not all written.
inline bool WriteAll(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace zrk71::test
