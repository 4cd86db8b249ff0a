// The handlers of the rows of the command table (cli/CommandTable.h). Each
// takes the arguments after the command's name and returns an exit code.
#pragma once

#include "cli/CommandTable.h"

namespace zrk71 {

// cli/CommandTable.cpp
int RunHelp(const CliArgs &args, const CliContext &context);

// cli/JsonCommands.cpp
int RunDefaults(const CliArgs &args, const CliContext &context);
int RunDump(const CliArgs &args, const CliContext &context);
int RunBuild(const CliArgs &args, const CliContext &context);

// cli/LinkCommands.cpp
int RunInfo(const CliArgs &args, const CliContext &context);
int RunSend(const CliArgs &args, const CliContext &context);
int RunReceive(const CliArgs &args, const CliContext &context);
int RunFlash(const CliArgs &args, const CliContext &context);

// cli/GsmCommands.cpp; send and receive run these when --gsm is given.
int RunModules(const CliArgs &args, const CliContext &context);
int RunGsmSend(const CliArgs &args, const CliContext &context);
int RunGsmReceive(const CliArgs &args, const CliContext &context);

// cli/ExportCommand.cpp
int RunExport(const CliArgs &args, const CliContext &context);

// cli/ImportCommand.cpp
int RunImport(const CliArgs &args, const CliContext &context);

// cli/DiffCommand.cpp
int RunDiff(const CliArgs &args, const CliContext &context);

// cli/HistoryCommand.cpp
int RunHistory(const CliArgs &args, const CliContext &context);

// cli/ReportCommand.cpp
int RunReport(const CliArgs &args, const CliContext &context);

} // namespace zrk71
