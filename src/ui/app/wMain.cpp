/*
 * Keeps two forms of the configuration: config_, the record the pages edit, and savedImage_, the
 * packed image last opened, written, sent or received. The record counts as modified whenever its
 * packed form differs from savedImage_. Commands that would drop the shown record first pass
 * SaveChangesPrompt, and an arriving image is unpacked into config_ before the pages show it
 * again. Transfers run inside RunTransfer, whose busy_ flag makes closing, printing and the undo
 * guard refuse until the transfer returns. The undo steps are cleared whenever a new configuration
 * is shown.
 */
#include "ui/app/wMain.h"

#include "ui/app/ConfigFileDialogs.h"
#include "ui/app/ExportCommand.h"
#include "ui/app/ImportCommand.h"
#include "ui/app/LanguageButton.h"
#include "ui/app/ReportPreview.h"
#include "ui/common/InPlace.h"
#include "ui/common/Prompter.h"
#include "ui/common/Translate.h"
#include "ui/editor/GeneralSettingsTab.h"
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

// The resources live in a static library: register them before first use.
static void InitResources() { Q_INIT_RESOURCE(zrk71); }

namespace zrk71 {

// ownPrompter_ is declared before prompter_, so it already exists when prompter_'s initializer
// reads ownPrompter_.get(); with a prompter given, ownPrompter_ stays empty.
TfMain::TfMain(Prompter *prompter, QWidget *parent)
    : QWidget(parent), ownPrompter_(prompter ? nullptr : std::make_unique<QtPrompter>(this)),
      prompter_(prompter ? prompter : ownPrompter_.get()) {
    InitResources();
    // The wrap must come before BuildMainPages, which receives *prompter_, so that the pages'
    // boxes also pass through the translating prompter.
    if (EnglishChosen()) {
        translatingPrompter_ = std::make_unique<TranslatingPrompter>(*prompter_);
        prompter_ = translatingPrompter_.get();
    }
    setObjectName(QStringLiteral("fMain"));
    parts_ = BuildMainPages(this, pages_, *prompter_, folders_, QString::fromLatin1(kAppTitle));
    // The buttons take no focus: an editor may still hold what was typed.
    parts_.toolbar->Bind(this, [this] { return pages_.CommitEditors(); },
                         {{"bbNowy", &TfMain::bbNowyClick},
                          {"bbOtworz", &TfMain::bbOtworzClick},
                          {"bbZapisz", &TfMain::bbZapiszClick},
                          {"bbExport", &TfMain::bbExportClick},
                          {"bbImport", &TfMain::bbImportClick},
                          {"bbPrzeslij", &TfMain::bbPrzeslijClick},
                          {"bbOdbierz", &TfMain::bbOdbierzClick},
                          {"bbOption", &TfMain::bbOptionClick},
                          {"bbOprogramie", &TfMain::bbOprogramieClick},
                          {"bbZamknij", &TfMain::bbZamknijClick}});
    // The module directory stays where the program was started, whatever
    // folder a file dialog visits later.
    modulesFolder_ = QDir::currentPath();
    // The guard allows a step only in parameters mode, with no transfer running, and after an open
    // editor has committed; after each step the pages show the record again.
    undo_ = new RecordUndo(
        this, config_,
        [this] { return mode_ == WindowMode::Parameters && !busy_ && pages_.CommitEditors(); },
        [this] { ShowRecord(); });
    pages_.KeepStepsIn(*undo_, parts_.pcMain);
    parts_.pcMain->setCornerWidget(MakeLanguageButton(parts_.pcMain, *prompter_),
                                   Qt::TopRightCorner);
    // An empty file name gives the bare title.
    SetCaption(QString());
    ShowMode(parts_, mode_);
    auto *print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(print, &QShortcut::activated, this, &TfMain::PrintReport);
}

TfMain::~TfMain() {
    // The pages go first, while the page list, its record notifier and the
    // undo steps they report to still exist: an editor left open commits as
    // it closes, and that change must find them.
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
}

// captionFile_ is kept apart from fileName_ because the report names the file the caption shows;
// for a.cfg in any folder the title becomes the title followed by "[a.cfg]".
void TfMain::SetCaption(const QString &file) {
    captionFile_ = file;
    const QString title = QString::fromLatin1(kAppTitle);
    const QString name = QFileInfo(file).fileName();
    setWindowTitle(file.isEmpty() ? title : QStringLiteral("%1 [%2]").arg(title, name));
}

// The undo steps are cleared last, so undo cannot go back to the configuration that was shown
// before.
void TfMain::ShowArrived(const QString &caption) {
    ShowFirstPages(parts_);
    ShowConfiguration();
    SetCaption(caption);
    undo_->Clear();
}

// The defaults load only on the first show; a window hidden and shown again keeps its record.
void TfMain::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    StartNewConfiguration();
    pages_.ClearSelection();
    parts_.pcMain->setFocus();
}

// bbZamknijClick sets closingByCommand_ after it has already asked about saving, so a close it
// starts is not asked a second time.
void TfMain::closeEvent(QCloseEvent *event) {
    // While a transfer runs its own Cancel is the way out.
    const bool may =
        !busy_ && (closingByCommand_ || (pages_.CommitEditors() && SaveChangesPrompt()));
    event->setAccepted(may);
}

// Because the record is unpacked from the fresh savedImage_, a new configuration starts
// unmodified.
void TfMain::StartNewConfiguration() {
    ResetImage(savedImage_);
    SetImageDefaults(savedImage_);
    ShowConfiguration();
    pages_.NewConfigurationShown();
    undo_->Clear();
}

void TfMain::ChangeRecord(const QString &caption,
                          const std::function<void(TerminalConfig &)> &change) {
    undo_->Keep(caption, nullptr, change);
    ShowRecord();
}

void TfMain::ShowRecord() {
    pages_.ShowRecord();
    FillPickLists();
}

void TfMain::ShowConfiguration() {
    UnpackImage(savedImage_, config_);
    ShowRecord();
}

// The record is packed again on every call, so a field that was changed and then changed back
// counts as unmodified.
bool TfMain::IsModified() {
    ParameterImage packed{};
    PackImage(config_, packed);
    return ImagesDiffer(packed, savedImage_);
}

// Any answer other than Yes continues without saving. Returns false only when the chosen save
// fails, which stops the calling command.
bool TfMain::SaveChangesPrompt() {
    GatherSettings();
    if (!IsModified() || ShowNumberedMessage(*prompter_, msg::kSaveChanges) != Answer::Yes) {
        return true;
    }
    return SaveConfiguration();
}

// The undo steps are marked clean and the caption changes only after the checks and the write have
// both succeeded.
bool TfMain::SaveConfiguration() {
    if (!CheckBeforeWriting() ||
        !SaveConfig(*prompter_, folders_, fileName_, config_, savedImage_)) {
        return false;
    }
    undo_->SetClean();
    SetCaption(fileName_);
    return true;
}

// fileName_ is cleared first, so the caption and a later save name no file.
void TfMain::bbNowyClick() {
    if (!SaveChangesPrompt()) {
        return;
    }
    fileName_.clear();
    SetCaption(QString());
    StartNewConfiguration();
    ShowFirstPages(parts_);
}

// In firmware mode the same button picks a firmware file, and the send button is enabled only when
// that file has loaded.
void TfMain::bbOtworzClick() {
    if (mode_ == WindowMode::Firmware) {
        parts_.firmware->ChooseFile();
        button(QStringLiteral("bbPrzeslij"))->setEnabled(parts_.firmware->Loaded());
    } else if (SaveChangesPrompt() && OpenConfig(*prompter_, folders_, fileName_, savedImage_)) {
        ShowArrived(fileName_);
    }
}

void TfMain::bbExportClick() { RunListExport(config_, *prompter_, folders_, fileName_); }

void TfMain::bbImportClick() {
    // The preview starts from the record with every field as the pages show it.
    GatherSettings();
    if (const auto imported =
            RunListImport(config_, *prompter_, folders_, fileName_, this, onImportPreviewShown)) {
        ChangeRecord(QStringLiteral("Import listy"),
                     [&imported](TerminalConfig &config) { config = *imported; });
    }
}

// The path is made absolute before it is stored. fileName_ and the shown configuration stay
// unchanged when the read fails.
bool TfMain::OpenConfigFile(const QString &path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (ReadConfig(*prompter_, absolute, savedImage_) != FileStatus::Ok) {
        return false;
    }
    fileName_ = absolute;
    ShowArrived(fileName_);
    return true;
}

// The transfer runs to its end before this returns; busy_ is what closeEvent, PrintReport and the
// undo guard check meanwhile.
bool TfMain::RunTransfer(const std::function<bool()> &transfer) {
    parts_.toolbar->setEnabled(false);
    busy_ = true;
    const bool result = transfer();
    busy_ = false;
    parts_.toolbar->setEnabled(true);
    return result;
}

// In firmware mode the firmware goes to the port chosen on the general page, and the result is not
// used.
void TfMain::bbPrzeslijClick() {
    if (mode_ == WindowMode::Firmware) {
        RunTransfer([this] { return parts_.firmware->Update(portFactory_, Link().portNumber); });
        return;
    }
    // Only a No answer stops the send.
    if (!CheckBeforeWriting() || ShowNumberedMessage(*prompter_, msg::kConfirmSend) == Answer::No) {
        return;
    }
    // savedImage becomes the sent configuration only once it is in the terminal.
    ParameterImage packed{};
    PackImage(config_, packed);
    // On success, savedImage_ takes the packed image and the undo steps are marked clean, so the
    // record counts as unmodified.
    if (RunTransfer([&] { return SendImage(Link(), packed, *prompter_, this); })) {
        savedImage_ = packed;
        undo_->SetClean();
    }
}

// The image arrives into a local buffer, so a failed or partial receive leaves savedImage_ and the
// record as they were.
void TfMain::bbOdbierzClick() {
    if (mode_ != WindowMode::Parameters || !SaveChangesPrompt()) {
        return;
    }
    ParameterImage received{};
    if (!RunTransfer([&] { return ReceiveImage(Link(), received, *prompter_, this); })) {
        return;
    }
    savedImage_ = received;
    // An empty caption: the received configuration comes from the terminal, not from a file.
    ShowArrived(QString());
}

void TfMain::bbOprogramieClick() {
    TfInfo::ShowFor(QueryDevice(portFactory_, Link().portNumber), this, onInfoShown);
}

// Entering firmware mode needs the firmware page to accept it, while leaving is always allowed and
// restores the file name in the caption.
void TfMain::bbOptionClick() {
    const bool entering = mode_ == WindowMode::Parameters;
    if (entering && !parts_.firmware->Enter()) {
        return;
    }
    mode_ = entering ? WindowMode::Firmware : WindowMode::Parameters;
    SetCaption(entering ? QString() : fileName_);
    ShowMode(parts_, mode_);
}

// GatherSettings makes the report show every field as the pages show it.
void TfMain::PrintReport() {
    if (mode_ != WindowMode::Parameters || busy_ || !pages_.CommitEditors()) {
        return;
    }
    GatherSettings();
    ShowReportPreview(this, config_, captionFile_, onReportPreviewShown);
}

// closingByCommand_ is set before close() so that closeEvent accepts without a second prompt.
void TfMain::bbZamknijClick() {
    if (SaveChangesPrompt()) {
        closingByCommand_ = true;
        close();
        QCoreApplication::quit();
    }
}

} // namespace zrk71
