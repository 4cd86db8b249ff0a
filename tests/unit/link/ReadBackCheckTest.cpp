/*
 * Tests the read-back comparison of a parameter image, taken in 32-byte blocks.
 * FirstDifferingBlock gives the lowest block whose bytes differ, or nullopt when all of them
 * match. BlockContents names what a block holds, and ReadBackMessage builds the message from
 * either result.
 */
#include "core/link/ReadBackCheck.h"

#include <gtest/gtest.h>

using namespace zrk71;

TEST(ReadBackCheck, FirstDifferingBlockIsTheFirstOfSeveral) {
    const ParameterImage sent = DefaultImage();
    ParameterImage received = sent;
    EXPECT_EQ(std::nullopt, FirstDifferingBlock(sent, received));
    // Dividing the byte index by 32 gives the block: 8191 is in 255, 0x1000 and 0x101F (4096 and
    // 4127) are in 128, and 31 is in 0. The lowest differing block is reported however many
    // differ.
    received[8191] ^= 0x01; // block 255, the image's last byte, alone
    EXPECT_EQ(255, FirstDifferingBlock(sent, received));
    received[0x1000] ^= 0x80; // block 128
    received[0x101F] ^= 0x80; // block 128 again
    EXPECT_EQ(128, FirstDifferingBlock(sent, received));
    received[31] = 0x33; // block 0, its last byte
    EXPECT_EQ(0, FirstDifferingBlock(sent, received));
}

TEST(ReadBackCheck, BlocksAreNamedByWhatTheyHold) {
    struct Case {
        int block;
        const char *contents;
    };
    // Blocks 128 to 223 go four to an event, 16 entries each. Block 177 is 49 past 128, so it
    // falls in event 49 / 4 + 1 = 13, entries 17-32.
    for (const Case &c : {
             Case{0, "pozycja 1 książki telefonicznej"},
             Case{127, "pozycja 128 książki telefonicznej"},
             Case{128, "zdarzenie 1.  Pager pożarowy (Bank 3), wpisy 1-16"},
             Case{131, "zdarzenie 1.  Pager pożarowy (Bank 3), wpisy 49-64"},
             Case{177, "zdarzenie 13. Syrena pożarowa, wpisy 17-32"},
             Case{223, "zdarzenie 24. Wejście zewnętrzne 6, wpisy 49-64"},
             Case{224, "treść SMS 1"},
             Case{225, "koniec treści SMS 1, PIN, kod dostępu, dł. dzwonienia, karta SIM i alarmy"},
             Case{227, "koniec treści SMS 2, centrum SMS i wyjścia"},
             Case{229, "koniec treści SMS 3, typ i wersja urządzenia"},
             Case{239, "koniec treści SMS 8, wyjścia zdarzeń 13-24"},
             Case{254, "treść SMS 16"},
             Case{255, "koniec treści SMS 16"},
         }) {
        EXPECT_EQ(c.contents, BlockContents(c.block)) << "block " << c.block;
    }
}

TEST(ReadBackCheck, MessageNamesTheBlockOrSaysTheyMatch) {
    EXPECT_EQ("Odczyt kontrolny: terminal ma dokładnie wysłaną konfigurację.",
              ReadBackMessage(std::nullopt));
    // Block numbers start at 0, while the positions named in the text start at 1.
    EXPECT_EQ("Odczyt kontrolny: konfiguracja w terminalu różni się od wysłanej. Pierwszy różny "
              "blok: 5 (pozycja 6 książki telefonicznej).",
              ReadBackMessage(5));
}
