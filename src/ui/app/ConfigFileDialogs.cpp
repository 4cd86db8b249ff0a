/*
 * Runs the configuration file dialogs and the reads and writes behind them, and turns each failure
 * into a message for the user. The open and save choosers share one dialog request and record the
 * chosen file in folders. OpenConfig chains the open dialog with ReadConfig. SaveConfig packs the
 * record, asks for a path and writes through WriteConfig. The caller's fileName, image and
 * savedImage change only on the outcomes noted at each step.
 */
#include "ui/app/ConfigFileDialogs.h"

#include "core/app/TransferHistory.h"
#include "platform/AppData.h"
#include "ui/common/DialogFolder.h"
#include "ui/common/FileReason.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"

#include <QDir>
#include <QFileInfo>

namespace zrk71 {

namespace {

FileDialogSpec ConfigDialog(const DialogFolder &folders, const QString &openFile) {
    FileDialogSpec request;
    request.folder = folders.StartFor(openFile);
    request.filter = QStringLiteral("Pliki z danymi *.zrk (*.zrk)");
    request.defaultSuffix = QStringLiteral("zrk");
    return request;
}

} // namespace

QString ChooseConfigToOpen(Prompter &prompter, DialogFolder &folders, const QString &openFile) {
    FileDialogSpec request = ConfigDialog(folders, openFile);
    // The configurations kept from transfers, once there are any.
    const QString history = ShownPath(HistoryFolder());
    // The history folder goes into the dialog's sidebar only when the path is known and exists as
    // a folder.
    if (!history.isEmpty() && QFileInfo(history).isDir()) {
        request.sidebar << QUrl::fromLocalFile(history);
    }
    const QString chosen = prompter.OpenFile(request);
    // Called with the result even when the dialog was cancelled and the path is empty.
    folders.Chosen(chosen);
    return chosen;
}

QString ChooseConfigToSave(Prompter &prompter, DialogFolder &folders, const QString &openFile) {
    FileDialogSpec request = ConfigDialog(folders, openFile);
    request.proposedName = openFile;
    const QString chosen = prompter.SaveFile(request);
    folders.Chosen(chosen);
    return chosen;
}

FileStatus ReadConfig(Prompter &prompter, const QString &path, ParameterImage &image) {
    // Reading into a copy leaves image as it was when the file is refused or unreadable; only Ok
    // copies the result back.
    ParameterImage loaded = image;
    const FileResult result = ReadConfigFile(NativePath(path), loaded);
    switch (result.status) {
    case FileStatus::Ok:
        image = loaded;
        break;
    case FileStatus::NotForDevice:
        ShowNumberedMessage(prompter, msg::kFileNotForZrk71);
        break;
    case FileStatus::IoError:
        ShowErrorBox(prompter,
                     QStringLiteral("Nie można odczytać pliku %1:\n%2")
                         .arg(QDir::toNativeSeparators(path), FileReasonText(result.error)));
        break;
    }
    return result.status;
}

bool OpenConfig(Prompter &prompter, DialogFolder &folders, QString &fileName,
                ParameterImage &image) {
    const QString path = ChooseConfigToOpen(prompter, folders, fileName);
    if (path.isEmpty()) {
        return false;
    }
    const FileStatus status = ReadConfig(prompter, path, image);
    // A NotForDevice file still becomes fileName; only IoError keeps the previous name.
    if (status != FileStatus::IoError) {
        fileName = path;
    }
    return status == FileStatus::Ok;
}

bool WriteConfig(Prompter &prompter, const QString &path, const ParameterImage &image) {
    const FileResult result = WriteConfigFile(NativePath(path), image);
    if (!result.ok()) {
        ShowErrorBox(prompter,
                     QStringLiteral("Nie można zapisać pliku %1:\n%2")
                         .arg(QDir::toNativeSeparators(path), FileReasonText(result.error)));
    }
    return result.ok();
}

bool SaveConfig(Prompter &prompter, DialogFolder &folders, QString &fileName,
                TerminalConfig &config, ParameterImage &savedImage) {
    const QString path = ChooseConfigToSave(prompter, folders, fileName);
    ParameterImage packed{};
    // The record is packed before the path is checked. A cancelled dialog therefore packs but
    // writes nothing, and fileName and savedImage stay untouched.
    PackImage(config, packed);
    if (path.isEmpty() || !WriteConfig(prompter, path, packed)) {
        return false;
    }
    fileName = path;
    savedImage = packed;
    return true;
}

} // namespace zrk71
