// The configuration record of the ZRK-71 terminal: a plain value class of
// fixed-size arrays. Texts are Windows-1250 bytes, always NUL-terminated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zrk71 {

// Array sizes of the record below; 128 phone slots, 16 SMS texts and 24 events of 64 entries each.
inline constexpr int kPhoneSlots = 128;
inline constexpr int kSmsTexts = 16;
inline constexpr int kEvents = 24;
inline constexpr int kEntriesPerEvent = 64;
inline constexpr int kOutputs = 4;
inline constexpr int kInputs = 6;
inline constexpr int kAlarmNumbers = 16;

// Text lengths exclude the terminating NUL; every text field is declared one byte longer to hold
// it.
inline constexpr int kPhoneLen = 9;
inline constexpr int kUserLen = 20;
inline constexpr int kSmsLen = 40;
inline constexpr int kSmsCentreLen = 9;
inline constexpr int kPinLen = 4;
inline constexpr int kIoCodeLen = 4;

// 0xFF marks an unused entry byte; ResetImage also fills the alarm numbers of a fresh image with
// it.
inline constexpr std::uint8_t kNone = 0xFF;

// Service kinds (high nibble of the service byte).
inline constexpr std::uint8_t kServiceClip = 0x10;
// Each kind sits in the high nibble of the service byte; for the two SMS kinds the low nibble
// holds the SMS text index, 0 to 15.
inline constexpr std::uint8_t kServiceSms = 0x20;
inline constexpr std::uint8_t kServiceFsms = 0x40;
inline constexpr std::uint8_t kServiceVoice = 0x80; // "J.A."
inline constexpr std::uint8_t kServiceNone = 0xFF;

// Copies at most maxLen bytes of text (stopping at a NUL) into a field of
// maxLen + 1 bytes, after filling the whole field with zeros.
template <std::size_t N> inline void SetText(char (&field)[N], const char *text) {
    std::memset(field, 0, N);
    if (text == nullptr) {
        return;
    }
    // The bound i + 1 < N leaves the last byte zero, so the field stays NUL-terminated. For
    // example, N = 10 and a 12-character text copies only the first 9 bytes.
    for (std::size_t i = 0; i + 1 < N && text[i] != '\0'; ++i) {
        field[i] = text[i];
    }
}

// Both bytes default to 0xFF, which KindOf reads as an empty entry.
struct EventEntry {
    std::uint8_t phoneIndex = kNone;
    std::uint8_t service = kNone;

    bool operator==(const EventEntry &) const = default;
};

class EventRecord {
  public:
    std::uint8_t header[2] = {0xFF, 0xFF};
    EventEntry entries[kEntriesPerEvent];
    std::uint8_t outputs[kOutputs] = {0, 0, 0, 0};

    // There is no bounds check here; j must be in 0..63.
    EventEntry &Entry(int j) { return entries[j]; }
    const EventEntry &Entry(int j) const { return entries[j]; }

    // The kind code of an entry: 0x10, 0x20, 0x40, 0x80, or 0xFF when empty.
    static std::uint8_t KindOf(const EventEntry &e) {
        // Only the high nibble decides the kind. For example, service 0x23 gives 0x20 (SMS, text
        // 3), while 0x30 or 0xFF give kServiceNone, so an entry with an unknown kind counts as
        // empty.
        switch (e.service & 0xF0) {
        case kServiceClip:
            return kServiceClip;
        case kServiceSms:
            return kServiceSms;
        case kServiceFsms:
            return kServiceFsms;
        case kServiceVoice:
            return kServiceVoice;
        default:
            return kServiceNone;
        }
    }
    static bool IsEmpty(const EventEntry &e) { return KindOf(e) == kServiceNone; }
    static bool IsSmsKind(const EventEntry &e) {
        const std::uint8_t k = KindOf(e);
        return k == kServiceSms || k == kServiceFsms;
    }
    // Meaningful only for SMS kinds; SetService stores 0x0F in this nibble for CLIP and voice.
    static std::uint8_t SmsIndexOf(const EventEntry &e) { return e.service & 0x0F; }
    static void SetPhone(EventEntry &e, std::uint8_t slot) { e.phoneIndex = slot; }
    static void SetSmsIndex(EventEntry &e, int n) {
        // The kind is kept and the index replaced, taken modulo 16; for example, n = 17 gives
        // index 1.
        e.service = static_cast<std::uint8_t>((e.service & 0xF0) | (n & 0x0F));
    }
    static void ClearEntry(EventEntry &e) {
        e.phoneIndex = kNone;
        e.service = kNone;
    }
    // Switching to SMS or FSMS keeps the text index when the entry already was an SMS kind and
    // uses 0 otherwise. For example, 0x25 set to FSMS gives 0x45, while 0x1F set to SMS gives
    // 0x20. Any other kind clears the whole entry, phone included.
    static void SetService(EventEntry &e, std::uint8_t kind) {
        switch (kind) {
        case kServiceClip:
            e.service = 0x1F;
            break;
        case kServiceVoice:
            e.service = 0x8F;
            break;
        case kServiceSms:
        case kServiceFsms: {
            const std::uint8_t index = IsSmsKind(e) ? SmsIndexOf(e) : 0;
            e.service = static_cast<std::uint8_t>(kind | index);
            break;
        }
        default:
            ClearEntry(e);
            break;
        }
    }

    bool HasEntries() const {
        for (const EventEntry &e : entries) {
            if (!IsEmpty(e)) {
                return true;
            }
        }
        return false;
    }

    // Both ends are inclusive. Indices outside 0..63 are skipped, and first > last does nothing.
    void ClearEntries(int first, int last) {
        for (int j = first; j <= last; ++j) {
            if (j >= 0 && j < kEntriesPerEvent) {
                ClearEntry(entries[j]);
            }
        }
    }
    void FillService(int first, int last, std::uint8_t kind) {
        for (int j = first; j <= last; ++j) {
            if (j < 0 || j >= kEntriesPerEvent) {
                continue;
            }
            EventEntry &e = entries[j];
            // Empty entries stay empty, and entries already of that kind keep their SMS index
            // untouched.
            if (!IsEmpty(e) && KindOf(e) != kind) {
                SetService(e, kind);
            }
        }
    }
    void FillSmsIndex(int first, int last, int n) {
        for (int j = first; j <= last; ++j) {
            // Only SMS and FSMS entries take the index; CLIP, voice and empty entries are left as
            // they are.
            if (j >= 0 && j < kEntriesPerEvent && IsSmsKind(entries[j])) {
                SetSmsIndex(entries[j], n);
            }
        }
    }
    // Moves one entry and shifts the ones between by one place to close the gap. For example, from
    // 1 to 3 on A B C D gives A C D B. Equal or out-of-range indices do nothing.
    void MoveEntry(int from, int to) {
        if (from == to || from < 0 || to < 0 || from >= kEntriesPerEvent ||
            to >= kEntriesPerEvent) {
            return;
        }
        const EventEntry moved = entries[from];
        if (from < to) {
            for (int j = from; j < to; ++j) {
                entries[j] = entries[j + 1];
            }
        } else {
            for (int j = from; j > to; --j) {
                entries[j] = entries[j - 1];
            }
        }
        entries[to] = moved;
    }

    // The defaulted comparison includes the header and output bytes, not only the entries.
    bool operator==(const EventRecord &) const = default;
};

class TerminalConfig {
  public:
    EventRecord events[kEvents];
    char smsTexts[kSmsTexts][kSmsLen + 1] = {};
    char userNames[kPhoneSlots][kUserLen + 1] = {};
    char phoneNumbers[kPhoneSlots][kPhoneLen + 1] = {};
    char smsCentre[kSmsCentreLen + 1] = {};
    char pin[kPinLen + 1] = {};
    char ioCode[kIoCodeLen + 1] = {};
    std::uint8_t simType = 0;
    std::uint8_t clipTime = 0;
    std::uint8_t validMarker = 0;
    std::uint8_t outputModes = 0;
    std::uint8_t outputTimes[kOutputs] = {};
    std::int8_t tempMin = 0;
    std::int8_t tempMax = 0;
    std::uint8_t hysteresis = 0;
    std::uint8_t alarmFlags = 0;
    std::uint8_t alarmNumbers[kAlarmNumbers] = {};
    std::uint8_t inputLevels = 0;
    std::int32_t inputTimes[kInputs] = {};
    std::uint8_t preferredNetwork = 0;
    // One flag per phone slot; PackImage zeroes the flag of every free slot.
    std::uint8_t vipFlags[kPhoneSlots] = {};

    // Text fields.
    const char *PhoneNumber(int i) const { return phoneNumbers[i]; }
    void SetPhoneNumber(int i, const char *t) { SetText(phoneNumbers[i], t); }
    const char *UserName(int i) const { return userNames[i]; }
    void SetUserName(int i, const char *t) { SetText(userNames[i], t); }
    const char *SmsText(int t) const { return smsTexts[t]; }
    void SetSmsText(int t, const char *s) { SetText(smsTexts[t], s); }
    const char *SmsCentre() const { return smsCentre; }
    void SetSmsCentre(const char *t) { SetText(smsCentre, t); }
    const char *Pin() const { return pin; }
    void SetPin(const char *t) { SetText(pin, t); }
    const char *IoCode() const { return ioCode; }
    void SetIoCode(const char *t) { SetText(ioCode, t); }

    // A slot is free when its number is empty, whatever its user name holds.
    bool IsPhoneFree(int i) const { return phoneNumbers[i][0] == '\0'; }

    // Byte and word fields; an index beyond the array makes the setter do
    // nothing and the getter return 1.
    std::uint8_t OutputTime(int k) const { return InRange(k, kOutputs) ? outputTimes[k] : 1; }
    void SetOutputTime(int k, std::uint8_t v) {
        if (InRange(k, kOutputs)) {
            outputTimes[k] = v;
        }
    }
    std::int32_t InputTime(int k) const { return InRange(k, kInputs) ? inputTimes[k] : 1; }
    void SetInputTime(int k, std::int32_t v) {
        if (InRange(k, kInputs)) {
            inputTimes[k] = v;
        }
    }
    std::uint8_t AlarmNumber(int k) const {
        return InRange(k, kAlarmNumbers) ? alarmNumbers[k] : 1;
    }
    void SetAlarmNumber(int k, std::uint8_t v) {
        if (InRange(k, kAlarmNumbers)) {
            alarmNumbers[k] = v;
        }
    }
    // Out of range, Vip returns 0, while the other byte getters return 1.
    std::uint8_t Vip(int i) const { return InRange(i, kPhoneSlots) ? vipFlags[i] : 0; }
    void SetVip(int i, std::uint8_t v) {
        if (InRange(i, kPhoneSlots)) {
            vipFlags[i] = v;
        }
    }
    std::uint8_t ValidMarker() const { return validMarker; }
    void SetValidMarker(std::uint8_t v) { validMarker = v; }
    // The levels byte is stored as given, with no check.
    void SetInputType(std::uint8_t levels) { inputLevels = levels; }

    // Output mode bits: bit k enabled, bit 4+k monostable.
    void SetOutputEnabled(int k, bool on) { SetModeBit(k, 0, on); }
    void SetOutputMonostable(int k, bool on) { SetModeBit(k, 4, on); }
    // Only outputs 0..3 can report true; any other k gives false.
    bool OutputEnabled(int k) const { return k >= 0 && k < 4 && (outputModes >> k) & 1; }
    bool OutputMonostable(int k) const { return k >= 0 && k < 4 && (outputModes >> (4 + k)) & 1; }

    // True when any entry of any event is used.
    bool AnyEventAssigned() const {
        for (const EventRecord &e : events) {
            if (e.HasEntries()) {
                return true;
            }
        }
        return false;
    }

    bool operator==(const TerminalConfig &) const = default;

  private:
    static bool InRange(int k, int n) { return k >= 0 && k < n; }
    // A k outside 0..3 is ignored. For example, SetOutputMonostable(2, true) sets bit 1 << 6 =
    // 0x40.
    void SetModeBit(int k, int base, bool on) {
        if (k < 0 || k > 3) {
            return;
        }
        const auto bit = static_cast<std::uint8_t>(1u << (base + k));
        outputModes = on ? static_cast<std::uint8_t>(outputModes | bit)
                         : static_cast<std::uint8_t>(outputModes & ~bit);
    }
};

// The 24 event captions of the event list.
const char *EventCaption(int e); // UTF-8

} // namespace zrk71
