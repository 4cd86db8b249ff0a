/*
 * Tests how PreviewListImport turns the raw bytes of a sheet into a preview of a phone book and
 * SMS texts on top of a current TerminalConfig. The preview has a whole-file status, one ImportRow
 * per data row and the resulting config. Describe flattens each row into one short string, so a
 * table case can compare a whole preview in a single expectation. Other tests check which fields
 * of the resulting config change, the statuses that refuse a whole file, a round trip through
 * BuildListExport, the Polish refusal texts, and ReadListImport's size limit on a real file.
 */
#include "core/editor/ListImport.h"
#include "core/config/ParameterImage.h"
#include "core/editor/ListExport.h"
#include "core/text/Cp1250.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace zrk71;

namespace {

// Spells each refusal by its enumerator name, so a failed comparison of Describe output reads as
// the refusal. "?" is reached only for a value outside the listed cases.
const char *RefusalName(RowRefusal r) {
    switch (r) {
    case RowRefusal::None:
        return "None";
    case RowRefusal::NotNineDigits:
        return "NotNineDigits";
    case RowRefusal::RefusedCharacter:
        return "RefusedCharacter";
    case RowRefusal::TooLong:
        return "TooLong";
    case RowRefusal::SlotOutOfRange:
        return "SlotOutOfRange";
    case RowRefusal::BadVip:
        return "BadVip";
    case RowRefusal::SlotGivenTwice:
        return "SlotGivenTwice";
    case RowRefusal::GivenTwice:
        return "GivenTwice";
    case RowRefusal::NoFreeSlot:
        return "NoFreeSlot";
    case RowRefusal::UnclosedQuote:
        return "UnclosedQuote";
    }
    return "?";
}

// One row of a preview in a line: "LINE:SLOT:NUMBER:NAME:VIP" for a phone,
// "LINE:sSLOT:TEXT" for an SMS text (slots from 1, texts in UTF-8), or
// "LINE:Refusal" with the character (U+hex) or the earlier line.
std::string Describe(const ImportRow &row) {
    // row.line counts every line of the sheet, titles, headers and blank lines included. A row on
    // the fifth line therefore starts "5:".
    std::string out = std::to_string(row.line) + ':';
    if (row.refused()) {
        out += RefusalName(row.refusal);
        // Only this refusal carries a code point. %04X pads to four hex digits, so character 0x81
        // prints ":U+0081", while a wider code point prints in full.
        if (row.refusal == RowRefusal::RefusedCharacter) {
            char hex[16];
            std::snprintf(hex, sizeof hex, ":U+%04X", static_cast<unsigned>(row.character));
            out += hex;
        }
        // A nonzero otherLine is the earlier line that already took the slot or number, as in
        // "4:SlotGivenTwice:3". Zero adds nothing.
        if (row.otherLine != 0) {
            out += ':' + std::to_string(row.otherLine);
        }
        return out;
    }
    // Slots are zero-based in the row, so index 2 prints "s3". Converting the stored text back to
    // UTF-8 lets the expectations be written as UTF-8 literals.
    if (row.list == ImportList::SmsTexts) {
        return out + 's' + std::to_string(row.slot + 1) + ':' + Cp1250ToUtf8(row.text);
    }
    // The VIP flag prints as TAK or NIE, the same words the sheets use.
    return out + std::to_string(row.slot + 1) + ':' + row.number + ':' + Cp1250ToUtf8(row.text) +
           ':' + (row.vip ? "TAK" : "NIE");
}

// Gives one string per entry of result.rows, in their order, with refused rows kept in place.
std::vector<std::string> Describe(const ListImport &result) {
    std::vector<std::string> out;
    for (const ImportRow &row : result.rows) {
        out.push_back(Describe(row));
    }
    return out;
}

// A configuration with slot 1 (index 0) and SMS text 1 in use.
TerminalConfig OneUsed() {
    TerminalConfig cfg = DefaultConfig();
    cfg.SetPhoneNumber(0, "700700700");
    cfg.SetUserName(0, "Stary");
    cfg.SetSmsText(0, "Alarm");
    return cfg;
}

// Slot 1 a VIP with a name, slot 2 a name without VIP.
TerminalConfig TwoUsed() {
    TerminalConfig cfg = DefaultConfig();
    cfg.SetPhoneNumber(0, "600100200");
    cfg.SetUserName(0, "Magazyn");
    cfg.SetVip(0, 1);
    cfg.SetPhoneNumber(1, "600100201");
    cfg.SetUserName(1, "Kowalski Jan");
    return cfg;
}

// Every slot in use: 500000001 ... 500000128.
TerminalConfig FullPhoneBook() {
    TerminalConfig cfg = DefaultConfig();
    // Slot i gets 500000001 + i, so the last slot holds the number that the no-free-slot case
    // finds already present.
    for (int i = 0; i < kPhoneSlots; ++i) {
        cfg.SetPhoneNumber(i, std::to_string(500000001 + i).c_str());
    }
    return cfg;
}

// Concatenates line times times. Zero or a negative count gives an empty string.
std::string Repeated(const std::string &line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += line;
    }
    return out;
}

// One table case. what labels a failure, and current is a function so that each case builds its
// own fresh configuration. rows is the expected Describe output of the preview.
struct SheetCase {
    const char *what;
    TerminalConfig (*current)();
    std::string bytes;
    std::vector<std::string> rows;
};

} // namespace

TEST(ListImport, SheetsGiveTheirSlotsOrTheRefusal) {
    // name21 is one byte past the 20-byte name field and must be TooLong, while name21.substr(1)
    // fits exactly. text40 is exactly the 40-character SMS limit, so text40 plus "x" is TooLong.
    const std::string name21(21, 'x');
    const std::string text40(40, 't');
    const SheetCase cases[] = {
        {"the export's own format: titles, headers, quoted values, free rows skipped, "
         "alarm numbers and events not read",
         DefaultConfig,
         "Lista telefon\xF3w\r\nLp.;Telefon;U\xBFytkownik;VIP;\r\n"
         "1;+48600100200;Magazyn;NIE;\r\n2;+48;;;\r\n"
         "3;+48511222333;\"Nowak; \"\"Szef\"\" \xA3\xF3\x64\x9F\";TAK;\r\n"
         "128;+48700000128;;NIE;\r\n\n\n\r\n"
         "Tre\x9C"
         "ci SMS\r\nLp.;Tre\x9C\xE6 SMS;\r\n1;Pozar;\r\n2;;\r\n16;\"a;b\";\r\n\n\n\r\n"
         "Lista telefon\xF3w "
         "alarmowych\r\nLp.;Telefon;U\xBFytkownik;\r\n1;+48600100200;Magazyn;\r\n"
         "\n\n\r\nLista telefon\xF3w i przypisanych zdarze\xF1\r\n600100200;1;12;\r\n",
         {"3:1:600100200:Magazyn:NIE", "5:3:511222333:Nowak; \"Szef\" Łódź:TAK",
          "6:128:700000128::NIE", "12:s1:Pozar", "14:s16:a;b"}},
        {"plain sheet without a header: first free slots in order",
         OneUsed,
         "600100200;Jan;TAK\r\n511222333;Ewa;\r\n\r\n511222334\r\n",
         {"1:2:600100200:Jan:TAK", "2:3:511222333:Ewa:NIE", "4:4:511222334::NIE"}},
        {"plain sheet with a header naming its columns in another order",
         DefaultConfig,
         "Nazwa;VIP;Numer telefonu;Uwagi\n Ola ;1;600100200;cokolwiek\n",
         {"2:1:600100200: Ola :TAK"}},
        {"commas, quoted values, a number with +48, spaces, dashes and parentheses",
         DefaultConfig,
         "Telefon,U\xBFytkownik,VIP\n\"+48 600-100-200\",\"Kowalski, Jan\",tak\n"
         "0048 511 222 333,Ewa,0\n48600100201,Ola,\n(600) 100-202,Ala,\n",
         {"2:1:600100200:Kowalski, Jan:TAK", "3:2:511222333:Ewa:NIE", "4:3:600100201:Ola:NIE",
          "5:4:600100202:Ala:NIE"}},
        {"UTF-8 with a byte-order mark",
         DefaultConfig,
         "\xEF\xBB\xBFnumer;nazwa\r\n600100200;\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n",
         {"2:1:600100200:Łódź:NIE"}},
        {"UTF-8 without a byte-order mark, CR alone ends lines",
         DefaultConfig,
         "600100200;\xC5\xBB"
         "aneta\r600100201;Ola\r",
         {"1:1:600100200:Żaneta:NIE", "2:2:600100201:Ola:NIE"}},
        {"Windows-1250; a byte it leaves undefined is a control character",
         DefaultConfig,
         "600100200;\xAF"
         "aneta \xA3\xF3\x64\x9F\n600100201;\x81\n",
         {"1:1:600100200:Żaneta Łódź:NIE", "2:RefusedCharacter:U+0081"}},
        {"an export's list without its header row",
         DefaultConfig,
         "Lista telefon\xF3w\n7;+48600100200;Jan;TAK\nTre\x9C"
         "ci SMS\n3;Alarm\n",
         {"2:7:600100200:Jan:TAK", "4:s3:Alarm"}},
        {"a first row of data is no header even with a column's name in it",
         DefaultConfig,
         "600100200;Kontakt\n",
         {"1:1:600100200:Kontakt:NIE"}},
        {"bad rows: digits, characters, lengths, VIP",
         DefaultConfig,
         "60010020;A\n6001002001;B\n+48;C\n;D\n600 1OO 200;E\n600100201;" + name21 +
             "\n600100202;" + name21.substr(1) +
             "\n600100203;\xD1\x91\n600100204;\"a\tb\"\n"
             "600100205;F;moze\n",
         {"1:NotNineDigits", "2:NotNineDigits", "3:NotNineDigits", "4:NotNineDigits",
          "5:NotNineDigits", "6:TooLong", "7:1:600100202:" + name21.substr(1) + ":NIE",
          "8:RefusedCharacter:U+0451", "9:RefusedCharacter:U+0009", "10:BadVip"}},
        {"slots out of range, at the edges",
         DefaultConfig,
         "Lp.;Telefon\n0;600100200\n129;600100201\n128;600100202\n1;600100203\n-1;600100204\n"
         "x;600100205\n",
         {"2:SlotOutOfRange", "3:SlotOutOfRange", "4:128:600100202::NIE", "5:1:600100203::NIE",
          "6:SlotOutOfRange", "7:SlotOutOfRange"}},
        {"named slots first whatever the order; a slot or a number given twice",
         DefaultConfig,
         "Lp.;Telefon;Nazwa\n;600100200;bez Lp\n1;511222333;A\n1;511222334;B\n;511222333;C\n"
         "3;511222333;D\n",
         {"2:2:600100200:bez Lp:NIE", "3:1:511222333:A:NIE", "4:SlotGivenTwice:3", "5:GivenTwice:3",
          "6:3:511222333:D:NIE"}},
        {"a column the sheet lacks keeps what the slot of the same number holds",
         TwoUsed,
         "Telefon;Uwagi\n600100200;x\n600100300;y\n",
         {"2:1:600100200:Magazyn:TAK", "3:3:600100300::NIE"}},
        {"without a VIP column the slot of the same number keeps its mark",
         TwoUsed,
         "Telefon;U\xBFytkownik\n600100200;Nowak\n",
         {"2:1:600100200:Nowak:TAK"}},
        {"a row that ends before the name keeps it; an empty name or VIP cell clears it",
         TwoUsed,
         "600100200\n600100201;;\n",
         {"1:1:600100200:Magazyn:TAK", "2:2:600100201::NIE"}},
        {"a slot named for another number keeps nothing of the one it held",
         TwoUsed,
         "Lp.;Telefon\n1;600100999\n",
         {"2:1:600100999::NIE"}},
        {"a header in capitals with a Polish letter, Windows-1250",
         DefaultConfig,
         "TELEFON;U\xAFYTKOWNIK;VIP\n600100200;A;TAK\n",
         {"2:1:600100200:A:TAK"}},
        {"a header in capitals with a Polish letter, UTF-8",
         DefaultConfig,
         "NUMER;U\xC5\xBBYTKOWNIK\n600100201;B\n",
         {"2:1:600100201:B:NIE"}},
        {"a header naming the name column \"Nazwisko\"",
         DefaultConfig,
         "Telefon;Nazwisko\n600100202;C\n",
         {"2:1:600100202:C:NIE"}},
        {"Windows-1250 with every Polish letter is not taken for UTF-8",
         DefaultConfig,
         "600100200;\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\n"
         "600100201;\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\n",
         {"1:1:600100200:ĄĆĘŁŃÓŚŹŻ:NIE", "2:2:600100201:ąćęłńóśźż:NIE"}},
        {"a plain sheet of SMS texts under their own header",
         OneUsed,
         "Lp.;Tre\x9C\xE6 SMS\n3;Drzwi otwarte\n;Brak zasilania\n",
         {"2:s3:Drzwi otwarte", "3:s2:Brak zasilania"}},
        {"a number already in the phone book goes to its slot",
         OneUsed,
         "600100200;Nowy\n700-700-700;Stary;TAK\n",
         {"1:2:600100200:Nowy:NIE", "2:1:700700700:Stary:TAK"}},
        {"no free slot left",
         FullPhoneBook,
         "600100200;Nowy\n500000128;Znany\n",
         {"1:NoFreeSlot", "2:128:500000128:Znany:NIE"}},
        {"SMS texts: 7-bit, at most 40, slots 1-16, first free without Lp.",
         OneUsed,
         "Tre\x9C"
         "ci SMS\nLp.;Tre\x9C\xE6 SMS\n2;Po\xBF"
         "ar\n3;" +
             text40 + "\n4;" + text40 + "x\n17;X\n;Drzwi\n;Alarm\n;Drzwi\n;5 \x80\n;~\x7F\n",
         {"3:RefusedCharacter:U+017C", "4:s3:" + text40, "5:TooLong", "6:SlotOutOfRange",
          "7:s2:Drzwi", "8:s1:Alarm", "9:GivenTwice:7", "10:RefusedCharacter:U+20AC",
          "11:RefusedCharacter:U+007F"}},
        {"an unclosed quote refuses its row; quoted line ends count as lines",
         DefaultConfig,
         "600100200;\"Jan\r\nKowalski\";\r\n60010020;Ewa\r\n600100201;\"Ola\n600100202;X\n",
         {"1:RefusedCharacter:U+000D", "3:NotNineDigits", "4:UnclosedQuote"}},
    };
    // Every case expects ImportStatus::Ok, even with refused rows: a row refusal stays in its row
    // and does not change the whole-file status.
    for (const SheetCase &c : cases) {
        const ListImport result = PreviewListImport(c.current(), c.bytes);
        EXPECT_EQ(ImportStatus::Ok, result.status) << c.what;
        EXPECT_EQ(c.rows, Describe(result)) << c.what;
    }
}

TEST(ListImport, TheRecordGetsTheAcceptedRowsAndNothingElse) {
    // The VIP mark, the event entry naming slot index 0 and alarm number 2 are set so the test can
    // show that an import leaves everything outside the imported list fields as it was.
    TerminalConfig current = OneUsed();
    current.SetVip(0, 1);
    current.events[3].entries[0] = {0, 0x1F};
    current.alarmNumbers[2] = 0;
    // The third data row has the number "1", which is refused, so two rows are accepted and one is
    // refused.
    const ListImport result = PreviewListImport(
        current, "Lp.;Telefon;Nazwa;VIP\n1;600100200;Nowy;NIE\n5;511222333;Ewa;TAK\n9;1;Zly;\n");
    ASSERT_EQ(ImportStatus::Ok, result.status);
    EXPECT_EQ(2, result.Accepted());
    EXPECT_EQ(1, result.Refused());
    // Slot 1 is replaced and shows what it held; its event and alarm slot stay.
    ASSERT_EQ(3u, result.rows.size());
    // Slot 1 held a different number, so the row counts as replacing it and reports the old number
    // and name.
    EXPECT_TRUE(result.rows[0].Replaces());
    EXPECT_EQ("700700700", result.rows[0].previousNumber);
    EXPECT_EQ("Stary", result.rows[0].previousText);
    // Slot 5 (index 4) was empty, so nothing is replaced there.
    EXPECT_FALSE(result.rows[1].Replaces());

    // The expected config starts from current, so the event entry and the alarm number set above
    // must survive. Only indexes 0 and 4 differ.
    TerminalConfig expected = current;
    expected.SetPhoneNumber(0, "600100200");
    expected.SetUserName(0, "Nowy");
    expected.SetVip(0, 0);
    expected.SetPhoneNumber(4, "511222333");
    expected.SetUserName(4, "Ewa");
    expected.SetVip(4, 1);
    EXPECT_TRUE(expected == result.config);

    // Importing the same again changes nothing.
    const ListImport again = PreviewListImport(
        result.config, "Lp.;Telefon;Nazwa;VIP\n1;600100200;Nowy;NIE\n5;511222333;Ewa;TAK\n");
    // Rows that match what their slot already holds are Unchanged. Such a row does not count as
    // replacing the slot even though the slot is in use.
    EXPECT_TRUE(again.rows[0].Unchanged());
    EXPECT_TRUE(again.rows[1].Unchanged());
    EXPECT_FALSE(again.rows[1].Replaces());
    EXPECT_TRUE(again.config == result.config);
}

TEST(ListImport, WholeFileRefusals) {
    // Any status other than Ok must leave rows empty. The one Ok case must give exactly
    // kMaxListRows rows.
    const struct {
        const char *what;
        std::string bytes;
        ImportStatus status;
    } cases[] = {
        {"empty", "", ImportStatus::Empty},
        {"a header alone", "Telefon;Nazwa;VIP\r\n", ImportStatus::Empty},
        {"the export of a new configuration", BuildListExport(DefaultConfig()),
         ImportStatus::Empty},
        {"UTF-16 with its mark",
         std::string("\xFF\xFE"
                     "6\0"
                     "0\0",
                     6),
         ImportStatus::NotText},
        {"zero bytes", std::string("600100200;A\0B\n", 14), ImportStatus::NotText},
        {"a UTF-8 letter beside a Windows-1250 one",
         "600100300;Zieli\xC5\x84ski;TAK\r\n600100301;Kowalski\xB3;NIE\r\n",
         ImportStatus::MixedEncoding},
        {"rows of data at the limit", Repeated("1\n", kMaxListRows) + "\n\n;;\n", ImportStatus::Ok},
        {"one row beyond", Repeated("1\n", kMaxListRows + 1), ImportStatus::TooManyRows},
    };
    // The UTF-16 and zero-byte cases build their std::string with an explicit length, because the
    // embedded zero bytes would otherwise end the literal early.
    for (const auto &c : cases) {
        const ListImport result = PreviewListImport(DefaultConfig(), c.bytes);
        EXPECT_EQ(c.status, result.status) << c.what;
        // In the limit case every "1" line is a refused row that still counts toward kMaxListRows.
        // The trailing blank lines and ";;" add no rows, so the total stays exactly at the limit.
        EXPECT_EQ(c.status == ImportStatus::Ok ? kMaxListRows : 0,
                  static_cast<int>(result.rows.size()))
            << c.what;
    }
}

TEST(ListImport, ExportThenImportIntoANewConfigurationGivesTheSameLists) {
    TerminalConfig source = DefaultConfig();
    const struct {
        int slot;
        const char *number;
        const char *name;
        bool vip;
    } phones[] = {
        {0, "600100200", "Magazyn", false},
        {1, "511222333", "Nowak; \"Szef\" \xA3\xF3\x64\x9F", true},
        {6, "600100200", "ten sam numer", false},
        {40, "700000040", "", true},
        {127, "700000128", "12345678901234567890", false},
    };
    // Slot 6 repeats slot 0's number, slot 40 has an empty name with VIP set, and slot 127 has a
    // name of exactly 20 characters. Each must come back in its own slot through the export's
    // numbered rows.
    for (const auto &p : phones) {
        source.SetPhoneNumber(p.slot, p.number);
        source.SetUserName(p.slot, p.name);
        source.SetVip(p.slot, p.vip ? 1 : 0);
    }
    // The texts contain quotes, semicolons, a comma and a percent sign, and the last one is
    // exactly 40 characters long. All of them must survive the export's quoting.
    source.SetSmsText(0, "Pozar w remizie");
    source.SetSmsText(7, "\"Drzwi\"; otwarte, 100%");
    source.SetSmsText(15, "1234567890123456789012345678901234567890");
    // An event entry and an alarm number are set in source but missing from expected. The import
    // reads only the phone numbers, names, VIP flags and SMS texts.
    source.events[0].entries[0] = {1, 0x1F};
    source.alarmNumbers[0] = 1;

    const ListImport result = PreviewListImport(DefaultConfig(), BuildListExport(source));
    ASSERT_EQ(ImportStatus::Ok, result.status);
    EXPECT_EQ(0, result.Refused());
    // otherLists reports that the sheet also carried lists the import does not read, here the
    // alarm numbers and events of the export.
    EXPECT_TRUE(result.otherLists);
    TerminalConfig expected = DefaultConfig();
    // Only the four imported arrays are copied from source. The rest of expected stays as
    // DefaultConfig gives it.
    std::memcpy(expected.phoneNumbers, source.phoneNumbers, sizeof expected.phoneNumbers);
    std::memcpy(expected.userNames, source.userNames, sizeof expected.userNames);
    std::memcpy(expected.vipFlags, source.vipFlags, sizeof expected.vipFlags);
    std::memcpy(expected.smsTexts, source.smsTexts, sizeof expected.smsTexts);
    EXPECT_TRUE(expected == result.config);
}

TEST(ListImport, RefusalsAreNamedInPolish) {
    const struct {
        std::string sheet;
        std::string text;
    } cases[] = {
        {"Tre\x9C"
         "ci SMS\n1;po\xBF"
         "ar\n",
         "Znak „ż” nie jest dozwolony w treści SMS"},
        {"600100200;\"a\tb\"\n", "Znak „\\t” nie jest dozwolony w nazwie użytkownika"},
        {"60010020;A\n", "numer „60010020” nie ma 9 cyfr"},
        {";A\n", "brak numeru telefonu"},
        {"Lp.;Telefon\n129;600100200\n", "Lp. „129” nie jest pozycją 1–128"},
        {"Tre\x9C"
         "ci SMS\nLp.;Tre\x9C\xE6\n17;A\n",
         "Lp. „17” nie jest pozycją 1–16"},
        {"600100200;A;moze\n", "VIP „moze”: dozwolone TAK, NIE, 1, 0 lub puste pole"},
        {"Lp.;Telefon\n2;600100200\n2;600100201\n", "Lp. 2 podana już w wierszu 2"},
        {"600100200;\"A\n", "cudzysłów otwarty i niezamknięty do końca pliku"},
    };
    // Each sheet ends with the row to be checked, so RefusalText is applied to the last row of the
    // preview.
    for (const auto &c : cases) {
        const ListImport result = PreviewListImport(DefaultConfig(), c.sheet);
        ASSERT_FALSE(result.rows.empty()) << c.text;
        EXPECT_EQ(c.text, RefusalText(result.rows.back())) << c.sheet;
    }
}

TEST(ListImport, AFileBeyondTheLimitIsRefusedBeforeItIsRead) {
    // The directory name takes the test's random seed, so runs with different seeds use different
    // directories.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("zrk71-import-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "lista.csv";
    // Writes the phone row and pads it with newline bytes to exactly size bytes. The padding is
    // only blank lines, so the file still holds a single data row.
    const auto write = [&path](std::size_t size) {
        std::string bytes = "600100200;Jan\r\n";
        bytes.resize(size, '\n');
        std::ofstream(path, std::ios::binary) << bytes;
    };

    // A file of exactly kMaxListFileBytes is read and gives the one row.
    write(kMaxListFileBytes);
    const ListImport atLimit = ReadListImport(DefaultConfig(), path);
    EXPECT_EQ(ImportStatus::Ok, atLimit.status);
    EXPECT_EQ(std::vector<std::string>{"1:1:600100200:Jan:NIE"}, Describe(atLimit));

    // One byte more makes the whole file Unreadable, with EFBIG reported in error.code.
    write(kMaxListFileBytes + 1);
    const ListImport beyond = ReadListImport(DefaultConfig(), path);
    EXPECT_EQ(ImportStatus::Unreadable, beyond.status);
    EXPECT_EQ(EFBIG, beyond.error.code);

    // A missing file is also Unreadable, with ENOENT reported in error.code.
    const ListImport missing = ReadListImport(DefaultConfig(), dir / "brak.csv");
    EXPECT_EQ(ImportStatus::Unreadable, missing.status);
    EXPECT_EQ(ENOENT, missing.error.code);
    std::filesystem::remove_all(dir);
}
