#include "core/editor/ListImport.h"

#include "core/editor/NumberText.h"
#include "core/editor/PhoneBook.h"
#include "core/editor/Validators.h"
#include "core/text/ConsoleText.h"
#include "core/text/Cp1250.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

namespace zrk71 {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One row of the sheet: its cells as written (quotes removed), and the line
// it starts on.
struct SheetRow {
    int line = 0;
    std::vector<std::string> cells;
    bool unclosedQuote = false;
};

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The first ";" or "," outside quotes: the separator of the whole sheet. A
// plain sheet starts with a number or a header, an export with a title and
// then "Lp.;", so neither has a comma before its first separator.
char FindSeparator(std::string_view text) {
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ';' || c == ',')) {
            return c;
        }
    }
    return ';';
}

// The rows of the sheet, one at a time. CR LF, LF and CR each end a line;
// inside quotes they belong to the value. A quote opens a quoted value only at
// its start; a doubled quote inside stands for one.
class SheetReader {
  public:
    SheetReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // The next row with a character in a cell, or with a quote left open;
    // false at the end of the text.
    bool Next(SheetRow &row) {
        while (pos_ < text_.size()) {
            // Empty lines are passed over at once.
            if (IsLineEnd(text_[pos_])) {
                LineEnd(text_[pos_++], nullptr);
                continue;
            }
            row.line = line_;
            ReadRow(row);
            const bool data = std::any_of(row.cells.begin(), row.cells.end(),
                                          [](const std::string &c) { return !c.empty(); });
            if (data || row.unclosedQuote) {
                return true;
            }
        }
        return false;
    }

  private:
    // Counts the line end just read; CR LF is one.
    void LineEnd(char c, std::string *cell) {
        if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') {
            ++pos_;
            if (cell != nullptr) {
                *cell += '\n';
            }
        }
        ++line_;
    }

    // Reuses the row's cells, so that a long sheet is read without a new
    // allocation for every row.
    void ReadRow(SheetRow &row) {
        enum class State { CellStart, Plain, Quoted };
        State state = State::CellStart;
        std::size_t cells = 0;
        const auto nextCell = [&row, &cells]() -> std::string & {
            if (cells == row.cells.size()) {
                row.cells.emplace_back();
            }
            std::string &next = row.cells[cells++];
            next.clear();
            return next;
        };
        std::string *cell = &nextCell();
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (state == State::Quoted) {
                if (c != '"') {
                    *cell += c;
                    if (IsLineEnd(c)) {
                        LineEnd(c, cell);
                    }
                } else if (pos_ < text_.size() && text_[pos_] == '"') {
                    *cell += '"';
                    ++pos_;
                } else {
                    state = State::Plain;
                }
            } else if (c == separator_) {
                cell = &nextCell();
                state = State::CellStart;
            } else if (IsLineEnd(c)) {
                LineEnd(c, nullptr);
                break;
            } else if (c == '"' && state == State::CellStart) {
                state = State::Quoted;
            } else {
                *cell += c;
                state = State::Plain;
            }
        }
        row.unclosedQuote = state == State::Quoted;
        row.cells.resize(cells);
    }

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// A Windows-1250 text in small letters, the Polish capitals too, so that a
// header written in capitals ("UŻYTKOWNIK") names its column.
std::string Cp1250Lower(std::string_view s) {
    static constexpr std::pair<unsigned char, unsigned char> kPolish[] = {
        {0xA5, 0xB9}, {0xC6, 0xE6}, {0xCA, 0xEA}, {0xA3, 0xB3}, {0xD1, 0xF1},
        {0xD3, 0xF3}, {0x8C, 0x9C}, {0x8F, 0x9F}, {0xAF, 0xBF}};
    std::string out(s);
    for (char &c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z') {
            c = static_cast<char>(byte - 'A' + 'a');
        }
        for (const auto &[capital, small] : kPolish) {
            if (byte == capital) {
                c = static_cast<char>(small);
            }
        }
    }
    return out;
}

std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char &c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// The titles of the export's lists and the names of the columns a header
// row may give (Windows-1250, compared after ASCII letters are lowered).
constexpr std::string_view kTitlePhones = "Lista telefon\xF3w";
constexpr std::string_view kTitleSms = "Tre\x9C"
                                       "ci SMS";
constexpr std::string_view kTitleAlarms = "Lista telefon\xF3w alarmowych";
constexpr std::string_view kTitleEvents = "Lista telefon\xF3w i przypisanych zdarze\xF1";

enum class Column { Slot, Number, Name, Vip, Text };

struct ColumnName {
    std::string_view name;
    Column column;
};

constexpr ColumnName kColumnNames[] = {
    {"lp.", Column::Slot},
    {"lp", Column::Slot},
    {"l.p.", Column::Slot},
    {"pozycja", Column::Slot},
    {"telefon", Column::Number},
    {"numer", Column::Number},
    {"numer telefonu", Column::Number},
    {"nr telefonu", Column::Number},
    {"nr tel.", Column::Number},
    {"tel.", Column::Number},
    {"phone", Column::Number},
    {"number", Column::Number},
    {"u\xBFytkownik", Column::Name},
    {"uzytkownik", Column::Name},
    {"nazwisko", Column::Name},
    {"imi\xEA i nazwisko", Column::Name},
    {"imie i nazwisko", Column::Name},
    {"nazwa", Column::Name},
    {"nazwa kontaktu", Column::Name},
    {"kontakt", Column::Name},
    {"name", Column::Name},
    {"vip", Column::Vip},
    {"tre\x9C\xE6 sms", Column::Text},
    {"tre\x9C\xE6", Column::Text},
    {"tekst", Column::Text},
    {"sms", Column::Text},
    {"text", Column::Text},
};

// Which cell holds what; -1 for a column the sheet does not have.
struct Columns {
    int slot = -1;
    int number = -1;
    int name = -1;
    int vip = -1;
    int text = -1;
};

// Without a header row: a plain sheet holds number, name and VIP; a list
// under one of the export's titles is laid out as the export writes it.
constexpr Columns kPlainColumns{-1, 0, 1, 2, -1};
constexpr Columns kExportPhoneColumns{0, 1, 2, 3, -1};
constexpr Columns kExportSmsColumns{0, -1, -1, -1, 1};

enum class Section { Phones, Sms, Other };

// The sheet's text: which encoding, and its cells in Windows-1250.
class SheetText {
  public:
    explicit SheetText(bool utf8) : utf8_(utf8) {}

    // The cell in Windows-1250; nullopt (refused set) for a UTF-8 character
    // without a Windows-1250 byte.
    std::optional<std::string> Cp1250(std::string_view cell, char32_t &refused) const {
        if (!utf8_) {
            return std::string(cell);
        }
        return Utf8ToCp1250(cell, refused);
    }
    // The cell in Windows-1250 when it has one, else empty.
    std::string Cp1250OrEmpty(std::string_view cell) const {
        char32_t refused = 0;
        return Cp1250(cell, refused).value_or(std::string());
    }
    // The cell as the user wrote it, for a message.
    std::string Shown(std::string_view cell) const {
        return utf8_ ? std::string(cell) : Cp1250ToUtf8(cell);
    }

  private:
    bool utf8_;
};

std::string_view CellAt(const SheetRow &row, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= row.cells.size()) {
        return {};
    }
    return row.cells[static_cast<std::size_t>(column)];
}

bool IsBlank(const SheetRow &row) {
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const std::string &c) { return Trimmed(c).empty(); });
}

// The section a title row starts, or nullopt when the row is no title.
std::optional<Section> TitleOf(const SheetRow &row, const SheetText &text) {
    for (std::size_t i = 1; i < row.cells.size(); ++i) {
        if (!Trimmed(row.cells[i]).empty()) {
            return std::nullopt;
        }
    }
    const std::string title = text.Cp1250OrEmpty(Trimmed(row.cells.front()));
    if (title == kTitlePhones) {
        return Section::Phones;
    }
    if (title == kTitleSms) {
        return Section::Sms;
    }
    if (title == kTitleAlarms || title == kTitleEvents) {
        return Section::Other;
    }
    return std::nullopt;
}

// True when the bytes hold a Polish letter in UTF-8. Read as Windows-1250
// those pairs are "Ä", "Ĺ" or "Ă" and a sign, which Polish text does not hold.
bool HasUtf8PolishLetter(std::string_view bytes) {
    static constexpr std::string_view kLetters[] = {
        "\xC4\x84", "\xC4\x85", "\xC4\x86", "\xC4\x87", "\xC4\x98", "\xC4\x99",
        "\xC5\x81", "\xC5\x82", "\xC5\x83", "\xC5\x84", "\xC5\x9A", "\xC5\x9B",
        "\xC5\xB9", "\xC5\xBA", "\xC5\xBB", "\xC5\xBC", "\xC3\x93", "\xC3\xB3"};
    return std::any_of(std::begin(kLetters), std::end(kLetters), [bytes](std::string_view letter) {
        return bytes.find(letter) != std::string_view::npos;
    });
}

// The columns a header row names, or nullopt when the row is no header: no
// cell is a column's name, or a cell holds a digit (a row of data does, in its
// number or its "Lp.").
std::optional<Columns> HeaderOf(const SheetRow &row, const SheetText &text) {
    for (const std::string &cell : row.cells) {
        if (cell.find_first_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
    }
    Columns columns{};
    bool any = false;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const std::string name = Cp1250Lower(text.Cp1250OrEmpty(Trimmed(row.cells[i])));
        for (const ColumnName &known : kColumnNames) {
            if (name != known.name) {
                continue;
            }
            int *target = nullptr;
            switch (known.column) {
            case Column::Slot:
                target = &columns.slot;
                break;
            case Column::Number:
                target = &columns.number;
                break;
            case Column::Name:
                target = &columns.name;
                break;
            case Column::Vip:
                target = &columns.vip;
                break;
            case Column::Text:
                target = &columns.text;
                break;
            }
            if (*target < 0) {
                *target = static_cast<int>(i);
            }
            any = true;
        }
    }
    return any ? std::optional<Columns>(columns) : std::nullopt;
}

// A row of a list before it is placed.
struct Candidate {
    ImportRow row;
    int namedSlot = -1; // from the "Lp." column, from 0; -1 without one
    // The sheet gives no name or no VIP mark for the row (no such column, or
    // the row ends before it): a slot that already holds the row's number
    // keeps its own.
    bool nameGiven = true;
    bool vipGiven = true;
};

// The number of a cell: spaces (also no-break ones), dashes and parentheses
// dropped, then "+48", "0048", or the "48" a spreadsheet leaves of "+48" in an
// 11-digit number. Empty for a cell that holds "+48" alone, as the export
// writes a free slot.
std::string NationalNumber(std::string_view cp1250) {
    std::string digits;
    for (const char c : cp1250) {
        if (c != ' ' && c != '-' && c != '(' && c != ')' && c != '\t' &&
            static_cast<unsigned char>(c) != 0xA0) {
            digits += c;
        }
    }
    const std::string_view d = digits;
    if (d.starts_with("+48")) {
        return digits.substr(3);
    }
    if (d.starts_with("0048")) {
        return digits.substr(4);
    }
    if (d.size() == 11 && d.starts_with("48") && AllDigits(d)) {
        return digits.substr(2);
    }
    return digits;
}

// The first character of a Windows-1250 text that its editor refuses: a
// control character (C1 too, which the code page's undefined bytes stand
// for), and in an SMS text anything outside 7-bit ASCII.
std::optional<char32_t> RefusedIn(std::string_view cp1250, bool sevenBitOnly) {
    for (const char c : cp1250) {
        const auto byte = static_cast<std::uint8_t>(c);
        const char32_t cp = Cp1250ToCodePoint(byte);
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) ||
            (sevenBitOnly && byte >= 0x80)) {
            return cp;
        }
    }
    return std::nullopt;
}

class Importer {
  public:
    Importer(const TerminalConfig &current, ListImport &out) : current_(current), out_(out) {}

    void Run(std::string_view bytes);

  private:
    void AddRow(const SheetRow &sheetRow, ImportList list, const Columns &columns,
                const SheetText &text);
    bool CheckSlot(Candidate &c, std::string_view cell, int slots, const SheetText &text);
    bool CheckText(Candidate &c, std::string_view cell, const SheetText &text);
    void Place(ImportList list);
    void Apply();

    static void Refuse(ImportRow &row, RowRefusal why, std::string value = {}) {
        row.refusal = why;
        row.value = std::move(value);
    }
    static int Slots(ImportList list) {
        return list == ImportList::PhoneBook ? kPhoneSlots : kSmsTexts;
    }
    // The key by which a row without "Lp." is matched: its number or its text.
    static const std::string &Key(const ImportRow &row) {
        return row.list == ImportList::PhoneBook ? row.number : row.text;
    }
    bool FreeInRecord(ImportList list, int slot) const {
        if (list == ImportList::PhoneBook) {
            return current_.IsPhoneFree(slot) && current_.UserName(slot)[0] == '\0';
        }
        return current_.SmsText(slot)[0] == '\0';
    }
    int FindInRecord(const ImportRow &row) const {
        return row.list == ImportList::PhoneBook ? FindPhone(current_, row.number)
                                                 : FindSMS(current_, row.text);
    }

    const TerminalConfig &current_;
    ListImport &out_;
    std::vector<Candidate> candidates_;
};

void Importer::Run(std::string_view bytes) {
    bool utf8 = false;
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
        utf8 = true;
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
               bytes.find('\0') != std::string_view::npos) {
        out_.status = ImportStatus::NotText;
        return;
    } else {
        // Windows-1250 text with Polish letters is next to never valid UTF-8
        // (a lone "ł" is 0xB3, a byte that cannot start a character).
        utf8 = HasNonAscii(bytes) && IsUtf8(bytes);
        if (!utf8 && HasUtf8PolishLetter(bytes)) {
            // Read as Windows-1250 its UTF-8 letters would come out as
            // "Ĺ‚", read as UTF-8 its other bytes would be lost.
            out_.status = ImportStatus::MixedEncoding;
            return;
        }
    }
    const SheetText text(utf8);

    Section section = Section::Phones;
    bool sectionStart = true;
    Columns columns = kPlainColumns;
    SheetReader reader(bytes, FindSeparator(bytes));
    SheetRow row;
    int dataRows = 0;
    while (reader.Next(row)) {
        if (IsBlank(row) && !row.unclosedQuote) {
            continue;
        }
        if (const std::optional<Section> title = TitleOf(row, text)) {
            section = *title;
            sectionStart = true;
            columns = section == Section::Sms ? kExportSmsColumns : kExportPhoneColumns;
            out_.otherLists = out_.otherLists || section == Section::Other;
            continue;
        }
        if (section == Section::Other) {
            continue;
        }
        if (sectionStart) {
            sectionStart = false;
            if (const std::optional<Columns> header = HeaderOf(row, text)) {
                columns = *header;
                // A sheet of texts alone: a header with an SMS column and no number.
                if (section == Section::Phones && columns.text >= 0 && columns.number < 0) {
                    section = Section::Sms;
                }
                continue;
            }
        }
        if (++dataRows > kMaxListRows) {
            candidates_.clear();
            out_.status = ImportStatus::TooManyRows;
            return;
        }
        AddRow(row, section == Section::Phones ? ImportList::PhoneBook : ImportList::SmsTexts,
               columns, text);
    }
    if (candidates_.empty()) {
        out_.status = ImportStatus::Empty;
        return;
    }
    Place(ImportList::PhoneBook);
    Place(ImportList::SmsTexts);
    Apply();
}

bool Importer::CheckSlot(Candidate &c, std::string_view cell, int slots, const SheetText &text) {
    const std::string_view value = Trimmed(cell);
    if (value.empty()) {
        return true;
    }
    const std::optional<std::int32_t> n = IntegerValue(value);
    if (!n || *n < 1 || *n > slots) {
        Refuse(c.row, RowRefusal::SlotOutOfRange, text.Shown(value));
        return false;
    }
    c.namedSlot = *n - 1;
    return true;
}

bool Importer::CheckText(Candidate &c, std::string_view cell, const SheetText &text) {
    const bool sms = c.row.list == ImportList::SmsTexts;
    char32_t refused = 0;
    const std::optional<std::string> bytes = text.Cp1250(cell, refused);
    if (!bytes) {
        Refuse(c.row, RowRefusal::RefusedCharacter, text.Shown(cell));
        c.row.character = refused;
        return false;
    }
    if (const std::optional<char32_t> ch = RefusedIn(*bytes, sms)) {
        Refuse(c.row, RowRefusal::RefusedCharacter, text.Shown(cell));
        c.row.character = *ch;
        return false;
    }
    if (bytes->size() > static_cast<std::size_t>(sms ? kSmsLen : kUserLen)) {
        Refuse(c.row, RowRefusal::TooLong, text.Shown(cell));
        return false;
    }
    c.row.text = *bytes;
    return true;
}

void Importer::AddRow(const SheetRow &sheetRow, ImportList list, const Columns &columns,
                      const SheetText &text) {
    Candidate c;
    c.row.line = sheetRow.line;
    c.row.list = list;
    if (sheetRow.unclosedQuote) {
        Refuse(c.row, RowRefusal::UnclosedQuote);
        candidates_.push_back(std::move(c));
        return;
    }
    const std::string_view slotCell = CellAt(sheetRow, columns.slot);
    if (list == ImportList::SmsTexts) {
        const std::string_view textCell = CellAt(sheetRow, columns.text);
        if (textCell.empty()) {
            return; // an empty text: nothing to import
        }
        if (CheckSlot(c, slotCell, kSmsTexts, text)) {
            CheckText(c, textCell, text);
        }
        candidates_.push_back(std::move(c));
        return;
    }

    const std::string_view numberCell = CellAt(sheetRow, columns.number);
    const std::string_view nameCell = CellAt(sheetRow, columns.name);
    const std::string_view numberShown = Trimmed(numberCell);
    if ((numberShown.empty() || numberShown == kPhonePrefix) && nameCell.empty()) {
        return; // no number and no name, as the export writes a free slot: nothing to import
    }
    const std::string number = NationalNumber(text.Cp1250OrEmpty(numberShown));
    if (!CheckSlot(c, slotCell, kPhoneSlots, text)) {
        candidates_.push_back(std::move(c));
        return;
    }
    if (number.size() != kPhoneLen || !AllDigits(number)) {
        Refuse(c.row, RowRefusal::NotNineDigits, text.Shown(numberShown));
        candidates_.push_back(std::move(c));
        return;
    }
    c.row.number = number;
    const auto given = [&sheetRow](int column) {
        return column >= 0 && static_cast<std::size_t>(column) < sheetRow.cells.size();
    };
    c.nameGiven = given(columns.name);
    c.vipGiven = given(columns.vip);
    if (!CheckText(c, nameCell, text)) {
        candidates_.push_back(std::move(c));
        return;
    }
    const std::string vip = AsciiUpper(Trimmed(CellAt(sheetRow, columns.vip)));
    if (vip == "TAK" || vip == "1") {
        c.row.vip = true;
    } else if (!(vip == "NIE" || vip == "0" || vip.empty())) {
        Refuse(c.row, RowRefusal::BadVip, text.Shown(Trimmed(CellAt(sheetRow, columns.vip))));
    }
    candidates_.push_back(std::move(c));
}

// Rows that name their slot take it first, whatever their order; the others
// then go to the slot that already holds their number or text, else to the
// first slot that is free in the record and named by no row.
void Importer::Place(ImportList list) {
    const int slots = Slots(list);
    std::vector<int> claimedBy(static_cast<std::size_t>(slots), 0); // the line, 0 when free
    std::map<std::string, int> keyLines; // number or text of a placed row: its line
    for (Candidate &c : candidates_) {
        if (c.row.list != list || c.row.refused() || c.namedSlot < 0) {
            continue;
        }
        int &owner = claimedBy[static_cast<std::size_t>(c.namedSlot)];
        if (owner != 0) {
            Refuse(c.row, RowRefusal::SlotGivenTwice, std::to_string(c.namedSlot + 1));
            c.row.otherLine = owner;
            continue;
        }
        owner = c.row.line;
        c.row.slot = c.namedSlot;
        keyLines.emplace(Key(c.row), c.row.line);
    }
    for (Candidate &c : candidates_) {
        if (c.row.list != list || c.row.refused() || c.namedSlot >= 0) {
            continue;
        }
        if (const auto seen = keyLines.find(Key(c.row)); seen != keyLines.end()) {
            Refuse(c.row, RowRefusal::GivenTwice);
            c.row.otherLine = seen->second;
            continue;
        }
        int slot = FindInRecord(c.row);
        if (slot >= 0 && claimedBy[static_cast<std::size_t>(slot)] != 0) {
            slot = -1;
        }
        for (int i = 0; slot < 0 && i < slots; ++i) {
            if (claimedBy[static_cast<std::size_t>(i)] == 0 && FreeInRecord(list, i)) {
                slot = i;
            }
        }
        if (slot < 0) {
            Refuse(c.row, RowRefusal::NoFreeSlot);
            continue;
        }
        claimedBy[static_cast<std::size_t>(slot)] = c.row.line;
        c.row.slot = slot;
        keyLines.emplace(Key(c.row), c.row.line);
    }
}

void Importer::Apply() {
    out_.config = current_;
    for (Candidate &c : candidates_) {
        ImportRow &row = c.row;
        if (!row.refused()) {
            if (row.list == ImportList::PhoneBook) {
                row.previousNumber = current_.PhoneNumber(row.slot);
                row.previousText = current_.UserName(row.slot);
                row.previousVip = current_.Vip(row.slot) != 0;
                if (row.previousNumber == row.number) {
                    row.text = c.nameGiven ? row.text : row.previousText;
                    row.vip = c.vipGiven ? row.vip : row.previousVip;
                }
                StorePhone(out_.config, row.slot, row.number);
                StoreUserName(out_.config, row.slot, row.text);
                out_.config.SetVip(row.slot, row.vip ? 1 : 0);
            } else {
                row.previousText = current_.SmsText(row.slot);
                StoreSmsText(out_.config, row.slot, row.text);
            }
        }
        out_.rows.push_back(std::move(row));
    }
}

std::string Quoted(std::string_view utf8) {
    return "\xE2\x80\x9E" + EscapeControls(utf8) + "\xE2\x80\x9D"; // „…”
}

} // namespace

bool ImportRow::Replaces() const {
    return !refused() && (!previousNumber.empty() || !previousText.empty()) && !Unchanged();
}

bool ImportRow::Unchanged() const {
    return !refused() && previousNumber == number && previousText == text &&
           (list == ImportList::SmsTexts || previousVip == vip);
}

int ListImport::Accepted() const {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const ImportRow &r) { return !r.refused(); }));
}

int ListImport::Refused() const { return static_cast<int>(rows.size()) - Accepted(); }

ListImport PreviewListImport(const TerminalConfig &current, std::string_view bytes) {
    ListImport result;
    Importer(current, result).Run(bytes);
    return result;
}

ListImport ReadListImport(const TerminalConfig &current, const std::filesystem::path &path) {
    std::vector<std::uint8_t> bytes;
    if (FileError e = ReadRegularFile(path, bytes, kMaxListFileBytes); !e.ok()) {
        ListImport result;
        result.status = ImportStatus::Unreadable;
        result.error = std::move(e);
        return result;
    }
    return PreviewListImport(
        current, std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

std::string RefusalText(const ImportRow &row) {
    const bool sms = row.list == ImportList::SmsTexts;
    switch (row.refusal) {
    case RowRefusal::None:
        return {};
    case RowRefusal::NotNineDigits:
        return row.value.empty() ? std::string("brak numeru telefonu")
                                 : "numer " + Quoted(row.value) + " nie ma 9 cyfr";
    case RowRefusal::RefusedCharacter:
        return "Znak " + Quoted(Utf8Of(row.character)) + " nie jest dozwolony w " +
               (sms ? "treści SMS" : "nazwie użytkownika");
    case RowRefusal::TooLong:
        return std::string(sms ? "treść SMS" : "nazwa użytkownika") + " za długa (najwyżej " +
               std::to_string(sms ? kSmsLen : kUserLen) + " znaków)";
    case RowRefusal::SlotOutOfRange:
        return "Lp. " + Quoted(row.value) + " nie jest pozycją 1–" +
               std::to_string(sms ? kSmsTexts : kPhoneSlots);
    case RowRefusal::BadVip:
        return "VIP " + Quoted(row.value) + ": dozwolone TAK, NIE, 1, 0 lub puste pole";
    case RowRefusal::SlotGivenTwice:
        return "Lp. " + row.value + " podana już w wierszu " + std::to_string(row.otherLine);
    case RowRefusal::GivenTwice:
        return std::string(sms ? "ta sama treść" : "ten sam numer") + " już w wierszu " +
               std::to_string(row.otherLine);
    case RowRefusal::NoFreeSlot:
        return sms ? "brak wolnej pozycji na treść SMS"
                   : "brak wolnej pozycji w książce telefonicznej";
    case RowRefusal::UnclosedQuote:
        return "cudzysłów otwarty i niezamknięty do końca pliku";
    }
    return {};
}

} // namespace zrk71
