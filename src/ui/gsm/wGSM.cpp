#include "ui/gsm/wGSM.h"

#include "core/app/TransferSteps.h"
#include "ui/common/EventWait.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/gsm/ModulePicker.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <optional>
#include <string>

namespace zrk71 {

namespace {

QLabel *NamedLabel(const char *name, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton *Button(const char *name, const QString &text, QWidget *parent) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The step boxes' names in window order.
constexpr const char *kBoxNames[kGsmStepCount] = {"CheckBox1", "CheckBox6", "CheckBox2",
                                                  "CheckBox3", "CheckBox4", "CheckBox5"};

} // namespace

TfGSM::TfGSM(Prompter &prompter, TransferSteps &steps, PortFactory ports, Clock &clock,
             const QString &modulesPath, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      prompter_(prompter), steps_(steps), ports_(std::move(ports)), clock_(clock) {
    setObjectName(QStringLiteral("fGSM"));
    setWindowTitle(QStringLiteral("Programowanie przez sieć GSM"));
    setModal(true);

    pinEdit_ = new QLineEdit(this);
    pinEdit_->setObjectName(QStringLiteral("MaskEdit1"));
    pinEdit_->setMaxLength(4);
    auto *pinLabel = NamedLabel("Label8", QStringLiteral("PIN:"), this);
    pinLabel->setBuddy(pinEdit_);

    // Display only: the boxes show the run, the user does not tick them.
    stepPanel_ = new QFrame(this);
    stepPanel_->setObjectName(QStringLiteral("Panel1"));
    stepPanel_->setFrameShape(QFrame::Panel);
    stepPanel_->setFrameShadow(QFrame::Sunken);
    stepPanel_->setEnabled(false);
    auto *stepColumn = new QVBoxLayout(stepPanel_);
    stepColumn->addWidget(NamedLabel("Label1", QStringLiteral("Przebieg operacji:"), stepPanel_));
    for (int s = 0; s < kGsmStepCount; ++s) {
        auto *box =
            new QCheckBox(QString::fromUtf8(StepCaption(static_cast<GsmStep>(s))), stepPanel_);
        box->setObjectName(QString::fromLatin1(kBoxNames[s]));
        box->setBackgroundRole(QPalette::Window);
        box->setAutoFillBackground(true);
        stepBoxes_[static_cast<std::size_t>(s)] = box;
        stepColumn->addWidget(box);
    }

    picker_ = new ModulePicker(prompter_, NativePath(modulesPath), this);

    connectButton_ = Button("BitBtn1", QStringLiteral("&Połącz"), this);
    connectButton_->setDefault(true);
    connectButton_->setEnabled(false); // until a module is chosen
    closeButton_ = Button("BitBtn2", QStringLiteral("&Zamknij"), this);

    auto *left = new QVBoxLayout;
    auto *pin = new QHBoxLayout;
    pin->addWidget(pinLabel);
    pin->addWidget(pinEdit_);
    pin->addStretch();
    left->addLayout(pin);
    left->addWidget(stepPanel_);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(picker_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(connectButton_);
    buttons->addWidget(closeButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The window keeps the size of its contents, also when the picker's note appears.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (int s = 0; s < kGsmStepCount; ++s) {
        SetStep(static_cast<GsmStep>(s), StepState::Neutral);
    }
    connect(picker_, &ModulePicker::ChoiceChanged, this, [this] {
        // During a run the button is the run's; it is set again when the run ends.
        if (!running_) {
            EnableConnect();
        }
    });
    connect(connectButton_, &QPushButton::clicked, this, [this] { ConnectClick(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

TfGSM::~TfGSM() = default;

void TfGSM::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    FirstShow();
}

void TfGSM::FirstShow() {
    // A receive is from one module: its list takes one at a time.
    picker_->AllowSeveral(mode == GsmMode::Write);
    picker_->Load();
    if (mode == GsmMode::Write) {
        setWindowTitle(QStringLiteral("Zapis danych przez sieć GSM"));
    } else if (mode == GsmMode::Read) {
        setWindowTitle(QStringLiteral("Odczyt danych przez sieć GSM"));
    }
}

void TfGSM::EnableConnect() { connectButton_->setEnabled(picker_->Current().has_value()); }

void TfGSM::done(int result) {
    if (running_) {
        return; // no closing while a run is in progress
    }
    if (!closed_) {
        closed_ = true;
        picker_->Save();
    }
    QDialog::done(result);
}

void TfGSM::reject() {
    if (!running_) {
        done(QDialog::Rejected);
    }
}

void TfGSM::closeEvent(QCloseEvent *event) {
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfGSM::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        return; // the window closes with "Zamknij" only
    }
    QDialog::keyPressEvent(event);
}

void TfGSM::ConnectClick() {
    if (running_) {
        cancelRequested_ = true;
        return;
    }
    running_ = true;
    succeeded = false;
    cancelRequested_ = false; // a press left over from the last run does not count
    // The PIN as typed now; the phone and the code of the module chosen when
    // each is sent.
    const auto phone = [this] {
        const std::optional<Module> m = picker_->Current();
        return m ? m->Phone() : std::string();
    };
    const auto code = [this] {
        const std::optional<Module> m = picker_->Current();
        return m ? m->AccessCode() : std::string();
    };
    GsmCall call(ports_, clock_, portNumber, authDelay, *this,
                 {pinEdit_->text().toStdString(), phone, code});
    succeeded =
        mode == GsmMode::Write ? steps_.Send(call, image, verify) : steps_.Receive(call, image);
    running_ = false;
}

void TfGSM::SetStep(GsmStep step, StepState state) {
    QCheckBox *box = stepBox(step);
    box->setChecked(state == StepState::Done);
    QColor colour = QGuiApplication::palette().color(QPalette::Button);
    if (state == StepState::Done) {
        colour = QColor(0, 128, 0);
    } else if (state == StepState::Failed) {
        colour = QColor(255, 0, 0);
    }
    // The boxes sit on a disabled panel: the colours hold in every group.
    QPalette palette = box->palette();
    const QColor text = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, colour);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Text, text);
    }
    box->setPalette(palette);
    box->repaint();
}

void TfGSM::SetStepCaption(GsmStep step, const std::string &caption) {
    QCheckBox *box = stepBox(step);
    box->setText(QString::fromStdString(caption));
    box->repaint();
}

// Connect reads "Przerwij" while a cancel may be requested; Close waits for
// the run's end.
void TfGSM::SetPhase(GsmPhase phase) {
    switch (phase) {
    case GsmPhase::Opening:
        connectButton_->setEnabled(false);
        closeButton_->setEnabled(false);
        break;
    case GsmPhase::Running:
        connectButton_->setText(QStringLiteral("Przerwij"));
        connectButton_->setEnabled(true);
        closeButton_->setEnabled(false);
        break;
    case GsmPhase::EndingCall:
        connectButton_->setEnabled(false);
        break;
    case GsmPhase::Finished:
        connectButton_->setText(QStringLiteral("&Połącz"));
        EnableConnect();
        closeButton_->setEnabled(true);
        break;
    }
}

void TfGSM::ShowMessage(GsmMessage message, const std::string &note) {
    const bool error = IsErrorMessage(message);
    QString text = QString::fromUtf8(MessageText(message));
    if (!note.empty()) {
        text += QLatin1Char('\n') + QString::fromStdString(note);
    }
    MessageBoxSpec box;
    box.caption = error ? QStringLiteral("Błąd") : QStringLiteral("Informacja");
    box.text = text;
    box.icon = error ? QMessageBox::Critical : QMessageBox::Information;
    box.buttons = QMessageBox::Ok;
    prompter_.Show(box);
}

bool TfGSM::ConfirmCancel() {
    MessageBoxSpec question;
    question.caption = QString::fromUtf8(kCancelCaption);
    question.text = QString::fromUtf8(kCancelQuestion);
    question.icon = QMessageBox::Question;
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    return prompter_.Show(question) == QMessageBox::Yes;
}

bool TfGSM::TakeCancelRequest() {
    const bool requested = cancelRequested_;
    cancelRequested_ = false;
    return requested;
}

void TfGSM::PumpEvents() { QCoreApplication::processEvents(); }

bool TfGSM::WaitForEvents(std::uint32_t maxMs) {
    zrk71::WaitForEvents(maxMs);
    return true;
}

void TfGSM::FocusPin() { pinEdit_->setFocus(); }

} // namespace zrk71
