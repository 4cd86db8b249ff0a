// The "Znajdź" dialog: finds a phone-book slot by its number or its user name
// and shows it in the phone-book grid; each click finds the next one. F3
// opens it from every window of the program.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/editor/PhoneSearch.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zrk71 {

class Prompter;
class SettingsPage;

class TSearch : public QDialog {
    Q_OBJECT
  public:
    // phoneBook: the page whose grid shows the slot found; caption: the
    // caption of the dialog's message boxes (the application title).
    TSearch(const TerminalConfig &config, SettingsPage &phoneBook, Prompter &prompter,
            const QString &caption, QWidget *parent = nullptr);

    // One search step: on from the previous match of the same search, from
    // slot 0 when the text or the kind changed. The slot found is shown in the
    // phone-book grid, whose page comes to the front.
    void FindClick();
    int position() const { return search_.position(); }

    // Object names "ComboBox1" (number or contact name) and "Button1".
    QComboBox *searchKind() const { return searchKind_; }
    QLineEdit *fraza() const { return fraza_; }
    QPushButton *findButton() const { return findButton_; }

  private:
    void Tell(const QString &text);

    const TerminalConfig &config_;
    SettingsPage &phoneBook_;
    Prompter &prompter_;
    QString caption_;
    PhoneSearch search_;
    QComboBox *searchKind_;
    QLabel *phraseLabel_; // "Label1"
    QLineEdit *fraza_;
    QPushButton *findButton_;
};

// Watches every key press of the program: F3, in whatever window has the
// focus, opens the search dialog over the main window. The key itself goes
// on as usual. While the dialog is open, F3 opens no second one.
class SearchHotkey : public QObject {
    Q_OBJECT
  public:
    SearchHotkey(const TerminalConfig &config, SettingsPage &phoneBook, Prompter &prompter,
                 const QString &caption, QWidget *mainWindow);

    // Opens the dialog (modal, not blocking the caller) unless one is open.
    void OpenSearch();
    // The dialog while it is open, else nullptr.
    TSearch *dialog() const { return dialog_; }

  signals:
    void searchOpened(TSearch *dialog);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    const TerminalConfig &config_;
    SettingsPage &phoneBook_;
    Prompter &prompter_;
    QString caption_;
    QWidget *mainWindow_;
    QPointer<TSearch> dialog_;
    bool pending_ = false;
};

} // namespace zrk71
