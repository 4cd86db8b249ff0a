// history: the images kept from transfers, newest first.
#include "cli/Commands.h"

#include "cli/ExitCodes.h"
#include "cli/OpenConfig.h"
#include "core/app/TransferHistory.h"
#include "platform/AppData.h"

#include <string>

namespace zrk71 {

namespace {

// "2024-03-05 08:07:09  wysłano   kabel          PATH"
QString Line(const HistoryName &n, const std::string &path) {
    const HistoryStamp &t = n.time;
    const QString when = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                                           t.hour, t.minute, t.second);
    const QString way = n.direction == TransferDirection::Sent ? QStringLiteral("wysłano")
                                                               : QStringLiteral("odebrano");
    QString medium = n.medium == Medium::Cable ? QStringLiteral("kabel") : QStringLiteral("GSM");
    if (!n.module.empty()) {
        medium += QStringLiteral(" +48") + QString::fromStdString(n.module);
    }
    return QStringLiteral("%1  %2  %3  %4\n")
        .arg(when)
        .arg(way, -8)
        .arg(medium, -16)
        .arg(QString::fromLocal8Bit(path.c_str()));
}

} // namespace

int RunHistory(const QStringList & /*args*/, const CliContext & /*context*/) {
    const std::string folder = HistoryFolder();
    if (folder.empty()) {
        return Fail(QStringLiteral("no history folder: set ZRK71_HISTORY, XDG_DATA_HOME or HOME"));
    }
    FileError error;
    const std::vector<std::string> paths = ListHistory(folder, error);
    if (!error.ok()) {
        return Fail(QStringLiteral("cannot read %1: %2")
                        .arg(QString::fromLocal8Bit(folder.c_str()), FileReason(error)));
    }
    if (paths.empty()) {
        Emit(stderr, QStringLiteral("zrk71: no transfers kept yet in %1\n")
                         .arg(QString::fromLocal8Bit(folder.c_str()))
                         .toUtf8());
        return kExitOk;
    }
    QString out;
    for (const std::string &path : paths) {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (const std::optional<HistoryName> parsed = ParseHistoryName(name)) {
            out += Line(*parsed, path);
        }
    }
    return Emit(stdout, out.toUtf8()) ? kExitOk : kExitFailed;
}

} // namespace zrk71
