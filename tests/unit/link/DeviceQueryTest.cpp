// The silent device query of the Info command.
#include "core/link/DeviceQuery.h"
#include "core/link/Class_protocol_zrk71.h"
#include "sim/DeviceModel.h"
#include "sim/SimSerialPort.h"

#include <gtest/gtest.h>

#include <functional>

namespace zrk71 {
namespace {

using sim::Faults;

// One query scenario. When fault is set, it alters the default Faults. The three strings are what
// the DeviceInfo fields must hold, and they are empty where nothing was reported.
struct QueryCase {
    const char *name;
    std::function<void(Faults &)> fault;
    int portNumber;
    const char *hardware;
    const char *firmware;
    const char *bootLoader;
};

void PrintTo(const QueryCase &c, std::ostream *os) { *os << c.name; }

// The model's defaults show here as ZRK-71/02, V2.04 and B1.3. In boot mode only the boot loader
// is reported, and a bad boot check empties just that field.
const QueryCase kQueryCases[] = {
    {"NoPort", nullptr, 5, "", "", ""},
    {"NoProgrammer", [](Faults &f) { f.programmerAbsent = true; }, 1, "", "", ""},
    {"NoTerminal", [](Faults &f) { f.terminalAbsent = true; }, 1, "", "", ""},
    {"NormalMode",
     [](Faults &f) {
         f.deviceType = "ZRK-71/01 ";
         f.version = "V1.07";
     },
     1, "ZRK-71/01 ", "V1.07", "B1.3"},
    {"BootLoaderMode", [](Faults &f) { f.bootMode = true; }, 1, "", "", "B1.3"},
    {"BadBootCheck", [](Faults &f) { f.badBootCheck = true; }, 1, "ZRK-71/02 ", "V2.04", ""},
};

class Query : public ::testing::TestWithParam<QueryCase> {};

TEST_P(Query, FillsWhatTheTerminalReported) {
    const QueryCase &c = GetParam();
    Faults faults;
    if (c.fault) {
        c.fault(faults);
    }
    sim::DeviceModel model(faults);
    VirtualClock clock;
    sim::PortLog log;
    const DeviceInfo info = QueryDevice(sim::SimPortFactory(model, clock, &log), c.portNumber);
    EXPECT_EQ(info.hardware, c.hardware);
    EXPECT_EQ(info.firmware, c.firmware);
    EXPECT_EQ(info.bootLoader, c.bootLoader);
    // Whatever the outcome, the one port the query opened is destroyed and none is left open.
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.openNow, 0);
}

// A port left holding an unread answer to a data request must not spoil the identity read by the
// next query on the same model.
TEST(QueryAfterAnInterruptedTransfer, ReadsNoLeftoversOfIt) {
    sim::DeviceModel model;
    VirtualClock clock;
    {
        // A receive killed right after its request: the answer arrives at
        // the port, and nobody reads it.
        sim::SimSerialPort killed(model, clock);
        ASSERT_TRUE(killed.Open(1));
        std::uint8_t request[proto::kDataRequestLen];
        BuildDataRequest(7, request);
        killed.Write(request, sizeof request);
        // 100 virtual ms lets the answer reach the port before the port is destroyed at the end of
        // this scope.
        clock.Advance(100);
    }
    const DeviceInfo info = QueryDevice(sim::SimPortFactory(model, clock), 1);
    EXPECT_EQ(info.bootLoader, "B1.3");
    EXPECT_EQ(info.hardware, "ZRK-71/02 ");
    EXPECT_EQ(info.firmware, "V2.04");
}

INSTANTIATE_TEST_SUITE_P(Link, Query, ::testing::ValuesIn(kQueryCases),
                         [](const auto &p) { return std::string(p.param.name); });

} // namespace
} // namespace zrk71
