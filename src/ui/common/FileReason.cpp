/*
 * Turns a failed file operation into a Polish text naming the kind of non-regular file, or else
 * the system's error text.
 */
#include "ui/common/FileReason.h"

#include <cstring>

namespace zrk71 {

QString FileReasonText(const FileError &error) {
    switch (error.type) {
    case FileType::Regular:
        break;
    case FileType::Directory:
        return QStringLiteral("To nie jest plik, tylko folder");
    case FileType::Fifo:
        return QStringLiteral("To nie jest zwykły plik, tylko kolejka FIFO");
    case FileType::Device:
        return QStringLiteral("To nie jest zwykły plik, tylko urządzenie");
    case FileType::Socket:
        return QStringLiteral("To nie jest zwykły plik, tylko gniazdo");
    case FileType::Other:
        return QStringLiteral("To nie jest zwykły plik");
    }
    // A regular file falls through to here; error code 0 gives an empty string.
    return error.code != 0 ? QString::fromLocal8Bit(std::strerror(error.code)) : QString();
}

} // namespace zrk71
