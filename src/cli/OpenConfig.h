// Opening a configuration file for a command, with the checks of Otwórz.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/io/SafeFile.h"

#include <QString>

#include <string>

namespace zrk71 {

// The path as the file system takes it.
std::string NativePath(const QString &path);

// What the command line says about a file: English, with the system's text.
QString FileReason(const FileError &error);

// Reads the file at path, refuses it as the window does (the same message
// -9 for a file of another terminal or a newer format) and unpacks it into
// config. On a refusal or a read error prints the reason on stderr and returns
// false; config is then untouched.
bool OpenConfigFile(const QString &path, TerminalConfig &config);

} // namespace zrk71
