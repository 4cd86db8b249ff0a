#include "ui/app/Transfer.h"

#include "core/link/CableTransfer.h"
#include "ui/common/Prompter.h"
#include "ui/gsm/wGSM.h"
#include "ui/link/wProgress.h"

namespace zrk71 {

namespace {

// A cable transfer with the progress window; its success notice on success.
template <class Run> int OverCable(Prompter &prompter, QWidget *owner, int doneMessage, Run run) {
    TfProgress progress(prompter, owner);
    if (run(progress) != 1) {
        return 0;
    }
    ShowNumberedMessage(prompter, doneMessage);
    return 1;
}

// The GSM window for one command, shown modally: it runs as often as the
// user presses "Połącz" and shows its own results. 1 when its last run
// succeeded; only then is image replaced by the window's (the same bytes after
// a send, the terminal's after a receive).
int OverGsm(const LinkSettings &link, int mode, ParameterImage &image, Prompter &prompter,
            QWidget *owner) {
    if (link.clock == nullptr) {
        ShowNumberedMessage(prompter, msg::kPortUnavailable);
        return 0;
    }
    TfGSM window(prompter, link.ports, *link.clock, link.modulesPath, owner);
    window.mode = mode;
    window.portNumber = link.portNumber;
    window.authDelay = link.gsmDelay;
    window.image = image;
    window.exec();
    if (!window.succeeded) {
        return 0;
    }
    image = window.image;
    return 1;
}

} // namespace

int SendImage(const LinkSettings &link, const ParameterImage &image, Prompter &prompter,
              QWidget *owner) {
    switch (link.medium) {
    case Medium::Cable:
        return OverCable(prompter, owner, msg::kWriteDone, [&](LinkUi &ui) {
            return SendByCable(link.ports, link.portNumber, image, ui);
        });
    case Medium::Gsm: {
        ParameterImage sent = image;
        return OverGsm(link, 1, sent, prompter, owner);
    }
    }
    return 0;
}

int ReceiveImage(const LinkSettings &link, ParameterImage &image, Prompter &prompter,
                 QWidget *owner) {
    switch (link.medium) {
    case Medium::Cable:
        return OverCable(prompter, owner, msg::kReadDone, [&](LinkUi &ui) {
            return ReceiveByCable(link.ports, link.portNumber, image, ui);
        });
    case Medium::Gsm:
        return OverGsm(link, 2, image, prompter, owner);
    }
    return 0;
}

} // namespace zrk71
