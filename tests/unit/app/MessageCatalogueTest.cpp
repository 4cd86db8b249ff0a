/*
 * Checks the message catalogue lookup. FindMessage returns null for a number it does not hold;
 * otherwise it returns an entry whose style maps to a caption and a numeric code through CaptionOf
 * and StyleCode, and whose text is kept exactly.
 */
#include "core/app/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <string>

using namespace zrk71;

TEST(MessageCatalogue, NumbersOutsideTheCatalogueHaveNoEntry) {
    // Both signs are probed, and -28 and -32 sit right beside the held numbers -29 and -31, so a
    // lookup that strays by one would show up here.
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
    // Numbers that share a style share its caption and code: -1 and -9 both give "Błąd" and 0x10.
    // -29 shows that a negative number is not always an error.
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
        // CaptionOf and StyleCode take the style rather than the number, so these lines check the
        // mapping from style to caption and to code.
        EXPECT_STREQ(tc.caption, CaptionOf(e->style));
        EXPECT_EQ(tc.code, StyleCode(e->style));
    }
    // Only -12 is a plain question; every other question carries the warning icon.
    for (int n = -31; n <= 3; ++n) {
        // Numbers in the range with no entry return null and are skipped, so gaps in the numbering
        // do not fail the sweep.
        const CatalogueEntry *e = FindMessage(n);
        if (e != nullptr && n != -12 && IsQuestion(e->style)) {
            EXPECT_EQ(MessageStyle::WarningQuestion, e->style) << n;
        }
    }
}

TEST(MessageCatalogue, TextsKeepTheirQuotesSpacesAndBreaks) {
    EXPECT_STREQ("Funkcja \"Numery VIP\" dostępna jest od wersji firmware 2.04.\nW celu jej "
                 "wykorzystywania należy zaktualizować firmware w urządzeniu.",
                 FindMessage(-29)->text);
    // The space after a line break in -31 and -30, and the double break in -22, are part of the
    // texts; EXPECT_STREQ compares byte for byte, so any trimming or reflowing fails.
    EXPECT_STREQ("Podany numer już istnieje.\n Czy chcesz wpisać go kolejny raz ?",
                 FindMessage(-31)->text);
    EXPECT_STREQ("Kasowanie numeru alarmowego.\n Chcesz kontynuować ?", FindMessage(-30)->text);
    EXPECT_STREQ("Przed zapisem proszę sprawdzić poprawność numerów PIN i centrum "
                 "SMS.\n\nChcesz przesłać dane do urządzenia ?",
                 FindMessage(-22)->text);
    EXPECT_STREQ("Plik nie jest przeznaczony dla ZRK-71/01 !!!", FindMessage(-9)->text);
}
