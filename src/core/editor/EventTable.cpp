/*
 * Applies the event table's edits to TerminalConfig::events, where each event holds
 * kEntriesPerEvent entries (phone slot, service kind, SMS text index) and its output flags. The
 * functions that take an event or entry index check it first and return false, Nothing or an empty
 * result rather than write. The grid asks ChooseEntryEditor which pick list to open over a cell,
 * then stores the pick through the Choose functions. It enables the list's menu from
 * ComputeEventMarks and PreparePopup. The output boxes are built from the record's output settings
 * and written back with StoreEventOutputs.
 */
#include "core/editor/EventTable.h"

#include "core/text/MessageCatalogue.h"

#include <algorithm>

namespace zrk71 {

namespace {

bool ValidEvent(int event) { return event >= 0 && event < kEvents; }
bool ValidEntry(int entry) { return entry >= 0 && entry < kEntriesPerEvent; }

} // namespace

std::uint8_t ServiceOfItem(int item) {
    // The order of the service pick list, which is also the order of kServiceNames, so item 1
    // stores the SMS kind and is shown as "SMS".
    static constexpr std::uint8_t kKinds[4] = {kServiceClip, kServiceSms, kServiceFsms,
                                               kServiceVoice};
    return item >= 0 && item < 4 ? kKinds[item] : kServiceNone;
}

const char *ServiceName(const EventEntry &e) {
    switch (EventRecord::KindOf(e)) {
    case kServiceClip:
        return kServiceNames[0];
    case kServiceSms:
        return kServiceNames[1];
    case kServiceFsms:
        return kServiceNames[2];
    case kServiceVoice:
        return kServiceNames[3];
    default:
        return "";
    }
}

bool CopyEvent(TerminalConfig &cfg, int source, int target) {
    if (!ValidEvent(source) || !ValidEvent(target)) {
        return false;
    }
    std::copy(std::begin(cfg.events[source].entries), std::end(cfg.events[source].entries),
              std::begin(cfg.events[target].entries));
    return true;
}

bool AssignPhone(TerminalConfig &cfg, int event, int entry, int slot) {
    if (!ValidEvent(event) || !ValidEntry(entry) || slot < 0 || slot >= kPhoneSlots) {
        return false;
    }
    EventEntry &e = cfg.events[event].Entry(entry);
    EventRecord::SetPhone(e, static_cast<std::uint8_t>(slot));
    // Tested after SetPhone, so it sees the entry with its new phone. An entry still reported
    // empty then gets the CLIP service, while an entry that already had a service keeps it.
    if (EventRecord::IsEmpty(e)) {
        EventRecord::SetService(e, kServiceClip);
    }
    return true;
}

CopiedEntries CopyFirstUsers(TerminalConfig &cfg, int event, int start, int slots) {
    CopiedEntries copied;
    if (!ValidEvent(event)) {
        return copied;
    }
    // A start below 0 or past the last entry is pulled to 0 or 63, and first reports the pulled
    // start. A slots count of 0 or less copies nothing.
    start = std::clamp(start, 0, kEntriesPerEvent - 1);
    copied.first = start;
    slots = std::min(slots, kPhoneSlots);
    int target = start;
    // Free phone-book slots are skipped without using an entry. Example: start 60 with used slots
    // 0, 2, 5, 7 and 9 writes 0, 2, 5 and 7 into entries 60..63, returns first 60 and count 4, and
    // leaves slot 9 out.
    for (int j = 0; j < slots && target < kEntriesPerEvent; ++j) {
        if (cfg.IsPhoneFree(j)) {
            continue;
        }
        EventEntry &e = cfg.events[event].Entry(target);
        EventRecord::SetPhone(e, static_cast<std::uint8_t>(j));
        EventRecord::SetService(e, kServiceClip);
        ++target;
    }
    copied.count = target - start;
    return copied;
}

CopiedEntries CopyAllUsers(TerminalConfig &cfg, int event) {
    return CopyFirstUsers(cfg, event, 0, kPhoneSlots);
}

int CopySlotsOfTag(int tag) {
    // The last tag reads every phone-book slot.
    static constexpr int kSlots[5] = {5, 10, 15, 25, kPhoneSlots};
    return tag >= 0 && tag < 5 ? kSlots[tag] : 0;
}

void ClearEventEntries(TerminalConfig &cfg, int event, int first, int last) {
    if (ValidEvent(event)) {
        // The entry range is passed on as given; only the event index is checked here.
        cfg.events[event].ClearEntries(first, last);
    }
}

void ClearAllEvents(TerminalConfig &cfg) {
    for (EventRecord &ev : cfg.events) {
        ev.ClearEntries(0, kEntriesPerEvent - 1);
    }
}

void MoveEventEntry(TerminalConfig &cfg, int event, int from, int to) {
    if (ValidEvent(event)) {
        cfg.events[event].MoveEntry(from, to);
    }
}

EventMarks ComputeEventMarks(const TerminalConfig &cfg) {
    EventMarks marks{};
    for (int e = 0; e < kEvents; ++e) {
        marks[e] = cfg.events[e].HasEntries();
    }
    return marks;
}

PopupEnabling PreparePopup(const EventMarks &marks, int selected, const TerminalConfig &cfg) {
    PopupEnabling p;
    // others counts only the marked events besides the selected one, so "clear all" and "copy
    // from" stay disabled when the selected event alone has entries.
    int others = 0;
    for (int j = 0; j < kEvents; ++j) {
        if (j == selected) {
            continue;
        }
        p.copyItem[j] = marks[j];
        others += marks[j] ? 1 : 0;
    }
    p.clearAll = others > 0;
    p.copyFrom = others > 0;
    p.clearEvent = ValidEvent(selected) && marks[selected];
    // The selected event's own copy item is forced off. An out-of-range selection leaves every
    // item as the marks set it.
    if (ValidEvent(selected)) {
        p.copyItem[selected] = false;
    }
    bool anyNumber = false;
    for (int i = 0; i < 64; ++i) {
        anyNumber = anyNumber || !cfg.IsPhoneFree(i);
    }
    // Rewriting all users needs a used phone-book slot, and it is offered only while the selected
    // event has no entries or the selection is out of range.
    p.allUsers = anyNumber && !p.clearEvent;
    return p;
}

FillDownResult FillDown(TerminalConfig &cfg, int event, int column, int first, int last,
                        int current) {
    if (!ValidEvent(event) || !ValidEntry(current)) {
        return FillDownResult::Nothing;
    }
    EventRecord &ev = cfg.events[event];
    const EventEntry &cur = ev.Entry(current);
    if (column == kEventColService) {
        // An empty current entry gives the kind "none", which empties the
        // selected entries.
        ev.FillService(first, last, EventRecord::KindOf(cur));
        return FillDownResult::Services;
    }
    if (column == kEventColSms && EventRecord::IsSmsKind(cur)) {
        ev.FillSmsIndex(first, last, EventRecord::SmsIndexOf(cur));
        return FillDownResult::SmsTexts;
    }
    return FillDownResult::Nothing;
}

EntryEditorChoice ChooseEntryEditor(const TerminalConfig &cfg, const PickLists &lists, int event,
                                    int entry, int column) {
    EntryEditorChoice choice;
    // Bad indexes and columns outside 1..kEventColSms give list None with message 0, so the cell
    // opens nothing and shows nothing.
    if (!ValidEvent(event) || !ValidEntry(entry) || column < 1 || column > kEventColSms) {
        return choice;
    }
    // With an empty phone list every column is refused, the service and text columns included.
    if (lists.phones.empty()) {
        choice.message = msg::kDefinePhones;
        return choice;
    }
    const EventEntry &e = cfg.events[event].Entry(entry);
    switch (column) {
    case kEventColPhone:
        choice.list = EntryPickList::Phones;
        break;
    case kEventColUser:
        if (lists.users.empty()) {
            choice.message = msg::kDefineUsers;
        } else {
            choice.list = EntryPickList::Users;
        }
        break;
    case kEventColService:
        // A service needs a number first, and the service list opens only when the SMS-text list
        // is not empty.
        if (e.phoneIndex == kNone) {
            choice.message = msg::kChooseNumberFirst;
        } else if (lists.sms.empty()) {
            choice.message = msg::kDefineSmsTexts;
        } else {
            choice.list = EntryPickList::Services;
        }
        break;
    // Given the range check above, the only remaining column is the SMS text column.
    default:
        if (!EventRecord::IsSmsKind(e)) {
            choice.message = msg::kChooseSmsServiceFirst;
        } else {
            choice.list = EntryPickList::SmsTexts;
        }
        break;
    }
    return choice;
}

bool ChoosePhone(TerminalConfig &cfg, int event, int entry, std::string_view shownNumber) {
    // The digits after "+48", at most kPhoneLen of them. AssignPhone refuses a negative or
    // out-of-range FindPhone slot, so the entry stays unchanged.
    const std::string_view digits = shownNumber.size() > kPhonePrefix.size()
                                        ? shownNumber.substr(kPhonePrefix.size(), kPhoneLen)
                                        : std::string_view();
    if (digits.empty()) {
        return false;
    }
    return AssignPhone(cfg, event, entry, FindPhone(cfg, digits));
}

bool ChooseUser(TerminalConfig &cfg, int event, int entry, std::string_view name) {
    if (name.empty()) {
        return false;
    }
    return AssignPhone(cfg, event, entry, FindUser(cfg, name));
}

bool ChooseService(TerminalConfig &cfg, int event, int entry, int item) {
    const std::uint8_t kind = ServiceOfItem(item);
    if (!ValidEvent(event) || !ValidEntry(entry) || kind == kServiceNone) {
        return false;
    }
    EventRecord::SetService(cfg.events[event].Entry(entry), kind);
    return true;
}

bool ChooseSmsText(TerminalConfig &cfg, int event, int entry, std::string_view text) {
    // An empty text gives -1 without calling FindSMS, so it is refused in the same way as a text
    // that is not found.
    const int n = text.empty() ? -1 : FindSMS(cfg, text);
    if (!ValidEvent(event) || !ValidEntry(entry) || n < 0) {
        return false;
    }
    EventRecord::SetSmsIndex(cfg.events[event].Entry(entry), n);
    return true;
}

std::array<OutputBox, kOutputs> EventOutputBoxes(const EventRecord &ev, const OutputFlags &enabled,
                                                 const OutputFlags &monostable) {
    std::array<OutputBox, kOutputs> boxes{};
    for (int n = 0; n < kOutputs; ++n) {
        // A box needs its output to be both enabled and monostable; otherwise it stays disabled
        // and unchecked even when ev.outputs[n] is set.
        if (enabled[n] && monostable[n]) {
            boxes[n].enabled = true;
            boxes[n].checked = ev.outputs[n] != 0;
        }
    }
    return boxes;
}

OutputFlags RecordOutputsEnabled(const TerminalConfig &cfg) {
    OutputFlags f{};
    for (int n = 0; n < kOutputs; ++n) {
        f[n] = cfg.OutputEnabled(n);
    }
    return f;
}

OutputFlags RecordOutputsMonostable(const TerminalConfig &cfg) {
    OutputFlags f{};
    for (int n = 0; n < kOutputs; ++n) {
        f[n] = cfg.OutputMonostable(n);
    }
    return f;
}

void StoreEventOutputs(EventRecord &ev, const OutputFlags &checked) {
    for (int n = 0; n < kOutputs; ++n) {
        // Any nonzero stored value reads as checked, but only 1 or 0 is written back.
        ev.outputs[n] = checked[n] ? 1 : 0;
    }
}

} // namespace zrk71
