// Frames and parsers of the terminal's link protocol, with the wire bytes
// written out.
#include "core/link/Class_protocol_zrk71.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace zrk71 {
namespace {

using Bytes = std::vector<std::uint8_t>;

// BuildCommand writes the frame into a 256-byte buffer and returns its length, and only that many
// bytes are kept.
Bytes Frame(std::uint8_t code, Bytes payload) {
    std::array<std::uint8_t, 256> out{};
    const std::size_t n = BuildCommand(code, payload.data(), payload.size(), out.data());
    return Bytes(out.begin(), out.begin() + static_cast<long>(n));
}

TEST(Protocol, CommandFramesCarryTheirCheckByte) {
    const std::uint8_t fc0400[] = {0xFC, 0x04, 0x00};
    const std::uint8_t fc0100[] = {0xFC, 0x01, 0x00};
    const std::uint8_t fcff[] = {0xFC, 0xFF, 0x02, 0x80, 0x20};
    // The check byte brings the frame's sum to zero modulo 256: FC + 01 + 00 = 0xFD, and 0xFD +
    // 0x03 = 0x100. Sum8 gives the plain sum, 0x9D for the last frame, whose check is therefore
    // 0x100 - 0x9D = 0x63.
    EXPECT_EQ(CheckByte(fc0400, 3), 0x00);
    EXPECT_EQ(CheckByte(fc0100, 3), 0x03);
    EXPECT_EQ(CheckByte(fcff, 5), 0x63);
    EXPECT_EQ(Sum8(fcff, 5), 0x9D);

    // A frame is FC, the code, the payload length, the payload and the check. Frame(0xF0, {0x01})
    // sums to 0x1EE, so its check is 0x12.
    EXPECT_EQ(Frame(0x01, {}), (Bytes{0xFC, 0x01, 0x00, 0x03}));
    EXPECT_EQ(Frame(0x04, {}), (Bytes{0xFC, 0x04, 0x00, 0x00}));
    EXPECT_EQ(Frame(0xF0, {0x01}), (Bytes{0xFC, 0xF0, 0x01, 0x01, 0x12}));
    EXPECT_EQ(Frame(0xFD, {0x55, 0xAA, 0x55, 0xAA}),
              (Bytes{0xFC, 0xFD, 0x04, 0x55, 0xAA, 0x55, 0xAA, 0x05}));
    EXPECT_EQ(Frame(0xFF, {0x80, 0x20}), (Bytes{0xFC, 0xFF, 0x02, 0x80, 0x20, 0x63}));
}

TEST(Protocol, DataRequestAndDataFrame) {
    std::array<std::uint8_t, 64> out{};
    // 3F + 44 + 41 + 54 is 0x118, so the block-0 request checks with 0xE8.
    ASSERT_EQ(BuildDataRequest(0, out.data()), 6u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 6), (Bytes{0x3F, 0x44, 0x41, 0x54, 0x00, 0xE8}));

    // Block 255 carries image bytes 8160 to 8191; here they are 1..32.
    std::array<std::uint8_t, 8192> image{};
    for (int i = 0; i < 32; ++i) {
        image[8160 + i] = static_cast<std::uint8_t>(i + 1);
    }
    // The builder reads 32 bytes from the pointer it is given and puts only the block number into
    // the header: 5 header bytes, 32 data bytes and 1 check make 38.
    ASSERT_EQ(BuildDataFrame(image.data() + 8160, 255, out.data()), 38u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 5), (Bytes{0x21, 0x44, 0x41, 0x54, 0xFF}));
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(out[5 + i], i + 1);
    }
    // 0x21+0x44+0x41+0x54+0xFF = 0x1F9; 1+..+32 = 528 = 0x210; sum 0x409 -> 0x09.
    EXPECT_EQ(out[37], 0xF7);
}

// The identify answer after its echo: FC 01 00 03, status, FC 11 20, record, check.
Bytes IdentifyStream(std::uint8_t status) {
    Bytes rx{0xFC, 0x01, 0x00, 0x03, status, 0xFC, 0x11, 0x20};
    const char record[] = "ZRK-71/02       V2.04           ";
    for (int i = 0; i < 32; ++i) {
        rx.push_back(static_cast<std::uint8_t>(record[i]));
    }
    unsigned sum = 0;
    // The check covers the answer frame from index 5, leaving out the echo and the status byte.
    // The stream is 4 + 1 + 3 + 32 + 1 = 41 bytes.
    for (std::size_t i = 5; i < rx.size(); ++i) {
        sum += rx[i];
    }
    rx.push_back(static_cast<std::uint8_t>(-sum));
    return rx;
}

TEST(Protocol, ParseIdentifyCopiesTheRecordOnlyWhenValid) {
    Bytes rx = IdentifyStream(0x10);
    ASSERT_EQ(rx.size(), 41u);
    // On success the 32-byte record is moved to the start of the buffer.
    ASSERT_EQ(ParseIdentify(rx.data(), rx.size()), 32u);
    EXPECT_EQ(std::string(rx.begin(), rx.begin() + 10), "ZRK-71/02 ");
    EXPECT_EQ(std::string(rx.begin() + 16, rx.begin() + 21), "V2.04");

    struct Case {
        const char *what;
        Bytes rx;
        std::size_t received;
    };
    Bytes badCheck = IdentifyStream(0x10);
    badCheck[40] ^= 1;
    Bytes wrongCode = IdentifyStream(0x10);
    wrongCode[6] = 0x14;
    // The code rises by 3, so the check drops by 3 and only the code is wrong.
    wrongCode[40] = static_cast<std::uint8_t>(wrongCode[40] - 3);
    const Case cases[] = {
        {"status 0x22 with a correct frame", IdentifyStream(0x22), 41},
        {"bad check byte", badCheck, 41},
        {"answer code of another command", wrongCode, 41},
        {"last byte missing though the buffer still holds it", IdentifyStream(0x10), 40},
        {"only the echo", IdentifyStream(0x10), 4},
    };
    // A refused answer leaves the buffer as it was. The 40-byte case shows that the parser goes by
    // the count received, not by what the buffer holds.
    for (const Case &c : cases) {
        Bytes copy = c.rx;
        EXPECT_EQ(ParseIdentify(copy.data(), c.received), 0u) << c.what;
        EXPECT_EQ(copy, c.rx) << c.what << ": buffer changed";
    }
}

TEST(Protocol, ParseBootQuery) {
    // The echo FC 04 00 00 and the status come first, then FC 14 04 with four characters and a
    // check that makes the frame sum to zero. On success the four characters are moved to the
    // start.
    Bytes rx{0xFC, 0x04, 0x00, 0x00, 0x10, 0xFC, 0x14, 0x04, 'B', '1', '.', '3'};
    unsigned sum = 0xFC + 0x14 + 0x04 + 'B' + '1' + '.' + '3';
    rx.push_back(static_cast<std::uint8_t>(-sum));
    Bytes good = rx;
    ASSERT_EQ(ParseBootQuery(good.data(), good.size()), 4u);
    EXPECT_EQ(std::string(good.begin(), good.begin() + 4), "B1.3");
    Bytes bad = rx;
    bad[12] ^= 0x40;
    EXPECT_EQ(ParseBootQuery(bad.data(), bad.size()), 0u);
}

// The echo of the request for block requested comes first. Then follow a 4-byte header ending in
// answered, the 32 bytes 0xA0..0xBF and a check, making 6 + 37 = 43 bytes.
Bytes DataStream(std::uint8_t requested, std::uint8_t answered) {
    Bytes rx{0x3F, 0x44, 0x41, 0x54, requested, 0};
    rx[5] = static_cast<std::uint8_t>(-(0x3F + 0x44 + 0x41 + 0x54 + requested));
    Bytes answer{0x44, 0x41, 0x54, answered};
    for (int i = 0; i < 32; ++i) {
        answer.push_back(static_cast<std::uint8_t>(0xA0 + i));
    }
    unsigned sum = 0;
    for (auto b : answer) {
        sum += b;
    }
    answer.push_back(static_cast<std::uint8_t>(-sum));
    rx.insert(rx.end(), answer.begin(), answer.end());
    return rx;
}

TEST(Protocol, ParseDataAnswer) {
    // A block number other than the one requested is not compared.
    Bytes rx = DataStream(7, 9);
    ASSERT_EQ(rx.size(), 43u);
    // CheckDataAnswer is given the answer just past its 6-byte echo.
    EXPECT_TRUE(CheckDataAnswer(rx.data() + 6));
    ASSERT_EQ(ParseDataAnswer(rx.data(), rx.size()), 32u);
    EXPECT_EQ(rx[0], 0xA0);
    EXPECT_EQ(rx[31], 0xBF);

    Bytes cut = DataStream(7, 7);
    // One byte short of the 43 is refused.
    EXPECT_EQ(ParseDataAnswer(cut.data(), 42), 0u);
    Bytes notDat = DataStream(7, 7);
    notDat[6] = 'X';
    // The check is moved by 'D' - 'X' so that the sum stays right and only the header byte fails.
    notDat[42] = static_cast<std::uint8_t>(notDat[42] + 'D' - 'X');
    EXPECT_FALSE(CheckDataAnswer(notDat.data() + 6));
    EXPECT_EQ(ParseDataAnswer(notDat.data(), 43), 0u);
}

} // namespace
} // namespace zrk71
