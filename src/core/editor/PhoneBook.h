// Rules of the phone book and the SMS texts: row deletion with its cascades
// into the event entries and the alarm numbers, the checks made when an
// in-place editor closes, the lookups and the contents of the pick lists.
// Texts are Windows-1250 bytes, as the record holds them.
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zrk71 {

// Shown before every national number.
inline constexpr std::string_view kPhonePrefix = "+48";

// Empties number and name and resets the VIP mark of slots first..last.
void ClearPhones(TerminalConfig &cfg, int first, int last);
// Empties every event entry (all 24 events) whose phone slot lies in first..last.
void ClearPhoneEntries(TerminalConfig &cfg, int first, int last);
// Empties (0xFF) every alarm-number slot that names a phone slot in first..last.
void ClearAlarmNumbersOf(TerminalConfig &cfg, int first, int last);
// Empties SMS texts first..last.
void ClearSMS(TerminalConfig &cfg, int first, int last);
// Empties every SMS or FSMS entry whose text index lies in first..last; CLIP,
// J.A. and empty entries are never touched.
void ClearSMSEntries(TerminalConfig &cfg, int first, int last);

// The Delete key on phone-book slots first..last (after the user said Yes):
// event entries, then the slots, then the alarm numbers naming them.
void DeletePhones(TerminalConfig &cfg, int first, int last);
// The Delete key on SMS texts first..last (after Yes): entries, then texts.
void DeleteSmsTexts(TerminalConfig &cfg, int first, int last);

// Emptying a used number through the number editor (after Yes): the slot, its
// event entries and every alarm-number slot that names it, as the Delete key.
void EmptyPhoneSlot(TerminalConfig &cfg, int slot);

enum class DuplicateKind { Number = 0, UserName = 1 };

// True when a slot other than ownSlot holds exactly this number or user name
// (byte for byte; empty names take part like any other).
bool IsDuplicate(const TerminalConfig &cfg, std::string_view text, int ownSlot, DuplicateKind kind);

// First slot 0-127 whose number equals the digits exactly, else -1.
int FindPhone(const TerminalConfig &cfg, std::string_view digits);
// First slot 0-127 whose user name equals the name exactly, else -1.
int FindUser(const TerminalConfig &cfg, std::string_view name);
// First index 0-15 whose SMS text equals the text exactly, else -1.
int FindSMS(const TerminalConfig &cfg, std::string_view text);

// Flips the VIP mark of a slot that holds a number; false (nothing changed)
// for a free slot or a slot out of range.
bool ToggleVip(TerminalConfig &cfg, int slot);

// The pick lists of the event table and the alarm numbers, in slot order:
// "+48" and the number of every used slot, every non-empty user name (listed
// independently of the number), every non-empty SMS text. The alarm lists
// have the same contents as phones and users.
struct PickLists {
    std::vector<std::string> phones;
    std::vector<std::string> users;
    std::vector<std::string> sms;
};
PickLists BuildPickLists(const TerminalConfig &cfg);

// The value of the number editor from its nine digit positions: unfilled
// positions at the end are dropped, a blank inside stays a blank.
std::string PhoneEditorValue(std::string_view positions);

// What closing the number editor with a value does next.
enum class PhoneCommit {
    Store,           // store the value in the slot
    ConfirmEmptying, // the slot held a number: ask msg::kDeletePhoneNumbers, Yes empties it
    Invalid,         // show msg::kInvalidNumber and keep the editor open
    ConfirmDuplicate // another slot holds it: ask msg::kNumberExists, Yes stores it
};
PhoneCommit CheckPhoneCommit(const TerminalConfig &cfg, int slot, std::string_view value);

// Stores a number (at most 9 bytes) in a slot.
void StorePhone(TerminalConfig &cfg, int slot, std::string_view value);
// Stores a user name (at most 20 bytes) in a slot.
void StoreUserName(TerminalConfig &cfg, int slot, std::string_view name);

// What closing the SMS editor with a text does next.
enum class SmsCommit {
    Store,          // store the text
    ConfirmEmptying // an empty text over a stored one: ask msg::kDeleteSmsTexts, Yes deletes it
};
SmsCommit CheckSmsCommit(const TerminalConfig &cfg, int index, std::string_view text);
// Stores an SMS text (at most 40 bytes).
void StoreSmsText(TerminalConfig &cfg, int index, std::string_view text);

// True when UTF-8 text may stand in an editor that stores at most maxBytes
// Windows-1250 bytes: every character has a Windows-1250 byte and, with
// sevenBitOnly, a code below 128.
bool IsEditorTextAcceptable(std::string_view utf8, std::size_t maxBytes, bool sevenBitOnly);

// True when the text holds a character with a code of 128 or above (which
// the SMS editor leaves out of what is typed or pasted).
bool HasNonAscii(std::string_view text);

} // namespace zrk71
