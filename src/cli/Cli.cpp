#include "cli/Cli.h"

#include "cli/CommandSupport.h"
#include "cli/CommandTable.h"
#include "cli/ExitCodes.h"
#include "platform/Language.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <memory>
#include <new>

namespace zrk71 {

namespace {

// stderr carries the program's own messages only: what Qt has to say on the
// way (a missing XDG_RUNTIME_DIR, fonts of the offscreen platform) is no
// concern of the command, except a fatal error, which ends it.
void QuietQtMessages(QtMsgType type, const QMessageLogContext & /*context*/,
                     const QString &message) {
    if (type == QtFatalMsg) {
        Emit(stderr, "zrk71: " + message.toUtf8() + '\n');
    }
}

class QtMessagesQuiet {
  public:
    QtMessagesQuiet() : previous_(qInstallMessageHandler(QuietQtMessages)) {}
    ~QtMessagesQuiet() { qInstallMessageHandler(previous_); }
    QtMessagesQuiet(const QtMessagesQuiet &) = delete;
    QtMessagesQuiet &operator=(const QtMessagesQuiet &) = delete;

  private:
    QtMessageHandler previous_;
};

int Run(int argc, char **argv, const PortFactory &ports, Clock &clock) {
    CliArgs args;
    for (int i = 1; i < argc; ++i) {
        args << QByteArray(argv[i]);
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
    // The catalogue's texts stay Polish unless ZRK71_LANG asks for English;
    // the window's stored choice is the window's.
    if (LanguageFromEnvironment() == Language::English && !InstallLanguage(Language::English)) {
        Emit(stderr, "zrk71: the English translation cannot be loaded; messages stay Polish\n");
    }
    const auto failure = std::make_shared<PortFailure>();
    return DispatchCommand(args, CliContext{WatchedPorts(ports, failure), &clock, failure});
}

// Written without allocating: the message of a program that ran out of memory.
void Say(const char *message) {
    std::fputs(message, stderr);
    std::fflush(stderr);
}

} // namespace

int RunCli(int argc, char **argv, const PortFactory &ports, Clock &clock) {
    const QtMessagesQuiet quiet;
    // No exception leaves a command without its line: the command failed.
    try {
        return Run(argc, argv, ports, clock);
    } catch (const std::bad_alloc &) {
        Say("zrk71: out of memory\n");
    } catch (const std::exception &e) {
        Say("zrk71: unexpected failure: ");
        Say(e.what());
        Say("\n");
    } catch (...) {
        Say("zrk71: unexpected failure\n");
    }
    return kExitFailed;
}

} // namespace zrk71
