// The list import, the export's twin: the phone book and the SMS texts read
// back from a sheet. A sheet is a file in the export's own format (titled
// lists, "Lp." columns) or a plain sheet as a person makes it: one row per
// number with the columns number, name and VIP, an optional header row, ";" or
// "," between values, quoted values with doubled quotes inside, in
// Windows-1250 or UTF-8 (with or without a byte-order mark). The result is a
// preview: for every row where it goes or why it is refused, and the record as
// it would be with every accepted row.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/io/SafeFile.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zrk71 {

// The largest sheet that is read. An export is about 25 KiB at most (128
// numbers with names of 20 doubled quotes, 16 texts, the alarm numbers and
// every number with all 24 events); a sheet a person keeps may carry more
// columns (addresses, notes) for its 128 numbers. 1 MiB is far beyond both;
// anything larger is no list, and reading it whole would only fill the memory.
inline constexpr std::size_t kMaxListFileBytes = std::size_t{1} << 20;

// The most rows with data that a sheet may hold in the lists that are read.
// An export has 144 (128 numbers, 16 texts); a sheet of many more is no list
// for this terminal, and a preview of it would only fill the memory.
inline constexpr int kMaxListRows = 1000;

enum class ImportList { PhoneBook, SmsTexts };

// Why a row is refused; a refused row changes nothing.
enum class RowRefusal {
    None,
    NotNineDigits,    // the number without "+48", spaces and dashes is not 9 digits (or empty)
    RefusedCharacter, // the name or text holds a character its editor does not take
    TooLong,          // the name or text is longer than its editor keeps
    SlotOutOfRange,   // the "Lp." value is no slot of the list
    BadVip,           // the VIP value is none of TAK, NIE, 1, 0 or empty
    SlotGivenTwice,   // an earlier row names the same "Lp."
    GivenTwice,       // a row without "Lp." repeats the number or text of an earlier row
    NoFreeSlot,       // a row without "Lp." finds no free slot
    UnclosedQuote,    // a quoted value runs to the end of the file
};

struct ImportRow {
    int line = 0; // of the file, from 1, where the row starts
    ImportList list = ImportList::PhoneBook;
    // Where the row goes, from 0; -1 when it is refused.
    int slot = -1;
    // As they would be stored: 9 digits (phone book only) and the user name
    // or the SMS text in Windows-1250.
    std::string number;
    std::string text;
    bool vip = false;

    RowRefusal refusal = RowRefusal::None;
    std::string value;      // the refused value as written (UTF-8)
    char32_t character = 0; // RefusedCharacter: the character
    int otherLine = 0;      // SlotGivenTwice, GivenTwice: the earlier row's line

    // What the slot held before (Windows-1250): empty for a free slot.
    std::string previousNumber;
    std::string previousText;
    bool previousVip = false;

    bool refused() const { return refusal != RowRefusal::None; }
    // True when the slot held something else that the row replaces.
    bool Replaces() const;
    // True when the slot holds exactly this already.
    bool Unchanged() const;
};

enum class ImportStatus {
    Ok,
    Unreadable,  // not read: no regular file, too large (EFBIG), a read error
    NotText,     // UTF-16 or other bytes with zeros in them: no sheet of text
    Empty,       // no row with a number or an SMS text
    TooManyRows, // more than kMaxListRows rows with data
    // Polish letters in UTF-8 beside bytes that are not UTF-8: neither
    // reading gives the sheet as it was written
    MixedEncoding,
};

struct ListImport {
    ImportStatus status = ImportStatus::Ok;
    FileError error;             // Unreadable: why
    std::vector<ImportRow> rows; // every row with data, in the order of the file
    // The file holds the alarm numbers or the numbers' events of an export;
    // those lists are not read.
    bool otherLists = false;
    // The record with every accepted row; rows not in the sheet stay as they were.
    TerminalConfig config;

    int Accepted() const;
    int Refused() const;
};

// The preview of importing the sheet's bytes into current.
ListImport PreviewListImport(const TerminalConfig &current, std::string_view bytes);
// The same for a file, read through the file layer; a file larger than
// kMaxListFileBytes is refused (Unreadable, EFBIG) before it is read.
ListImport ReadListImport(const TerminalConfig &current, const std::filesystem::path &path);

// Why a row is refused, as the window and the command line say it (UTF-8;
// control characters in the value are shown escaped). Empty for an accepted row.
std::string RefusalText(const ImportRow &row);

} // namespace zrk71
