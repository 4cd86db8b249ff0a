#include "ui/app/wMain.h"

#include "core/gsm/ModuleDirectory.h"
#include "ui/app/ConfigFileDialogs.h"
#include "ui/app/ExportCommand.h"
#include "ui/app/ReportPreview.h"
#include "ui/common/InPlace.h"
#include "ui/common/Prompter.h"
#include "ui/editor/AlarmsPage.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/editor/OutputsPage.h"
#include "ui/editor/PhoneBookPanel.h"
#include "ui/editor/Search.h"
#include "ui/link/FirmwarePage.h"
#include "ui/link/wInfo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The resources live in a static library: register them before first use.
static void InitResources() { Q_INIT_RESOURCE(zrk71); }

namespace zrk71 {

// The toolbar's commands by button.
const std::pair<const char *, void (TfMain::*)()> kCommands[] = {
    {"bbNowy", &TfMain::bbNowyClick},         {"bbOtworz", &TfMain::bbOtworzClick},
    {"bbZapisz", &TfMain::bbZapiszClick},     {"bbExport", &TfMain::bbExportClick},
    {"bbPrzeslij", &TfMain::bbPrzeslijClick}, {"bbOdbierz", &TfMain::bbOdbierzClick},
    {"bbOption", &TfMain::bbOptionClick},     {"bbOprogramie", &TfMain::bbOprogramieClick},
    {"bbZamknij", &TfMain::bbZamknijClick},
};

TfMain::TfMain(Prompter *prompter, QWidget *parent)
    : QWidget(parent), ownPrompter_(prompter ? nullptr : std::make_unique<QtPrompter>(this)),
      prompter_(prompter ? prompter : ownPrompter_.get()) {
    InitResources();
    setObjectName(QStringLiteral("fMain"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(866, 714);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar_ = new Toolbar(this);
    layout->addWidget(toolbar_);
    for (const auto &[name, command] : kCommands) {
        // The buttons take no focus: an editor may still hold what was typed.
        connect(button(QString::fromLatin1(name)), &QToolButton::clicked, this,
                [this, command = command] {
                    if (pages_.CommitEditors()) {
                        (this->*command)();
                    }
                });
    }
    // The module directory stays where the program was started, whatever
    // folder a file dialog visits later.
    modulesFolder_ = QDir::currentPath();
    BuildPages();
    SetCaption(QString());
    ApplyMode();
    auto *print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(print, &QShortcut::activated, this, &TfMain::PrintReport);
}

TfMain::~TfMain() = default;

void TfMain::BuildPages() {
    auto *panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto *panel2Layout = new QVBoxLayout(panel2);
    panel2Layout->setContentsMargins(4, 0, 4, 4);
    layout()->addWidget(panel2);
    pcMain_ = new QTabWidget(panel2);
    pcMain_->setObjectName(QStringLiteral("pcMain"));
    panel2Layout->addWidget(pcMain_);
    firmware_ = new FirmwarePage(*prompter_, panel2);
    panel2Layout->addWidget(firmware_);

    auto *tsKonfiguracja = new QWidget(pcMain_);
    tsKonfiguracja->setObjectName(QStringLiteral("tsKonfiguracja"));
    auto *konfLayout = new QVBoxLayout(tsKonfiguracja);
    konfLayout->setContentsMargins(4, 4, 4, 4);
    konfLayout->setSpacing(4);
    pcParams_ = new QTabWidget(tsKonfiguracja);
    pcParams_->setObjectName(QStringLiteral("pcParams"));
    pcMain_->addTab(tsKonfiguracja, QStringLiteral("Konfiguracja"));

    // The pages, in the order they show a configuration.
    const PageContext context = pages_.Context(*prompter_);
    auto *phoneBook = pages_.Add(new PhoneBookPanel(context, tsKonfiguracja));
    konfLayout->addWidget(phoneBook, 0);
    konfLayout->addWidget(pcParams_, 1);
    general_ =
        pages_.Add(new GeneralSettingsTab(context), pcParams_, QStringLiteral("Ustawienia główne"));
    pages_.Add(new OutputsPage(context), pcParams_, QStringLiteral("OUT/IN"));
    pages_.Add(new AlarmsPage(context), pcParams_, QStringLiteral("Alarmy"));
    pages_.Add(new EventTab(context), pcMain_, QStringLiteral("Zdarzenia"));

    // F3 in any window of the program opens "Znajdź" over this one.
    new SearchHotkey(config_, *phoneBook, *prompter_, QString::fromLatin1(kAppTitle), this);

    for (QTabWidget *tabs : {pcMain_, pcParams_}) {
        connect(tabs, &QTabWidget::currentChanged, this,
                [this, tabs](int index) { pages_.TabOpened(tabs->widget(index)); });
    }
    connect(general_, &GeneralSettingsTab::mediumChanged, this, [this](Medium medium) {
        // Firmware mode is reached only with the cable programmer.
        button(QStringLiteral("bbOption"))->setEnabled(medium == Medium::Cable);
    });
}

void TfMain::SetCaption(const QString &file) {
    captionFile_ = file;
    const QString title = QString::fromLatin1(kAppTitle);
    const QString name = QFileInfo(file).fileName();
    setWindowTitle(file.isEmpty() ? title : QStringLiteral("%1 [%2]").arg(title, name));
}

void TfMain::ShowFirstPages() {
    pcMain_->setCurrentIndex(0);
    pcParams_->setCurrentIndex(0);
}

void TfMain::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    StartNewConfiguration();
    pages_.ClearSelection();
    pcMain_->setFocus();
}

void TfMain::closeEvent(QCloseEvent *event) {
    // While a transfer runs its own Cancel is the way out.
    const bool may =
        !busy_ && (closingByCommand_ || (pages_.CommitEditors() && SaveChangesPrompt()));
    event->setAccepted(may);
}

void TfMain::StartNewConfiguration() {
    ResetImage(savedImage_);
    SetImageDefaults(savedImage_);
    ShowConfiguration();
    pages_.NewConfigurationShown();
}

void TfMain::ShowConfiguration() {
    UnpackImage(savedImage_, config_);
    pages_.ShowRecord();
    FillPickLists();
}

bool TfMain::IsModified() {
    ParameterImage packed{};
    PackImage(config_, packed);
    return ImagesDiffer(packed, savedImage_);
}

bool TfMain::SaveChangesPrompt() {
    GatherSettings();
    if (!IsModified() || ShowNumberedMessage(*prompter_, msg::kSaveChanges) != Answer::Yes) {
        return true;
    }
    return SaveConfiguration();
}

bool TfMain::CheckBeforeWriting() {
    GatherSettings();
    if (const SettingsFault fault = CheckGeneralSettings(config_); !fault.ok()) {
        ShowNumberedMessage(*prompter_, fault.message);
        // What is typed next goes into the field.
        pages_.FocusField(fault.field);
        return false;
    }
    return config_.AnyEventAssigned() ||
           ShowNumberedMessage(*prompter_, msg::kNoEventAssigned) != Answer::No;
}

bool TfMain::SaveConfiguration() {
    if (!CheckBeforeWriting()) {
        return false;
    }
    const QString path = ChooseConfigToSave(*prompter_, fileName_);
    ParameterImage packed{};
    PackImage(config_, packed);
    if (path.isEmpty() || !WriteConfig(*prompter_, path, packed)) {
        return false;
    }
    fileName_ = path;
    savedImage_ = packed;
    SetCaption(fileName_);
    return true;
}

void TfMain::bbNowyClick() {
    if (!SaveChangesPrompt()) {
        return;
    }
    fileName_.clear();
    SetCaption(QString());
    StartNewConfiguration();
    ShowFirstPages();
}

void TfMain::bbOtworzClick() {
    if (mode_ == WindowMode::Firmware) {
        firmware_->ChooseFile();
        button(QStringLiteral("bbPrzeslij"))->setEnabled(firmware_->Loaded());
    } else if (SaveChangesPrompt() && OpenConfig(*prompter_, fileName_, savedImage_)) {
        ShowFirstPages();
        ShowConfiguration();
        SetCaption(fileName_);
    }
}

void TfMain::bbExportClick() { RunListExport(config_, *prompter_, fileName_); }

bool TfMain::OpenConfigFile(const QString &path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (ReadConfig(*prompter_, absolute, savedImage_) != FileStatus::Ok) {
        return false;
    }
    fileName_ = absolute;
    ShowFirstPages();
    ShowConfiguration();
    SetCaption(fileName_);
    return true;
}

LinkSettings TfMain::Link() const {
    return {portFactory_,
            general_->PortNumber(),
            general_->TransferMedium(),
            general_->GsmDelay(),
            clock_,
            QDir(modulesFolder_).filePath(QString::fromLatin1(kModulesFileName)),
            general_->VerifyAfterSend()};
}

int TfMain::RunTransfer(const std::function<int()> &transfer) {
    toolbar_->setEnabled(false);
    busy_ = true;
    const int result = transfer();
    busy_ = false;
    toolbar_->setEnabled(true);
    return result;
}

void TfMain::bbPrzeslijClick() {
    if (mode_ == WindowMode::Firmware) {
        RunTransfer([this] { return firmware_->Update(portFactory_, Link().portNumber); });
        return;
    }
    if (!CheckBeforeWriting() || ShowNumberedMessage(*prompter_, msg::kConfirmSend) == Answer::No) {
        return;
    }
    // savedImage becomes the sent configuration only once it is in the terminal.
    ParameterImage packed{};
    PackImage(config_, packed);
    if (RunTransfer([&] { return SendImage(Link(), packed, *prompter_, this); }) == 1) {
        savedImage_ = packed;
    }
}

void TfMain::bbOdbierzClick() {
    if (mode_ != WindowMode::Parameters || !SaveChangesPrompt()) {
        return;
    }
    ParameterImage received{};
    if (RunTransfer([&] { return ReceiveImage(Link(), received, *prompter_, this); }) != 1) {
        return;
    }
    savedImage_ = received;
    ShowFirstPages();
    ShowConfiguration();
    SetCaption(QString());
}

void TfMain::bbOprogramieClick() {
    TfInfo::ShowFor(QueryDevice(portFactory_, Link().portNumber), this, onInfoShown);
}

void TfMain::bbOptionClick() {
    if (mode_ == WindowMode::Parameters) {
        if (!firmware_->ConfirmEntering()) {
            return;
        }
        mode_ = WindowMode::Firmware;
        firmware_->Reset();
        SetCaption(QString());
    } else {
        mode_ = WindowMode::Parameters;
        SetCaption(fileName_);
    }
    ApplyMode();
}

void TfMain::ApplyMode() {
    toolbar_->ShowMode(mode_);
    pcMain_->setVisible(mode_ == WindowMode::Parameters);
    firmware_->setVisible(mode_ == WindowMode::Firmware);
}

void TfMain::PrintReport() {
    if (mode_ != WindowMode::Parameters || busy_ || !pages_.CommitEditors()) {
        return;
    }
    GatherSettings();
    ShowReportPreview(this, config_, captionFile_, onReportPreviewShown);
}

void TfMain::bbZamknijClick() {
    if (SaveChangesPrompt()) {
        closingByCommand_ = true;
        close();
        QCoreApplication::quit();
    }
}

} // namespace zrk71
