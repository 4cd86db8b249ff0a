// The exchange over the data call on virtual time: packets of eight data
// frames and their acknowledgement, data requests answered by eight data
// answers, the progress caption, the end of the call, and the answers that
// must be refused.
#include "GsmRig.h"
#include "link/ScriptedLinkUi.h"

#include "core/link/CableTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace zrk71 {
namespace {

using test::Rig;

// The terminal checks the access code against the I/O code in its
// parameters: every pattern keeps the one the rig's module sends.
ParameterImage Pattern(std::uint8_t seed) {
    ParameterImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 13 + seed);
    }
    std::memcpy(image.data() + img::kIoCode, "7305", 4);
    return image;
}

std::vector<std::string> PacketWrites(const Rig &rig) {
    std::vector<std::string> out;
    for (const auto &w : rig.log.writes) {
        if (w.bytes.size() == 304 || w.bytes.rfind("?DAT", 0) == 0) {
            out.push_back(w.bytes);
        }
    }
    return out;
}

TEST(GsmExchange, WriteSendsEightFramesAPacketAndEndsTheCall) {
    Rig rig;
    rig.image.fill(0);
    ASSERT_EQ(rig.Run(GsmMode::Write), 1);

    const auto packets = PacketWrites(rig);
    ASSERT_EQ(packets.size(), 32u);
    // Packet 0: blocks 0 to 7 back to back; packet 1 begins with block 8.
    const std::string zeros(32, '\0');
    EXPECT_EQ(packets[0].substr(0, 38), std::string("!DAT\x00", 5) + zeros + "\x06");
    EXPECT_EQ(packets[0].substr(38, 38), std::string("!DAT\x01", 5) + zeros + "\x05");
    EXPECT_EQ(packets[1].substr(0, 38), std::string("!DAT\x08", 5) + zeros + "\xFE");
    EXPECT_EQ(packets[31].substr(266, 38), std::string("!DAT\xFF", 5) + zeros + "\x07");
    EXPECT_EQ(rig.model.params(), rig.image);

    EXPECT_EQ(rig.ui.Boxes(), "++++++");
    EXPECT_EQ(rig.Texts(), std::vector<std::string>{"Operacja zakończona powodzeniem !!!"});
    // The end of the call: 500 ms, "+++", 500 ms read, 500 ms, "ATH".
    const auto &w = rig.log.writes;
    ASSERT_GE(w.size(), 2u);
    EXPECT_EQ(w[w.size() - 2].bytes, "+++");
    EXPECT_EQ(w.back().bytes, "ATH\r");
    EXPECT_EQ(w.back().tick - w[w.size() - 2].tick, 1000u);
    EXPECT_EQ(rig.ui.phases, (std::vector<GsmPhase>{GsmPhase::Opening, GsmPhase::Running,
                                                    GsmPhase::EndingCall, GsmPhase::Finished}));
    EXPECT_FALSE(rig.model.modem().InCall());
    EXPECT_EQ(rig.model.modem().log().escapes, 1);
}

TEST(GsmExchange, ProgressCaptionAfterEachPacket) {
    Rig rig;
    ASSERT_EQ(rig.Run(GsmMode::Read), 1);
    const auto &c = rig.ui.exchangeCaptions;
    ASSERT_EQ(c.size(), 33u); // 32 packets, then the plain caption
    EXPECT_EQ(c[0], "Wymiana danych 3%");
    EXPECT_EQ(c[15], "Wymiana danych 50%");
    EXPECT_EQ(c[31], "Wymiana danych 100%");
    EXPECT_EQ(c[32], "Wymiana danych");
}

TEST(GsmExchange, ReadAsksForTheFirstBlockOfEachPacket) {
    Rig rig;
    rig.model.params() = Pattern(0x5A);
    ASSERT_EQ(rig.Run(GsmMode::Read), 1);
    EXPECT_EQ(rig.image, Pattern(0x5A));
    const auto requests = PacketWrites(rig);
    ASSERT_EQ(requests.size(), 32u);
    EXPECT_EQ(requests[0], std::string("?DAT\x00\xE8", 6));
    EXPECT_EQ(requests[1], std::string("?DAT\x08\xE0", 6));
    EXPECT_EQ(requests[31], std::string("?DAT\xF8\xF0", 6));
}

TEST(GsmExchange, SendThenReceiveReturnsTheSameBytes) {
    Rig rig;
    rig.image = Pattern(0x42);
    ASSERT_EQ(rig.Run(GsmMode::Write), 1);
    rig.image.fill(0);
    ASSERT_EQ(rig.Run(GsmMode::Read), 1);
    EXPECT_EQ(rig.image, Pattern(0x42));
}

TEST(GsmExchange, ReadBackInTheSameCallFindsWhatTheTerminalKept) {
    Rig rig;
    rig.image = Pattern(0x42);
    rig.model.faults().corruptBlock = 77;
    GsmReadBack back;
    ASSERT_EQ(RunGsm(sim::SimPortFactory(rig.model, rig.clock, &rig.log), rig.clock, rig.ui,
                     GsmMode::Write, 1, 10, rig.ui.Inputs(), rig.image, &back),
              1);
    EXPECT_TRUE(back.received);
    EXPECT_EQ(back.image, rig.model.params());
    EXPECT_EQ(back.image[77 * 32], static_cast<std::uint8_t>(~rig.image[77 * 32]));
    // One call: one dial, 32 packets written, then 32 requests, then the hang-up.
    EXPECT_EQ(rig.TicksOf("ATD+48600100200\r").size(), 1u);
    const auto packets = PacketWrites(rig);
    ASSERT_EQ(packets.size(), 64u);
    EXPECT_EQ(packets[31].size(), 304u);
    EXPECT_EQ(packets[32].rfind("?DAT", 0), 0u);
    EXPECT_EQ(rig.TicksOf("ATH\r").size(), 1u);
}

struct Edge {
    const char *name;
    GsmMode mode;
    std::function<void(sim::GsmFaults &)> fault;
    int result;
    int packets; // packets the program sent
    int written; // a failed write: the packets the terminal acknowledged
};

// What a run that failed says: after a write that the terminal partly
// acknowledged, how much of the new configuration it now holds.
std::string FailureText(int written) {
    std::string text = "Operacja zakończona niepowodzeniem !!!";
    if (written > 0) {
        text += "\nTylko część danych została zapisana: urządzenie potwierdziło " +
                std::to_string(written) + " z 32 pakietów.";
    }
    return text;
}

const Edge kEdges[] = {
    {"AckInTwoReads", GsmMode::Write,
     [](sim::GsmFaults &f) {
         f.splitAnswerOf = "!DAT";
         f.splitAt = 2; // "AC", then "K"
         f.splitGapMs = 150;
     },
     1, 32, 32},
    {"AckFollowedByCrLf", GsmMode::Write, [](sim::GsmFaults &f) { f.ackAnswer = "ACK\r\n"; }, 0, 1,
     0},
    {"RefusedPacket", GsmMode::Write, [](sim::GsmFaults &f) { f.refusedPacket = 5; }, 0, 6, 5},
    {"SilentPacket", GsmMode::Write, [](sim::GsmFaults &f) { f.silentPacket = 7; }, 0, 8, 7},
    {"RefusedLastPacket", GsmMode::Write, [](sim::GsmFaults &f) { f.refusedPacket = 31; }, 0, 32,
     31},
    {"OneExtraLeadingByte", GsmMode::Read, [](sim::GsmFaults &f) { f.leadingBytes = 1; }, 0, 1, 0},
    {"BadFifthPiece", GsmMode::Read,
     [](sim::GsmFaults &f) {
         f.corruptPacket = 3;
         f.corruptPiece = 4;
     },
     0, 4, 0},
    {"SurplusBytesIgnored", GsmMode::Read, [](sim::GsmFaults &f) { f.surplusBytes = 37; }, 1, 32,
     0},
    {"SilentRequest", GsmMode::Read, [](sim::GsmFaults &f) { f.silentPacket = 0; }, 0, 1, 0},
};

void PrintTo(const Edge &e, std::ostream *os) { *os << e.name; }

class GsmExchangeEdge : public ::testing::TestWithParam<Edge> {};

TEST_P(GsmExchangeEdge, AcceptsOrRefusesAndEndsTheCall) {
    const Edge &e = GetParam();
    Rig rig;
    e.fault(rig.gsm());
    rig.model.params() = Pattern(1);
    rig.image = Pattern(2);

    EXPECT_EQ(rig.Run(e.mode), e.result);

    EXPECT_EQ(PacketWrites(rig).size(), static_cast<std::size_t>(e.packets));
    EXPECT_EQ(rig.ui.Boxes(), e.result == 1 ? "++++++" : "+++++-");
    EXPECT_EQ(rig.Texts(),
              std::vector<std::string>{e.result == 1 ? "Operacja zakończona powodzeniem !!!"
                                                     : FailureText(e.written)});
    const auto &w = rig.log.writes;
    EXPECT_EQ(w[w.size() - 2].bytes, "+++");
    EXPECT_EQ(w.back().bytes, "ATH\r");
    EXPECT_FALSE(rig.model.modem().InCall());
    if (e.result == 1 && e.mode == GsmMode::Read) {
        EXPECT_EQ(rig.image, Pattern(1));
    }
    if (e.result == 1 && e.mode == GsmMode::Write) {
        EXPECT_EQ(rig.model.params(), Pattern(2));
    }
    if (e.result == 0 && e.mode == GsmMode::Write) {
        // The packets acknowledged hold the new configuration, those never
        // sent the old one.
        const auto &held = rig.model.params();
        const auto split = static_cast<std::ptrdiff_t>(256 * e.written);
        const auto unsent = static_cast<std::ptrdiff_t>(256 * e.packets);
        EXPECT_TRUE(std::equal(held.begin(), held.begin() + split, Pattern(2).begin()));
        EXPECT_TRUE(std::equal(held.begin() + unsent, held.end(), Pattern(1).begin() + unsent));
    }
}

INSTANTIATE_TEST_SUITE_P(Gsm, GsmExchangeEdge, ::testing::ValuesIn(kEdges),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(GsmExchange, ReadThatFailsKeepsOnlyWhatArrivedBeforeTheBadPiece) {
    Rig rig;
    rig.gsm().corruptPacket = 3;
    rig.gsm().corruptPiece = 4;
    rig.model.params() = Pattern(1);
    rig.image = Pattern(2);
    ASSERT_EQ(rig.Run(GsmMode::Read), 0);
    // Packets 0-2 and the first four blocks of packet 3 landed; the rest did not.
    const std::size_t landed = 3 * 256 + 4 * 32;
    EXPECT_TRUE(std::equal(rig.image.begin(), rig.image.begin() + landed, Pattern(1).begin()));
    EXPECT_TRUE(
        std::equal(rig.image.begin() + landed, rig.image.end(), Pattern(2).begin() + landed));
}

TEST(GsmExchange, SilentPacketGivesUpAfterFiftyPolls) {
    Rig rig;
    rig.gsm().silentPacket = 0;
    ASSERT_EQ(rig.Run(GsmMode::Write), 0);
    const std::uint32_t sent = rig.log.writes[rig.log.writes.size() - 3].tick;
    EXPECT_EQ(rig.TickOf("+++") - sent, 50u * 100u + 500u);
}

// Cancel pressed while packet n is on its way: n packets were acknowledged,
// and the failure says so when there are any.
TEST(GsmExchange, CancelConfirmedDuringTheExchangeEndsTheCall) {
    for (const int acknowledged : {10, 0, 31}) {
        SCOPED_TRACE(acknowledged);
        Rig rig;
        bool pressed = false;
        rig.ui.onPump = [&] {
            if (!pressed && rig.ui.exchangeCaptions.size() == std::size_t(acknowledged) &&
                PacketWrites(rig).size() == std::size_t(acknowledged) + 1) {
                pressed = true;
                rig.ui.PressCancel();
            }
        };
        EXPECT_EQ(rig.Run(GsmMode::Write), 0);
        EXPECT_EQ(rig.ui.cancelQuestions, 1);
        EXPECT_EQ(PacketWrites(rig).size(), std::size_t(acknowledged) + 1);
        EXPECT_EQ(rig.Texts(), std::vector<std::string>{FailureText(acknowledged)});
        EXPECT_EQ(rig.log.writes.back().bytes, "ATH\r");
        EXPECT_FALSE(rig.model.modem().InCall());
    }
}

// The programmer answers on the cable again once the call has ended: the
// simulator on one line serves both.
TEST(GsmExchange, CableWorksAgainAfterTheCall) {
    Rig rig;
    rig.image = Pattern(9);
    ASSERT_EQ(rig.Run(GsmMode::Write), 1);
    test::ScriptedLinkUi cable;
    ParameterImage back{};
    ASSERT_EQ(ReceiveByCable(sim::SimPortFactory(rig.model, rig.clock), 1, back, cable), 1);
    EXPECT_TRUE(cable.asked.empty());
    EXPECT_EQ(back, Pattern(9));
}

} // namespace
} // namespace zrk71
