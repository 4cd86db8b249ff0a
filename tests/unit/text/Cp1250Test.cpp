/*
 * Checks the conversion between UTF-8 and Windows-1250: Polish letters become single bytes and
 * come back, text the code page cannot hold or that is not valid UTF-8 yields no value, and
 * undefined bytes survive a round trip.
 */
#include "core/text/Cp1250.h"

#include <gtest/gtest.h>

using namespace zrk71;

TEST(Cp1250, PolishLettersRoundTrip) {
    const std::string polish = "ĄĆĘŁŃÓŚŹŻąćęłńóśźż";
    const auto bytes = Utf8ToCp1250(polish);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF", *bytes);
    EXPECT_EQ(polish, Cp1250ToUtf8(*bytes));
}

TEST(Cp1250, RefusesWhatTheCodePageCannotHold) {
    EXPECT_FALSE(Utf8ToCp1250("strzałka →").has_value());
    EXPECT_FALSE(Utf8ToCp1250("ы").has_value());
    EXPECT_FALSE(Utf8ToCp1250("\xC3").has_value());     // cut sequence
    EXPECT_FALSE(Utf8ToCp1250("\xFF\xFE").has_value()); // not UTF-8
    // Overlong forms of characters the code page holds are no UTF-8 either.
    EXPECT_FALSE(Utf8ToCp1250("\xC0\x83").has_value());         // U+0003
    EXPECT_FALSE(Utf8ToCp1250("\xC1\xBF").has_value());         // U+007F
    EXPECT_FALSE(Utf8ToCp1250("\xE0\x82\xAC").has_value());     // U+00AC
    EXPECT_FALSE(Utf8ToCp1250("\xF0\x82\x82\xAC").has_value()); // U+20AC
    EXPECT_EQ("\x80", Utf8ToCp1250("€").value());
}

TEST(Cp1250, UndefinedBytesSurviveARoundTrip) {
    const std::string bytes("\x81\x83\x88\x90\x98", 5);
    // value() throws if the conversion back refuses, so the test also fails when the undefined
    // bytes cannot be mapped back.
    EXPECT_EQ(bytes, Utf8ToCp1250(Cp1250ToUtf8(bytes)).value());
}
