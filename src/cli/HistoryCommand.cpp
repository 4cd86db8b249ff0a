// history: the images kept from transfers, newest first.
#include "cli/Commands.h"

#include "cli/CommandSupport.h"
#include "cli/ExitCodes.h"
#include "core/app/TransferHistory.h"
#include "platform/AppData.h"

#include <string>

namespace zrk71 {

namespace {

// "2024-03-05 08:07:09  wysłano   kabel            PATH"
QByteArray Line(const HistoryName &n, const std::filesystem::path &path) {
    const HistoryStamp &t = n.time;
    // Zero-padded fields give a fixed-width time, so the columns line up: year 2024, month 3, day
    // 5 gives "2024-03-05".
    const QString when = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                                           t.hour, t.minute, t.second);
    // Any direction other than Sent is shown as received.
    const QString way = n.direction == TransferDirection::Sent ? QStringLiteral("wysłano")
                                                               : QStringLiteral("odebrano");
    QString medium = n.medium == Medium::Cable ? QStringLiteral("kabel") : QStringLiteral("GSM");
    // A non-empty module is appended after " +48" whatever the medium, e.g. "GSM +48600100200".
    if (!n.module.empty()) {
        medium += QStringLiteral(" +48") + QString::fromStdString(n.module);
    }
    // Padded by characters, not bytes; the path goes out as it is named.
    return Utf8(when + QStringLiteral("  ") + way.leftJustified(8) + QStringLiteral("  ") +
                medium.leftJustified(16) + QStringLiteral("  ")) +
           PathBytes(path) + '\n';
}

} // namespace

int RunHistory(const CliArgs & /*args*/, const CliContext & /*context*/) {
    const std::filesystem::path folder = HistoryFolder();
    // An empty path means no history folder could be found; the message names the variables it
    // comes from.
    if (folder.empty()) {
        return Fail("no history folder: set ZRK71_HISTORY, XDG_DATA_HOME or HOME");
    }
    FileError error;
    const std::vector<std::filesystem::path> paths = ListHistory(folder, error);
    if (!error.ok()) {
        return Fail("cannot read " + PathBytes(folder) + ": " + FileReason(error));
    }
    // No transfers kept is not a failure: the note goes to stderr, stdout stays empty and the exit
    // code is 0.
    if (paths.empty()) {
        Emit(stderr, "zrk71: no transfers kept yet in " + PathBytes(folder) + '\n');
        return kExitOk;
    }
    QByteArray out;
    for (const std::filesystem::path &path : paths) {
        // The name's UTF-8 bytes are copied into a std::string for the parser.
        const std::u8string name = path.filename().u8string();
        // Files whose names do not parse as history names are skipped without a word.
        if (const std::optional<HistoryName> parsed =
                ParseHistoryName(std::string(name.begin(), name.end()))) {
            out += Line(*parsed, path);
        }
    }
    // All lines go out in one write; a failed write exits with kExitFailed.
    return Emit(stdout, out) ? kExitOk : kExitFailed;
}

} // namespace zrk71
