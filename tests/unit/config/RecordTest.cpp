/*
 * Checks TerminalConfig and EventRecord on their own: how text is stored, how byte accessors
 * handle indices outside their arrays, what a new record holds, and how entries change. A service
 * byte is read by its high nibble as the kind and its low nibble as the SMS text index. The cases
 * pin down which nibble survives each change. Entry operations run on short runs of entries so
 * that the untouched neighbours can be checked as well.
 */
#include "core/config/Class_zrk71_v100.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace zrk71;

// A twelve-digit number keeps its first nine characters. A forty-character SMS text fits whole and
// is terminated at byte 40, so an SMS slot holds at least 41 bytes. A two-character PIN leaves the
// other three of its five bytes zero.
TEST(Record, TextSettersCutAtTheFieldLengthAndTerminate) {
    TerminalConfig c;
    c.SetPhoneNumber(0, "123456789012");
    EXPECT_STREQ("123456789", c.PhoneNumber(0));
    const char *sms40 = "0123456789012345678901234567890123456789";
    c.SetSmsText(1, sms40);
    EXPECT_STREQ(sms40, c.SmsText(1));
    EXPECT_EQ('\0', c.smsTexts[1][40]);
    c.SetPin("12");
    EXPECT_EQ(0, std::memcmp(c.pin, "12\0\0\0", 5));
}

// Output 4, input 6 and alarm number 16 lie past their arrays and read as 1. Setters given such an
// index, or -1, leave the whole record unchanged. In outputModes, index 2 enabled sets bit 2
// (0x04) and index 3 monostable sets bit 7 (0x80), giving 0x84.
TEST(Record, ByteGettersBeyondTheArrayReturnOneAndSettersDoNothing) {
    TerminalConfig c;
    EXPECT_EQ(1, c.OutputTime(4));
    EXPECT_EQ(1, c.InputTime(6));
    EXPECT_EQ(1, c.AlarmNumber(16));
    const TerminalConfig before = c;
    c.SetOutputTime(4, 9);
    c.SetAlarmNumber(-1, 9);
    c.SetOutputEnabled(4, true);
    EXPECT_TRUE(c == before);
    c.SetOutputEnabled(2, true);
    c.SetOutputMonostable(3, true);
    EXPECT_EQ(0x84, c.outputModes);
    c.SetOutputEnabled(2, false);
    EXPECT_EQ(0x80, c.outputModes);
}

TEST(Record, NewRecordHasEmptyEventsAndHeaders) {
    TerminalConfig c;
    for (const EventRecord &e : c.events) {
        EXPECT_EQ(0xFF, e.header[0]);
        EXPECT_EQ(0xFF, e.header[1]);
        EXPECT_FALSE(e.HasEntries());
    }
    EXPECT_FALSE(c.AnyEventAssigned());
}

struct ServiceCase {
    std::uint8_t before;
    std::uint8_t kind;
    std::uint8_t after;
};

// Going to SMS keeps the low nibble only from an SMS or FSMS byte: 0x47 becomes 0x27 and 0x23
// becomes 0x43 for FSMS. From CLIP, J.A., empty or 0x35, which has no kind, the index starts at 0.
// The phone index is never touched, except by kServiceNone, which empties both bytes.
TEST(Record, SetServiceKeepsTheTextIndexOnlyBetweenSmsKinds) {
    const ServiceCase cases[] = {
        {0x1F, kServiceSms, 0x20},   {0x8F, kServiceSms, 0x20},  {0xFF, kServiceSms, 0x20},
        {0x47, kServiceSms, 0x27},   {0x23, kServiceFsms, 0x43}, {0x23, kServiceClip, 0x1F},
        {0x23, kServiceVoice, 0x8F}, {0x35, kServiceFsms, 0x40},
    };
    for (const ServiceCase &tc : cases) {
        EventEntry e{7, tc.before};
        EventRecord::SetService(e, tc.kind);
        EXPECT_EQ(tc.after, e.service) << std::hex << int(tc.before) << " " << int(tc.kind);
        EXPECT_EQ(7, e.phoneIndex);
    }
    EventEntry e{7, 0x23};
    EventRecord::SetService(e, kServiceNone);
    EXPECT_EQ((EventEntry{0xFF, 0xFF}), e);
}

// The low nibble is ignored. High nibbles 3 and 0 name no kind, and an entry with no kind counts
// as empty even though its phone index is set.
TEST(Record, KindDecodingLooksOnlyAtTheHighNibble) {
    EXPECT_EQ(kServiceNone, EventRecord::KindOf({1, 0x35}));
    EXPECT_TRUE(EventRecord::IsEmpty({1, 0x35}));
    EXPECT_EQ(kServiceClip, EventRecord::KindOf({1, 0x10}));
    EXPECT_EQ(kServiceFsms, EventRecord::KindOf({1, 0x4A}));
    EXPECT_EQ(kServiceNone, EventRecord::KindOf({1, 0x00}));
}

// Both fills cover first..last inclusive and skip empty entries. Filling with SMS turns CLIP and
// J.A. into 0x20 and FSMS 0x43 into 0x23, so the text index is kept.
TEST(Record, FillServiceAndFillSmsIndexLeaveEmptyEntriesEmpty) {
    EventRecord ev;
    ev.entries[0] = {1, 0x1F};
    ev.entries[2] = {2, 0x43};
    ev.entries[3] = {3, 0x8F};
    ev.FillService(0, 3, kServiceSms);
    EXPECT_EQ(0x20, ev.entries[0].service);
    EXPECT_TRUE(EventRecord::IsEmpty(ev.entries[1]));
    EXPECT_EQ(0x23, ev.entries[2].service);
    EXPECT_EQ(0x20, ev.entries[3].service);
    ev.entries[3] = {3, 0x8F};
    // Only the low nibble of 0x1B is used, and only SMS-kind entries take it: entry 2 becomes
    // 0x2B, while the J.A. entry 3 stays 0x8F.
    ev.FillSmsIndex(0, 3, 0x1B);
    EXPECT_EQ(0x2B, ev.entries[0].service);
    EXPECT_EQ(0xFF, ev.entries[1].service);
    EXPECT_EQ(0x8F, ev.entries[3].service);
    ev.ClearEntries(2, 1); // last < first: nothing
    EXPECT_EQ(0x2B, ev.entries[2].service);
    ev.ClearEntries(0, 2);
    EXPECT_FALSE(EventRecord::IsEmpty(ev.entries[3]));
    EXPECT_TRUE(EventRecord::IsEmpty(ev.entries[2]));
}

// The entry at from is lifted out and put at to; only the entries between shift one place toward
// the gap. Entry 7, empty from the start, stays empty.
TEST(Record, MoveEntryShiftsOnlyTheEntriesBetween) {
    struct Case {
        int from, to;
        const char *expected;
    };
    const Case cases[] = {{2, 5, "ABDEFCG"},
                          {5, 2, "ABFCDEG"},
                          {3, 3, "ABCDEFG"},
                          {0, 6, "BCDEFGA"},
                          {6, 0, "GABCDEF"}};
    for (const Case &tc : cases) {
        EventRecord ev;
        for (int j = 0; j < 7; ++j) {
            ev.entries[j] = {static_cast<std::uint8_t>('A' + j), 0x1F};
        }
        ev.MoveEntry(tc.from, tc.to);
        std::string got;
        for (int j = 0; j < 7; ++j) {
            got += static_cast<char>(ev.entries[j].phoneIndex);
        }
        EXPECT_EQ(tc.expected, got) << tc.from << "->" << tc.to;
        EXPECT_TRUE(EventRecord::IsEmpty(ev.entries[7]));
    }
}

// Numbers below ten are followed by two spaces, from ten on by one. Index 24, past the 24 events,
// gives an empty string.
TEST(Record, EventCaptionsKeepTheirSpacing) {
    EXPECT_STREQ("1.  Pager pożarowy (Bank 3)", EventCaption(0));
    EXPECT_STREQ("2.  Pager indywidualny 1", EventCaption(1));
    EXPECT_STREQ("10. Pager indywidualny 9", EventCaption(9));
    EXPECT_STREQ("24. Wejście zewnętrzne 6", EventCaption(23));
    EXPECT_STREQ("", EventCaption(24));
}
