/*
 * Applies the phone-book and SMS-text rules to the configuration record. Ranges of slots are
 * clamped first, then the record's fixed fields are emptied, and the Delete functions also clear
 * the event entries and alarm numbers that name the emptied slots. Lookups and duplicate checks
 * compare the stored zero-terminated texts with the given text byte for byte. The commit checks
 * decide what an editor does when it closes, and only afterwards do the Store functions write;
 * they cut the text to fit the field and zero the rest of it.
 */
#include "core/editor/PhoneBook.h"

#include "core/editor/Validators.h"
#include "core/text/Cp1250.h"

#include <algorithm>
#include <cstring>

namespace zrk71 {

namespace {

// Clamps first..last to 0..count-1; false when nothing is left.
bool ClampRange(int &first, int &last, int count) {
    // Example with count 16: first -3 and last 40 become 0..15. First 5 and last 2 stay reversed
    // and return false, so every caller then leaves the record untouched.
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    return first <= last;
}

bool InSlotRange(int value, int first, int last) { return value >= first && value <= last; }

// The whole field is zeroed first, then at most N-1 bytes are copied, stopping at an embedded zero
// byte, so the last byte always stays zero. Example: a 10-byte field given a 12-byte text keeps
// the first 9 bytes.
template <std::size_t N> void StoreBytes(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    const std::size_t n = std::min(text.size(), N - 1);
    for (std::size_t i = 0; i < n && text[i] != '\0'; ++i) {
        field[i] = text[i];
    }
}

} // namespace

void ClearPhones(TerminalConfig &cfg, int first, int last) {
    if (!ClampRange(first, last, kPhoneSlots)) {
        return;
    }
    for (int i = first; i <= last; ++i) {
        std::memset(cfg.phoneNumbers[i], 0, sizeof cfg.phoneNumbers[i]);
        std::memset(cfg.userNames[i], 0, sizeof cfg.userNames[i]);
        cfg.vipFlags[i] = 0;
    }
}

// Every entry of every event is tested against the clamped inclusive range; the slots' own
// contents are not read.
void ClearPhoneEntries(TerminalConfig &cfg, int first, int last) {
    if (!ClampRange(first, last, kPhoneSlots)) {
        return;
    }
    for (EventRecord &ev : cfg.events) {
        for (EventEntry &e : ev.entries) {
            if (InSlotRange(e.phoneIndex, first, last)) {
                EventRecord::ClearEntry(e);
            }
        }
    }
}

// Each alarm slot holds a phone-slot index; one that names a slot in the range is set to kNone.
void ClearAlarmNumbersOf(TerminalConfig &cfg, int first, int last) {
    if (!ClampRange(first, last, kPhoneSlots)) {
        return;
    }
    for (std::uint8_t &slot : cfg.alarmNumbers) {
        if (InSlotRange(slot, first, last)) {
            slot = kNone;
        }
    }
}

void ClearSMS(TerminalConfig &cfg, int first, int last) {
    if (!ClampRange(first, last, kSmsTexts)) {
        return;
    }
    for (int t = first; t <= last; ++t) {
        std::memset(cfg.smsTexts[t], 0, sizeof cfg.smsTexts[t]);
    }
}

// The kind test comes first, so entries of other kinds stay as they are whatever index they hold.
void ClearSMSEntries(TerminalConfig &cfg, int first, int last) {
    if (!ClampRange(first, last, kSmsTexts)) {
        return;
    }
    for (EventRecord &ev : cfg.events) {
        for (EventEntry &e : ev.entries) {
            if (EventRecord::IsSmsKind(e) && InSlotRange(EventRecord::SmsIndexOf(e), first, last)) {
                EventRecord::ClearEntry(e);
            }
        }
    }
}

// Each step tests only indices against the range and never reads the slots' contents, so the order
// of the three calls does not change the result.
void DeletePhones(TerminalConfig &cfg, int first, int last) {
    ClearPhoneEntries(cfg, first, last);
    ClearPhones(cfg, first, last);
    ClearAlarmNumbersOf(cfg, first, last);
}

void DeleteSmsTexts(TerminalConfig &cfg, int first, int last) {
    ClearSMSEntries(cfg, first, last);
    ClearSMS(cfg, first, last);
}

void EmptyPhoneSlot(TerminalConfig &cfg, int slot) {
    if (slot < 0 || slot >= kPhoneSlots) {
        return;
    }
    ClearPhones(cfg, slot, slot);
    ClearPhoneEntries(cfg, slot, slot);
    ClearAlarmNumbersOf(cfg, slot, slot);
}

// Pass an ownSlot outside 0..kPhoneSlots-1 to check every slot. An empty text counts as a
// duplicate of any other slot whose stored text is empty.
bool IsDuplicate(const TerminalConfig &cfg, std::string_view text, int ownSlot,
                 DuplicateKind kind) {
    for (int i = 0; i < kPhoneSlots; ++i) {
        if (i == ownSlot) {
            continue;
        }
        const char *stored = kind == DuplicateKind::Number ? cfg.PhoneNumber(i) : cfg.UserName(i);
        if (text == std::string_view(stored)) {
            return true;
        }
    }
    return false;
}

// Returns the first match only; an empty text matches the first slot whose stored number is empty.
int FindPhone(const TerminalConfig &cfg, std::string_view digits) {
    for (int i = 0; i < kPhoneSlots; ++i) {
        if (digits == std::string_view(cfg.PhoneNumber(i))) {
            return i;
        }
    }
    return -1;
}

int FindUser(const TerminalConfig &cfg, std::string_view name) {
    for (int i = 0; i < kPhoneSlots; ++i) {
        if (name == std::string_view(cfg.UserName(i))) {
            return i;
        }
    }
    return -1;
}

int FindSMS(const TerminalConfig &cfg, std::string_view text) {
    for (int t = 0; t < kSmsTexts; ++t) {
        if (text == std::string_view(cfg.SmsText(t))) {
            return t;
        }
    }
    return -1;
}

bool ToggleVip(TerminalConfig &cfg, int slot) {
    if (slot < 0 || slot >= kPhoneSlots || cfg.IsPhoneFree(slot)) {
        return false;
    }
    // Any non-zero mark becomes 0, and 0 becomes 1.
    cfg.SetVip(slot, cfg.Vip(slot) == 0 ? 1 : 0);
    return true;
}

// The phone and user lists are filled independently, so position k in one need not be the same
// slot as position k in the other.
PickLists BuildPickLists(const TerminalConfig &cfg) {
    PickLists lists;
    for (int t = 0; t < kSmsTexts; ++t) {
        if (cfg.SmsText(t)[0] != '\0') {
            lists.sms.emplace_back(cfg.SmsText(t));
        }
    }
    for (int i = 0; i < kPhoneSlots; ++i) {
        if (!cfg.IsPhoneFree(i)) {
            lists.phones.push_back(std::string(kPhonePrefix) + cfg.PhoneNumber(i));
        }
        if (cfg.UserName(i)[0] != '\0') {
            lists.users.emplace_back(cfg.UserName(i));
        }
    }
    return lists;
}

// Example: the positions "123 56   " are cut to kPhoneLen, then only the trailing blanks go,
// giving "123 56".
std::string PhoneEditorValue(std::string_view positions) {
    std::string value(positions.substr(0, std::min<std::size_t>(positions.size(), kPhoneLen)));
    while (!value.empty() && value.back() == ' ') {
        value.pop_back();
    }
    return value;
}

// The empty case is decided first, so an empty value never reaches the validity or duplicate
// tests. An empty value on a free or out-of-range slot is simply stored. Invalid is checked before
// duplicate, so a malformed number is never offered for storing.
PhoneCommit CheckPhoneCommit(const TerminalConfig &cfg, int slot, std::string_view value) {
    if (value.empty()) {
        const bool used = slot >= 0 && slot < kPhoneSlots && !cfg.IsPhoneFree(slot);
        return used ? PhoneCommit::ConfirmEmptying : PhoneCommit::Store;
    }
    if (!IsPhoneValid(value)) {
        return PhoneCommit::Invalid;
    }
    if (IsDuplicate(cfg, value, slot, DuplicateKind::Number)) {
        return PhoneCommit::ConfirmDuplicate;
    }
    return PhoneCommit::Store;
}

// An out-of-range slot is ignored without any signal, as in StoreUserName and StoreSmsText.
void StorePhone(TerminalConfig &cfg, int slot, std::string_view value) {
    if (slot >= 0 && slot < kPhoneSlots) {
        StoreBytes(cfg.phoneNumbers[slot], value);
    }
}

void StoreUserName(TerminalConfig &cfg, int slot, std::string_view name) {
    if (slot >= 0 && slot < kPhoneSlots) {
        StoreBytes(cfg.userNames[slot], name);
    }
}

// An empty text over an already empty or out-of-range index is stored without asking.
SmsCommit CheckSmsCommit(const TerminalConfig &cfg, int index, std::string_view text) {
    if (text.empty() && index >= 0 && index < kSmsTexts && cfg.SmsText(index)[0] != '\0') {
        return SmsCommit::ConfirmEmptying;
    }
    return SmsCommit::Store;
}

void StoreSmsText(TerminalConfig &cfg, int index, std::string_view text) {
    if (index >= 0 && index < kSmsTexts) {
        StoreBytes(cfg.smsTexts[index], text);
    }
}

// The limit counts Windows-1250 bytes, not UTF-8 bytes: "ż" takes two UTF-8 bytes but one stored
// byte. A conversion that yields no value makes the text unacceptable.
bool IsEditorTextAcceptable(std::string_view utf8, std::size_t maxBytes, bool sevenBitOnly) {
    const std::optional<std::string> bytes = Utf8ToCp1250(utf8);
    if (!bytes || bytes->size() > maxBytes) {
        return false;
    }
    return !(sevenBitOnly && HasNonAscii(*bytes));
}

// The cast makes bytes 0x80-0xFF count even where char is signed.
bool HasNonAscii(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace zrk71
