// The firmware file: whatever a *.bin holds is either refused, with the
// image emptied and the reason shown as an error, or loaded whole: the bytes
// as they are in the file and 0xFF after them, the destination and version
// read from the identification record at offset 224. The input is the file;
// it lives in memory (memfd) and is opened by its /proc path like any file.
#include "core/link/Class_protocol_zrk71.h"
#include "core/link/FirmwareUpdate.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

using namespace zrk71;

namespace {

int MemoryFile() {
    static const int fd = memfd_create("fuzz_firmware.bin", MFD_CLOEXEC);
    if (fd < 0) {
        std::abort();
    }
    return fd;
}

bool Holds(const std::uint8_t *data, std::size_t size, std::size_t at, const char *text,
           std::size_t n) {
    return size >= at + n && std::memcmp(data + at, text, n) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const int fd = MemoryFile();
    if (ftruncate(fd, 0) != 0 ||
        (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))) {
        std::abort();
    }
    static FirmwareImage image;
    image.size = 123; // something of an earlier file
    image.destination = "earlier";
    FirmwareFileInfo info;
    info.path = "/proc/self/fd/" + std::to_string(fd);
    FileError error;
    const bool loaded = LoadFirmwareFile(info, image, &error);

    const std::size_t type = kFirmwareRecordOffset;
    const std::size_t version = kFirmwareRecordOffset + proto::kVersionOffset;
    const bool valid = size <= kFirmwareMax &&
                       (Holds(data, size, type, proto::kDeviceType01, proto::kDeviceTypeLen) ||
                        Holds(data, size, type, proto::kDeviceType02, proto::kDeviceTypeLen));
    if (loaded != valid || !error.ok() || info.size != size || info.destinationIsError == valid) {
        std::abort();
    }
    if (!valid) {
        if (image.size != 0 || !image.destination.empty() || !image.version.empty() ||
            info.destination.empty()) {
            std::abort(); // a refused file leaves nothing to send, and says why
        }
        return 0;
    }
    if (image.size != size || std::memcmp(image.bytes.data(), data, size) != 0) {
        std::abort();
    }
    for (std::size_t i = size; i < kFirmwareMax; ++i) {
        if (image.bytes[i] != 0xFF) {
            std::abort();
        }
    }
    const std::string destination(reinterpret_cast<const char *>(data + type),
                                  proto::kDeviceTypeLen);
    const std::size_t versionLen =
        size > version ? std::min(proto::kVersionLen, size - version) : 0;
    const std::string versionText =
        versionLen > 0 ? std::string(reinterpret_cast<const char *>(data) + version, versionLen)
                       : std::string();
    if (image.destination != destination || info.destination != destination ||
        image.version != versionText || info.version != versionText) {
        std::abort();
    }
    return 0;
}
