/*
 * Decides whether bytes form an image for this device, and moves images between .zrk files and
 * memory. Reading fills a zeroed buffer from the file and passes the count read to
 * AcceptImageBytes, which copies into the caller's image only after the type and version check
 * passes. Writing prepares a SafeFileWriter, then commits the image through it.
 */
#include "core/config/ConfigFile.h"

#include <cstring>

namespace zrk71 {

namespace {

FileResult IoFailure(const FileError &error) { return {FileStatus::IoError, error}; }

} // namespace

bool IsAcceptedImage(const ParameterImage &image) {
    // The device type must match byte for byte.
    if (std::memcmp(image.data() + img::kDeviceType, kDeviceTypeZrk01, img::kDeviceTypeLen) != 0) {
        return false;
    }
    // memcmp compares as unsigned char, first byte first.
    return std::memcmp(image.data() + img::kVersion, kImageVersion, img::kVersionLen) <= 0;
}

FileStatus AcceptImageBytes(const std::uint8_t *bytes, std::size_t size, ParameterImage &target) {
    // A short read is refused before anything is copied; bytes past kImageSize are ignored.
    if (size < kImageSize) {
        return FileStatus::NotForDevice;
    }
    ParameterImage image;
    // The bytes are checked in a local copy, so target stays untouched when they are refused.
    std::memcpy(image.data(), bytes, kImageSize);
    if (!IsAcceptedImage(image)) {
        return FileStatus::NotForDevice;
    }
    target = image;
    return FileStatus::Ok;
}

FileResult ReadConfigFile(const std::filesystem::path &path, ParameterImage &target) {
    InputFile file;
    if (const FileError e = file.Open(path); !e.ok()) {
        return IoFailure(e);
    }
    ParameterImage buffer{};
    std::size_t got = 0;
    if (const FileError e = file.Read(buffer.data(), buffer.size(), got); !e.ok()) {
        return IoFailure(e);
    }
    // The check's status goes out with an empty error; a refusal is not an I/O failure.
    return {AcceptImageBytes(buffer.data(), got, target), {}};
}

FileResult WriteConfigFile(const std::filesystem::path &path, const ParameterImage &image) {
    SafeFileWriter writer;
    if (const FileError e = writer.Prepare(path); !e.ok()) {
        return IoFailure(e);
    }
    return CommitConfigFile(writer, image);
}

FileResult CommitConfigFile(SafeFileWriter &writer, const ParameterImage &image) {
    // A longer file keeps its bytes past the image, as an in-place write
    // from the start of the file would.
    if (const FileError e = writer.Commit(image.data(), image.size(), Tail::Keep); !e.ok()) {
        return IoFailure(e);
    }
    return {};
}

} // namespace zrk71
