#include "core/text/ConsoleText.h"

#include "core/text/Cp1250.h"

#include <gtest/gtest.h>

#include <string>

using namespace zrk71;

TEST(ConsoleText, ControlCharactersBecomeEscapes) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"Jan Kowalski", "Jan Kowalski"},
        {"Łódź → „x”", "Łódź → „x”"}, // letters and signs stay
        {"a\\x1b", "a\\x1b"},         // a backslash is no control character
        {"\x1b]0;tytu\xc5\x82\x07", "\\x1b]0;tytuł\\x07"},
        {"Po\xc5\xbc"
         "ar\nTelefon nr 1, VIP: nie → tak",
         "Pożar\\nTelefon nr 1, VIP: nie → tak"},
        {"a\rb\tc", "a\\rb\\tc"},
        {std::string("x\0y", 3), "x\\x00y"},
        {"\x1f\x7f", "\\x1f\\x7f"},
        {"\xc2\x9b"
         "1m",
         "\\x9b1m"},                           // C1 CSI
        {"\xc2\x9f\xc2\xa0", "\\x9f\xc2\xa0"}, // the no-break space after the last C1 stays
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EscapeControls(c.text), c.shown) << c.shown;
        EXPECT_EQ(HasControls(c.text), c.text != c.shown) << c.shown;
    }
}

// The bytes Windows-1250 leaves undefined come out of a record as C1
// controls; on the console they show as the byte they are.
TEST(ConsoleText, UndefinedWindows1250BytesShowAsTheirByte) {
    EXPECT_EQ(EscapeControls(Cp1250ToUtf8("A\x81\x90Z")), "A\\x81\\x90Z");
}
