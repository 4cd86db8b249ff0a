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

    // The three texts into the fields, the focus in the description.
    void ShowTexts();
    // On OK: the fields checked (the code, then the phone) and taken into the
    // three texts; false keeps the dialog open after the message of the first
    // invalid field, with the focus in it.
    bool TakeTexts();

    QLineEdit *descriptionEdit() const { return descriptionEdit_; }
    QLineEdit *codeEdit() const { return codeEdit_; }
    QLineEdit *phoneEdit() const { return phoneEdit_; }
    QPushButton *okButton() const { return okButton_; }
    QPushButton *cancelButton() const { return cancelButton_; }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    Prompter &prompter_;
    QLineEdit *descriptionEdit_;
    QLineEdit *codeEdit_;
    QLineEdit *phoneEdit_;
    QPushButton *okButton_;
    QPushButton *cancelButton_;
};

} // namespace zrk71
