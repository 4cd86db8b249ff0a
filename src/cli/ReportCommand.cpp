// report CONFIG OUT [--show-codes]: the printed report of a configuration
// file as a PDF, or as plain text or Markdown when OUT ends in .txt or .md.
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
    CliArgs paths;
    ReportCodes codes = ReportCodes::Masked;
    for (const QByteArray &a : args) {
        if (a == "--show-codes") {
            codes = ReportCodes::Shown;
        } else {
            paths << a;
        }
    }
    if (paths.size() != 2) {
        return UsageError("report takes two arguments: CONFIG OUT [--show-codes]");
    }
    const QByteArray &configPath = paths.at(0);
    const QByteArray &outPath = paths.at(1);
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
    const QString shownName = QFile::decodeName(PathBytes(NativePath(configPath).filename()));
    const Report report = BuildReport(record, {shownName, QDateTime::currentDateTime()}, codes);
    const QByteArray ending = outPath.toLower();
    QByteArray bytes;
    if (ending.endsWith(".txt")) {
        bytes = RenderReportText(report);
    } else if (ending.endsWith(".md")) {
        bytes = RenderReportMarkdown(report);
    } else {
        bytes = RenderReportPdf(report);
        if (bytes.isEmpty()) {
            return Fail("the PDF cannot be drawn");
        }
    }
    if (const FileError e =
            target.Commit(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        !e.ok()) {
        return FailFile("write", outPath, e);
    }
    return kExitOk;
}

} // namespace zrk71
