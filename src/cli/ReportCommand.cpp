// report CONFIG OUT: the printed report of a configuration file as a PDF.
#include "cli/Commands.h"

#include "cli/ExitCodes.h"
#include "cli/OpenConfig.h"
#include "report/ConfigReport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>

namespace zrk71 {

int RunReport(const QStringList &args, const CliContext & /*context*/) {
    const QString &configPath = args.at(0);
    const QString &outPath = args.at(1);
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return Fail(QStringLiteral("report needs a QGuiApplication"));
    }
    const QFileInfo config(configPath);
    const QFileInfo out(outPath);
    if (out.exists() && config.exists() && out.canonicalFilePath() == config.canonicalFilePath()) {
        return UsageError(
            QStringLiteral("report would write over the configuration file %1").arg(configPath));
    }
    TerminalConfig record;
    if (!OpenConfigFile(configPath, record)) {
        return kExitFailed;
    }
    const Report report = BuildReport(record, {config.fileName(), QDateTime::currentDateTime()});
    QString error;
    if (!WriteReportPdf(report, outPath, error)) {
        return Fail(QStringLiteral("cannot write %1: %2").arg(outPath, error));
    }
    return kExitOk;
}

} // namespace zrk71
