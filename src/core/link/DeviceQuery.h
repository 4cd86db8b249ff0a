// The silent query of the Info command: what hardware, firmware and boot
// loader the terminal on the cable reports.
#pragma once

#include "core/link/PortSession.h"

#include <string>

namespace zrk71 {

struct DeviceInfo {
    std::string hardware;   // 10 bytes, trailing blank kept; empty when not reported
    std::string firmware;   // 5 bytes
    std::string bootLoader; // 4 bytes
};

// Never shows a message: a missing port or terminal leaves texts empty.
DeviceInfo QueryDevice(const PortFactory &factory, int portNumber);

} // namespace zrk71
