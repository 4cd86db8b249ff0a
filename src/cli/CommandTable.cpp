/*
 * Holds the command and option tables that both the usage text and the dispatch read, so a row
 * added to kCommands is listed and runnable at once. DispatchCommand matches the first argument
 * against each row's name and alias. It checks the argument count unless the row parses its own
 * arguments, and picks the GSM handler when the row has one and --gsm is among the rest. UsageText
 * sizes one label column from the rows of both tables, capped at kMaxColumn, and wraps each help
 * text into the width that remains. A lone unknown argument that looks like a file gets the file's
 * open error instead of a plain usage error.
 */
#include "cli/CommandTable.h"

#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "core/io/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace zrk71 {

namespace {

// In the order the usage text lists them.
const CliCommand kCommands[] = {
    {"defaults", "", "print a new configuration as JSON", RunDefaults, 0},
    {"dump", "FILE", "print the configuration file FILE (.zrk) as JSON", RunDump, 1},
    {"build", "JSON OUT",
     "check the configuration in the JSON file and write it to the configuration file OUT",
     RunBuild, 2},
    {"export", "FILE OUT",
     "write the lists of the configuration file FILE to OUT (.csv) as the window's Eksportuj does",
     RunExport, 2},
    {"import", "CONFIG LIST OUT",
     "put the phone book and the SMS texts of LIST (.csv: a file written by export, or rows of "
     "number;name;VIP) into the configuration file CONFIG and write the result to OUT as the "
     "window's Importuj and Zapisz do; when any row is refused, each is named with its line and "
     "nothing is written",
     RunImport, 3},
    {"info", "--port N", "what the connected terminal reports", RunInfo, kParsesOwnArguments},
    {"send", "FILE --port N [--gsm ...]",
     "write the configuration file FILE to the terminal, through the cable programmer or with "
     "--gsm over the GSM network",
     RunSend, kParsesOwnArguments, nullptr, false, RunGsmSend},
    {"receive", "FILE --port N [--gsm ...]",
     "read the terminal's configuration into FILE, written only when all of it arrived", RunReceive,
     kParsesOwnArguments, nullptr, false, RunGsmReceive},
    {"flash", "FILE --port N", "write the firmware file FILE (*.bin) to the terminal", RunFlash,
     kParsesOwnArguments},
    {"modules", "[FILE]",
     "print the module directory read from FILE (default modules.txt in the current folder) as "
     "JSON; the file is never written",
     RunModules, kParsesOwnArguments},
    {"diff", "A B",
     "compare the configuration files A and B: one line a value that differs; exit status 0 "
     "equal, 1 different, 2 wrong usage or a file that cannot be read or is refused",
     RunDiff, 2},
    {"history", "",
     "list the configurations kept from every send and receive, newest first (folder: "
     "ZRK71_HISTORY, else $XDG_DATA_HOME/zrk71/history, else ~/.local/share/zrk71/history)",
     RunHistory, 0},
    {"report", "CONFIG OUT [--show-codes]",
     "write a printable report of the configuration file CONFIG to OUT as a PDF, or as text or "
     "Markdown when OUT ends in .txt or .md; the PIN and the access code are masked unless "
     "--show-codes",
     RunReport, kParsesOwnArguments, nullptr, true},
    {"--help", "", "print this text", RunHelp, kParsesOwnArguments, "-h"},
};

// Only the usage text reads this table; each handler parses these options itself.
const CliOption kOptions[] = {
    {"--port N", "COM port of the TEKO-8 programmer, 1 to 16"},
    {"--yes", "answer Yes to the questions on the way"},
    {"--verify", "with send: read the configuration back and compare it with what was sent"},
    {"--gsm", "send or receive over the GSM network: the programmer's modem dials the terminal"},
    {"--phone NUMBER", "with --gsm: the terminal's 9-digit national number, without +48"},
    {"--code CODE", "with --gsm: its access code, four digits or q38m"},
    {"--module TEXT",
     "with --gsm, instead of --phone and --code: the first module of modules.txt in the current "
     "folder described TEXT. A send may name several (--module A --module B ...): one call after "
     "another, a line a module on stdout (description, phone, result, seconds, tab-separated) and "
     "a summary; exit status 1 when any failed"},
    {"--all-modules", "with send --gsm, instead of --module: every module of modules.txt in order"},
    {"--pin PIN", "with --gsm: the SIM PIN of the programmer's modem, used when it asks"},
    {"--delay SECONDS", "with --gsm: the pause before the authorisation, 1.0 to 3.0 (default 3.0)"},
};

// Help text fills from the label column up to this width; with a column of 28 each help line holds
// 51 characters.
constexpr std::size_t kLineWidth = 79;
// Caps the label column so that a long synopsis cannot squeeze the help text; a longer label gets
// a line of its own.
constexpr std::size_t kMaxColumn = 28;

std::string Label(const CliCommand &c) {
    std::string label = c.name;
    // An empty synopsis (defaults, history, --help) leaves the name alone, with no trailing space.
    if (*c.synopsis != '\0') {
        label += ' ';
        label += c.synopsis;
    }
    return label;
}

// "  label   help", the help wrapped at word boundaries into the column.
void AppendRow(std::string &out, const std::string &label, const std::string &help,
               std::size_t column) {
    std::string line = "  " + label;
    // The label needs two spaces before its help; with column 28, a 24-character label gives 26 +
    // 2 = 28 and fits, while a 25-character one gives 29 and moves the help down.
    if (line.size() + 2 > column) {
        // Too long for the column: the help starts on the next line.
        out += line;
        out += '\n';
        line.clear();
    }
    // Pads the label out to the column; after the clear above this is a blank indent.
    line.resize(column, ' ');
    std::size_t pos = 0;
    bool first = true;
    while (pos < help.size()) {
        // room never drops to 0, so each pass moves pos forward.
        const std::size_t room = kLineWidth > column ? kLineWidth - column : 1;
        std::size_t end = help.size();
        if (end - pos > room) {
            // Breaks at the last space at or before pos + room; that space may sit just after a
            // chunk of exactly room characters.
            end = help.rfind(' ', pos + room);
            if (end == std::string::npos || end <= pos) {
                // No usable space, as in a word longer than room: the word is cut at room
                // characters.
                end = std::min(help.size(), pos + room);
            }
        }
        if (!first) {
            // Continuation lines start with a blank column; only the first carries the label.
            line.assign(column, ' ');
        }
        line.append(help, pos, end - pos);
        out += line;
        out += '\n';
        first = false;
        pos = end;
        // Skips the spaces at the break so that the next line does not start with a blank.
        while (pos < help.size() && help[pos] == ' ') {
            ++pos;
        }
    }
    // An empty help still prints the label as a line of its own.
    if (first) {
        out += line;
        out += '\n';
    }
}

// Reached only for rows with a fixed count, since the dispatch skips the check for
// kParsesOwnArguments.
QByteArray ArityError(const CliCommand &c) {
    const QByteArray name(c.name);
    switch (c.arity) {
    case 0:
        return name + " takes no arguments";
    case 1:
        return name + " takes one argument: " + c.synopsis;
    case 2:
        return name + " takes two arguments: " + c.synopsis;
    // For example import, with arity 3, gives "import takes 3 arguments: CONFIG LIST OUT".
    default:
        return name + " takes " + QByteArray::number(c.arity) + " arguments: " + c.synopsis;
    }
}

bool Names(const CliCommand &c, const QByteArray &name) {
    return name == c.name || (c.alias != nullptr && name == c.alias);
}

// An argument that is meant as a file: it exists, or it has a folder or an
// extension in its name. Anything else given alone is taken for a command.
bool LooksLikePath(const QByteArray &arg, const FileError &error) {
    if (arg.isEmpty() || arg.startsWith('-')) {
        return false;
    }
    // A missing file counts only with '/' or '.' in its name: a missing "dupm" is an unknown
    // command, a missing "a.zrk" is a file that cannot be opened, and any other error, such as a
    // folder, counts.
    return error.code != ENOENT || arg.contains('/') || arg.contains('.');
}

} // namespace

// The span covers the whole static array, whose rows live as long as the program.
std::span<const CliCommand> CliCommands() { return kCommands; }

bool IsCommand(const QByteArray &name) {
    return std::any_of(std::begin(kCommands), std::end(kCommands),
                       [&name](const CliCommand &c) { return Names(c, name); });
}
std::span<const CliOption> CliOptions() { return kOptions; }

QByteArray UsageText() {
    std::size_t column = 0;
    for (const CliCommand &c : kCommands) {
        column = std::max(column, Label(c).size());
    }
    for (const CliOption &o : kOptions) {
        column = std::max(column, std::strlen(o.name));
    }
    // Two spaces before the label, three after; a longer label gets a line of
    // its own.
    column = std::min(column + 5, kMaxColumn);
    std::string out = "Usage: zrk71 COMMAND [ARGUMENTS]\n"
                      "Without arguments zrk71 opens the configurator window.\n"
                      "\n"
                      "Commands:\n";
    for (const CliCommand &c : kCommands) {
        AppendRow(out, Label(c), c.help, column);
    }
    out += "\nOptions of the link commands:\n";
    for (const CliOption &o : kOptions) {
        AppendRow(out, o.name, o.help, column);
    }
    out += "\nExit status: 0 done, 1 the command failed, 2 wrong usage.\n";
    return QByteArray::fromStdString(out);
}

// The first matching row wins; as the table stands, no name or alias appears twice.
const CliCommand *FindCommand(const QByteArray &name) {
    for (const CliCommand &c : kCommands) {
        if (Names(c, name)) {
            return &c;
        }
    }
    return nullptr;
}

int DispatchCommand(const CliArgs &args, const CliContext &context) {
    if (args.isEmpty()) {
        return UsageError("no command given");
    }
    const QByteArray &name = args.first();
    for (const CliCommand &c : kCommands) {
        if (!Names(c, name)) {
            continue;
        }
        const CliArgs rest = args.mid(1);
        // rest excludes the command's own name, so "dump a.zrk" has one argument against an arity
        // of 1.
        if (c.arity != kParsesOwnArguments && rest.size() != c.arity) {
            return UsageError(ArityError(c));
        }
        // The medium is chosen here, once for every command that has two.
        const bool overGsm = c.overGsm != nullptr && rest.contains("--gsm");
        // The handler chosen for --gsm still receives --gsm among its arguments.
        return (overGsm ? c.overGsm : c.run)(rest, context);
    }
    // With more arguments, an unknown first one always gives the usage error.
    if (args.size() == 1) {
        // A file to open in the window that cannot be opened: a FIFO, a
        // folder, a missing file. Looked at without blocking.
        InputFile file;
        // The FileError of InputFile carries the file's type, so FileReason can name a folder or a
        // FIFO.
        if (const FileError e = file.Open(NativePath(name)); !e.ok() && LooksLikePath(name, e)) {
            return Fail("cannot open " + name + ": " + FileReason(e));
        }
    }
    return UsageError("unknown command '" + name + "'");
}

int UsageError(const QByteArray &message) {
    // The message goes before the usage text; a failure of either write is ignored, and the exit
    // code is kExitUsage regardless.
    Emit(stderr, "zrk71: " + message + '\n');
    Emit(stderr, UsageText());
    return kExitUsage;
}

// Extra arguments are ignored: asking for help is never wrong usage.
int RunHelp(const CliArgs & /*args*/, const CliContext & /*context*/) {
    // A failed write to stdout, such as a closed pipe, gives kExitFailed.
    return Emit(stdout, UsageText()) ? kExitOk : kExitFailed;
}

} // namespace zrk71
