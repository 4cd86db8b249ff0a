// zrk71-cli: the command line alone, as a console program. On Windows the
// window's zrk71.exe is a GUI program, which a console neither waits for nor
// shows the output of; scripts and technicians at a console run this twin,
// built from the same sources (elsewhere zrk71 itself is both).
#include "cli/Cli.h"
#include "platform/AppData.h"
#include "serial/Class_rs232.h"
#include "serial/RealClock.h"

#include <csignal>

int main(int argc, char **argv) {
#ifdef SIGXFSZ
    // Past a file-size limit a write fails with EFBIG and the command says so.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    zrk71::NameApplication();
    zrk71::RealClock clock;
    const zrk71::PortFactory ports = RS232_v100::RealPortFactory(clock);
    return zrk71::RunCli(argc, argv, ports, clock);
}
