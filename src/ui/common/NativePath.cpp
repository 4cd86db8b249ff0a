#include "ui/common/NativePath.h"

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace zrk71 {

#ifndef Q_OS_WIN
namespace {

namespace fs = std::filesystem;

// The entry of folder whose name decodes to name; empty when none or several.
std::string MatchingEntry(const std::string &folder, const QString &name) {
    std::error_code error;
    std::string found;
    int matches = 0;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error), end;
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

std::string NativePath(const QString &path) {
    const std::string encoded = QFile::encodeName(path).toStdString();
#ifdef Q_OS_WIN
    // Names are UTF-16 there: the text is the name.
    return encoded;
#else
    if (!path.contains(QChar::ReplacementCharacter)) {
        return encoded;
    }
    std::error_code error;
    if (fs::exists(fs::symlink_status(fs::path(encoded), error))) {
        return encoded; // a name that really holds U+FFFD
    }
    // Component by component, from the root or the current folder.
    std::string out = path.startsWith(QLatin1Char('/')) ? "/" : "";
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        std::string bytes = QFile::encodeName(part).toStdString();
        if (part.contains(QChar::ReplacementCharacter)) {
            if (std::string entry = MatchingEntry(out, part); !entry.empty()) {
                bytes = std::move(entry);
            }
        }
        out += bytes;
        if (i + 1 < parts.size()) {
            out += '/';
        }
    }
    return out;
#endif
}

} // namespace zrk71
