// report CONFIG OUT: the printed report of a configuration file as a PDF.
#include "cli/Commands.h"

#include "cli/CommandSupport.h"
#include "cli/ExitCodes.h"
#include "core/config/ConfigFile.h"
#include "core/io/SafeFile.h"
#include "report/ConfigReport.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>

namespace zrk71 {

int RunReport(const CliArgs &args, const CliContext & /*context*/) {
    const QByteArray &configPath = args.at(0);
    const QByteArray &outPath = args.at(1);
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return Fail("report needs a QGuiApplication");
    }
    if (IsSameFile(configPath, outPath)) {
        return UsageError(WritesOverInput("report", configPath));
    }
    TerminalConfig record;
    if (!OpenConfigFile(configPath, record)) {
        return kExitFailed;
    }
    // A target that cannot be written is refused before the pages are drawn.
    SafeFileWriter target;
    if (const FileError e = target.Prepare(NativePath(outPath)); !e.ok()) {
        return FailFile("write", outPath, e);
    }
    const QString shownName = QFile::decodeName(Bytes(BaseName(NativePath(configPath))));
    const Report report = BuildReport(record, {shownName, QDateTime::currentDateTime()});
    const QByteArray pdf = RenderReportPdf(report);
    if (pdf.isEmpty()) {
        return Fail("the PDF cannot be drawn");
    }
    if (const FileError e = target.Commit(pdf.constData(), static_cast<std::size_t>(pdf.size()));
        !e.ok()) {
        return FailFile("write", outPath, e);
    }
    return kExitOk;
}

} // namespace zrk71
