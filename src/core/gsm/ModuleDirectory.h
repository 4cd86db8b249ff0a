// The module directory: the validators of an access code and a module phone,
// the reading and writing rules of modules.txt as a codec over bytes, and the
// list with its file. A file whose load skipped lines is kept as
// modules.txt.bak before it is first rewritten; a file that exists but cannot
// be read (or is no regular file) is never overwritten; every write is whole
// or not at all.
#pragma once

#include "core/gsm/Class_module.h"
#include "core/io/SafeFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace zrk71 {

using Module_v100::Module;

inline constexpr char kModulesFileName[] = "modules.txt";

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
// The modules of a file's bytes; CR LF, CR and LF all end a line.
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
    KeptUnreadable, // not written: the file could not be read when loaded
    Failed,         // error() says why; the old file is unchanged
};

// The list of modules and the file it is loaded from and saved to.
class ModuleDirectory {
  public:
    explicit ModuleDirectory(std::string path = kModulesFileName) : path_(std::move(path)) {}

    DirectoryStatus Load();
    // Writes the list; the first write after a load that skipped lines keeps
    // the old file as BackupPath() first.
    SaveStatus Save();

    const std::string &path() const { return path_; }
    std::string BackupPath() const { return path_ + ".bak"; }
    DirectoryStatus status() const { return status_; }
    int skipped() const { return skipped_; }
    bool backedUp() const { return backedUp_; }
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

    std::string path_;
    std::vector<Module> modules_;
    DirectoryStatus status_ = DirectoryStatus::Missing;
    int skipped_ = 0;
    bool backedUp_ = false;
    std::string original_; // the file as loaded, for the backup
    FileError error_;
};

} // namespace zrk71
