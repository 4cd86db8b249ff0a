/*
 * Picks a dialog's start folder: the open file's folder, else the last chosen folder, else home.
 */
#include "ui/common/DialogFolder.h"

#include <QDir>
#include <QFileInfo>

namespace zrk71 {

QString DialogFolder::StartFor(const QString &openFile) const {
    if (!openFile.isEmpty()) {
        return QFileInfo(openFile).absolutePath();
    }
    return last_.isEmpty() ? QDir::homePath() : last_;
}

// Only the folder is kept.
void DialogFolder::Chosen(const QString &path) {
    if (!path.isEmpty()) {
        last_ = QFileInfo(path).absolutePath();
    }
}

} // namespace zrk71
