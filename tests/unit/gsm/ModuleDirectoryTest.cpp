// The module directory: the reading and writing rules of modules.txt, the
// validators, and the file kept safe: a copy before skipped lines are
// dropped, an unreadable file never overwritten, a failed write reported.
#include "core/gsm/ModuleDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zrk71 {
namespace {

namespace fs = std::filesystem;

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
        {"Dom Jana", "1234", "600100200"},     {"a,b", "q38m", "600100201"},
        {"say \"hi\"", "0000", "600100202"},   {"", "9999", "600100203"},
        {"Kot\xB3ownia", "1111", "600100204"}, {"Twenty five characters!!", "2222", "600100205"},
    };
    const std::string bytes = FormatModules(modules);
    EXPECT_EQ(bytes, "\"Dom Jana\",1234,600100200\r\n"
                     "\"a,b\",q38m,600100201\r\n"
                     "\"say \"\"hi\"\"\",0000,600100202\r\n"
                     ",9999,600100203\r\n"
                     "Kot\xB3ownia,1111,600100204\r\n"
                     "\"Twenty five characte\",2222,600100205\r\n");
    const ParsedModules back = ParseModules(bytes);
    EXPECT_EQ(back.modules, modules); // the long description was cut when it was stored
    EXPECT_EQ(back.skipped, 0);
}

TEST(ModuleCodec, ADescriptionEndsAtAZeroByte) {
    // What follows the zero byte cannot be shown or written back, so it is
    // not kept either: the module equals the one written out and read again.
    const ParsedModules parsed = ParseModules(std::string("Do\0\0Jana,1234,600100201\r\n", 25));
    ASSERT_EQ(parsed.modules.size(), 1u);
    EXPECT_EQ(parsed.modules[0], Module("Do", "1234", "600100201"));
    EXPECT_EQ(ParseModules(FormatModules(parsed.modules)).modules, parsed.modules);
}

class ModuleFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/zrk71-modules-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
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

TEST_F(ModuleFile, MissingFileIsAnEmptyDirectoryAndClosingWritesAnEmptyFile) {
    ModuleDirectory d(Path("modules.txt"));
    EXPECT_EQ(d.Load(), DirectoryStatus::Missing);
    EXPECT_EQ(d.size(), 0);
    EXPECT_EQ(d.Save(), SaveStatus::Written);
    EXPECT_TRUE(fs::exists(Path("modules.txt")));
    EXPECT_EQ(Get(Path("modules.txt")), "");
    EXPECT_FALSE(fs::exists(Path("modules.txt.bak")));
}

TEST_F(ModuleFile, SkippedLinesAreKeptInTheCopyBeforeTheFirstWrite) {
    const std::string original = "A,1234,600100200\r\nDom Jana,1234,600100201\r\n";
    Put(Path("modules.txt"), original);
    Put(Path("modules.txt.bak"), "an older copy");
    ModuleDirectory d(Path("modules.txt"));
    ASSERT_EQ(d.Load(), DirectoryStatus::Loaded);
    EXPECT_EQ(d.skipped(), 1);
    d.Add(Module("B", "q38m", "600100202"));
    ASSERT_EQ(d.Save(), SaveStatus::Written);
    EXPECT_TRUE(d.backedUp());
    EXPECT_EQ(Get(Path("modules.txt.bak")), original);
    EXPECT_EQ(Get(Path("modules.txt")), "A,1234,600100200\r\nB,q38m,600100202\r\n");

    // The next window finds nothing skipped and leaves the copy alone.
    ModuleDirectory next(Path("modules.txt"));
    ASSERT_EQ(next.Load(), DirectoryStatus::Loaded);
    EXPECT_EQ(next.skipped(), 0);
    ASSERT_EQ(next.Save(), SaveStatus::Written);
    EXPECT_EQ(Get(Path("modules.txt.bak")), original);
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
    EXPECT_EQ(nowhere.Save(), SaveStatus::Failed);
    EXPECT_EQ(nowhere.error().code, ENOENT);

    // The copy cannot be made: the file with its skipped line stays as it was.
    const std::string original = "Dom Jana,1234,600100201\r\nA,1234,600100200\r\n";
    Put(Path("modules.txt"), original);
    fs::create_directory(Path("modules.txt.bak"));
    ModuleDirectory d(Path("modules.txt"));
    ASSERT_EQ(d.Load(), DirectoryStatus::Loaded);
    EXPECT_EQ(d.Save(), SaveStatus::Failed);
    EXPECT_EQ(d.error().path, Path("modules.txt.bak"));
    EXPECT_EQ(Get(Path("modules.txt")), original);
    EXPECT_FALSE(fs::exists(Path("modules.txt.tmp")));
}

} // namespace
} // namespace zrk71
