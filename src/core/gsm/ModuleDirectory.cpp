#include "core/gsm/ModuleDirectory.h"

#include <cerrno>

namespace zrk71 {

namespace {

bool IsBlank(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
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

ParsedModules ParseModules(std::string_view bytes) {
    ParsedModules parsed;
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
        const std::vector<std::string> fields = SplitModuleLine(line);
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
    original_.clear();
    skipped_ = 0;
    backedUp_ = false;
    error_ = {};
    // A FIFO, a device or a folder of that name is refused at once.
    InputFile file;
    if (FileError e = file.Open(path_); !e.ok()) {
        if (e.code == ENOENT) {
            status_ = DirectoryStatus::Missing;
            error_ = std::move(e);
            return status_;
        }
        return Unreadable(std::move(e));
    }
    char buf[4096];
    for (;;) {
        std::size_t got = 0;
        if (FileError e = file.Read(buf, sizeof buf, got); !e.ok()) {
            return Unreadable(std::move(e));
        }
        original_.append(buf, got);
        if (got < sizeof buf) {
            break;
        }
    }
    ParsedModules parsed = ParseModules(original_);
    modules_ = std::move(parsed.modules);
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

SaveStatus ModuleDirectory::Save() {
    error_ = {};
    if (status_ == DirectoryStatus::Unreadable) {
        return SaveStatus::KeptUnreadable;
    }
    if (skipped_ > 0 && !backedUp_) {
        // Without the copy the skipped lines would be lost: no copy, no write.
        if (FileError e = WriteFileSafely(BackupPath(), original_.data(), original_.size());
            !e.ok()) {
            error_ = std::move(e);
            return SaveStatus::Failed;
        }
        backedUp_ = true;
    }
    const std::string bytes = FormatModules(modules_);
    if (FileError e = WriteFileSafely(path_, bytes.data(), bytes.size()); !e.ok()) {
        error_ = std::move(e);
        return SaveStatus::Failed;
    }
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
