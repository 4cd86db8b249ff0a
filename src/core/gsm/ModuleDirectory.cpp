#include "core/gsm/ModuleDirectory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#ifndef _WIN32
#include <unistd.h>
#endif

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

std::string SystemReason(int err) {
    return err != 0 ? std::string(std::strerror(err)) : std::string("unknown error");
}

struct FileCloser {
    void operator()(std::FILE *f) const {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};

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

std::string WriteWholeFile(const std::string &path, std::string_view bytes) {
    const std::string temp = path + ".tmp";
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temp.c_str(), "wb"));
    if (!file) {
        return SystemReason(errno);
    }
    errno = 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
              std::fflush(file.get()) == 0;
#ifndef _WIN32
    ok = ok && fsync(fileno(file.get())) == 0;
#endif
    int err = errno;
    if (std::fclose(file.release()) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        std::remove(temp.c_str());
        return SystemReason(err);
    }
    return {};
}

DirectoryStatus ModuleDirectory::Load() {
    modules_.clear();
    original_.clear();
    skipped_ = 0;
    backedUp_ = false;
    reason_.clear();
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path_.c_str(), "rb"));
    if (!file) {
        const int err = errno;
        if (err == ENOENT) {
            status_ = DirectoryStatus::Missing;
            return status_;
        }
        reason_ = SystemReason(err);
        status_ = DirectoryStatus::Unreadable;
        return status_;
    }
    char buf[4096];
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(buf, 1, sizeof buf, file.get());
        original_.append(buf, got);
        if (got < sizeof buf) {
            break;
        }
    }
    if (std::ferror(file.get()) != 0) {
        reason_ = SystemReason(errno);
        original_.clear();
        status_ = DirectoryStatus::Unreadable;
        return status_;
    }
    ParsedModules parsed = ParseModules(original_);
    modules_ = std::move(parsed.modules);
    skipped_ = parsed.skipped;
    status_ = DirectoryStatus::Loaded;
    return status_;
}

SaveStatus ModuleDirectory::Save() {
    reason_.clear();
    if (status_ == DirectoryStatus::Unreadable) {
        return SaveStatus::KeptUnreadable;
    }
    if (skipped_ > 0 && !backedUp_) {
        // Without the copy the skipped lines would be lost: no copy, no write.
        reason_ = WriteWholeFile(BackupPath(), original_);
        if (!reason_.empty()) {
            reason_ = BackupPath() + ": " + reason_;
            return SaveStatus::Failed;
        }
        backedUp_ = true;
    }
    reason_ = WriteWholeFile(path_, FormatModules(modules_));
    return reason_.empty() ? SaveStatus::Written : SaveStatus::Failed;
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
