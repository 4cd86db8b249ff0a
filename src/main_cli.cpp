// zrk71-cli: the command line alone, as a console program. On Windows the
// window's zrk71.exe is a GUI program, which a console neither waits for nor
// shows the output of; scripts and technicians at a console run this twin,
// built from the same sources (elsewhere zrk71 itself is both).
#include "cli/Cli.h"
#include "platform/AppData.h"
#include "serial/Class_rs232.h"
#include "serial/RealClock.h"

int main(int argc, char **argv) {
    zrk71::PrepareProcess();
    zrk71::RealClock clock;
    const zrk71::PortFactory ports = RS232_v100::RealPortFactory(clock);
    return zrk71::RunCli(argc, argv, ports, clock);
}
