// The GSM window: the PIN, the six step boxes, the module panel on the right
// and the Connect button that runs one GSM connection and exchange with the
// chosen module, or, for a send with several modules selected, one call to
// each of them in list order with a line naming the module called and a
// table of the results. Modal, on top, no close box; created by the main
// window for one GSM send or receive. It is the GSM run's user interface: it
// shows the run's phases by its buttons, and its own message boxes go through
// the Prompter.
#pragma once

#include "core/config/ParameterImage.h"
#include "core/gsm/Class_module.h"
#include "core/gsm/GsmTransfer.h"
#include "core/gsm/GsmUi.h"
#include "core/link/PortSession.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zrk71 {

class BatchResults;
class Clock;
class ModulePicker;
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
    // Write mode: read the image back in the same call and compare it.
    bool verify = false;
    // The last run ended with a successful exchange (read by the main window);
    // with verify, and the terminal holding what was sent. After a send to
    // several modules: every one of them succeeded.
    bool succeeded = false;

    ModulePicker *picker() const { return picker_; }
    QCheckBox *stepBox(GsmStep step) const { return stepBoxes_[static_cast<std::size_t>(step)]; }
    QPushButton *connectButton() const { return connectButton_; }
    QPushButton *closeButton() const { return closeButton_; }
    // The module being called during a send to several (hidden otherwise).
    QLabel *moduleLine() const { return moduleLine_; }
    // The results of the last send to several modules (hidden before one).
    BatchResults *batchResults() const { return batchResults_; }

    // GsmUi
    void SetStep(GsmStep step, StepState state) override;
    void SetStepCaption(GsmStep step, const std::string &caption) override;
    void SetPhase(GsmPhase phase) override;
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
    // The first show: the modules loaded, the caption of the mode.
    void FirstShow();
    // Outside a run, Connect needs a chosen module.
    void EnableConnect();
    // Connect runs one call, or one to each selected module; during a run it
    // only requests a cancel.
    void ConnectClick();
    void RunOne();
    void RunBatch(std::vector<Module_v100::Module> modules);

    class BatchWatch;

    Prompter &prompter_;
    TransferSteps &steps_;
    PortFactory ports_;
    Clock &clock_;
    bool shown_ = false;
    bool closed_ = false;
    bool running_ = false;
    bool cancelRequested_ = false;

    QLabel *moduleLine_;
    QLineEdit *pinEdit_;
    QFrame *stepPanel_;
    std::array<QCheckBox *, kGsmStepCount> stepBoxes_{};
    ModulePicker *picker_;
    QPushButton *connectButton_;
    QPushButton *closeButton_;
    BatchResults *batchResults_;
};

} // namespace zrk71
