// The page "Ustawienia główne": SMS centre with operator presets, PIN, I/O
// access code, CLIP ring length, SIM card type, preferred network, and the
// program's own transfer settings (COM port, medium, GSM delay, the read-back
// check after a send).
#pragma once

#include "core/app/Medium.h"
#include "core/config/Class_zrk71_v100.h"
#include "ui/common/SettingsPage.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zrk71 {

class GeneralSettingsTab : public QWidget, public SettingsPage {
    Q_OBJECT
  public:
    explicit GeneralSettingsTab(const PageContext &context, QWidget *parent = nullptr);

    QWidget *PageWidget() override { return this; }
    // The focus goes to the tab widget that holds the page when the centre is
    // not an operator preset.
    void ShowRecord() override;
    void GatherRecord() override { Gather(config_); }
    QWidget *FieldControl(SettingsField field) override;

    // Controls -> record: PIN, I/O code, CLIP, SIM type, SMS centre, marker,
    // preferred network.
    void Gather(TerminalConfig &config) const;
    // Record -> controls; out-of-range network and SIM type are set to 0 in the
    // record first. focusTarget gets the focus when the centre is not a preset.
    void ShowGeneralSettings(TerminalConfig &config, QWidget *focusTarget);
    void SelectSmsCentre(int item);

    // The texts the save and send checks read.
    QString SmsCentreText() const; // without "+48"
    QString PinText() const;
    QString IoCodeText() const;

    // 1-16 for COM n; above 16 a USB adapter of the list, opened by its
    // device. The list shows the ports present when it is opened.
    int PortNumber() const;
    int GsmDelay() const; // tenths of a second, 10-30
    Medium TransferMedium() const;
    // Read the configuration back after a send and compare it; not stored,
    // off at every start.
    bool VerifyAfterSend() const;

    QLineEdit *meCSMS() const { return meCSMS_; }
    QLineEdit *meCodePIN() const { return meCodePIN_; }
    QLineEdit *meCodeIO() const { return meCodeIO_; }
    QComboBox *cbCSMS() const { return cbCSMS_; }
    QComboBox *cbSIM() const { return cbSIM_; }
    QComboBox *cbNetLog() const { return cbNetLog_; }
    QComboBox *cbCLIP() const { return cbCLIP_; }
    QComboBox *cbPort() const { return cbPort_; }
    QComboBox *cbGSMDelay() const { return cbGSMDelay_; }
    // The transfer medium: "RadioButton1" the cable, "RadioButton2" GSM.
    QRadioButton *cableMedium() const { return cableMedium_; }
    QRadioButton *gsmMedium() const { return gsmMedium_; }
    QCheckBox *cbOdczytKontrolny() const { return cbOdczytKontrolny_; }

  signals:
    void mediumChanged(Medium medium);

  private:
    void ApplyMedium();
    // A field of the record into the record as the user changed it.
    void StoreField(QWidget *field);
    // Fills the port list again from the ports present now.
    void ShowPortsPresent();

    TerminalConfig &config_;
    RecordNotifier &notifier_;
    QLineEdit *meCSMS_;
    QComboBox *cbCSMS_;
    QLineEdit *meCodeIO_;
    QComboBox *cbSIM_;
    QComboBox *cbNetLog_;
    QLineEdit *meCodePIN_;
    QComboBox *cbCLIP_;
    QComboBox *cbPort_;
    QRadioButton *cableMedium_;
    QRadioButton *gsmMedium_;
    QLabel *lblGSMDelay_;
    QComboBox *cbGSMDelay_;
    QCheckBox *cbOdczytKontrolny_;
};

// The operator presets of the SMS centre, in the order of cbCSMS.
inline constexpr const char *kSmsCentrePresets[4] = {"602951111", "601000310", "501200777",
                                                     "790998250"};

} // namespace zrk71
