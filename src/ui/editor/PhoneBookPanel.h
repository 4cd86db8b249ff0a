// The upper half of the "Konfiguracja" page: the phone book and the SMS texts.
#pragma once

#include "config/Class_zrk71_v100.h"

#include <QWidget>

class QTableWidget;

namespace zrk71 {

class Prompter;

class PhoneBookPanel : public QWidget {
    Q_OBJECT
  public:
    PhoneBookPanel(TerminalConfig &config, Prompter &prompter, QWidget *parent = nullptr);

    void PrintPhoneBook();
    void PrintSMSTexts();
    void PrintVipCell(int slot);
    void PrintPhonesAndSMS();
    // Clears the selection of both grids.
    void UnselectGrids();

    QTableWidget *sgTelefony() const { return sgTelefony_; }
    QTableWidget *sgSMS() const { return sgSMS_; }

  private:
    TerminalConfig &config_;
    Prompter &prompter_;
    QTableWidget *sgTelefony_;
    QTableWidget *sgSMS_;
};

} // namespace zrk71
