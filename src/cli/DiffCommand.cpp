// diff A B: what differs between two configuration files, one line a value.
#include "cli/Commands.h"

#include "cli/CommandSupport.h"
#include "cli/ExitCodes.h"
#include "core/config/RecordDiff.h"
#include "core/text/ConsoleText.h"

#include <string>

namespace zrk71 {

namespace {

// Exit status of a comparison, as diff(1) has it: 1 says only "they differ".
constexpr int kExitDiffer = 1;
constexpr int kExitTrouble = 2;

} // namespace

int RunDiff(const CliArgs &args, const CliContext & /*context*/) {
    TerminalConfig a;
    TerminalConfig b;
    if (!OpenConfigFile(args.at(0), a) || !OpenConfigFile(args.at(1), b)) {
        return kExitTrouble;
    }
    const std::vector<std::string> lines = DifferenceLines(a, b);
    if (lines.empty()) {
        return kExitOk;
    }
    std::string out;
    for (const std::string &line : lines) {
        // A text's line feed would start a line of its own.
        out += EscapeControls(line);
        out += '\n';
    }
    if (!Emit(stdout, QByteArray::fromStdString(out))) {
        Fail("cannot write to standard output");
        return kExitTrouble;
    }
    return kExitDiffer;
}

} // namespace zrk71
