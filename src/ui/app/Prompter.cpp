/*
 * Wraps Qt's message boxes and file dialogs behind the Prompter calls, each parented to parent_,
 * and turns numbered catalogue messages into boxes. ShowNumberedMessage looks the number up, picks
 * icon and buttons from the entry's style, shows the box through whichever Prompter it is given,
 * and maps the pressed button to an Answer. An unknown number shows nothing and gives
 * Answer::None.
 */
#include "app/Prompter.h"

#include <QFileDialog>

namespace zrk71 {

QMessageBox::StandardButton QtPrompter::Show(const MessageBoxSpec &spec) {
    QMessageBox box(spec.icon, spec.caption, spec.text, spec.buttons, parent_);
    if (spec.defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(spec.defaultButton);
    }
    // Only the exact Yes|No pair matches; a set such as Yes|No|Cancel keeps its escape button.
    if (spec.buttons == (QMessageBox::Yes | QMessageBox::No)) {
        // A Yes/No box has no way out but its two buttons.
        box.setEscapeButton(static_cast<QAbstractButton *>(nullptr));
    }
    // With standard buttons, exec returns the StandardButton that was pressed.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString QtPrompter::OpenFile(const FileDialogSpec &spec) {
    QFileDialog dialog(parent_, spec.caption, spec.folder, spec.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setDefaultSuffix(spec.defaultSuffix);
    if (!spec.proposedName.isEmpty()) {
        dialog.selectFile(spec.proposedName);
    }
    // A cancelled dialog gives an empty string, which callers read as no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    // ExistingFile mode lets the user pick only one file, so the first is the choice.
    return dialog.selectedFiles().constFirst();
}

QString QtPrompter::SaveFile(const FileDialogSpec &spec) {
    QFileDialog dialog(parent_, spec.caption, spec.folder, spec.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet; Qt adds defaultSuffix when the typed name
    // has no suffix.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(spec.defaultSuffix);
    if (!spec.proposedName.isEmpty()) {
        dialog.selectFile(spec.proposedName);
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
    MessageBoxSpec spec;
    spec.caption = QString::fromUtf8(CaptionOf(entry->style));
    spec.text = QString::fromUtf8(entry->text);
    switch (entry->style) {
    case MessageStyle::Information:
        spec.icon = QMessageBox::Information;
        break;
    case MessageStyle::Error:
        spec.icon = QMessageBox::Critical;
        break;
    case MessageStyle::WarningQuestion:
        spec.icon = QMessageBox::Warning;
        break;
    case MessageStyle::PlainQuestion:
        spec.icon = QMessageBox::Question;
        break;
    }
    // Questions get Yes and No with Yes as default; every other style gets a single OK.
    if (IsQuestion(entry->style)) {
        spec.buttons = QMessageBox::Yes | QMessageBox::No;
        spec.defaultButton = QMessageBox::Yes;
    } else {
        spec.buttons = QMessageBox::Ok;
        spec.defaultButton = QMessageBox::Ok;
    }
    const QMessageBox::StandardButton pressed = prompter.Show(spec);
    switch (pressed) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Any other result, such as OK or a box closed without a button, is No for a question and
        // Ok otherwise, so an Error entry answered with OK gives Answer::Ok.
        return IsQuestion(entry->style) ? Answer::No : Answer::Ok;
    }
}

void ShowErrorBox(Prompter &prompter, const QString &text) {
    MessageBoxSpec spec;
    spec.caption = QString::fromUtf8("Błąd");
    spec.text = text;
    spec.icon = QMessageBox::Critical;
    spec.buttons = QMessageBox::Ok;
    spec.defaultButton = QMessageBox::Ok;
    prompter.Show(spec);
}

} // namespace zrk71
