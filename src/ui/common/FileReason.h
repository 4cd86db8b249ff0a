// How the window names the reason of a failed file operation.
#pragma once

#include "core/io/SafeFile.h"

#include <QString>

namespace zrk71 {

// What the path is when it is no regular file ("To nie jest zwykły plik,
// tylko kolejka FIFO"), else the system's text for the error.
QString FileReasonText(const FileError &error);

} // namespace zrk71
