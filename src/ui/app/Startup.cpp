#include "app/Startup.h"

#include "Cli.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace zrk71 {

int RunProgram(int argc, char **argv) {
    if (argc > 1) {
        return RunCli(argc, argv);
    }
    QApplication app(argc, argv);
    return 0;
}

} // namespace zrk71
