#include "core/gsm/ModuleDirectory.h"

#include "core/text/Cp1250.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace zrk71 {

namespace {

bool IsBlank(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How many backup names are tried before the folder counts as full of them.
constexpr int kBackupNames = 1000;

bool HasHighBytes(std::string_view s) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

// Whether anything in the folder has this name; a dangling link counts. A
// name that cannot be looked at counts as free: writing it then fails with
// the reason.
bool NameTaken(const std::filesystem::path &path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    return !ec && status.type() != std::filesystem::file_type::not_found;
}

std::filesystem::path BackupName(const std::filesystem::path &path, int n) {
    std::filesystem::path name = path;
    name += n == 0 ? std::string(".bak") : ".bak." + std::to_string(n);
    return name;
}

bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsModuleCodeValid(std::string_view text) {
    return text == "q38m" || (text.size() == 4 && AllDigits(text));
}

bool IsModulePhoneValid(std::string_view text) { return text.size() == 9 && AllDigits(text); }

std::vector<std::string> SplitModuleLine(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t p = 0;
    const auto skipBlanks = [&] {
        while (p < line.size() && IsBlank(line[p])) {
            ++p;
        }
    };
    skipBlanks();
    while (p < line.size()) {
        std::string field;
        if (line[p] == '"') {
            ++p;
            while (p < line.size()) {
                if (line[p] != '"') {
                    field += line[p++];
                } else if (p + 1 < line.size() && line[p + 1] == '"') {
                    field += '"';
                    p += 2;
                } else {
                    ++p; // the closing quote
                    break;
                }
            }
        } else {
            while (p < line.size() && line[p] != ',' && !IsBlank(line[p])) {
                field += line[p++];
            }
        }
        fields.push_back(std::move(field));
        skipBlanks();
        if (p < line.size() && line[p] == ',') {
            if (p + 1 == line.size()) {
                fields.emplace_back(); // a comma that ends the line
            }
            ++p;
            skipBlanks();
        }
    }
    return fields;
}

std::string QuoteModuleField(std::string_view field) {
    bool quote = false;
    for (const char c : field) {
        quote = quote || IsBlank(c) || c == '"' || c == ',';
    }
    if (!quote) {
        return std::string(field);
    }
    std::string out = "\"";
    for (const char c : field) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
    return out;
}

bool IsUtf8ModuleFile(std::string_view bytes) {
    return bytes.starts_with(kByteOrderMark) || (HasHighBytes(bytes) && IsUtf8(bytes));
}

ParsedModules ParseModules(std::string_view bytes) {
    ParsedModules parsed;
    const bool utf8 = IsUtf8ModuleFile(bytes);
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') {
            ++end;
        }
        const std::string_view line = bytes.substr(start, end - start);
        // CR LF, a lone CR and a lone LF each end one line.
        start = end;
        if (start < bytes.size() && bytes[start] == '\r') {
            ++start;
            if (start < bytes.size() && bytes[start] == '\n') {
                ++start;
            }
        } else if (start < bytes.size()) {
            ++start;
        }
        if (line.find('\0') != std::string_view::npos) {
            ++parsed.skipped; // the description would end at the zero byte
            continue;
        }
        std::string converted;
        if (utf8) {
            std::optional<std::string> cp1250 = Utf8ToCp1250(line);
            if (!cp1250) {
                ++parsed.skipped; // a character without a Windows-1250 byte
                continue;
            }
            converted = std::move(*cp1250);
        }
        const std::vector<std::string> fields = SplitModuleLine(utf8 ? converted : line);
        if (fields.empty()) {
            continue; // a blank line holds nothing to lose
        }
        const std::string code = fields.size() > 1 ? fields[1] : std::string();
        const std::string phone = fields.size() > 2 ? fields[2] : std::string();
        if (!IsModuleCodeValid(code) || !IsModulePhoneValid(phone)) {
            ++parsed.skipped;
            continue;
        }
        parsed.modules.emplace_back(fields[0], code, phone);
    }
    return parsed;
}

std::string FormatModules(const std::vector<Module> &modules) {
    std::string out;
    for (const Module &m : modules) {
        out += QuoteModuleField(m.Description());
        out += ',';
        out += QuoteModuleField(m.AccessCode());
        out += ',';
        out += QuoteModuleField(m.Phone());
        out += "\r\n";
    }
    return out;
}

DirectoryStatus ModuleDirectory::Load() {
    modules_.clear();
    saved_.clear();
    original_.clear();
    skipped_ = 0;
    backupPath_.clear();
    error_ = {};
    // A FIFO, a device or a folder of that name is refused at once, and so is
    // a file too large to be a directory, before anything is read.
    std::vector<std::uint8_t> bytes;
    if (FileError e = ReadRegularFile(path_, bytes, kMaxModulesFileBytes); !e.ok()) {
        if (e.code == ENOENT && e.type == FileType::Regular) {
            status_ = DirectoryStatus::Missing;
            error_ = std::move(e);
            return status_;
        }
        return Unreadable(std::move(e));
    }
    original_.assign(bytes.begin(), bytes.end());
    ParsedModules parsed = ParseModules(original_);
    modules_ = std::move(parsed.modules);
    saved_ = modules_;
    skipped_ = parsed.skipped;
    status_ = DirectoryStatus::Loaded;
    return status_;
}

DirectoryStatus ModuleDirectory::Unreadable(FileError error) {
    original_.clear();
    error_ = std::move(error);
    status_ = DirectoryStatus::Unreadable;
    return status_;
}

std::filesystem::path ModuleDirectory::NextBackupPath() const {
    for (int n = 0; n < kBackupNames; ++n) {
        if (std::filesystem::path name = BackupName(path_, n); !NameTaken(name)) {
            return name;
        }
    }
    return BackupName(path_, kBackupNames);
}

// Under the first free name: a copy of the user's own is never replaced, and
// a name another program takes at the same moment only moves this one on.
FileError ModuleDirectory::WriteBackup() {
    FileError last{BackupName(path_, 0), EEXIST, FileType::Regular};
    for (int n = 0; n < kBackupNames; ++n) {
        const std::filesystem::path name = BackupName(path_, n);
        if (NameTaken(name)) {
            continue;
        }
        SafeFileWriter writer;
        FileError e = writer.Prepare(name);
        if (e.ok()) {
            e = writer.Commit(original_.data(), original_.size(), Tail::Drop, Existing::Keep);
        }
        if (e.ok()) {
            backupPath_ = name;
            return e;
        }
        if (!NameTaken(name)) {
            return e; // not a lost race: a full disk, no permission
        }
        last = std::move(e);
    }
    return last;
}

SaveStatus ModuleDirectory::Save() {
    error_ = {};
    if (status_ == DirectoryStatus::Unreadable) {
        return SaveStatus::KeptUnreadable;
    }
    if (!changed()) {
        return SaveStatus::Unchanged;
    }
    if (skipped_ > 0 && backupPath_.empty()) {
        // Without the copy the skipped lines would be lost: no copy, no write.
        if (FileError e = WriteBackup(); !e.ok()) {
            error_ = std::move(e);
            return SaveStatus::Failed;
        }
    }
    const std::string bytes = FormatModules(modules_);
    if (FileError e = WriteFileSafely(path_, bytes.data(), bytes.size()); !e.ok()) {
        error_ = std::move(e);
        return SaveStatus::Failed;
    }
    saved_ = modules_;
    return SaveStatus::Written;
}

int ModuleDirectory::Add(const Module &module) {
    modules_.push_back(module);
    return size() - 1;
}

void ModuleDirectory::Replace(int index, const Module &module) {
    modules_.at(static_cast<std::size_t>(index)) = module;
}

void ModuleDirectory::Remove(int index) {
    if (index >= 0 && index < size()) {
        modules_.erase(modules_.begin() + index);
    }
}

int ModuleDirectory::Find(std::string_view description) const {
    for (int i = 0; i < size(); ++i) {
        if (at(i).Description() == description) {
            return i;
        }
    }
    return -1;
}

} // namespace zrk71
