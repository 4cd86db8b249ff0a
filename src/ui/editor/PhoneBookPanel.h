// The upper half of the "Konfiguracja" page: the phone book and the SMS texts,
// edited through small editors laid over a cell. Every accepted edit goes
// straight into the record through the phone-book rules.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "ui/common/SettingsPage.h"

#include <QWidget>

class QLineEdit;

namespace zrk71 {

class EditorHint;
class GridEditors;
class GridView;
class RecordTableModel;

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

    // The grids show the record again.
    void PrintPhoneBook();
    void PrintSMSTexts();
    void PrintPhonesAndSMS();
    // Clears the selection of both grids.
    void UnselectGrids();

    // Flips the VIP mark of the current slot when it holds a number.
    void ToggleVip();

    GridView *sgTelefony() const { return sgTelefony_; }
    GridView *sgSMS() const { return sgSMS_; }
    // The editors laid over a cell: the number, the user name, the SMS text.
    QLineEdit *mePhone() const { return mePhone_; }
    QLineEdit *eUser() const { return eUser_; }
    QLineEdit *eSMS() const { return eSMS_; }
    // The lines under the grids that speak for the name and SMS editors.
    EditorHint *phoneHint() const { return phoneHint_; }
    EditorHint *smsHint() const { return smsHint_; }

  private:
    QString PhoneText(int slot, int column) const;
    QWidget *ChoosePhoneEditor(int slot, int column);
    // The typed value of a cell goes into the record; false when it is
    // refused and its editor stays open.
    bool StorePhone(int slot, const QString &shown);
    bool StoreUser(int slot, const QString &typed);
    bool StoreSms(int index, const QString &typed);
    void DeletePhoneRows();
    void DeleteSmsRows();

    TerminalConfig &config_;
    Prompter &prompter_;
    RecordNotifier &notifier_;
    RecordTableModel *phoneRows_;
    RecordTableModel *smsRows_;
    GridView *sgTelefony_;
    GridView *sgSMS_;
    GridEditors *phoneEditors_;
    GridEditors *smsEditors_;
    QLineEdit *mePhone_;
    QLineEdit *eUser_;
    QLineEdit *eSMS_;
    EditorHint *phoneHint_;
    EditorHint *smsHint_;
};

} // namespace zrk71
