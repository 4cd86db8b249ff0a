// Files as the program reads and writes them. Only regular files are read or
// written: a FIFO, a device or a folder is refused at once and never opened in
// a way that could block. A file is written whole or not at all: the new
// content goes to a temporary file in the target's folder, is flushed to disk
// and then renamed over the old file, so a failure at any point (a full disk,
// a missing folder, no permission) leaves the old file byte for byte.
//
// What is decided here is the same on every platform; the system calls are
// behind the file system seam (core/io/FileSystem.h). Paths are
// std::filesystem::path: bytes on Linux, wide on Windows, passed on unchanged.
#pragma once

#include "core/io/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zrk71 {

// Why a file operation failed, as codes; ok() when it did not. The window and
// the command line each phrase it in their own words.
struct FileError {
    std::filesystem::path path;        // the file as the caller named it
    int code = 0;                      // errno of the call that failed (Windows' mapped)
    FileType type = FileType::Regular; // not Regular: refused for what the path is

    bool ok() const { return code == 0 && type == FileType::Regular; }
};

// A regular file opened for reading. Open looks at the path first and opens
// it without blocking, so a FIFO or a device is refused at once.
class InputFile {
  public:
    FileError Open(const std::filesystem::path &path);
    // Reads from the current position until cap bytes or the end of the file.
    FileError Read(void *buffer, std::size_t cap, std::size_t &got);
    std::uint64_t Size() const { return size_; }
    std::int64_t ModifiedSeconds() const { return modified_; } // since the epoch

  private:
    std::filesystem::path path_;
    os::File file_;
    std::uint64_t size_ = 0;
    std::int64_t modified_ = 0;
};

// Reads a whole regular file; a file of more than maxBytes is refused with
// EFBIG ("File too large").
FileError ReadRegularFile(const std::filesystem::path &path, std::vector<std::uint8_t> &out,
                          std::size_t maxBytes);

// What happens to an existing file that is longer than the new content.
enum class Tail {
    Drop, // the file becomes exactly the new content
    Keep, // the new content, then the old file's bytes past it: the length is kept
};

// What happens to a file that already has the target's name.
enum class Existing {
    Replace, // the new file takes its place
    Keep,    // it stays: Commit fails with EEXIST and writes nothing
};

// Who may read a file the program creates: whoever the umask lets, as with
// any program's files, or its owner alone (files that hold a PIN or an access
// code).
enum class Access { Usual, OwnerOnly };

// Writes one file safely in two steps. Prepare finds out at once whether the
// path can be written: it follows symbolic links (the link is kept and its
// target replaced), refuses what is no regular file, a file without any write
// permission (for every user, root too) or one this user may not write, and
// creates the temporary file in the folder; so a long operation can be
// refused before it starts. Commit writes the content, keeps the old file's
// owner where the system allows and its permissions (a new file gets those of
// its Access), flushes it to disk and renames it over the target. The
// temporary file has those permissions from its creation, never wider.
// Without a successful Commit the temporary file is removed and the target
// stays as it was.
class SafeFileWriter {
  public:
    // Unnamed: the temporary file has no name until Commit, so nothing is left
    // behind even when the program is killed; where the file system cannot do
    // that, a hidden named file is used instead. Named: always the latter.
    enum class Temp { Unnamed, Named };

    explicit SafeFileWriter(Temp temp = Temp::Unnamed, Access access = Access::Usual)
        : temp_(temp), access_(access) {}
    ~SafeFileWriter() { Discard(); }
    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;

    FileError Prepare(const std::filesystem::path &path);
    // Once per Prepare; the writer is spent afterwards, whatever the outcome.
    // With Existing::Keep the finished file only ever gets a name that no file
    // has, in one step (a second writer racing for the name cannot lose its
    // file or the other's).
    FileError Commit(const void *data, std::size_t size, Tail tail = Tail::Drop,
                     Existing existing = Existing::Replace);
    // Removes the temporary file; the target is not touched.
    void Discard();

  private:
    FileError Fail(int code) const { return {path_, code, FileType::Regular}; }
    int CreateTemp(bool named);
    FileError Fill(const void *data, std::size_t size, Tail tail);
    int NameUnnamedTemp();

    Temp temp_;
    Access access_;
    unsigned createMode_ = 0666;     // of the temporary file: the target's, or a new file's
    std::filesystem::path path_;     // as the caller named it
    std::filesystem::path target_;   // the file that is replaced, after following links
    std::filesystem::path folder_;   // its folder, where the temporary file lives
    std::filesystem::path tempName_; // empty while the temporary file has no name
    os::File file_;
};

// Writes data to path in one call: Prepare and Commit.
FileError WriteFileSafely(const std::filesystem::path &path, const void *data, std::size_t size,
                          Tail tail = Tail::Drop, Access access = Access::Usual);

// Creates the folder and the missing folders above it; with OwnerOnly each one
// it creates is open to its owner alone from the start. A folder that exists
// is left as it is.
FileError MakeFolders(const std::filesystem::path &path, Access access);

// A file that grows while the program runs (the port's trace), appended to
// line by line. Open takes a regular file, or creates one readable by its
// owner only; a FIFO, a device or a folder is refused at once and never
// opened in a way that could block. An existing file loses any access by
// others where this user may change that, since what it receives can hold an
// access code.
class LogFile {
  public:
    FileError Open(const std::filesystem::path &path);
    bool IsOpen() const { return file_.IsOpen(); }
    // Appends the bytes whole; false when the file is not open or the write
    // failed.
    bool Append(const void *data, std::size_t size);
    void Close() { file_.Close(); }

  private:
    os::File file_;
};

} // namespace zrk71
