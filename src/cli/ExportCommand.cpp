// export FILE OUT: the lists of a configuration file, as the window's
// "Eksportuj" writes them.
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/editor/ListExport.h"
#include "core/text/MessageCatalogue.h"

#include <QFile>

#include <memory>

namespace zrk71 {

// The configuration is opened with the checks of Otwórz; on a refusal or a
// failed write the message goes to stderr and no file is left behind.
int RunExport(const QStringList &args, const CliContext & /*context*/) {
    const QString &configPath = args.at(0);
    const QString &outPath = args.at(1);
    const auto image = std::make_unique<ParameterImage>();
    const FileResult read = ReadConfigFile(QFile::encodeName(configPath).toStdString(), *image);
    switch (read.status) {
    case FileStatus::Ok:
        break;
    case FileStatus::NotForDevice: {
        // The same refusal that the window shows as message -9.
        const CatalogueEntry *entry = FindMessage(msg::kFileNotForZrk71);
        return Fail(QStringLiteral("%1: %2").arg(
            configPath, QString::fromUtf8(entry != nullptr ? entry->text : "")));
    }
    case FileStatus::IoError:
        return Fail(
            QStringLiteral("cannot read %1: %2")
                .arg(configPath, QString::fromLocal8Bit(read.error.ConsoleReason().c_str())));
    }
    const auto config = std::make_unique<TerminalConfig>();
    UnpackImage(*image, *config);
    const FileResult written =
        WriteExportFile(QFile::encodeName(outPath).toStdString(), BuildListExport(*config));
    if (!written.ok()) {
        return Fail(
            QStringLiteral("%1: Zapis pliku nie powiódł sie (%2)")
                .arg(outPath, QString::fromLocal8Bit(written.error.ConsoleReason().c_str())));
    }
    return kExitOk;
}

} // namespace zrk71
