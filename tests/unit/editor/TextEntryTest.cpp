// What the text editors keep of typed or pasted text and how a refusal and
// the room left are worded.
#include "core/editor/TextEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zrk71;

TEST(TextEntry, KeepsWhatTheFieldHoldsAndNamesTheFirstRefusedCharacter) {
    struct Case {
        const char *utf8;
        bool sevenBit;
        const char *kept;
        const char *refused;
        std::size_t characters;
    };
    const std::vector<Case> cases = {
        {"Alarm pożar", true, "Alarm poar", "ż", 10},
        {"Alarm pożar", false, "Alarm pożar", "", 11},
        {"zażółć", true, "za", "ż", 2},                   // the first of four refused
        {"~\x7F", true, "~\x7F", "", 2},                  // 127 is the last seven-bit code
        {"\xC2\x80", true, "", "\xC2\x80", 0},            // U+0080, Windows-1250 0x81
        {"a\xE2\x82\xAC", false, "a\xE2\x82\xAC", "", 2}, // euro sign, byte 0x80
        {"a\xE2\x82\xAC", true, "a", "\xE2\x82\xAC", 1},
        {"x\xE4\xBD\xA0y", false, "xy", "\xE4\xBD\xA0", 2},       // CJK
        {"\xF0\x9F\x98\x80!", false, "!", "\xF0\x9F\x98\x80", 1}, // emoji, four bytes
        {"a\xFF"
         "b",
         false, "ab", "\xFF", 2},         // no UTF-8 at all
        {"a\xC5", false, "a", "\xC5", 1}, // cut sequence at the end
        {"", true, "", "", 0},
    };
    for (const Case &c : cases) {
        const FilteredText f = FilterEditorText(c.utf8, c.sevenBit);
        EXPECT_EQ(f.kept, c.kept) << c.utf8;
        EXPECT_EQ(f.refused, c.refused) << c.utf8;
        EXPECT_EQ(f.characters, c.characters) << c.utf8;
    }
}

TEST(TextEntry, RefusalNamesTheCharacterAndTheField) {
    struct Case {
        const char *character;
        TextField field;
        const char *text;
    };
    const std::vector<Case> cases = {
        {"ż", TextField::SmsText, "Znak „ż” nie jest dozwolony w treści SMS"},
        {"\xE4\xBD\xA0", TextField::UserName,
         "Znak „\xE4\xBD\xA0” nie jest dozwolony w opisie "
         "użytkownika"},
        {"€", TextField::ModuleDescription, "Znak „€” nie jest dozwolony w opisie modułu"},
        // Blanks and marks that show as nothing are named by their code.
        {"\xC2\xA0", TextField::SmsText, "Znak U+00A0 nie jest dozwolony w treści SMS"},
        {"\xE2\x80\x8B", TextField::SmsText, "Znak U+200B nie jest dozwolony w treści SMS"},
        {"\xCC\x87", TextField::SmsText, "Znak U+0307 nie jest dozwolony w treści SMS"},
        {"\xC2\x80", TextField::SmsText, "Znak U+0080 nie jest dozwolony w treści SMS"},
        {"\xFF", TextField::SmsText, "Znak U+FFFD nie jest dozwolony w treści SMS"},
        // The first visible character after the blanks is shown as it is.
        {"\xC2\xA1", TextField::SmsText, "Znak „¡” nie jest dozwolony w treści SMS"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RefusedCharacterText(c.character, c.field), c.text) << c.text;
    }
    EXPECT_EQ(CharactersLeftText(0), "Pozostało znaków: 0");
    EXPECT_EQ(CharactersLeftText(40), "Pozostało znaków: 40");
}
