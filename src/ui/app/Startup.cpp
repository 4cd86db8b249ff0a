#include "app/Startup.h"

#include "Cli.h"
#include "app/wMain.h"

#include <QApplication>

#include <cstdio>

namespace zrk71 {

namespace {

// True when Qt would find no screen to open the window on.
bool NoDisplay() {
#if defined(Q_OS_LINUX)
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

} // namespace

int RunProgram(int argc, char **argv) {
    if (argc > 1) {
        return RunCli(argc, argv);
    }
    if (NoDisplay()) {
        std::fputs("zrk71: no display to open the window on (DISPLAY is not set); "
                   "start it under a virtual one with: xvfb-run -a ./run.sh\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZRK-71"));
    TfMain window;
    window.show();
    return QApplication::exec();
}

} // namespace zrk71
