/*
 * Checks the rules a configuration must pass before it is saved or sent. CheckGeneralSettings
 * looks at the SMS centre, the PIN and the I/O code in that order and returns a catalogue message
 * number and the failing field. CheckRecordFields covers every field of a TerminalConfig and names
 * the first bad one by a path such as "events[2].entries[5]", a place shown to the user and a
 * reason. CheckPhoneDigits looks only at phone slots. CheckBeforeWriting combines these according
 * to where the record came from. Each record case starts from WindowRecord, which passes every
 * check, and changes one thing.
 */
#include "core/app/SettingsCheck.h"

#include "core/config/ParameterImage.h"

#include <gtest/gtest.h>

namespace zrk71 {
namespace {

struct CheckCase {
    const char *what;
    const char *centre;
    const char *pin;
    const char *io;
    int message;
    SettingsField field;
};

// The order is the window's: SMS centre, then PIN, then I/O code; the first
// failure is the one reported.
TEST(SettingsCheck, FirstFailingFieldInOrder) {
    const CheckCase cases[] = {
        {"all valid", "601000310", "1234", "7305", 0, SettingsField::None},
        {"all bad: the centre first", "", "12", "1", -18, SettingsField::SmsCentre},
        {"centre of 8 digits", "60100031", "1234", "7305", -18, SettingsField::SmsCentre},
        {"centre with a letter", "60100031a", "1234", "7305", -18, SettingsField::SmsCentre},
        {"the default PIN", "601000310", "????", "7305", -19, SettingsField::Pin},
        {"PIN of 3 digits", "601000310", "123", "7305", -19, SettingsField::Pin},
        {"I/O code of 3 digits", "601000310", "1234", "730", -20, SettingsField::IoCode},
        {"I/O code with a blank", "601000310", "1234", "73 5", -20, SettingsField::IoCode},
    };
    for (const CheckCase &c : cases) {
        // A zeroed config rather than DefaultConfig: "all valid" still gives 0, so the general
        // check looks at no field besides the three set here.
        TerminalConfig config{};
        config.SetSmsCentre(c.centre);
        config.SetPin(c.pin);
        config.SetIoCode(c.io);
        const SettingsFault fault = CheckGeneralSettings(config);
        EXPECT_EQ(fault.message, c.message) << c.what;
        EXPECT_EQ(fault.field, c.field) << c.what;
        // ok() must agree with the message number alone, with 0 meaning no fault.
        EXPECT_EQ(fault.ok(), c.message == 0) << c.what;
    }
}

} // namespace
} // namespace zrk71

namespace zrk71 {
namespace {

// A record as the window leaves it: every field within what its editor keeps.
TerminalConfig WindowRecord() {
    // Several fields are pushed to the edge of their ranges (slot 127, event 23 entry 63,
    // temperatures -55 and 125, input time 19998), so cases such as -56, 126 and 20000 cross a
    // limit by one step from a value that is still accepted.
    TerminalConfig c = DefaultConfig();
    c.SetPin("1234");
    c.SetPhoneNumber(0, "600100200");
    c.SetUserName(0, "Kowalski Jan");
    c.SetVip(0, 1);
    c.SetPhoneNumber(127, "501222333");
    c.SetSmsText(15, "Pozar! Zbiorka w remizie");
    // These entries name slots 0 and 127, which hold numbers here. The same service byte 0x1F on
    // an empty slot is what the "entry on a free slot" case rejects.
    c.events[0].entries[0] = {0, 0x1F};
    c.events[0].entries[1] = {127, 0x2F};
    c.events[23].entries[63] = {0, 0x8F};
    c.events[5].entries[2] = {127, 0x40};
    c.outputModes = 0x11; // output 1 enabled and monostable
    // Event 4 may switch the first output only because outputModes enables it; the "disabled
    // output" case sets 0x10 and makes this same setting fail.
    c.events[4].outputs[0] = 1;
    c.tempMin = -55;
    c.tempMax = 125;
    // The cases named "MIN hysteresis 0" (0x50) and "MAX hysteresis 0" (0x05) show that the low
    // nibble holds MIN and the high nibble MAX. A zero in either nibble fails, and the reason
    // prints the whole byte in decimal, for example 0x50 as 80.
    c.hysteresis = 0xF1;
    c.alarmNumbers[15] = 127;
    c.alarmNumbers[3] = 5; // the window keeps an alarm number whose slot was emptied by its editor
    c.inputLevels = 0x3F;
    // The case named "input time 10000 shown" stores 20000 and fails, so the stored value is twice
    // the shown one. 19998 passes, while 20000, odd values and negative values fail.
    c.inputTimes[5] = 19998;
    c.clipTime = 60;
    // 8 and 4 pass while 9 and 5 fail. clipTime 60 and 10 pass while 5, 12 and 65 fail.
    c.simType = 8;
    c.preferredNetwork = 4;
    return c;
}

using Change = void (*)(TerminalConfig &);

// change is a captureless lambda converted to a plain function pointer. field is the expected
// path, and reason is only its expected prefix.
struct FieldCase {
    const char *what;
    Change change;
    const char *field;  // empty: accepted
    const char *reason; // the start of the reason
};

TEST(RecordFieldsCheck, EachFieldAsTheWindowKeepsIt) {
    // The reasons quote the offending value as the check shows it, with control bytes escaped, for
    // example ESC as \x1b and a line feed as \n.
    const FieldCase cases[] = {
        {"the window's record", [](TerminalConfig &) {}, "", ""},
        {"a new configuration's PIN", [](TerminalConfig &c) { c.SetPin("????"); }, "pin",
         "\"????\": the PIN is 4 digits"},
        {"SMS centre of letters", [](TerminalConfig &c) { c.SetSmsCentre("abcdefghi"); },
         "smsCentre", "\"abcdefghi\""},
        {"I/O code of one digit", [](TerminalConfig &c) { c.SetIoCode("1"); }, "ioCode", "\"1\""},
        {"phone of letters", [](TerminalConfig &c) { c.SetPhoneNumber(5, "ABCDEFGHI"); },
         "phoneNumbers[5]", "\"ABCDEFGHI\": a phone number is empty or 9 digits"},
        {"phone of 5 digits", [](TerminalConfig &c) { c.SetPhoneNumber(127, "60010"); },
         "phoneNumbers[127]", "\"60010\""},
        {"user name in a free slot", [](TerminalConfig &c) { c.SetUserName(3, "Nowak"); },
         "userNames[3]", "\"Nowak\": a user name needs a phone number"},
        {"user name with ESC", [](TerminalConfig &c) { c.SetUserName(0, "a\x1b]0;x"); },
         "userNames[0]", "\"a\\x1b]0;x\": a user name holds no control"},
        {"user name with an undefined byte", [](TerminalConfig &c) { c.SetUserName(0, "a\x90"); },
         "userNames[0]", "\"a\\x90\""},
        {"user name with Polish letters",
         [](TerminalConfig &c) { c.SetUserName(0, "\xa3\xf3\x64\x9f"); }, "", ""},
        {"VIP in a free slot", [](TerminalConfig &c) { c.vipFlags[9] = 1; }, "vipFlags[9]",
         "a VIP mark needs a phone number"},
        {"SMS text with a Polish letter",
         [](TerminalConfig &c) {
             // The literal is split so the hex escape ends at \xbf; written as one string, the
             // following a would be read as another hex digit. The expected reason is split the
             // same way, and its bytes differ from the stored ones.
             c.SetSmsText(2, "Po\xbf"
                             "ar");
         },
         "smsTexts[2]",
         "\"Po\xc5\xbc"
         "ar\": an SMS text holds 7-bit"},
        {"SMS text with a line feed", [](TerminalConfig &c) { c.SetSmsText(0, "a\nb"); },
         "smsTexts[0]", "\"a\\nb\""},
        {"SIM type 9", [](TerminalConfig &c) { c.simType = 9; }, "simType", "9: "},
        {"SIM type 200", [](TerminalConfig &c) { c.simType = 200; }, "simType", "200: "},
        {"network 5", [](TerminalConfig &c) { c.preferredNetwork = 5; }, "preferredNetwork", "5: "},
        {"CLIP 12 s", [](TerminalConfig &c) { c.clipTime = 12; }, "clipTime", "12: "},
        {"CLIP 5 s", [](TerminalConfig &c) { c.clipTime = 5; }, "clipTime", "5: "},
        {"CLIP 65 s", [](TerminalConfig &c) { c.clipTime = 65; }, "clipTime", "65: "},
        {"CLIP 10 s", [](TerminalConfig &c) { c.clipTime = 10; }, "", ""},
        {"valid marker 0", [](TerminalConfig &c) { c.validMarker = 0; }, "validMarker", "0: "},
        {"pulse time 0", [](TerminalConfig &c) { c.outputTimes[3] = 0; }, "outputTimes[3]",
         "0: a pulse time is 1 to 255"},
        {"event on a bistable output",
         [](TerminalConfig &c) { c.events[7].outputs[1] = 1, c.outputModes = 0x13; },
         "events[7].outputs[1]", "an event switches only an output that is enabled"},
        {"event on a disabled output",
         [](TerminalConfig &c) { c.events[4].outputs[0] = 1, c.outputModes = 0x10; },
         "events[4].outputs[0]", "an event switches only"},
        {"entry on a free slot",
         [](TerminalConfig &c) {
             // Slot 7 holds no number in the window record, so the entry fails even with the same
             // second byte that passes on slot 0.
             c.events[2].entries[5] = {7, 0x1F};
         },
         "events[2].entries[5]", "[7, 31]: an entry names a phone-book slot that holds a number"},
        {"entry beyond the phone book",
         [](TerminalConfig &c) {
             // 128 is one past the last slot, 127. The reason prints both bytes in decimal, 0x1F
             // as 31.
             c.events[2].entries[5] = {128, 0x1F};
         },
         "events[2].entries[5]", "[128, 31]"},
        {"CLIP with a text index",
         [](TerminalConfig &c) {
             // Slot 0 holds a number, so only the second byte, 0x13 printed as 19, makes this
             // entry fail.
             c.events[0].entries[0] = {0, 0x13};
         },
         "events[0].entries[0]", "[0, 19]: the service is"},
        {"empty entry with a slot",
         [](TerminalConfig &c) {
             // An unused entry must be 0xFF in both bytes. 0xFF followed by any other byte is
             // rejected, not treated as empty.
             c.events[23].entries[62] = {0xFF, 0x35};
         },
         "events[23].entries[62]", "[255, 53]: an empty entry is [255, 255]"},
        {"threshold -56", [](TerminalConfig &c) { c.tempMin = -56; }, "tempMin", "-56: "},
        {"threshold 126", [](TerminalConfig &c) { c.tempMax = 126; }, "tempMax", "126: "},
        {"MIN above MAX", [](TerminalConfig &c) { c.tempMin = 30, c.tempMax = 29; }, "tempMin",
         "30: the MIN threshold is above the MAX threshold 29"},
        {"MIN equal to MAX", [](TerminalConfig &c) { c.tempMin = 30, c.tempMax = 30; }, "", ""},
        {"MIN hysteresis 0", [](TerminalConfig &c) { c.hysteresis = 0x50; }, "hysteresis", "80: "},
        {"MAX hysteresis 0", [](TerminalConfig &c) { c.hysteresis = 0x05; }, "hysteresis", "5: "},
        {"alarm number 128", [](TerminalConfig &c) { c.alarmNumbers[2] = 128; }, "alarmNumbers[2]",
         "128: "},
        {"input level bit 6", [](TerminalConfig &c) { c.inputLevels = 0x40; }, "inputLevels",
         "64: "},
        {"input time odd", [](TerminalConfig &c) { c.inputTimes[0] = 3; }, "inputTimes[0]", "3: "},
        {"input time 10000 shown", [](TerminalConfig &c) { c.inputTimes[1] = 20000; },
         "inputTimes[1]", "20000: "},
        {"input time negative", [](TerminalConfig &c) { c.inputTimes[2] = -2; }, "inputTimes[2]",
         "-2: "},
    };
    for (const FieldCase &c : cases) {
        // A fresh record for each case keeps one case's change from carrying into the next.
        TerminalConfig config = WindowRecord();
        c.change(config);
        const FieldFault fault = CheckRecordFields(config);
        EXPECT_EQ(fault.field, c.field) << c.what << ": " << fault.reason;
        // rfind at position 0 is a prefix test: it returns 0 only when the reason starts with the
        // expected text, and an empty expected text matches any reason.
        EXPECT_EQ(fault.reason.rfind(c.reason, 0), 0u) << c.what << ": " << fault.reason;
        // An empty field path means no fault; *c.field reads its first character.
        EXPECT_EQ(fault.ok(), *c.field == '\0') << c.what;
    }
}

// The general settings come first, in the window's order; then the record's.
TEST(RecordFieldsCheck, TheFirstFaultIsReportedWithItsPlace) {
    TerminalConfig config = WindowRecord();
    // Faults are added one at a time, each earlier in the order than the last. The reported field
    // moves from the phone slot to the I/O code and then to the PIN, because the general settings
    // are checked before the record.
    config.SetPhoneNumber(5, "ABCDEFGHI");
    config.tempMin = 100;
    FieldFault fault = CheckRecordFields(config);
    EXPECT_EQ(fault.field, "phoneNumbers[5]");
    // place counts from one, so slot index 5 is shown as "Telefon nr 6".
    EXPECT_EQ(fault.place, "Telefon nr 6");
    config.SetIoCode("12a4");
    EXPECT_EQ(CheckRecordFields(config).field, "ioCode");
    config.SetPin("");
    EXPECT_EQ(CheckRecordFields(config).field, "pin");

    config = WindowRecord();
    config.events[12].entries[2] = {4, 0x1F};
    fault = CheckRecordFields(config);
    EXPECT_EQ(fault.field, "events[12].entries[2]");
    // Event index 12 and entry index 2 become event 13 and position 3, and the event's name is
    // part of the place text.
    EXPECT_EQ(fault.place, "Zdarzenie „13. Syrena pożarowa”, pozycja 3");
}

TEST(RecordFieldsCheck, SendRefusesPhoneSlotsWithOtherThanDigits) {
    TerminalConfig config = WindowRecord();
    // Only non-digits are refused here: "60010", which CheckRecordFields rejects for its length,
    // passes CheckPhoneDigits.
    EXPECT_TRUE(CheckPhoneDigits(config).ok());
    config.SetPhoneNumber(40, "60010"); // digits: the terminal takes them
    EXPECT_TRUE(CheckPhoneDigits(config).ok());
    config.SetPhoneNumber(41, "60010020x");
    const FieldFault fault = CheckPhoneDigits(config);
    EXPECT_EQ(fault.field, "phoneNumbers[41]");
    EXPECT_EQ(fault.place, "Telefon nr 42");
    // Here the whole reason is compared, not just a prefix.
    EXPECT_EQ(fault.reason, "\"60010020x\": a phone number holds digits only");
}

// Saving from the window and sending a file stop at the same general check
// first; only a file's phone numbers are looked at; a record without an
// assigned event is left to the user's answer.
TEST(WriteCheck, BeforeSavingOrSending) {
    struct Case {
        const char *what;
        Change change;
        RecordSource source;
        int message;
        const char *field;
        bool askNoEvent;
    };
    // The general check comes first for both sources: a bad PIN gives -19 and leaves the field
    // empty even with a bad number present. A number with a letter is reported for a file record
    // but not for a window record.
    const Case cases[] = {
        {"window record", [](TerminalConfig &) {}, RecordSource::Window, 0, "", false},
        {"file record", [](TerminalConfig &) {}, RecordSource::File, 0, "", false},
        {"bad PIN before a bad number",
         [](TerminalConfig &c) {
             c.SetPin("12");
             c.SetPhoneNumber(3, "6001x");
         },
         RecordSource::File, -19, "", false},
        {"number with a letter from a file",
         [](TerminalConfig &c) { c.SetPhoneNumber(3, "6001x"); }, RecordSource::File, 0,
         "phoneNumbers[3]", false},
        {"number with a letter in the window",
         [](TerminalConfig &c) { c.SetPhoneNumber(3, "6001x"); }, RecordSource::Window, 0, "",
         false},
        {"no event assigned",
         [](TerminalConfig &c) {
             // With every entry set to {0xFF, 0xFF}, no event is assigned. This is not a fault; it
             // sets askNoEvent so that the caller asks the user.
             for (auto &event : c.events) {
                 for (auto &entry : event.entries) {
                     entry = {0xFF, 0xFF};
                 }
             }
         },
         RecordSource::File, 0, "", true},
    };
    for (const Case &c : cases) {
        TerminalConfig config = WindowRecord();
        c.change(config);
        // CheckBeforeWriting returns the general result, the field fault and the no-event question
        // together, and each is compared on its own.
        const WriteCheck check = CheckBeforeWriting(config, c.source);
        EXPECT_EQ(check.settings.message, c.message) << c.what;
        EXPECT_EQ(check.field.field, c.field) << c.what;
        EXPECT_EQ(check.askNoEvent, c.askNoEvent) << c.what;
    }
}

} // namespace
} // namespace zrk71
