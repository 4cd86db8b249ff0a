/*
 * Exercises the event-table operations on a TerminalConfig: moving, filling down, copying and
 * clearing entries, enabling popup items, choosing from pick lists, and output checkboxes. An
 * entry is a phone slot plus a service byte. Its high nibble gives the kind (0x2_ SMS, 0x4_ FSMS,
 * 0x1F CLIP, 0x8F J.A., 0xFF empty), and its low nibble is the SMS text index for the two SMS
 * kinds. The functions take the record with event and entry indices and return a result or a bool;
 * indices out of range are expected to be refused or to change nothing. Popup enabling reads
 * precomputed marks, which ComputeEventMarks derives from the record.
 */
#include "core/editor/EventTable.h"
#include "core/text/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zrk71;

namespace {

EventEntry Entry(int slot, int service) {
    return EventEntry{static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(service)};
}
// Both bytes at 0xFF is the empty entry, as produced by ClearEventEntries and by an emptying fill.
const EventEntry kEmpty = Entry(0xFF, 0xFF);

// Entry j of event e names slot j with a CLIP service, for j < n.
void FillWithSlots(TerminalConfig &cfg, int e, int n) {
    for (int j = 0; j < n; ++j) {
        cfg.events[e].entries[j] = Entry(j, 0x1F);
    }
}

// Reads the phone slots of the first n entries so that a whole move can be compared as one list.
std::vector<int> SlotsOf(const EventRecord &ev, int n) {
    std::vector<int> out;
    for (int j = 0; j < n; ++j) {
        out.push_back(ev.entries[j].phoneIndex);
    }
    return out;
}

} // namespace

// Event 2 holds slots 0-63 in order. Moving 4 to 1 lifts slot 4 out and pushes slots 1-3 down one
// row. A from of -1 or a to of 64 leaves the event unchanged. The final check moves the last row
// to the top, so row 63 then holds what row 62 held.
TEST(EventTableMove, DraggingARowMovesTheEntryAndShiftsThoseBetween) {
    struct Case {
        int from, to;
        std::vector<int> first8;
    };
    const std::vector<Case> cases = {
        {4, 1, {0, 4, 1, 2, 3, 5, 6, 7}}, // row 5 dragged to row 2
        {1, 4, {0, 2, 3, 4, 1, 5, 6, 7}},  {0, 7, {1, 2, 3, 4, 5, 6, 7, 0}},
        {7, 0, {7, 0, 1, 2, 3, 4, 5, 6}},  {3, 3, {0, 1, 2, 3, 4, 5, 6, 7}},
        {-1, 3, {0, 1, 2, 3, 4, 5, 6, 7}}, {3, 64, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case &c : cases) {
        TerminalConfig cfg;
        FillWithSlots(cfg, 2, 64);
        MoveEventEntry(cfg, 2, c.from, c.to);
        EXPECT_EQ(c.first8, SlotsOf(cfg.events[2], 8)) << c.from << "->" << c.to;
    }
    TerminalConfig cfg;
    FillWithSlots(cfg, 0, 64);
    MoveEventEntry(cfg, 0, 63, 0);
    EXPECT_EQ(63, cfg.events[0].entries[0].phoneIndex);
    EXPECT_EQ(62, cfg.events[0].entries[63].phoneIndex);
}

// Column 3 is the service column and column 4 the text column. Entry 20 of event 5 is the current
// entry whose service is spread over first..last, and it is itself left as it was.
TEST(EventTableFillDown, ServiceAndTextColumns) {
    struct Case {
        const char *name;
        int column;
        EventEntry current;
        int first, last;
        FillDownResult result;
        std::vector<int> services; // of entries 0-9 afterwards
    };
    // Entries 0-9 before: SMS 3, FSMS 5, CLIP, J.A., empty, SMS 9, CLIP, FSMS 0,
    // J.A., empty. The current entry is put at entry 20.
    const std::vector<int> base = {0x23, 0x45, 0x1F, 0x8F, 0xFF, 0x29, 0x1F, 0x40, 0x8F, 0xFF};
    // With an SMS current, every non-empty entry in range becomes SMS. SMS and FSMS entries keep
    // their own index (0x45 to 0x25), not the current's 7, while CLIP and J.A. start at 0x20. CLIP
    // and J.A. currents set the fixed byte, and an empty current empties the range. The text
    // column copies only the current's low nibble into SMS and FSMS entries: 0x4C makes 0x23 into
    // 0x2C and 0x45 into 0x4C.
    const std::vector<Case> cases = {
        {"SMS current fills SMS",
         3,
         Entry(1, 0x27),
         0,
         9,
         FillDownResult::Services,
         {0x23, 0x25, 0x20, 0x20, 0xFF, 0x29, 0x20, 0x20, 0x20, 0xFF}},
        {"FSMS current fills FSMS",
         3,
         Entry(1, 0x41),
         0,
         9,
         FillDownResult::Services,
         {0x43, 0x45, 0x40, 0x40, 0xFF, 0x49, 0x40, 0x40, 0x40, 0xFF}},
        {"CLIP current",
         3,
         Entry(1, 0x1F),
         0,
         9,
         FillDownResult::Services,
         {0x1F, 0x1F, 0x1F, 0x1F, 0xFF, 0x1F, 0x1F, 0x1F, 0x1F, 0xFF}},
        {"J.A. current, part of the range",
         3,
         Entry(1, 0x8F),
         2,
         5,
         FillDownResult::Services,
         {0x23, 0x45, 0x8F, 0x8F, 0xFF, 0x8F, 0x1F, 0x40, 0x8F, 0xFF}},
        {"empty current empties the range",
         3,
         kEmpty,
         1,
         3,
         FillDownResult::Services,
         {0x23, 0xFF, 0xFF, 0xFF, 0xFF, 0x29, 0x1F, 0x40, 0x8F, 0xFF}},
        {"text column fills the text index",
         4,
         Entry(1, 0x4C),
         0,
         9,
         FillDownResult::SmsTexts,
         {0x2C, 0x4C, 0x1F, 0x8F, 0xFF, 0x2C, 0x1F, 0x4C, 0x8F, 0xFF}},
        {"text column with a CLIP current does nothing", 4, Entry(1, 0x1F), 0, 9,
         FillDownResult::Nothing, base},
        {"number column does nothing", 1, Entry(1, 0x23), 0, 9, FillDownResult::Nothing, base},
        {"user column does nothing", 2, Entry(1, 0x23), 0, 9, FillDownResult::Nothing, base},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TerminalConfig cfg;
        for (int j = 0; j < 10; ++j) {
            cfg.events[5].entries[j] = Entry(base[j] == 0xFF ? 0xFF : j, base[j]);
        }
        cfg.events[5].entries[20] = c.current;
        EXPECT_EQ(c.result, FillDown(cfg, 5, c.column, c.first, c.last, 20));
        for (int j = 0; j < 10; ++j) {
            EXPECT_EQ(c.services[j], cfg.events[5].entries[j].service) << "entry " << j;
            // An entry left empty by the fill must have phone 0xFF too, so emptying clears both
            // bytes and not just the service.
            if (c.services[j] == 0xFF) {
                EXPECT_EQ(0xFF, cfg.events[5].entries[j].phoneIndex) << "entry " << j;
            }
        }
        EXPECT_EQ(c.current, cfg.events[5].entries[20]);
    }
}

// Numbered slots are 0, 2, 3, 4, 6, 8, 9, 11, 12, 14, 20, 30 and 127. Tag 2 looks at the first 15
// slots, which hold ten numbers, but from row 59 only rows 59-63 remain, so five are written. Tag
// 0's five slots 0-4 hold four numbers, and tag 3's 25 slots hold eleven, including slot 20.
// Written entries start at start, get the CLIP service and overwrite what was there; every other
// row stays as before.
TEST(EventTableCopy, CopyFirstUsersCountsSlotsAndStopsAfterTheLastEntry) {
    struct Case {
        const char *name;
        int start;
        int tag;
        int first, count;
        std::vector<int> written; // slots of the written entries, in order
    };
    // Numbers in slots 0, 2, 3, 4, 6, 8, 9, 11, 12, 14 (ten among 0-14), 20,
    // 30, 127.
    const std::vector<Case> cases = {
        {"Pierwszych 15 wpisow from row 60", 59, 2, 59, 5, {0, 2, 3, 4, 6}},
        {"Pierwszych 5 wpisow from the top", 0, 0, 0, 4, {0, 2, 3, 4}},
        {"Pierwszych 10 wpisow from row 3", 2, 1, 2, 7, {0, 2, 3, 4, 6, 8, 9}},
        {"Pierwszych 25 wpisow", 0, 3, 0, 11, {0, 2, 3, 4, 6, 8, 9, 11, 12, 14, 20}},
        {"Wszystkie wpisy", 10, 4, 10, 13, {0, 2, 3, 4, 6, 8, 9, 11, 12, 14, 20, 30, 127}},
        {"last row", 63, 4, 63, 1, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TerminalConfig cfg;
        for (int slot : {0, 2, 3, 4, 6, 8, 9, 11, 12, 14, 20, 30, 127}) {
            cfg.SetPhoneNumber(slot, "600000000");
        }
        // Entries already there are overwritten whatever they held.
        for (int j = 0; j < 64; ++j) {
            cfg.events[1].entries[j] = Entry(100, 0x25);
        }
        const EventRecord before = cfg.events[1];
        const CopiedEntries copied = CopyFirstUsers(cfg, 1, c.start, CopySlotsOfTag(c.tag));
        EXPECT_EQ(c.first, copied.first);
        ASSERT_EQ(c.count, copied.count);
        for (int j = 0; j < 64; ++j) {
            const int k = j - c.start;
            if (k >= 0 && k < c.count) {
                EXPECT_EQ(Entry(c.written[k], 0x1F), cfg.events[1].entries[j]) << j;
            } else {
                EXPECT_EQ(before.entries[j], cfg.events[1].entries[j]) << j;
            }
        }
    }
}

// Tags 0-4 give 5, 10, 15, 25 and all 128 slots; tag 5 gives 0.
TEST(EventTableCopy, TagsGiveSlotCounts) {
    EXPECT_EQ(5, CopySlotsOfTag(0));
    EXPECT_EQ(10, CopySlotsOfTag(1));
    EXPECT_EQ(15, CopySlotsOfTag(2));
    EXPECT_EQ(25, CopySlotsOfTag(3));
    EXPECT_EQ(128, CopySlotsOfTag(4));
    EXPECT_EQ(0, CopySlotsOfTag(5));
}

// Even slots 0-126 hold 64 numbers and slot 127 one more. Writing starts at row 0 and stops after
// 64 rows, so row 63 gets slot 126 and slot 127 is not written.
TEST(EventTableCopy, CopyAllUsersStartsAtTheTopAndFillsAtMost64) {
    TerminalConfig cfg;
    for (int slot = 0; slot < 128; slot += 2) {
        cfg.SetPhoneNumber(slot, "600000000");
    }
    cfg.SetPhoneNumber(127, "600000001");
    const CopiedEntries copied = CopyAllUsers(cfg, 23);
    EXPECT_EQ(0, copied.first);
    EXPECT_EQ(64, copied.count);
    EXPECT_EQ(Entry(126, 0x1F), cfg.events[23].entries[63]);
}

// All 64 entries of event 3 are copied into event 9, while event 9 keeps its own outputs. A source
// of 24 or a target of -1 is refused with false.
TEST(EventTableCopy, CopyEventReplacesEntriesAndKeepsOutputs) {
    TerminalConfig cfg;
    cfg.events[3].entries[0] = Entry(1, 0x23);
    cfg.events[3].entries[63] = Entry(2, 0x8F);
    cfg.events[3].outputs[0] = 1;
    cfg.events[9].entries[5] = Entry(9, 0x1F);
    cfg.events[9].outputs[2] = 1;
    ASSERT_TRUE(CopyEvent(cfg, 3, 9));
    for (int j = 0; j < 64; ++j) {
        EXPECT_EQ(cfg.events[3].entries[j], cfg.events[9].entries[j]) << j;
    }
    EXPECT_EQ(0, cfg.events[9].outputs[0]);
    EXPECT_EQ(1, cfg.events[9].outputs[2]);
    EXPECT_FALSE(CopyEvent(cfg, 24, 0));
    EXPECT_FALSE(CopyEvent(cfg, 0, -1));
}

// ClearEventEntries over rows 0-63 empties event 4 only. ClearAllEvents empties every entry but
// leaves outputs in place, as event 23's output 1 shows.
TEST(EventTableClear, ClearingRemovesEntriesOnly) {
    TerminalConfig cfg;
    for (int e = 0; e < 24; ++e) {
        cfg.events[e].entries[10] = Entry(1, 0x1F);
        cfg.events[e].outputs[1] = 1;
    }
    ClearEventEntries(cfg, 4, 0, 63);
    EXPECT_EQ(kEmpty, cfg.events[4].entries[10]);
    EXPECT_EQ(Entry(1, 0x1F), cfg.events[5].entries[10]);
    ClearAllEvents(cfg);
    EXPECT_FALSE(cfg.AnyEventAssigned());
    EXPECT_EQ(1, cfg.events[23].outputs[1]);
}

// copyFrom and clearAll need a marked event other than the selected one, and clearEvent needs the
// selected event to be marked. allUsers needs the selected event unmarked and a number in slots
// 0-63: a number only in slot 64 is not enough, while slot 63 is. A copy item is enabled for each
// marked event except the selected one.
TEST(EventTablePopup, EnablingFollowsTheMarksAndThePhoneBook) {
    struct Case {
        const char *name;
        std::vector<int> marked;
        int selected;
        int numberSlot; // -1: none
        bool copyFrom, clearEvent, clearAll, allUsers;
    };
    const std::vector<Case> cases = {
        {"nothing anywhere", {}, 0, -1, false, false, false, false},
        {"empty event, number in slot 0", {}, 0, 0, false, false, false, true},
        {"empty event, number only in slot 64", {}, 0, 64, false, false, false, false},
        {"number in slot 63", {}, 5, 63, false, false, false, true},
        {"shown event has data", {5}, 5, 0, false, true, false, false},
        {"other event has data", {7}, 5, 0, true, false, true, true},
        {"both", {5, 7}, 5, 0, true, true, true, false},
        {"last event selected", {0, 23}, 23, -1, true, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TerminalConfig cfg;
        if (c.numberSlot >= 0) {
            cfg.SetPhoneNumber(c.numberSlot, "600000000");
        }
        EventMarks marks{};
        for (int e : c.marked) {
            marks[e] = true;
        }
        const PopupEnabling p = PreparePopup(marks, c.selected, cfg);
        EXPECT_EQ(c.copyFrom, p.copyFrom);
        EXPECT_EQ(c.clearEvent, p.clearEvent);
        EXPECT_EQ(c.clearAll, p.clearAll);
        EXPECT_EQ(c.allUsers, p.allUsers);
        for (int j = 0; j < 24; ++j) {
            EXPECT_EQ(marks[j] && j != c.selected, p.copyItem[j]) << "item " << j;
        }
    }
}

// Event 2 has data but no mark, so nothing is enabled for it; only ComputeEventMarks turns the
// record's data into marks.
TEST(EventTablePopup, ReadsTheMarksNotTheRecord) {
    TerminalConfig cfg;
    cfg.events[2].entries[0] = Entry(1, 0x1F); // not yet marked
    const PopupEnabling p = PreparePopup(EventMarks{}, 0, cfg);
    EXPECT_FALSE(p.clearAll);
    EXPECT_FALSE(p.copyItem[2]);
    EXPECT_TRUE(ComputeEventMarks(cfg)[2]);
    EXPECT_FALSE(ComputeEventMarks(cfg)[0]);
}

TEST(EventTableChoice, AssignPhoneAndTheChoicesOfThePickLists) {
    TerminalConfig cfg;
    cfg.SetPhoneNumber(3, "600000003");
    cfg.SetPhoneNumber(4, "600000004");
    cfg.SetUserName(4, "Ola");
    cfg.SetUserName(6, "Ola");
    cfg.SetSmsText(0, "A");
    cfg.SetSmsText(9, "B");

    // The number is matched with the +48 prefix against the stored nine digits of slot 4.
    EXPECT_TRUE(ChoosePhone(cfg, 0, 0, "+48600000004"));
    EXPECT_EQ(Entry(4, 0x1F), cfg.events[0].entries[0]) << "an empty entry becomes CLIP";
    cfg.events[0].entries[1] = Entry(3, 0x45);
    EXPECT_TRUE(ChooseUser(cfg, 0, 1, "Ola"));
    EXPECT_EQ(Entry(4, 0x45), cfg.events[0].entries[1]) << "the lower slot, service kept";
    // An unknown number or user name returns false and leaves the entry empty. AssignPhone refuses
    // a negative event, entry or slot, and entry 64.
    EXPECT_FALSE(ChoosePhone(cfg, 0, 2, "+48600000009"));
    EXPECT_FALSE(ChooseUser(cfg, 0, 2, "Nikt"));
    EXPECT_EQ(kEmpty, cfg.events[0].entries[2]);
    EXPECT_FALSE(AssignPhone(cfg, -1, 0, 3));
    EXPECT_FALSE(AssignPhone(cfg, 0, -1, 3));
    EXPECT_FALSE(AssignPhone(cfg, 0, 0, -1));
    EXPECT_FALSE(AssignPhone(cfg, 0, 64, 3));

    struct ServiceCase {
        int before;
        int item;
        int after;
    };
    // Items 0-3 are CLIP, SMS, FSMS and J.A. Between SMS kinds the text index is kept (0x25 to
    // 0x45), from CLIP or J.A. it starts at 0, and choosing FSMS for 0x4B changes nothing. Item 4
    // is refused.
    const std::vector<ServiceCase> services = {
        {0x1F, 1, 0x20}, {0x25, 2, 0x45}, {0x8F, 1, 0x20},
        {0x47, 3, 0x8F}, {0x2A, 0, 0x1F}, {0x4B, 2, 0x4B},
    };
    for (const ServiceCase &s : services) {
        cfg.events[1].entries[0] = Entry(3, s.before);
        EXPECT_TRUE(ChooseService(cfg, 1, 0, s.item));
        EXPECT_EQ(s.after, cfg.events[1].entries[0].service) << s.before << " item " << s.item;
    }
    EXPECT_FALSE(ChooseService(cfg, 1, 0, 4));

    cfg.events[1].entries[0] = Entry(3, 0x23);
    // Text "B" is SMS text 9, so its index 9 goes into the low nibble: 0x23 becomes 0x29. A text
    // that no slot holds returns false and changes nothing.
    EXPECT_TRUE(ChooseSmsText(cfg, 1, 0, "B"));
    EXPECT_EQ(0x29, cfg.events[1].entries[0].service);
    EXPECT_FALSE(ChooseSmsText(cfg, 1, 0, "C"));
    EXPECT_EQ(0x29, cfg.events[1].entries[0].service);
}

TEST(EventTableChoice, PickListOrRefusalForEachColumn) {
    TerminalConfig cfg;
    cfg.SetPhoneNumber(0, "600000000");
    cfg.SetUserName(0, "Ala");
    cfg.SetSmsText(0, "A");
    cfg.events[0].entries[1] = Entry(0, 0x1F);
    cfg.events[0].entries[2] = Entry(0, 0x8F);
    cfg.events[0].entries[3] = Entry(0, 0x27);
    cfg.events[0].entries[4] = Entry(0, 0x47);
    const PickLists full = BuildPickLists(cfg);
    PickLists noUsers = full;
    noUsers.users.clear();
    PickLists noSms = full;
    noSms.sms.clear();
    const PickLists none;

    struct Case {
        const PickLists *lists;
        int entry, column;
        EntryPickList list;
        int message;
    };
    // Column 0 opens nothing and gives no message, and with no lists at all every other column
    // asks for phones first. The service column needs a numbered entry (entry 0 is empty). The
    // J.A. entry 2 with no SMS texts gets kDefineSmsTexts. The text column opens only on the SMS
    // entry 3 and the FSMS entry 4.
    const std::vector<Case> cases = {
        {&none, 1, 1, EntryPickList::None, msg::kDefinePhones},
        {&none, 1, 2, EntryPickList::None, msg::kDefinePhones},
        {&none, 1, 3, EntryPickList::None, msg::kDefinePhones},
        {&none, 1, 4, EntryPickList::None, msg::kDefinePhones},
        {&full, 0, 1, EntryPickList::Phones, 0},
        {&full, 0, 2, EntryPickList::Users, 0},
        {&noUsers, 0, 2, EntryPickList::None, msg::kDefineUsers},
        {&full, 0, 3, EntryPickList::None, msg::kChooseNumberFirst},
        {&full, 1, 3, EntryPickList::Services, 0},
        {&noSms, 2, 3, EntryPickList::None, msg::kDefineSmsTexts},
        {&full, 0, 4, EntryPickList::None, msg::kChooseSmsServiceFirst},
        {&full, 1, 4, EntryPickList::None, msg::kChooseSmsServiceFirst},
        {&full, 2, 4, EntryPickList::None, msg::kChooseSmsServiceFirst},
        {&full, 3, 4, EntryPickList::SmsTexts, 0},
        {&full, 4, 4, EntryPickList::SmsTexts, 0},
        {&full, 4, 0, EntryPickList::None, 0},
    };
    for (const Case &c : cases) {
        const EntryEditorChoice choice = ChooseEntryEditor(cfg, *c.lists, 0, c.entry, c.column);
        EXPECT_EQ(c.list, choice.list) << c.entry << "/" << c.column;
        EXPECT_EQ(c.message, choice.message) << c.entry << "/" << c.column;
    }
}

TEST(EventTableOutputs, OnlyEnabledMonostableOutputsCanBeGiven) {
    EventRecord ev;
    ev.outputs[0] = 1;
    ev.outputs[1] = 1;
    ev.outputs[2] = 0;
    ev.outputs[3] = 5;
    const OutputFlags enabled = {true, false, true, true};
    const OutputFlags monostable = {true, true, true, false};
    // A box is enabled only where its output is both enabled and monostable, and checked only if
    // it is also enabled and holds 1. Output 1 holds 1 but is disabled, so it stays unchecked.
    const auto boxes = EventOutputBoxes(ev, enabled, monostable);
    EXPECT_TRUE(boxes[0].enabled && boxes[0].checked);
    EXPECT_FALSE(boxes[1].enabled || boxes[1].checked); // output disabled
    EXPECT_TRUE(boxes[2].enabled && !boxes[2].checked);
    EXPECT_FALSE(boxes[3].enabled || boxes[3].checked); // bistable

    // Each flag is stored as 1 or 0, whatever the byte held before, including the 5 in output 3.
    StoreEventOutputs(ev, {false, true, false, true});
    EXPECT_EQ(0, ev.outputs[0]);
    EXPECT_EQ(1, ev.outputs[1]);
    EXPECT_EQ(0, ev.outputs[2]);
    EXPECT_EQ(1, ev.outputs[3]);

    TerminalConfig cfg;
    cfg.outputModes = 0x25; // outputs 1 and 3 enabled, output 2 monostable
    EXPECT_EQ((OutputFlags{true, false, true, false}), RecordOutputsEnabled(cfg));
    EXPECT_EQ((OutputFlags{false, true, false, false}), RecordOutputsMonostable(cfg));
}
