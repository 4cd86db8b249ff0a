// The names in the history folder: any file names (the input split at '/',
// which no name holds). A history name is its own written form; the list
// keeps exactly the history names, newest first; the name for a new transfer
// is a history name of its own, comes after every transfer of its second
// and takes no name that is there; there is none only when the second's last
// number is taken.
#include "core/app/TransferHistory.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace zrk71;

namespace {

bool Newer(const HistoryName &a, const HistoryName &b) {
    return a.time != b.time ? a.time > b.time : a.sequence > b.sequence;
}

std::string Digits(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            out += c;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('/', start);
        names.emplace_back(input.substr(start, end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }

    std::vector<std::string> history;
    for (const std::string &name : names) {
        if (const auto parsed = ParseHistoryName(name)) {
            if (FormatHistoryName(*parsed) != name) {
                std::abort();
            }
            history.push_back(name);
        }
    }

    const std::vector<std::string> listed = NewestFirst(names);
    std::vector<std::string> a = listed;
    std::vector<std::string> b = history;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) {
        std::abort(); // a history name lost or another name listed
    }
    for (std::size_t i = 1; i < listed.size(); ++i) {
        if (Newer(*ParseHistoryName(listed[i]), *ParseHistoryName(listed[i - 1]))) {
            std::abort();
        }
    }

    // A new transfer in the second of the first history name (or a fixed one),
    // for the module named by the last piece of the input.
    HistoryStamp when{2024, 3, 5, 8, 7, 9};
    if (!history.empty()) {
        when = ParseHistoryName(history.front())->time;
    }
    const std::string &module = names.back();
    const auto direction = (size & 1) != 0 ? TransferDirection::Received : TransferDirection::Sent;
    const Medium medium = (size & 2) != 0 ? Medium::Gsm : Medium::Cable;
    const std::optional<HistoryName> next = NextHistoryName(names, when, direction, medium, module);
    if (!next) {
        // Only when that second's last number is taken.
        for (const std::string &name : history) {
            const auto parsed = ParseHistoryName(name);
            if (parsed->time == when && parsed->sequence == kLastHistorySequence) {
                return 0;
            }
        }
        std::abort();
    }
    const std::string written = FormatHistoryName(*next);
    const auto again = ParseHistoryName(written);
    if (!again || again->time != when || again->direction != direction || again->medium != medium ||
        again->module != (medium == Medium::Gsm ? Digits(module) : "")) {
        std::abort(); // the new file would not be a history file
    }
    if (std::find(names.begin(), names.end(), written) != names.end()) {
        std::abort(); // it would take an existing name
    }
    for (const std::string &name : history) {
        const auto parsed = ParseHistoryName(name);
        if (parsed->time == when && parsed->sequence >= again->sequence) {
            std::abort(); // it would not come after that second's transfers
        }
    }
    return 0;
}
