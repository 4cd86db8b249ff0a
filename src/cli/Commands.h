// The handlers of the rows of the command table (cli/CommandTable.h). Each
// takes the arguments after the command's name and returns an exit code.
#pragma once

#include "cli/CommandTable.h"
#include "core/app/SettingsCheck.h"
#include "core/config/Class_zrk71_v100.h"
#include "core/config/ConfigFile.h"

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

// cli/LinkCommands.cpp, shared by the cable and the GSM send and receive:
// the main window's checks before a send, questions answered Yes only with
// yes, and a phone-book slot holding anything but digits refused (path names
// the file in that message); and the messages of a file that could not be
// read or written, which name the file: "zrk71: cannot read|write PATH:
// reason".
bool CheckBeforeSend(const QByteArray &path, const TerminalConfig &config, bool yes);
// "zrk71: PATH: field (place): reason" for a refused field.
void PrintFieldFault(const QByteArray &path, const FieldFault &fault);
void PrintFileError(const char *action, const QByteArray &path, const FileError &error);
// A configuration file read: the message when it failed (false then).
bool ReportReadError(const QByteArray &path, const FileResult &result);

// cli/GsmCommands.cpp
int RunModules(const CliArgs &args, const CliContext &context);
// send and receive with --gsm; command: "send" or "receive".
bool IsGsmTransfer(const CliArgs &args);
int RunGsmTransfer(const char *command, const CliArgs &args, const CliContext &context);

// cli/ExportCommand.cpp
int RunExport(const CliArgs &args, const CliContext &context);

// cli/DiffCommand.cpp
int RunDiff(const CliArgs &args, const CliContext &context);

// cli/HistoryCommand.cpp
int RunHistory(const CliArgs &args, const CliContext &context);

// cli/ReportCommand.cpp
int RunReport(const CliArgs &args, const CliContext &context);

} // namespace zrk71
