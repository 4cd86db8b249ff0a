#include "ui/app/Transfer.h"

#include "core/link/CableTransfer.h"
#include "ui/common/Prompter.h"
#include "ui/link/wProgress.h"

namespace zrk71 {

int SendImage(const LinkSettings &link, const ParameterImage &image, Prompter &prompter,
              QWidget *owner) {
    switch (link.medium) {
    case Medium::Cable: {
        TfProgress progress(prompter, owner);
        if (SendByCable(link.ports, link.portNumber, image, progress) != 1) {
            return 0;
        }
        ShowNumberedMessage(prompter, msg::kWriteDone);
        return 1;
    }
    case Medium::Gsm:
        // The GSM window sends the image and reports its own results.
        return 0;
    }
    return 0;
}

int ReceiveImage(const LinkSettings &link, ParameterImage &image, Prompter &prompter,
                 QWidget *owner) {
    switch (link.medium) {
    case Medium::Cable: {
        TfProgress progress(prompter, owner);
        if (ReceiveByCable(link.ports, link.portNumber, image, progress) != 1) {
            return 0;
        }
        ShowNumberedMessage(prompter, msg::kReadDone);
        return 1;
    }
    case Medium::Gsm:
        // The GSM window receives the image and reports its own results.
        return 0;
    }
    return 0;
}

} // namespace zrk71
