// Writing files whole or not at all, and reading only regular files, against
// the faults a user meets: a full disk half-way through, a read-only folder, a
// missing folder, a folder, FIFO or device where the file should be, links.
#include "core/io/SafeFile.h"
#include "core/config/ConfigFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

mode_t ModeOf(const fs::path &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

mode_t Umask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// A folder of its own for one case, removed afterwards whatever its modes.
class FreshDir {
  public:
    explicit FreshDir(const std::string &name)
        : dir_(fs::temp_directory_path() /
               ("zrk71_safe_" + std::to_string(::getpid()) + "_" + name)) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~FreshDir() {
        std::error_code ec;
        for (const auto &e : fs::recursive_directory_iterator(dir_, ec)) {
            if (e.is_directory(ec) && !e.is_symlink(ec)) {
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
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

// What one case leaves in its folder before the write.
struct Scene {
    fs::path path;        // handed to the writer
    fs::path file;        // the file that receives the content (a link's target)
    bool hadFile = false; // file existed, with content `old` and mode `oldMode`
    std::string old;
    mode_t oldMode = 0;
};

struct WriteCase {
    const char *name;
    std::function<Scene(const fs::path &dir)> setup;
    bool succeeds;
    FileType refusedAs = FileType::Regular; // for a refusal by what the path is
    rlim_t sizeLimit = 0;                   // 0: none
    bool needsPermissions = false;          // root ignores them
};

Scene ExistingFile(const fs::path &dir, std::size_t size, mode_t mode) {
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

const WriteCase kWriteCases[] = {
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
    {"ReadOnlyFile", [](const fs::path &dir) { return ExistingFile(dir, 100, 0444); }, false,
     FileType::Regular, 0, true},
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

void PrintTo(const WriteCase &c, std::ostream *os) { *os << c.name; }

// The writers: the one-call write with both kinds of temporary file, and the
// configuration file, which keeps the tail of a longer file.
enum class Writer { Unnamed, Named, ConfigFile };

void PrintTo(Writer w, std::ostream *os) { *os << static_cast<int>(w); }

struct Outcome {
    bool ok;
    FileType type;
    std::string path;
    std::string reason;
};

Outcome RunWriter(Writer writer, const std::string &path, const ParameterImage &image) {
    if (writer == Writer::ConfigFile) {
        const FileResult r = WriteConfigFile(path, image);
        return {r.ok(), r.error.type, r.error.path, r.reason};
    }
    SafeFileWriter w(writer == Writer::Named ? SafeFileWriter::Temp::Named
                                             : SafeFileWriter::Temp::Unnamed);
    FileError e = w.Prepare(path);
    if (e.ok()) {
        e = w.Commit(image.data(), image.size());
    }
    return {e.ok(), e.type, e.path, e.Reason()};
}

class SafeWrite : public ::testing::TestWithParam<std::tuple<WriteCase, Writer>> {};

TEST_P(SafeWrite, LeavesTheNewFileOrTheOldOneWhole) {
    const auto &[c, writer] = GetParam();
    if (c.needsPermissions && ::geteuid() == 0) {
        GTEST_SKIP() << "root ignores file permissions";
    }
    const FreshDir dir(std::string(c.name) + std::to_string(static_cast<int>(writer)));
    const Scene scene = c.setup(dir);
    const std::set<std::string> before = Entries(dir);
    const bool fileWasThere = fs::exists(fs::symlink_status(scene.file));

    ParameterImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    ::alarm(30); // a FIFO opened for writing would block here
    Outcome out{};
    if (c.sizeLimit != 0) {
        FileSizeLimit limit(c.sizeLimit);
        out = RunWriter(writer, scene.path.string(), image);
    } else {
        out = RunWriter(writer, scene.path.string(), image);
    }
    ::alarm(0);

    std::set<std::string> after = Entries(dir);
    if (c.succeeds) {
        ASSERT_TRUE(out.ok) << out.reason;
        std::string expected(reinterpret_cast<const char *>(image.data()), image.size());
        if (writer == Writer::ConfigFile && scene.old.size() > expected.size()) {
            expected += scene.old.substr(expected.size());
        }
        EXPECT_EQ(Slurp(scene.file), expected);
        EXPECT_EQ(ModeOf(scene.file), scene.hadFile ? scene.oldMode : (0666 & ~Umask()));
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
        EXPECT_FALSE(out.reason.empty());
        if (c.sizeLimit != 0) {
            EXPECT_EQ(out.reason, std::strerror(EFBIG));
        }
        if (scene.hadFile) {
            EXPECT_EQ(Slurp(scene.file), scene.old) << "the old file is kept byte for byte";
        }
        EXPECT_EQ(fs::exists(fs::symlink_status(scene.file)), fileWasThere);
        EXPECT_EQ(after, before) << "a temporary file was left";
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<WriteCase, Writer>> &info) {
    static const char *const kWriters[] = {"Unnamed", "Named", "ConfigFile"};
    return std::string(std::get<0>(info.param).name) + "_" +
           kWriters[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Files, SafeWrite,
                         ::testing::Combine(::testing::ValuesIn(kWriteCases),
                                            ::testing::Values(Writer::Unnamed, Writer::Named,
                                                              Writer::ConfigFile)),
                         CaseName);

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

TEST(SafeRead, OnlyRegularFilesAreRead) {
    const FreshDir dir("read");
    Put(dir / "plik", "abc");
    ::mkfifo((dir / "fifo").c_str(), 0644);
    fs::create_directory(dir / "folder");
    struct Case {
        fs::path path;
        int code;
        FileType type;
    };
    const Case cases[] = {
        {dir / "plik", 0, FileType::Regular},      {dir / "fifo", 0, FileType::Fifo},
        {dir / "folder", 0, FileType::Directory},  {"/dev/null", 0, FileType::Device},
        {dir / "brak", ENOENT, FileType::Regular},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.string());
        std::vector<std::uint8_t> bytes{'x'};
        ::alarm(30); // an open that blocks on the FIFO ends the test
        const FileError e = ReadRegularFile(c.path.string(), bytes, 100);
        ::alarm(0);
        EXPECT_EQ(e.code, c.code);
        EXPECT_EQ(e.type, c.type);
        if (e.ok()) {
            EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
        } else {
            EXPECT_EQ(e.path, c.path.string());
            EXPECT_FALSE(e.Reason().empty());
            EXPECT_FALSE(e.ConsoleReason().empty());
            EXPECT_EQ(bytes, std::vector<std::uint8_t>{'x'});
        }
    }
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(ReadRegularFile((dir / "plik").string(), bytes, 2).code, EFBIG);
    EXPECT_TRUE(ReadRegularFile((dir / "plik").string(), bytes, 3).ok());
}

} // namespace
} // namespace zrk71
