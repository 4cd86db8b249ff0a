/*
 * Shows the transfer reports as message boxes through the shared prompter. Each callback builds a
 * MessageBoxSpec that keeps the spec's default Ok button, and shows it without looking at the
 * answer.
 */
#include "ui/common/ReadBackBox.h"

#include "core/link/ReadBackCheck.h"
#include "ui/common/FileReason.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"

namespace zrk71 {

void TransferBoxes::HistoryNotKept(const std::filesystem::path &folder, const FileError &error) {
    MessageBoxSpec request;
    request.caption = QStringLiteral("Historia przesłań");
    request.icon = QMessageBox::Warning;
    request.text = QStringLiteral("Kopia przesłanej konfiguracji nie została zachowana w historii "
                                  "przesłań (%1):\n%2")
                       .arg(folder.empty() ? QStringLiteral("brak folderu") : ShownPath(folder),
                            FileReasonText(error));
    prompter_.Show(request);
}

void TransferBoxes::ReadBackChecked(const ReadBackResult &result) {
    MessageBoxSpec request;
    request.caption = QStringLiteral("Odczyt kontrolny");
    request.icon = result.same() ? QMessageBox::Information : QMessageBox::Critical;
    // When nothing was received, the failure text is shown whatever block number the result holds.
    // The icon still follows same().
    request.text = QString::fromStdString(
        result.received ? ReadBackMessage(result.firstDifferingBlock) : ReadBackFailedMessage());
    prompter_.Show(request);
}

} // namespace zrk71
