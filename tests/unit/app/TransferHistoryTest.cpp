/*
 * Tests the transfer history: how a kept image's file name is built from a time stamp, a
 * per-second sequence number, a direction, a medium and a module number, and how such names are
 * parsed back, numbered and ordered newest first. KeepImage and ListHistory are then run against
 * real temporary folders. They must keep two transfers made in one second without overwriting
 * either, give owner-only permissions on POSIX, and return an error rather than a file when a
 * second has no free number left. HistoryKeeper wraps KeepImage with a clock, and the tests check
 * that it warns about an unusable folder only on the first Keep.
 */
#include "core/app/TransferHistory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace zrk71;

namespace {

namespace fs = std::filesystem;

// Fixed stamp shared by the tests so expected names stay stable; the brace order is year, month,
// day, hour, minute, second, as the formatted names below show.
const HistoryStamp kMorning{2024, 3, 5, 8, 7, 9};

// Reads the whole file in binary so that a comparison with a ParameterImage sees every byte
// unchanged; a file that cannot be opened yields an empty string.
std::string Slurp(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A folder of its own, removed afterwards.
struct FreshDir {
    // The random seed and the test name give each test and each run its own folder, so leftovers
    // from another test are never seen.
    fs::path path =
        fs::temp_directory_path() /
        ("zrk71_history_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    FreshDir() {
        // Removes anything left by an earlier run with the same seed, so each test starts from an
        // empty folder.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~FreshDir() {
        // The error_code overload keeps a failed cleanup from throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

#ifndef _WIN32
// Returns the permission bits, including set-id and sticky bits, or 0 when stat fails, so a
// missing path never matches an expected mode.
mode_t ModeOf(const fs::path &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}
#endif

} // namespace

// The file names show the mapping: Sent becomes "wyslano", Received "odebrano", Cable "kabel" and
// Gsm "gsm".
TEST(TransferHistory, NamesSayWhenWhichWayAndHowAndReadBack) {
    struct Case {
        HistoryName name;
        const char *file;
    };
    // Sequence 1 adds no suffix, while 2 and above appear as "-N" after the seconds. A module
    // number follows the medium after a dash only when it is non-empty.
    const Case cases[] = {
        {{kMorning, 1, TransferDirection::Sent, Medium::Cable, ""},
         "2024-03-05_08-07-09_wyslano_kabel.zrk"},
        {{kMorning, 2, TransferDirection::Received, Medium::Gsm, "600100200"},
         "2024-03-05_08-07-09-2_odebrano_gsm-600100200.zrk"},
        {{{2031, 12, 31, 23, 59, 58}, 12, TransferDirection::Sent, Medium::Gsm, ""},
         "2031-12-31_23-59-58-12_wyslano_gsm.zrk"},
    };
    // Each case formats the name, then parses that text and formats the result again, so a name
    // must survive ParseHistoryName unchanged.
    for (const Case &c : cases) {
        EXPECT_EQ(c.file, FormatHistoryName(c.name));
        const auto parsed = ParseHistoryName(c.file);
        ASSERT_TRUE(parsed) << c.file;
        EXPECT_EQ(c.file, FormatHistoryName(*parsed));
    }
    // A module number keeps only its digits: nothing else reaches a file name.
    EXPECT_EQ(
        "2024-03-05_08-07-09_wyslano_gsm-600100200.zrk",
        FormatHistoryName({kMorning, 1, TransferDirection::Sent, Medium::Gsm, "../600 100/200"}));
    // Rejected names: a different or extra extension, an explicit "-1" (formatting never writes
    // one), a zero-padded sequence, an empty module after the dash, a missing seconds field, and a
    // month, day, hour, minute or second out of range.
    for (const char *other :
         {"obiekt1.zrk", "2024-03-05_08-07-09_wyslano_kabel.zrk.part",
          "2024-03-05_08-07-09-1_wyslano_kabel.zrk", "2024-03-05_08-07-09-02_wyslano_kabel.zrk",
          "2024-03-05_08-07-09_wyslano_gsm-.zrk", "2024-03-05_08-07_wyslano_kabel.zrk",
          "2026-13-05_08-07-09_wyslano_kabel.zrk", "2026-00-05_08-07-09_wyslano_kabel.zrk",
          "2026-12-32_08-07-09_wyslano_kabel.zrk", "2026-12-00_08-07-09_wyslano_kabel.zrk",
          "2026-12-05_24-07-09_wyslano_kabel.zrk", "2026-12-05_08-60-09_wyslano_kabel.zrk",
          "2026-12-05_08-07-61_wyslano_kabel.zrk"}) {
        EXPECT_FALSE(ParseHistoryName(other)) << other;
    }
    // Both ends of the accepted range must parse: hour, minute and second all zero, and second 60,
    // while second 61 above is refused.
    for (const char *edge :
         {"2026-01-01_00-00-00_odebrano_kabel.zrk", "2026-12-31_23-59-60_odebrano_kabel.zrk"}) {
        EXPECT_TRUE(ParseHistoryName(edge)) << edge;
    }
}

TEST(TransferHistory, SecondTransferInTheSameSecondGetsTheNextNumber) {
    // The folder already holds sequence 1 for the kMorning second and a name one second earlier.
    // The text file is no history name and is ignored.
    const std::vector<std::string> folder = {
        "2024-03-05_08-07-09_wyslano_kabel.zrk",
        "2024-03-05_08-07-08_odebrano_kabel.zrk",
        "notatki.txt",
    };
    // A read-back right after a send, whichever way and medium.
    HistoryName next =
        *NextHistoryName(folder, kMorning, TransferDirection::Received, Medium::Cable, "");
    // Numbering counts every name in the same second, whatever its direction or medium, so a
    // received Cable transfer right after a sent one gets sequence 2.
    EXPECT_EQ("2024-03-05_08-07-09-2_odebrano_kabel.zrk", FormatHistoryName(next));
    // With the "-2" name added, the same second gives 3 even for Sent over Gsm. A stamp one second
    // later starts again at 1, because numbers are counted per second.
    std::vector<std::string> more = folder;
    more.push_back(FormatHistoryName(next));
    next = *NextHistoryName(more, kMorning, TransferDirection::Sent, Medium::Gsm, "600100200");
    EXPECT_EQ(3, next.sequence);
    next =
        *NextHistoryName(more, {2024, 3, 5, 8, 7, 10}, TransferDirection::Sent, Medium::Cable, "");
    EXPECT_EQ(1, next.sequence);
}

// Order compares stamps first and then sequences as numbers. "-10" comes before "-2" although it
// sorts lower as text, and the unsuffixed name counts as sequence 1 and comes last in its second.
TEST(TransferHistory, ListIsNewestFirstAndLeavesOtherFilesOut) {
    const std::vector<std::string> names = {
        "2024-03-05_08-07-09_wyslano_kabel.zrk",
        "obiekt1.zrk",
        "2024-03-05_08-07-09-10_odebrano_kabel.zrk",
        "2023-12-31_23-59-59_odebrano_gsm-600100200.zrk",
        "2024-03-05_08-07-09-2_odebrano_kabel.zrk",
        "2024-03-05_10-00-00_wyslano_gsm.zrk",
    };
    const std::vector<std::string> expected = {
        "2024-03-05_10-00-00_wyslano_gsm.zrk",
        "2024-03-05_08-07-09-10_odebrano_kabel.zrk",
        "2024-03-05_08-07-09-2_odebrano_kabel.zrk",
        "2024-03-05_08-07-09_wyslano_kabel.zrk",
        "2023-12-31_23-59-59_odebrano_gsm-600100200.zrk",
    };
    EXPECT_EQ(expected, NewestFirst(names));
}

TEST(TransferHistory, TwoTransfersInOneSecondKeepBothAndOverwriteNothing) {
    const FreshDir dir;
#ifndef _WIN32
    // A common umask makes the mode checks measure what KeepImage asks for rather than what the
    // environment happens to allow. The old mask is restored below.
    const mode_t mask = ::umask(022); // as most users have it
#endif
    // Neither level exists yet, so KeepImage has to create the whole parent chain.
    const fs::path folder = dir.path / "nowa" / "historia"; // created when missing
    ParameterImage sent = DefaultImage();
    ParameterImage back = sent;
    // A one-byte change lets the two kept files be told apart by content.
    back[100] = 0x42;
    // Both calls use the same stamp, so the second call must pick sequence 2 rather than replace
    // the first file.
    const KeptImage first =
        KeepImage(folder, kMorning, TransferDirection::Sent, Medium::Cable, "", sent);
    const KeptImage second =
        KeepImage(folder, kMorning, TransferDirection::Received, Medium::Cable, "", back);
    ASSERT_TRUE(first.ok()) << first.error.code;
    ASSERT_TRUE(second.ok()) << second.error.code;
    EXPECT_EQ(folder / "2024-03-05_08-07-09_wyslano_kabel.zrk", first.path);
    EXPECT_EQ(folder / "2024-03-05_08-07-09-2_odebrano_kabel.zrk", second.path);
    EXPECT_EQ(std::string(sent.begin(), sent.end()), Slurp(first.path));
    EXPECT_EQ(std::string(back.begin(), back.end()), Slurp(second.path));
#ifndef _WIN32
    // The images hold the access code and the PIN: for their owner's eyes only.
    EXPECT_EQ(0700u, ModeOf(dir.path / "nowa"));
    // Both created levels must be 0700, not only the last one.
    EXPECT_EQ(0700u, ModeOf(folder));
    EXPECT_EQ(0600u, ModeOf(first.path));
    EXPECT_EQ(0600u, ModeOf(second.path));
    ::umask(mask);
#endif

    // A folder named as a kept image is no image.
    fs::create_directory(folder / "2024-03-05_08-07-10_wyslano_kabel.zrk");
    FileError error;
    const std::vector<fs::path> expected = {second.path, first.path};
    EXPECT_EQ(expected, ListHistory(folder, error));
    EXPECT_TRUE(error.ok());
    // A history folder that does not exist yet gives an empty list and leaves the error clear.
    EXPECT_TRUE(ListHistory(dir.path / "brak", error).empty());
    EXPECT_TRUE(error.ok()); // no history yet
}

// Six digits are the most a name carries: once a second's last number is
// taken (a file copied in by hand), a transfer in that second is not kept,
// rather than kept under a name the history never lists.
TEST(TransferHistory, NoNameLeftInASecondKeepsNothing) {
    const FreshDir dir;
    // 999999 is the largest sequence that six digits can hold, so the kMorning second has no free
    // number left.
    const std::string last = "2024-03-05_08-07-09-999999_odebrano_kabel.zrk";
    std::ofstream(dir.path / last) << "x";
    const KeptImage kept = KeepImage(dir.path.string(), kMorning, TransferDirection::Sent,
                                     Medium::Cable, "", DefaultImage());
    // KeepImage fails with EEXIST and writes nothing. The listing below confirms that only the
    // hand-copied file remains.
    EXPECT_FALSE(kept.ok());
    EXPECT_EQ(EEXIST, kept.error.code);
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir.path)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(std::vector<std::string>{last}, names);
    // The next second starts again at the first number.
    const KeptImage later = KeepImage(dir.path.string(), {2024, 3, 5, 8, 7, 10},
                                      TransferDirection::Sent, Medium::Cable, "", DefaultImage());
    ASSERT_TRUE(later.ok()) << later.error.code;
    EXPECT_EQ(dir.path.string() + "/2024-03-05_08-07-10_wyslano_kabel.zrk", later.path);
}

TEST(TransferHistory, AFolderThatCannotBeWrittenIsReportedOnce) {
    const FreshDir dir;
    std::ofstream(dir.path / "plik") << "x";
    // A folder below a regular file can never be made, even by root.
    HistoryKeeper keeper(dir.path / "plik" / "historia", [] { return kMorning; });
    const ParameterImage image = DefaultImage();
    // The first failure comes back as a warning carrying the system error. It is ENOTDIR because
    // one component of the path is a regular file.
    const auto warning = keeper.Keep(TransferDirection::Sent, Medium::Gsm, "600100200", image);
    ASSERT_TRUE(warning);
    EXPECT_EQ(ENOTDIR, warning->code);
    // A second Keep into the same unusable folder returns no warning, and nothing has been
    // recorded as kept.
    EXPECT_FALSE(keeper.Keep(TransferDirection::Received, Medium::Gsm, "600100200", image));
    EXPECT_TRUE(keeper.kept().empty());

    // An empty folder path cannot hold a history either, so the first Keep returns a warning.
    HistoryKeeper nowhere("", [] { return kMorning; });
    EXPECT_TRUE(nowhere.Keep(TransferDirection::Sent, Medium::Cable, "", image));
}
