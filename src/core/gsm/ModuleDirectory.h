// The module directory: the validators of an access code and a module phone,
// the reading and writing rules of modules.txt as a codec over bytes, and the
// list with its file. The file is rewritten only when the list was changed;
// before a file whose load skipped lines is rewritten, it is kept under the
// first free name of modules.txt.bak, modules.txt.bak.1, ... (an existing
// copy is never overwritten). A file that exists but cannot be read, is no
// regular file or is larger than a directory can be is never overwritten;
// every write is whole or not at all.
#pragma once

#include "core/gsm/Class_module.h"
#include "core/io/SafeFile.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zrk71 {

using Module_v100::Module;

inline constexpr char kModulesFileName[] = "modules.txt";

// The largest directory file that is read. The longest line a module can be
// written as is 59 bytes (a description of 20 double quotes, doubled and
// quoted, the code, the phone, two commas, CR LF), a usual one about 35: 1 MiB
// holds more than 17 000 modules even of the longest kind, far beyond the few
// hundred a technician keeps in one drop-down list. Anything larger is no
// directory, and reading it whole would only fill the memory.
inline constexpr std::size_t kMaxModulesFileBytes = std::size_t{1} << 20;

// "q38m" exactly, or four decimal digits.
bool IsModuleCodeValid(std::string_view text);
// Exactly nine decimal digits.
bool IsModulePhoneValid(std::string_view text);

// The fields of one line by the reading rules: quoted fields with doubled
// quotes inside, unquoted fields ended by a comma or a character of code 1 to
// 32, separators with blanks around them.
std::vector<std::string> SplitModuleLine(std::string_view line);
// A field as written: quoted (inner quotes doubled) when it holds a character
// of code 1 to 32, a double quote or a comma; else unchanged.
std::string QuoteModuleField(std::string_view field);

struct ParsedModules {
    std::vector<Module> modules;
    int skipped = 0; // lines with data that do not make a module (blank lines do not count)
};
// Whether a file's bytes are read as UTF-8 rather than Windows-1250: they
// begin with the UTF-8 byte-order mark, or they hold bytes above 0x7F and are
// valid UTF-8 throughout. Windows-1250 text with Polish letters is next to
// never valid UTF-8 (a lone "ł" is 0xB3, a byte that cannot start a character).
bool IsUtf8ModuleFile(std::string_view bytes);
// The modules of a file's bytes; CR LF, CR and LF all end a line. A leading
// UTF-8 byte-order mark is skipped. A file read as UTF-8 has every line
// converted to Windows-1250 first; a line that cannot be (a character that
// Windows-1250 has no byte for, bytes that are no UTF-8) is skipped. So is a
// line that holds a zero byte: the description would end there.
ParsedModules ParseModules(std::string_view bytes);
// Every module as one line ended by CR LF.
std::string FormatModules(const std::vector<Module> &modules);

enum class DirectoryStatus {
    Missing,    // no file: an empty directory
    Loaded,     // read (some lines may have been skipped)
    Unreadable, // the file exists but cannot be read; it is never overwritten
};

enum class SaveStatus {
    Written,
    Unchanged,      // not written: the list is the one loaded
    KeptUnreadable, // not written: the file could not be read when loaded
    Failed,         // error() says why; the old file is unchanged
};

// The list of modules and the file it is loaded from and saved to.
class ModuleDirectory {
  public:
    explicit ModuleDirectory(std::filesystem::path path = kModulesFileName)
        : path_(std::move(path)) {}

    DirectoryStatus Load();
    // Writes the list when it differs from the one last loaded or written;
    // the first write after a load that skipped lines keeps the old file
    // under a free backup name first.
    SaveStatus Save();

    const std::filesystem::path &path() const { return path_; }
    // The name a backup would get now: the first of path.bak, path.bak.1,
    // path.bak.2, ... that nothing in the folder has (a dangling link counts).
    std::filesystem::path NextBackupPath() const;
    // The backup written since the last load, or empty.
    const std::filesystem::path &backupPath() const { return backupPath_; }
    DirectoryStatus status() const { return status_; }
    int skipped() const { return skipped_; }
    // The list differs from the one last loaded or written.
    bool changed() const { return modules_ != saved_; }
    // The last failed load or save with its file (the backup's when that
    // failed) and error; a missing file after Load gives ENOENT.
    const FileError &error() const { return error_; }

    const std::vector<Module> &modules() const { return modules_; }
    int size() const { return static_cast<int>(modules_.size()); }
    const Module &at(int index) const { return modules_.at(static_cast<std::size_t>(index)); }
    // The index of the new last module.
    int Add(const Module &module);
    void Replace(int index, const Module &module);
    void Remove(int index);
    // The first module whose description equals text, or -1.
    int Find(std::string_view description) const;

  private:
    DirectoryStatus Unreadable(FileError error);
    FileError WriteBackup();

    std::filesystem::path path_;
    std::vector<Module> modules_;
    std::vector<Module> saved_; // as loaded or last written
    DirectoryStatus status_ = DirectoryStatus::Missing;
    int skipped_ = 0;
    std::filesystem::path backupPath_;
    std::string original_; // the file as loaded, for the backup
    FileError error_;
};

} // namespace zrk71
