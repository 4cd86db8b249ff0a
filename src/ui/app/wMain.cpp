#include "ui/app/wMain.h"

#include "core/config/ConfigFile.h"
#include "core/editor/PhoneBook.h"
#include "core/editor/Validators.h"
#include "core/link/CableTransfer.h"
#include "ui/app/ExportCommand.h"
#include "ui/common/Prompter.h"
#include "ui/editor/EventTab.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/editor/PhoneBookPanel.h"
#include "ui/link/wInfo.h"
#include "ui/link/wProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The resources live in a static library: register them before first use.
static void InitResources() { Q_INIT_RESOURCE(zrk71); }

namespace zrk71 {

namespace {

constexpr int kClientWidth = 866;
constexpr int kClientHeight = 714;
constexpr int kToolbarHeight = 70;

struct ButtonDef {
    const char *name;
    const char *caption;
    const char *hint;
    const char *themeIcon;
    QStyle::StandardPixmap fallback;
};

const ButtonDef kButtons[] = {
    {"bbNowy", "&Nowy", "Utworzenie nowej konfiguracji", "document-new", QStyle::SP_FileIcon},
    {"bbOtworz", "&Otwórz", "Odczyt konfiguracji z pliku", "document-open",
     QStyle::SP_DialogOpenButton},
    {"bbZapisz", "&Zapisz", "Zapis konfiguracji do pliku", "document-save",
     QStyle::SP_DialogSaveButton},
    {"bbExport", "&Eksportuj", "Eksport listy do pliku", "document-export",
     QStyle::SP_FileDialogDetailedView},
    {"bbPrzeslij", "&Prześlij", "Zapis konfiguracji do urządzenia", "go-up", QStyle::SP_ArrowUp},
    {"bbOdbierz", "O&dbierz", "Odczyt konfiguracji z urządzenia", "go-down", QStyle::SP_ArrowDown},
    {"bbOption", "&Firmware", "Przełączanie trybu Parametry / Firmware", "system-software-update",
     QStyle::SP_BrowserReload},
    {"bbOprogramie", "&Info", "Informacja o programie i podłączonym urządzeniu", "help-about",
     QStyle::SP_MessageBoxInformation},
    {"bbZamknij", "Zam&knij", "Zamknięcie programu", "application-exit",
     QStyle::SP_DialogCloseButton},
};

QPixmap RenderLogo(int height) {
    QSvgRenderer renderer(QStringLiteral(":/zrk71/logo.svg"));
    const QSize natural = renderer.defaultSize();
    const int width = natural.height() > 0 ? natural.width() * height / natural.height() : height;
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

} // namespace

TfMain::TfMain(Prompter *prompter, QWidget *parent) : QWidget(parent) {
    InitResources();
    if (prompter == nullptr) {
        ownPrompter_ = std::make_unique<QtPrompter>(this);
        prompter_ = ownPrompter_.get();
    } else {
        prompter_ = prompter;
    }
    setObjectName(QStringLiteral("fMain"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);

    // The record as built with the window: every event empty, texts cleared,
    // every other field 0. The defaults arrive when the window is first shown.
    config_ = TerminalConfig{};

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolbar();
    layout->addWidget(panel1_);
    BuildPages();

    firmware_ = std::make_unique<FirmwareImage>();
    SetCaption(QString());
    ApplyMode();
    general_->radioButton1()->setChecked(true);
    ApplyMedium(0);
    ResetFirmwareFile();
    ShowFirmwareFile();
    general_->cbPort()->setCurrentIndex(0);
}

TfMain::~TfMain() = default;

void TfMain::BuildToolbar() {
    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFixedHeight(kToolbarHeight);
    auto *row = new QHBoxLayout(panel1_);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(2);
    for (const ButtonDef &def : kButtons) {
        auto *button = new QToolButton(panel1_);
        const QString name = QString::fromLatin1(def.name);
        button->setObjectName(name);
        button->setText(QString::fromUtf8(def.caption));
        button->setToolTip(QString::fromUtf8(def.hint));
        button->setStatusTip(QString::fromUtf8(def.hint));
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(def.themeIcon),
                                         style()->standardIcon(def.fallback)));
        button->setIconSize(QSize(28, 28));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(false);
        button->setFixedSize(76, 62);
        row->addWidget(button);
        buttons_.insert(name, button);
    }
    row->addStretch(1);
    logo_ = new QLabel(panel1_);
    logo_->setObjectName(QStringLiteral("Image1"));
    logo_->setPixmap(RenderLogo(58));
    row->addWidget(logo_);

    connect(buttons_["bbNowy"], &QToolButton::clicked, this, &TfMain::bbNowyClick);
    connect(buttons_["bbOtworz"], &QToolButton::clicked, this, &TfMain::bbOtworzClick);
    connect(buttons_["bbZapisz"], &QToolButton::clicked, this, &TfMain::bbZapiszClick);
    connect(buttons_["bbExport"], &QToolButton::clicked, this, &TfMain::bbExportClick);
    connect(buttons_["bbPrzeslij"], &QToolButton::clicked, this, &TfMain::bbPrzeslijClick);
    connect(buttons_["bbOdbierz"], &QToolButton::clicked, this, &TfMain::bbOdbierzClick);
    connect(buttons_["bbOption"], &QToolButton::clicked, this, &TfMain::bbOptionClick);
    connect(buttons_["bbOprogramie"], &QToolButton::clicked, this, &TfMain::bbOprogramieClick);
    connect(buttons_["bbZamknij"], &QToolButton::clicked, this, &TfMain::bbZamknijClick);
}

void TfMain::BuildPages() {
    auto *panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto *panel2Layout = new QVBoxLayout(panel2);
    panel2Layout->setContentsMargins(4, 0, 4, 4);
    static_cast<QVBoxLayout *>(layout())->addWidget(panel2, 1);

    pcMain_ = new QTabWidget(panel2);
    pcMain_->setObjectName(QStringLiteral("pcMain"));
    panel2Layout->addWidget(pcMain_);

    auto *tsKonfiguracja = new QWidget(pcMain_);
    tsKonfiguracja->setObjectName(QStringLiteral("tsKonfiguracja"));
    auto *konfLayout = new QVBoxLayout(tsKonfiguracja);
    konfLayout->setContentsMargins(4, 4, 4, 4);
    konfLayout->setSpacing(4);
    phoneBook_ = new PhoneBookPanel(config_, *prompter_, tsKonfiguracja);
    konfLayout->addWidget(phoneBook_, 0);

    pcParams_ = new QTabWidget(tsKonfiguracja);
    pcParams_->setObjectName(QStringLiteral("pcParams"));
    general_ = new GeneralSettingsTab(pcParams_);
    pcParams_->addTab(general_, QStringLiteral("Ustawienia główne"));
    tsWyjscia_ = new QWidget(pcParams_);
    tsWyjscia_->setObjectName(QStringLiteral("tsWyjscia"));
    pcParams_->addTab(tsWyjscia_, QStringLiteral("OUT/IN"));
    tsAlarmy_ = new QWidget(pcParams_);
    tsAlarmy_->setObjectName(QStringLiteral("tsAlarmy"));
    pcParams_->addTab(tsAlarmy_, QStringLiteral("Alarmy"));
    konfLayout->addWidget(pcParams_, 1);
    pcMain_->addTab(tsKonfiguracja, QStringLiteral("Konfiguracja"));

    tsZdarzenia_ = new QWidget(pcMain_);
    tsZdarzenia_->setObjectName(QStringLiteral("tsZdarzenia"));
    auto *zdarzeniaLayout = new QVBoxLayout(tsZdarzenia_);
    zdarzeniaLayout->setContentsMargins(0, 0, 0, 0);
    eventTab_ = new EventTab(config_, *prompter_, tsZdarzenia_);
    zdarzeniaLayout->addWidget(eventTab_);
    pcMain_->addTab(tsZdarzenia_, QStringLiteral("Zdarzenia"));
    connect(pcMain_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1) {
            eventTab_->PageOpened();
        }
    });
    connect(phoneBook_, &PhoneBookPanel::pickListsStale, this, &TfMain::FillPickLists);
    connect(eventTab_, &EventTab::pickListsStale, this, &TfMain::FillPickLists);

    connect(general_, &GeneralSettingsTab::mediumChanged, this, &TfMain::ApplyMedium);
    BuildFirmwarePanel(panel2);
}

void TfMain::BuildFirmwarePanel(QWidget *panel2) {
    firmwarePanel_ = new QWidget(panel2);
    firmwarePanel_->setObjectName(QStringLiteral("pFirmware"));
    auto *grid = new QGridLayout(firmwarePanel_);
    grid->setContentsMargins(40, 40, 40, 40);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    auto *label7 = new QLabel(QStringLiteral("UWAGA !!! Wymiana firmware"), firmwarePanel_);
    label7->setObjectName(QStringLiteral("Label7"));
    QFont warning = label7->font();
    warning.setBold(true);
    warning.setPixelSize(20);
    label7->setFont(warning);
    label7->setStyleSheet(QStringLiteral("color: red;"));
    grid->addWidget(label7, 0, 0, 1, 2);
    const char *rows[][2] = {{"Label8", "Plik:"},
                             {"Label9", "Rozmiar:"},
                             {"Label10", "Zmodyfikowany:"},
                             {"Label11", "Wersja:"},
                             {"Label12", "Przeznaczony:"}};
    const char *values[] = {"stFileName", "stFileSize", "stFileDate", "stFileVers", "stFileDest"};
    for (int i = 0; i < 5; ++i) {
        auto *caption = new QLabel(QString::fromUtf8(rows[i][1]), firmwarePanel_);
        caption->setObjectName(QString::fromLatin1(rows[i][0]));
        auto *value = new QLabel(firmwarePanel_);
        value->setObjectName(QString::fromLatin1(values[i]));
        grid->addWidget(caption, i + 1, 0, Qt::AlignRight);
        grid->addWidget(value, i + 1, 1);
        firmwareLabels_.insert(value->objectName(), value);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    static_cast<QVBoxLayout *>(panel2->layout())->addWidget(firmwarePanel_);
}

void TfMain::SetCaption(const QString &file) {
    const QString title = QString::fromLatin1(kAppTitle);
    setWindowTitle(file.isEmpty() ? title
                                  : title + QStringLiteral(" [") + QFileInfo(file).fileName() +
                                        QStringLiteral("]"));
}

void TfMain::ShowFirstPages() {
    pcMain_->setCurrentIndex(0);
    pcParams_->setCurrentIndex(0);
}

void TfMain::ApplyMedium(int medium) {
    // Firmware mode is reached only with the cable programmer.
    buttons_["bbOption"]->setEnabled(medium == 0);
}

QString TfMain::ProgramFolder() const { return QCoreApplication::applicationDirPath(); }

void TfMain::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    StartNewConfiguration();
    phoneBook_->UnselectGrids();
    eventTab_->UnselectGrid();
    pcMain_->setFocus();
}

void TfMain::closeEvent(QCloseEvent *event) {
    if (closingByCommand_ || SaveChangesPrompt()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TfMain::StartNewConfiguration() {
    ResetImage(savedImage_);
    SetImageDefaults(savedImage_);
    ShowConfiguration();
}

void TfMain::ShowConfiguration() {
    UnpackImage(savedImage_, config_);
    phoneBook_->PrintPhonesAndSMS();
    general_->ShowGeneralSettings(config_, pcParams_);
    FillPickLists();
    eventTab_->Refresh();
}

void TfMain::FillPickLists() { eventTab_->FillPickLists(BuildPickLists(config_)); }

void TfMain::GatherSettings() { general_->Gather(config_); }

bool TfMain::IsModified() {
    ParameterImage packed{};
    PackImage(config_, packed);
    return ImagesDiffer(packed, savedImage_);
}

bool TfMain::SaveChangesPrompt() {
    GatherSettings();
    if (!IsModified()) {
        return true;
    }
    if (ShowNumberedMessage(*prompter_, msg::kSaveChanges) != Answer::Yes) {
        return true;
    }
    if (!CheckGeneralSettings() || !ConfirmEventsAssigned()) {
        return false;
    }
    const QString previous = fileName_;
    if (!ChooseSaveFile()) {
        return false;
    }
    ParameterImage packed{};
    PackImage(config_, packed);
    if (!WriteConfigFile(packed)) {
        fileName_ = previous;
        return false;
    }
    return true;
}

bool TfMain::CheckGeneralSettings() {
    if (!IsSmsCentreValid(general_->SmsCentreText().toStdString())) {
        ShowNumberedMessage(*prompter_, msg::kInvalidSmsCentre);
        general_->meCSMS()->setFocus();
        return false;
    }
    if (!IsCodeValid(general_->PinText().toStdString())) {
        ShowNumberedMessage(*prompter_, msg::kInvalidPin);
        general_->meCodePIN()->setFocus();
        return false;
    }
    if (!IsCodeValid(general_->IoCodeText().toStdString())) {
        ShowNumberedMessage(*prompter_, msg::kInvalidIoCode);
        general_->meCodeIO()->setFocus();
        return false;
    }
    return true;
}

bool TfMain::ConfirmEventsAssigned() {
    if (config_.AnyEventAssigned()) {
        return true;
    }
    return ShowNumberedMessage(*prompter_, msg::kNoEventAssigned) != Answer::No;
}

bool TfMain::ConfirmSend() {
    return ShowNumberedMessage(*prompter_, msg::kConfirmSend) != Answer::No;
}

bool TfMain::ChooseSaveFile() {
    FileDialogSpec request;
    request.folder = ProgramFolder();
    request.proposedName = fileName_;
    request.filter = QStringLiteral("Pliki z danymi *.zrk (*.zrk)");
    request.defaultSuffix = QStringLiteral("zrk");
    const QString chosen = prompter_->SaveFile(request);
    if (chosen.isEmpty()) {
        return false;
    }
    fileName_ = chosen;
    return true;
}

bool TfMain::WriteConfigFile(const ParameterImage &image) {
    const FileResult result =
        zrk71::WriteConfigFile(QFile::encodeName(fileName_).toStdString(), image);
    if (!result.ok()) {
        ShowErrorBox(*prompter_, QStringLiteral("Nie można zapisać pliku %1:\n%2")
                                     .arg(QDir::toNativeSeparators(fileName_),
                                          QString::fromStdString(result.reason)));
        return false;
    }
    savedImage_ = image;
    SetCaption(fileName_);
    return true;
}

bool TfMain::ChooseOpenFile() {
    FileDialogSpec request;
    request.folder = ProgramFolder();
    request.filter = QStringLiteral("Pliki z danymi *.zrk (*.zrk)");
    request.defaultSuffix = QStringLiteral("zrk");
    const QString chosen = prompter_->OpenFile(request);
    if (chosen.isEmpty()) {
        return false;
    }
    const QString previous = fileName_;
    fileName_ = chosen;
    ParameterImage loaded = savedImage_;
    const FileResult result =
        zrk71::ReadConfigFile(QFile::encodeName(fileName_).toStdString(), loaded);
    switch (result.status) {
    case FileStatus::Ok:
        savedImage_ = loaded;
        SetCaption(fileName_);
        return true;
    case FileStatus::NotForDevice:
        // The refused path stays the current file name; the caption keeps the
        // previous file.
        ShowNumberedMessage(*prompter_, msg::kFileNotForZrk71);
        return false;
    case FileStatus::IoError:
        fileName_ = previous;
        ShowErrorBox(*prompter_, QStringLiteral("Nie można odczytać pliku %1:\n%2")
                                     .arg(QDir::toNativeSeparators(chosen),
                                          QString::fromStdString(result.reason)));
        return false;
    }
    return false;
}

bool TfMain::ReadConfigFile(ParameterImage &target) {
    if (fileName_.isEmpty()) {
        return false;
    }
    const FileResult result =
        zrk71::ReadConfigFile(QFile::encodeName(fileName_).toStdString(), target);
    if (result.status == FileStatus::NotForDevice) {
        ShowNumberedMessage(*prompter_, msg::kFileNotForZrk71);
    } else if (result.status == FileStatus::IoError) {
        ShowErrorBox(*prompter_, QStringLiteral("Nie można odczytać pliku %1:\n%2")
                                     .arg(QDir::toNativeSeparators(fileName_),
                                          QString::fromStdString(result.reason)));
    }
    return result.ok();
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
    if (mode_ != 0) {
        if (ChooseFirmwareFile() == 1) {
            ShowFirmwareFile();
        }
        return;
    }
    if (SaveChangesPrompt() && ChooseOpenFile()) {
        ShowFirstPages();
        ShowConfiguration();
        SetCaption(fileName_);
    }
}

void TfMain::bbZapiszClick() {
    if (!CheckGeneralSettings() || !ConfirmEventsAssigned()) {
        return;
    }
    const QString previous = fileName_;
    if (!ChooseSaveFile()) {
        return;
    }
    GatherSettings();
    // Pack into a scratch image: savedImage changes only once the file is written.
    ParameterImage packed{};
    PackImage(config_, packed);
    if (!WriteConfigFile(packed)) {
        fileName_ = previous;
    }
}

void TfMain::bbExportClick() { RunListExport(config_, *prompter_, fileName_); }

int TfMain::PortNumber() const { return general_->PortNumber(); }

bool TfMain::CableMedium() const { return general_->Medium() == 0; }

void TfMain::bbPrzeslijClick() {
    if (mode_ != 0) {
        panel1_->setEnabled(false);
        const int ok = UpdateFirmware();
        panel1_->setEnabled(true);
        if (ok == 1) {
            ShowNumberedMessage(*prompter_, msg::kFirmwareDone);
        }
        return;
    }
    if (!CheckGeneralSettings() || !ConfirmEventsAssigned() || !ConfirmSend()) {
        return;
    }
    GatherSettings();
    // A send that does not succeed leaves savedImage as it was before the
    // command, so that the unsaved-changes question still sees the edits.
    const ParameterImage before = savedImage_;
    PackImage(config_, savedImage_);
    panel1_->setEnabled(false);
    int ok = 0;
    if (CableMedium()) {
        ok = SendByCable();
        if (ok == 1) {
            ShowNumberedMessage(*prompter_, msg::kWriteDone);
        }
    }
    // The GSM medium's window takes the cable's place here.
    panel1_->setEnabled(true);
    if (ok != 1) {
        savedImage_ = before;
    }
}

void TfMain::bbOdbierzClick() {
    if (mode_ != 0 || !SaveChangesPrompt()) {
        return;
    }
    panel1_->setEnabled(false);
    int received = 0;
    if (CableMedium()) {
        received = ReceiveByCable();
        if (received == 1) {
            ShowNumberedMessage(*prompter_, msg::kReadDone);
        }
    }
    panel1_->setEnabled(true);
    if (received == 1) {
        ShowFirstPages();
        ShowConfiguration();
        SetCaption(QString());
    }
}

int TfMain::SendByCable() {
    TfProgress progress(*prompter_, this);
    return zrk71::SendByCable(portFactory_, PortNumber(), savedImage_, progress);
}

int TfMain::ReceiveByCable() {
    TfProgress progress(*prompter_, this);
    return zrk71::ReceiveByCable(portFactory_, PortNumber(), savedImage_, progress);
}

void TfMain::QueryDevice() { deviceInfo_ = zrk71::QueryDevice(portFactory_, PortNumber()); }

void TfMain::bbOprogramieClick() {
    QueryDevice();
    TfInfo info(this);
    info.hardware = QString::fromLatin1(deviceInfo_.hardware.c_str());
    info.firmware = QString::fromLatin1(deviceInfo_.firmware.c_str());
    info.bootLoader = QString::fromLatin1(deviceInfo_.bootLoader.c_str());
    if (onInfoShown) {
        QMetaObject::invokeMethod(
            &info, [this, &info] { onInfoShown(&info); }, Qt::QueuedConnection);
    }
    info.exec();
}

void TfMain::bbOptionClick() {
    if (mode_ == 0) {
        MessageBoxSpec request;
        request.caption = QStringLiteral("Uwaga !!!");
        request.text = QStringLiteral("Czy na pewno chcesz wymienić firmware w urządzeniu ?");
        request.icon = QMessageBox::Warning;
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        request.defaultButton = QMessageBox::No;
        if (prompter_->Show(request) != QMessageBox::Yes) {
            return;
        }
        mode_ = 1;
        ApplyMode();
        ResetFirmwareFile();
        ShowFirmwareFile();
        SetCaption(QString());
        return;
    }
    mode_ = 0;
    ApplyMode();
    SetCaption(fileName_);
}

void TfMain::ApplyMode() {
    const bool parameters = mode_ == 0;
    QToolButton *option = buttons_["bbOption"];
    option->setText(parameters ? QStringLiteral("&Firmware") : QStringLiteral("&Parametry"));
    option->setIcon(style()->standardIcon(parameters ? QStyle::SP_BrowserReload
                                                     : QStyle::SP_FileDialogContentsView));
    for (const char *name : {"bbNowy", "bbZapisz", "bbOdbierz", "bbPrzeslij", "bbExport"}) {
        buttons_[QString::fromLatin1(name)]->setEnabled(parameters);
    }
    buttons_["bbPrzeslij"]->setToolTip(parameters
                                           ? QStringLiteral("Zapis konfiguracji do urządzenia")
                                           : QStringLiteral("Zapis firmware do urządzenia"));
    pcMain_->setVisible(parameters);
    firmwarePanel_->setVisible(!parameters);
}

void TfMain::ResetFirmwareFile() { firmwareFile_.Reset(); }

void TfMain::ShowFirmwareFile() {
    const FirmwareFileInfo &f = firmwareFile_;
    firmwareLabels_["stFileName"]->setText(
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(f.name))).fileName());
    firmwareLabels_["stFileSize"]->setText(QString::number(f.size) + QStringLiteral(" bajtów"));
    firmwareLabels_["stFileDate"]->setText(QString::fromStdString(f.date));
    firmwareLabels_["stFileVers"]->setText(QString::fromLatin1(f.version.c_str()));
    QLabel *dest = firmwareLabels_["stFileDest"];
    dest->setText(f.destinationIsError ? QString::fromStdString(f.destination)
                                       : QString::fromLatin1(f.destination.c_str()));
    dest->setStyleSheet(f.destinationIsError ? QStringLiteral("color: red;")
                                             : QStringLiteral("color: black;"));
}

int TfMain::ChooseFirmwareFile() {
    FileDialogSpec request;
    request.folder = ProgramFolder();
    request.filter = QStringLiteral("Pliki binarne *.bin (*.bin)");
    request.defaultSuffix = QStringLiteral("bin");
    const QString chosen = prompter_->OpenFile(request);
    if (chosen.isEmpty()) {
        ShowFirmwareFile();
        return 0;
    }
    firmwareFile_.name = QFile::encodeName(chosen).toStdString();
    if (LoadFirmwareFile() == 1) {
        buttons_["bbPrzeslij"]->setEnabled(true);
        ShowFirmwareFile();
        return 1;
    }
    ShowFirmwareFile();
    return 0;
}

int TfMain::LoadFirmwareFile() { return zrk71::LoadFirmwareFile(firmwareFile_, *firmware_); }

int TfMain::UpdateFirmware() {
    TfProgress progress(*prompter_, this);
    return zrk71::UpdateFirmware(portFactory_, PortNumber(), *firmware_, progress);
}

void TfMain::bbZamknijClick() {
    if (SaveChangesPrompt()) {
        closingByCommand_ = true;
        close();
        QCoreApplication::quit();
    }
}

} // namespace zrk71
