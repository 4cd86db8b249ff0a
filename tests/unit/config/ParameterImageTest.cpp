/*
 * Tests the byte layout of the 8192-byte parameter image and its conversion to and from
 * TerminalConfig. DefaultImage gives a fixed starting image. PackImage writes a configuration into
 * an image and adds the device type and version, while UnpackImage reads an image back into a
 * configuration. RichConfig sets fields in every area, so the offset checks and the pack, unpack,
 * pack round trip cover them all. ImagesDiffer compares two images while skipping only the
 * identity bytes.
 */
#include "core/config/ParameterImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace zrk71;

namespace {

// Copies n raw bytes starting at offset at, so fixed-width fields compare exactly, embedded NULs
// included.
std::string Bytes(const ParameterImage &image, std::size_t at, std::size_t n) {
    return std::string(reinterpret_cast<const char *>(image.data() + at), n);
}

// A configuration that touches every field the image carries.
TerminalConfig RichConfig() {
    // Slots 0 and 127 are the first and last of the 128 slots in the 0x1000-byte phone area. The
    // slot-127 name uses 20 characters and SMS text 15 uses 40, so those fields are filled
    // completely.
    TerminalConfig c = DefaultConfig();
    c.SetPhoneNumber(0, "601234567");
    c.SetUserName(0, "Komendant \xA3\xF3\x64\xBF"); // "Łódż" in Windows-1250
    c.SetVip(0, 1);
    c.SetPhoneNumber(127, "799000111");
    c.SetUserName(127, "12345678901234567890");
    c.SetSmsText(0, "Pozar w remizie");
    c.SetSmsText(15, "0123456789012345678901234567890123456789");
    c.events[0].entries[0] = {0, 0x1F};
    c.events[0].entries[63] = {127, 0x2F};
    c.events[23].entries[5] = {3, 0x8F};
    c.events[11].outputs[2] = 1;
    c.events[12].outputs[0] = 1;
    c.events[23].outputs[3] = 1;
    c.SetPin("1234");
    c.SetIoCode("9876");
    c.SetSmsCentre("790998250");
    c.simType = 8;
    c.clipTime = 35;
    c.outputModes = 0x5A;
    c.outputTimes[3] = 255;
    // A negative minimum checks that the temperature is stored as a signed byte, which gives 0xEC.
    c.tempMin = -20;
    c.tempMax = 85;
    c.hysteresis = 0x3C;
    c.alarmFlags = 0xA5;
    c.alarmNumbers[0] = 0;
    c.alarmNumbers[15] = 127;
    c.inputLevels = 0x21;
    c.inputTimes[0] = 300;
    // 65535 is the largest 16-bit value and shows that both bytes of an input time are stored.
    c.inputTimes[5] = 65535;
    c.preferredNetwork = 4;
    return c;
}

} // namespace

TEST(ParameterImage, DefaultImageHasTheDocumentedLayout) {
    const ParameterImage image = DefaultImage();
    // The first 0x1000 bytes (128 slots of 32) are zero, and the event area from 0x1000 to 0x1C00
    // is 0xFF.
    for (std::size_t i = 0; i < 0x1000; ++i) {
        ASSERT_EQ(0x00, image[i]) << i;
    }
    for (std::size_t i = 0x1000; i < 0x1C00; ++i) {
        ASSERT_EQ(0xFF, image[i]) << i;
    }
    EXPECT_EQ("????", Bytes(image, 0x1C30, 4));
    EXPECT_EQ("7305", Bytes(image, 0x1C35, 4));
    EXPECT_EQ("602951111", Bytes(image, 0x1C70, 9));
    EXPECT_EQ(10, image[0x1C3A]);
    EXPECT_EQ(0x00, image[0x1C3B]);
    EXPECT_EQ(0x00, image[0x1C3C]);
    EXPECT_EQ(0x3C, image[0x1C3D]);
    EXPECT_EQ(0x15, image[0x1C3E]);
    EXPECT_EQ(0x00, image[0x1C7A]);
    EXPECT_EQ(std::string("\x01\x01\x01\x01", 4), Bytes(image, 0x1C7B, 4));
    EXPECT_EQ(0x01, image[0x1C7F]);
    EXPECT_EQ(std::string(16, '\xFF'), Bytes(image, 0x1D30, 16));
    // No device type or version until the image is packed.
    EXPECT_EQ(std::string(16, '\0'), Bytes(image, 0x1CB0, 16));
    // Every other byte of the settings area is zero.
    std::size_t nonZero = 0;
    // Counts non-zero bytes outside the named ranges from 0x1C00 to 0x2000, so a stray default
    // value anywhere in the settings area fails the test.
    for (std::size_t i = 0x1C00; i < 0x2000; ++i) {
        const bool named = (i >= 0x1C30 && i < 0x1C34) || (i >= 0x1C35 && i < 0x1C39) ||
                           i == 0x1C3A || i == 0x1C3D || i == 0x1C3E ||
                           (i >= 0x1C70 && i < 0x1C79) || (i >= 0x1C7B && i <= 0x1C7F) ||
                           (i >= 0x1D30 && i < 0x1D40);
        if (!named && image[i] != 0) {
            ++nonZero;
        }
    }
    EXPECT_EQ(0u, nonZero);
}

TEST(ParameterImage, PackedNewConfigurationCarriesIdentityAndMarker) {
    TerminalConfig config = DefaultConfig();
    ParameterImage image{};
    PackImage(config, image);
    // The type and version are separated by a NUL at 0x1CBA, and packing a default configuration
    // leaves the event area at 0xFF.
    EXPECT_EQ("ZRK-71/01 ", Bytes(image, 0x1CB0, 10));
    EXPECT_EQ(0x00, image[0x1CBA]);
    EXPECT_EQ("V2.04", Bytes(image, 0x1CBB, 5));
    EXPECT_EQ(0x01, image[0x1C7F]);
    for (std::size_t i = 0x1000; i < 0x1C00; ++i) {
        ASSERT_EQ(0xFF, image[i]) << i;
    }
}

TEST(ParameterImage, PacksEveryFieldAtItsOffset) {
    TerminalConfig c = RichConfig();
    ParameterImage image{};
    PackImage(c, image);
    // In slot 0, the 9-digit number is followed by one NUL and then the name, padded with NULs. In
    // slot 127, the 20-character name fills bytes 10 to 29 and leaves the last two bytes zero.
    EXPECT_EQ(std::string("601234567\0Komendant \xA3\xF3\x64\xBF\0\0\0\0\0\0\0", 30),
              Bytes(image, 0, 30));
    EXPECT_EQ(std::string("799000111\0"
                          "12345678901234567890\0\0",
                          32),
              Bytes(image, 32 * 127, 32));
    // Entries are stored service first, then the slot.
    EXPECT_EQ(std::string("\x1F\x00", 2), Bytes(image, 0x1000, 2));
    // Entries take 2 bytes each and each event takes 128 bytes: entry 63 sits at 0x1000+126, and
    // event 23 entry 5 sits at 0x1000+128*23+10.
    EXPECT_EQ(std::string("\x2F\x7F", 2), Bytes(image, 0x1000 + 126, 2));
    EXPECT_EQ(std::string("\x8F\x03", 2), Bytes(image, 0x1000 + 128 * 23 + 10, 2));
    EXPECT_EQ("Pozar w remizie", Bytes(image, 0x1C00, 15));
    EXPECT_EQ("0123456789012345678901234567890123456789", Bytes(image, 0x1C00 + 64 * 15, 40));
    EXPECT_EQ(std::string("1234\0"
                          "9876\0",
                          10),
              Bytes(image, 0x1C30, 10));
    EXPECT_EQ(35, image[0x1C3A]);
    EXPECT_EQ(8, image[0x1C3B]);
    EXPECT_EQ(0xEC, image[0x1C3C]); // -20
    EXPECT_EQ(85, image[0x1C3D]);
    EXPECT_EQ(0x3C, image[0x1C3E]);
    EXPECT_EQ(0xA5, image[0x1C3F]);
    EXPECT_EQ("790998250", Bytes(image, 0x1C70, 9));
    EXPECT_EQ(0x5A, image[0x1C7A]);
    // outputTimes[3] is the fourth byte from 0x1C7B, so 255 lands at 0x1C7E.
    EXPECT_EQ(std::string("\x01\x01\x01\xFF", 4), Bytes(image, 0x1C7B, 4));
    // VIP flags are one bit per slot from 0x1CF0: slot 0 gives 0x01, and slot 5 in the next test
    // would give 0x20.
    EXPECT_EQ(0x01, image[0x1CF0]);
    // Alarm numbers 0 and 15 sit at 0x1D30 and 0x1D3F, one byte each.
    EXPECT_EQ(0x00, image[0x1D30]);
    EXPECT_EQ(0x7F, image[0x1D3F]);
    EXPECT_EQ(0x21, image[0x1D70]);
    // Input times are stored high byte first: 300 becomes 0x01 0x2C, and inputTimes[5] sits at
    // 0x1D71+2*5 = 0x1D7B.
    EXPECT_EQ(std::string("\x01\x2C", 2), Bytes(image, 0x1D71, 2));
    EXPECT_EQ(std::string("\xFF\xFF", 2), Bytes(image, 0x1D7B, 2));
    EXPECT_EQ(4, image[0x1D7F]);
    // Output flags are one byte per event, with bit n for output n. Events 0 to 11 start at 0x1DA9
    // and events 12 to 23 at 0x1DE9, so event 23 output 3 gives 0x08 at 0x1DE9+11.
    EXPECT_EQ(0x04, image[0x1DA9 + 11]);
    EXPECT_EQ(0x01, image[0x1DE9]);
    EXPECT_EQ(0x08, image[0x1DE9 + 11]);
}

TEST(ParameterImage, PackClearsVipOfFreeSlotAndIgnoresOutputFlagsOtherThanOne) {
    TerminalConfig c = DefaultConfig();
    c.SetVip(5, 1);
    c.events[3].outputs[1] = 2;
    ParameterImage image{};
    PackImage(c, image);
    // Slot 5 has no phone number, so PackImage clears its VIP flag in the image and in the
    // configuration it was given. An output value of 2 leaves the flag byte at zero.
    EXPECT_EQ(0, image[0x1CF0] & 0x20);
    EXPECT_EQ(0, c.Vip(5));
    EXPECT_EQ(0x00, image[0x1DA9 + 3]);
}

TEST(ParameterImage, UnpackAlwaysSetsMarkerAndTerminatesFullFields) {
    TerminalConfig c = RichConfig();
    ParameterImage image{};
    PackImage(c, image);
    // The marker byte is cleared, and a 9-digit number fills its field with a '7' in the gap byte
    // after it.
    image[0x1C7F] = 0x00;
    std::memcpy(image.data() + 32 * 2, "123456789", 9);
    image[32 * 2 + 9] = '7'; // the gap byte is not part of the number
    TerminalConfig back;
    UnpackImage(image, back);
    EXPECT_EQ(1, back.validMarker);
    EXPECT_STREQ("123456789", back.PhoneNumber(2));
    // Big-endian input times and the signed temperature read back to the values RichConfig set.
    EXPECT_EQ(300, back.inputTimes[0]);
    EXPECT_EQ(65535, back.inputTimes[5]);
    EXPECT_EQ(-20, back.tempMin);
}

TEST(ParameterImage, PackUnpackPackGivesTheSameBytes) {
    TerminalConfig c = RichConfig();
    ParameterImage first{};
    PackImage(c, first);
    TerminalConfig back;
    UnpackImage(first, back);
    ParameterImage second{};
    PackImage(back, second);
    // The round trip must keep every byte, which shows that unpacking loses none of the fields
    // RichConfig set.
    EXPECT_EQ(first, second);
}

TEST(ParameterImage, ChangeComparisonIgnoresOnlyTheIdentityBytes) {
    ParameterImage a = DefaultImage();
    ParameterImage b = a;
    // The 16 bytes from 0x1CB0 to 0x1CBF are skipped, while 0x1CAF and 0x1CC0 just outside them
    // are still compared.
    std::memcpy(b.data() + 0x1CB0, "ZRK-71/02 \0V9.99", 16);
    EXPECT_FALSE(ImagesDiffer(a, b));
    b[0x1CAF] = 1;
    EXPECT_TRUE(ImagesDiffer(a, b));
    b = a;
    b[0x1CC0] = 1;
    EXPECT_TRUE(ImagesDiffer(a, b));
}
