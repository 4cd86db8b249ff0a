#include "cli/OpenConfig.h"

#include "cli/CommandTable.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/text/MessageCatalogue.h"

#include <QFile>

#include <memory>

namespace zrk71 {

std::string NativePath(const QString &path) { return QFile::encodeName(path).toStdString(); }

QString FileReason(const FileError &error) {
    return QString::fromLocal8Bit(error.ConsoleReason().c_str());
}

bool OpenConfigFile(const QString &path, TerminalConfig &config) {
    // The image lives on the heap: 8 KiB is more than a command needs on its stack.
    const auto image = std::make_unique<ParameterImage>();
    const FileResult result = ReadConfigFile(NativePath(path), *image);
    switch (result.status) {
    case FileStatus::Ok:
        UnpackImage(*image, config);
        return true;
    case FileStatus::NotForDevice: {
        // The same refusal that the window shows as message -9.
        const CatalogueEntry *entry = FindMessage(msg::kFileNotForZrk71);
        Fail(QStringLiteral("%1: %2").arg(path,
                                          QString::fromUtf8(entry != nullptr ? entry->text : "")));
        return false;
    }
    case FileStatus::IoError:
        break;
    }
    Fail(QStringLiteral("cannot read %1: %2").arg(path, FileReason(result.error)));
    return false;
}

} // namespace zrk71
