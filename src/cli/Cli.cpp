#include "cli/Cli.h"

#include "cli/CommandTable.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <memory>

namespace zrk71 {

int RunCli(int argc, char **argv, const PortFactory &ports, Clock &clock) {
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    std::unique_ptr<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return DispatchCommand(args, CliContext{ports, &clock});
}

} // namespace zrk71
