// report CONFIG OUT: the printed report of a configuration file as a PDF.
#include "cli/Commands.h"

#include "cli/ExitCodes.h"
#include "cli/OpenConfig.h"
#include "core/config/ConfigFile.h"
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
        return RefuseWritingOverInput("report", configPath);
    }
    // The PDF writer takes the name as text: a name that does not survive
    // the way there and back would land on another file.
    const QString outName = QFile::decodeName(outPath);
    if (QFile::encodeName(outName) != outPath) {
        return Fail("cannot write " + outPath +
                    ": the PDF writer cannot take a name that is not valid in the locale's "
                    "encoding");
    }
    TerminalConfig record;
    if (!OpenConfigFile(configPath, record)) {
        return kExitFailed;
    }
    const QString shownName = QFile::decodeName(Bytes(BaseName(NativePath(configPath))));
    const Report report = BuildReport(record, {shownName, QDateTime::currentDateTime()});
    QString error;
    if (!WriteReportPdf(report, outName, error)) {
        return Fail("cannot write " + outPath + ": " + Utf8(error));
    }
    return kExitOk;
}

} // namespace zrk71
