/*
 * Exports the configuration's lists. The bytes are built first, then the save dialog asks where to
 * put them, and a failed write is reported in a fixed warning box.
 */
#include "ui/app/ExportCommand.h"

#include "core/editor/ListExport.h"
#include "ui/common/DialogFolder.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zrk71 {

bool RunListExport(const TerminalConfig &config, Prompter &prompter, DialogFolder &folders,
                   const QString &configFile) {
    const std::string bytes = BuildListExport(config);

    FileDialogSpec request;
    request.folder = folders.StartFor(configFile);
    request.filter = QStringLiteral("Pliki z danymi *.csv (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    const QString chosen = prompter.SaveFile(request);
    folders.Chosen(chosen);
    // A cancelled dialog gives an empty path, so nothing is written and no message is shown.
    if (chosen.isEmpty()) {
        return false;
    }
    // Only success or failure of the write is used here; the error's reason is not shown, only the
    // fixed text.
    if (!WriteExportFile(NativePath(chosen), bytes).ok()) {
        MessageBoxSpec failed;
        failed.caption = QStringLiteral("Uwaga");
        failed.text = QStringLiteral("Zapis pliku nie powiódł sie");
        failed.icon = QMessageBox::Warning;
        failed.buttons = QMessageBox::Ok;
        failed.defaultButton = QMessageBox::Ok;
        prompter.Show(failed);
        return false;
    }
    return true;
}

} // namespace zrk71
