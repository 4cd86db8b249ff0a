// The Windows-1250 codec: every byte string decodes and encodes back to
// itself, and UTF-8 that the encoder accepts decodes back to the same text.
#include "core/text/Cp1250.h"

#include <cstdlib>
#include <string_view>

using namespace zrk71;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);

    const std::string utf8 = Cp1250ToUtf8(input);
    const auto back = Utf8ToCp1250(utf8);
    if (!back || *back != input) {
        std::abort();
    }

    if (const auto bytes = Utf8ToCp1250(input)) {
        if (bytes->size() > input.size() || Cp1250ToUtf8(*bytes) != input) {
            std::abort();
        }
    }

    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = Cp1250FromCodePoint(Cp1250ToCodePoint(data[i]));
        if (!byte || *byte != data[i]) {
            std::abort();
        }
    }
    return 0;
}
