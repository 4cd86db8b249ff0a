/*
 * Builds the modal module edit dialog with three fields. Each time it is shown, it fills the
 * fields from the public description, accessCode and phone strings. It writes the strings back
 * only when an OK close passes the checks in TakeTexts. The description is kept as Windows-1250
 * bytes and converted to and from UTF-8 at the field. The phone field shows a fixed +48 that is
 * added on show and stripped on take. Because done intercepts acceptance, a failed check keeps the
 * dialog open and leaves all three strings as the caller set them.
 */
#include "ui/gsm/wEditModule.h"

#include "core/gsm/ModuleDirectory.h"
#include "core/text/Cp1250.h"
#include "ui/common/InPlace.h"
#include "ui/common/Prompter.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>

namespace zrk71 {

namespace {

QLabel *Caption(const char *name, const QString &text, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

// An error box with only an OK button, shown through the prompter. The text is read as UTF-8,
// matching the literals that TakeTexts passes.
void ShowError(Prompter &prompter, const char *text) {
    MessageBoxSpec box;
    box.caption = QStringLiteral("Błąd");
    box.text = QString::fromUtf8(text);
    box.icon = QMessageBox::Critical;
    box.buttons = QMessageBox::Ok;
    prompter.Show(box);
}

} // namespace

TfEdit::TfEdit(Prompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prompter_(prompter) {
    setObjectName(QStringLiteral("fEdit"));
    setWindowTitle(QStringLiteral("Edycja danych"));
    setModal(true);

    descriptionEdit_ = new QLineEdit(this);
    descriptionEdit_->setObjectName(QStringLiteral("LabeledEdit1"));
    // setMaxLength counts QString characters. The validator below is what keeps the text within
    // the byte form the file takes.
    descriptionEdit_->setMaxLength(static_cast<int>(Module::kDescriptionLen));
    // Only what the file can hold: Windows-1250, at most 20 bytes.
    auto *descriptionRule = new Cp1250Validator(static_cast<int>(Module::kDescriptionLen), false,
                                                TextField::ModuleDescription, descriptionEdit_);
    descriptionEdit_->setValidator(descriptionRule);
    // A refused character is explained at the field.
    connect(descriptionRule, &Cp1250Validator::checked, this, [this](const QString &why) {
        // An empty reason clears the tooltip, so an earlier refusal does not stay on the field
        // after an accepted character.
        descriptionEdit_->setToolTip(why);
        if (!why.isEmpty()) {
            // Shown at once, just under the field's left edge, instead of waiting for the mouse to
            // hover.
            QToolTip::showText(descriptionEdit_->mapToGlobal(QPoint(0, descriptionEdit_->height())),
                               why, descriptionEdit_);
        }
    });
    codeEdit_ = new QLineEdit(this);
    codeEdit_->setObjectName(QStringLiteral("Edit1"));
    // Only the length is limited while typing. Whether the code holds only digits is checked on OK
    // by IsModuleCodeValid.
    codeEdit_->setMaxLength(static_cast<int>(Module::kCodeLen));
    phoneEdit_ = new QLineEdit(this);
    phoneEdit_->setObjectName(QStringLiteral("MaskEdit2"));
    // "+48" and nine digit places shown as "_".
    phoneEdit_->setInputMask(QStringLiteral("+48999999999;_"));

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("BitBtn1"));
    // Enter in any field presses OK, which still goes through done and its checks.
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("&Anuluj"), this);
    cancelButton_->setObjectName(QStringLiteral("BitBtn2"));
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        Caption("LabeledEdit1Label", QStringLiteral("Opis:"), descriptionEdit_, this));
    layout->addWidget(descriptionEdit_);
    auto *grid = new QGridLayout;
    grid->addWidget(Caption("Label2", QStringLiteral("Kod dostępu:"), codeEdit_, this), 0, 0);
    grid->addWidget(codeEdit_, 1, 0);
    grid->addWidget(Caption("Label3", QStringLiteral("Nr tel.:"), phoneEdit_, this), 0, 1);
    grid->addWidget(phoneEdit_, 1, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);
    // Fixed to its natural size, but at least 260 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

void TfEdit::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Centred on the primary screen at every show, after the base show so the size is final. With
    // no primary screen, the position is left as it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // The fields are refilled at every show, so strings the caller sets after construction are
    // what the user sees.
    ShowTexts();
}

void TfEdit::ShowTexts() {
    descriptionEdit_->setText(QString::fromStdString(Cp1250ToUtf8(description)));
    codeEdit_->setText(QString::fromStdString(accessCode));
    // The stored phone has no prefix, so the mask's +48 is put back in front. For example, a phone
    // of 600000002 shows as +48600000002.
    phoneEdit_->setText(QStringLiteral("+48") + QString::fromStdString(phone));
    descriptionEdit_->setFocus();
}

bool TfEdit::TakeTexts() {
    const std::string code = codeEdit_->text().toStdString();
    // The text of the field without the fixed "+48".
    const std::string number = phoneEdit_->text().mid(3).toStdString();
    // The code is checked before the phone, so when both are wrong only the code's message appears
    // and the focus goes to the code.
    if (!IsModuleCodeValid(code)) {
        ShowError(prompter_, "Kod dostępu może zawierać tylko cyfry !!!");
        codeEdit_->setFocus();
        return false;
    }
    if (!IsModulePhoneValid(number)) {
        ShowError(prompter_, "Nr telefonu modułu nie jest prawidłowy !!!");
        phoneEdit_->setFocus();
        return false;
    }
    // The validator lets through only what Windows-1250 holds.
    description = Utf8ToCp1250(descriptionEdit_->text().toStdString()).value_or(std::string());
    accessCode = code;
    phone = number;
    return true;
}

void TfEdit::done(int result) {
    // Only acceptance is checked. Cancel, Esc and the close button reach QDialog::done without
    // TakeTexts, leaving the strings as the caller set them.
    if (result == QDialog::Accepted && !TakeTexts()) {
        return;
    }
    QDialog::done(result);
}

} // namespace zrk71
