// Every message box and file dialog of the program goes through a Prompter, so
// that GUI tests can script the answers and record what was shown.
#pragma once

#include "core/text/MessageCatalogue.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QUrl>

namespace zrk71 {

struct MessageBoxSpec {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

struct FileDialogSpec {
    QString caption;
    QString folder;        // initial folder
    QString proposedName;  // file proposed in the dialog (full path or name)
    QString filter;        // e.g. "Pliki z danymi *.zrk (*.zrk)"
    QString defaultSuffix; // without the dot
    QList<QUrl> sidebar;   // folders offered in the dialog's side bar besides the usual ones
};

class Prompter {
  public:
    virtual ~Prompter() = default;
    // Shows a modal box; returns the button pressed.
    virtual QMessageBox::StandardButton Show(const MessageBoxSpec &request) = 0;
    // Empty when cancelled.
    virtual QString OpenFile(const FileDialogSpec &request) = 0;
    // Empty when cancelled; the dialog asks before overwriting an existing file.
    virtual QString SaveFile(const FileDialogSpec &request) = 0;
};

// Message boxes and file dialogs of Qt.
class QtPrompter : public Prompter {
  public:
    explicit QtPrompter(QWidget *parent = nullptr) : parent_(parent) {}
    QMessageBox::StandardButton Show(const MessageBoxSpec &request) override;
    QString OpenFile(const FileDialogSpec &request) override;
    QString SaveFile(const FileDialogSpec &request) override;

  private:
    QWidget *parent_;
};

// Shows catalogue entry `number` and returns Answer::Yes, Answer::No or
// Answer::Ok; a number outside the catalogue shows nothing and returns None.
Answer ShowNumberedMessage(Prompter &prompter, int number);

// An error box with caption "Błąd" and the given text (file errors and the like).
void ShowErrorBox(Prompter &prompter, const QString &text);

} // namespace zrk71
