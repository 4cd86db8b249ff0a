// The command "export": the lists of a configuration file as the window's
// "Eksportuj" writes them.
#pragma once

#include <QString>

namespace zrk71 {

// Opens CONFIG with the checks of the window's Otwórz and writes its lists to
// OUT. Returns the exit code; on a refused configuration or a failed write
// the message goes to standard error and no file is left behind.
int RunExport(const QString &configPath, const QString &outPath);

} // namespace zrk71
