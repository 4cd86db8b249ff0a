/*
 * Names each kept transfer image after its local second, an optional sequence number, its
 * direction and its medium, and parses such names back so that only well-formed ones count.
 * NextHistoryName picks a sequence one above any name at the same second. KeepImage writes the
 * image under that name with owner-only access and retries when the name is taken. ListHistory
 * returns the regular files, newest first. HistoryKeeper binds a folder and a clock, records each
 * kept path and returns only its first failure.
 */
#include "core/app/TransferHistory.h"

#include "core/app/LocalTime.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace zrk71 {

namespace {

constexpr std::string_view kSent = "wyslano";
constexpr std::string_view kReceived = "odebrano";
constexpr std::string_view kCable = "kabel";
constexpr std::string_view kGsm = "gsm";
constexpr std::string_view kExtension = ".zrk";

// Reads exactly `digits` decimal digits at pos.
bool Number(std::string_view s, std::size_t &pos, std::size_t digits, int &value) {
    if (pos + digits > s.size()) {
        return false;
    }
    for (std::size_t i = pos; i < pos + digits; ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
    }
    std::from_chars(s.data() + pos, s.data() + pos + digits, value);
    pos += digits;
    return true;
}

bool Char(std::string_view s, std::size_t &pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// pos never exceeds s.size() here, so substr does not throw, and a shorter remainder just fails
// the compare.
bool Word(std::string_view s, std::size_t &pos, std::string_view word) {
    if (s.substr(pos, word.size()) == word) {
        pos += word.size();
        return true;
    }
    return false;
}

// The later time wins; within the same second the higher sequence is newer.
bool Newer(const HistoryName &a, const HistoryName &b) {
    if (a.time != b.time) {
        return a.time > b.time;
    }
    return a.sequence > b.sequence;
}

} // namespace

std::string FormatHistoryName(const HistoryName &name) {
    char time[32];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d_%02d-%02d-%02d", name.time.year,
                  name.time.month, name.time.day, name.time.hour, name.time.minute,
                  name.time.second);
    std::string out = time;
    // A sequence of 1 or less gets no suffix; sequence 3 adds "-3" before the direction word.
    if (name.sequence > 1) {
        out += '-';
        out += std::to_string(name.sequence);
    }
    out += '_';
    out += name.direction == TransferDirection::Sent ? kSent : kReceived;
    out += '_';
    if (name.medium == Medium::Cable) {
        out += kCable;
    } else {
        out += kGsm;
        // Only the module's digits go into the name: module "A17" gives "gsm-17", a module without
        // digits gives plain "gsm", and a cable name never carries a module.
        std::string digits;
        for (char c : name.module) {
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        if (!digits.empty()) {
            out += '-';
            out += digits;
        }
    }
    out += kExtension;
    return out;
}

std::optional<HistoryName> ParseHistoryName(std::string_view s) {
    HistoryName n;
    std::size_t pos = 0;
    HistoryStamp &t = n.time;
    if (!Number(s, pos, 4, t.year) || !Char(s, pos, '-') || !Number(s, pos, 2, t.month) ||
        !Char(s, pos, '-') || !Number(s, pos, 2, t.day) || !Char(s, pos, '_') ||
        !Number(s, pos, 2, t.hour) || !Char(s, pos, '-') || !Number(s, pos, 2, t.minute) ||
        !Char(s, pos, '-') || !Number(s, pos, 2, t.second)) {
        return std::nullopt;
    }
    // A time no clock gives (a name made by hand) names no kept image.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 60) {
        return std::nullopt;
    }
    // A suffix must be 1 to 6 digits, with no leading zero and a value of at least 2, so "-", "-1"
    // and "-02" are refused; each sequence then has the single spelling that FormatHistoryName
    // writes.
    if (Char(s, pos, '-')) {
        const std::size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            ++pos;
        }
        if (pos == start || pos - start > 6 || s[start] == '0') {
            return std::nullopt;
        }
        std::from_chars(s.data() + start, s.data() + pos, n.sequence);
        if (n.sequence < 2) {
            return std::nullopt;
        }
    }
    if (!Char(s, pos, '_')) {
        return std::nullopt;
    }
    if (Word(s, pos, kSent)) {
        n.direction = TransferDirection::Sent;
    } else if (Word(s, pos, kReceived)) {
        n.direction = TransferDirection::Received;
    } else {
        return std::nullopt;
    }
    if (!Char(s, pos, '_')) {
        return std::nullopt;
    }
    if (Word(s, pos, kCable)) {
        n.medium = Medium::Cable;
    } else if (Word(s, pos, kGsm)) {
        n.medium = Medium::Gsm;
        // A gsm name may end without a module, but after "-" at least one digit must follow.
        if (Char(s, pos, '-')) {
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                n.module += s[pos++];
            }
            if (n.module.empty()) {
                return std::nullopt;
            }
        }
    } else {
        return std::nullopt;
    }
    // The extension must be the whole remainder, so "gsm-17x.zrk" or "gsm-17.zrk.bak" is no
    // history name.
    if (s.substr(pos) != kExtension) {
        return std::nullopt;
    }
    return n;
}

std::optional<HistoryName> NextHistoryName(const std::vector<std::string> &existing,
                                           const HistoryStamp &time, TransferDirection direction,
                                           Medium medium, std::string_view module) {
    HistoryName name;
    name.time = time;
    name.direction = direction;
    name.medium = medium;
    name.module = std::string(module);
    // Any name at the same second counts, whatever its direction, medium or module, and names that
    // fail to parse are ignored; the result is one above the highest such sequence.
    for (const std::string &other : existing) {
        const std::optional<HistoryName> parsed = ParseHistoryName(other);
        if (parsed && parsed->time == time) {
            name.sequence = std::max(name.sequence, parsed->sequence + 1);
        }
    }
    // Past kLastHistorySequence no name is offered, and KeepImage reports that as EEXIST.
    if (name.sequence > kLastHistorySequence) {
        return std::nullopt;
    }
    return name;
}

std::vector<std::string> NewestFirst(const std::vector<std::string> &names) {
    std::vector<std::pair<HistoryName, std::string>> kept;
    for (const std::string &name : names) {
        // Names that do not parse are left out of the result entirely.
        if (std::optional<HistoryName> parsed = ParseHistoryName(name)) {
            kept.emplace_back(std::move(*parsed), name);
        }
    }
    // Equal times and sequence numbers only come from files copied in by
    // hand; their names decide, so the order is always the same.
    std::sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) {
        // The file name decides, in descending order, only when neither entry is newer, which
        // keeps the comparison a strict ordering.
        if (Newer(a.first, b.first) || Newer(b.first, a.first)) {
            return Newer(a.first, b.first);
        }
        return a.second > b.second;
    });
    std::vector<std::string> out;
    out.reserve(kept.size());
    for (auto &k : kept) {
        out.push_back(std::move(k.second));
    }
    return out;
}

HistoryStamp LocalStamp(std::time_t t) {
    std::tm local{};
    LocalTime(t, local);
    // tm_year counts years since 1900 and tm_mon counts months from 0, hence the offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

namespace {

// The names of the folder's entries; an error when it cannot be read.
// The names in folder; as UTF-8 on Windows, where a history name is ASCII.
std::vector<std::string> FolderNames(const std::filesystem::path &folder, std::error_code &error) {
    std::vector<std::string> names;
    // Iteration stops at the first error, and the names read before it are still returned with
    // that error set.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // u8string yields the bytes as UTF-8 whatever the system code page, before they are copied
        // into a std::string.
        const std::u8string name = it->path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    return names;
}

} // namespace

KeptImage KeepImage(const std::filesystem::path &folder, const HistoryStamp &time,
                    TransferDirection direction, Medium medium, std::string_view module,
                    const ParameterImage &image) {
    // With no folder there is nowhere to keep the image; the error carries ENOENT and the empty
    // path.
    if (folder.empty()) {
        return {{}, {folder, ENOENT, FileType::Regular}};
    }
    // The images hold the PIN and the access code: a folder made here and
    // every file in it are for their owner's eyes only.
    if (FileError e = MakeFolders(folder, Access::OwnerOnly); !e.ok()) {
        return {{}, e};
    }
    std::error_code error;
    // A name taken between the look at the folder and the commit (another
    // program in the same second) only costs another look.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::vector<std::string> names = FolderNames(folder, error);
        if (error) {
            return {{}, {folder, error.value(), FileType::Regular}};
        }
        const std::optional<HistoryName> next =
            NextHistoryName(names, time, direction, medium, module);
        if (!next) {
            return {{}, {folder, EEXIST, FileType::Regular}};
        }
        const std::filesystem::path path = folder / FormatHistoryName(*next);
        SafeFileWriter writer(SafeFileWriter::Temp::Unnamed, Access::OwnerOnly);
        if (FileError e = writer.Prepare(path); !e.ok()) {
            return {{}, e};
        }
        FileError e = writer.Commit(image.data(), image.size(), Tail::Drop, Existing::Keep);
        if (e.ok()) {
            return {path, {}};
        }
        // A commit that fails with EEXIST leads to another attempt; any other failure is returned
        // at once.
        if (e.code != EEXIST) {
            return {{}, e};
        }
    }
    return {{}, {folder, EEXIST, FileType::Regular}};
}

std::vector<std::filesystem::path> ListHistory(const std::filesystem::path &folder,
                                               FileError &error) {
    error = {};
    std::error_code code;
    std::vector<std::string> names = FolderNames(folder, code);
    // A folder that does not exist yet holds no history: the result is an empty list and no error.
    if (code == std::errc::no_such_file_or_directory) {
        return {};
    }
    if (code) {
        error = {folder, code.value(), FileType::Regular};
        return {};
    }
    std::vector<std::filesystem::path> paths;
    for (const std::string &name : NewestFirst(names)) {
        // Only files: a folder or a pipe so named is no kept image.
        std::error_code notFile;
        std::filesystem::path path = folder / name;
        // A failing is_regular_file counts as not a file, so that entry is skipped without an
        // error.
        if (std::filesystem::is_regular_file(path, notFile)) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

HistoryKeeper::HistoryKeeper(std::filesystem::path folder, std::function<HistoryStamp()> now)
    : folder_(std::move(folder)), now_(std::move(now)) {
    // Without a clock, the keeper stamps each image with the current local time.
    if (!now_) {
        now_ = [] { return LocalStamp(std::time(nullptr)); };
    }
}

std::optional<FileError> HistoryKeeper::Keep(TransferDirection direction, Medium medium,
                                             std::string_view module, const ParameterImage &image) {
    const KeptImage kept = KeepImage(folder_, now_(), direction, medium, module, image);
    // Each kept path is added to kept_ in the order of the calls.
    if (kept.ok()) {
        kept_.push_back(kept.path);
        return std::nullopt;
    }
    // Only the first failure in this keeper's life is returned; warned_ is never cleared here, so
    // later failures return nullopt just as a success does.
    if (warned_) {
        return std::nullopt;
    }
    warned_ = true;
    return kept.error;
}

} // namespace zrk71
