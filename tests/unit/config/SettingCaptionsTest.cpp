/*
 * Checks how stored setting bytes map to the items and captions a settings page shows. Each Shown*
 * function turns a stored byte into an item index, and the matching *Caption function turns that
 * index into text. Also checks the SMS centre operator lookup and the input level captions.
 */
#include "core/config/SettingCaptions.h"

#include <gtest/gtest.h>

#include <string>

using namespace zrk71;

TEST(SettingCaptions, StoredValuesSelectTheItemsThePageShows) {
    struct Case {
        int clipTime;
        const char *shown;
    };
    for (const Case &c : {Case{10, "10 sekund"}, Case{12, "10 sekund"}, Case{25, "25 sekund"},
                          Case{60, "60 sekund"}, Case{65, "10 sekund"}, Case{0, "10 sekund"},
                          Case{5, "10 sekund"}, Case{255, "10 sekund"}}) {
        // Any clip time that is not an item of the list, here 12, 65, 0, 5 and 255, shows the
        // 10-second item; 25 and 60 show their own items.
        EXPECT_EQ(c.shown, ClipCaption(ShownClipItem(static_cast<std::uint8_t>(c.clipTime))))
            << "clipTime " << c.clipTime;
    }
    EXPECT_STREQ("PREPAID - NJU MOBILE", SimTypeCaption(ShownSimType(8)));
    EXPECT_STREQ("ABONAMENT", SimTypeCaption(ShownSimType(9)));
    EXPECT_STREQ("Play", NetworkCaption(ShownNetwork(4)));
    EXPECT_STREQ("Automatycznie", NetworkCaption(ShownNetwork(7)));
}

TEST(SettingCaptions, SmsCentreOperatorsAndInputLevels) {
    EXPECT_STREQ("PLUS", SmsCentreOperator("601000310"));
    EXPECT_STREQ("PLAY\\VIRGIN M.", SmsCentreOperator("790998250"));
    // Only an exact centre number names an operator: 601000311, one digit away from PLUS's centre,
    // gives null.
    EXPECT_EQ(nullptr, SmsCentreOperator("601000311"));
    // Levels 0x05: input 1 its second button "aktywne '0'", input 2 its first
    // "aktywne '1'", input 3 its second "aktywne '1'", inputs 4-6 the first.
    const char *shown[6] = {"aktywne '0'", "aktywne '1'", "aktywne '1'",
                            "aktywne '0'", "aktywne '0'", "aktywne '0'"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_STREQ(shown[k], InputLevelCaption(k, 0x05)) << "input " << k + 1;
    }
}
