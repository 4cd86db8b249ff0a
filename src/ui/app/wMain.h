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
#include "ui/app/Toolbar.h"
#include "ui/app/Transfer.h"
#include "ui/common/DialogFolder.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QDialog;
class QPrintPreviewDialog;
class QAction;
class QTabWidget;
class QToolButton;
class QUndoStack;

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

    // Toolbar commands. A click on a button first commits an open in-place
    // editor as leaving its cell does; an editor that stays open stops it.
    void bbNowyClick();
    void bbOtworzClick();
    void bbZapiszClick() { SaveConfiguration(); }
    void bbExportClick();
    // "Importuj": the phone book and the SMS texts from a sheet, after its preview.
    void bbImportClick();
    void bbPrzeslijClick();
    void bbOdbierzClick();
    void bbOptionClick();
    void bbOprogramieClick();
    void bbZamknijClick();
    // Ctrl+P: the print preview of the configuration's report, with what the
    // pages hold now.
    void PrintReport();

    // The one way to change the record as the user does: change runs as one
    // undoable step named caption ("Import listy"), then the pages show the
    // record. The pages reach the same steps through RecordNotifier::Change.
    // Undo and redo (Ctrl+Z / Ctrl+Y, "Cofnij" / "Ponów" in the grids' menus)
    // commit an open editor first and do nothing in firmware mode or while a
    // transfer runs; Nowy, Otwórz, Odbierz and a file from the command line
    // start with no steps.
    void ChangeRecord(const QString &caption, const std::function<void(TerminalConfig &)> &change);
    QUndoStack *undoStack() const { return undo_->stack(); }
    QAction *undoAction() const { return undo_->undoAction(); }
    QAction *redoAction() const { return undo_->redoAction(); }

    void StartNewConfiguration();
    void ShowConfiguration();
    void GatherSettings() { pages_.GatherRecord(); }
    void FillPickLists() { pages_.FillPickLists(); }
    bool IsModified();
    bool SaveChangesPrompt();
    // Gathers, checks the general settings (a refused field comes to the
    // front with the focus) and asks about events without entries.
    bool CheckBeforeWriting();
    // The save dialog and the file, for Zapisz and for Yes to the
    // unsaved-changes question; savedImage changes only when the file is written.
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
    // Called with the information window before it is shown modally (tests).
    std::function<void(QDialog *)> onInfoShown;
    // Called with the import's preview once it is shown (tests).
    std::function<void(QDialog *)> onImportPreviewShown;
    // Called with the report's print preview once it is shown (tests).
    std::function<void(QPrintPreviewDialog *)> onReportPreviewShown;

    // State, for tests.
    TerminalConfig &config() { return config_; }
    const ParameterImage &savedImage() const { return savedImage_; }
    ParameterImage &savedImage() { return savedImage_; }
    const QString &fileName() const { return fileName_; }
    WindowMode mode() const { return mode_; }
    QToolButton *button(const QString &name) const { return toolbar_->button(name); }
    QWidget *toolbar() const { return toolbar_; } // object name "Panel1"
    QTabWidget *pcMain() const { return parts_.pcMain; }
    QTabWidget *pcParams() const { return parts_.pcParams; }
    FirmwarePage *firmwarePage() const { return parts_.firmware; }
    template <class P> P *page() const { return pages_.Find<P>(); }

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void SetCaption(const QString &file);
    void ShowFirstPages();
    // An opened or received configuration: first pages, the record, the caption.
    void ShowArrived(const QString &caption);
    void ApplyMode();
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

    Toolbar *toolbar_ = nullptr;
    MainPages parts_;
    RecordUndo *undo_ = nullptr;

    PortFactory portFactory_;
    Clock *clock_ = nullptr;
    QString modulesFolder_;
};

} // namespace zrk71
