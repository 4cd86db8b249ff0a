/*
 * Drives a fixed-size, always-on-top progress window for one link operation. ShowProgress clears
 * any earlier cancel, centres the window and shows it, and SetProgress moves the bar. The cancel
 * button only sets CancelRequested. The link reads and clears that flag through TakeCancelRequest
 * and has to call PumpEvents so that the click can be delivered at all. Numbered questions go to
 * the shared Prompter, and CloseProgress hides the window.
 */
#include "ui/link/wProgress.h"

#include "ui/common/Prompter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace zrk71 {

// CustomizeWindowHint with only WindowTitleHint gives a title bar with no close, minimise or
// maximise buttons.
TfProgress::TfProgress(Prompter &prompter, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      prompter_(prompter) {
    setObjectName(QStringLiteral("fProgress"));
    setWindowTitle(QStringLiteral("Operacja w toku, proszę czekać..."));
    setFixedSize(354, 79);
    setModal(false);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setGeometry(8, 8, 337, 25);
    // The bar counts percent; QProgressBar leaves its value unchanged when setValue gets a number
    // outside 0 to 100.
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    cancelButton_ = new QPushButton(QStringLiteral("&Anuluj"), this);
    cancelButton_->setObjectName(QStringLiteral("Button1"));
    cancelButton_->setGeometry(136, 48, 75, 25);
    connect(cancelButton_, &QPushButton::clicked, this, &TfProgress::CancelClick);
}

void TfProgress::ResetProgress() {
    // Drops a cancel left over from an earlier operation, so that the new operation does not stop
    // at its first poll.
    CancelRequested = false;
    bar_->setValue(0);
}

void TfProgress::CancelClick() { CancelRequested = true; }

Answer TfProgress::Ask(int number) { return ShowNumberedMessage(prompter_, number); }

void TfProgress::ShowProgress() {
    ResetProgress();
    // primaryScreen is null when no screen is attached; the window is then shown wherever it
    // already stands.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
}

void TfProgress::SetProgress(int position) { bar_->setValue(position); }

void TfProgress::HideCancel() { cancelButton_->hide(); }

void TfProgress::CloseProgress() { hide(); }

void TfProgress::PumpEvents() { QCoreApplication::processEvents(); }

bool TfProgress::TakeCancelRequest() {
    // Reading and clearing happen in one step, so each click is reported once.
    const bool requested = CancelRequested;
    CancelRequested = false;
    return requested;
}

void TfProgress::closeEvent(QCloseEvent *event) {
    // No close box: the window goes when its transfer ends.
    event->ignore();
}

void TfProgress::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        return; // Escape would close a dialog
    }
    QDialog::keyPressEvent(event);
}

} // namespace zrk71
