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
    void CancelClick();

    // LinkUi
    Answer Ask(int number) override;
    void ShowProgress() override;
    void SetProgress(int position) override;
    void HideCancel() override;
    void CloseProgress() override;
    void PumpEvents() override;
    bool TakeCancelRequest() override;

    bool CancelRequested = false;
    QPushButton *cancelButton() const { return cancelButton_; }

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    Prompter &prompter_;
    QProgressBar *bar_;
    QPushButton *cancelButton_;
};

} // namespace zrk71
