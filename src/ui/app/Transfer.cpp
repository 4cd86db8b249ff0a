#include "ui/app/Transfer.h"

#include "core/link/CableTransfer.h"
#include "ui/common/Prompter.h"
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

} // namespace

int SendImage(const LinkSettings &link, const ParameterImage &image, Prompter &prompter,
              QWidget *owner) {
    switch (link.medium) {
    case Medium::Cable:
        return OverCable(prompter, owner, msg::kWriteDone, [&](LinkUi &ui) {
            return SendByCable(link.ports, link.portNumber, image, ui);
        });
    case Medium::Gsm:
        // The GSM window sends the image and reports its own results.
        return 0;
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
        // The GSM window receives the image and reports its own results.
        return 0;
    }
    return 0;
}

} // namespace zrk71
