// The zrk71 executable: the command line when given arguments, the window
// otherwise. The one real clock and the port factory are made here and handed
// to both; both know the application by the same name.
#include "cli/Cli.h"
#include "cli/CommandTable.h"
#include "platform/AppData.h"
#include "serial/Class_rs232.h"
#include "serial/RealClock.h"
#include "ui/app/Startup.h"

#include <QByteArray>

#include <filesystem>
#include <system_error>

namespace {

// One argument that names no command but an existing file: the window opens
// it, as a file manager starts the program for a configuration.
bool NamesFileToOpen(int argc, char **argv) {
    if (argc != 2 || zrk71::IsCommand(QByteArray(argv[1]))) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(argv[1], error);
}

} // namespace

int main(int argc, char **argv) {
    zrk71::PrepareProcess();
    zrk71::RealClock clock;
    const zrk71::PortFactory ports = RS232_v100::RealPortFactory(clock);
    if (NamesFileToOpen(argc, argv)) {
        return zrk71::RunWindow(argc, argv, ports, clock, argv[1]);
    }
    if (argc > 1) {
        return zrk71::RunCli(argc, argv, ports, clock);
    }
    return zrk71::RunWindow(argc, argv, ports, clock);
}
