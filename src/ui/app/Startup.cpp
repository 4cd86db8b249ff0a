#include "app/Startup.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace zrk71 {

int RunProgram(int argc, char **argv) {
    QApplication app(argc, argv);
    return 0;
}

} // namespace zrk71
