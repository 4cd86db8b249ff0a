// Reading and writing .zrk configuration files: the 8192-byte image, no header.
#pragma once

#include "core/config/ParameterImage.h"
#include "core/io/SafeFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zrk71 {

enum class FileStatus {
    Ok,
    NotForDevice, // wrong type, newer version, or shorter than an image: message -9
    IoError,      // cannot be opened, read or written, or no regular file
};

struct FileResult {
    FileStatus status = FileStatus::Ok;
    FileError error; // an IoError: the file, the system's error or what the path is
    bool ok() const { return status == FileStatus::Ok; }
};

// True when the image's type field holds "ZRK-71/01 " and its version is not
// above "V2.04" (bytewise, unsigned).
bool IsAcceptedImage(const ParameterImage &image);

// The check of a file's first bytes (at most 8192 were read): Ok, with the
// image copied into target, when they are a whole image that passes the type
// and version check; NotForDevice otherwise, target untouched.
FileStatus AcceptImageBytes(const std::uint8_t *bytes, std::size_t size, ParameterImage &target);

// Reads at most 8192 bytes of the regular file at path; a file that is shorter
// or fails the type and version check is refused. target is touched only on Ok.
FileResult ReadConfigFile(const std::filesystem::path &path, ParameterImage &target);

// Writes the 8192 bytes safely: the new file is the image followed by the
// bytes of a longer old file past it, so its length is kept; on a failure the
// old file stays as it was.
FileResult WriteConfigFile(const std::filesystem::path &path, const ParameterImage &image);

// The same through a writer prepared before a long operation (a receive).
FileResult CommitConfigFile(SafeFileWriter &writer, const ParameterImage &image);

} // namespace zrk71
