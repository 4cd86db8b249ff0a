// report CONFIG OUT: the printed report of a configuration file as a PDF.
#include "cli/Commands.h"

#include "cli/ExitCodes.h"
#include "cli/OpenConfig.h"
#include "core/io/SafeFile.h"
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
    // A target that cannot be written is refused before the pages are drawn.
    SafeFileWriter target;
    if (const FileError e = target.Prepare(NativePath(outPath)); !e.ok()) {
        PrintFileError("write", outPath, e);
        return kExitFailed;
    }
    const Report report = BuildReport(record, {config.fileName(), QDateTime::currentDateTime()});
    const QByteArray pdf = RenderReportPdf(report);
    if (pdf.isEmpty()) {
        return Fail(QStringLiteral("the PDF cannot be drawn"));
    }
    if (const FileError e = target.Commit(pdf.constData(), static_cast<std::size_t>(pdf.size()));
        !e.ok()) {
        PrintFileError("write", outPath, e);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace zrk71
