// The command-line face of the zrk71 executable.
#pragma once

#include "core/link/PortSession.h"

namespace zrk71 {

class Clock;

// Runs the command in argv[1] with its arguments in argv[2...]. Constructs a
// QCoreApplication of its own unless the process already has one. Returns the
// exit code: 0 done, 1 the command failed, 2 wrong usage.
// clock: the one real clock, which the ports wait on too.
int RunCli(int argc, char **argv, const PortFactory &ports, Clock &clock);

} // namespace zrk71
