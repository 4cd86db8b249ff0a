// The modules.txt codec: whatever a file holds is read into modules or
// skipped lines, and the modules written out read back the same, with
// nothing skipped. Written Windows-1250 bytes that happen to form valid
// UTF-8 are read as UTF-8: then each written line still gives one module
// or one skipped line.
#include "core/gsm/ModuleDirectory.h"

#include <cstdlib>
#include <string_view>

using namespace zrk71;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const ParsedModules parsed = ParseModules(bytes);
    for (const Module &m : parsed.modules) {
        if (!IsModuleCodeValid(m.AccessCode()) || !IsModulePhoneValid(m.Phone()) ||
            m.Description().size() > Module::kDescriptionLen) {
            std::abort();
        }
    }
    const std::string written = FormatModules(parsed.modules);
    const ParsedModules again = ParseModules(written);
    if (IsUtf8ModuleFile(written)) {
        if (again.modules.size() + static_cast<std::size_t>(again.skipped) !=
            parsed.modules.size()) {
            std::abort();
        }
        return 0;
    }
    if (again.skipped != 0 || again.modules != parsed.modules ||
        FormatModules(again.modules) != written) {
        std::abort();
    }
    return 0;
}
