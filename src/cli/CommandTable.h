// The commands of the command line as one table: the usage text and the
// dispatch are both made from its rows.
//
// A new command is one row in CommandTable.cpp and one handler, declared in
// Commands.h and defined in a file of its own.
#pragma once

#include "core/link/PortSession.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <span>

namespace zrk71 {

class Clock;

// What every handler is given besides its arguments.
struct CliContext {
    PortFactory ports;
    Clock *clock = nullptr; // the program's one real clock, for the GSM run's waits
};

// args: the arguments after the command's name. Returns an exit code
// (cli/ExitCodes.h).
using CommandHandler = int (*)(const QStringList &args, const CliContext &context);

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
bool IsCommand(const QString &name);

// The usage text made from the tables.
QByteArray UsageText();

// The row named name (or its alias), or nullptr.
const CliCommand *FindCommand(const QString &name);

// Runs the command named by args.first() with the rest of args.
int DispatchCommand(const QStringList &args, const CliContext &context);

// Output shared by the handlers.

// Writes all bytes to the stream and flushes it; false when that fails (a
// closed pipe, a full disk).
bool Emit(std::FILE *stream, const QByteArray &bytes);
// "zrk71: message" on stderr; returns kExitFailed.
int Fail(const QString &message);
// "zrk71: message" and the usage text on stderr; returns kExitUsage.
int UsageError(const QString &message);

} // namespace zrk71
