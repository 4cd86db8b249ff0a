#include "core/editor/RecordChange.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace zrk71 {

namespace {

// The record is a plain value of fixed-size fields: its bytes are its value,
// and a whole copy of them is a copy of the record.
static_assert(std::is_trivially_copyable_v<TerminalConfig>);

using RecordBytes = std::array<unsigned char, sizeof(TerminalConfig)>;

RecordBytes BytesOf(const TerminalConfig &config) {
    RecordBytes bytes;
    std::memcpy(bytes.data(), &config, bytes.size());
    return bytes;
}

} // namespace

RecordChange RecordChange::Between(const TerminalConfig &before, const TerminalConfig &after) {
    RecordChange change;
    // Compared field by field, so that padding between fields never makes a change.
    if (before == after) {
        return change;
    }
    const RecordBytes was = BytesOf(before);
    const RecordBytes now = BytesOf(after);
    std::size_t first = 0;
    while (first < was.size() && was[first] == now[first]) {
        ++first;
    }
    std::size_t end = was.size();
    while (end > first && was[end - 1] == now[end - 1]) {
        --end;
    }
    change.offset_ = first;
    change.before_.assign(was.begin() + static_cast<std::ptrdiff_t>(first),
                          was.begin() + static_cast<std::ptrdiff_t>(end));
    change.after_.assign(now.begin() + static_cast<std::ptrdiff_t>(first),
                         now.begin() + static_cast<std::ptrdiff_t>(end));
    return change;
}

RecordChange RecordChange::Of(TerminalConfig &config,
                              const std::function<void(TerminalConfig &)> &change) {
    const TerminalConfig before = config;
    change(config);
    return Between(before, config);
}

void RecordChange::Join(const RecordChange &next, const TerminalConfig &config) {
    TerminalConfig before = config;
    next.Undo(before);
    Undo(before);
    *this = Between(before, config);
}

void RecordChange::Put(TerminalConfig &config, const std::vector<unsigned char> &bytes) const {
    if (bytes.empty()) {
        return;
    }
    RecordBytes all = BytesOf(config);
    std::memcpy(all.data() + offset_, bytes.data(), bytes.size());
    std::memcpy(&config, all.data(), all.size());
}

} // namespace zrk71
