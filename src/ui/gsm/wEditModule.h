// The module edit dialog "Edycja danych": a module's description, access code
// and phone. The caller fills the three texts before showing it and reads them
// after an OK close; OK checks the code, then the phone.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zrk71 {

class Prompter;

class TfEdit : public QDialog {
    Q_OBJECT
  public:
    explicit TfEdit(Prompter &prompter, QWidget *parent = nullptr);

    // Windows-1250 bytes; code and phone are plain digits (or "q38m").
    std::string description;
    std::string accessCode;
    std::string phone;

    void FormShow();
    // On OK: false keeps the dialog open after the message of the first
    // invalid field, with the focus in it.
    bool FormCloseQuery();

    QLineEdit *descriptionEdit() const { return descriptionEdit_; }
    QLineEdit *edit1() const { return edit1_; }
    QLineEdit *maskEdit2() const { return maskEdit2_; }
    QPushButton *bitBtn1() const { return bitBtn1_; }
    QPushButton *bitBtn2() const { return bitBtn2_; }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    Prompter &prompter_;
    QLineEdit *descriptionEdit_;
    QLineEdit *edit1_;
    QLineEdit *maskEdit2_;
    QPushButton *bitBtn1_;
    QPushButton *bitBtn2_;
};

} // namespace zrk71
