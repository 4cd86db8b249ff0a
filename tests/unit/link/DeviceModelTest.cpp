// The device model's line timing and echo: what the cable transfers rely on.
#include "sim/DeviceModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace zrk71::sim {
namespace {

// Takes up to 512 bytes that the model has ready by time us (microseconds) and shrinks the vector
// to the count Take reports.
std::vector<std::uint8_t> TakeAt(DeviceModel &m, std::uint64_t us) {
    std::vector<std::uint8_t> out(512);
    out.resize(m.Take(out.data(), out.size(), us));
    return out;
}

TEST(DeviceModel, AnswerArrivesAtLineRateBehindTheEcho) {
    DeviceModel m;
    const std::uint8_t identify[] = {0xFC, 0x01, 0x00, 0x03};
    m.Receive(identify, 4, 0);
    // 19200 baud 8N1: 521 us a byte. 4 echoed bytes and 37 answer bytes with
    // 1 ms for the terminal need about 23 ms.
    const auto early = TakeAt(m, 10'000);
    // At 10 ms roughly 10000 / 521 ≈ 19 bytes can have crossed, so the check only requires more
    // than the echo and fewer than all 41.
    ASSERT_GE(early.size(), 4u);
    EXPECT_LT(early.size(), 41u);
    EXPECT_EQ(std::vector<std::uint8_t>(early.begin(), early.begin() + 4),
              (std::vector<std::uint8_t>{0xFC, 0x01, 0x00, 0x03}));
    EXPECT_EQ(early[4], 0x10);
    const auto rest = TakeAt(m, 30'000);
    EXPECT_EQ(early.size() + rest.size(), 41u);
    // Once all 41 bytes are taken, nothing is left pending.
    EXPECT_EQ(m.NextReadyUs(), UINT64_MAX);
}

TEST(DeviceModel, UpdateBlockStatusComesAfterAbout71Ms) {
    DeviceModel m;
    // The length byte 0x82 is 130: the address bytes 01 00 and then 128 data bytes. The byte
    // appended below makes all 134 bytes sum to zero modulo 256.
    std::vector<std::uint8_t> frame{0xFC, 0xFE, 0x82, 0x01, 0x00};
    frame.resize(5 + 128, 0xAB);
    unsigned sum = 0;
    for (auto b : frame) {
        sum += b;
    }
    frame.push_back(static_cast<std::uint8_t>(-sum));
    ASSERT_EQ(frame.size(), 134u);
    m.Receive(frame.data(), frame.size(), 0);
    EXPECT_EQ(TakeAt(m, 70'000).size(), 133u);
    const auto rest = TakeAt(m, 150'000);
    EXPECT_EQ(rest, (std::vector<std::uint8_t>{frame.back(), 0x10}));
    // The data lands at 0x100, the address the frame carried, while the byte just before keeps
    // 0xFF.
    EXPECT_EQ(m.firmware()[0x100], 0xAB);
    EXPECT_EQ(m.firmware()[0xFF], 0xFF);
}

TEST(DeviceModel, FaultsShapeWhatComesBack) {
    const std::uint8_t request0[] = {0x3F, 0x44, 0x41, 0x54, 0x00, 0xE8};
    struct Case {
        const char *what;
        Faults faults;
        std::size_t bytes;
    };
    Faults absent;
    absent.programmerAbsent = true;
    Faults noTerminal;
    noTerminal.terminalAbsent = true;
    Faults silent;
    silent.silentFromBlock = 0;
    Faults quietTerminal;
    quietTerminal.terminalSilentFromBlock = 0;
    Faults quietLater;
    quietLater.terminalSilentFromBlock = 1;
    Faults garbage;
    garbage.garbageBytes = 3;
    Faults boot;
    boot.bootMode = true;
    // A healthy answer is the 6-byte echo of request0 plus a 37-byte answer. Three noise bytes
    // give 6 + 40, and a terminal that is quiet only from block 1 still answers block 0.
    const Case cases[] = {
        {"healthy", Faults{}, 6 + 37},
        {"no programmer", absent, 0},
        {"no terminal", noTerminal, 6},
        {"silent link", silent, 0},
        {"noise ahead", garbage, 6 + 40},
        {"boot loader", boot, 6},
        {"terminal quiet from this block", quietTerminal, 6},
        {"terminal quiet from the next block", quietLater, 6 + 37},
    };
    for (const Case &c : cases) {
        // A fresh model per case keeps faults and pending bytes from carrying over into the next
        // case.
        DeviceModel m(c.faults);
        m.Receive(request0, sizeof request0, 0);
        EXPECT_EQ(TakeAt(m, 100'000).size(), c.bytes) << c.what;
    }
}

} // namespace
} // namespace zrk71::sim
