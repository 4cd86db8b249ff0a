// The port of a command, watched: when it cannot be opened, the program's
// message is followed by a line that names the device COM n stands for and
// the system's reason, "zrk71: COM 1 (/dev/ttyUSB0): Permission denied".
#pragma once

#include "core/link/PortSession.h"

#include <memory>
#include <string>

namespace zrk71 {

struct PortFailure {
    int number = 0; // the COM number of the last open that failed; 0: none failed
    std::string device;
    std::string reason;
};

// Ports from ports, each recording into failure when its Open fails.
PortFactory WatchedPorts(const PortFactory &ports, std::shared_ptr<PortFailure> failure);

// The line on stderr, when an open failed; nothing otherwise.
void PrintPortFailure(const PortFailure *failure);

} // namespace zrk71
