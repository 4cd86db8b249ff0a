#include "ui/app/Transfer.h"

#include "core/app/TransferSteps.h"
#include "core/gsm/ModuleDirectory.h"
#include "platform/AppData.h"
#include "ui/common/FileReason.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/common/ReadBackBox.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/gsm/wGSM.h"
#include "ui/link/wProgress.h"

#include <QDir>

#include <functional>

namespace zrk71 {

namespace {

// A cable transfer with the progress window, the history and, for a send,
// the read-back.
bool OverCable(const LinkSettings &link, Prompter &prompter, QWidget *owner,
               const std::function<bool(TransferSteps &, TransferLink &)> &run) {
    TfProgress progress(prompter, owner);
    TransferBoxes boxes(prompter);
    TransferSteps steps(HistoryFolder(), boxes);
    CableLink cable(link.ports, link.portNumber, progress);
    return run(steps, cable);
}

// The GSM window for one command, shown modally: it runs as often as the
// user presses "Połącz" and shows its own results. True when its last run
// succeeded; only then is image replaced by the window's (the same bytes after
// a send, the terminal's after a receive).
bool OverGsm(const LinkSettings &link, GsmMode mode, ParameterImage &image, Prompter &prompter,
             QWidget *owner) {
    if (link.clock == nullptr) {
        ShowNumberedMessage(prompter, msg::kPortUnavailable);
        return false;
    }
    TransferBoxes boxes(prompter);
    TransferSteps steps(HistoryFolder(), boxes);
    TfGSM window(prompter, steps, link.ports, *link.clock, link.modulesPath, owner);
    window.mode = mode;
    window.portNumber = link.portNumber;
    window.authDelay = link.gsmDelay;
    window.image = image;
    window.verify = mode == GsmMode::Write && link.verify;
    window.exec();
    if (!window.succeeded) {
        return false;
    }
    image = window.image;
    return true;
}

} // namespace

LinkSettings LinkFrom(const GeneralSettingsTab &general, PortFactory ports, Clock *clock,
                      const QString &modulesFolder) {
    return {std::move(ports),
            general.PortNumber(),
            general.TransferMedium(),
            general.GsmDelay(),
            clock,
            QDir(modulesFolder).filePath(QString::fromLatin1(kModulesFileName)),
            general.VerifyAfterSend()};
}

bool SendImage(const LinkSettings &link, const ParameterImage &image, Prompter &prompter,
               QWidget *owner) {
    switch (link.medium) {
    case Medium::Cable:
        return OverCable(link, prompter, owner, [&](TransferSteps &steps, TransferLink &cable) {
            return steps.Send(cable, image, link.verify);
        });
    case Medium::Gsm: {
        ParameterImage sent = image;
        return OverGsm(link, GsmMode::Write, sent, prompter, owner);
    }
    }
    return false;
}

bool ReceiveImage(const LinkSettings &link, ParameterImage &image, Prompter &prompter,
                  QWidget *owner) {
    switch (link.medium) {
    case Medium::Cable:
        if (!OverCable(link, prompter, owner, [&](TransferSteps &steps, TransferLink &cable) {
                return steps.Receive(cable, image);
            })) {
            return false;
        }
        ShowNumberedMessage(prompter, msg::kReadDone);
        return true;
    case Medium::Gsm:
        return OverGsm(link, GsmMode::Read, image, prompter, owner);
    }
    return false;
}

} // namespace zrk71
