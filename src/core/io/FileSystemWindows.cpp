// The file system on Windows: wide paths, handles, MoveFileExW. No unnamed
// files, no symbolic links and no owner bits: the temporary file always has a
// name, the new file takes the old one's attributes, and a file with the
// read-only attribute is one nobody may write. The replace is MoveFileExW
// rather than ReplaceFileW, which keeps the old file's access list but leaves
// a helper file of its own behind when it fails (seen under Wine); the new
// file has the access list the folder gives every new file in it.
#include "core/io/FileSystem.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cerrno>

namespace zrk71::os {

namespace {

HANDLE Handle(const File &file) { return reinterpret_cast<HANDLE>(file.native()); }

// The nearest errno of a Windows error, so that the writer's decisions and
// the texts are the same on every platform.
int Errno(DWORD error) {
    switch (error) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_CALL_NOT_IMPLEMENTED:
        return ENOTSUP;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    default:
        return EIO;
    }
}

int LastErrno() { return Errno(GetLastError()); }

int Opened(HANDLE handle, File &file) {
    if (handle == INVALID_HANDLE_VALUE) {
        return LastErrno();
    }
    file = File(reinterpret_cast<std::intptr_t>(handle));
    return 0;
}

std::uint64_t Join(DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | static_cast<std::uint64_t>(low);
}

// Seconds since 1970 of a time in 100 ns steps since 1601.
std::int64_t UnixSeconds(const FILETIME &time) {
    constexpr std::int64_t kEpochDifference = 116444736000000000LL;
    const auto ticks = static_cast<std::int64_t>(Join(time.dwHighDateTime, time.dwLowDateTime));
    return (ticks - kEpochDifference) / 10000000LL;
}

void Describe(DWORD attributes, Info &info) {
    info.type =
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileType::Directory : FileType::Regular;
    info.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    info.mode = info.readOnly ? 0444 : 0666;
    info.attributes = attributes;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

int File::Close() {
    if (native_ == kNone) {
        return 0;
    }
    const BOOL closed = CloseHandle(reinterpret_cast<HANDLE>(native_));
    native_ = kNone;
    return closed ? 0 : LastErrno();
}

int Look(const Path &path, Follow /*follow*/, Info &info) {
    // What kind of file it is (a disk file or folder, a device such as NUL or
    // a COM port, a pipe) and which one: from a handle that asks for no
    // access.
    File file;
    if (Opened(CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr),
               file) == 0) {
        return LookOpen(file, info);
    }
    // Nothing to open: the attributes say why, or what is there.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return LastErrno();
    }
    info = Info{};
    Describe(data.dwFileAttributes, info);
    info.size = Join(data.nFileSizeHigh, data.nFileSizeLow);
    info.modified = UnixSeconds(data.ftLastWriteTime);
    return 0;
}

int LookOpen(const File &file, Info &info) {
    info = Info{};
    const DWORD kind = GetFileType(Handle(file));
    if (kind == FILE_TYPE_CHAR) {
        info.type = FileType::Device;
        return 0;
    }
    if (kind == FILE_TYPE_PIPE) {
        info.type = FileType::Fifo;
        return 0;
    }
    if (kind != FILE_TYPE_DISK) {
        if (GetLastError() != NO_ERROR) {
            return LastErrno();
        }
        info.type = FileType::Other;
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION data{};
    if (!GetFileInformationByHandle(Handle(file), &data)) {
        return LastErrno();
    }
    Describe(data.dwFileAttributes, info);
    info.size = Join(data.nFileSizeHigh, data.nFileSizeLow);
    info.modified = UnixSeconds(data.ftLastWriteTime);
    info.device = data.dwVolumeSerialNumber;
    info.id = Join(data.nFileIndexHigh, data.nFileIndexLow);
    return 0;
}

int ReadLink(const Path & /*path*/, Path & /*target*/) { return EINVAL; }

int MayWrite(const Path & /*path*/) { return 0; }

int OpenRead(const Path &path, Follow /*follow*/, File &file) {
    return Opened(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr),
                  file);
}

int OpenAppend(const Path &path, File &file) {
    return Opened(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
                  file);
}

int Read(const File &file, void *buffer, std::size_t cap, std::size_t &got) {
    got = 0;
    DWORD n = 0;
    const auto want = static_cast<DWORD>(std::min<std::size_t>(cap, 1u << 30));
    if (!ReadFile(Handle(file), buffer, want, &n, nullptr)) {
        const DWORD error = GetLastError();
        return error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE ? 0 : Errno(error);
    }
    got = n;
    return 0;
}

int ReadAt(const File &file, void *buffer, std::size_t cap, std::uint64_t offset,
           std::size_t &got) {
    got = 0;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD n = 0;
    const auto want = static_cast<DWORD>(std::min<std::size_t>(cap, 1u << 30));
    if (!ReadFile(Handle(file), buffer, want, &n, &at)) {
        const DWORD error = GetLastError();
        return error == ERROR_HANDLE_EOF ? 0 : Errno(error);
    }
    got = n;
    return 0;
}

int WriteAll(const File &file, const void *data, std::size_t size) {
    const auto *p = static_cast<const std::uint8_t *>(data);
    while (size > 0) {
        DWORD n = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        if (!WriteFile(Handle(file), p, chunk, &n, nullptr)) {
            return LastErrno();
        }
        if (n == 0) {
            return EIO;
        }
        p += n;
        size -= n;
    }
    return 0;
}

int Flush(const File &file) { return FlushFileBuffers(Handle(file)) ? 0 : LastErrno(); }

int CreateUnnamed(const Path & /*folder*/, unsigned /*mode*/, File & /*file*/) { return ENOTSUP; }

int NameUnnamed(const File & /*file*/, const Path & /*path*/) { return ENOTSUP; }

int CreateNew(const Path &path, unsigned mode, File &file) {
    // Shared with nobody while it is written; with the final attributes from
    // the start.
    const DWORD attributes = (mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    return Opened(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              attributes, nullptr),
                  file);
}

int KeepOwnerAndMode(const File &file, const Info &old) {
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(Handle(file), FileBasicInfo, &basic, sizeof basic)) {
        return LastErrno();
    }
    // The times stay the new file's; a folder's or a read-only file's
    // attributes never reach here.
    const DWORD kept =
        old.attributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    basic.FileAttributes = kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(Handle(file), FileBasicInfo, &basic, sizeof basic)
               ? 0
               : LastErrno();
}

int RestrictToOwner(const File & /*file*/) { return 0; }

int Replace(const Path &from, const Path &to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : LastErrno();
}

int PlaceNew(const Path &from, const Path &to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) ? 0 : LastErrno();
}

int Remove(const Path &path) { return DeleteFileW(path.c_str()) ? 0 : LastErrno(); }

void SyncFolder(const Path & /*folder*/) {
    // The moves are written through.
}

int MakeFolder(const Path &path, bool /*ownerOnly*/) {
    // A folder under the user's profile is the user's own.
    return CreateDirectoryW(path.c_str(), nullptr) ? 0 : LastErrno();
}

} // namespace zrk71::os
