/*
 * Tests the phone-book helpers: the cascades that empty slots together with the event entries and
 * alarm numbers naming them, the deletion of SMS texts and the entries that use them, exact byte
 * lookups, pick lists, the editor's commit decisions, storing cut to field length, VIP toggling
 * and the text-entry check. CascadeFixture builds a config in which slots 3 to 7 are named by
 * events and alarm rows. ExpectPhoneCascade then compares a copy taken before a cascade with the
 * result, slot by slot, entry by entry and row by row.
 */
#include "core/editor/PhoneBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace zrk71;

namespace {

// "T3" from "T" and 3, appended: GCC 12 warns falsely (-Wrestrict) on a short
// literal + std::to_string in an optimised build.
std::string Numbered(const char *prefix, int n) {
    std::string s = prefix;
    s += std::to_string(n);
    return s;
}

EventEntry Entry(int slot, int service) {
    // Builds an entry from a phone index and a service byte. {0xFF, 0xFF} is what an emptied entry
    // must become.
    return EventEntry{static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(service)};
}

// Slots 0-9 hold numbers 60000000d and names "U<d>"; events 0 and 23 refer to
// slots 3-7 with every service; alarm numbers name slots 4-7 and 3.
TerminalConfig CascadeFixture() {
    TerminalConfig cfg;
    for (int i = 0; i < 10; ++i) {
        cfg.SetPhoneNumber(i, Numbered("60000000", i).c_str());
        cfg.SetUserName(i, Numbered("U", i).c_str());
        cfg.vipFlags[i] = 1;
    }
    // Events 0 and 23 are the first and last event indexes, and entries 0 to 3 and 63 include the
    // last entry index, so the cascade must reach the ends of both arrays.
    for (int e : {0, 23}) {
        cfg.events[e].entries[0] = Entry(3, 0x1F);
        cfg.events[e].entries[1] = Entry(4, 0x23);
        cfg.events[e].entries[2] = Entry(5, 0x45);
        cfg.events[e].entries[3] = Entry(6, 0x8F);
        cfg.events[e].entries[63] = Entry(7, 0x2F);
    }
    // Alarm rows name slots 4 to 7 and 3, and row 15 names slot 9, which no event uses, so
    // deleting slot 9 touches alarm numbers only.
    const std::uint8_t alarms[16] = {4,    5,    6,    7,    0xFF, 3,    0xFF, 0xFF,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x09};
    std::copy(std::begin(alarms), std::end(alarms), cfg.alarmNumbers);
    return cfg;
}

// Both ends are inclusive. A range with first greater than last contains nothing.
bool InRange(int v, int first, int last) { return v >= first && v <= last; }

struct RangeCase {
    int first;
    int last;
};

// Every slot, entry and alarm number of the fixture is emptied exactly when
// it names a slot inside the (clamped) range.
void ExpectPhoneCascade(const TerminalConfig &before, const TerminalConfig &after, int first,
                        int last, bool alarmsToo) {
    // Each slot in the range must lose its number and name and have its VIP flag set to 0. Every
    // other slot keeps all three.
    for (int i = 0; i < 128; ++i) {
        const bool gone = InRange(i, first, last);
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(gone ? std::string() : std::string(before.PhoneNumber(i)),
                  std::string(after.PhoneNumber(i)));
        EXPECT_EQ(gone ? std::string() : std::string(before.UserName(i)),
                  std::string(after.UserName(i)));
        EXPECT_EQ(gone ? 0 : before.vipFlags[i], after.vipFlags[i]);
    }
    for (int e = 0; e < 24; ++e) {
        for (int j = 0; j < 64; ++j) {
            const EventEntry &b = before.events[e].entries[j];
            const EventEntry &a = after.events[e].entries[j];
            // Phone index 0xFF marks an empty entry and is skipped, so an already empty entry is
            // never counted as emptied.
            if (b.phoneIndex != 0xFF && InRange(b.phoneIndex, first, last)) {
                EXPECT_EQ(Entry(0xFF, 0xFF), a) << e << "/" << j;
            } else {
                EXPECT_EQ(b, a) << e << "/" << j;
            }
        }
    }
    for (int k = 0; k < 16; ++k) {
        const int b = before.alarmNumbers[k];
        // Alarm rows are checked for emptying only when alarmsToo is set. Otherwise each row must
        // keep its value.
        const bool gone = alarmsToo && b != 0xFF && InRange(b, first, last);
        EXPECT_EQ(gone ? 0xFF : b, after.alarmNumbers[k]) << "alarm " << k;
    }
    EXPECT_EQ(std::string(before.SmsText(0)), std::string(after.SmsText(0)));
}

} // namespace

TEST(PhoneBookCascade, DeleteKeyEmptiesSlotsEntriesAndAlarmNumbers) {
    const std::vector<RangeCase> cases = {
        {4, 6}, {0, 0}, {3, 3}, {7, 7}, {0, 127}, {9, 9}, {10, 127}, {-3, 3}, {6, 4},
    };
    // -3..3 is clamped to 0..3 for the expectation, 10..127 covers only unused slots, 9..9 reaches
    // alarm row 15, and 6..4 must change nothing.
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        const TerminalConfig before = CascadeFixture();
        TerminalConfig cfg = before;
        DeletePhones(cfg, c.first, c.last);
        ExpectPhoneCascade(before, cfg, std::max(c.first, 0), c.last, true);
    }
}

TEST(PhoneBookCascade, ClearPhonesAndEntriesLeaveAlarmNumbersAlone) {
    const TerminalConfig before = CascadeFixture();
    TerminalConfig cfg = before;
    // Clearing entries and then slots must match DeletePhones in everything except alarm numbers,
    // which stay.
    ClearPhoneEntries(cfg, 4, 6);
    ClearPhones(cfg, 4, 6);
    ExpectPhoneCascade(before, cfg, 4, 6, false);
}

TEST(PhoneBookCascade, EmptyingANumberInTheEditorAlsoEmptiesItsAlarmNumbers) {
    for (int slot : {3, 4, 7, 9, 0, 127}) {
        SCOPED_TRACE(slot);
        const TerminalConfig before = CascadeFixture();
        TerminalConfig cfg = before;
        EmptyPhoneSlot(cfg, slot);
        ExpectPhoneCascade(before, cfg, slot, slot, true);
    }
}

// The whole name array is filled with 'x' first, so the check shows that deletion zeroes every
// byte of both arrays and not just the first one.
TEST(PhoneBookCascade, NumberBytesAndNameBytesAreZeroFilled) {
    TerminalConfig cfg = CascadeFixture();
    std::memset(cfg.userNames[5], 'x', 20);
    DeletePhones(cfg, 5, 5);
    for (char c : cfg.phoneNumbers[5]) {
        EXPECT_EQ(0, c);
    }
    for (char c : cfg.userNames[5]) {
        EXPECT_EQ(0, c);
    }
}

TEST(SmsCascade, DeletingTextsEmptiesOnlySmsAndFlashSmsEntriesUsingThem) {
    struct Case {
        int first, last;
    };
    // CLIP 0x1F and J.A. 0x8F carry 15 in their low nibble: they must stay
    // when text 16 (index 15) goes.
    const std::vector<Case> cases = {{15, 15}, {0, 0}, {0, 15}, {3, 5}, {2, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        TerminalConfig cfg;
        for (int t = 0; t < 16; ++t) {
            cfg.SetSmsText(t, Numbered("T", t).c_str());
        }
        // The high nibble of a service is its kind and the low nibble a text index. Only kinds
        // 0x20 and 0x40 refer to texts, so 0xFF, 0x00 and the other kinds must stay whatever their
        // low nibble.
        const int services[] = {0x1F, 0x8F, 0x2F, 0x4F, 0x20, 0x40, 0x23, 0x45, 0xFF, 0x00};
        for (int j = 0; j < 10; ++j) {
            cfg.events[7].entries[j] = Entry(j, services[j]);
        }
        const TerminalConfig before = cfg;
        // The reversed range 2..1 must delete no text and empty no entry.
        DeleteSmsTexts(cfg, c.first, c.last);
        for (int j = 0; j < 10; ++j) {
            const EventEntry &b = before.events[7].entries[j];
            const int kind = b.service & 0xF0;
            const bool gone =
                (kind == 0x20 || kind == 0x40) && InRange(b.service & 0x0F, c.first, c.last);
            EXPECT_EQ(gone ? Entry(0xFF, 0xFF) : b, cfg.events[7].entries[j]) << j;
        }
        for (int t = 0; t < 16; ++t) {
            EXPECT_EQ(InRange(t, c.first, c.last) ? std::string() : Numbered("T", t),
                      std::string(cfg.SmsText(t)));
        }
    }
}

TEST(PhoneBookLookups, DuplicatesAndFindsCompareBytesExactly) {
    TerminalConfig cfg;
    cfg.SetPhoneNumber(2, "600100200");
    cfg.SetPhoneNumber(9, "600100200");
    cfg.SetUserName(2, "Jan");
    cfg.SetUserName(9, "Jan");
    cfg.SetUserName(10, "\xA5"
                        "dam"); // "Ądam" in Windows-1250
    // Lookups give the lowest matching slot and compare bytes exactly, so "jan" and a shorter
    // number find nothing.
    EXPECT_EQ(2, FindPhone(cfg, "600100200"));
    EXPECT_EQ(-1, FindPhone(cfg, "60010020"));
    EXPECT_EQ(2, FindUser(cfg, "Jan"));
    EXPECT_EQ(-1, FindUser(cfg, "jan"));
    EXPECT_EQ(10, FindUser(cfg, "\xA5"
                                "dam"));
    EXPECT_EQ(0, FindUser(cfg, "")) << "an empty name matches the first empty slot";

    struct Case {
        const char *text;
        int own;
        DuplicateKind kind;
        bool duplicate;
    };
    const std::vector<Case> cases = {
        {"600100200", 2, DuplicateKind::Number, true},
        {"600100200", 9, DuplicateKind::Number, true},
        {"600100201", 2, DuplicateKind::Number, false},
        {"Jan", 2, DuplicateKind::UserName, true},
        {"JAN", 3, DuplicateKind::UserName, false},
        {"", 2, DuplicateKind::UserName, true}, // other slots have empty names
        {"\xA5"
         "dam",
         10, DuplicateKind::UserName, false},
    };
    for (const Case &c : cases) {
        // The slot given as own is excluded. "600100200" with own slot 2 is still a duplicate
        // because slot 9 holds it, while a name held only by its own slot is not.
        EXPECT_EQ(c.duplicate, IsDuplicate(cfg, c.text, c.own, c.kind)) << c.text << " " << c.own;
    }
}

TEST(PhoneBookLookups, FindSmsFindsTheLowestEqualText) {
    TerminalConfig cfg;
    cfg.SetSmsText(4, "Pozar");
    cfg.SetSmsText(11, "Pozar");
    // The lowest slot with an equal text wins, and case matters.
    EXPECT_EQ(4, FindSMS(cfg, "Pozar"));
    EXPECT_EQ(-1, FindSMS(cfg, "pozar"));
}

TEST(PhoneBookPickLists, ListUsedSlotsInOrderAndNamesIndependently) {
    TerminalConfig cfg;
    cfg.SetPhoneNumber(5, "500000005");
    cfg.SetPhoneNumber(1, "100000001");
    cfg.SetUserName(1, "Ala");
    cfg.SetUserName(7, "Bez numeru");
    cfg.SetSmsText(3, "C");
    cfg.SetSmsText(0, "A");
    // Phones lists only used numbers with the +48 prefix, in slot order. Users lists names
    // independently of numbers, so slot 7's name appears without a number. SMS texts are listed in
    // slot order too.
    const PickLists lists = BuildPickLists(cfg);
    EXPECT_EQ((std::vector<std::string>{"+48100000001", "+48500000005"}), lists.phones);
    EXPECT_EQ((std::vector<std::string>{"Ala", "Bez numeru"}), lists.users);
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), lists.sms);
}

TEST(PhoneBookEditor, NumberCommitDecisions) {
    TerminalConfig cfg;
    cfg.SetPhoneNumber(0, "600000000");
    cfg.SetPhoneNumber(1, "600000001");
    struct Case {
        int slot;
        const char *value;
        PhoneCommit expected;
    };
    const std::vector<Case> cases = {
        {0, "", PhoneCommit::ConfirmEmptying},  {5, "", PhoneCommit::Store},
        {5, "60000000", PhoneCommit::Invalid},  {5, "6000000000", PhoneCommit::Invalid},
        {5, "6000 0000", PhoneCommit::Invalid}, {5, "600000001", PhoneCommit::ConfirmDuplicate},
        {1, "600000001", PhoneCommit::Store},   {5, "600000002", PhoneCommit::Store},
    };
    for (const Case &c : cases) {
        // Emptying a used slot asks for confirmation, while empty input on an unused slot just
        // stores. Anything other than nine digits is Invalid. A number held by another slot asks
        // about the duplicate, but the slot's own number stores.
        EXPECT_EQ(c.expected, CheckPhoneCommit(cfg, c.slot, c.value)) << c.slot << " " << c.value;
    }
}

TEST(PhoneBookEditor, EditorValueDropsUnfilledPositionsAtTheEndOnly) {
    // Only trailing spaces are dropped. An inner space stays, so "600 12" is returned as typed.
    EXPECT_EQ("", PhoneEditorValue("         "));
    EXPECT_EQ("60012", PhoneEditorValue("60012    "));
    EXPECT_EQ("600 12", PhoneEditorValue("600 12   "));
    EXPECT_EQ("600123456", PhoneEditorValue("600123456"));
}

TEST(PhoneBookEditor, SmsCommitAsksOnlyWhenAStoredTextIsEmptied) {
    TerminalConfig cfg;
    cfg.SetSmsText(2, "X");
    // Confirmation is asked only when the slot holds a text and the new value is empty.
    EXPECT_EQ(SmsCommit::ConfirmEmptying, CheckSmsCommit(cfg, 2, ""));
    EXPECT_EQ(SmsCommit::Store, CheckSmsCommit(cfg, 3, ""));
    EXPECT_EQ(SmsCommit::Store, CheckSmsCommit(cfg, 2, "Y"));
}

TEST(PhoneBookEditor, StoresAreCutToTheFieldLength) {
    TerminalConfig cfg;
    // Values are cut to 9, 20 and 40 characters. The calls with slots 128 and -1 only show that
    // out-of-range slots are accepted without a fault.
    StorePhone(cfg, 0, "1234567890");
    StoreUserName(cfg, 0, std::string(25, 'n'));
    StoreSmsText(cfg, 0, std::string(45, 's'));
    EXPECT_EQ("123456789", std::string(cfg.PhoneNumber(0)));
    EXPECT_EQ(std::string(20, 'n'), std::string(cfg.UserName(0)));
    EXPECT_EQ(std::string(40, 's'), std::string(cfg.SmsText(0)));
    StorePhone(cfg, 128, "1"); // out of range: nothing
    StoreUserName(cfg, -1, "x");
}

TEST(PhoneBookEditor, ToggleVipOnlyForUsedSlots) {
    TerminalConfig cfg;
    cfg.SetPhoneNumber(3, "600000003");
    // Any nonzero flag, such as 7, toggles to 0. A slot without a number refuses the toggle and
    // keeps 0, and so does slot 128.
    EXPECT_TRUE(ToggleVip(cfg, 3));
    EXPECT_EQ(1, cfg.vipFlags[3]);
    EXPECT_TRUE(ToggleVip(cfg, 3));
    EXPECT_EQ(0, cfg.vipFlags[3]);
    cfg.vipFlags[3] = 7;
    EXPECT_TRUE(ToggleVip(cfg, 3));
    EXPECT_EQ(0, cfg.vipFlags[3]);
    EXPECT_FALSE(ToggleVip(cfg, 4));
    EXPECT_EQ(0, cfg.vipFlags[4]);
    EXPECT_FALSE(ToggleVip(cfg, 128));
}

TEST(TextEntry, RefusesWhatWindows1250CannotHoldAndCountsBytes) {
    struct Case {
        const char *utf8;
        std::size_t max;
        bool sevenBit;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"Zażółć gęślą jaźń", 20, false, true},
        {"Zażółć gęślą jaźń", 40, true, false},
        {"\xE2\x82\xAC", 20, false, true},           // euro sign, 0x80
        {"\xE4\xBD\xA0", 20, false, false},          // CJK
        {"\xF0\x9F\x98\x80", 20, false, false},      // emoji
        {"ąąąąąąąąąąąąąąąąąąąą", 20, false, true},   // 20 letters, 20 bytes
        {"ąąąąąąąąąąąąąąąąąąąąą", 20, false, false}, // 21 bytes
        {"plain text", 40, true, true},
        {"", 20, false, true},
    };
    for (const Case &c : cases) {
        // Length counts bytes after conversion to Windows-1250, so twenty "ą" fit in 20 although
        // their UTF-8 form is longer. sevenBit refuses the Polish letters, and characters with no
        // Windows-1250 byte are refused.
        EXPECT_EQ(c.accepted, IsEditorTextAcceptable(c.utf8, c.max, c.sevenBit)) << c.utf8;
    }
}
