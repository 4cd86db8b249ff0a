/*
 * Tests the editor helpers behind the output, input and alarm pages. These cover the question
 * asked before an output stops answering events, the enable and time rules of outputs and inputs,
 * the input-level bits, the signed temperature bytes and packed hysteresis, alarm enabling from
 * check marks, choosing, moving and clearing alarm numbers, and which pick list opens. Each test
 * builds a TerminalConfig or plain values, calls the helpers and compares their results, and no
 * state is shared between tests.
 */
#include "core/config/SettingCaptions.h"
#include "core/editor/Alarms.h"
#include "core/editor/OutputsInputs.h"
#include "core/text/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zrk71;

TEST(OutputCrossCheck, QuestionNamesTheEventsInOrder) {
    TerminalConfig cfg;
    // Events 2, 5 and 19 of the list switch output 1; event 7 output 2.
    for (int e : {18, 1, 4}) {
        // Events are set out of order as indexes 18, 1 and 4. The question must list them
        // ascending and one-based.
        cfg.events[e].outputs[0] = 1;
    }
    cfg.events[6].outputs[1] = 1;

    // events holds the zero-based indexes in ascending order, while the text shows them one-based
    // and separated by commas.
    const CrossCheckQuestion off = CrossCheckText(cfg, 0, CrossCheckKind::TurnOff);
    EXPECT_EQ((std::vector<int>{1, 4, 18}), off.events);
    EXPECT_EQ(
        "Wyjście nie będzie reagowało na zdarzenia:\r\n2,5,19\r\n\t  Czy chcesz je wyłączyć ?",
        off.text);
    // Only event index 6 uses output index 1, so the bistable question names event 7.
    const CrossCheckQuestion bistable = CrossCheckText(cfg, 1, CrossCheckKind::Bistable);
    EXPECT_EQ("Przełączenie na tryb pracy bistabilny spowoduje brak reakcji na zdarzenia:\r\n7"
              "\r\n\t\t  Czy na pewno przełączyć ?",
              bistable.text);
    // Nobody uses output 3: nothing is asked.
    EXPECT_TRUE(CrossCheckText(cfg, 2, CrossCheckKind::TurnOff).text.empty());

    // Clearing output 0 in every event leaves other outputs' marks alone, as event 6's mark for
    // output 1 shows.
    ClearOutputInEvents(cfg, 0);
    EXPECT_TRUE(EventsUsingOutput(cfg, 0).empty());
    EXPECT_EQ(1, cfg.events[6].outputs[1]);
}

TEST(OutputRules, ClickOnTheBoxAndDependentStates) {
    // Only (false, true) asks for the cross-check, (true, true) does nothing, and any call with a
    // false second argument sets the radios. BistableNeedsCrossCheck is true only when both
    // arguments are true.
    EXPECT_EQ(EnableStep::CrossCheck, EnableRule(false, true));
    EXPECT_EQ(EnableStep::Nothing, EnableRule(true, true));
    EXPECT_EQ(EnableStep::SetRadios, EnableRule(true, false));
    EXPECT_EQ(EnableStep::SetRadios, EnableRule(false, false));
    EXPECT_TRUE(BistableNeedsCrossCheck(true, true));
    EXPECT_FALSE(BistableNeedsCrossCheck(false, true));
    EXPECT_FALSE(BistableNeedsCrossCheck(true, false));

    // With the first value false, both the mode buttons and the time are off. {true, false}
    // enables only the mode buttons, and only {true, true} also enables the time.
    const OutputEnabling off = EnablingOf({false, true});
    EXPECT_FALSE(off.modeButtons);
    EXPECT_FALSE(off.time);
    const OutputEnabling bistable = EnablingOf({true, false});
    EXPECT_TRUE(bistable.modeButtons);
    EXPECT_FALSE(bistable.time);
    EXPECT_TRUE(EnablingOf({true, true}).time);
}

TEST(OutputRules, TimeLimits) {
    const std::vector<std::pair<std::string, std::string>> outputTimes = {
        {"300", "255"}, {"", "1"},    {"0", "1"},   {"256", "255"}, {"255", "255"},
        {"1", "1"},     {"25", "25"}, {"abc", "1"}, {"-4", "1"},    {"007", "7"}};
    // LimitOutputTime clamps to 1..255, turns empty, zero, negative and non-numeric text into "1",
    // and drops leading zeros, so "007" becomes "7".
    for (const auto &[typed, limited] : outputTimes) {
        EXPECT_EQ(limited, LimitOutputTime(typed)) << typed;
    }
    EXPECT_EQ(200, OutputTimeOf("200"));

    const std::vector<std::pair<std::string, std::optional<std::string>>> inputTimes = {
        {"", "1"}, {"0", std::nullopt}, {"9999", std::nullopt}, {"10000", "6000"}, {"x", "1"}};
    // nullopt means the typed value stands as it is: "0" and "9999" stand, "10000" becomes "6000",
    // and empty or non-numeric text becomes "1".
    for (const auto &[typed, corrected] : inputTimes) {
        EXPECT_EQ(corrected, InputTimeCorrection(typed)) << typed;
    }
    // The stored value is twice the shown one. 25 stores as 50, and showing halves with
    // truncation, so both 50 and 51 show 25. Empty text stores 0.
    EXPECT_EQ(50, StoredInputTime("25"));
    EXPECT_EQ(0, StoredInputTime(""));
    EXPECT_EQ(25, ShownInputTime(50));
    EXPECT_EQ(25, ShownInputTime(51));
}

TEST(InputLevels, BitMeansTheSecondButton) {
    // 0x05: input 1 second button ("aktywne '0'"), input 3 second button
    // ("aktywne '1'"), the others the first.
    const std::vector<int> expected = {1, 0, 1, 0, 0, 0};
    for (int k = 0; k < kInputs; ++k) {
        // Bit k of the levels byte selects the second button of input k. 0x05 sets bits 0 and 2,
        // giving inputs 1 and 3 their second button.
        EXPECT_EQ(expected[k], InputLevelButton(0x05, k)) << k;
    }
    EXPECT_STREQ("aktywne '0'", InputLevelCaptions(0)[1]);
    EXPECT_STREQ("aktywne '1'", InputLevelCaptions(2)[1]);
    // The second argument supplies the bits above the inputs. 0xC5 keeps 0xC0, its low bits are
    // replaced, and input 6's button sets 0x20, giving 0xE0.
    EXPECT_EQ(0x05, InputLevelsOf({1, 0, 1, 0, 0, 0}, 0x00));
    // The two bits above the inputs are not the page's to change.
    EXPECT_EQ(0xE0, InputLevelsOf({0, 0, 0, 0, 0, 1}, 0xC5));
}

TEST(AlarmTemperatures, StoredBytesAndTheirTexts) {
    struct Case {
        std::uint8_t stored;
        const char *text;
    };
    for (const Case c : {Case{0xF6, "-10"}, Case{0x00, "0"}, Case{0x7D, "125"}, Case{0xC9, "-55"},
                         Case{0xFF, "-1"}, Case{0x3C, "60"}}) {
        // The byte reads as a signed value, so 0xF6 is -10, 0xC9 is -55 and 0xFF is -1. TempToInt
        // must give the same byte back.
        EXPECT_EQ(c.text, IntToTemp(c.stored));
        EXPECT_EQ(c.stored, TempToInt(c.text, 0)) << c.text;
    }
    // Outside the field's range a byte still reads back as itself, on both
    // sides of the sign boundary.
    EXPECT_EQ("127", IntToTemp(0x7F));
    EXPECT_EQ(0x7F, TempToInt("127", 0));
    EXPECT_EQ("-128", IntToTemp(0x80));
    EXPECT_EQ(0x80, TempToInt("-128", 0));
    // Empty text gives the fallback passed as the second argument.
    EXPECT_EQ(60, TempToInt("", 60));
    // 200 does not fit a signed byte and comes back masked with 0x7F, that is 72.
    EXPECT_EQ(0x7F & 200, TempToInt("200", 0));
}

TEST(AlarmTemperatures, LimitRules) {
    const std::vector<std::pair<std::string, std::string>> temperatures = {
        {"130", "125"}, {"", "-55"},    {"-", "-55"}, {"-60", "-55"}, {"-55", "-55"},
        {"-54", "-54"}, {"-10", "-10"}, {"0", "0"},   {"125", "125"}, {"126", "125"}};
    // Temperatures clamp to -55..125, and empty text or a lone minus sign becomes -55. Hysteresis
    // clamps to 1..15, with empty text or 0 becoming 1.
    for (const auto &[typed, limited] : temperatures) {
        EXPECT_EQ(limited, LimitTemperature(typed)) << typed;
    }
    const std::vector<std::pair<std::string, std::string>> hysteresis = {
        {"", "1"}, {"20", "15"}, {"0", "1"}, {"15", "15"}, {"7", "7"}};
    for (const auto &[typed, limited] : hysteresis) {
        EXPECT_EQ(limited, LimitHysteresis(typed)) << typed;
    }
    // The second value goes in the high nibble and the first in the low one, so "12","3" gives
    // 0x3C. "20" is masked to its low nibble 4, giving 0x34. Empty and non-numeric text count as
    // 1, giving 0x11. HysteresisParts reverses this, so 0x15 gives {5, 1}.
    EXPECT_EQ(0x3C, HysteresisOf("12", "3"));
    EXPECT_EQ(0x34, HysteresisOf("20", "3"));
    EXPECT_EQ(0x11, HysteresisOf("", "x"));
    EXPECT_EQ((std::array<int, 2>{5, 1}), HysteresisParts(0x15));
}

TEST(AlarmSwitches, EnablingFollowsTheCheckMarks) {
    struct Case {
        std::uint8_t checks;
        AlarmEnabling expected;
    };
    const std::vector<Case> cases = {
        {0x00, {false, false, false, false, false, false, true}},
        // Everything that depends on the temperature stays off without it.
        {kTempMin | kTempMax | kTempMinEnd, {false, false, false, false, false, false, true}},
        {kTempEn, {true, false, false, false, false, false, false}},
        // The MIN hysteresis follows the enabled state of its end box, not its mark.
        {kTempEn | kTempMin, {true, true, true, false, false, false, false}},
        {kTempEn | kTempMax, {true, false, false, true, true, false, false}},
        {kVoltEn, {false, false, false, false, false, true, true}},
    };
    for (const Case &c : cases) {
        // The fields follow the expected tuples' order: tempMinMax, minGroup, minHysteresis,
        // maxGroup, maxHysteresis, voltage, input1. In these cases input1 is on exactly when
        // kTempEn is not set.
        const AlarmEnabling got = AlarmEnablingOf(c.checks);
        const AlarmEnabling &want = c.expected;
        SCOPED_TRACE(static_cast<int>(c.checks));
        EXPECT_EQ(want.tempMinMax, got.tempMinMax);
        EXPECT_EQ(want.minGroup, got.minGroup);
        EXPECT_EQ(want.minHysteresis, got.minHysteresis);
        EXPECT_EQ(want.maxGroup, got.maxGroup);
        EXPECT_EQ(want.maxHysteresis, got.maxHysteresis);
        EXPECT_EQ(want.voltage, got.voltage);
        EXPECT_EQ(want.input1, got.input1);
    }
}

TEST(AlarmNumbers, ChoosingClearingAndMoving) {
    TerminalConfig cfg;
    // Every alarm row starts unset, so a failed choice can be seen to leave kNone in place.
    std::fill(std::begin(cfg.alarmNumbers), std::end(cfg.alarmNumbers), kNone);
    cfg.SetPhoneNumber(3, "600100200");
    cfg.SetUserName(3, "Ola");
    cfg.SetPhoneNumber(9, "600100209");
    cfg.SetUserName(9, "Ola");

    // The +48 prefix is accepted and the number is found in slot 9. Both slots 3 and 9 are named
    // "Ola", which tests the name search below.
    EXPECT_TRUE(ChooseAlarmPhone(cfg, 0, "+48600100209"));
    EXPECT_EQ(9, cfg.alarmNumbers[0]);
    EXPECT_TRUE(ChooseAlarmUser(cfg, 1, "Ola")); // the lower of the two slots
    EXPECT_EQ(3, cfg.alarmNumbers[1]);
    EXPECT_FALSE(ChooseAlarmPhone(cfg, 2, "+48600999999"));
    EXPECT_FALSE(ChooseAlarmUser(cfg, 2, "Nikt"));
    // Row 16 and slot -1 are refused and change nothing.
    EXPECT_FALSE(SetAlarmNumber(cfg, 16, 3));
    EXPECT_FALSE(SetAlarmNumber(cfg, 2, -1));
    EXPECT_EQ(kNone, cfg.alarmNumbers[2]);

    // A used row shows its number with the +48 prefix. An unset row shows only "+48" and an empty
    // user.
    const AlarmRow used = AlarmRowOf(cfg, 1);
    EXPECT_EQ("+48600100200", used.phone);
    EXPECT_EQ("Ola", used.user);
    const AlarmRow empty = AlarmRowOf(cfg, 5);
    EXPECT_EQ("+48", empty.phone);
    EXPECT_EQ("", empty.user);

    for (int s = 0; s < kAlarmNumbers; ++s) {
        cfg.alarmNumbers[s] = static_cast<std::uint8_t>(s);
    }
    // The dragged value is taken out and inserted at the target, and the rows between shift down:
    // 0,1,2,3,4,5 becomes 0,4,1,2,3,5.
    MoveAlarmNumber(cfg, 4, 1); // row 5 dragged to row 2
    EXPECT_EQ((std::vector<int>{0, 4, 1, 2, 3, 5}),
              std::vector<int>(cfg.alarmNumbers, cfg.alarmNumbers + 6));
    MoveAlarmNumber(cfg, 0, 16); // beyond the grid: nothing
    EXPECT_EQ(0, cfg.alarmNumbers[0]);

    // The range is inclusive and cleared rows become 0xFF. A range running past the grid stops at
    // row 15, so row 14 keeps its value.
    ClearAlarms(cfg, 2, 4);
    ClearAlarms(cfg, 15, 40);
    EXPECT_EQ((std::vector<int>{0, 4, 0xFF, 0xFF, 0xFF, 5}),
              std::vector<int>(cfg.alarmNumbers, cfg.alarmNumbers + 6));
    EXPECT_EQ(0xFF, cfg.alarmNumbers[15]);
    EXPECT_EQ(14, cfg.alarmNumbers[14]);
}

TEST(AlarmNumbers, WhichPickListOpens) {
    PickLists none;
    PickLists phonesOnly;
    phonesOnly.phones = {"+48600100200"};
    PickLists both = phonesOnly;
    both.users = {"Ola"};
    struct Case {
        const PickLists *lists;
        int slot, column;
        AlarmPickList list;
        int message;
    };
    // Column 1 opens phones and column 2 opens users. Column 0 and slot -1 open nothing, with
    // message 0. An empty list needed by the column gives a message naming what to define first.
    const std::vector<Case> cases = {
        {&none, 0, 1, AlarmPickList::None, msg::kDefinePhones},
        {&none, 0, 2, AlarmPickList::None, msg::kDefinePhones},
        {&none, 0, 0, AlarmPickList::None, 0},
        {&phonesOnly, 3, 1, AlarmPickList::Phones, 0},
        {&phonesOnly, 3, 2, AlarmPickList::None, msg::kDefineUsers},
        {&both, 15, 2, AlarmPickList::Users, 0},
        {&both, -1, 1, AlarmPickList::None, 0},
    };
    for (const Case &c : cases) {
        const AlarmEditorChoice got = ChooseAlarmEditor(*c.lists, c.slot, c.column);
        EXPECT_EQ(c.list, got.list) << c.slot << "," << c.column;
        EXPECT_EQ(c.message, got.message) << c.slot << "," << c.column;
    }
}
