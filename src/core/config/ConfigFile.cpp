#include "core/config/ConfigFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace zrk71 {

namespace {

std::string SystemReason(int err) {
    return err != 0 ? std::string(std::strerror(err)) : std::string("unknown error");
}

struct FileCloser {
    void operator()(std::FILE *f) const {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};

} // namespace

bool IsAcceptedImage(const ParameterImage &image) {
    if (std::memcmp(image.data() + img::kDeviceType, kDeviceTypeZrk01, img::kDeviceTypeLen) != 0) {
        return false;
    }
    // memcmp compares as unsigned char, first byte first.
    return std::memcmp(image.data() + img::kVersion, kImageVersion, img::kVersionLen) <= 0;
}

FileResult ReadConfigFile(const std::string &path, ParameterImage &target) {
    errno = 0;
    std::FILE *raw = std::fopen(path.c_str(), "rb");
    if (raw == nullptr) {
        return {FileStatus::IoError, SystemReason(errno)};
    }
    std::unique_ptr<std::FILE, FileCloser> file(raw);
    ParameterImage buffer{};
    errno = 0;
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
    if (got < buffer.size() && std::ferror(file.get()) != 0) {
        return {FileStatus::IoError, SystemReason(errno)};
    }
    if (got < buffer.size() || !IsAcceptedImage(buffer)) {
        return {FileStatus::NotForDevice, {}};
    }
    target = buffer;
    return {};
}

FileResult WriteConfigFile(const std::string &path, const ParameterImage &image) {
    errno = 0;
    // "r+b" keeps the existing length; create the file first when it is missing.
    std::FILE *raw = std::fopen(path.c_str(), "r+b");
    if (raw == nullptr && errno == ENOENT) {
        errno = 0;
        raw = std::fopen(path.c_str(), "w+b");
    }
    if (raw == nullptr) {
        return {FileStatus::IoError, SystemReason(errno)};
    }
    std::unique_ptr<std::FILE, FileCloser> file(raw);
    errno = 0;
    const std::size_t put = std::fwrite(image.data(), 1, image.size(), file.get());
    if (put != image.size() || std::fflush(file.get()) != 0) {
        return {FileStatus::IoError, SystemReason(errno)};
    }
    std::FILE *closing = file.release();
    if (std::fclose(closing) != 0) {
        return {FileStatus::IoError, SystemReason(errno)};
    }
    return {};
}

std::string BaseName(const std::string &path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace zrk71
