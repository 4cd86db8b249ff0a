/*
 * Runs the GSM programming window. The user picks modules in the ModulePicker, types a PIN and
 * presses Connect. A write to more than one selected module goes through GsmBatch, with a
 * BatchWatch feeding the module line and the results table. Anything else goes through one GsmCall
 * handed to TransferSteps. The window is passed to GsmCall and GsmBatch as their interface, so its
 * step, phase, message, cancel and event-pumping methods serve the run while ConnectClick is still
 * on the stack. running_ blocks closing for the whole run. A Connect press during the run only
 * records a cancel request.
 */
#include "ui/gsm/wGSM.h"

#include "core/app/GsmBatch.h"
#include "core/app/TransferSteps.h"
#include "core/text/Cp1250.h"
#include "ui/common/EventWait.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/common/ReadBackBox.h"
#include "ui/common/Translate.h"
#include "ui/gsm/BatchResults.h"
#include "ui/gsm/GsmControls.h"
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
#include <utility>

namespace zrk71 {

namespace {

// The step boxes' names in window order.
constexpr const char *kBoxNames[kGsmStepCount] = {"CheckBox1", "CheckBox6", "CheckBox2",
                                                  "CheckBox3", "CheckBox4", "CheckBox5"};

// "Moduł 2 z 3: Sklep, 600000002".
QString ModuleLineText(int index, int count, const Module &module) {
    // Tr translates the pattern before the numbers are filled in. index is zero-based, so index 1
    // of 3 reads "Moduł 2 z 3:".
    QString text = Tr("Moduł %1 z %2:").arg(QString::number(index + 1), QString::number(count)) +
                   QLatin1Char(' ');
    const QString description = QString::fromStdString(Cp1250ToUtf8(module.Description()));
    // A module without a description shows only its phone, with no stray comma.
    if (!description.isEmpty()) {
        text += description + QStringLiteral(", ");
    }
    return text + QString::fromStdString(module.Phone());
}

// One box after a send to several modules: how it ended and the count of
// each outcome.
MessageBoxSpec SummaryBox(const BatchSummary &summary) {
    MessageBoxSpec box;
    box.buttons = QMessageBox::Ok;
    QString headline;
    // If all succeeded, the box is an Information box. Any failure gives an Error box, even if
    // some modules were not done. With no failure but not all succeeded, for example 2 succeeded,
    // 0 failed and 1 not done, a Warning says the operation was interrupted.
    if (summary.allSucceeded()) {
        box.caption = QStringLiteral("Informacja");
        box.icon = QMessageBox::Information;
        headline = QString::fromUtf8(MessageText(GsmMessage::Succeeded));
    } else if (summary.failed > 0) {
        box.caption = QStringLiteral("Błąd");
        box.icon = QMessageBox::Critical;
        headline = QString::fromUtf8(MessageText(GsmMessage::Failed));
    } else {
        box.caption = QStringLiteral("Uwaga");
        box.icon = QMessageBox::Warning;
        headline = Tr("Operacja została przerwana.");
    }
    // The module total is the sum of the three counts, for example 2 + 0 + 1 = 3.
    const int count = summary.succeeded + summary.failed + summary.notDone;
    box.text = headline + QStringLiteral("\n\n") + Tr("Moduły: %1").arg(count) + QLatin1Char('\n') +
               Tr("zakończone powodzeniem: %1").arg(summary.succeeded) + QLatin1Char('\n') +
               Tr("zakończone niepowodzeniem: %1").arg(summary.failed) + QLatin1Char('\n') +
               Tr("nie wykonano: %1").arg(summary.notDone);
    return box;
}

} // namespace

// What a send to several modules tells the window: the module called goes
// on the line at the top, above the step boxes, each result into the table;
// the history warning waits for the end of the send, so that no box holds up
// the calls.
class TfGSM::BatchWatch : public BatchObserver {
  public:
    // Holds a reference to the window. It lives only on RunBatch's stack, within the window's
    // lifetime.
    explicit BatchWatch(TfGSM &window) : window_(window) {}

    void ModuleStarted(int index, int count, const Module &module) override {
        const QString text = ModuleLineText(index, count, module);
        window_.moduleLine_->setText(text);
        window_.moduleLine_->setAccessibleDescription(text);
        // repaint draws the new line at once instead of waiting for the next pass of the event
        // loop.
        window_.moduleLine_->repaint();
    }
    void ModuleFinished(int /*index*/, const BatchResult &result) override {
        window_.batchResults_->Add(result);
    }
    // Each report overwrites the one before, so only the last is kept. RunBatch shows it after the
    // summary box.
    void HistoryNotKept(const std::filesystem::path &folder, const FileError &error) override {
        historyFolder = folder;
        historyError = error;
    }

    std::optional<FileError> historyError;
    std::filesystem::path historyFolder;

  private:
    TfGSM &window_;
};

TfGSM::TfGSM(Prompter &prompter, TransferSteps &steps, PortFactory ports, Clock &clock,
             const QString &modulesPath, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      prompter_(prompter), steps_(steps), ports_(std::move(ports)), clock_(clock) {
    setObjectName(QStringLiteral("fGSM"));
    setWindowTitle(QStringLiteral("Programowanie przez sieć GSM"));
    setModal(true);

    // Hidden except during a batch, when it names the module being called.
    moduleLine_ = NamedLabel("lBatchModule", QString(), this);
    moduleLine_->setAccessibleName(QStringLiteral("Bieżący moduł"));
    QFont bold = moduleLine_->font();
    bold.setBold(true);
    moduleLine_->setFont(bold);
    moduleLine_->hide();

    pinEdit_ = new QLineEdit(this);
    pinEdit_->setObjectName(QStringLiteral("MaskEdit1"));
    // At most four characters. The text is passed on as it is typed and is not checked here.
    pinEdit_->setMaxLength(4);
    auto *pinLabel = NamedLabel("Label8", QStringLiteral("PIN:"), this);
    pinLabel->setBuddy(pinEdit_);

    // Display only: the boxes show the run, the user does not tick them.
    stepPanel_ = new QFrame(this);
    stepPanel_->setObjectName(QStringLiteral("Panel1"));
    stepPanel_->setFrameShape(QFrame::Panel);
    stepPanel_->setFrameShadow(QFrame::Sunken);
    // Disabled so the user cannot tick the boxes. SetStep keeps their colours readable despite
    // this.
    stepPanel_->setEnabled(false);
    auto *stepColumn = new QVBoxLayout(stepPanel_);
    stepColumn->addWidget(NamedLabel("Label1", QStringLiteral("Przebieg operacji:"), stepPanel_));
    for (int s = 0; s < kGsmStepCount; ++s) {
        auto *box =
            new QCheckBox(QString::fromUtf8(StepCaption(static_cast<GsmStep>(s))), stepPanel_);
        // kBoxNames is indexed by step value, so its order must follow GsmStep.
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
    batchResults_ = new BatchResults(this);
    batchResults_->hide();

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
    layout->addWidget(moduleLine_);
    layout->addLayout(top);
    layout->addWidget(batchResults_);
    layout->addLayout(buttons);
    // The window keeps the size of its contents, also when the picker's note appears.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Every box starts neutral, with the palette that SetStep sets.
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
    // Zamknij closes as accepted, and done saves the module list first.
    connect(closeButton_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

TfGSM::~TfGSM() = default;

void TfGSM::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A later show does not reload the modules or move the window again.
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
    // mode is read here and not in the constructor, so the caller must set it before the first
    // show.
    picker_->Load();
    if (mode == GsmMode::Write) {
        setWindowTitle(Tr("Zapis danych przez sieć GSM"));
    } else if (mode == GsmMode::Read) {
        setWindowTitle(Tr("Odczyt danych przez sieć GSM"));
    }
}

// Connect is enabled exactly when the picker has a current module.
void TfGSM::EnableConnect() { connectButton_->setEnabled(picker_->Current().has_value()); }

void TfGSM::done(int result) {
    if (running_) {
        return; // no closing while a run is in progress
    }
    // The module list is saved only on the first close, however many times done is called.
    if (!closed_) {
        closed_ = true;
        picker_->Save();
    }
    QDialog::done(result);
}

void TfGSM::reject() {
    if (!running_) {
        // Like done, a reject during a run does nothing.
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
        // During a run the button reads Przerwij. A press only flags the request, and the run
        // collects it through TakeCancelRequest.
        cancelRequested_ = true;
        return;
    }
    if (mode == GsmMode::Write) {
        std::vector<Module> selected = picker_->Selected();
        // A read, or a write with at most one module selected, goes to RunOne, which uses the
        // current module rather than the selection.
        if (selected.size() > 1) {
            RunBatch(std::move(selected));
            return;
        }
    }
    RunOne();
}

void TfGSM::RunOne() {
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
    // The call is built with this window as its display, so the step boxes and buttons follow the
    // run.
    GsmCall call(ports_, clock_, portNumber, authDelay, *this,
                 {pinEdit_->text().toStdString(), phone, code});
    // Send or Receive runs to its end here. succeeded is public, so the caller can read the
    // outcome.
    succeeded =
        mode == GsmMode::Write ? steps_.Send(call, image, verify) : steps_.Receive(call, image);
    // Cleared only after the run returns, so the window cannot close while the run is still going.
    running_ = false;
}

// The modules as they were selected at the press: the list may change during
// the calls without changing whom they reach.
void TfGSM::RunBatch(std::vector<Module> modules) {
    running_ = true;
    succeeded = false;
    cancelRequested_ = false;
    // Results of an earlier batch are dropped. The table appears for this batch and stays visible
    // after the run.
    batchResults_->Clear();
    batchResults_->show();
    moduleLine_->clear();
    moduleLine_->show();
    GsmBatchInputs inputs;
    inputs.portNumber = portNumber;
    inputs.authDelay = authDelay;
    inputs.pin = pinEdit_->text().toStdString();
    inputs.verify = verify;
    inputs.modules = std::move(modules);
    BatchWatch watch(*this);
    // The batch is given the same history folder that TransferSteps uses.
    GsmBatch batch(ports_, clock_, *this, watch, steps_.history().folder());
    const BatchSummary summary = Summarise(batch.Send(inputs, image));
    moduleLine_->hide();
    succeeded = summary.allSucceeded();
    // The summary box comes first, then the history warning that BatchWatch held back.
    prompter_.Show(SummaryBox(summary));
    if (watch.historyError) {
        TransferBoxes(prompter_).HistoryNotKept(watch.historyFolder, *watch.historyError);
    }
    running_ = false;
}

void TfGSM::SetStep(GsmStep step, StepState state) {
    QCheckBox *box = stepBox(step);
    box->setChecked(state == StepState::Done);
    // Neutral takes the button colour, Done is green with the box ticked, and Failed is red.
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
        // All text roles take the active window text, so captions stay readable instead of the
        // Disabled group's grey.
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Text, text);
    }
    box->setPalette(palette);
    // repaint draws the box now rather than on the next pass of the event loop.
    box->repaint();
}

void TfGSM::SetStepCaption(GsmStep step, const std::string &caption) {
    QCheckBox *box = stepBox(step);
    // Captions from the run are translated like the window's other texts.
    box->setText(Tr(QString::fromStdString(caption)));
    box->repaint();
}

// Connect reads "Przerwij" while a cancel may be requested; Close waits for
// the run's end.
void TfGSM::SetPhase(GsmPhase phase) {
    switch (phase) {
    case GsmPhase::Opening:
        // In Opening both buttons are off. From Running on, Connect acts as the cancel button.
        connectButton_->setEnabled(false);
        closeButton_->setEnabled(false);
        break;
    case GsmPhase::Running:
        connectButton_->setText(Tr("Przerwij"));
        connectButton_->setEnabled(true);
        closeButton_->setEnabled(false);
        break;
    case GsmPhase::EndingCall:
        // In EndingCall a cancel can no longer be pressed, and Close stays off as Running left it.
        connectButton_->setEnabled(false);
        break;
    case GsmPhase::Finished:
        connectButton_->setText(Tr("&Połącz"));
        // Finished restores the label and enables Connect only if a module is still chosen.
        EnableConnect();
        closeButton_->setEnabled(true);
        break;
    }
}

void TfGSM::ShowMessage(GsmMessage message, const std::string &note) {
    // Any note goes on its own line under the message. Error messages get the "Błąd" caption and
    // the critical icon.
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
    // Reading clears the flag, so one press cancels once.
    const bool requested = cancelRequested_;
    cancelRequested_ = false;
    return requested;
}

// Handles pending events, including Connect presses that set cancelRequested_, without returning
// from the run.
void TfGSM::PumpEvents() { QCoreApplication::processEvents(); }

bool TfGSM::WaitForEvents(std::uint32_t maxMs) {
    // Returns true in every case, whatever the wait did.
    zrk71::WaitForEvents(maxMs);
    return true;
}

void TfGSM::FocusPin() { pinEdit_->setFocus(); }

} // namespace zrk71
