// Where the program's file dialogs start: the folder of the open file, else
// the folder of the last file chosen in a dialog during this run, else the
// home folder. Never the working folder or the program's own, which an
// installed program cannot write.
#pragma once

#include <QString>

namespace zrk71 {

class DialogFolder {
  public:
    // openFile: the file the dialog's command works on, or empty.
    QString StartFor(const QString &openFile) const;
    // A file chosen in a dialog (opened, saved or refused alike); an empty
    // path, a cancelled dialog, changes nothing.
    void Chosen(const QString &path);

  private:
    QString last_;
};

} // namespace zrk71
