#include "cli/OpenConfig.h"

#include "cli/CommandTable.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/text/MessageCatalogue.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace zrk71 {

QByteArray FileReason(const FileError &error) {
    switch (error.type) {
    case FileType::Regular:
        break;
    case FileType::Directory:
        return QByteArray("a folder, not a file");
    case FileType::Fifo:
        return QByteArray("a FIFO, not a regular file");
    case FileType::Device:
        return QByteArray("a device, not a regular file");
    case FileType::Socket:
        return QByteArray("a socket, not a regular file");
    case FileType::Other:
        return QByteArray("not a regular file");
    }
    return error.code != 0 ? QByteArray(std::strerror(error.code)) : QByteArray();
}

bool OpenConfigFile(const QByteArray &path, TerminalConfig &config) {
    // The image lives on the heap: 8 KiB is more than a command needs on its stack.
    const auto image = std::make_unique<ParameterImage>();
    const FileResult result = ReadConfigFile(NativePath(path), *image);
    switch (result.status) {
    case FileStatus::Ok:
        UnpackImage(*image, config);
        return true;
    case FileStatus::NotForDevice: {
        // The same refusal that the window shows as message -9.
        const CatalogueEntry *entry = FindMessage(msg::kFileNotForZrk71);
        Fail(path + ": " + (entry != nullptr ? entry->text : ""));
        return false;
    }
    case FileStatus::IoError:
        break;
    }
    Fail("cannot read " + path + ": " + FileReason(result.error));
    return false;
}

bool IsSameFile(const QByteArray &a, const QByteArray &b) {
    // On Linux a path is its bytes; equivalent() compares device and inode
    // and is false (with an error) when either does not exist.
    std::error_code error;
    const bool same = std::filesystem::equivalent(std::filesystem::path(NativePath(a)),
                                                  std::filesystem::path(NativePath(b)), error);
    return !error && same;
}

int RefuseWritingOverInput(const char *command, const QByteArray &input) {
    return UsageError(QByteArray(command) + " would write over its input " + input);
}

} // namespace zrk71
