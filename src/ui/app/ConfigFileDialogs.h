// The main window's configuration files: the open and save dialogs, and
// reading and writing with the failures shown to the user.
#pragma once

#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"

#include <QString>

namespace zrk71 {

class DialogFolder;
class Prompter;

// The dialogs start in the folder of the open file (openFile, which Save
// also proposes), else where the last dialog of this run chose a file, else
// at home; an empty path when cancelled. A chosen file is remembered in
// folders.
QString ChooseConfigToOpen(Prompter &prompter, DialogFolder &folders, const QString &openFile);
QString ChooseConfigToSave(Prompter &prompter, DialogFolder &folders, const QString &openFile);

// Reads path into image (changed only when the file is accepted); a refused
// or unreadable file is shown.
FileStatus ReadConfig(Prompter &prompter, const QString &path, ParameterImage &image);
// The open dialog, then ReadConfig; true when the file was opened into image.
// A refused file's path becomes fileName all the same (the caption keeps the
// file before it); an unreadable or cancelled one leaves fileName.
bool OpenConfig(Prompter &prompter, DialogFolder &folders, QString &fileName,
                ParameterImage &image);
// Writes the file whole; a failure is shown with its reason.
bool WriteConfig(Prompter &prompter, const QString &path, const ParameterImage &image);
// The save dialog, then the record written whole; true when it was: fileName
// is then the file and savedImage what it holds, both untouched otherwise.
bool SaveConfig(Prompter &prompter, DialogFolder &folders, QString &fileName,
                TerminalConfig &config, ParameterImage &savedImage);

} // namespace zrk71
