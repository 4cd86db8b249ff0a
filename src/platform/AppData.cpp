#include "platform/AppData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <csignal>

namespace zrk71 {

void NameApplication() { QCoreApplication::setApplicationName(QStringLiteral("zrk71")); }

void PrepareProcess() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    NameApplication();
}

std::filesystem::path HistoryFolder() {
#ifdef Q_OS_WIN
    const QString chosen = qEnvironmentVariable("ZRK71_HISTORY");
    if (!chosen.isEmpty()) {
        return std::filesystem::path(chosen.toStdWString());
    }
#else
    const QByteArray chosen = qgetenv("ZRK71_HISTORY");
    if (!chosen.isEmpty()) {
        return std::filesystem::path(chosen.toStdString()); // the bytes as given
    }
#endif
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A relative XDG_DATA_HOME comes back as given; the XDG rules say to
    // ignore it, and a history that follows the current folder is no history.
    if (data.isEmpty() || QDir::isRelativePath(data)) {
        return {};
    }
#ifdef Q_OS_WIN
    return std::filesystem::path(data.toStdWString()) / "history";
#else
    return std::filesystem::path(QFile::encodeName(data).toStdString()) / "history";
#endif
}

} // namespace zrk71
