/*
 * Checks the message catalogue through FindMessage and the style helpers: which numbers have
 * entries, each entry's style, caption and code, the exact texts, and that every msg:: name equals
 * its catalogue number and has an entry.
 */
#include "core/text/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace zrk71;

TEST(MessageCatalogue, NumbersOutsideTheCatalogueHaveNoEntry) {
    // The probes sit at the edges: 4 is one above the highest name, 3; -28 is the one number
    // missing among the names from -1 to -31; -32 is one below -31.
    for (const int n : {0, 4, -28, -32, 100, -100}) {
        EXPECT_EQ(nullptr, FindMessage(n)) << n;
    }
}

TEST(MessageCatalogue, StylesCaptionsAndCodes) {
    struct Case {
        int number;
        MessageStyle style;
        const char *caption;
        int code;
    };
    const Case cases[] = {
        {1, MessageStyle::Information, "Informacja", 0x40},
        {-1, MessageStyle::Error, "Błąd", 0x10},
        {-9, MessageStyle::Error, "Błąd", 0x10},
        {-12, MessageStyle::PlainQuestion, "Uwaga", 0x24},
        {-13, MessageStyle::WarningQuestion, "Uwaga", 0x34},
        {-31, MessageStyle::WarningQuestion, "Uwaga", 0x34},
        {-29, MessageStyle::Information, "Informacja", 0x40},
    };
    for (const Case &tc : cases) {
        const CatalogueEntry *e = FindMessage(tc.number);
        ASSERT_NE(nullptr, e) << tc.number;
        EXPECT_EQ(tc.style, e->style) << tc.number;
        // CaptionOf and StyleCode take the style, not the number, so entries that share a style
        // share caption and code, as -1 and -9 do.
        EXPECT_STREQ(tc.caption, CaptionOf(e->style));
        EXPECT_EQ(tc.code, StyleCode(e->style));
    }
    // Only -12 is a plain question; every other question carries the warning icon.
    for (int n = -31; n <= 3; ++n) {
        const CatalogueEntry *e = FindMessage(n);
        // The loop covers every number the names use, from -31 to 3; numbers without an entry,
        // such as 0 and -28, are skipped by the null check.
        if (e != nullptr && n != -12 && IsQuestion(e->style)) {
            EXPECT_EQ(MessageStyle::WarningQuestion, e->style) << n;
        }
    }
}

TEST(MessageCatalogue, TextsKeepTheirQuotesSpacesAndBreaks) {
    // EXPECT_STREQ compares byte for byte, so a space before a question mark, a space after a line
    // break or a doubled break must stay as written.
    EXPECT_STREQ("Funkcja \"Numery VIP\" dostępna jest od wersji firmware 2.04.\nW celu jej "
                 "wykorzystywania należy zaktualizować firmware w urządzeniu.",
                 FindMessage(-29)->text);
    EXPECT_STREQ("Podany numer już istnieje.\n Czy chcesz wpisać go kolejny raz ?",
                 FindMessage(-31)->text);
    EXPECT_STREQ("Kasowanie numeru alarmowego.\n Chcesz kontynuować ?", FindMessage(-30)->text);
    EXPECT_STREQ("Przed zapisem proszę sprawdzić poprawność numerów PIN i centrum "
                 "SMS.\n\nChcesz przesłać dane do urządzenia ?",
                 FindMessage(-22)->text);
    EXPECT_STREQ("Plik nie jest przeznaczony dla ZRK-71/01 !!!", FindMessage(-9)->text);
}

// Every name keeps the catalogue's number: the tests below this one and the
// program use the names, so a renumbered name would go unnoticed elsewhere.
TEST(MessageCatalogue, NamesKeepTheCatalogueNumbers) {
    // Each pair holds a name and the number it must equal; -28 has no name because it has no
    // entry.
    const std::pair<int, int> names[] = {
        {msg::kReadDone, 3},           {msg::kWriteDone, 2},
        {msg::kFirmwareDone, 1},       {msg::kNoCommunication, -1},
        {msg::kPortUnavailable, -2},   {msg::kBootLoaderMode, -3},
        {msg::kFileNotForDevice, -4},  {msg::kFileVersionIncompatible, -5},
        {msg::kTransmissionError, -6}, {msg::kTransferBroken, -7},
        {msg::kDeviceUnsupported, -8}, {msg::kFileNotForZrk71, -9},
        {msg::kPartlyWritten, -10},    {msg::kPartlyRead, -11},
        {msg::kSaveChanges, -12},      {msg::kClearAllFields, -13},
        {msg::kDeleteSmsTexts, -14},   {msg::kUserNeedsNumber, -15},
        {msg::kInvalidNumber, -16},    {msg::kDeletePhoneNumbers, -17},
        {msg::kInvalidSmsCentre, -18}, {msg::kInvalidPin, -19},
        {msg::kInvalidIoCode, -20},    {msg::kNoEventAssigned, -21},
        {msg::kConfirmSend, -22},      {msg::kDefinePhones, -23},
        {msg::kDefineUsers, -24},      {msg::kChooseNumberFirst, -25},
        {msg::kDefineSmsTexts, -26},   {msg::kChooseSmsServiceFirst, -27},
        {msg::kVipNeedsFirmware, -29}, {msg::kDeleteAlarmNumber, -30},
        {msg::kNumberExists, -31},
    };
    for (const auto &[name, number] : names) {
        EXPECT_EQ(number, name);
        EXPECT_NE(nullptr, FindMessage(name)) << number;
    }
}
