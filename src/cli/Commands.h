// The handlers of the rows of the command table (cli/CommandTable.h). Each
// takes the arguments after the command's name and returns an exit code.
#pragma once

#include "cli/CommandTable.h"

namespace zrk71 {

// cli/CommandTable.cpp
int RunHelp(const QStringList &args, const CliContext &context);

// cli/JsonCommands.cpp
int RunDefaults(const QStringList &args, const CliContext &context);
int RunDump(const QStringList &args, const CliContext &context);
int RunBuild(const QStringList &args, const CliContext &context);

// cli/LinkCommands.cpp
int RunInfo(const QStringList &args, const CliContext &context);
int RunSend(const QStringList &args, const CliContext &context);
int RunReceive(const QStringList &args, const CliContext &context);
int RunFlash(const QStringList &args, const CliContext &context);

} // namespace zrk71
