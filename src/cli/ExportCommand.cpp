#include "cli/ExportCommand.h"

#include "cli/ExitCodes.h"
#include "core/app/MessageCatalogue.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/editor/ListExport.h"

#include <QFile>

#include <cstdio>
#include <memory>

namespace zrk71 {

namespace {
void Say(const QString &text) {
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}
} // namespace

int RunExport(const QString &configPath, const QString &outPath) {
    const auto image = std::make_unique<ParameterImage>();
    const FileResult read = ReadConfigFile(QFile::encodeName(configPath).toStdString(), *image);
    switch (read.status) {
    case FileStatus::Ok:
        break;
    case FileStatus::NotForDevice: {
        const CatalogueEntry *entry = FindMessage(msg::kFileNotForZrk71);
        Say(QStringLiteral("zrk71: %1: %2")
                .arg(configPath, QString::fromUtf8(entry != nullptr ? entry->text : "")));
        return kExitFailed;
    }
    case FileStatus::IoError:
        Say(QStringLiteral("zrk71: cannot read %1: %2")
                .arg(configPath, QString::fromStdString(read.reason)));
        return kExitFailed;
    }
    const auto config = std::make_unique<TerminalConfig>();
    UnpackImage(*image, *config);
    const FileResult written =
        WriteExportFile(QFile::encodeName(outPath).toStdString(), BuildListExport(*config));
    if (!written.ok()) {
        Say(QStringLiteral("zrk71: %1: Zapis pliku nie powiódł sie (%2)")
                .arg(outPath, QString::fromStdString(written.reason)));
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace zrk71
