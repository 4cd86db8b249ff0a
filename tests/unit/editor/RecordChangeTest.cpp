// Undo and redo of record changes: every editing rule run through
// RecordChange comes back exactly, cascades included.
#include "core/editor/RecordChange.h"
#include "core/editor/EventTable.h"
#include "core/editor/OutputsInputs.h"
#include "core/editor/PhoneBook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zrk71;

namespace {

EventEntry Entry(int slot, int service) {
    return EventEntry{static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(service)};
}

// Slots 0-5 hold numbers, events 0 and 9 use slots 2 and 3 and SMS text 1,
// event 9 switches output 2, alarm slots name phone slots 2 and 3.
TerminalConfig Fixture() {
    TerminalConfig cfg;
    for (int i = 0; i < 6; ++i) {
        cfg.SetPhoneNumber(i, ("60010020" + std::to_string(i)).c_str());
        cfg.SetUserName(i, ("U" + std::to_string(i)).c_str());
    }
    cfg.vipFlags[1] = 1;
    cfg.SetSmsText(1, "Pożar");
    for (int e : {0, 9}) {
        cfg.events[e].entries[0] = Entry(2, 0x1F);
        cfg.events[e].entries[1] = Entry(3, 0x21);
        cfg.events[e].entries[5] = Entry(2, 0x8F);
    }
    cfg.events[9].outputs[2] = 1;
    cfg.SetOutputEnabled(2, true);
    cfg.SetOutputMonostable(2, true);
    cfg.alarmNumbers[0] = 3;
    cfg.alarmNumbers[7] = 2;
    cfg.alarmNumbers[15] = 5;
    cfg.SetPin("1234");
    return cfg;
}

struct EditCase {
    const char *name;
    std::function<void(TerminalConfig &)> edit;
};

const EditCase kEdits[] = {
    {"number typed", [](TerminalConfig &c) { StorePhone(c, 10, "511222333"); }},
    {"user renamed", [](TerminalConfig &c) { StoreUserName(c, 0, "Komendant"); }},
    {"SMS text", [](TerminalConfig &c) { StoreSmsText(c, 15, "Alarm"); }},
    {"VIP toggle", [](TerminalConfig &c) { ToggleVip(c, 1); }},
    {"service picked", [](TerminalConfig &c) { ChooseService(c, 0, 0, 2); }},
    {"fill down", [](TerminalConfig &c) { FillDown(c, 0, kEventColService, 0, 5, 1); }},
    {"entry moved", [](TerminalConfig &c) { MoveEventEntry(c, 0, 0, 63); }},
    {"phones deleted", [](TerminalConfig &c) { DeletePhones(c, 2, 3); }},
    {"SMS deleted", [](TerminalConfig &c) { DeleteSmsTexts(c, 1, 1); }},
    {"output off with its events",
     [](TerminalConfig &c) {
         c.SetOutputEnabled(2, false);
         ClearOutputInEvents(c, 2);
     }},
    {"PIN", [](TerminalConfig &c) { c.SetPin("9876"); }},
    {"first and last byte",
     [](TerminalConfig &c) {
         c.events[0].header[0] = 0x00;
         c.vipFlags[kPhoneSlots - 1] = 1;
     }},
};

} // namespace

TEST(RecordChange, UndoGivesBackTheRecordAndRedoTheChange) {
    for (const EditCase &edit : kEdits) {
        SCOPED_TRACE(edit.name);
        const TerminalConfig original = Fixture();
        TerminalConfig cfg = original;
        const RecordChange change = RecordChange::Of(cfg, edit.edit);
        const TerminalConfig edited = cfg;
        ASSERT_FALSE(change.Empty());
        ASSERT_NE(original, edited);
        change.Undo(cfg);
        EXPECT_EQ(original, cfg);
        change.Redo(cfg);
        EXPECT_EQ(edited, cfg);
        // Twice in a row, as the user goes back and forth.
        change.Undo(cfg);
        change.Undo(cfg);
        EXPECT_EQ(original, cfg);
    }
}

TEST(RecordChange, UndoOfADeleteBringsBackEveryEntryAndAlarmSlotItEmptied) {
    TerminalConfig cfg = Fixture();
    const RecordChange change =
        RecordChange::Of(cfg, [](TerminalConfig &c) { DeletePhones(c, 2, 3); });
    // The cascade ran: the entries and alarm slots naming 2 and 3 are empty.
    ASSERT_TRUE(EventRecord::IsEmpty(cfg.events[9].entries[1]));
    ASSERT_EQ(kNone, cfg.alarmNumbers[7]);
    change.Undo(cfg);
    for (int e : {0, 9}) {
        EXPECT_EQ(Entry(2, 0x1F), cfg.events[e].entries[0]) << e;
        EXPECT_EQ(Entry(3, 0x21), cfg.events[e].entries[1]) << e;
        EXPECT_EQ(Entry(2, 0x8F), cfg.events[e].entries[5]) << e;
    }
    EXPECT_EQ(3, cfg.alarmNumbers[0]);
    EXPECT_EQ(2, cfg.alarmNumbers[7]);
    EXPECT_EQ(5, cfg.alarmNumbers[15]);
    EXPECT_STREQ("600100202", cfg.PhoneNumber(2));
    EXPECT_STREQ("U3", cfg.UserName(3));
}

// As a stack keeps them: changes that touch the same bytes, undone last
// first and redone first first.
TEST(RecordChange, ChangesUndoneInReverseAndRedoneInOrder) {
    TerminalConfig cfg = Fixture();
    const TerminalConfig start = cfg;
    const RecordChange typed =
        RecordChange::Of(cfg, [](TerminalConfig &c) { StorePhone(c, 2, "700800900"); });
    const TerminalConfig afterTyped = cfg;
    const RecordChange deleted =
        RecordChange::Of(cfg, [](TerminalConfig &c) { DeletePhones(c, 2, 2); });
    const TerminalConfig afterDeleted = cfg;
    const RecordChange pin = RecordChange::Of(cfg, [](TerminalConfig &c) { c.SetPin("0000"); });
    const TerminalConfig end = cfg;

    pin.Undo(cfg);
    EXPECT_EQ(afterDeleted, cfg);
    deleted.Undo(cfg);
    EXPECT_EQ(afterTyped, cfg);
    typed.Undo(cfg);
    EXPECT_EQ(start, cfg);
    typed.Redo(cfg);
    deleted.Redo(cfg);
    EXPECT_EQ(afterDeleted, cfg);
    pin.Redo(cfg);
    EXPECT_EQ(end, cfg);
}

TEST(RecordChange, NothingChangedKeepsNothing) {
    TerminalConfig cfg = Fixture();
    const TerminalConfig original = cfg;
    // The number the slot already holds, a toggle on a free slot.
    const RecordChange same =
        RecordChange::Of(cfg, [](TerminalConfig &c) { StorePhone(c, 0, "600100200"); });
    EXPECT_TRUE(same.Empty());
    EXPECT_TRUE(RecordChange::Of(cfg, [](TerminalConfig &c) { ToggleVip(c, 40); }).Empty());
    same.Undo(cfg);
    same.Redo(cfg);
    EXPECT_EQ(original, cfg);
}

// Keystrokes in one field become one step: the joined change undoes them all,
// and typing back what was there leaves no step at all.
TEST(RecordChange, JoinedChangesUndoTogether) {
    TerminalConfig cfg = Fixture();
    const TerminalConfig original = cfg;
    RecordChange step = RecordChange::Of(cfg, [](TerminalConfig &c) { c.SetPin("5"); });
    step.Join(RecordChange::Of(cfg, [](TerminalConfig &c) { c.SetPin("56"); }), cfg);
    step.Join(RecordChange::Of(cfg, [](TerminalConfig &c) { c.tempMin = 7; }), cfg);
    const TerminalConfig edited = cfg;
    step.Undo(cfg);
    EXPECT_EQ(original, cfg);
    step.Redo(cfg);
    EXPECT_EQ(edited, cfg);

    RecordChange back = RecordChange::Of(cfg, [](TerminalConfig &c) { c.SetPin("1"); });
    back.Join(RecordChange::Of(cfg, [](TerminalConfig &c) { c.SetPin("56"); }), cfg);
    EXPECT_TRUE(back.Empty());
}

// A typed number keeps its own bytes, not the record: a thousand steps of
// editing stay far below a thousand records.
TEST(RecordChange, KeepsOnlyTheBytesItTouched) {
    TerminalConfig cfg = Fixture();
    const RecordChange typed =
        RecordChange::Of(cfg, [](TerminalConfig &c) { StorePhone(c, 10, "511222333"); });
    EXPECT_LE(typed.KeptBytes(), 2U * (kPhoneLen + 1));
    const RecordChange vip = RecordChange::Of(cfg, [](TerminalConfig &c) { ToggleVip(c, 1); });
    EXPECT_EQ(2U, vip.KeptBytes());
}
