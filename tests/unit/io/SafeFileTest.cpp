// Writing files whole or not at all, and reading only regular files, against
// the faults a user meets: a full disk half-way through, a read-only folder, a
// missing folder, a folder, FIFO or device where the file should be, links.
#include "core/io/SafeFile.h"
#include "core/config/ConfigFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <process.h>
#include <windows.h>
#else
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zrk71 {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> Entries(const fs::path &dir) {
    std::set<std::string> names;
    for (const auto &e : fs::recursive_directory_iterator(dir)) {
        names.insert(e.path().lexically_relative(dir).string());
    }
    return names;
}

#ifdef _WIN32
int ProcessId() { return ::_getpid(); }
#else
int ProcessId() { return static_cast<int>(::getpid()); }

mode_t ModeOf(const fs::path &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

mode_t Umask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}
#endif

// A folder of its own for one case, removed afterwards whatever its modes.
class FreshDir {
  public:
    explicit FreshDir(const std::string &name)
        : dir_(fs::temp_directory_path() /
               ("zrk71_safe_" + std::to_string(ProcessId()) + "_" + name)) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~FreshDir() {
        std::error_code ec;
        for (const auto &e : fs::recursive_directory_iterator(dir_, ec)) {
            // A read-only file is not removed on Windows.
            if (!e.is_symlink(ec)) {
                fs::permissions(e.path(),
                                e.is_directory(ec) ? fs::perms::owner_all : fs::perms::owner_write,
                                fs::perm_options::add, ec);
            }
        }
        fs::remove_all(dir_, ec);
    }
    FreshDir(const FreshDir &) = delete;
    FreshDir &operator=(const FreshDir &) = delete;
    operator const fs::path &() const { return dir_; }
    fs::path operator/(const char *name) const { return dir_ / name; }

  private:
    fs::path dir_;
};

#ifndef _WIN32
// Limits the size of files this process may write, as a full disk would;
// SIGXFSZ is ignored so that the write fails with EFBIG instead.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

  private:
    rlimit old_{};
    void (*previous_)(int) = SIG_DFL;
};

// Runs body as the user `nobody` in a child process when this one is root,
// who may write what permissions forbid; else here. dir becomes the child's
// own, for body to fill. The child prints its failures and exits with them.
void AsUnprivilegedUser(const fs::path &dir, const std::function<void()> &body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    const passwd *nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no user nobody to drop to";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    ASSERT_EQ(::chown(dir.c_str(), uid, gid), 0) << std::strerror(errno);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0) << std::strerror(errno);
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0 || ::geteuid() != uid) {
            std::perror("dropping to nobody");
            std::_Exit(3);
        }
        body();
        std::fflush(stdout);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the case failed as nobody (see its output above), status " << status;
}

#endif

// What one case leaves in its folder before the write.
struct Scene {
    fs::path path;        // handed to the writer
    fs::path file;        // the file that receives the content (a link's target)
    bool hadFile = false; // file existed, with content `old` and mode `oldMode`
    std::string old;
    unsigned oldMode = 0; // POSIX permission bits; on Windows only 0444 tells
};

struct WriteCase {
    const char *name;
    std::function<Scene(const fs::path &dir)> setup;
    bool succeeds;
    FileType refusedAs = FileType::Regular; // for a refusal by what the path is
    std::uint64_t sizeLimit = 0;            // 0: none
    bool needsPermissions = false;          // run as nobody: root ignores them
};

Scene ExistingFile(const fs::path &dir, std::size_t size, unsigned mode) {
    Scene s;
    s.path = s.file = dir / "konfig.zrk";
    s.old = std::string(size, '\x77');
    s.old[0] = 'O'; // an old file that no new one can be mistaken for
    s.hadFile = true;
    s.oldMode = mode;
    Put(s.file, s.old);
    fs::permissions(s.file, static_cast<fs::perms>(mode));
    return s;
}

// What every platform's file system has: files and folders, and a read-only
// file.
const WriteCase kPortableCases[] = {
    {"NewFile",
     [](const fs::path &dir) {
         Scene s;
         s.path = s.file = dir / "nowy.zrk";
         return s;
     },
     true},
    {"ShorterFileKeepsItsMode", [](const fs::path &dir) { return ExistingFile(dir, 100, 0600); },
     true},
    {"LongerFile", [](const fs::path &dir) { return ExistingFile(dir, 10000, 0644); }, true},
    // No write permission bit at all: kept for every user, root too.
    {"ReadOnlyFile", [](const fs::path &dir) { return ExistingFile(dir, 100, 0444); }, false},
    {"MissingFolder",
     [](const fs::path &dir) {
         Scene s;
         s.path = s.file = dir / "brak" / "nowy.zrk";
         return s;
     },
     false},
    {"FolderAsTarget",
     [](const fs::path &dir) {
         Scene s;
         s.path = s.file = dir / "folder.zrk";
         fs::create_directory(s.path);
         return s;
     },
     false, FileType::Directory},
};

#ifndef _WIN32
// What only POSIX has or lets a test do: a file size limit as a full disk,
// permission bits, FIFOs and symbolic links.
const WriteCase kPosixCases[] = {
    {"FailsHalfWayOverAFile", [](const fs::path &dir) { return ExistingFile(dir, 10000, 0644); },
     false, FileType::Regular, 4096},
    {"FailsHalfWayAsANewFile",
     [](const fs::path &dir) {
         Scene s;
         s.path = s.file = dir / "nowy.zrk";
         return s;
     },
     false, FileType::Regular, 4096},
    {"ReadOnlyFolder",
     [](const fs::path &dir) {
         fs::create_directory(dir / "ro");
         Scene s = ExistingFile(dir / "ro", 100, 0644);
         fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
         return s;
     },
     false, FileType::Regular, 0, true},
    // Others may write it, its owner may not.
    {"OwnerMayNotWrite", [](const fs::path &dir) { return ExistingFile(dir, 100, 0460); }, false,
     FileType::Regular, 0, true},
    {"FifoAsTarget",
     [](const fs::path &dir) {
         Scene s;
         s.path = s.file = dir / "fifo.zrk";
         ::mkfifo(s.path.c_str(), 0644);
         return s;
     },
     false, FileType::Fifo},
    {"LinkToAFileInAnotherFolder",
     [](const fs::path &dir) {
         fs::create_directory(dir / "dane");
         Scene s = ExistingFile(dir / "dane", 100, 0640);
         s.path = dir / "link.zrk";
         fs::create_symlink("dane/konfig.zrk", s.path);
         return s;
     },
     true},
    {"LinkToAMissingFile",
     [](const fs::path &dir) {
         Scene s;
         s.file = dir / "cel.zrk";
         s.path = dir / "link.zrk";
         fs::create_symlink("cel.zrk", s.path);
         return s;
     },
     true},
    {"LinkToAFifo",
     [](const fs::path &dir) {
         Scene s;
         s.file = dir / "fifo";
         ::mkfifo(s.file.c_str(), 0644);
         s.path = dir / "link.zrk";
         fs::create_symlink("fifo", s.path);
         return s;
     },
     false, FileType::Fifo},
};
#endif

void PrintTo(const WriteCase &c, std::ostream *os) { *os << c.name; }

// The writers: the one-call write with both kinds of temporary file, and the
// configuration file, which keeps the tail of a longer file.
enum class Writer { Unnamed, Named, ConfigFile };

void PrintTo(Writer w, std::ostream *os) { *os << static_cast<int>(w); }

struct Outcome {
    bool ok;
    FileType type;
    std::string path;
    int code; // errno
};

Outcome RunWriter(Writer writer, const std::string &path, const ParameterImage &image) {
    if (writer == Writer::ConfigFile) {
        const FileResult r = WriteConfigFile(path, image);
        return {r.ok(), r.error.type, r.error.path.string(), r.error.code};
    }
    SafeFileWriter w(writer == Writer::Named ? SafeFileWriter::Temp::Named
                                             : SafeFileWriter::Temp::Unnamed);
    FileError e = w.Prepare(path);
    if (e.ok()) {
        e = w.Commit(image.data(), image.size());
    }
    return {e.ok(), e.type, e.path.string(), e.code};
}

class SafeWrite : public ::testing::TestWithParam<std::tuple<WriteCase, Writer>> {};

void CheckWrite(const WriteCase &c, Writer writer, const fs::path &dir) {
    const Scene scene = c.setup(dir);
    const std::set<std::string> before = Entries(dir);
    const bool fileWasThere = fs::exists(fs::symlink_status(scene.file));

    ParameterImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    Outcome out{};
#ifdef _WIN32
    out = RunWriter(writer, scene.path.string(), image);
#else
    ::alarm(30); // a FIFO opened for writing would block here
    if (c.sizeLimit != 0) {
        FileSizeLimit limit(c.sizeLimit);
        out = RunWriter(writer, scene.path.string(), image);
    } else {
        out = RunWriter(writer, scene.path.string(), image);
    }
    ::alarm(0);
#endif

    std::set<std::string> after = Entries(dir);
    if (c.succeeds) {
        ASSERT_TRUE(out.ok) << std::strerror(out.code);
        std::string expected(reinterpret_cast<const char *>(image.data()), image.size());
        if (writer == Writer::ConfigFile && scene.old.size() > expected.size()) {
            expected += scene.old.substr(expected.size());
        }
        EXPECT_EQ(Slurp(scene.file), expected);
#ifndef _WIN32
        EXPECT_EQ(ModeOf(scene.file), scene.hadFile ? scene.oldMode : (0666 & ~Umask()));
#endif
        if (scene.path != scene.file) {
            EXPECT_TRUE(fs::is_symlink(scene.path)) << "the link is kept";
        }
        after.erase(scene.file.lexically_relative(dir).string());
        std::set<std::string> expectedEntries = before;
        expectedEntries.erase(scene.file.lexically_relative(dir).string());
        EXPECT_EQ(after, expectedEntries) << "a temporary file was left";
    } else {
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.type, c.refusedAs);
        EXPECT_EQ(out.path, scene.path.string()) << "the message names the file";
        if (c.sizeLimit != 0) {
            EXPECT_EQ(out.code, EFBIG);
        }
        if (scene.hadFile) {
            EXPECT_EQ(Slurp(scene.file), scene.old) << "the old file is kept byte for byte";
        }
        EXPECT_EQ(fs::exists(fs::symlink_status(scene.file)), fileWasThere);
        EXPECT_EQ(after, before) << "a temporary file was left";
    }
}

TEST_P(SafeWrite, LeavesTheNewFileOrTheOldOneWhole) {
    const auto &[c, writer] = GetParam();
    const FreshDir dir(std::string(c.name) + std::to_string(static_cast<int>(writer)));
#ifndef _WIN32
    if (c.needsPermissions) {
        AsUnprivilegedUser(dir, [&] { CheckWrite(c, writer, dir); });
        return;
    }
#endif
    CheckWrite(c, writer, dir);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<WriteCase, Writer>> &info) {
    static const char *const kWriters[] = {"Unnamed", "Named", "ConfigFile"};
    return std::string(std::get<0>(info.param).name) + "_" +
           kWriters[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Files, SafeWrite,
                         ::testing::Combine(::testing::ValuesIn(kPortableCases),
                                            ::testing::Values(Writer::Unnamed, Writer::Named,
                                                              Writer::ConfigFile)),
                         CaseName);
#ifndef _WIN32
INSTANTIATE_TEST_SUITE_P(PosixFiles, SafeWrite,
                         ::testing::Combine(::testing::ValuesIn(kPosixCases),
                                            ::testing::Values(Writer::Unnamed, Writer::Named,
                                                              Writer::ConfigFile)),
                         CaseName);
#endif

TEST(SafeWriterPrepared, RefusesAtOnceAndLeavesNothingWhenNotCommitted) {
    const FreshDir dir("prepared");
    {
        SafeFileWriter writer;
        const FileError missing = writer.Prepare((dir / "brak" / "odczyt.zrk").string());
        EXPECT_EQ(missing.code, ENOENT);
        EXPECT_EQ(missing.path, (dir / "brak" / "odczyt.zrk").string());
    }
    Put(dir / "stary.zrk", "stary");
    for (const auto temp : {SafeFileWriter::Temp::Unnamed, SafeFileWriter::Temp::Named}) {
        SafeFileWriter writer(temp);
        ASSERT_TRUE(writer.Prepare((dir / "stary.zrk").string()).ok());
        // The transfer failed: the writer goes without a commit.
    }
    EXPECT_EQ(Entries(dir), std::set<std::string>{"stary.zrk"});
    EXPECT_EQ(Slurp(dir / "stary.zrk"), "stary");
}

#ifndef _WIN32
// Sets the umask for one test and restores it.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

  private:
    mode_t old_;
};

TEST(SafeWriterPermissions, TheTemporaryFileIsNeverWiderThanTheFinalOne) {
    const ScopedUmask mask(022);
    struct Case {
        const char *name;
        mode_t oldMode; // 0: no file yet
        Access access;
        mode_t expected;
    };
    const Case cases[] = {
        {"a private file", 0600, Access::Usual, 0600},
        {"a file of its group", 0640, Access::Usual, 0640},
        {"a new private file", 0, Access::OwnerOnly, 0600},
        {"a new file", 0, Access::Usual, 0644},
        {"an existing file keeps its mode", 0644, Access::OwnerOnly, 0644},
    };
    for (const Case &c : cases) {
        for (const auto temp : {SafeFileWriter::Temp::Unnamed, SafeFileWriter::Temp::Named}) {
            SCOPED_TRACE(std::string(c.name) +
                         (temp == SafeFileWriter::Temp::Named ? " named" : " unnamed"));
            const FreshDir dir("modes");
            const fs::path path = dir / "konfig.zrk";
            if (c.oldMode != 0) {
                ExistingFile(dir, 100, c.oldMode);
            }
            SafeFileWriter writer(temp, c.access);
            ASSERT_TRUE(writer.Prepare(path.string()).ok());
            if (temp == SafeFileWriter::Temp::Named) {
                std::set<std::string> temporary = Entries(dir);
                temporary.erase("konfig.zrk");
                ASSERT_EQ(temporary.size(), 1u);
                EXPECT_EQ(ModeOf(dir / temporary.begin()->c_str()), c.expected)
                    << "the temporary file " << *temporary.begin();
            }
            ASSERT_TRUE(writer.Commit("nowy", 4).ok());
            EXPECT_EQ(ModeOf(path), c.expected);
        }
    }
}

// Another program swaps the longer file for a link to a file it may not read
// (and this one may) while the new content is written: the tail comes only
// from the file that was examined, so that one never ends up in the other.
TEST(SafeWriterKeepingTail, TakesTheTailOnlyFromTheFileItExamined) {
    const FreshDir dir("tail");
    const fs::path target = dir / "konfig.zrk";
    const fs::path old = dir / "stary";
    const fs::path secret = dir / "sekret";
    Put(old, std::string(20000, 'N'));
    Put(secret, std::string(20000, 'S'));
    struct stat oldStat {};
    ASSERT_EQ(::lstat(old.c_str(), &oldStat), 0);
    // Whether target is the file a commit put there: a regular file that is
    // not the old one.
    const auto committed = [&] {
        struct stat st {};
        return ::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
               st.st_ino != oldStat.st_ino;
    };
    const std::string image(8192, 'i');
    int inspected = 0;
    int leaked = 0;
    // The swaps hit the moment between the look and the read in a few
    // rounds in a hundred.
    for (int round = 0; round < 600; ++round) {
        fs::remove(target);
        fs::create_hard_link(old, target);
        SafeFileWriter writer;
        ASSERT_TRUE(writer.Prepare(target.string()).ok());
        std::atomic<bool> stop{false};
        std::atomic<int> swaps{0};
        // Swaps in turn the old file and a link to the secret, each in one
        // rename, until the commit's file is there or the round's number of
        // swaps is done: the rounds that stop early (a regular file left after
        // an odd count) let commits through whatever the machine's timing,
        // the others race the commit to the end.
        const int swapLimit = 2 + round % 37;
        std::thread swapper([&] {
            const fs::path nextOld = dir / "stary.nowy";
            const fs::path nextLink = dir / "link.nowy";
            for (bool link = false; !stop && swaps < swapLimit; link = !link) {
                const fs::path &next = link ? nextLink : nextOld;
                if (link) {
                    ::symlink("sekret", next.c_str());
                } else {
                    ::link(old.c_str(), next.c_str());
                }
                if (committed()) {
                    break;
                }
                ::rename(next.c_str(), target.c_str());
                ++swaps;
            }
        });
        while (swaps < 2) {
            std::this_thread::yield();
        }
        const FileError e = writer.Commit(image.data(), image.size(), Tail::Keep);
        stop = true;
        swapper.join();
        if (e.ok() && committed()) {
            ++inspected;
            const std::string written = Slurp(target);
            EXPECT_EQ(written.size(), 20000u);
            if (written.find('S') != std::string::npos) {
                ++leaked;
            }
        }
    }
    EXPECT_GT(inspected, 0) << "no commit got through to be looked at";
    EXPECT_EQ(leaked, 0) << "of " << inspected << " files written";
    EXPECT_EQ(Slurp(secret), std::string(20000, 'S'));
}

#endif

TEST(SafeWriterKeepingExisting, NeverReplacesAFileAndLeavesNothingBehind) {
    const FreshDir dir("keep");
    Put(dir / "stary.zrk", "stary");
    for (const auto temp : {SafeFileWriter::Temp::Unnamed, SafeFileWriter::Temp::Named}) {
        SafeFileWriter taken(temp);
        ASSERT_TRUE(taken.Prepare((dir / "stary.zrk").string()).ok());
        EXPECT_EQ(taken.Commit("nowy", 4, Tail::Drop, Existing::Keep).code, EEXIST);
        SafeFileWriter fresh(temp);
        const char *name = temp == SafeFileWriter::Temp::Unnamed ? "a.zrk" : "b.zrk";
        ASSERT_TRUE(fresh.Prepare((dir / name).string()).ok());
        EXPECT_TRUE(fresh.Commit("nowy", 4, Tail::Drop, Existing::Keep).ok());
        EXPECT_EQ(Slurp(dir / name), "nowy");
    }
    EXPECT_EQ(Slurp(dir / "stary.zrk"), "stary");
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"stary.zrk", "a.zrk", "b.zrk"}));
}

#ifdef _WIN32
// Another program holds the file open without letting it go (an editor, a
// virus scanner): the new content is written whole, then the replace is
// refused. The old file stays byte for byte, with nothing left beside it.
TEST(SafeWriterOnWindows, ARefusedReplaceKeepsTheOldFile) {
    const FreshDir dir("refused");
    const fs::path path = dir / "konfig.zrk";
    const std::string old = ExistingFile(dir, 10000, 0644).old;
    ParameterImage image{};
    image.fill(0x5A);
    const HANDLE held =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    for (const Writer writer : {Writer::Unnamed, Writer::Named, Writer::ConfigFile}) {
        SCOPED_TRACE(static_cast<int>(writer));
        const Outcome out = RunWriter(writer, path.string(), image);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.code, EACCES);
        EXPECT_EQ(out.path, path.string());
        EXPECT_TRUE(Slurp(path) == old) << "the old file is kept byte for byte";
        EXPECT_EQ(Entries(dir), std::set<std::string>{"konfig.zrk"}) << "a temporary file was left";
    }
    ::CloseHandle(held);
    // Let go, the same write goes through.
    ASSERT_TRUE(RunWriter(Writer::Named, path.string(), image).ok);
    EXPECT_EQ(Slurp(path), std::string(image.size(), '\x5A'));
}
#endif

TEST(SafeRead, OnlyRegularFilesAreRead) {
    const FreshDir dir("read");
    Put(dir / "plik", "abc");
    fs::create_directory(dir / "folder");
#ifndef _WIN32
    ::mkfifo((dir / "fifo").c_str(), 0644);
#endif
    struct Case {
        fs::path path;
        int code;
        FileType type;
    };
    const Case cases[] = {
        {dir / "plik", 0, FileType::Regular},
        {dir / "folder", 0, FileType::Directory},
        {dir / "brak", ENOENT, FileType::Regular},
#ifdef _WIN32
        {"NUL", 0, FileType::Device},
#else
        {dir / "fifo", 0, FileType::Fifo},         {"/dev/null", 0, FileType::Device},
#endif
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.string());
        std::vector<std::uint8_t> bytes{'x'};
#ifndef _WIN32
        ::alarm(30); // an open that blocks on the FIFO ends the test
#endif
        const FileError e = ReadRegularFile(c.path.string(), bytes, 100);
#ifndef _WIN32
        ::alarm(0);
#endif
        EXPECT_EQ(e.code, c.code);
        EXPECT_EQ(e.type, c.type);
        if (e.ok()) {
            EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
        } else {
            EXPECT_EQ(e.path, c.path);
            EXPECT_EQ(bytes, std::vector<std::uint8_t>{'x'});
        }
    }
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(ReadRegularFile((dir / "plik").string(), bytes, 2).code, EFBIG);
    EXPECT_TRUE(ReadRegularFile((dir / "plik").string(), bytes, 3).ok());
}

} // namespace
} // namespace zrk71
