// The main window: owns the configuration record, savedImage and the current
// file, and runs the toolbar commands with their checks. Each editing page is a
// class of its own; this window only wires them to the commands.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/config/ParameterImage.h"
#include "core/link/DeviceQuery.h"
#include "core/link/FirmwareUpdate.h"
#include "core/link/PortSession.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QDialog;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace zrk71 {

class EventTab;
class GeneralSettingsTab;
class PhoneBookPanel;
class Prompter;

inline constexpr char kAppTitle[] = "ZRK-71 v2.04";

class TfMain : public QWidget {
    Q_OBJECT
  public:
    // prompter: message boxes and file dialogs; nullptr uses Qt's own.
    explicit TfMain(Prompter *prompter = nullptr, QWidget *parent = nullptr);
    ~TfMain() override;

    // Toolbar commands.
    void bbNowyClick();
    void bbOtworzClick();
    void bbZapiszClick();
    void bbExportClick();
    void bbPrzeslijClick();
    void bbOdbierzClick();
    void bbOptionClick();
    void bbOprogramieClick();
    void bbZamknijClick();

    void StartNewConfiguration();
    void ShowConfiguration();
    bool IsModified();
    bool SaveChangesPrompt();
    bool CheckGeneralSettings();
    bool ConfirmEventsAssigned();
    bool ConfirmSend();
    void GatherSettings();
    // Rebuilds the pick lists of numbers, users and SMS texts on the editing pages.
    void FillPickLists();

    // Firmware mode.
    void ApplyMode();
    void ResetFirmwareFile();
    void ShowFirmwareFile();
    int ChooseFirmwareFile();
    int LoadFirmwareFile();
    int UpdateFirmware();

    // The cable link.
    int SendByCable();
    int ReceiveByCable();
    void QueryDevice();
    // Where link commands get their serial port; the real RS232 by default.
    void SetPortFactory(PortFactory factory) { portFactory_ = std::move(factory); }
    int PortNumber() const;
    bool CableMedium() const;
    const DeviceInfo &deviceInfo() const { return deviceInfo_; }
    const FirmwareFileInfo &firmwareFile() const { return firmwareFile_; }
    QWidget *firmwarePanel() const { return firmwarePanel_; }
    QLabel *firmwareLabel(const QString &name) const { return firmwareLabels_.value(name); }
    // Called with the information window before it is shown modally (tests).
    std::function<void(QDialog *)> onInfoShown;

    // Configuration files.
    bool ChooseSaveFile();
    bool WriteConfigFile(const ParameterImage &image);
    bool ChooseOpenFile();
    bool ReadConfigFile(ParameterImage &target);

    // State, for the pages and for tests.
    TerminalConfig &config() { return config_; }
    const ParameterImage &savedImage() const { return savedImage_; }
    ParameterImage &savedImage() { return savedImage_; }
    const QString &fileName() const { return fileName_; }
    Prompter &prompter() { return *prompter_; }
    int mode() const { return mode_; }
    QToolButton *button(const QString &name) const { return buttons_.value(name); }
    QWidget *panel1() const { return panel1_; }
    QTabWidget *pcMain() const { return pcMain_; }
    QTabWidget *pcParams() const { return pcParams_; }
    GeneralSettingsTab *generalTab() const { return general_; }
    PhoneBookPanel *phoneBook() const { return phoneBook_; }
    EventTab *eventTab() const { return eventTab_; }

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void BuildToolbar();
    void BuildPages();
    void SetCaption(const QString &file);
    void ShowFirstPages();
    void ApplyMedium(int medium);
    void BuildFirmwarePanel(QWidget *panel2);
    QString ProgramFolder() const;

    std::unique_ptr<Prompter> ownPrompter_;
    Prompter *prompter_;
    TerminalConfig config_;
    ParameterImage savedImage_{};
    QString fileName_;
    int mode_ = 0;
    bool shown_ = false;
    bool closingByCommand_ = false;

    QWidget *panel1_ = nullptr;
    QHash<QString, QToolButton *> buttons_;
    QLabel *logo_ = nullptr;
    QTabWidget *pcMain_ = nullptr;
    QTabWidget *pcParams_ = nullptr;
    PhoneBookPanel *phoneBook_ = nullptr;
    GeneralSettingsTab *general_ = nullptr;
    EventTab *eventTab_ = nullptr;
    QWidget *tsZdarzenia_ = nullptr;
    QWidget *tsWyjscia_ = nullptr;
    QWidget *tsAlarmy_ = nullptr;

    PortFactory portFactory_;
    DeviceInfo deviceInfo_;
    FirmwareFileInfo firmwareFile_;
    std::unique_ptr<FirmwareImage> firmware_;
    QWidget *firmwarePanel_ = nullptr;
    QHash<QString, QLabel *> firmwareLabels_;
};

} // namespace zrk71
