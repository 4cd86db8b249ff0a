// The progress window of the cable transfers and the firmware update, with its
// cancel button; it is also the link's user interface for one command:
// numbered messages go through the main window's Prompter.
#pragma once

#include "core/link/LinkUi.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace zrk71 {

class Prompter;

class TfProgress : public QDialog, public LinkUi {
    Q_OBJECT
  public:
    TfProgress(Prompter &prompter, QWidget *owner);

    void ResetProgress();
    void Button1Click();

    // LinkUi
    Answer Ask(int number) override;
    void ShowProgress() override;
    void SetProgress(int position) override;
    void HideCancel() override;
    void CloseProgress() override;
    void PumpEvents() override;
    bool TakeCancelRequest() override;

    bool CancelRequested = false;
    QProgressBar *progressBar1() const { return progressBar1_; }
    QPushButton *button1() const { return button1_; }

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    Prompter &prompter_;
    QProgressBar *progressBar1_;
    QPushButton *button1_;
};

} // namespace zrk71
