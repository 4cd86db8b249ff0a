#include "ui/app/ConfigFileDialogs.h"

#include "platform/AppData.h"
#include "ui/common/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zrk71 {

namespace {

FileDialogSpec ConfigDialog() {
    FileDialogSpec request;
    request.folder = QCoreApplication::applicationDirPath();
    request.filter = QStringLiteral("Pliki z danymi *.zrk (*.zrk)");
    request.defaultSuffix = QStringLiteral("zrk");
    return request;
}

std::string LocalPath(const QString &path) { return QFile::encodeName(path).toStdString(); }

} // namespace

QString ChooseConfigToOpen(Prompter &prompter) {
    FileDialogSpec request = ConfigDialog();
    // The configurations kept from transfers, once there are any.
    const QString history = QFile::decodeName(HistoryFolder().c_str());
    if (!history.isEmpty() && QFileInfo(history).isDir()) {
        request.sidebar << QUrl::fromLocalFile(history);
    }
    return prompter.OpenFile(request);
}

QString ChooseConfigToSave(Prompter &prompter, const QString &proposed) {
    FileDialogSpec request = ConfigDialog();
    request.proposedName = proposed;
    return prompter.SaveFile(request);
}

FileStatus ReadConfig(Prompter &prompter, const QString &path, ParameterImage &image) {
    ParameterImage loaded = image;
    const FileResult result = ReadConfigFile(LocalPath(path), loaded);
    switch (result.status) {
    case FileStatus::Ok:
        image = loaded;
        break;
    case FileStatus::NotForDevice:
        ShowNumberedMessage(prompter, msg::kFileNotForZrk71);
        break;
    case FileStatus::IoError:
        ShowErrorBox(prompter, QStringLiteral("Nie można odczytać pliku %1:\n%2")
                                   .arg(QDir::toNativeSeparators(path),
                                        QString::fromStdString(result.reason)));
        break;
    }
    return result.status;
}

bool OpenConfig(Prompter &prompter, QString &fileName, ParameterImage &image) {
    const QString path = ChooseConfigToOpen(prompter);
    if (path.isEmpty()) {
        return false;
    }
    const FileStatus status = ReadConfig(prompter, path, image);
    if (status != FileStatus::IoError) {
        fileName = path;
    }
    return status == FileStatus::Ok;
}

bool WriteConfig(Prompter &prompter, const QString &path, const ParameterImage &image) {
    const FileResult result = WriteConfigFile(LocalPath(path), image);
    if (!result.ok()) {
        ShowErrorBox(prompter, QStringLiteral("Nie można zapisać pliku %1:\n%2")
                                   .arg(QDir::toNativeSeparators(path),
                                        QString::fromStdString(result.reason)));
    }
    return result.ok();
}

} // namespace zrk71
