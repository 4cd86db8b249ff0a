// Reading and writing .zrk configuration files: the 8192-byte image, no header.
#pragma once

#include "core/config/ParameterImage.h"

#include <string>

namespace zrk71 {

enum class FileStatus {
    Ok,
    NotForDevice, // wrong type, newer version, or shorter than an image: message -9
    IoError,      // cannot be opened, read or written: the system's reason is given
};

struct FileResult {
    FileStatus status = FileStatus::Ok;
    std::string reason; // the system's reason for an IoError, UTF-8
    bool ok() const { return status == FileStatus::Ok; }
};

// True when the image's type field holds "ZRK-71/01 " and its version is not
// above "V2.04" (bytewise, unsigned).
bool IsAcceptedImage(const ParameterImage &image);

// Reads at most 8192 bytes of the file at path; a file that is shorter or
// fails the type and version check is refused. target is touched only on Ok.
FileResult ReadConfigFile(const std::string &path, ParameterImage &target);

// Writes the 8192 bytes from the start of the file, creating it when missing;
// an existing file is overwritten from its start and not shortened.
FileResult WriteConfigFile(const std::string &path, const ParameterImage &image);

// The file name without its folder.
std::string BaseName(const std::string &path);

} // namespace zrk71
