// The module directory: the reading and writing rules of modules.txt, the
// validators, the file's encodings, and the file kept safe: written only when
// the list changed, a copy under a free name before skipped lines are
// dropped, an unreadable or oversized file never overwritten, a failed write
// reported.
#include "core/gsm/ModuleDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace zrk71 {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(ModuleCodec, SplitsALineByTheReadingRules) {
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"Kot\xB3ownia,1234,600100200", {"Kot\xB3ownia", "1234", "600100200"}},
        {"\"Dom Jana\",1234,600100200", {"Dom Jana", "1234", "600100200"}},
        // An unquoted blank ends a field: the second word becomes the code.
        {"Dom Jana,1234,600100200", {"Dom", "Jana", "1234", "600100200"}},
        {"\"Say \"\"hi\"\"\",q38m,000000000", {"Say \"hi\"", "q38m", "000000000"}},
        {"\t \"x,y\"  ,  7 ,8", {"x,y", "7", "8"}},
        {",1234,600100200", {"", "1234", "600100200"}},
        {"a,1234,", {"a", "1234", ""}},
        {"a,b,c,d", {"a", "b", "c", "d"}},
        {"\"never closed", {"never closed"}},
        {"", {}},
        {" \t ", {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SplitModuleLine(c.line), c.fields) << c.line;
    }
}

TEST(ModuleCodec, Validators) {
    for (const char *good : {"0000", "9999", "1234", "q38m"}) {
        EXPECT_TRUE(IsModuleCodeValid(good)) << good;
    }
    for (const char *bad : {"Q38M", "q38M", "123", "12345", "12a4", "+123", "", "q38m "}) {
        EXPECT_FALSE(IsModuleCodeValid(bad)) << bad;
    }
    for (const char *good : {"600100200", "000000000"}) {
        EXPECT_TRUE(IsModulePhoneValid(good)) << good;
    }
    for (const char *bad : {"60010020", "6001002001", "600 10020", "+48600100", ""}) {
        EXPECT_FALSE(IsModulePhoneValid(bad)) << bad;
    }
}

TEST(ModuleCodec, ReadsEveryLineEndAndSkipsLinesThatAreNoModule) {
    const std::string bytes = "A,1234,600100200\r"       // lone CR
                              "B,q38m,600100201\n"       // lone LF
                              "C,0000,600100202\r\n"     // CR LF
                              "D Two,1234,600100203\r\n" // two words unquoted
                              "E,Q38M,600100204\r\n"
                              "\r\n   \r\n" // blank lines hold nothing
                              "F,123,600100205\n"
                              "G,1234,60010020\n"
                              "H,1234,6001002001\n"
                              "I,1234,600 100200\n"
                              "\"Twenty five characters!!\",1234,600100206\n"
                              "\"J J\",9999,000000000";
    const ParsedModules parsed = ParseModules(bytes);
    std::vector<std::string> names;
    for (const Module &m : parsed.modules) {
        names.push_back(m.Description());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "Twenty five characte", "J J"}));
    EXPECT_EQ(parsed.skipped, 6);
    ASSERT_EQ(parsed.modules.size(), 5u);
    EXPECT_EQ(parsed.modules[1].AccessCode(), "q38m");
    EXPECT_EQ(parsed.modules[4].Phone(), "000000000");
    EXPECT_TRUE(ParseModules("").modules.empty());
}

TEST(ModuleCodec, WritesQuotedWhereNeededAndReadsBackTheSame) {
    const std::vector<Module> modules = {
        {"Dom Jana", "1234", "600100200"},
        {"a,b", "q38m", "600100201"},
        {"say \"hi\"", "0000", "600100202"},
        {"", "9999", "600100203"},
        {"Kot\xB3ownia", "1111", "600100204"},
        {"Twenty five characters!!", "2222", "600100205"},
        // A quote alone forces the quotes: unquoted, "Dom" would read back
        // as Dom and "x would open a field that swallows the code and phone.
        {"\"Dom\"", "3333", "600100206"},
        {"\"x", "4444", "600100207"},
    };
    const std::string bytes = FormatModules(modules);
    EXPECT_EQ(bytes, "\"Dom Jana\",1234,600100200\r\n"
                     "\"a,b\",q38m,600100201\r\n"
                     "\"say \"\"hi\"\"\",0000,600100202\r\n"
                     ",9999,600100203\r\n"
                     "Kot\xB3ownia,1111,600100204\r\n"
                     "\"Twenty five characte\",2222,600100205\r\n"
                     "\"\"\"Dom\"\"\",3333,600100206\r\n"
                     "\"\"\"x\",4444,600100207\r\n");
    const ParsedModules back = ParseModules(bytes);
    EXPECT_EQ(back.modules, modules); // the long description was cut when it was stored
    EXPECT_EQ(back.skipped, 0);
}

TEST(ModuleCodec, ReadsUtf8AndWindows1250AndSkipsWhatCannotBeKept) {
    struct Case {
        const char *name;
        std::string bytes;
        std::vector<std::string> descriptions; // Windows-1250
        int skipped;
    };
    // UTF-8 input is written as text (this file is UTF-8), Windows-1250 as bytes.
    const Case cases[] = {
        {"byte-order mark, ASCII",
         "\xEF\xBB\xBF"
         "Dom,1234,600100200\r\n",
         {"Dom"},
         0},
        {"byte-order mark, UTF-8",
         "\xEF\xBB\xBF"
         "Kotłownia,1234,600100200\r\n",
         {"Kot\xB3ownia"},
         0},
        {"byte-order mark only", "\xEF\xBB\xBF", {}, 0},
        {"UTF-8 without the mark", "\"Żółta brama\",1234,600100200\n", {"\xAF\xF3\xB3ta brama"}, 0},
        // Cut after 20 letters, not 20 bytes.
        {"UTF-8, 22 letters",
         "ąąąąąąąąąąąąąąąąąąąąąą,1234,600100200\n",
         {std::string(20, '\xB9')},
         0},
        {"UTF-8, a letter Windows-1250 lacks",
         "A,1234,600100200\nЖuk,1234,600100201\n€,1234,600100202\n",
         {"A", "\x80"},
         1},
        {"mark, then Windows-1250",
         "\xEF\xBB\xBFKot\xB3ownia,1234,600100200\r\nA,1234,600100201\r\n",
         {"A"},
         1},
        {"Windows-1250",
         "Kot\xB3ownia,1234,600100200\r\n\xAF\xF3\xB3w,1234,600100201\r\n",
         {"Kot\xB3ownia", "\xAF\xF3\xB3w"},
         0},
        // Not UTF-8: an overlong "/" and an encoded surrogate stay Windows-1250.
        {"overlong form", "\xC0\xAF,1234,600100200\r\n", {"\xC0\xAF"}, 0},
        {"surrogate", "\xED\xA0\x80,1234,600100200\r\n", {"\xED\xA0\x80"}, 0},
        // The text after the zero byte would be lost: the line is kept out.
        {"zero byte", "Do\0Jana,1234,600100201\r\nB,1234,600100202\r\n"s, {"B"}, 1},
        {"zero byte, UTF-8", "Ł\0,1234,600100201\n"s, {}, 1},
    };
    for (const Case &c : cases) {
        const ParsedModules parsed = ParseModules(c.bytes);
        std::vector<std::string> names;
        for (const Module &m : parsed.modules) {
            names.push_back(m.Description());
        }
        EXPECT_EQ(names, c.descriptions) << c.name;
        EXPECT_EQ(parsed.skipped, c.skipped) << c.name;
    }
}

class ModuleFile : public ::testing::Test {
  protected:
    void SetUp() override {
        const ::testing::UnitTest &run = *::testing::UnitTest::GetInstance();
        dir_ = fs::temp_directory_path() / ("zrk71-modules-" + std::to_string(run.random_seed()) +
                                            "-" + run.current_test_info()->name());
        fs::remove_all(dir_);
        ASSERT_TRUE(fs::create_directories(dir_));
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const char *name) const { return (dir_ / name).string(); }
    static void Put(const std::string &path, const std::string &bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

TEST_F(ModuleFile, MissingFileStaysMissingUntilTheListChanges) {
    ModuleDirectory d(Path("modules.txt"));
    EXPECT_EQ(d.Load(), DirectoryStatus::Missing);
    EXPECT_EQ(d.size(), 0);
    EXPECT_EQ(d.Save(), SaveStatus::Unchanged);
    EXPECT_FALSE(fs::exists(Path("modules.txt")));

    d.Add(Module("A", "1234", "600100200"));
    ASSERT_EQ(d.Save(), SaveStatus::Written);
    EXPECT_EQ(Get(Path("modules.txt")), "A,1234,600100200\r\n");
    d.Remove(0);
    ASSERT_EQ(d.Save(), SaveStatus::Written); // an emptied list leaves an empty file
    EXPECT_EQ(Get(Path("modules.txt")), "");
    EXPECT_FALSE(fs::exists(Path("modules.txt.bak")));
}

TEST_F(ModuleFile, ALoadWithoutAChangeWritesNothing) {
    // LF line ends, a skipped line and a copy of the user's own: all stay.
    const std::string original = "A,1234,600100200\nDom Jana,1234,600100201\nB,q38m,600100202\n";
    Put(Path("modules.txt"), original);
    Put(Path("modules.txt.bak"), "the user's own copy");
    ModuleDirectory d(Path("modules.txt"));
    ASSERT_EQ(d.Load(), DirectoryStatus::Loaded);
    EXPECT_EQ(d.skipped(), 1);
    d.Replace(1, d.at(1)); // an edit that changes nothing
    d.Add(Module("C", "1234", "600100203"));
    d.Remove(2); // and an addition taken back
    EXPECT_FALSE(d.changed());
    EXPECT_EQ(d.Save(), SaveStatus::Unchanged);
    EXPECT_EQ(Get(Path("modules.txt")), original);
    EXPECT_EQ(Get(Path("modules.txt.bak")), "the user's own copy");
    EXPECT_TRUE(d.backupPath().empty());
}

TEST_F(ModuleFile, SkippedLinesAreKeptUnderAFreeNameBeforeTheFirstWrite) {
    const std::string original = "A,1234,600100200\nDom Jana,1234,600100201\n";
    Put(Path("modules.txt"), original);
    // Names already taken: a copy of the user's, a link to nowhere (an empty
    // file where links are not for everybody), a folder.
    Put(Path("modules.txt.bak"), "the user's own copy");
#ifdef _WIN32
    Put(Path("modules.txt.bak.1"), "");
#else
    fs::create_symlink(Path("nowhere"), Path("modules.txt.bak.1"));
#endif
    fs::create_directory(Path("modules.txt.bak.2"));
    ModuleDirectory d(Path("modules.txt"));
    ASSERT_EQ(d.Load(), DirectoryStatus::Loaded);
    EXPECT_EQ(d.skipped(), 1);
    EXPECT_EQ(d.NextBackupPath(), Path("modules.txt.bak.3"));
    d.Add(Module("B", "q38m", "600100202"));
    ASSERT_EQ(d.Save(), SaveStatus::Written);
    EXPECT_EQ(d.backupPath(), Path("modules.txt.bak.3"));
    EXPECT_EQ(Get(Path("modules.txt.bak.3")), original);
    EXPECT_EQ(Get(Path("modules.txt.bak")), "the user's own copy");
    EXPECT_FALSE(fs::exists(Path("nowhere")));
    // A rewritten file has CR LF line ends, whatever the old one had.
    EXPECT_EQ(Get(Path("modules.txt")), "A,1234,600100200\r\nB,q38m,600100202\r\n");

    // A second change in the same window: the copy is already made.
    d.Remove(0);
    ASSERT_EQ(d.Save(), SaveStatus::Written);
    EXPECT_FALSE(fs::exists(Path("modules.txt.bak.4")));

    // The next window finds nothing skipped and makes no copy.
    ModuleDirectory next(Path("modules.txt"));
    ASSERT_EQ(next.Load(), DirectoryStatus::Loaded);
    EXPECT_EQ(next.skipped(), 0);
    next.Add(Module("C", "1234", "600100203"));
    ASSERT_EQ(next.Save(), SaveStatus::Written);
    EXPECT_TRUE(next.backupPath().empty());
    EXPECT_FALSE(fs::exists(Path("modules.txt.bak.4")));
}

TEST_F(ModuleFile, AFileLargerThanADirectoryIsRefusedUnread) {
    struct Case {
        std::uintmax_t size;
        DirectoryStatus status;
    };
    // Sparse files: the 2 GiB one is refused at once, not read.
    const Case cases[] = {
        {kMaxModulesFileBytes, DirectoryStatus::Loaded},
        {kMaxModulesFileBytes + 1, DirectoryStatus::Unreadable},
        {std::uintmax_t{2} << 30, DirectoryStatus::Unreadable},
    };
    for (const Case &c : cases) {
        Put(Path("modules.txt"), "");
        fs::resize_file(Path("modules.txt"), c.size);
        ModuleDirectory d(Path("modules.txt"));
        EXPECT_EQ(d.Load(), c.status) << c.size;
        if (c.status == DirectoryStatus::Unreadable) {
            EXPECT_EQ(d.error().code, EFBIG) << c.size;
            d.Add(Module("A", "1234", "600100200"));
            EXPECT_EQ(d.Save(), SaveStatus::KeptUnreadable) << c.size;
        } else {
            EXPECT_EQ(d.skipped(), 1) << c.size; // one line of zero bytes
        }
        EXPECT_EQ(fs::file_size(Path("modules.txt")), c.size);
    }
}

TEST_F(ModuleFile, UnreadableFileIsNeverOverwritten) {
    fs::create_directory(Path("modules.txt")); // exists, but reading it fails
    ModuleDirectory d(Path("modules.txt"));
    EXPECT_EQ(d.Load(), DirectoryStatus::Unreadable);
    EXPECT_EQ(d.error().type, FileType::Directory);
    EXPECT_EQ(d.size(), 0);
    d.Add(Module("A", "1234", "600100200"));
    EXPECT_EQ(d.Save(), SaveStatus::KeptUnreadable);
    EXPECT_TRUE(fs::is_directory(Path("modules.txt")));
}

TEST_F(ModuleFile, FailedWriteGivesTheReasonAndKeepsTheOldFile) {
    ModuleDirectory nowhere(Path("no-such-folder/modules.txt"));
    nowhere.Load();
    nowhere.Add(Module("A", "1234", "600100200"));
    EXPECT_EQ(nowhere.Save(), SaveStatus::Failed);
    EXPECT_EQ(nowhere.error().code, ENOENT);

#ifndef _WIN32
    // The copy cannot be made (its name is one byte too long for the file
    // system): the file with its skipped line stays as it was.
    const std::string name(252, 'm');
    const std::string original = "Dom Jana,1234,600100201\r\nA,1234,600100200\r\n";
    Put(Path(name.c_str()), original);
    ModuleDirectory d(Path(name.c_str()));
    ASSERT_EQ(d.Load(), DirectoryStatus::Loaded);
    d.Remove(0);
    EXPECT_EQ(d.Save(), SaveStatus::Failed);
    EXPECT_EQ(d.error().path, fs::path(Path(name.c_str()) + ".bak"));
    EXPECT_EQ(d.error().code, ENAMETOOLONG);
    EXPECT_EQ(Get(Path(name.c_str())), original);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
#endif
}

} // namespace
} // namespace zrk71
