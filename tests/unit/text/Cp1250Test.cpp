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
    EXPECT_EQ("\x80", Utf8ToCp1250("€").value());
}

TEST(Cp1250, UndefinedBytesSurviveARoundTrip) {
    const std::string bytes("\x81\x83\x88\x90\x98", 5);
    EXPECT_EQ(bytes, Utf8ToCp1250(Cp1250ToUtf8(bytes)).value());
}
