// The GSM window: the module directory on the right, the PIN, the six step
// boxes and the Connect button that runs one GSM connection and exchange.
// Modal, on top, no close box; created by the main window for one GSM send or
// receive. It is the GSM run's user interface: its own message boxes go
// through the Prompter.
#pragma once

#include "core/config/ParameterImage.h"
#include "core/gsm/GsmTransfer.h"
#include "core/gsm/GsmUi.h"
#include "core/gsm/ModuleDirectory.h"
#include "core/link/PortSession.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zrk71 {

class Clock;
class Prompter;
class TransferSteps;

class TfGSM : public QDialog, public GsmUi {
    Q_OBJECT
  public:
    // steps: the history and the read-back check of the command the window
    // serves; ports and clock: what the run opens its port with and waits on;
    // modulesPath: the module directory's file.
    TfGSM(Prompter &prompter, TransferSteps &steps, PortFactory ports, Clock &clock,
          const QString &modulesPath, QWidget *parent = nullptr);
    ~TfGSM() override;

    // Set by the main window before the window is shown.
    GsmMode mode = GsmMode::Write; // write the image to the terminal, or read it
    int portNumber = 1;            // 1-16
    int authDelay = 30;            // tenths of a second before the authorisation, 10-30
    ParameterImage image{};
    // Mode 1: read the image back in the same call and compare it.
    bool verify = false;
    // The last run ended with a successful exchange (read by the main window);
    // with verify, and the terminal holding what was sent.
    bool succeeded = false;

    void FormShow();
    void FormClose();
    void LoadModules();
    void SaveModules();
    void ShowModule(int index);
    void ComboBox1Change();
    void BitBtn1Click(); // Połącz; during a run it only requests a cancel
    void BitBtn3Click(); // Dodaj
    void BitBtn4Click(); // Edytuj
    void BitBtn5Click(); // Usuń

    bool busy() const { return busy_; }
    const std::string &currentDescription() const { return currentDescription_; }
    const ModuleDirectory &directory() const { return directory_; }
    // Called with each edit dialog before it is shown modally (tests).
    std::function<void(QDialog *)> onEditShown;

    QCheckBox *stepBox(GsmStep step) const { return boxes_[static_cast<std::size_t>(step)]; }
    QLineEdit *maskEdit1() const { return maskEdit1_; }
    QComboBox *comboBox1() const { return comboBox1_; }
    QLabel *label(int n) const; // Label5, Label6, Label7
    QLabel *modulesNote() const { return modulesNote_; }
    QPushButton *bitBtn1() const { return bitBtn1_; }
    QPushButton *bitBtn2() const { return bitBtn2_; }
    QPushButton *bitBtn3() const { return bitBtn3_; }
    QPushButton *bitBtn4() const { return bitBtn4_; }
    QPushButton *bitBtn5() const { return bitBtn5_; }

    // GsmUi
    void SetStep(GsmStep step, StepState state) override;
    void SetStepCaption(GsmStep step, const std::string &caption) override;
    void SetButtons(GsmButtons buttons) override;
    void ShowMessage(GsmMessage message, const std::string &note) override;
    bool ConfirmCancel() override;
    bool TakeCancelRequest() override;
    void PumpEvents() override;
    bool WaitForEvents(std::uint32_t maxMs) override;
    void FocusPin() override;

    void done(int result) override;
    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    bool EditModule(std::string &description, std::string &code, std::string &phone);
    void ShowDirectoryNote();

    Prompter &prompter_;
    TransferSteps &steps_;
    PortFactory ports_;
    Clock &clock_;
    ModuleDirectory directory_;
    std::filesystem::path plannedBackup_; // the backup name the note gave
    bool shown_ = false;
    bool closed_ = false;
    bool busy_ = false;
    bool cancelRequested_ = false;
    std::string currentDescription_;
    std::string currentCode_;
    std::string currentPhone_;

    QLineEdit *maskEdit1_;
    QFrame *panel1_;
    std::array<QCheckBox *, kGsmStepCount> boxes_{};
    QGroupBox *groupBox2_;
    QComboBox *comboBox1_;
    QLabel *label5_;
    QLabel *label6_;
    QLabel *label7_;
    QLabel *modulesNote_;
    QPushButton *bitBtn1_;
    QPushButton *bitBtn2_;
    QPushButton *bitBtn3_;
    QPushButton *bitBtn4_;
    QPushButton *bitBtn5_;
};

} // namespace zrk71
