/*
 * Checks the CSV list export and the phone-book search. BuildListExport writes four lists in
 * Windows-1250: phones, SMS texts, alarm numbers, and phones with the events that use them. Rows
 * end in CR LF, and one list is separated from the next by LF LF CR LF. WriteExportFile replaces a
 * file whole or fails without creating directories. SearchStep is a stateless step that returns a
 * match and the slot to start from next; PhoneSearch keeps that slot across calls and starts again
 * when the text or kind changes.
 */
#include "core/editor/ListExport.h"
#include "core/config/ParameterImage.h"
#include "core/editor/PhoneSearch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace zrk71;

namespace {

// Where the lists of a file start and end.
std::string ListOf(const std::string &file, const std::string &title) {
    // The title must be in the file: otherwise start is npos and substr throws std::out_of_range.
    // The last list has no separator after it and runs to the end of the file.
    const std::size_t start = file.find(title);
    const std::size_t end = file.find("\n\n\r\n", start);
    return file.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

// A default record shows 128 phones holding only +48, with empty user and VIP, 16 empty texts, and
// 16 alarm rows holding +48. The fourth list is just its title, because no event names a phone.
TEST(ListExport, NewConfigurationWholeFile) {
    // Titles and headers in Windows-1250: 0xF3 "ó", 0xBF "ż", 0x9C "ś", 0xE6 "ć".
    std::string expected = "Lista telefon\xF3w\r\nLp.;Telefon;U\xBFytkownik;VIP;\r\n";
    for (int i = 1; i <= 128; ++i) {
        expected += std::to_string(i) + ";+48;;;\r\n";
    }
    expected += "\n\n\r\nTre\x9C"
                "ci SMS\r\nLp.;Tre\x9C\xE6 SMS;\r\n";
    for (int t = 1; t <= 16; ++t) {
        expected += std::to_string(t) + ";;\r\n";
    }
    expected += "\n\n\r\nLista telefon\xF3w alarmowych\r\nLp.;Telefon;U\xBFytkownik;\r\n";
    for (int s = 1; s <= 16; ++s) {
        expected += std::to_string(s) + ";+48;;\r\n";
    }
    expected += "\n\n\r\nLista telefon\xF3w i przypisanych zdarze\xF1\r\n";

    EXPECT_EQ(expected, BuildListExport(DefaultConfig()));
}

TEST(ListExport, UsedConfiguration) {
    TerminalConfig cfg = DefaultConfig();
    cfg.SetPhoneNumber(0, "600100200");
    cfg.SetUserName(0, "Magazyn");
    cfg.SetPhoneNumber(1, "511222333");
    cfg.SetUserName(1, "Kowalski; \"Szef\"");
    cfg.SetVip(1, 1);
    cfg.SetPhoneNumber(127, "700000127"); // used by no event
    cfg.SetSmsText(14, "Drzwi\notwarte"); // a lone LF is quoted too
    cfg.SetSmsText(15, "Alarm\r\npo\xBF"
                       "ar");
    cfg.alarmNumbers[0] = 1;
    cfg.alarmNumbers[15] = 0;
    // Slot 0 three times in event 1, once in events 12 and 13.
    for (int j : {0, 5, 63}) {
        cfg.events[0].entries[j] = {0, 0x1F};
    }
    cfg.events[11].entries[2] = {0, 0x23};
    cfg.events[12].entries[0] = {0, 0x8F};
    cfg.events[23].entries[7] = {1, 0x41};
    cfg.events[5].entries[1] = {50, 0x1F}; // slot 51 holds no number: not listed

    // A field holding ';' or '"' is quoted with its quotes doubled, and a text holding CR or LF is
    // quoted whole. Alarm numbers hold 0-based slots: 1 lists slot 2's phone and 0 lists slot 1's.
    // The event list shows each phone without +48, followed by the 1-based events using it, each
    // once and in order. Slot 0, used three times in event 1, gives "1;12;13".
    const std::string file = BuildListExport(cfg);
    const std::string phones = ListOf(file, "Lista telefon\xF3w\r\n");
    EXPECT_NE(std::string::npos, phones.find("\r\n1;+48600100200;Magazyn;NIE;\r\n"));
    EXPECT_NE(std::string::npos,
              phones.find("\r\n2;+48511222333;\"Kowalski; \"\"Szef\"\"\";TAK;\r\n"));
    EXPECT_NE(std::string::npos, phones.find("\r\n128;+48700000127;;NIE;\r\n"));
    EXPECT_NE(std::string::npos, file.find("\r\n15;\"Drzwi\notwarte\";\r\n"));
    EXPECT_NE(std::string::npos, file.find("\r\n16;\"Alarm\r\npo\xBF"
                                           "ar\";\r\n"));
    const std::string alarms = ListOf(file, "Lista telefon\xF3w alarmowych");
    EXPECT_NE(std::string::npos, alarms.find("\r\n1;+48511222333;\"Kowalski; \"\"Szef\"\"\";\r\n"));
    EXPECT_NE(std::string::npos, alarms.find("\r\n16;+48600100200;Magazyn;\r\n"));
    const std::string events = ListOf(file, "Lista telefon\xF3w i przypisanych zdarze\xF1");
    EXPECT_EQ("Lista telefon\xF3w i przypisanych zdarze\xF1\r\n"
              "600100200;1;12;13;\r\n"
              "511222333;24;\r\n",
              events);
}

TEST(ListExport, WriteReplacesTheFileWholeOrLeavesIt) {
    // The directory is named from the run's random seed and removed at the end.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("zrk71-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "lista.csv").string();
    { std::ofstream(path, std::ios::binary) << "an older and much longer file\r\n\r\n\r\n"; }
    // The older, longer file must end up holding only the new bytes, with no tail left from what
    // it held before.
    ASSERT_TRUE(WriteExportFile(path, "new;\r\n").ok());
    {
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ("new;\r\n", std::string(std::istreambuf_iterator<char>(in), {}));
    }

    // A path inside a missing directory fails with ENOENT, and the directory is not created on the
    // way.
    const FileResult missing = WriteExportFile((dir / "no" / "such.csv").string(), "x");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error.code, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
    std::filesystem::remove_all(dir);
}

TEST(PhoneSearch, WalksThroughMatchesThenReportsNoneThenStartsAgain) {
    TerminalConfig cfg;
    for (int slot : {2, 40, 100}) {
        cfg.SetUserName(slot, "Ola");
    }
    cfg.SetUserName(5, "ola");
    cfg.SetUserName(127, "Ewa");
    cfg.SetPhoneNumber(20, "600100200");

    std::vector<int> walk;
    int position = 0;
    // Matching is whole-text and case-sensitive, so "ola" in slot 5 is skipped. After the last
    // match, slot 100, a step reports -1, and the next step starts again from slot 2.
    for (int step = 0; step < 6; ++step) {
        const SearchResult r = SearchStep(cfg, position, SearchKind::UserName, "Ola");
        walk.push_back(r.match);
        position = r.next;
    }
    EXPECT_EQ((std::vector<int>{2, 40, 100, -1, 2, 40}), walk);
    // A match in the last slot sends the next step back to the start.
    const SearchResult last = SearchStep(cfg, 0, SearchKind::UserName, "Ewa");
    EXPECT_EQ(127, last.match);
    EXPECT_EQ(0, last.next);

    // next is one past the match, so 20 leads to 21.
    EXPECT_EQ(20, SearchStep(cfg, 0, SearchKind::Number, "600100200").match);
    EXPECT_EQ(21, SearchStep(cfg, 0, SearchKind::Number, "600100200").next);
    // A number search compares the stored digits exactly: the +48 form, a prefix or a trailing
    // space finds nothing, and next stays 0.
    for (const char *text : {"+48600100200", "6001", "600100200 "}) {
        const SearchResult r = SearchStep(cfg, 0, SearchKind::Number, text);
        EXPECT_EQ(-1, r.match) << text;
        EXPECT_EQ(0, r.next) << text;
    }
}

// Across the dialog's clicks: the same search goes on after its last match; a
// changed text or kind starts again from slot 0.
TEST(PhoneSearch, AChangedTextOrKindStartsAgainFromTheFirstSlot) {
    TerminalConfig cfg;
    cfg.SetPhoneNumber(2, "600100202");
    cfg.SetUserName(2, "Nowak Anna");
    cfg.SetPhoneNumber(40, "600100240");
    cfg.SetUserName(40, "600100202"); // a user named like the number of slot 2
    cfg.SetPhoneNumber(61, "600100261");
    cfg.SetUserName(61, "Nowak Anna");

    struct Click {
        SearchKind kind;
        const char *text;
        int match;
    };
    const Click clicks[] = {
        {SearchKind::Number, "600100240", 40},
        {SearchKind::UserName, "Nowak Anna", 2}, // a new text after slot 40
        {SearchKind::UserName, "Nowak Anna", 61},
        {SearchKind::UserName, "600100202", 40}, // a new text after slot 61
        {SearchKind::Number, "600100202", 2},    // the same text, a new kind
        {SearchKind::Number, "600100202", -1},
        {SearchKind::Number, "600100202", 2},
        {SearchKind::UserName, "Nowak Anna", 2},
    };
    // The same kind and text continue after the last match, and any change starts again from slot
    // 0. The "600100202" cases show that a user search and a number search for one text find
    // different slots. After the last click matched slot 2, position is 3.
    PhoneSearch search;
    for (const Click &click : clicks) {
        EXPECT_EQ(click.match, search.Step(cfg, click.kind, click.text).match) << click.text;
    }
    EXPECT_EQ(3, search.position());
    // A text that no slot can hold: the next step starts again.
    search.Restart();
    EXPECT_EQ(2, search.Step(cfg, SearchKind::UserName, "Nowak Anna").match);
}
