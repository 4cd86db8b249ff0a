// The upper half of the "Konfiguracja" page: the phone book and the SMS texts,
// edited through small editors laid over a cell. Every accepted edit goes
// straight into the record through the phone-book rules.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "ui/common/SettingsPage.h"

#include <QWidget>

class QLineEdit;
#include <QTableWidget>

namespace zrk71 {

class PhoneBookPanel : public QWidget, public SettingsPage {
    Q_OBJECT
  public:
    PhoneBookPanel(const PageContext &context, QWidget *parent = nullptr);

    QWidget *PageWidget() override { return this; }
    void ShowRecord() override { PrintPhonesAndSMS(); }
    bool CommitEditor() override;
    void ClearSelection() override { UnselectGrids(); }
    // A slot of the phone grid; a slot below the first 16 rows becomes the top row.
    bool GoToCell(const PageCell &cell) override;

    void PrintPhoneBook();
    void PrintSMSTexts();
    void PrintVipCell(int slot);
    void PrintPhonesAndSMS();
    // Clears the selection of both grids.
    void UnselectGrids();

    // The in-place editors: open over the current cell, close on leaving.
    void EditPhone();
    void EndEditPhone();
    void EditUser();
    void EndEditUser();
    void EditSMS();
    void EndEditSMS();
    void ToggleVip();
    // Empties the clipboard when its text holds a character of code 128 or above.
    static void GuardClipboard();

    QTableWidget *sgTelefony() const { return sgTelefony_; }
    QTableWidget *sgSMS() const { return sgSMS_; }
    QLineEdit *mePhone() const { return mePhone_; }
    QLineEdit *eUser() const { return eUser_; }
    QLineEdit *eSMS() const { return eSMS_; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void OpenEditor(QLineEdit *editor, QTableWidget *grid, int row, int column,
                    const QString &text);
    void CloseEditor(QLineEdit *editor);
    // Enter or Escape in an editor: the focus goes back to the grid, which
    // closes the editor; when the focus cannot move (an inactive window) the
    // editor is closed directly.
    void LeaveEditor(QLineEdit *editor, QTableWidget *grid);
    void EndEditorOf(QLineEdit *editor);
    void DeletePhoneRows();
    void DeleteSmsRows();
    void PrintPhoneRow(int slot);

    TerminalConfig &config_;
    Prompter &prompter_;
    RecordNotifier &notifier_;
    QTableWidget *sgTelefony_;
    QTableWidget *sgSMS_;
    QLineEdit *mePhone_;
    QLineEdit *eUser_;
    QLineEdit *eSMS_;

    // Editing state of the in-place editors.
    int editRow_ = -1;
    int editCol_ = -1;
    bool editCancelled_ = false;
    bool ending_ = false; // a closing operation runs (it may show a message)
    int endings_ = 0;     // closing operations run so far
};

} // namespace zrk71
