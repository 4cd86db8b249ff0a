// The main window: owns the configuration record, savedImage and the current
// file, keeps the list of settings pages and runs the toolbar commands with
// their checks. The pages show and edit the record; the firmware page holds
// the firmware mode.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/config/ParameterImage.h"
#include "ui/app/MainPages.h"
#include "ui/app/PageList.h"
#include "ui/app/RecordUndo.h"
#include "ui/app/Transfer.h"
#include "ui/common/DialogFolder.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QDialog;
class QPrintPreviewDialog;
class QTabWidget;
class QToolButton;

namespace zrk71 {

class Prompter;

inline constexpr char kAppTitle[] = "ZRK-71 v2.04";

class TfMain : public QWidget {
    Q_OBJECT
  public:
    // prompter: message boxes and file dialogs; nullptr uses Qt's own.
    explicit TfMain(Prompter *prompter = nullptr, QWidget *parent = nullptr);
    ~TfMain() override;

    // Opens a configuration file named outside the open dialog (the command
    // line) with the checks of Otwórz; a refused file is shown and the window
    // keeps what it shows.
    bool OpenConfigFile(const QString &path);

    // Toolbar commands; a click first commits an open in-place editor.
    void bbNowyClick();
    void bbOtworzClick();
    void bbZapiszClick() { SaveConfiguration(); }
    void bbExportClick();
    void bbImportClick();
    void bbPrzeslijClick();
    void bbOdbierzClick();
    void bbOptionClick();
    void bbOprogramieClick();
    void bbZamknijClick();
    void PrintReport(); // Ctrl+P: the report's print preview

    // The one way to change the record as the user does (the pages' way is
    // RecordNotifier::Change): one undoable step, then the pages show it.
    // Undo and redo do nothing in firmware mode or while a transfer runs.
    void ChangeRecord(const QString &caption, const std::function<void(TerminalConfig &)> &change);

    void StartNewConfiguration();
    void ShowConfiguration();
    void GatherSettings() { pages_.GatherRecord(); }
    void FillPickLists() { pages_.FillPickLists(); }
    bool IsModified();
    bool SaveChangesPrompt();
    bool CheckBeforeWriting() { return pages_.CheckBeforeWriting(*prompter_); }
    // savedImage changes only when the file is written.
    bool SaveConfiguration();

    // Where link commands get their serial port, and the clock the GSM window
    // waits on (the program's one real clock).
    void SetPortFactory(PortFactory factory) { portFactory_ = std::move(factory); }
    void SetClock(Clock &clock) { clock_ = &clock; }
    // The folder of modules.txt: the one the program was started in.
    void SetModulesFolder(const QString &folder) { modulesFolder_ = folder; }
    LinkSettings Link() const {
        return LinkFrom(*parts_.general, portFactory_, clock_, modulesFolder_);
    }
    // Called with the information window, the import's preview and the
    // report's print preview once shown (tests).
    std::function<void(QDialog *)> onInfoShown;
    std::function<void(QDialog *)> onImportPreviewShown;
    std::function<void(QPrintPreviewDialog *)> onReportPreviewShown;

    // State, for tests.
    TerminalConfig &config() { return config_; }
    const ParameterImage &savedImage() const { return savedImage_; }
    ParameterImage &savedImage() { return savedImage_; }
    const QString &fileName() const { return fileName_; }
    WindowMode mode() const { return mode_; }
    QToolButton *button(const QString &name) const { return parts_.toolbar->button(name); }
    QWidget *toolbar() const { return parts_.toolbar; } // object name "Panel1"
    QTabWidget *pcMain() const { return parts_.pcMain; }
    QTabWidget *pcParams() const { return parts_.pcParams; }
    FirmwarePage *firmwarePage() const { return parts_.firmware; }
    template <class P> P *page() const { return pages_.Find<P>(); }
    RecordUndo *undo() const { return undo_; }

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void SetCaption(const QString &file);
    // An opened or received configuration: first pages, the record, the caption.
    void ShowArrived(const QString &caption);
    // The pages show the record as it stands now.
    void ShowRecord();
    // Runs a transfer with the toolbar disabled and the window's closing refused.
    bool RunTransfer(const std::function<bool()> &transfer);

    std::unique_ptr<Prompter> ownPrompter_;
    std::unique_ptr<Prompter> translatingPrompter_; // in English, before every box
    Prompter *prompter_;
    // As built with the window: events empty, texts cleared, the rest 0; the
    // defaults arrive when the window is first shown.
    TerminalConfig config_{};
    ParameterImage savedImage_{};
    QString fileName_;
    QString captionFile_; // the file the caption names: the one whose configuration is shown
    WindowMode mode_ = WindowMode::Parameters;
    bool shown_ = false;
    bool busy_ = false;
    bool closingByCommand_ = false;
    PageList pages_{config_};
    DialogFolder folders_; // where the file dialogs start

    MainPages parts_;
    RecordUndo *undo_ = nullptr;

    PortFactory portFactory_;
    Clock *clock_ = nullptr;
    QString modulesFolder_;
};

} // namespace zrk71
