#include "ui/app/Transfer.h"

#include "core/app/TransferHistory.h"
#include "core/gsm/ModuleDirectory.h"
#include "core/link/CableTransfer.h"
#include "platform/AppData.h"
#include "ui/common/FileReason.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/common/ReadBackBox.h"
#include "ui/editor/GeneralSettingsTab.h"
#include "ui/gsm/wGSM.h"
#include "ui/link/wProgress.h"

#include <QDir>

namespace zrk71 {

namespace {

// The history of one command: every image kept, a folder that cannot be
// written is one warning.
class WindowHistory {
  public:
    explicit WindowHistory(Prompter &prompter) : prompter_(prompter), keeper_(HistoryFolder()) {}

    void Keep(TransferDirection direction, Medium medium, const std::string &module,
              const ParameterImage &image) {
        const auto failure = keeper_.Keep(direction, medium, module, image);
        if (!failure) {
            return;
        }
        MessageBoxSpec request;
        request.caption = QStringLiteral("Historia przesłań");
        request.icon = QMessageBox::Warning;
        request.text =
            QStringLiteral("Kopia przesłanej konfiguracji nie została zachowana w historii "
                           "przesłań (%1):\n%2")
                .arg(keeper_.folder().empty() ? QStringLiteral("brak folderu")
                                              : ShownPath(keeper_.folder()),
                     FileReasonText(*failure));
        prompter_.Show(request);
    }

  private:
    Prompter &prompter_;
    HistoryKeeper keeper_;
};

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
int OverGsm(const LinkSettings &link, GsmMode mode, ParameterImage &image, Prompter &prompter,
            QWidget *owner) {
    WindowHistory history(prompter);
    if (link.clock == nullptr) {
        ShowNumberedMessage(prompter, msg::kPortUnavailable);
        return 0;
    }
    TfGSM window(prompter, link.ports, *link.clock, link.modulesPath, owner);
    window.mode = mode;
    window.portNumber = link.portNumber;
    window.authDelay = link.gsmDelay;
    window.image = image;
    window.verify = mode == GsmMode::Write && link.verify;
    window.onImageMoved = [&history](TransferDirection direction, const ParameterImage &moved,
                                     const std::string &phone) {
        history.Keep(direction, Medium::Gsm, phone, moved);
    };
    window.exec();
    if (!window.succeeded) {
        return 0;
    }
    image = window.image;
    return 1;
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

int SendImage(const LinkSettings &link, const ParameterImage &image, Prompter &prompter,
              QWidget *owner) {
    switch (link.medium) {
    case Medium::Cable: {
        if (OverCable(prompter, owner, msg::kWriteDone, [&](LinkUi &ui) {
                return SendByCable(link.ports, link.portNumber, image, ui);
            }) != 1) {
            return 0;
        }
        WindowHistory history(prompter);
        history.Keep(TransferDirection::Sent, Medium::Cable, {}, image);
        if (!link.verify) {
            return 1;
        }
        ParameterImage back{};
        TfProgress progress(prompter, owner);
        const bool received = ReceiveByCable(link.ports, link.portNumber, back, progress);
        if (received) {
            history.Keep(TransferDirection::Received, Medium::Cable, {}, back);
        }
        return ShowReadBack(prompter, image, received ? &back : nullptr) ? 1 : 0;
    }
    case Medium::Gsm: {
        ParameterImage sent = image;
        return OverGsm(link, GsmMode::Write, sent, prompter, owner);
    }
    }
    return 0;
}

int ReceiveImage(const LinkSettings &link, ParameterImage &image, Prompter &prompter,
                 QWidget *owner) {
    switch (link.medium) {
    case Medium::Cable:
        if (OverCable(prompter, owner, msg::kReadDone, [&](LinkUi &ui) {
                return ReceiveByCable(link.ports, link.portNumber, image, ui);
            }) != 1) {
            return 0;
        }
        WindowHistory(prompter).Keep(TransferDirection::Received, Medium::Cable, {}, image);
        return 1;
    case Medium::Gsm:
        return OverGsm(link, GsmMode::Read, image, prompter, owner);
    }
    return 0;
}

} // namespace zrk71
