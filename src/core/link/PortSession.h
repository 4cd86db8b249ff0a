// One serial-port object per link command: created by the caller's factory,
// closed and destroyed on every exit path of the command.
#pragma once

#include "core/link/LinkUi.h"
#include "core/link/SerialPort.h"

#include <functional>
#include <memory>

namespace zrk71 {

using PortFactory = std::function<std::unique_ptr<SerialPort>()>;

class PortSession {
  public:
    explicit PortSession(const PortFactory &factory) : port_(factory ? factory() : nullptr) {}
    ~PortSession() {
        if (port_) {
            port_->Close();
        }
    }
    PortSession(const PortSession &) = delete;
    PortSession &operator=(const PortSession &) = delete;

    // True when the port object exists and opened. What the port holds from
    // before (the rest of an answer to a transfer that was cut off) is
    // discarded at once, so the first answer read belongs to this command.
    bool Open(int portNumber) {
        if (!port_ || !port_->Open(portNumber)) {
            return false;
        }
        port_->Purge();
        return true;
    }
    // Open for the cable commands: a port that cannot be used is told to ui.
    bool OpenOrTell(int portNumber, LinkUi &ui) {
        if (Open(portNumber)) {
            return true;
        }
        ui.Ask(msg::kPortUnavailable);
        return false;
    }
    SerialPort &Port() { return *port_; }

  private:
    std::unique_ptr<SerialPort> port_;
};

// Closes the progress window, when it was shown, on every exit path.
class ProgressGuard {
  public:
    explicit ProgressGuard(LinkUi &ui) : ui_(ui) {}
    ~ProgressGuard() {
        if (shown_) {
            ui_.CloseProgress();
        }
    }
    ProgressGuard(const ProgressGuard &) = delete;
    ProgressGuard &operator=(const ProgressGuard &) = delete;
    void Show() {
        ui_.ShowProgress();
        shown_ = true;
    }

  private:
    LinkUi &ui_;
    bool shown_ = false;
};

} // namespace zrk71
