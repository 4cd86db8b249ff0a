/*
 * Implements the Qt side of the prompter and two helpers that build message box requests.
 * QtPrompter turns a MessageBoxSpec or FileDialogSpec into a modal QMessageBox or QFileDialog
 * parented to parent_, and returns the pressed button or the first chosen path, which is empty on
 * cancel. ShowNumberedMessage looks up a catalogue entry, maps its style to an icon and a button
 * set, shows it through any Prompter and folds the pressed button into an Answer. ShowErrorBox
 * sends a fixed critical Ok box the same way. Both helpers take a Prompter&, so a recording or
 * translating prompter can stand in front of Qt.
 */
#include "ui/common/Prompter.h"

#include <QFileDialog>

namespace zrk71 {

QMessageBox::StandardButton QtPrompter::Show(const MessageBoxSpec &request) {
    // Texts written for the terminal's platform end their lines with CR LF; a
    // label breaks lines at LF alone.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(request.icon, request.caption, text, request.buttons, parent_);
    if (request.defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(request.defaultButton);
    }
    // Only the exact Yes|No pair loses its escape button; any other set, such as Yes|No|Cancel,
    // keeps the box's own escape handling.
    if (request.buttons == (QMessageBox::Yes | QMessageBox::No)) {
        // A Yes/No box has no way out but its two buttons.
        box.setEscapeButton(static_cast<QAbstractButton *>(nullptr));
    }
    // For standard buttons exec() returns the code of the button clicked, so the cast hands that
    // code back as a StandardButton.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString QtPrompter::OpenFile(const FileDialogSpec &request) {
    QFileDialog dialog(parent_, request.caption, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile takes only one file that already exists, so selectedFiles holds at most one
    // path here.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The suffix is added when the name entered has none.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.sidebar.isEmpty()) {
        // A desktop's own dialog has no side bar to offer them in.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The request's folders are appended to the dialog's usual side bar, not put in its place.
        dialog.setSidebarUrls(dialog.sidebarUrls() + request.sidebar);
    }
    if (!request.proposedName.isEmpty()) {
        dialog.selectFile(request.proposedName);
    }
    // The empty check keeps constFirst from being called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString QtPrompter::SaveFile(const FileDialogSpec &request) {
    QFileDialog dialog(parent_, request.caption, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty()) {
        dialog.selectFile(request.proposedName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

Answer ShowNumberedMessage(Prompter &prompter, int number) {
    const CatalogueEntry *entry = FindMessage(number);
    if (entry == nullptr) {
        return Answer::None;
    }
    MessageBoxSpec request;
    request.caption = QString::fromUtf8(CaptionOf(entry->style));
    request.text = QString::fromUtf8(entry->text);
    // The switch has no default, so a style not listed here leaves the icon at the spec's NoIcon.
    switch (entry->style) {
    case MessageStyle::Information:
        request.icon = QMessageBox::Information;
        break;
    case MessageStyle::Error:
        request.icon = QMessageBox::Critical;
        break;
    case MessageStyle::WarningQuestion:
        request.icon = QMessageBox::Warning;
        break;
    case MessageStyle::PlainQuestion:
        request.icon = QMessageBox::Question;
        break;
    }
    if (IsQuestion(entry->style)) {
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        request.defaultButton = QMessageBox::Yes;
    } else {
        request.buttons = QMessageBox::Ok;
        request.defaultButton = QMessageBox::Ok;
    }
    const QMessageBox::StandardButton pressed = prompter.Show(request);
    // Any button other than Yes or No, such as the Ok of an information box, falls to the default.
    // A question then reads as No and anything else as Ok. For example, a PlainQuestion closed
    // without Yes gives Answer::No.
    switch (pressed) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return IsQuestion(entry->style) ? Answer::No : Answer::Ok;
    }
}

// The button pressed is dropped, since the box offers only Ok.
void ShowErrorBox(Prompter &prompter, const QString &text) {
    MessageBoxSpec request;
    request.caption = QString::fromUtf8("Błąd");
    request.text = text;
    request.icon = QMessageBox::Critical;
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::Ok;
    prompter.Show(request);
}

} // namespace zrk71
