/*
 * Tests reading and writing configuration files that carry one 8192-byte parameter image.
 * ReadConfigFile accepts a file only when its device type and version bytes name the supported
 * model and version and the file holds at least 8192 bytes; otherwise the target image is left
 * untouched. WriteConfigFile puts the image over the first 8192 bytes and leaves any longer tail
 * as it was. Both calls report system failures through an errno-style code.
 */
#include "core/config/ConfigFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace zrk71;
namespace fs = std::filesystem;

namespace {

class ConfigFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random seed and the test name give each test its own folder, created before the test
        // and removed after it.
        dir_ = fs::temp_directory_path() /
               ("zrk71_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes raw bytes and returns the path as a string, the form the string overloads of
    // ReadConfigFile and WriteConfigFile take.
    std::string Write(const std::string &name, const std::string &bytes) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    static std::string Slurp(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Builds 0x5A filler with the 10-byte type at 0x1CB0 and the 5-byte version at 0x1CBB, then
    // resizes. A smaller size cuts off the end of the image; a larger one pads with 0x33.
    static std::string ImageWith(const char *type10, const char *version5, std::size_t size) {
        std::string bytes(8192, '\x5A');
        bytes.replace(0x1CB0, 10, type10, 10);
        bytes.replace(0x1CBB, 5, version5, 5);
        bytes.resize(size, '\x33');
        return bytes;
    }

    fs::path dir_;
};

} // namespace

TEST_F(ConfigFileTest, AcceptsOnlyTheFirstModelUpToVersion204) {
    struct Case {
        const char *type;
        const char *version;
        std::size_t size;
        bool accepted;
    };
    // Accepted: type "ZRK-71/01 " with its trailing space and an upper-case V version up to V2.04.
    // A NUL in place of the space, a later version, a lower-case v or another model is refused. A
    // file shorter than 8192 bytes is refused even with the right bytes, while 10000 bytes is
    // accepted.
    const Case cases[] = {
        {"ZRK-71/01 ", "V2.04", 8192, true},  {"ZRK-71/01 ", "V2.03", 8192, true},
        {"ZRK-71/01 ", "V1.00", 8192, true},  {"ZRK-71/01 ", "V2.05", 8192, false},
        {"ZRK-71/01 ", "V3.00", 8192, false}, {"ZRK-71/01 ", "v2.04", 8192, false},
        {"ZRK-71/02 ", "V2.04", 8192, false}, {"ZRK-71/01\0", "V2.04", 8192, false},
        {"ZRK-71/01 ", "V2.04", 8191, false}, {"ZRK-71/01 ", "V2.04", 7360, false},
        {"ZRK-71/01 ", "V2.04", 10000, true},
    };
    int n = 0;
    for (const Case &tc : cases) {
        const std::string bytes = ImageWith(tc.type, tc.version, tc.size);
        const std::string path = Write("case" + std::to_string(n++) + ".zrk", bytes);
        ParameterImage target{};
        // The 0xEE fill shows whether a refused read wrote into the target.
        target.fill(0xEE);
        const FileResult r = ReadConfigFile(path, target);
        SCOPED_TRACE(std::string(tc.version) + " size " + std::to_string(tc.size));
        if (tc.accepted) {
            EXPECT_EQ(FileStatus::Ok, r.status);
            // For an accepted longer file, only the first 8192 bytes reach the image.
            EXPECT_EQ(0, std::memcmp(target.data(), bytes.data(), 8192));
        } else {
            EXPECT_EQ(FileStatus::NotForDevice, r.status);
            EXPECT_EQ(0xEE, target[0]); // untouched
        }
    }
}

TEST_F(ConfigFileTest, SavingOverALongerFileKeepsItsLength) {
    const std::string path = Write("long.zrk", std::string(10000, '\x77'));
    ParameterImage image = DefaultImage();
    TerminalConfig c = DefaultConfig();
    PackImage(c, image);
    ASSERT_TRUE(WriteConfigFile(path, image).ok());
    const std::string content = Slurp(path);
    ASSERT_EQ(10000u, content.size());
    EXPECT_EQ(0, std::memcmp(content.data(), image.data(), 8192));
    // The 1808 bytes after the image (10000 - 8192) keep their old 0x77 value, so saving never
    // truncates a longer file.
    EXPECT_EQ(std::string(1808, '\x77'), content.substr(8192));
    ParameterImage back{};
    ASSERT_TRUE(ReadConfigFile(path, back).ok());
    EXPECT_EQ(image, back);
}

// A Polish name is the name on disk: UTF-8 bytes on Linux, wide on Windows,
// never the local 8-bit code page.
TEST_F(ConfigFileTest, APolishFileNameIsKeptAsGiven) {
    // The u8 literal gives the path as UTF-8, so the name on disk does not depend on the local
    // code page.
    const fs::path path = dir_ / fs::path(u8"obiekt_zażółć_gęślą.zrk");
    ParameterImage image = DefaultImage();
    TerminalConfig c = DefaultConfig();
    PackImage(c, image);
    ASSERT_TRUE(WriteConfigFile(path, image).ok());
    std::vector<fs::path> names;
    for (const auto &entry : fs::directory_iterator(dir_)) {
        names.push_back(entry.path().filename());
    }
    EXPECT_EQ(names, std::vector<fs::path>{path.filename()});
    // Comparing u8string confirms that the name read back from the directory is the same UTF-8
    // text.
    EXPECT_TRUE(names.at(0).u8string() == std::u8string(u8"obiekt_zażółć_gęślą.zrk"));
    ParameterImage back{};
    ASSERT_TRUE(ReadConfigFile(path, back).ok());
    EXPECT_EQ(image, back);
}

TEST_F(ConfigFileTest, WritesANewFileOfExactlyOneImage) {
    const std::string path = (dir_ / "new.zrk").string();
    TerminalConfig c = DefaultConfig();
    ParameterImage image{};
    PackImage(c, image);
    ASSERT_TRUE(WriteConfigFile(path, image).ok());
    // A new file is exactly one image long, with no padding.
    EXPECT_EQ(8192u, fs::file_size(path));
}

TEST_F(ConfigFileTest, IoErrorsCarryTheSystemReason) {
    ParameterImage image{};
    image.fill(0xEE);
    // A missing file gives IoError with ENOENT and leaves the image untouched.
    FileResult r = ReadConfigFile((dir_ / "missing.zrk").string(), image);
    EXPECT_EQ(FileStatus::IoError, r.status);
    EXPECT_EQ(ENOENT, r.error.code);
    EXPECT_EQ(0xEE, image[0]);
    // Writing into a folder that does not exist fails with ENOENT.
    r = WriteConfigFile((dir_ / "no-such-folder" / "x.zrk").string(), image);
    EXPECT_EQ(FileStatus::IoError, r.status);
    EXPECT_EQ(ENOENT, r.error.code);
    // The test only requires a status other than Ok here, not a particular status or code.
    r = ReadConfigFile(dir_.string(), image); // a folder cannot be read as a file
    EXPECT_NE(FileStatus::Ok, r.status);
}
