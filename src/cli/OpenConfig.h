// The files of a command: opening a configuration file with the checks of
// Otwórz, the reasons the command line gives, and the refusal to write over
// an input.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/io/SafeFile.h"

#include <QByteArray>

namespace zrk71 {

// What the command line says about a file: English, with the system's text.
QByteArray FileReason(const FileError &error);

// Reads the file at path (the argument's bytes), refuses it as the window
// does (the same message -9 for a file of another terminal or a newer format)
// and unpacks it into config. On a refusal or a read error prints the reason
// on stderr and returns false; config is then untouched.
bool OpenConfigFile(const QByteArray &path, TerminalConfig &config);

// True when both paths name one existing file (the same device and inode,
// through links of either kind).
bool IsSameFile(const QByteArray &a, const QByteArray &b);

// The usage error of a command whose output would replace its own input:
// "COMMAND would write over its input PATH". Returns kExitUsage.
int RefuseWritingOverInput(const char *command, const QByteArray &input);

} // namespace zrk71
