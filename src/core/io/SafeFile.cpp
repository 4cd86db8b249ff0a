#include "core/io/SafeFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio> // renameat2
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zrk71 {

namespace {

constexpr int kMaxLinks = 40; // as the kernel allows in one path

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

// Closes a descriptor on every exit path.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void Reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

  private:
    int fd_;
};

int CloseFd(int &fd) {
    int rc = 0;
    if (fd >= 0) {
        rc = ::close(fd);
        fd = -1;
    }
    return rc;
}

std::string FolderOf(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links in the last component of path. Returns 0 and the
// final path (which may not exist yet), or an errno.
int FollowLinks(const std::string &path, std::string &final) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            final = current;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            final = current;
            return 0;
        }
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(n) >= link.size()) {
            return ENAMETOOLONG; // the link changed while it was read
        }
        link.resize(static_cast<std::size_t>(n));
        current = !link.empty() && link.front() == '/' ? link : FolderOf(current) + "/" + link;
    }
    return ELOOP;
}

bool WriteAll(int fd, const void *data, std::size_t size) {
    const auto *p = static_cast<const std::uint8_t *>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A name for a temporary file that no other process picks at the same time.
std::string TempName(const std::string &folder, const std::string &name) {
    static std::atomic<unsigned> counter{0};
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t mix = now ^ (static_cast<std::uint64_t>(::getpid()) << 32) ^
                        (static_cast<std::uint64_t>(counter.fetch_add(1)) * 0x9E3779B97F4A7C15ULL);
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (int i = 0; i < 8; ++i) {
        suffix += kDigits[mix % 36];
        mix /= 36;
    }
    // Hidden, and short enough for any file name limit.
    return folder + "/." + name.substr(0, 100) + "." + suffix + ".tmp";
}

} // namespace

std::string FileError::Reason() const {
    switch (type) {
    case FileType::Regular:
        break;
    case FileType::Directory:
        return "To nie jest plik, tylko folder";
    case FileType::Fifo:
        return "To nie jest zwykły plik, tylko kolejka FIFO";
    case FileType::Device:
        return "To nie jest zwykły plik, tylko urządzenie";
    case FileType::Socket:
        return "To nie jest zwykły plik, tylko gniazdo";
    case FileType::Other:
        return "To nie jest zwykły plik";
    }
    return code != 0 ? std::string(std::strerror(code)) : std::string();
}

std::string FileError::ConsoleReason() const {
    switch (type) {
    case FileType::Regular:
        break;
    case FileType::Directory:
        return "a folder, not a file";
    case FileType::Fifo:
        return "a FIFO, not a regular file";
    case FileType::Device:
        return "a device, not a regular file";
    case FileType::Socket:
        return "a socket, not a regular file";
    case FileType::Other:
        return "not a regular file";
    }
    return code != 0 ? std::string(std::strerror(code)) : std::string();
}

InputFile::~InputFile() { CloseFd(fd_); }

FileError InputFile::Open(const std::string &path) {
    CloseFd(fd_);
    path_ = path;
    // Look before opening: a device is never opened at all.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return {path, errno, FileType::Regular};
    }
    if (TypeOf(st.st_mode) != FileType::Regular) {
        return {path, 0, TypeOf(st.st_mode)};
    }
    // Without blocking, in case the path was replaced by a FIFO in between.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        return {path, errno, FileType::Regular};
    }
    if (::fstat(fd.get(), &st) != 0) {
        return {path, errno, FileType::Regular};
    }
    if (TypeOf(st.st_mode) != FileType::Regular) {
        return {path, 0, TypeOf(st.st_mode)};
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
    modified_ = static_cast<std::int64_t>(st.st_mtime);
    fd_ = fd.Release();
    return {};
}

FileError InputFile::Read(void *buffer, std::size_t cap, std::size_t &got) {
    got = 0;
    if (fd_ < 0) {
        return {path_, EBADF, FileType::Regular};
    }
    auto *p = static_cast<std::uint8_t *>(buffer);
    while (got < cap) {
        const ssize_t n = ::read(fd_, p + got, cap - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {path_, errno, FileType::Regular};
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return {};
}

FileError ReadRegularFile(const std::string &path, std::vector<std::uint8_t> &out,
                          std::size_t maxBytes) {
    InputFile file;
    if (FileError e = file.Open(path); !e.ok()) {
        return e;
    }
    if (file.Size() > maxBytes) {
        return {path, EFBIG, FileType::Regular};
    }
    // One byte more than allowed tells a file that grew past the limit.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()) + 1);
    std::size_t total = 0;
    for (;;) {
        std::size_t got = 0;
        if (FileError e = file.Read(bytes.data() + total, bytes.size() - total, got); !e.ok()) {
            return e;
        }
        total += got;
        if (total < bytes.size()) {
            break; // the end of the file
        }
        if (total > maxBytes) {
            return {path, EFBIG, FileType::Regular};
        }
        const std::size_t cap = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
        bytes.resize(std::min(bytes.size() * 2, cap));
    }
    bytes.resize(total);
    out = std::move(bytes);
    return {};
}

int SafeFileWriter::CreateTemp(bool named) {
    const int flags = O_RDWR | O_CLOEXEC;
    if (!named) {
        const int fd = ::open(folder_.c_str(), O_TMPFILE | flags, createMode_);
        // Not every file system has unnamed files (FAT on a memory stick):
        // those fall back to a named one.
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
            return fd;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TempName(folder_, NameOf(target_));
        // Created with the final permissions: a private file is never, not
        // even for a moment, readable by others under a name they can open.
        const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | flags, createMode_);
        if (fd >= 0) {
            tempName_ = std::move(name);
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

FileError SafeFileWriter::Prepare(const std::string &path) {
    Discard();
    path_ = path;
    if (path.empty()) {
        return Fail(ENOENT);
    }
    if (const int e = FollowLinks(path, target_); e != 0) {
        return Fail(e);
    }
    struct stat st {};
    createMode_ = access_ == Access::OwnerOnly ? 0600 : 0666;
    if (::lstat(target_.c_str(), &st) == 0) {
        if (TypeOf(st.st_mode) != FileType::Regular) {
            return {path_, 0, TypeOf(st.st_mode)};
        }
        // The rename would not need it, but a file the user made read-only
        // stays unchanged: one without any write permission bit for every
        // user, root too, whom the system lets write anything.
        if ((st.st_mode & 0222) == 0) {
            return Fail(EACCES);
        }
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
            return Fail(errno);
        }
        createMode_ = st.st_mode & 0777;
    } else if (errno != ENOENT) {
        return Fail(errno);
    }
    folder_ = FolderOf(target_);
    fd_ = CreateTemp(temp_ == Temp::Named);
    if (fd_ < 0) {
        return Fail(errno);
    }
    return {};
}

FileError SafeFileWriter::Fill(const void *data, std::size_t size, Tail tail) {
    struct stat old {};
    bool exists = false;
    if (::lstat(target_.c_str(), &old) == 0) {
        if (TypeOf(old.st_mode) != FileType::Regular) {
            return {path_, 0, TypeOf(old.st_mode)};
        }
        exists = true;
    } else if (errno != ENOENT) {
        return Fail(errno);
    }
    if (!WriteAll(fd_, data, size)) {
        return Fail(errno);
    }
    if (exists && tail == Tail::Keep && static_cast<std::uint64_t>(old.st_size) > size) {
        // The tail comes from the very file examined above: not from a link
        // put in its place since, nor from another file renamed there.
        Fd in(::open(target_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (in.get() < 0) {
            return Fail(errno);
        }
        struct stat opened {};
        if (::fstat(in.get(), &opened) != 0) {
            return Fail(errno);
        }
        if (opened.st_dev != old.st_dev || opened.st_ino != old.st_ino) {
            return Fail(EAGAIN); // replaced meanwhile: a later try reads the new one
        }
        std::vector<std::uint8_t> chunk(65536);
        auto offset = static_cast<off_t>(size);
        for (;;) {
            const ssize_t n = ::pread(in.get(), chunk.data(), chunk.size(), offset);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return Fail(errno);
            }
            if (n == 0) {
                break;
            }
            if (!WriteAll(fd_, chunk.data(), static_cast<std::size_t>(n))) {
                return Fail(errno);
            }
            offset += n;
        }
    }
    if (exists) {
        // The owner is kept where the system lets us (as root); the mode
        // always, so that a private file never becomes readable by others.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd_, old.st_uid, old.st_gid);
        }
        struct stat now {};
        if (::fstat(fd_, &now) != 0) {
            return Fail(errno);
        }
        if ((now.st_mode & 07777) != (old.st_mode & 07777) &&
            ::fchmod(fd_, old.st_mode & 07777) != 0) {
            return Fail(errno);
        }
    }
    if (::fsync(fd_) != 0) {
        return Fail(errno);
    }
    return {};
}

bool SafeFileWriter::LinkUnnamedTemp() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TempName(folder_, NameOf(target_));
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            tempName_ = std::move(name);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

// Gives the temporary file the target's name unless a file has it: a hard
// link fails when the name is taken; file systems without hard links (FAT)
// get a rename that refuses to replace. 0, or the errno.
int SafeFileWriter::PlaceWithoutReplacing() {
    if (::link(tempName_.c_str(), target_.c_str()) == 0) {
        ::unlink(tempName_.c_str());
        return 0;
    }
    if (errno == EEXIST || (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)) {
        return errno;
    }
    if (::renameat2(AT_FDCWD, tempName_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) ==
        0) {
        return 0;
    }
    return errno;
}

FileError SafeFileWriter::Commit(const void *data, std::size_t size, Tail tail, Existing existing) {
    if (fd_ < 0) {
        return Fail(EBADF);
    }
    FileError result = Fill(data, size, tail);
    if (result.ok() && tempName_.empty() && !LinkUnnamedTemp()) {
        // No /proc to give the unnamed file its name: write a named one.
        CloseFd(fd_);
        fd_ = CreateTemp(true);
        result = fd_ < 0 ? Fail(errno) : Fill(data, size, tail);
    }
    if (CloseFd(fd_) != 0 && result.ok()) {
        result = Fail(errno);
    }
    if (result.ok()) {
        const int placed = existing == Existing::Keep
                               ? PlaceWithoutReplacing()
                               : (::rename(tempName_.c_str(), target_.c_str()) == 0 ? 0 : errno);
        if (placed != 0) {
            result = Fail(placed);
        } else {
            tempName_.clear(); // it is the target now
            // Make the rename itself durable; file systems that cannot sync a
            // folder have nothing to report.
            Fd folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (folder.get() >= 0) {
                [[maybe_unused]] const int ignored = ::fsync(folder.get());
            }
        }
    }
    Discard();
    return result;
}

void SafeFileWriter::Discard() {
    CloseFd(fd_);
    if (!tempName_.empty()) {
        ::unlink(tempName_.c_str());
        tempName_.clear();
    }
}

FileError WriteFileSafely(const std::string &path, const void *data, std::size_t size, Tail tail,
                          Access access) {
    SafeFileWriter writer(SafeFileWriter::Temp::Unnamed, access);
    if (FileError e = writer.Prepare(path); !e.ok()) {
        return e;
    }
    return writer.Commit(data, size, tail);
}

FileError MakeFolders(const std::string &path, Access access) {
    if (path.empty()) {
        return {path, ENOENT, FileType::Regular};
    }
    const mode_t mode = access == Access::OwnerOnly ? 0700 : 0777;
    // Each folder from the top down; one that is there already says EEXIST,
    // whatever it is, and the look at the end tells.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string folder = path.substr(0, end);
        if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) {
            return {path, errno, FileType::Regular};
        }
        if (end == std::string::npos) {
            break;
        }
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return {path, errno, FileType::Regular};
    }
    if (!S_ISDIR(st.st_mode)) {
        return {path, ENOTDIR, FileType::Regular};
    }
    return {};
}

FileError LogFile::Open(const std::string &path) {
    Close();
    // Look before opening: a device is never opened at all.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (TypeOf(st.st_mode) != FileType::Regular) {
            return {path, 0, TypeOf(st.st_mode)};
        }
    } else if (errno != ENOENT) {
        return {path, errno, FileType::Regular};
    }
    // Without blocking, in case a FIFO took the name in between: with no
    // reader its open fails at once, with one the look below refuses it.
    Fd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                 0600));
    if (fd.get() < 0) {
        return {path, errno, FileType::Regular};
    }
    if (::fstat(fd.get(), &st) != 0) {
        return {path, errno, FileType::Regular};
    }
    if (TypeOf(st.st_mode) != FileType::Regular) {
        return {path, 0, TypeOf(st.st_mode)};
    }
    if ((st.st_mode & 077) != 0) {
        // Fails for someone else's file unless this is root: it then keeps
        // its mode.
        [[maybe_unused]] const int ignored = ::fchmod(fd.get(), st.st_mode & 07700);
    }
    fd_ = fd.Release();
    return {};
}

bool LogFile::Append(const void *data, std::size_t size) {
    return fd_ >= 0 && WriteAll(fd_, data, size);
}

void LogFile::Close() { CloseFd(fd_); }

} // namespace zrk71
