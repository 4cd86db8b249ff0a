// The zrk71 executable: the command line when given arguments, the window
// otherwise. The one real clock and the port factory are made here and handed
// to both.
#include "cli/Cli.h"
#include "serial/Class_rs232.h"
#include "serial/RealClock.h"
#include "ui/app/Startup.h"

int main(int argc, char **argv) {
    zrk71::RealClock clock;
    const zrk71::PortFactory ports = RS232_v100::RealPortFactory(clock);
    if (argc > 1) {
        return zrk71::RunCli(argc, argv, ports, clock);
    }
    return zrk71::RunWindow(argc, argv, ports, clock);
}
