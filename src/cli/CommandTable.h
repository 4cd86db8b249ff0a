// The commands of the command line as one table: the usage text and the
// dispatch are both made from its rows.
//
// A new command is one row in CommandTable.cpp and one handler, declared in
// Commands.h and defined in a file of its own.
#pragma once

#include "cli/PortReport.h"
#include "core/link/PortSession.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <span>

namespace zrk71 {

class Clock;

// The arguments as the program was given them: bytes, never re-encoded, so
// that a file name reaches the system exactly as it was typed.
using CliArgs = QList<QByteArray>;

// What every handler is given besides its arguments.
struct CliContext {
    PortFactory ports;
    Clock *clock = nullptr; // the program's one real clock, for the GSM run's waits
    // Where ports made by `ports` note a failed open (cli/PortReport.h).
    std::shared_ptr<PortFailure> portFailure = std::make_shared<PortFailure>();
};

// args: the arguments after the command's name. Returns an exit code
// (cli/ExitCodes.h).
using CommandHandler = int (*)(const CliArgs &args, const CliContext &context);

struct CliCommand {
    const char *name;
    // The arguments as the usage text shows them ("FILE --port N").
    const char *synopsis;
    // One sentence; the usage text wraps it.
    const char *help;
    CommandHandler run;
    // The number of arguments the dispatch checks before the handler runs;
    // kParsesOwnArguments leaves them to the handler.
    int arity;
    // A second name that runs the same row, or nullptr.
    const char *alias = nullptr;
    // The command lays out text (fonts, pages): it runs in a QGuiApplication
    // on the offscreen platform, so it needs no display.
    bool drawsText = false;
    // The handler when --gsm is among the arguments (the transfer over the
    // GSM network instead of the cable), or nullptr.
    CommandHandler overGsm = nullptr;
};

inline constexpr int kParsesOwnArguments = -1;

// An option shared by several commands, for the usage text.
struct CliOption {
    const char *name;
    const char *help;
};

std::span<const CliCommand> CliCommands();
std::span<const CliOption> CliOptions();

// True when name is a command's name or its second name.
bool IsCommand(const QByteArray &name);

// The usage text made from the tables.
QByteArray UsageText();

// The row named name (or its alias), or nullptr.
const CliCommand *FindCommand(const QByteArray &name);

// Runs the command named by args.first() with the rest of args. An argument
// alone that names no command but a path that cannot be opened says why.
int DispatchCommand(const CliArgs &args, const CliContext &context);

// "zrk71: message" and the usage text on stderr; returns kExitUsage.
int UsageError(const QByteArray &message);

} // namespace zrk71
