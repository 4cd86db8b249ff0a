// Rules of the event assignment table: choosing numbers, users, services and
// texts for entries, fill down, deletion, moving entries, the copy commands,
// the enabling of the event list's menu and the output check boxes.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/editor/PhoneBook.h"

#include <array>
#include <string_view>

namespace zrk71 {

// Grid columns of the event table (column 0 numbers the rows).
inline constexpr int kEventColPhone = 1;
inline constexpr int kEventColUser = 2;
inline constexpr int kEventColService = 3;
inline constexpr int kEventColSms = 4;

// The service names shown in the grid and offered by the service pick list.
inline constexpr const char *kServiceNames[4] = {"CLIP", "SMS", "FSMS", "J.A."};
// The kind of pick-list item 0-3, or 0xFF.
std::uint8_t ServiceOfItem(int item);
// The shown name of an entry's service, or "" for an empty entry.
const char *ServiceName(const EventEntry &e);

// Copies all 64 entries of the source event over the target's; the output
// flags stay. False when an index is out of range.
bool CopyEvent(TerminalConfig &cfg, int source, int target);

// Gives an entry a phone slot; an empty entry becomes CLIP. False (nothing
// changed) when an argument is negative or out of range.
bool AssignPhone(TerminalConfig &cfg, int event, int entry, int slot);

// The entries a copy command wrote: first..first+count-1 (count 0: none).
struct CopiedEntries {
    int first = 0;
    int count = 0;
};

// Copies the used slots among phone-book slots 0..slots-1, in order, into the
// event from entry `start` on, each as a CLIP entry, stopping after entry 63.
CopiedEntries CopyFirstUsers(TerminalConfig &cfg, int event, int start, int slots);
// Every used slot of the phone book, from entry 0 on.
CopiedEntries CopyAllUsers(TerminalConfig &cfg, int event);
// The number of phone-book slots a "Kopiuj z listy użytkowników" item reads,
// by its tag 0-4 (5, 10, 15, 25, 128); 0 for another tag.
int CopySlotsOfTag(int tag);

// Empties entries first..last of an event; output flags stay.
void ClearEventEntries(TerminalConfig &cfg, int event, int first, int last);
// Empties every entry of every event.
void ClearAllEvents(TerminalConfig &cfg);

// Moves an entry to another position; the entries between shift by one.
void MoveEventEntry(TerminalConfig &cfg, int event, int from, int to);

// The list marks: true for an event with at least one non-empty entry.
using EventMarks = std::array<bool, kEvents>;
EventMarks ComputeEventMarks(const TerminalConfig &cfg);

// Which items of the event list's menu are enabled. It reads the marks of the
// list, not the record's entries (the phone book decides "Przepisz
// wszystkich użytkowników" together with the marks).
struct PopupEnabling {
    bool copyFrom = false;                // "Kopiuj dane z określonego zdarzenia"
    std::array<bool, kEvents> copyItem{}; // its submenu items
    bool clearEvent = false;              // "Kasuj dane ze zdarzenia"
    bool clearAll = false;                // "Kasuj dane ze wszystkich zdarzeń"
    bool allUsers = false;                // "Przepisz wszystkich użytkowników"
};
PopupEnabling PreparePopup(const EventMarks &marks, int selected, const TerminalConfig &cfg);

// What fill down (Ctrl+D) changed.
enum class FillDownResult { Nothing, Services, SmsTexts };
// Fill down in a column of the grid over entries first..last, from the
// current entry: the service column fills its service (an empty current
// entry empties the range), the text column fills its text index when the
// current entry is SMS or FSMS; other columns do nothing.
FillDownResult FillDown(TerminalConfig &cfg, int event, int column, int first, int last,
                        int current);

// Which pick list opens over an event cell, or which message refuses it.
enum class EntryPickList { None, Phones, Users, Services, SmsTexts };
struct EntryEditorChoice {
    EntryPickList list = EntryPickList::None;
    int message = 0; // catalogue number shown instead, or 0
};
EntryEditorChoice ChooseEntryEditor(const TerminalConfig &cfg, const PickLists &lists, int event,
                                    int entry, int column);

// Storing a pick-list choice into an entry; false when nothing changed
// because the choice no longer resolves or an index is out of range.
bool ChoosePhone(TerminalConfig &cfg, int event, int entry, std::string_view shownNumber);
bool ChooseUser(TerminalConfig &cfg, int event, int entry, std::string_view name);
bool ChooseService(TerminalConfig &cfg, int event, int entry, int item);
bool ChooseSmsText(TerminalConfig &cfg, int event, int entry, std::string_view text);

// The output check boxes of an event: for output n an enabled monostable
// output gives an enabled box, checked when the event switches it; any other
// output gives a disabled, unchecked box.
struct OutputBox {
    bool enabled = false;
    bool checked = false;
};
using OutputFlags = std::array<bool, kOutputs>;
std::array<OutputBox, kOutputs> EventOutputBoxes(const EventRecord &ev, const OutputFlags &enabled,
                                                 const OutputFlags &monostable);
// The output settings as the record holds them (until the outputs tab keeps
// its own controls).
OutputFlags RecordOutputsEnabled(const TerminalConfig &cfg);
OutputFlags RecordOutputsMonostable(const TerminalConfig &cfg);
// Writes the boxes into the event's outputs: 1 checked, 0 otherwise.
void StoreEventOutputs(EventRecord &ev, const OutputFlags &checked);

} // namespace zrk71
