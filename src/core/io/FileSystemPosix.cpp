// The file system on POSIX (Linux): descriptors, unnamed temporary files
// (O_TMPFILE) named through /proc, renames that refuse to replace.
#include "core/io/FileSystem.h"

#include <cerrno>
#include <cstdio> // renameat2
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zrk71::os {

namespace {

// File holds the descriptor itself as its native value; the cast narrows it back to the int that
// POSIX calls take.
int Fd(const File &file) { return static_cast<int>(file.native()); }

// Block and character devices both map to Device; any type not matched here, a symbolic link among
// them, maps to Other.
FileType TypeOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileType::Regular;
    }
    if (S_ISDIR(mode)) {
        return FileType::Directory;
    }
    if (S_ISFIFO(mode)) {
        return FileType::Fifo;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return FileType::Device;
    }
    if (S_ISSOCK(mode)) {
        return FileType::Socket;
    }
    return FileType::Other;
}

// A link that lstat reports gets the type Other, so anything that accepts only Regular refuses it.
// readOnly holds only when no write bit is set for owner, group or others (0222). mode keeps the
// permission bits together with setuid, setgid and sticky (07777). attributes stays 0 on POSIX.
Info InfoOf(const struct stat &st) {
    Info info;
    info.link = S_ISLNK(st.st_mode);
    info.type = info.link ? FileType::Other : TypeOf(st.st_mode);
    info.readOnly = (st.st_mode & 0222) == 0;
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.modified = static_cast<std::int64_t>(st.st_mtime);
    info.device = static_cast<std::uint64_t>(st.st_dev);
    info.id = static_cast<std::uint64_t>(st.st_ino);
    info.mode = st.st_mode & 07777;
    info.owner = st.st_uid;
    info.group = st.st_gid;
    return info;
}

// errno is read at once after the failed open, before another call can change it. On success the
// assignment hands the descriptor to file, closing any descriptor file held before.
int Opened(int fd, File &file) {
    if (fd < 0) {
        return errno;
    }
    file = File(fd);
    return 0;
}

} // namespace

// The descriptor counts as closed whether or not close reports an error, so a second Close returns
// 0 and never closes a number that has since been reused.
int File::Close() {
    if (native_ == kNone) {
        return 0;
    }
    const int rc = ::close(static_cast<int>(native_));
    native_ = kNone;
    return rc == 0 ? 0 : errno;
}

int Look(const Path &path, Follow follow, Info &info) {
    struct stat st {};
    // stat follows a link in the last part, while lstat describes the link itself, which InfoOf
    // then marks as a link.
    const int rc = follow == Follow::Links ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (rc != 0) {
        return errno;
    }
    info = InfoOf(st);
    return 0;
}

int LookOpen(const File &file, Info &info) {
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0) {
        return errno;
    }
    info = InfoOf(st);
    return 0;
}

int ReadLink(const Path &path, Path &target) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return errno;
    }
    // A link's st_size is the length of its target, and 255 is used when lstat reports none. The
    // extra byte shows when the target grew: a 10-byte target gets an 11-byte buffer, so
    // readlink's 10 fits, while a result of 11 means the text was cut.
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) {
        return errno;
    }
    if (static_cast<std::size_t>(n) >= link.size()) {
        return ENAMETOOLONG; // the link changed while it was read
    }
    link.resize(static_cast<std::size_t>(n));
    target = link;
    return 0;
}

// AT_EACCESS checks the effective user and group, the ones an open by this process would be judged
// by.
int MayWrite(const Path &path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int OpenRead(const Path &path, Follow follow, File &file) {
    // O_NONBLOCK keeps the open of a FIFO with no writer from waiting, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. With NotLast, O_NOFOLLOW makes a link in the
    // last part fail with ELOOP.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow == Follow::NotLast ? O_NOFOLLOW : 0);
    return Opened(::open(path.c_str(), flags), file);
}

int OpenAppend(const Path &path, File &file) {
    // Without blocking, in case a FIFO has the name: with no reader its open
    // fails at once, with one the caller's look at the open file refuses it.
    return Opened(::open(path.c_str(),
                         O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600),
                  file);
}

// Only a read interrupted before any byte arrived is retried. A short read is returned as it is,
// so callers loop until got is 0.
int Read(const File &file, void *buffer, std::size_t cap, std::size_t &got) {
    got = 0;
    for (;;) {
        const ssize_t n = ::read(Fd(file), buffer, cap);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

int ReadAt(const File &file, void *buffer, std::size_t cap, std::uint64_t offset,
           std::size_t &got) {
    got = 0;
    for (;;) {
        // pread leaves the file offset where it was, so it does not disturb the sequential reads
        // of Read.
        const ssize_t n = ::pread(Fd(file), buffer, cap, static_cast<off_t>(offset));
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

// write may take fewer bytes than asked, so the loop moves past what was taken. A return of 0 with
// bytes still left would loop forever, so it becomes EIO.
int WriteAll(const File &file, const void *data, std::size_t size) {
    const auto *p = static_cast<const std::uint8_t *>(data);
    while (size > 0) {
        const ssize_t n = ::write(Fd(file), p, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            return EIO;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int Flush(const File &file) { return ::fsync(Fd(file)) == 0 ? 0 : errno; }

int CreateUnnamed(const Path &folder, unsigned mode, File &file) {
    const int fd =
        ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, static_cast<mode_t>(mode));
    // O_TMPFILE includes O_DIRECTORY, so a kernel without it reports EISDIR. All three errors
    // become ENOTSUP, which lets the caller fall back to a named file.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        return ENOTSUP; // not on this file system (FAT on a memory stick)
    }
    return Opened(fd, file);
}

int NameUnnamed(const File &file, const Path &path) {
    // The descriptor's /proc link names the unnamed file. linkat with AT_SYMLINK_FOLLOW links that
    // file itself and fails with EEXIST when path is taken.
    const std::string self = "/proc/self/fd/" + std::to_string(Fd(file));
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
}

int CreateNew(const Path &path, unsigned mode, File &file) {
    return Opened(::open(path.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_RDWR | O_CLOEXEC,
                         static_cast<mode_t>(mode)),
                  file);
}

int KeepOwnerAndMode(const File &file, const Info &old) {
    // The owner where the system lets us (as root); the mode always, so that
    // a private file never becomes readable by others.
    if (old.owner != ::geteuid() || old.group != ::getegid()) {
        [[maybe_unused]] const int ignored = ::fchown(Fd(file), old.owner, old.group);
    }
    struct stat now {};
    if (::fstat(Fd(file), &now) != 0) {
        return errno;
    }
    // The mode is read back after fchown because a change of owner can clear the setuid and setgid
    // bits. fchmod runs only when the bits differ from old.mode.
    if ((now.st_mode & 07777) != old.mode && ::fchmod(Fd(file), old.mode) != 0) {
        return errno;
    }
    return 0;
}

int RestrictToOwner(const File &file) {
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0) {
        return errno;
    }
    // With no group or other bits set there is nothing to take away. Otherwise 07700 keeps the
    // owner's bits and setuid, setgid and sticky, so 0644 becomes 0600.
    if ((st.st_mode & 077) == 0) {
        return 0;
    }
    return ::fchmod(Fd(file), st.st_mode & 07700) == 0 ? 0 : errno;
}

int Replace(const Path &from, const Path &to) {
    // rename replaces an existing file at to in one step, but only within one file system.
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PlaceNew(const Path &from, const Path &to) {
    // A hard link fails when the name is taken; file systems without hard
    // links (FAT) get a rename that refuses to replace.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    // Only the errors that mean no hard links here (EPERM, ENOTSUP, EOPNOTSUPP) fall through to
    // renameat2 with RENAME_NOREPLACE; EEXIST and every other error are returned.
    if (errno == EEXIST || (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)) {
        return errno;
    }
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0
                                                                                            : errno;
}

int Remove(const Path &path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

void SyncFolder(const Path &folder) {
    // File systems that cannot sync a folder have nothing to report.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        [[maybe_unused]] const int ignored = ::fsync(fd);
        ::close(fd);
    }
}

int MakeFolder(const Path &path, bool ownerOnly) {
    // mkdir lowers the mode by the umask; 0700 keeps others out whatever the umask is.
    return ::mkdir(path.c_str(), ownerOnly ? 0700 : 0777) == 0 ? 0 : errno;
}

} // namespace zrk71::os
