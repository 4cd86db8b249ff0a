// The toolbar command "Eksportuj": the lists of the configuration into a
// semicolon-separated file chosen in the save dialog.
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <QString>

namespace zrk71 {

class DialogFolder;
class Prompter;

// Builds the lists, asks for the file (starting in the folder of the open
// configuration file, else where the last dialog of this run chose a file,
// else the home folder) and writes it. Cancelling writes nothing; a failed
// write is reported. Returns true when the file was written.
bool RunListExport(const TerminalConfig &config, Prompter &prompter, DialogFolder &folders,
                   const QString &configFile);

} // namespace zrk71
