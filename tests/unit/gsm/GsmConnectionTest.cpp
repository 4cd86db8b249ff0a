// The GSM run against the device model's modem and remote terminal on virtual
// time: every failure of the connection procedure with its red boxes, its
// message and the bytes on the wire; the fixed waits and poll counts; a
// cancel confirmed while dialling.
#include "GsmRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace zrk71 {
namespace {

using test::Rig;
using test::Wire;

Wire Concat(Wire a, const Wire &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Wire kToSim = {"AT\r", "AT+CPIN?\r"};
const Wire kToDial = {"AT\r", "AT+CPIN?\r", "AT+CREG?\r", "ATD+48600100200\r"};

struct Row {
    const char *name;
    std::function<void(Rig &)> setup;
    const char *boxes; // Programmer, Pin, Network, Call, Authorisation, Exchange
    std::vector<std::string> messages;
    Wire wire;
    // From the dial to the end of a run that fails at the dial: a failure
    // answer comes 2 s after "ATD" and ends the polls at the 21st, anything
    // else lasts all 300; then the port's close. 0 for the other rows.
    std::uint32_t dialToEndMs = 0;
    int port = 1;
};

const Row kRows[] = {
    {"PortCannotBeOpened",
     [](Rig &) {},
     "......",
     {"Wybrany port do komunikacji z modułem nie jest dostępny !!!\nProszę wybrać inny port i "
      "spróbować ponownie."},
     {},
     0,
     2},
    {"ModemSilent",
     [](Rig &r) { r.gsm().silent = true; },
     "-.....",
     {"Brak komunikacji z programatorem !!!"},
     {"AT\r", "AT\r", "AT\r"}},
    {"EchoWithoutOkInTime",
     [](Rig &r) {
         r.gsm().echo = true;
         r.gsm().replyMs = 2000;
     },
     "-.....",
     {"Błąd komunikacji z programatorem !!!"},
     {"AT\r", "AT\r", "AT\r"}},
    {"SimQuerySilent",
     [](Rig &r) { r.gsm().silentTo = "AT+CPIN?"; },
     "+-....",
     {"Brak komunikacji z programatorem !!!"},
     kToSim},
    {"PinAskedFieldEmpty",
     [](Rig &r) { r.gsm().simState = "SIM PIN"; },
     "+-....",
     {"Brak lub wpisany niepoprawny PIN !!!"},
     kToSim},
    {"PinAskedThreeDigits",
     [](Rig &r) {
         r.gsm().simState = "SIM PIN";
         r.ui.pin = "123";
     },
     "+-....",
     {"Brak lub wpisany niepoprawny PIN !!!"},
     kToSim},
    {"PinAskedLetterAmongFour",
     [](Rig &r) {
         r.gsm().simState = "SIM PIN";
         r.ui.pin = "12a4";
     },
     "+-....",
     {"Brak lub wpisany niepoprawny PIN !!!"},
     kToSim},
    {"PinEntrySilent",
     [](Rig &r) {
         r.gsm().simState = "SIM PIN";
         r.gsm().silentTo = "AT+CPIN=";
         r.ui.pin = "1234";
     },
     "+-....",
     {"Brak komunikacji z programatorem !!!"},
     Concat(kToSim, {"AT+CPIN=1234\r"})},
    {"PinRefused",
     [](Rig &r) {
         r.gsm().simState = "SIM PIN";
         r.ui.pin = "4321";
     },
     "+-....",
     {"Błędny PIN !!!"},
     Concat(kToSim, {"AT+CPIN=4321\r"})},
    {"SimPuk",
     [](Rig &r) {
         r.gsm().simState = "SIM PUK";
         r.ui.pin = "1234";
     },
     "+-....",
     {"Karta SIM zablokowana"},
     kToSim},
    {"SimPin2",
     [](Rig &r) {
         r.gsm().simState = "SIM PIN2";
         r.ui.pin = "1234";
     },
     "+-....",
     {"Karta SIM zablokowana"},
     kToSim},
    {"SimPuk2",
     [](Rig &r) { r.gsm().simState = "SIM PUK2"; },
     "+-....",
     {"Karta SIM zablokowana"},
     kToSim},
    {"PhoneLockedSimSendsNoPin",
     [](Rig &r) {
         r.gsm().simState = "PH_SIM PIN";
         r.ui.pin = "1234";
     },
     "+-....",
     {"Błędny PIN !!!"},
     kToSim},
    {"RegistrationQuerySilent",
     [](Rig &r) { r.gsm().silentTo = "AT+CREG?"; },
     "-+....",
     {"Brak komunikacji z programatorem !!!"},
     Concat(kToSim, {"AT+CREG?\r", "AT+CREG?\r", "AT+CREG?\r"})},
    {"NeverRegistered",
     [](Rig &r) { r.gsm().neverRegisters = true; },
     "--....",
     {"Programator nie jest zalogowany do sieci GSM !!!"},
     Concat(kToSim, {"AT+CREG?\r", "AT+CREG?\r", "AT+CREG?\r"})},
    {"DialBusy",
     [](Rig &r) { r.gsm().dialAnswer = "BUSY"; },
     "+++-..",
     {"Nie można nawiązać połączenia z wybranym modułem ZRK-71 !!!"},
     kToDial,
     21u * 100u + 50u},
    {"DialNoCarrier",
     [](Rig &r) { r.gsm().dialAnswer = "NO CARRIER"; },
     "+++-..",
     {"Nie można nawiązać połączenia z wybranym modułem ZRK-71 !!!"},
     kToDial,
     21u * 100u + 50u},
    {"DialNoDialtone",
     [](Rig &r) { r.gsm().dialAnswer = "NO DIALTONE"; },
     "+++-..",
     {"Nie można nawiązać połączenia z wybranym modułem ZRK-71 !!!"},
     kToDial,
     21u * 100u + 50u},
    {"DialError",
     [](Rig &r) { r.gsm().dialAnswer = "ERROR"; },
     "+++-..",
     {"Nie można nawiązać połączenia z wybranym modułem ZRK-71 !!!"},
     kToDial,
     21u * 100u + 50u},
    {"ConnectAtAnotherRate",
     [](Rig &r) { r.gsm().dialAnswer = "CONNECT 14400"; },
     "+++-..",
     {"Nie można nawiązać połączenia z wybranym modułem ZRK-71 !!!"},
     kToDial,
     300u * 100u + 50u},
    {"DeviceTypeNotSupported",
     [](Rig &r) { r.gsm().devAnswer = "ZRK-72/01"; },
     "++++-.",
     {"Typ zdalnego urządzenia nie jest obsługiwany !!!"},
     Concat(kToDial, {"?DEV", "+++", "ATH\r"})},
    {"DeviceTypeSilent",
     [](Rig &r) { r.gsm().silentTo = "?DEV"; },
     "++++-.",
     {"Brak komunikacji z wybranym modułem ZRK-71 !!!"},
     Concat(kToDial, {"?DEV", "+++", "ATH\r"})},
    {"Type1VersionTooOld",
     [](Rig &r) {
         r.gsm().devAnswer = "ZRK-71/01";
         r.gsm().verAnswer = "V1.02";
     },
     "++++-.",
     {"Wersja firmware zdalnego urządzenia nie jest poprawna !!!"},
     Concat(kToDial, {"?DEV", "?VER", "+++", "ATH\r"})},
    {"Type1WithV2",
     [](Rig &r) {
         r.gsm().devAnswer = "ZRK-71/01";
         r.gsm().verAnswer = "V2.00";
     },
     "++++-.",
     {"Wersja firmware zdalnego urządzenia nie jest poprawna !!!"},
     Concat(kToDial, {"?DEV", "?VER", "+++", "ATH\r"})},
    {"VersionSilent",
     [](Rig &r) { r.gsm().silentTo = "?VER"; },
     "++++-.",
     {"Brak komunikacji z wybranym modułem ZRK-71 !!!"},
     Concat(kToDial, {"?DEV", "?VER", "+++", "ATH\r"})},
    {"WrongAccessCode",
     [](Rig &r) { r.ui.code = "1111"; },
     "++++-.",
     {"Błędny kod dostępu do urządzenia !!!"},
     Concat(kToDial, {"?DEV", "?VER", "IO=1111", "+++", "ATH\r"})},
    {"AccessCodeSilent",
     [](Rig &r) { r.gsm().silentTo = "IO="; },
     "++++-.",
     {"Brak komunikacji z wybranym modułem ZRK-71 !!!"},
     Concat(kToDial, {"?DEV", "?VER", "IO=7305", "+++", "ATH\r"})},
    {"TwoBytesOfTheCodeAnswerThenSilence",
     [](Rig &r) {
         r.gsm().splitAnswerOf = "IO=";
         r.gsm().splitAt = 2;
         r.gsm().splitGapMs = 0;
     },
     "++++-.",
     {"Brak komunikacji z wybranym modułem ZRK-71 !!!"},
     Concat(kToDial, {"?DEV", "?VER", "IO=7305", "+++", "ATH\r"})},
};

void PrintTo(const Row &r, std::ostream *os) { *os << r.name; }

class GsmFailure : public ::testing::TestWithParam<Row> {};

TEST_P(GsmFailure, RedBoxesMessageAndBytesOnTheWire) {
    const Row &row = GetParam();
    Rig rig;
    row.setup(rig);
    EXPECT_EQ(rig.Run(GsmMode::Write, row.port), 0);

    EXPECT_EQ(rig.ui.Boxes(), row.boxes);
    EXPECT_EQ(rig.Texts(), row.messages);
    EXPECT_EQ(rig.Writes(), row.wire);
    // The run ends the same way on every path.
    EXPECT_EQ(rig.log.openNow, 0);
    EXPECT_EQ(rig.log.created, rig.log.destroyed);
    ASSERT_FALSE(rig.ui.phases.empty());
    EXPECT_EQ(rig.ui.phases.front(), GsmPhase::Opening);
    EXPECT_EQ(rig.ui.phases.back(), GsmPhase::Finished);
    for (const GsmStep s :
         {GsmStep::Network, GsmStep::Call, GsmStep::Authorisation, GsmStep::Exchange}) {
        EXPECT_EQ(rig.ui.Caption(s), StepCaption(s));
    }
    EXPECT_FALSE(rig.model.modem().InCall());
    if (row.dialToEndMs != 0) {
        EXPECT_EQ(rig.clock.Tick() - rig.TickOf("ATD+48600100200\r"), row.dialToEndMs);
    }
    // A call that connected is ended with "+++", the 1500 ms pause, "ATH".
    if (!rig.TicksOf("+++").empty()) {
        EXPECT_EQ(rig.TickOf("ATH\r") - rig.TickOf("+++"), 1500u);
    }
}

INSTANTIATE_TEST_SUITE_P(Gsm, GsmFailure, ::testing::ValuesIn(kRows),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(GsmConnection, PinErrorPutsTheFocusInThePinField) {
    Rig rig;
    rig.gsm().simState = "SIM PIN";
    rig.ui.pin = "12";
    rig.Run();
    EXPECT_EQ(rig.ui.pinFocused, 1);
}

TEST(GsmConnection, RoamingCountsAsRegistered) {
    Rig roaming;
    roaming.gsm().roaming = true;
    EXPECT_EQ(roaming.Run(), 1);
    EXPECT_EQ(roaming.TicksOf("AT+CREG?\r").size(), 1u);
}

// The run's own waits: each command costs its full wait however early the
// answer comes; a PIN entry adds 3300 ms before and 4000 ms after the
// registration and allows 10 polls instead of 3.
TEST(GsmConnection, FixedWaitsOfTheRun) {
    Rig plain;
    ASSERT_EQ(plain.Run(), 1);
    EXPECT_EQ(plain.TickOf("AT\r") - 0xFFFFF000u, 50u + 1000u); // open, start pause
    EXPECT_EQ(plain.TickOf("AT+CPIN?\r") - plain.TickOf("AT\r"), 500u);
    EXPECT_EQ(plain.TickOf("AT+CREG?\r") - plain.TickOf("AT+CPIN?\r"), 1000u + 500u + 1000u);
    EXPECT_EQ(plain.TickOf("ATD+48600100200\r") - plain.TickOf("AT+CREG?\r"), 500u + 500u);
    EXPECT_EQ(plain.TickOf("?VER") - plain.TickOf("?DEV"), 100u);
    EXPECT_EQ(plain.TickOf("IO=7305") - plain.TickOf("?VER"), 100u);

    Rig pin;
    pin.gsm().simState = "SIM PIN";
    pin.ui.pin = "1234";
    ASSERT_EQ(pin.Run(), 1);
    EXPECT_EQ(pin.TickOf("AT+CPIN=1234\r") - pin.TickOf("AT+CPIN?\r"), 1000u);
    EXPECT_EQ(pin.TickOf("AT+CREG?\r") - pin.TickOf("AT+CPIN=1234\r"),
              2000u + 3300u + 500u + 1000u);
    EXPECT_EQ(pin.TickOf("ATD+48600100200\r") - pin.TickOf("AT+CREG?\r"), 500u + 4000u + 500u);
}

TEST(GsmConnection, RegistrationPollsThreeTimesOrTenAfterAPin) {
    for (const bool withPin : {false, true}) {
        Rig rig;
        rig.gsm().neverRegisters = true;
        if (withPin) {
            rig.gsm().simState = "SIM PIN";
            rig.ui.pin = "1234";
        }
        rig.Run();
        const auto polls = rig.TicksOf("AT+CREG?\r");
        ASSERT_EQ(polls.size(), withPin ? 10u : 3u);
        for (std::size_t i = 1; i < polls.size(); ++i) {
            EXPECT_EQ(polls[i] - polls[i - 1], 1500u); // 2 x 500 pumping, 500 before the read
        }
    }
}

TEST(GsmConnection, AuthorisationDelayIsTenToThirtySteps) {
    std::uint32_t gap[2] = {};
    int pumpsDuringDelay[2] = {};
    for (const int delay : {10, 30}) {
        Rig rig;
        const std::size_t i = delay == 10 ? 0 : 1;
        ASSERT_EQ(rig.Run(GsmMode::Write, 1, delay), 1);
        gap[i] = rig.TickOf("?DEV") - rig.TickOf("ATD+48600100200\r");
        pumpsDuringDelay[i] = rig.ui.pumps;
    }
    // The modem answers the dial after 2 s, seen by the 21st poll of 100 ms;
    // then 10 or 30 steps of 100 ms before "?DEV".
    EXPECT_EQ(gap[0], 21u * 100u + 10u * 100u);
    EXPECT_EQ(gap[1], 21u * 100u + 30u * 100u);
    // The delay pumps the event loop about once a millisecond.
    EXPECT_GE(pumpsDuringDelay[1] - pumpsDuringDelay[0], 2000);
}

TEST(GsmConnection, DialGivesUpAfter300Polls) {
    Rig rig;
    rig.gsm().dialSilent = true;
    rig.Run();
    const std::uint32_t dialled = rig.TickOf("ATD+48600100200\r");
    EXPECT_EQ(rig.clock.Tick() - dialled, 300u * 100u + 50u); // the polls, then the close
    EXPECT_EQ(rig.ui.Boxes(), "+++-..");
}

// The modem's answer to the dial comes whenever the call is set up, so a poll
// can end in the middle of it. Dial answers from 2080 ms to 2100 ms make the
// 21st poll end before, inside and after the answer; a tenth digit makes the
// dial half a millisecond longer, so together they split it at every byte.
TEST(GsmConnection, DialAnswerSplitBetweenTwoPollsIsHeard) {
    for (const std::string answer : {"CONNECT 9600", "NO CARRIER"}) {
        for (const std::string phone : {"600100200", "6001002000"}) {
            for (unsigned dialMs = 2080; dialMs <= 2100; ++dialMs) {
                SCOPED_TRACE(answer + " to " + phone + " after " + std::to_string(dialMs) + " ms");
                Rig rig;
                rig.ui.phone = phone;
                rig.gsm().dialMs = dialMs;
                rig.gsm().dialAnswer = answer;
                const bool connects = answer == "CONNECT 9600";
                EXPECT_EQ(rig.Run(), connects ? 1 : 0);
                const std::uint32_t dialled = rig.TickOf("ATD+48" + phone + "\r");
                if (connects) {
                    EXPECT_EQ(rig.ui.Boxes(), "++++++");
                    EXPECT_LE(rig.TickOf("?DEV") - dialled, 22u * 100u + 10u * 100u);
                } else {
                    EXPECT_EQ(rig.ui.Boxes(), "+++-..");
                    EXPECT_LE(rig.clock.Tick() - dialled, 22u * 100u + 50u);
                }
            }
        }
    }
}

TEST(GsmConnection, CancelConfirmedWhileDiallingHangsUpAtOnce) {
    Rig rig;
    rig.gsm().dialMs = 20000;
    std::uint32_t pressedAt = 0;
    rig.ui.onPump = [&] {
        if (pressedAt == 0 && !rig.log.writes.empty() &&
            rig.log.writes.back().bytes == "ATD+48600100200\r" &&
            rig.clock.Tick() - rig.log.writes.back().tick >= 1000) {
            pressedAt = rig.clock.Tick();
            rig.ui.PressCancel();
        }
    };
    EXPECT_EQ(rig.Run(), 0);
    EXPECT_EQ(rig.Writes(), Concat(kToDial, {"ATH\r"}));
    EXPECT_LE(rig.TickOf("ATH\r") - pressedAt, 100u); // checked at the next poll
    EXPECT_EQ(rig.ui.cancelQuestions, 1);
    EXPECT_TRUE(rig.ui.messages.empty());
    EXPECT_EQ(rig.ui.Boxes(), "+++...");
    EXPECT_FALSE(rig.model.modem().InCall());
    EXPECT_EQ(rig.model.modem().log().hangUps, 1);
}

TEST(GsmConnection, CancelAnsweredNoGoesOn) {
    Rig rig;
    bool pressed = false;
    rig.ui.onPump = [&] {
        if (!pressed && rig.ui.Caption(GsmStep::Authorisation) != "Autoryzacja") {
            pressed = true;
            rig.ui.PressCancel();
        }
    };
    rig.ui.cancelAnswers = {false};
    EXPECT_EQ(rig.Run(), 1);
    EXPECT_EQ(rig.ui.cancelQuestions, 1);
    EXPECT_EQ(rig.ui.Boxes(), "++++++");
}

// The answer to "?DEV" is awaited for 50 polls of 100 ms: a rest that comes
// within them completes it, one that comes later is too late.
TEST(GsmConnection, DeviceTypeArrivingInTwoReadsIsRecognisedWithinFiveSeconds) {
    struct Case {
        unsigned gapMs;
        bool recognised;
    };
    for (const Case c : {Case{250, true}, Case{4900, true}, Case{5100, false}}) {
        SCOPED_TRACE(c.gapMs);
        Rig rig;
        rig.gsm().devAnswer = "ZRK-71/01";
        rig.gsm().verAnswer = "V1.10";
        rig.gsm().splitAnswerOf = "?DEV";
        rig.gsm().splitAt = 7; // "ZRK-71/", then "01"
        rig.gsm().splitGapMs = c.gapMs;
        EXPECT_EQ(rig.Run(), c.recognised ? 1 : 0);
        if (c.recognised) {
            EXPECT_GE(rig.TickOf("?VER") - rig.TickOf("?DEV"), c.gapMs); // more than one read
            EXPECT_EQ(rig.model.modem().log().packetsWritten, 32);
        } else {
            EXPECT_EQ(rig.TickOf("+++") - rig.TickOf("?DEV"), 50u * 100u);
            EXPECT_EQ(rig.Texts(),
                      std::vector<std::string>{"Brak komunikacji z wybranym modułem ZRK-71 !!!"});
        }
    }
}

TEST(GsmConnection, RemoteVersionRules) {
    struct Case {
        int type;
        const char *answer;
        bool accepted;
    };
    const Case cases[] = {
        {1, "V1.02", false}, {1, "V1.03", true},    {1, "V1.10", true},     {1, "V2.00", false},
        {1, "xV1.0", false}, {2, "V2.13", true},    {2, "V4.00", true},     {2, "V3.00", true},
        {2, "V1.99", false}, {2, "ab V2.0", false}, {2, "--V2.05--", true}, {0, "V2.04", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsRemoteVersionAccepted(c.type, c.answer), c.accepted)
            << c.type << " " << c.answer;
    }
}

// The phone and the code are each taken once, when sent: another module
// chosen after the dial gives the code of that module, and the run says which
// number it dialled.
TEST(GsmConnection, PhoneAndCodeAreTakenOnceEachWhenSent) {
    Rig rig;
    int phoneAsked = 0;
    int codeAsked = 0;
    GsmInputs inputs{"",
                     [&] {
                         ++phoneAsked;
                         return std::string("600100200");
                     },
                     [&] {
                         ++codeAsked;
                         return std::string(phoneAsked == 1 ? "7305" : "1111");
                     }};
    rig.ui.onPump = [&] { EXPECT_LE(phoneAsked, 1); };
    EXPECT_EQ(RunGsm(sim::SimPortFactory(rig.model, rig.clock, &rig.log), rig.clock, rig.ui,
                     GsmMode::Read, 1, 10, inputs, rig.image),
              1);
    EXPECT_EQ(phoneAsked, 1);
    EXPECT_EQ(codeAsked, 1);
    const Wire writes = rig.Writes();
    EXPECT_NE(std::find(writes.begin(), writes.end(), std::string("IO=7305")), writes.end());
}

} // namespace
} // namespace zrk71
