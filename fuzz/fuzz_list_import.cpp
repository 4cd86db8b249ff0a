// The list import: whatever a sheet holds, every accepted row is one the
// editors could have made (a slot of its list, 9 digits, a name or text that
// fits its editor), nothing but the phone book and the SMS texts changes,
// and the lists it makes, exported, import again into the same lists.
#include "core/config/ParameterImage.h"
#include "core/editor/ListExport.h"
#include "core/editor/ListImport.h"
#include "core/editor/Validators.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace zrk71;

namespace {

bool Editable(const std::string &text, std::size_t maxBytes, bool sevenBit) {
    if (text.size() > maxBytes) {
        return false;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || (sevenBit && byte >= 0x80)) {
            return false;
        }
    }
    return true;
}

// The record with its phone book and SMS texts taken from lists.
TerminalConfig WithListsOf(TerminalConfig cfg, const TerminalConfig &lists) {
    std::memcpy(cfg.phoneNumbers, lists.phoneNumbers, sizeof cfg.phoneNumbers);
    std::memcpy(cfg.userNames, lists.userNames, sizeof cfg.userNames);
    std::memcpy(cfg.vipFlags, lists.vipFlags, sizeof cfg.vipFlags);
    std::memcpy(cfg.smsTexts, lists.smsTexts, sizeof cfg.smsTexts);
    return cfg;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const TerminalConfig kNew = DefaultConfig();
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const ListImport result = PreviewListImport(kNew, bytes);
    if (result.status != ImportStatus::Ok) {
        if (!result.rows.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const ImportRow &row : result.rows) {
        if (row.refused()) {
            if (row.slot != -1 || RefusalText(row).empty()) {
                std::abort();
            }
            continue;
        }
        const bool sms = row.list == ImportList::SmsTexts;
        if (row.slot < 0 || row.slot >= (sms ? kSmsTexts : kPhoneSlots) ||
            !Editable(row.text, sms ? kSmsLen : kUserLen, sms) ||
            (!sms && (row.number.size() != kPhoneLen || !AllDigits(row.number)))) {
            std::abort();
        }
    }
    if (!(WithListsOf(kNew, result.config) == result.config)) {
        std::abort();
    }
    if (result.Refused() == 0) {
        const ListImport again = PreviewListImport(kNew, BuildListExport(result.config));
        if (again.status != ImportStatus::Ok || again.Refused() != 0 ||
            !(again.config == result.config)) {
            std::abort();
        }
    }
    return 0;
}
