#include "platform/AppData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace zrk71 {

void NameApplication() { QCoreApplication::setApplicationName(QStringLiteral("zrk71")); }

std::string HistoryFolder() {
    const QByteArray chosen = qgetenv("ZRK71_HISTORY");
    if (!chosen.isEmpty()) {
        return chosen.toStdString();
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A relative XDG_DATA_HOME comes back as given; the XDG rules say to
    // ignore it, and a history that follows the current folder is no history.
    if (data.isEmpty() || QDir::isRelativePath(data)) {
        return {};
    }
    return QFile::encodeName(data + QStringLiteral("/history")).toStdString();
}

} // namespace zrk71
