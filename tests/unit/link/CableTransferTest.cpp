// Parameter write and read through the cable programmer against the device
// model on virtual time: a table of faults, each with the message shown, what
// happens to the caller's image, and the port closed on every exit path.
#include "ScriptedLinkUi.h"

#include "core/config/ParameterImage.h"
#include "core/link/CableTransfer.h"
#include "sim/DeviceModel.h"
#include "sim/SimSerialPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zrk71 {
namespace {

using sim::DeviceModel;
using sim::Faults;
using test::ScriptedLinkUi;

// Chooses which call a case makes: SendByCable writes the image to the device model,
// ReceiveByCable reads it into the caller's image.
enum class Dir { Send, Receive };

// One row of the fault table; result is the expected return (1 for a finished transfer, 0 for a
// failed one) and asked lists, in order, the messages the UI must have been asked to show.
struct Case {
    const char *name;
    Dir dir;
    std::function<void(Faults &)> fault;
    int result;
    std::vector<int> asked;
    int portNumber = 1;
    int cancelBeforeBlock = -1; // cancel pressed while block N is on its way
    std::vector<Answer> answers = {};
    bool opensProgress = true;
};

// Fills a whole image with byte i = i*7 + seed, cut to 8 bits. For seed 0x11, byte 1 is 0x18. The
// two seeds used below give different images, so any change to the caller's image is visible.
ParameterImage Pattern(std::uint8_t seed) {
    ParameterImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 7 + seed);
    }
    return image;
}

// Sets what the device model reports as its type and firmware version during identify.
void Type(Faults &f, const char *type, const char *version) {
    f.deviceType = type;
    f.version = version;
}

// Fields in order are name, direction, fault, result, messages, port, cancel block, answers and
// whether the progress window opens; rows that stop at result or messages take the defaults: port
// 1, no cancel, no answers, progress opened.
const Case kCases[] = {
    {"NoPort", Dir::Send, nullptr, 0, {msg::kPortUnavailable}, 2, -1, {}, false},
    {"NoPortReceive", Dir::Receive, nullptr, 0, {msg::kPortUnavailable}, 2, -1, {}, false},
    {"NoAnswer",
     Dir::Send,
     [](Faults &f) { f.programmerAbsent = true; },
     0,
     {msg::kNoCommunication},
     1,
     -1,
     {},
     false},
    {"OnlyTheEcho",
     Dir::Receive,
     [](Faults &f) { f.terminalAbsent = true; },
     0,
     {msg::kNoCommunication},
     1,
     -1,
     {},
     false},
    {"BootLoaderMode",
     Dir::Send,
     [](Faults &f) { f.bootMode = true; },
     0,
     {msg::kDeviceUnsupported},
     1,
     -1,
     {},
     false},
    {"BootLoaderModeReceive",
     Dir::Receive,
     [](Faults &f) { f.bootMode = true; },
     0,
     {msg::kDeviceUnsupported},
     1,
     -1,
     {},
     false},
    {"Type01WithV2",
     Dir::Send,
     [](Faults &f) { Type(f, "ZRK-71/01 ", "V2.05"); },
     0,
     {msg::kDeviceUnsupported},
     1,
     -1,
     {},
     false},
    {"Type02WithV1",
     Dir::Receive,
     [](Faults &f) { Type(f, "ZRK-71/02 ", "V1.09"); },
     0,
     {msg::kDeviceUnsupported},
     1,
     -1,
     {},
     false},
    {"UnknownType",
     Dir::Send,
     [](Faults &f) { Type(f, "ZRK-72/01 ", "V3.00"); },
     0,
     {msg::kDeviceUnsupported},
     1,
     -1,
     {},
     false},
    {"IdentifyWithBadCheck",
     Dir::Send,
     [](Faults &f) { f.garbageBytes = 1; },
     0,
     {msg::kDeviceUnsupported},
     1,
     -1,
     {},
     false},
    {"Type01WithV4", Dir::Send, [](Faults &f) { Type(f, "ZRK-71/01 ", "V4.00"); }, 1, {}},
    {"Type02BelowVipSend",
     Dir::Send,
     [](Faults &f) { Type(f, "ZRK-71/02 ", "V2.03"); },
     1,
     {msg::kVipNeedsFirmware}},
    {"Type02BelowVipReceive",
     Dir::Receive,
     [](Faults &f) { Type(f, "ZRK-71/02 ", "V2.03"); },
     1,
     {}},
    {"MissingAck", Dir::Send, [](Faults &f) { f.nakAtBlock = 17; }, 0, {msg::kTransmissionError}},
    {"BadCheckAtBlock100",
     Dir::Receive,
     [](Faults &f) { f.badCheckAtBlock = 100; },
     0,
     {msg::kTransmissionError}},
    {"SilentFromBlock0Send",
     Dir::Send,
     [](Faults &f) { f.silentFromBlock = 0; },
     0,
     {msg::kTransferBroken}},
    {"SilentFromBlock200Send",
     Dir::Send,
     [](Faults &f) { f.silentFromBlock = 200; },
     0,
     {msg::kTransferBroken}},
    // The programmer goes on echoing while the terminal has stopped answering.
    {"TerminalQuietFromBlock30Send",
     Dir::Send,
     [](Faults &f) { f.terminalSilentFromBlock = 30; },
     0,
     {msg::kTransferBroken}},
    {"TerminalQuietFromBlock200Receive",
     Dir::Receive,
     [](Faults &f) { f.terminalSilentFromBlock = 200; },
     0,
     {msg::kTransferBroken}},
    {"SilentFromBlock255Receive",
     Dir::Receive,
     [](Faults &f) { f.silentFromBlock = 255; },
     0,
     {msg::kTransferBroken}},
    {"CancelAnsweredYesSend", Dir::Send, nullptr, 1, {msg::kPartlyWritten}, 1, 40, {Answer::Yes}},
    {"CancelAnsweredNoSend", Dir::Send, nullptr, 0, {msg::kPartlyWritten}, 1, 40, {Answer::No}},
    {"CancelAnsweredYesReceive",
     Dir::Receive,
     nullptr,
     1,
     {msg::kPartlyRead},
     1,
     255,
     {Answer::Yes}},
    {"CancelAnsweredNoReceive", Dir::Receive, nullptr, 0, {msg::kPartlyRead}, 1, 3, {Answer::No}},
    {"HealthySend", Dir::Send, nullptr, 1, {}},
    {"HealthyReceive", Dir::Receive, nullptr, 1, {}},
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class CableFault : public ::testing::TestWithParam<Case> {};

// Every case checks the result, the messages shown, that the progress window opened as expected
// and was closed, and that the one port created was destroyed and closed as often as it was
// opened.
TEST_P(CableFault, ShowsItsMessageKeepsTheImageAndClosesThePort) {
    const Case &c = GetParam();
    Faults faults;
    if (c.fault) {
        c.fault(faults);
    }
    DeviceModel model(faults);
    const ParameterImage terminalBefore = Pattern(0x11);
    model.params() = terminalBefore;
    // The transfer takes about 25800 ticks (see the timing test below), and 0xFFFFF000 is 4096
    // ticks short of the 32-bit wrap, so each longer run crosses it.
    VirtualClock clock(0xFFFFF000u); // the tick counter wraps during the transfer
    sim::PortLog log;
    const auto factory = sim::SimPortFactory(model, clock, &log);
    ScriptedLinkUi ui;
    ui.answers.assign(c.answers.begin(), c.answers.end());
    // Maps the block number to the UI's pump count, one ahead: cancelling while block 40 is on its
    // way means pressing at pump 41. A case without a cancel keeps -1.
    ui.cancelAtPump = c.cancelBeforeBlock < 0 ? -1 : c.cancelBeforeBlock + 1;

    // A different seed from the terminal's, so a receive that wrongly copies anything into the
    // image shows up.
    const ParameterImage callerBefore = Pattern(0x5C);
    ParameterImage image = callerBefore;
    const int result = c.dir == Dir::Send ? SendByCable(factory, c.portNumber, image, ui)
                                          : ReceiveByCable(factory, c.portNumber, image, ui);

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(ui.asked, c.asked);
    // The factory must have built exactly one port and destroyed it on every exit path, failures
    // included.
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.openNow, 0);
    EXPECT_EQ(log.opened, log.closed);
    EXPECT_EQ(log.lastPortNumber, c.portNumber);
    EXPECT_EQ(ui.progressOpened, c.opensProgress ? 1 : 0);
    EXPECT_FALSE(ui.progressShown) << "progress window left open";

    if (c.dir == Dir::Receive) {
        // The caller's image changes only when all 256 blocks arrived.
        EXPECT_EQ(image, result == 1 ? terminalBefore : callerBefore);
    } else {
        // A send never touches the caller's image; the device holds it only when the send
        // finished.
        EXPECT_EQ(image, callerBefore);
        if (result == 1) {
            EXPECT_EQ(model.params(), callerBefore);
        }
    }
    if (result == 1) {
        // One progress report per block; the first, middle and last must read 0, 50 and 100.
        ASSERT_EQ(ui.progress.size(), 256u);
        EXPECT_EQ(ui.progress[0], 0);
        EXPECT_EQ(ui.progress[128], 50);
        EXPECT_EQ(ui.progress[255], 100);
    }
}

// Test names come from the case names, which are unique in the table.
INSTANTIATE_TEST_SUITE_P(Link, CableFault, ::testing::ValuesIn(kCases),
                         [](const auto &p) { return std::string(p.param.name); });

// Checks the virtual time of a healthy send: 50 + 257 * 100 + 50 = 25800 ticks, with 256 data
// frames and one identify seen by the model.
TEST(CableTransfer, EveryExchangeServesItsFullWait) {
    DeviceModel model;
    VirtualClock clock;
    ScriptedLinkUi ui;
    const ParameterImage image = Pattern(3);
    ASSERT_EQ(SendByCable(sim::SimPortFactory(model, clock), 1, image, ui), 1);
    // 50 ms open, identify and 256 blocks of 100 ms each, 50 ms close.
    EXPECT_EQ(clock.Tick(), 50u + 257u * 100u + 50u);
    EXPECT_EQ(model.counters().dataFrames, 256);
    EXPECT_EQ(model.counters().identifies, 1);
}

// Both transfers run against the same model, so the receive reads back what the send stored.
TEST(CableTransfer, SendThenReceiveReturnsTheSameBytes) {
    DeviceModel model;
    VirtualClock clock;
    ScriptedLinkUi ui;
    const auto factory = sim::SimPortFactory(model, clock);
    const ParameterImage sent = Pattern(0x42);
    ASSERT_EQ(SendByCable(factory, 1, sent, ui), 1);
    ParameterImage back{};
    ASSERT_EQ(ReceiveByCable(factory, 1, back, ui), 1);
    EXPECT_EQ(back, sent);
}

// Bytes are queued in the model before the port is opened and the clock moves on 100 ticks. The
// receive must still finish with no message, which it can only do if those bytes are thrown away
// before identify.
TEST(CableTransfer, LeftoverBytesBeforeIdentifyArePurged) {
    DeviceModel model;
    VirtualClock clock;
    ScriptedLinkUi ui;
    // A late answer of an earlier exchange is still in the port's queue.
    const std::uint8_t stray[] = {0xFC, 0x04, 0x00, 0x00};
    model.Receive(stray, sizeof stray, model.TimeOfTick(clock.Tick()));
    clock.Advance(100);
    ParameterImage image{};
    EXPECT_EQ(ReceiveByCable(sim::SimPortFactory(model, clock), 1, image, ui), 1);
    EXPECT_TRUE(ui.asked.empty());
}

} // namespace
} // namespace zrk71
