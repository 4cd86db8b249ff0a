#include "ui/gsm/wGSM.h"

#include "core/app/TransferSteps.h"
#include "core/gsm/GsmTransfer.h"
#include "core/text/Cp1250.h"
#include "ui/common/EventWait.h"
#include "ui/common/FileReason.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/common/Translate.h"
#include "ui/gsm/wEditModule.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cerrno>
#include <initializer_list>

namespace zrk71 {

namespace {

QString FromBytes(const std::string &bytes) { return QString::fromStdString(Cp1250ToUtf8(bytes)); }

// A path of the directory as the user reads it.
QString Shown(const std::filesystem::path &path) {
    return QDir::toNativeSeparators(QFileInfo(ShownPath(path)).absoluteFilePath());
}

// Why the directory could not be saved; a failed backup names its file.
// A directory too large to be read is named for that, else the file's reason.
QString DirectoryReason(const FileError &error) {
    if (error.code == EFBIG && error.type == FileType::Regular) {
        return QStringLiteral("Plik jest za duży (katalog modułów może mieć najwyżej ") +
               QString::number(kMaxModulesFileBytes >> 20) + QStringLiteral(" MiB)");
    }
    return FileReasonText(error);
}

QString SaveFailure(const ModuleDirectory &directory) {
    const FileError &error = directory.error();
    const QString reason = FileReasonText(error);
    if (error.path == directory.path()) {
        return reason;
    }
    return ShownPath(error.path) + QStringLiteral(": ") + reason;
}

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

void ShowBox(Prompter &prompter, const QString &caption, const QString &text,
             QMessageBox::Icon icon) {
    MessageBoxSpec box;
    box.caption = caption;
    box.text = text;
    box.icon = icon;
    box.buttons = QMessageBox::Ok;
    prompter.Show(box);
}

} // namespace

TfGSM::TfGSM(Prompter &prompter, TransferSteps &steps, PortFactory ports, Clock &clock,
             const QString &modulesPath, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      prompter_(prompter), steps_(steps), ports_(std::move(ports)), clock_(clock),
      directory_(NativePath(modulesPath)) {
    setObjectName(QStringLiteral("fGSM"));
    setWindowTitle(QStringLiteral("Programowanie przez sieć GSM"));
    setModal(true);

    maskEdit1_ = new QLineEdit(this);
    maskEdit1_->setObjectName(QStringLiteral("MaskEdit1"));
    maskEdit1_->setMaxLength(4);
    auto *label8 = NamedLabel("Label8", QStringLiteral("PIN:"), this);
    label8->setBuddy(maskEdit1_);

    // Display only: the boxes show the run, the user does not tick them.
    panel1_ = new QFrame(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFrameShape(QFrame::Panel);
    panel1_->setFrameShadow(QFrame::Sunken);
    panel1_->setEnabled(false);
    auto *stepColumn = new QVBoxLayout(panel1_);
    stepColumn->addWidget(NamedLabel("Label1", QStringLiteral("Przebieg operacji:"), panel1_));
    for (int s = 0; s < kGsmStepCount; ++s) {
        auto *box = new QCheckBox(QString::fromUtf8(StepCaption(static_cast<GsmStep>(s))), panel1_);
        box->setObjectName(QString::fromLatin1(kBoxNames[s]));
        box->setBackgroundRole(QPalette::Window);
        box->setAutoFillBackground(true);
        boxes_[static_cast<std::size_t>(s)] = box;
        stepColumn->addWidget(box);
    }

    groupBox2_ = new QGroupBox(QStringLiteral("Programowany moduł ZRK-71"), this);
    groupBox2_->setObjectName(QStringLiteral("GroupBox2"));
    comboBox1_ = new QComboBox(groupBox2_);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->setEditable(false);
    comboBox1_->setMinimumContentsLength(20);
    label5_ = NamedLabel("Label5", QString(), groupBox2_);
    label6_ = NamedLabel("Label6", QString(), groupBox2_);
    label7_ = NamedLabel("Label7", QString(), groupBox2_);
    bitBtn3_ = Button("BitBtn3", QStringLiteral("Dodaj"), groupBox2_);
    bitBtn4_ = Button("BitBtn4", QStringLiteral("Edytuj"), groupBox2_);
    bitBtn5_ = Button("BitBtn5", QStringLiteral("Usuń"), groupBox2_);
    // The module's own description, code and phone stay as they are.
    for (QWidget *own : std::initializer_list<QWidget *>{comboBox1_, label5_, label6_, label7_}) {
        KeepTexts(own);
    }
    modulesNote_ = NamedLabel("stModulesNote", QString(), this);
    modulesNote_->setWordWrap(true);
    modulesNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    modulesNote_->setStyleSheet(QStringLiteral("color: #a00000;"));
    modulesNote_->hide();
    auto *module = new QGridLayout(groupBox2_);
    module->addWidget(comboBox1_, 0, 0, 1, 2);
    module->addWidget(NamedLabel("Label2", QStringLiteral("Opis:"), groupBox2_), 1, 0);
    module->addWidget(label5_, 1, 1);
    module->addWidget(NamedLabel("Label3", QStringLiteral("Kod:"), groupBox2_), 2, 0);
    module->addWidget(label6_, 2, 1);
    module->addWidget(NamedLabel("Label4", QStringLiteral("Nr tel.:"), groupBox2_), 3, 0);
    module->addWidget(label7_, 3, 1);
    auto *moduleButtons = new QHBoxLayout;
    moduleButtons->addWidget(bitBtn3_);
    moduleButtons->addWidget(bitBtn4_);
    moduleButtons->addWidget(bitBtn5_);
    module->addLayout(moduleButtons, 4, 0, 1, 2);
    module->setColumnStretch(1, 1);

    bitBtn1_ = Button("BitBtn1", QStringLiteral("&Połącz"), this);
    bitBtn1_->setDefault(true);
    bitBtn1_->setEnabled(false); // until the list holds a module
    bitBtn2_ = Button("BitBtn2", QStringLiteral("&Zamknij"), this);

    auto *left = new QVBoxLayout;
    auto *pin = new QHBoxLayout;
    pin->addWidget(label8);
    pin->addWidget(maskEdit1_);
    pin->addStretch();
    left->addLayout(pin);
    left->addWidget(panel1_);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(groupBox2_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bitBtn1_);
    buttons->addWidget(bitBtn2_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(modulesNote_);
    layout->addLayout(buttons);
    // The window keeps the size of its contents, also when the note appears.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (int s = 0; s < kGsmStepCount; ++s) {
        SetStep(static_cast<GsmStep>(s), StepState::Neutral);
    }
    connect(comboBox1_, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(bitBtn1_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(bitBtn2_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(bitBtn3_, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(bitBtn4_, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(bitBtn5_, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
}

TfGSM::~TfGSM() = default;

QLabel *TfGSM::label(int n) const {
    switch (n) {
    case 5:
        return label5_;
    case 6:
        return label6_;
    case 7:
        return label7_;
    default:
        return nullptr;
    }
}

void TfGSM::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    FormShow();
}

void TfGSM::FormShow() {
    LoadModules();
    if (mode == GsmMode::Write) {
        setWindowTitle(Tr("Zapis danych przez sieć GSM"));
    } else if (mode == GsmMode::Read) {
        setWindowTitle(Tr("Odczyt danych przez sieć GSM"));
    }
    label5_->clear();
    label6_->clear();
    label7_->clear();
    if (directory_.size() > 0) {
        comboBox1_->setCurrentIndex(0);
        ShowModule(0);
        bitBtn1_->setEnabled(true);
    }
}

void TfGSM::LoadModules() {
    directory_.Load();
    comboBox1_->clear();
    for (const Module &m : directory_.modules()) {
        comboBox1_->addItem(FromBytes(m.Description()));
    }
    comboBox1_->setCurrentIndex(-1);
    ShowDirectoryNote();
}

// What the load could not take: an unreadable file (left as it is), or lines
// that are no module (kept in a copy before the file is rewritten).
void TfGSM::ShowDirectoryNote() {
    const QString file = Shown(directory_.path());
    QString note;
    plannedBackup_.clear();
    if (directory_.status() == DirectoryStatus::Unreadable) {
        note = QStringLiteral("Nie można odczytać pliku %1: %2.\nLista modułów jest pusta, a plik "
                              "nie zostanie zmieniony.")
                   .arg(file, DirectoryReason(directory_.error()));
        // After the window is on the screen.
        QTimer::singleShot(0, this, [this, note] {
            ShowBox(prompter_, QStringLiteral("Błąd"), note, QMessageBox::Critical);
        });
    } else if (directory_.skipped() > 0) {
        plannedBackup_ = directory_.NextBackupPath();
        note = QStringLiteral("Pominięte wiersze pliku modules.txt, które nie opisują modułu: %1.\n"
                              "Jeśli lista zostanie zmieniona, dotychczasowa treść pliku zostanie "
                              "najpierw zachowana w pliku %2.")
                   .arg(QString::number(directory_.skipped()), Shown(plannedBackup_));
    }
    modulesNote_->setText(Tr(note));
    modulesNote_->setVisible(!note.isEmpty());
}

// Only a changed list is written; a plain close writes nothing.
void TfGSM::SaveModules() {
    const SaveStatus saved = directory_.Save();
    if (saved == SaveStatus::Failed) {
        const QString file = Shown(directory_.path());
        ShowBox(
            prompter_, QStringLiteral("Błąd"),
            QStringLiteral("Nie można zapisać pliku %1:\n%2").arg(file, SaveFailure(directory_)),
            QMessageBox::Critical);
    } else if (saved == SaveStatus::Written && !directory_.backupPath().empty() &&
               directory_.backupPath() != plannedBackup_) {
        // The name the note gave was taken meanwhile: say where the copy is.
        ShowBox(prompter_, QStringLiteral("Informacja"),
                QStringLiteral("Dotychczasowa treść pliku %1 została zachowana w pliku %2.")
                    .arg(Shown(directory_.path()), Shown(directory_.backupPath())),
                QMessageBox::Information);
    }
}

void TfGSM::FormClose() {
    if (closed_) {
        return;
    }
    closed_ = true;
    SaveModules();
}

void TfGSM::done(int result) {
    if (busy_) {
        return; // no closing while a run is in progress
    }
    FormClose();
    QDialog::done(result);
}

void TfGSM::reject() {
    if (!busy_) {
        done(QDialog::Rejected);
    }
}

void TfGSM::closeEvent(QCloseEvent *event) {
    if (busy_) {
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

void TfGSM::ShowModule(int index) {
    if (index < 0 || index >= directory_.size()) {
        currentDescription_.clear();
        currentCode_.clear();
        currentPhone_.clear();
    } else {
        const Module &m = directory_.at(index);
        currentDescription_ = m.Description();
        currentCode_ = m.AccessCode();
        currentPhone_ = m.Phone();
    }
    label5_->setText(FromBytes(currentDescription_));
    label6_->setText(QString::fromStdString(currentCode_));
    label7_->setText(QString::fromStdString(currentPhone_));
}

void TfGSM::ComboBox1Change() { ShowModule(comboBox1_->currentIndex()); }

bool TfGSM::EditModule(std::string &description, std::string &code, std::string &phone) {
    TfEdit dialog(prompter_, this);
    dialog.description = description;
    dialog.accessCode = code;
    dialog.phone = phone;
    if (onEditShown) {
        QMetaObject::invokeMethod(
            this, [this, &dialog] { onEditShown(&dialog); }, Qt::QueuedConnection);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    description = dialog.description;
    code = dialog.accessCode;
    phone = dialog.phone;
    return true;
}

void TfGSM::BitBtn3Click() {
    std::string description, code, phone;
    if (EditModule(description, code, phone)) {
        const int index = directory_.Add(Module(description, code, phone));
        comboBox1_->addItem(FromBytes(directory_.at(index).Description()));
        comboBox1_->setCurrentIndex(index);
        comboBox1_->setFocus();
        ShowModule(index);
    }
    // During a run the button is the run's; it is set again when the run ends.
    if (!busy_) {
        bitBtn1_->setEnabled(directory_.size() > 0);
    }
}

void TfGSM::BitBtn4Click() {
    const int index = comboBox1_->currentIndex();
    if (index < 0) {
        return;
    }
    const Module &m = directory_.at(index);
    std::string description = m.Description();
    std::string code = m.AccessCode();
    std::string phone = m.Phone();
    if (!EditModule(description, code, phone)) {
        return;
    }
    directory_.Replace(index, Module(description, code, phone));
    comboBox1_->setItemText(index, FromBytes(directory_.at(index).Description()));
    comboBox1_->setCurrentIndex(index);
    comboBox1_->setFocus();
    ShowModule(index);
}

void TfGSM::BitBtn5Click() {
    const int index = comboBox1_->currentIndex();
    if (index < 0) {
        return;
    }
    MessageBoxSpec question;
    question.caption = QStringLiteral("Uwaga");
    question.text = QStringLiteral("Chcesz trwale usunąć element z listy ?");
    question.icon = QMessageBox::Question;
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    if (prompter_.Show(question) != QMessageBox::Yes) {
        return;
    }
    directory_.Remove(index);
    comboBox1_->removeItem(index);
    if (directory_.size() == 0) {
        if (!busy_) {
            bitBtn1_->setEnabled(false);
        }
        comboBox1_->setCurrentIndex(-1);
        ShowModule(-1);
    } else {
        comboBox1_->setCurrentIndex(0);
        ShowModule(0);
    }
    comboBox1_->setFocus();
}

void TfGSM::BitBtn1Click() {
    if (busy_) {
        cancelRequested_ = true;
        return;
    }
    busy_ = true;
    succeeded = false;
    cancelRequested_ = false; // a press left over from the last run does not count
    // The PIN as typed now; the phone and the code of the module shown when
    // each is sent.
    GsmCall call(ports_, clock_, portNumber, authDelay, *this,
                 {maskEdit1_->text().toStdString(), [this] { return currentPhone_; },
                  [this] { return currentCode_; }});
    succeeded =
        mode == GsmMode::Write ? steps_.Send(call, image, verify) : steps_.Receive(call, image);
    busy_ = false;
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
    box->setText(Tr(QString::fromStdString(caption)));
    box->repaint();
}

void TfGSM::SetButtons(GsmButtons buttons) {
    switch (buttons) {
    case GsmButtons::Starting:
        bitBtn1_->setEnabled(false);
        bitBtn2_->setEnabled(false);
        break;
    case GsmButtons::Running:
        bitBtn1_->setText(Tr("Przerwij"));
        bitBtn1_->setEnabled(true);
        bitBtn2_->setEnabled(false);
        break;
    case GsmButtons::EndingCall:
        bitBtn1_->setEnabled(false);
        break;
    case GsmButtons::Idle:
        bitBtn1_->setText(Tr("&Połącz"));
        bitBtn1_->setEnabled(directory_.size() > 0);
        bitBtn2_->setEnabled(true);
        break;
    }
}

void TfGSM::ShowMessage(GsmMessage message, const std::string &note) {
    const bool error = IsErrorMessage(message);
    QString text = QString::fromUtf8(MessageText(message));
    if (!note.empty()) {
        text += QLatin1Char('\n') + QString::fromStdString(note);
    }
    ShowBox(prompter_, error ? QStringLiteral("Błąd") : QStringLiteral("Informacja"), text,
            error ? QMessageBox::Critical : QMessageBox::Information);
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

void TfGSM::FocusPin() { maskEdit1_->setFocus(); }

} // namespace zrk71
