#include "cli/Cli.h"

#include "cli/CommandTable.h"

#include <QCoreApplication>
#include <QGuiApplication>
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
        const CliCommand *command = args.isEmpty() ? nullptr : FindCommand(args.first());
        if (command != nullptr && command->drawsText) {
            // Pages are laid out without a screen: no display is needed.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
    }
    return DispatchCommand(args, CliContext{ports, &clock});
}

} // namespace zrk71
