/*
 * Tests TransferSteps, which sends or receives a parameter image over a TransferLink and keeps
 * what moved in the transfer history folder. MemoryLink stands in for the terminal in memory, with
 * switches for failed writes, failed reads and one corrupted byte. RecordedReport counts history
 * warnings and collects read-back results. A verified send writes the image, keeps the sent copy,
 * reads it back, keeps the read-back image if it arrived, and reports the first block that
 * differs. A history folder that cannot be written gives one warning and never turns a transfer
 * into a failure.
 */
#include "core/app/TransferSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zrk71;

namespace {

namespace fs = std::filesystem;

// A folder of its own, removed afterwards.
struct FreshDir {
    fs::path path =
        fs::temp_directory_path() /
        ("zrk71_steps_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The constructor only clears the path and leaves creating the folder to TransferSteps. The
    // last test places a regular file at this path instead.
    FreshDir() { fs::remove_all(path); }
    ~FreshDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A uniform fill lets the sent, terminal and read images be told apart by value alone.
ParameterImage Filled(std::uint8_t value) {
    ParameterImage image{};
    image.fill(value);
    return image;
}

// A medium that moves images in memory: what the terminal holds, and what
// a read-back or a read gives.
struct MemoryLink : TransferLink {
    // Gsm is the default so kept names carry the module number; the receive test switches to
    // Cable.
    Medium kind = Medium::Gsm;
    bool writes = true;
    bool reads = true;
    bool corruptBlock7 = false; // the terminal keeps one byte of block 7 wrong
    // The terminal starts with 0x11, unlike anything the tests send.
    ParameterImage terminal = Filled(0x11);

    Medium medium() const override { return kind; }
    std::string module() override { return kind == Medium::Gsm ? "600100200" : ""; }
    bool Write(const ParameterImage &image, bool /*readBack*/) override {
        if (!writes) {
            return false;
        }
        terminal = image;
        if (corruptBlock7) {
            // The offset 7*32+3 is byte 227. It lies in block 7 when blocks are 32 bytes, which is
            // what the case expecting block 7 relies on.
            terminal[7 * 32 + 3] ^= 0x40;
        }
        return true;
    }
    // A read-back is marked received only when Read succeeds. On failure, Read leaves the image as
    // it was.
    void ReadBack(ReadBackImage &back) override { back.received = Read(back.image); }
    bool Read(ParameterImage &image) override {
        if (reads) {
            image = terminal;
        }
        return reads;
    }
};

struct RecordedReport : TransferReport {
    int historyWarnings = 0;
    std::vector<ReadBackResult> readBacks;
    void HistoryNotKept(const fs::path &, const FileError &) override { ++historyWarnings; }
    void ReadBackChecked(const ReadBackResult &result) override { readBacks.push_back(result); }
};

// File names of the history, newest first. The error is not checked because every caller compares
// names only.
std::vector<std::string> Kept(const fs::path &folder) {
    FileError error;
    std::vector<std::string> names;
    for (const fs::path &path : ListHistory(folder, error)) {
        names.push_back(path.filename().string());
    }
    return names;
}

// Kept names begin with the current time, so the tests match only the direction, medium and module
// ending.
bool EndsWith(const std::string &text, const std::string &tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST(TransferSteps, SendKeepsWhatMovedAndNamesTheFirstDifferingBlock) {
    struct Case {
        const char *name;
        bool verify, writes, reads, corrupt;
        bool result;
        std::vector<std::string> kept; // name endings, newest first
        int readBacks;
        bool received;
        std::optional<int> block;
    };
    // A failed read-back still keeps the sent image and is reported once with received false. A
    // failed write keeps nothing and reports no read-back.
    const Case cases[] = {
        {"plain send",
         false,
         true,
         true,
         false,
         true,
         {"_wyslano_gsm-600100200.zrk"},
         0,
         false,
         {}},
        {"read back the same",
         true,
         true,
         true,
         false,
         true,
         {"_odebrano_gsm-600100200.zrk", "_wyslano_gsm-600100200.zrk"},
         1,
         true,
         {}},
        {"read back differs",
         true,
         true,
         true,
         true,
         false,
         {"_odebrano_gsm-600100200.zrk", "_wyslano_gsm-600100200.zrk"},
         1,
         true,
         7},
        {"read back failed",
         true,
         true,
         false,
         false,
         false,
         {"_wyslano_gsm-600100200.zrk"},
         1,
         false,
         {}},
        {"write failed", true, false, true, false, false, {}, 0, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FreshDir dir;
        RecordedReport report;
        MemoryLink link;
        link.writes = c.writes;
        link.reads = c.reads;
        link.corruptBlock7 = c.corrupt;
        // Each case gets a fresh folder, link and report, so files and results from one case never
        // reach the next.
        TransferSteps steps(dir.path.string(), report);
        EXPECT_EQ(steps.Send(link, Filled(0x5A), c.verify), c.result);
        const std::vector<std::string> kept = Kept(dir.path);
        ASSERT_EQ(kept.size(), c.kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_TRUE(EndsWith(kept[i], c.kept[i])) << kept[i];
        }
        // Every case writes into a usable folder, so no history warning is expected.
        EXPECT_EQ(report.historyWarnings, 0);
        ASSERT_EQ(static_cast<int>(report.readBacks.size()), c.readBacks);
        if (c.readBacks > 0) {
            EXPECT_EQ(report.readBacks[0].received, c.received);
            EXPECT_EQ(report.readBacks[0].firstDifferingBlock, c.block);
        }
    }
}

TEST(TransferSteps, ReceiveKeepsTheImageOnlyWhenAllOfItArrived) {
    FreshDir dir;
    RecordedReport report;
    MemoryLink link;
    link.kind = Medium::Cable;
    TransferSteps steps(dir.path.string(), report);
    ParameterImage image{};
    // A successful receive copies the terminal's image out and keeps it under a received name.
    ASSERT_TRUE(steps.Receive(link, image));
    EXPECT_EQ(image, link.terminal);
    link.reads = false;
    // When reads fail, Receive returns false and keeps nothing more, so exactly one file remains.
    // Receiving never produces a read-back report.
    EXPECT_FALSE(steps.Receive(link, image));
    const std::vector<std::string> kept = Kept(dir.path);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(EndsWith(kept[0], "_odebrano_kabel.zrk")) << kept[0];
    EXPECT_TRUE(report.readBacks.empty());
}

TEST(TransferSteps, AFolderThatCannotBeWrittenIsOneWarningNeverAFailedTransfer) {
    FreshDir dir;
    // The parent is created so that a regular file can be written at the very path TransferSteps
    // will treat as its folder.
    fs::create_directories(dir.path.parent_path());
    // A file where the folder should be: not writable even as root.
    { std::ofstream(dir.path.string()) << "x"; }
    RecordedReport report;
    MemoryLink link;
    TransferSteps steps(dir.path.string(), report);
    // Send with read-back and Receive both try to keep images there, yet both succeed and the
    // report sees a single warning. The read-back comparison still runs and finds the images the
    // same.
    EXPECT_TRUE(steps.Send(link, Filled(1), true));
    ParameterImage image{};
    EXPECT_TRUE(steps.Receive(link, image));
    EXPECT_EQ(report.historyWarnings, 1);
    ASSERT_EQ(report.readBacks.size(), 1u);
    EXPECT_TRUE(report.readBacks[0].same());
}
