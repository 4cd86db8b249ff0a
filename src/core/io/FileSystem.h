// The file system as the safe writer and the readers need it: one small set of
// calls, written once for POSIX (FileSystemPosix.cpp) and once for Windows
// (FileSystemWindows.cpp); the build compiles the one of its platform. What a
// file layer decides (regular files only, the temporary file, the tail, when
// to replace) is not here but in SafeFile.cpp, the same on every platform.
//
// Every call returns 0 or an errno value; Windows errors are mapped to the
// nearest errno (ERROR_FILE_NOT_FOUND to ENOENT, ERROR_ACCESS_DENIED to
// EACCES, ERROR_FILE_EXISTS to EEXIST, ERROR_DISK_FULL to ENOSPC, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace zrk71 {

// What a path names; everything but Regular is refused.
enum class FileType { Regular, Directory, Fifo, Device, Socket, Other };

} // namespace zrk71

namespace zrk71::os {

using Path = std::filesystem::path;

// An open file: a descriptor on POSIX, a handle on Windows. Closed when it
// goes.
class File {
  public:
    File() = default;
    explicit File(std::intptr_t native) : native_(native) {}
    ~File() { Close(); }
    File(File &&other) noexcept : native_(other.Release()) {}
    File &operator=(File &&other) noexcept {
        if (this != &other) {
            Close();
            native_ = other.Release();
        }
        return *this;
    }
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    bool IsOpen() const { return native_ != kNone; }
    std::intptr_t native() const { return native_; }
    std::intptr_t Release() {
        const std::intptr_t native = native_;
        native_ = kNone;
        return native;
    }
    // 0, or the error of the close (a write the system had deferred).
    int Close();

    static constexpr std::intptr_t kNone = -1;

  private:
    std::intptr_t native_ = kNone;
};

// What a path or an open file is.
struct Info {
    FileType type = FileType::Regular;
    bool link = false;     // a symbolic link (only when its target was not followed)
    bool readOnly = false; // no write permission for anybody: a write bit, or the attribute
    std::uint64_t size = 0;
    std::int64_t modified = 0; // seconds since the epoch
    // Which file it is: device and inode, or volume and file index.
    std::uint64_t device = 0;
    std::uint64_t id = 0;
    // POSIX: the permission bits and the owner; Windows: the attributes
    // (hidden, archive, ...), and mode 0444 or 0666 after the read-only one.
    unsigned mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t attributes = 0;
};

enum class Follow { Links, NotLast };

// Looks at path without opening it; with NotLast a link in the last part is
// described itself (Info::link), not followed.
int Look(const Path &path, Follow follow, Info &info);
int LookOpen(const File &file, Info &info);

// The target of the symbolic link at path (POSIX); EINVAL where the path is
// no link or the system has none.
int ReadLink(const Path &path, Path &target);

// Whether this user may write the existing file at path (POSIX access
// rights); 0 where the system leaves that to the open.
int MayWrite(const Path &path);

// Opens an existing file for reading without blocking on a FIFO or a device;
// with NotLast a link in the last part is refused (ELOOP).
int OpenRead(const Path &path, Follow follow, File &file);
// Opens a file for appending, creating it readable by its owner only.
int OpenAppend(const Path &path, File &file);

// Reads up to cap bytes; got 0 at the end of the file.
int Read(const File &file, void *buffer, std::size_t cap, std::size_t &got);
int ReadAt(const File &file, void *buffer, std::size_t cap, std::uint64_t offset, std::size_t &got);
// Writes every byte.
int WriteAll(const File &file, const void *data, std::size_t size);
// Waits until what was written is on the disk.
int Flush(const File &file);

// A new file with no name in folder, where the system has such files; ENOTSUP
// where it does not. mode: its permission bits (POSIX).
int CreateUnnamed(const Path &folder, unsigned mode, File &file);
// Gives a file made by CreateUnnamed the name path; EEXIST when taken.
int NameUnnamed(const File &file, const Path &path);
// A new file at path that no other file had (EEXIST when there is one), with
// the permission bits mode (POSIX) from the start.
int CreateNew(const Path &path, unsigned mode, File &file);

// Gives the new file the owner (where the system lets this user) and the
// permission bits of old (POSIX), or its attributes (Windows).
int KeepOwnerAndMode(const File &file, const Info &old);
// Takes from the open file every access by others; fails for someone else's
// file unless this user may change it.
int RestrictToOwner(const File &file);

// Puts the file from in place of to in one step, replacing a file there.
int Replace(const Path &from, const Path &to);
// The same only where no file has the name to (EEXIST otherwise); no other
// writer can lose its file to this one or this one to it.
int PlaceNew(const Path &from, const Path &to);
int Remove(const Path &path);
// Makes the last renames in folder durable, where the system needs that.
void SyncFolder(const Path &folder);

// Creates one folder (EEXIST when there is something of that name), open to
// its owner only when ownerOnly (POSIX).
int MakeFolder(const Path &path, bool ownerOnly);

} // namespace zrk71::os
