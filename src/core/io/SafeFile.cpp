#include "core/io/SafeFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>

namespace zrk71 {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40; // as the Linux kernel allows in one path

fs::path FolderOf(const fs::path &path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Follows symbolic links in the last component of path. Returns 0 and the
// final path (which may not exist yet), or an errno.
int FollowLinks(const fs::path &path, fs::path &final) {
    fs::path current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        os::Info info;
        if (const int e = os::Look(current, os::Follow::NotLast, info); e != 0) {
            if (e != ENOENT) {
                return e;
            }
            final = current;
            return 0;
        }
        if (!info.link) {
            final = current;
            return 0;
        }
        fs::path link;
        if (const int e = os::ReadLink(current, link); e != 0) {
            return e;
        }
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    return ELOOP;
}

// A name for a temporary file that no other process picks at the same time.
fs::path TempName(const fs::path &folder, const fs::path &target) {
    static std::atomic<unsigned> counter{0};
    static const std::uint64_t seed = std::random_device{}();
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t mix = now ^ (seed << 32) ^
                        (static_cast<std::uint64_t>(counter.fetch_add(1)) * 0x9E3779B97F4A7C15ULL);
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    fs::path::string_type name = target.filename().native().substr(0, 100);
    fs::path::string_type suffix;
    for (int i = 0; i < 8; ++i) {
        suffix += static_cast<fs::path::value_type>(kDigits[mix % 36]);
        mix /= 36;
    }
    // Hidden where a dot hides, and short enough for any file name limit.
    const fs::path::value_type dot = '.';
    const fs::path::string_type tmp = {dot, 't', 'm', 'p'};
    return folder / (dot + name + dot + suffix + tmp);
}

} // namespace

FileError InputFile::Open(const fs::path &path) {
    file_.Close();
    path_ = path;
    // Look before opening: a device is never opened at all.
    os::Info info;
    if (const int e = os::Look(path, os::Follow::Links, info); e != 0) {
        return {path, e, FileType::Regular};
    }
    if (info.type != FileType::Regular) {
        return {path, 0, info.type};
    }
    // Without blocking, in case the path was replaced by a FIFO in between.
    os::File file;
    if (const int e = os::OpenRead(path, os::Follow::Links, file); e != 0) {
        return {path, e, FileType::Regular};
    }
    if (const int e = os::LookOpen(file, info); e != 0) {
        return {path, e, FileType::Regular};
    }
    if (info.type != FileType::Regular) {
        return {path, 0, info.type};
    }
    size_ = info.size;
    modified_ = info.modified;
    file_ = std::move(file);
    return {};
}

FileError InputFile::Read(void *buffer, std::size_t cap, std::size_t &got) {
    got = 0;
    if (!file_.IsOpen()) {
        return {path_, EBADF, FileType::Regular};
    }
    auto *p = static_cast<std::uint8_t *>(buffer);
    while (got < cap) {
        std::size_t n = 0;
        if (const int e = os::Read(file_, p + got, cap - got, n); e != 0) {
            return {path_, e, FileType::Regular};
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    return {};
}

FileError ReadRegularFile(const fs::path &path, std::vector<std::uint8_t> &out,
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
    if (!named) {
        // Not every file system has unnamed files (FAT on a memory stick, any
        // on Windows): those fall back to a named one.
        const int e = os::CreateUnnamed(folder_, createMode_, file_);
        if (e != ENOTSUP) {
            return e;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = TempName(folder_, target_);
        // Created with the final permissions: a private file is never, not
        // even for a moment, readable by others under a name they can open.
        const int e = os::CreateNew(name, createMode_, file_);
        if (e == 0) {
            tempName_ = std::move(name);
            return 0;
        }
        if (e != EEXIST) {
            return e;
        }
    }
    return EEXIST;
}

FileError SafeFileWriter::Prepare(const fs::path &path) {
    Discard();
    path_ = path;
    if (path.empty()) {
        return Fail(ENOENT);
    }
    if (const int e = FollowLinks(path, target_); e != 0) {
        return Fail(e);
    }
    createMode_ = access_ == Access::OwnerOnly ? 0600 : 0666;
    os::Info info;
    if (const int e = os::Look(target_, os::Follow::NotLast, info); e == 0) {
        if (info.type != FileType::Regular) {
            return {path_, 0, info.type};
        }
        // The rename would not need it, but a file the user made read-only
        // stays unchanged: one without any write permission for every user,
        // root too, whom the system lets write anything.
        if (info.readOnly) {
            return Fail(EACCES);
        }
        if (const int denied = os::MayWrite(target_); denied != 0) {
            return Fail(denied);
        }
        createMode_ = info.mode & 0777;
    } else if (e != ENOENT) {
        return Fail(e);
    }
    folder_ = FolderOf(target_);
    if (const int e = CreateTemp(temp_ == Temp::Named); e != 0) {
        return Fail(e);
    }
    return {};
}

FileError SafeFileWriter::Fill(const void *data, std::size_t size, Tail tail) {
    os::Info old;
    bool exists = false;
    if (const int e = os::Look(target_, os::Follow::NotLast, old); e == 0) {
        if (old.type != FileType::Regular) {
            return {path_, 0, old.type};
        }
        exists = true;
    } else if (e != ENOENT) {
        return Fail(e);
    }
    if (const int e = os::WriteAll(file_, data, size); e != 0) {
        return Fail(e);
    }
    if (exists && tail == Tail::Keep && old.size > size) {
        // The tail comes from the very file examined above: not from a link
        // put in its place since, nor from another file renamed there.
        os::File in;
        if (const int e = os::OpenRead(target_, os::Follow::NotLast, in); e != 0) {
            return Fail(e);
        }
        os::Info opened;
        if (const int e = os::LookOpen(in, opened); e != 0) {
            return Fail(e);
        }
        if (opened.device != old.device || opened.id != old.id) {
            return Fail(EAGAIN); // replaced meanwhile: a later try reads the new one
        }
        std::vector<std::uint8_t> chunk(65536);
        for (std::uint64_t offset = size;;) {
            std::size_t n = 0;
            if (const int e = os::ReadAt(in, chunk.data(), chunk.size(), offset, n); e != 0) {
                return Fail(e);
            }
            if (n == 0) {
                break;
            }
            if (const int e = os::WriteAll(file_, chunk.data(), n); e != 0) {
                return Fail(e);
            }
            offset += n;
        }
    }
    if (exists) {
        if (const int e = os::KeepOwnerAndMode(file_, old); e != 0) {
            return Fail(e);
        }
    }
    if (const int e = os::Flush(file_); e != 0) {
        return Fail(e);
    }
    return {};
}

int SafeFileWriter::NameUnnamedTemp() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = TempName(folder_, target_);
        const int e = os::NameUnnamed(file_, name);
        if (e == 0) {
            tempName_ = std::move(name);
            return 0;
        }
        if (e != EEXIST) {
            return e;
        }
    }
    return EEXIST;
}

FileError SafeFileWriter::Commit(const void *data, std::size_t size, Tail tail, Existing existing) {
    if (!file_.IsOpen()) {
        return Fail(EBADF);
    }
    FileError result = Fill(data, size, tail);
    if (result.ok() && tempName_.empty() && NameUnnamedTemp() != 0) {
        // No /proc to give the unnamed file its name: write a named one.
        file_.Close();
        const int e = CreateTemp(true);
        result = e != 0 ? Fail(e) : Fill(data, size, tail);
    }
    if (const int e = file_.Close(); e != 0 && result.ok()) {
        result = Fail(e);
    }
    if (result.ok()) {
        const int placed = existing == Existing::Keep ? os::PlaceNew(tempName_, target_)
                                                      : os::Replace(tempName_, target_);
        if (placed != 0) {
            result = Fail(placed);
        } else {
            tempName_.clear(); // it is the target now
            // Make the rename itself durable.
            os::SyncFolder(folder_);
        }
    }
    Discard();
    return result;
}

void SafeFileWriter::Discard() {
    file_.Close();
    if (!tempName_.empty()) {
        os::Remove(tempName_);
        tempName_.clear();
    }
}

FileError WriteFileSafely(const fs::path &path, const void *data, std::size_t size, Tail tail,
                          Access access) {
    SafeFileWriter writer(SafeFileWriter::Temp::Unnamed, access);
    if (FileError e = writer.Prepare(path); !e.ok()) {
        return e;
    }
    return writer.Commit(data, size, tail);
}

FileError MakeFolders(const fs::path &path, Access access) {
    if (path.empty()) {
        return {path, ENOENT, FileType::Regular};
    }
    // Each folder from the top down; one that is there already says EEXIST,
    // whatever it is, and the look at the end tells.
    fs::path folder = path.root_path();
    for (const fs::path &part : path.relative_path()) {
        if (part.empty()) {
            continue; // after a trailing separator
        }
        folder /= part;
        if (const int e = os::MakeFolder(folder, access == Access::OwnerOnly);
            e != 0 && e != EEXIST) {
            // Windows says "not found" for a folder under a file; POSIX, and
            // the texts, say what it is.
            os::Info above;
            if (e == ENOENT && os::Look(folder.parent_path(), os::Follow::Links, above) == 0 &&
                above.type != FileType::Directory) {
                return {path, ENOTDIR, FileType::Regular};
            }
            return {path, e, FileType::Regular};
        }
    }
    os::Info info;
    if (const int e = os::Look(path, os::Follow::Links, info); e != 0) {
        return {path, e, FileType::Regular};
    }
    if (info.type != FileType::Directory) {
        return {path, ENOTDIR, FileType::Regular};
    }
    return {};
}

FileError LogFile::Open(const fs::path &path) {
    Close();
    // Look before opening: a device is never opened at all.
    os::Info info;
    if (const int e = os::Look(path, os::Follow::Links, info); e == 0) {
        if (info.type != FileType::Regular) {
            return {path, 0, info.type};
        }
    } else if (e != ENOENT) {
        return {path, e, FileType::Regular};
    }
    os::File file;
    if (const int e = os::OpenAppend(path, file); e != 0) {
        return {path, e, FileType::Regular};
    }
    if (const int e = os::LookOpen(file, info); e != 0) {
        return {path, e, FileType::Regular};
    }
    if (info.type != FileType::Regular) {
        return {path, 0, info.type};
    }
    // Fails for someone else's file unless this is root: it then keeps its
    // mode.
    os::RestrictToOwner(file);
    file_ = std::move(file);
    return {};
}

bool LogFile::Append(const void *data, std::size_t size) {
    return file_.IsOpen() && os::WriteAll(file_, data, size) == 0;
}

} // namespace zrk71
