// The check Otwórz makes on a configuration file's bytes, and the unpacking of
// any 8192 bytes into the record: nothing a file holds may crash the program,
// and what the record takes from an image must survive packing it again.
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"

#include <cstdlib>
#include <cstring>

using namespace zrk71;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static ParameterImage image;
    image.fill(0xEE);
    const FileStatus status = AcceptImageBytes(data, size, image);
    const bool accepted =
        size >= kImageSize &&
        std::memcmp(data + img::kDeviceType, kDeviceTypeZrk01, img::kDeviceTypeLen) == 0 &&
        std::memcmp(data + img::kVersion, kImageVersion, img::kVersionLen) <= 0;
    if ((status == FileStatus::Ok) != accepted) {
        std::abort();
    }
    if (status != FileStatus::Ok) {
        // A refused file leaves the target as it was.
        for (const std::uint8_t b : image) {
            if (b != 0xEE) {
                std::abort();
            }
        }
        // Unpacking does not depend on the check: a short file fills the rest.
        image.fill(0);
        std::memcpy(image.data(), data, size < kImageSize ? size : kImageSize);
    }

    static TerminalConfig config;
    static TerminalConfig again;
    static ParameterImage packed;
    static ParameterImage repacked;
    UnpackImage(image, config);
    PackImage(config, packed);
    UnpackImage(packed, again);
    PackImage(again, repacked);
    // After one pass through the record, packing and unpacking change nothing.
    if (!(again == config) || packed != repacked) {
        std::abort();
    }
    return 0;
}
