#include "ui/common/NativePath.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace zrk71 {

#ifndef Q_OS_WIN
namespace {

namespace fs = std::filesystem;

// The entry of folder whose name decodes to name; empty when none or several.
std::string MatchingEntry(const fs::path &folder, const QString &name) {
    std::error_code error;
    std::string found;
    int matches = 0;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
         !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().native();
        if (QFile::decodeName(QByteArray::fromStdString(entry)) == name) {
            found = entry;
            ++matches;
        }
    }
    return matches == 1 ? found : std::string();
}

} // namespace
#endif

QString ShownPath(const std::filesystem::path &path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.wstring());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

std::filesystem::path NativePath(const QString &path) {
#ifdef Q_OS_WIN
    // Names are UTF-16 there: the text is the name.
    return std::filesystem::path(path.toStdWString());
#else
    const std::string encoded = QFile::encodeName(path).toStdString();
    if (!path.contains(QChar::ReplacementCharacter)) {
        return encoded;
    }
    std::error_code error;
    if (fs::exists(fs::symlink_status(fs::path(encoded), error))) {
        return encoded; // a name that really holds U+FFFD
    }
    // Component by component, from the root or the current folder.
    fs::path out;
    for (const fs::path &part : fs::path(encoded)) {
        const QString text = QFile::decodeName(QByteArray::fromStdString(part.native()));
        if (text.contains(QChar::ReplacementCharacter)) {
            if (std::string entry = MatchingEntry(out, text); !entry.empty()) {
                out /= entry;
                continue;
            }
        }
        out /= part;
    }
    return out;
#endif
}

} // namespace zrk71
