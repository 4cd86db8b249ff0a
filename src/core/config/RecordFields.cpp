/*
 * Describes the configuration record as one table, kFields, and turns its values into text for the
 * technician. Each entry binds a member pointer into the get/set templates, which turn every
 * member into a FieldValue and back, so callers handle every field through the same two function
 * pointers. CompareRecords walks every value with ForEachFieldValue and reads each one from both
 * records through the same get. PlaceOf and FormatValue then render one difference as Polish UTF-8
 * text. Fields that share a group must stay next to each other in kFields, because
 * ForEachFieldValue only groups neighbouring entries.
 */
#include "core/config/RecordFields.h"

#include "core/text/Cp1250.h"

#include <algorithm>
#include <cstring>

namespace zrk71 {

namespace {

// ---- accessors ----

template <std::size_t N> std::string TextOf(const char (&field)[N]) {
    // Stops at the first NUL or at N, so a field filled to its last byte with no terminator still
    // yields all N bytes.
    std::size_t len = 0;
    while (len < N && field[len] != '\0') {
        ++len;
    }
    return std::string(field, len);
}

// A value that is not a string leaves the field as it was.
template <std::size_t N> void StoreText(char (&field)[N], const FieldValue &value) {
    const auto *text = std::get_if<std::string>(&value);
    if (text == nullptr) {
        return;
    }
    // Zeroing first clears whatever followed the old text, and copying at most N-1 bytes keeps a
    // terminator: with N of 5, "12345" is stored as "1234".
    std::memset(field, 0, N);
    std::memcpy(field, text->data(), std::min(text->size(), N - 1));
}

template <typename T> void StoreNumber(T &field, const FieldValue &value) {
    // The number is converted to T by static_cast; when T is an 8-bit unsigned type, 300 is stored
    // as 44. A non-number value is ignored.
    if (const auto *n = std::get_if<std::int64_t>(&value)) {
        field = static_cast<T>(*n);
    }
}

// A field of its own.
template <auto Member> FieldValue GetText(const TerminalConfig &c, FieldIndex) {
    // The index is ignored because the member does not repeat; c.*Member reaches the member that
    // the template argument points to.
    return TextOf(c.*Member);
}
template <auto Member> void SetText(TerminalConfig &c, FieldIndex, const FieldValue &v) {
    StoreText(c.*Member, v);
}
template <auto Member> FieldValue GetNumber(const TerminalConfig &c, FieldIndex) {
    // Widening to int64 puts every numeric member in the same FieldValue alternative, so values of
    // different member types compare and format alike.
    return static_cast<std::int64_t>(c.*Member);
}
template <auto Member> void SetNumber(TerminalConfig &c, FieldIndex, const FieldValue &v) {
    StoreNumber(c.*Member, v);
}

// An array of the record, along the outer axis.
template <auto Member> FieldValue GetTextAt(const TerminalConfig &c, FieldIndex x) {
    // The index is not checked here; ForEachFieldValue keeps outer below AxisSize of the field's
    // outer axis.
    return TextOf((c.*Member)[x.outer]);
}
template <auto Member> void SetTextAt(TerminalConfig &c, FieldIndex x, const FieldValue &v) {
    StoreText((c.*Member)[x.outer], v);
}
template <auto Member> FieldValue GetNumberAt(const TerminalConfig &c, FieldIndex x) {
    return static_cast<std::int64_t>((c.*Member)[x.outer]);
}
template <auto Member> void SetNumberAt(TerminalConfig &c, FieldIndex x, const FieldValue &v) {
    StoreNumber((c.*Member)[x.outer], v);
}

// The arrays of an event: outer is the event, inner the element.
FieldValue GetEntry(const TerminalConfig &c, FieldIndex x) {
    // The whole entry is returned, so a change of either the slot or the service counts as one
    // difference.
    return c.events[x.outer].entries[x.inner];
}
void SetEntry(TerminalConfig &c, FieldIndex x, const FieldValue &v) {
    // Only an EventEntry alternative is stored; any other value is ignored.
    if (const auto *e = std::get_if<EventEntry>(&v)) {
        c.events[x.outer].entries[x.inner] = *e;
    }
}
FieldValue GetEventOutput(const TerminalConfig &c, FieldIndex x) {
    return static_cast<std::int64_t>(c.events[x.outer].outputs[x.inner]);
}
void SetEventOutput(TerminalConfig &c, FieldIndex x, const FieldValue &v) {
    StoreNumber(c.events[x.outer].outputs[x.inner], v);
}

// ---- names ----

const char *const kSimTypes[] = {
    "ABONAMENT",         "PREPAID - POP",           "PREPAID - SIMPLUS",
    "PREPAID - TAK TAK", "PREPAID - HEYAH",         "PREPAID - SAMI SWOI",
    "PREPAID - PLAY",    "PREPAID - VIRGIN MOBILE", "PREPAID - NJU MOBILE",
};
const char *const kNetworks[] = {"Automatycznie", "Orange", "Plus", "T-Mobile", "Play"};
// Bit n is named by element n in Switches: bits 0-3 switch outputs 1-4 on, and bits 4-7 make them
// monostable.
const char *const kOutputModeBits[] = {
    "Wyjście 1 włączone",     "Wyjście 2 włączone",     "Wyjście 3 włączone",
    "Wyjście 4 włączone",     "Wyjście 1 monostabilne", "Wyjście 2 monostabilne",
    "Wyjście 3 monostabilne", "Wyjście 4 monostabilne",
};
// Element n names bit n of alarmFlags when Switches lists the set bits.
const char *const kAlarmBits[] = {
    "Pomiar temperatury",       "Alarm Temp. MIN.",
    "Koniec alarmu temp. MIN.", "Alarm temp. MAX.",
    "Koniec alarmu temp. MAX.", "Sprawdzanie napięcia zasilania",
    "Alarm niskiego napięcia",  "Koniec alarmu niskiego napięcia",
};
// A set bit selects the second level button of the input, which is
// "aktywne '0'" for inputs 1 and 2 and "aktywne '1'" for the others.
const char *const kInputLevelBits[] = {
    "Wejście 1 aktywne '0'",
    "Wejście 2 aktywne '0'",
    "Wejście 3 aktywne '1'",
    "Wejście 4 aktywne '1'",
    "Wejście 5 aktywne '1'",
    "Wejście 6 aktywne '1'",
    nullptr,
    nullptr,
};

// With no names, Name falls back to "pozycja n" and Switches to "bit n".
constexpr std::span<const char *const> kNoNames{};
// The top of an unsigned byte, used as the max of every byte-wide field.
constexpr std::int64_t kByteMax = 255;

using K = FieldKind;
using A = Axis;
using C = TerminalConfig;

// In the order of the record's members.
const RecordField kFields[] = {
    {"entries", "events", "Powiadomienie", K::Entry, A::Event, A::Entry, 0, kByteMax, "", 1,
     kNoNames, GetEntry, SetEntry},
    {"outputs", "events", "Sterowanie wyjściem", K::Flag, A::Event, A::Output, 0, 1, "", 1,
     kNoNames, GetEventOutput, SetEventOutput},
    {"smsTexts", nullptr, "Treść SMS", K::Text, A::SmsText, A::None, 0, kSmsLen, "", 1, kNoNames,
     GetTextAt<&C::smsTexts>, SetTextAt<&C::smsTexts>},
    {"userNames", nullptr, "Użytkownik", K::Text, A::PhoneSlot, A::None, 0, kUserLen, "", 1,
     kNoNames, GetTextAt<&C::userNames>, SetTextAt<&C::userNames>},
    {"phoneNumbers", nullptr, "Numer telefonu", K::Phone, A::PhoneSlot, A::None, 0, kPhoneLen, "",
     1, kNoNames, GetTextAt<&C::phoneNumbers>, SetTextAt<&C::phoneNumbers>},
    {"smsCentre", nullptr, "Nr Centrum SMS", K::Phone, A::None, A::None, 0, kSmsCentreLen, "", 1,
     kNoNames, GetText<&C::smsCentre>, SetText<&C::smsCentre>},
    {"pin", nullptr, "PIN", K::Code, A::None, A::None, 0, kPinLen, "", 1, kNoNames,
     GetText<&C::pin>, SetText<&C::pin>},
    {"ioCode", nullptr, "Kod dostępu", K::Code, A::None, A::None, 0, kIoCodeLen, "", 1, kNoNames,
     GetText<&C::ioCode>, SetText<&C::ioCode>},
    {"simType", nullptr, "Rodzaj karty SIM", K::Choice, A::None, A::None, 0, kByteMax, "", 1,
     kSimTypes, GetNumber<&C::simType>, SetNumber<&C::simType>},
    {"clipTime", nullptr, "Dł. dzwonienia [CLIP]", K::Number, A::None, A::None, 0, kByteMax, "s", 1,
     kNoNames, GetNumber<&C::clipTime>, SetNumber<&C::clipTime>},
    {"validMarker", nullptr, "Znacznik wypełnienia", K::Flag, A::None, A::None, 0, 1, "", 1,
     kNoNames, GetNumber<&C::validMarker>, SetNumber<&C::validMarker>},
    {"outputModes", nullptr, "Tryby wyjść", K::Bits, A::None, A::None, 0, kByteMax, "", 1,
     kOutputModeBits, GetNumber<&C::outputModes>, SetNumber<&C::outputModes>},
    {"outputTimes", nullptr, "Czas impulsu", K::Number, A::Output, A::None, 0, kByteMax, "", 1,
     kNoNames, GetNumberAt<&C::outputTimes>, SetNumberAt<&C::outputTimes>},
    {"tempMin", nullptr, "Temperatura MIN", K::Temperature, A::None, A::None, -128, 127, "°C", 1,
     kNoNames, GetNumber<&C::tempMin>, SetNumber<&C::tempMin>},
    {"tempMax", nullptr, "Temperatura MAX", K::Temperature, A::None, A::None, -128, 127, "°C", 1,
     kNoNames, GetNumber<&C::tempMax>, SetNumber<&C::tempMax>},
    {"hysteresis", nullptr, "Histereza", K::Hysteresis, A::None, A::None, 0, kByteMax, "°C", 1,
     kNoNames, GetNumber<&C::hysteresis>, SetNumber<&C::hysteresis>},
    {"alarmFlags", nullptr, "Alarmy temperatury i napięcia", K::Bits, A::None, A::None, 0, kByteMax,
     "", 1, kAlarmBits, GetNumber<&C::alarmFlags>, SetNumber<&C::alarmFlags>},
    {"alarmNumbers", nullptr, "Telefon alarmowy", K::PhoneSlot, A::Alarm, A::None, 0, kByteMax, "",
     1, kNoNames, GetNumberAt<&C::alarmNumbers>, SetNumberAt<&C::alarmNumbers>},
    {"inputLevels", nullptr, "Poziomy aktywne wejść", K::Bits, A::None, A::None, 0, kByteMax, "", 1,
     kInputLevelBits, GetNumber<&C::inputLevels>, SetNumber<&C::inputLevels>},
    // The window shows steps of 100 ms and stores twice their number.
    {"inputTimes", nullptr, "Czas wejścia", K::Number, A::Input, A::None, 0, 65535, "ms", 50,
     kNoNames, GetNumberAt<&C::inputTimes>, SetNumberAt<&C::inputTimes>},
    {"preferredNetwork", nullptr, "Preferowana sieć do logowania", K::Choice, A::None, A::None, 0,
     kByteMax, "", 1, kNetworks, GetNumber<&C::preferredNetwork>, SetNumber<&C::preferredNetwork>},
    {"vipFlags", nullptr, "VIP", K::Flag, A::PhoneSlot, A::None, 0, 1, "", 1, kNoNames,
     GetNumberAt<&C::vipFlags>, SetNumberAt<&C::vipFlags>},
};

// ---- text ----

std::string Numbered(const char *what, int zeroBased) {
    // Turns a zero-based index into the one-based number that the technician sees:
    // Numbered("Telefon nr ", 4) gives "Telefon nr 5".
    return std::string(what) + std::to_string(zeroBased + 1);
}

// The event's caption with its padding after the number taken out.
std::string EventName(int e) {
    std::string name;
    for (const char *p = EventCaption(e); *p != '\0'; ++p) {
        // A space is dropped when the name built so far already ends in one, so each run of spaces
        // shrinks to one: "13.   Syrena" becomes "13. Syrena".
        if (*p == ' ' && !name.empty() && name.back() == ' ') {
            continue;
        }
        name += *p;
    }
    return "Zdarzenie „" + name + "”";
}

// Axis::None yields an empty string, which PlaceOf relies on to leave out the separator.
std::string AxisPlace(Axis axis, int i) {
    switch (axis) {
    case Axis::None:
        return {};
    case Axis::PhoneSlot:
        return Numbered("Telefon nr ", i);
    case Axis::SmsText:
        return Numbered("SMS nr ", i);
    case Axis::Event:
        return EventName(i);
    case Axis::Entry:
        return Numbered("pozycja ", i);
    case Axis::Output:
        return Numbered("Wyjście ", i);
    case Axis::Input:
        return Numbered("Wejście ", i);
    case Axis::Alarm:
        return Numbered("Numer alarmowy ", i);
    }
    // Reached only for a value outside the enumerators.
    return {};
}

std::string Slot(int slot, const TerminalConfig *record) {
    // A slot outside 0 to kPhoneSlots-1 has no phone, so a stored 200 reads "brak".
    if (slot < 0 || slot >= kPhoneSlots) {
        return "brak";
    }
    std::string text = Numbered("telefon nr ", slot);
    if (record != nullptr) {
        const std::string number = TextOf(record->phoneNumbers[slot]);
        // User names are stored as Windows-1250 and converted for display; the number is shown as
        // stored.
        const std::string user = Cp1250ToUtf8(TextOf(record->userNames[slot]));
        // A slot without a number or user reads "telefon nr 3 (brak numeru)".
        text += " (" + (number.empty() ? std::string("brak numeru") : number);
        if (!user.empty()) {
            text += ", " + user;
        }
        text += ")";
    }
    return text;
}

std::string Service(std::uint8_t service) {
    // The service byte is wrapped in an entry because the EventRecord decoders take an entry; the
    // other field does not affect the service.
    const EventEntry e{0, service};
    switch (EventRecord::KindOf(e)) {
    case kServiceClip:
        return "CLIP";
    case kServiceSms:
        // Numbered adds one to the zero-based text index that SmsIndexOf returns.
        return Numbered("SMS, treść nr ", EventRecord::SmsIndexOf(e));
    case kServiceFsms:
        return Numbered("FSMS, treść nr ", EventRecord::SmsIndexOf(e));
    case kServiceVoice:
        return "J.A.";
    // Any kind other than the four services reads "brak usługi".
    default:
        return "brak usługi";
    }
}

std::string WithUnit(std::int64_t n, const RecordField &field) {
    // The stored value is multiplied by the scale before printing: inputTimes 3 with scale 50
    // gives "150 ms".
    std::string text = std::to_string(n * field.scale);
    // An empty unit string means the value is printed without a unit.
    if (*field.unit != '\0') {
        text += ' ';
        text += field.unit;
    }
    return text;
}

std::string Name(const RecordField &field, std::int64_t n) {
    // An index past the names, or one whose name is nullptr, reads "pozycja n": simType 12 against
    // nine names gives "pozycja 12".
    if (n >= 0 && static_cast<std::size_t>(n) < field.names.size() &&
        field.names[static_cast<std::size_t>(n)] != nullptr) {
        return field.names[static_cast<std::size_t>(n)];
    }
    return "pozycja " + std::to_string(n);
}

std::string Switches(const RecordField &field, std::int64_t bits) {
    std::string text;
    // Only the low eight bits are read. For outputModes, 0x05 gives "Wyjście 1 włączone, Wyjście 3
    // włączone", and bit 6 of inputLevels, whose name is nullptr, gives "bit 6".
    for (int n = 0; n < 8; ++n) {
        if (((bits >> n) & 1) == 0) {
            continue;
        }
        if (!text.empty()) {
            text += ", ";
        }
        const auto at = static_cast<std::size_t>(n);
        text += at < field.names.size() && field.names[at] != nullptr ? std::string(field.names[at])
                                                                      : "bit " + std::to_string(n);
    }
    // No set bits reads "brak".
    return text.empty() ? "brak" : text;
}

} // namespace

// None counts as 1, so a field without axes still has exactly one value, and ValueCount can
// multiply the two sizes.
int AxisSize(Axis axis) {
    switch (axis) {
    case Axis::None:
        return 1;
    case Axis::PhoneSlot:
        return kPhoneSlots;
    case Axis::SmsText:
        return kSmsTexts;
    case Axis::Event:
        return kEvents;
    case Axis::Entry:
        return kEntriesPerEvent;
    case Axis::Output:
        return kOutputs;
    case Axis::Input:
        return kInputs;
    case Axis::Alarm:
        return kAlarmNumbers;
    }
    return 1;
}

// The span covers the static table, so it and the field pointers taken from it stay valid for the
// whole run.
std::span<const RecordField> RecordFields() { return kFields; }

// A linear search that compares the key with each field's key by content; an unknown key yields
// nullptr.
const RecordField *FindField(std::string_view key) {
    for (const RecordField &f : kFields) {
        if (key == f.key) {
            return &f;
        }
    }
    return nullptr;
}

std::vector<FieldDifference> CompareRecords(const TerminalConfig &a, const TerminalConfig &b) {
    std::vector<FieldDifference> out;
    // Both records are read at the same index, and variant inequality compares both the
    // alternative and the value. Differences are appended in visiting order, so the result follows
    // the record's order.
    ForEachFieldValue([&](const RecordField &field, FieldIndex index) {
        FieldValue before = field.get(a, index);
        FieldValue after = field.get(b, index);
        if (before != after) {
            out.push_back({&field, index, std::move(before), std::move(after)});
        }
    });
    return out;
}

std::string PlaceOf(const RecordField &field, FieldIndex index) {
    // For an event entry at outer 12 and inner 2, this joins the event caption and "pozycja 3"
    // with a comma. A field with both axes None yields an empty place.
    std::string place = AxisPlace(field.outer, index.outer);
    const std::string inner = AxisPlace(field.inner, index.inner);
    if (!inner.empty()) {
        // The comma is added only when the outer part is not empty.
        place += place.empty() ? inner : ", " + inner;
    }
    return place;
}

std::string FormatValue(const RecordField &field, const FieldValue &value,
                        const TerminalConfig *record) {
    // An empty text reads "brak"; any other text is converted from Windows-1250.
    if (const auto *text = std::get_if<std::string>(&value)) {
        return text->empty() ? "brak" : Cp1250ToUtf8(*text);
    }
    if (const auto *entry = std::get_if<EventEntry>(&value)) {
        if (EventRecord::IsEmpty(*entry)) {
            return "brak";
        }
        // The slot comes before the service, for example "telefon nr 3 (brak numeru), CLIP".
        return Slot(entry->phoneIndex, record) + ", " + Service(entry->service);
    }
    // The string and entry alternatives have already returned above, so only the number remains
    // and this get cannot fail.
    const std::int64_t n = std::get<std::int64_t>(value);
    switch (field.kind) {
    case FieldKind::Flag:
        return n != 0 ? "tak" : "nie";
    case FieldKind::Choice:
        return Name(field, n);
    case FieldKind::Bits:
        return Switches(field, n);
    case FieldKind::Hysteresis:
        // Each nibble is a whole degree and scale is not applied: 0x32 gives "MIN 2 °C, MAX 3 °C".
        return "MIN " + std::to_string(n & 0x0F) + " " + field.unit + ", MAX " +
               std::to_string((n >> 4) & 0x0F) + " " + field.unit;
    case FieldKind::PhoneSlot:
        // Alarm numbers hold a phone-book slot, shown like an entry's slot with its number and
        // user when the record is given.
        return Slot(static_cast<int>(n), record);
    case FieldKind::Number:
    case FieldKind::Temperature:
    case FieldKind::Text:
    case FieldKind::Phone:
    case FieldKind::Code:
    case FieldKind::Entry:
        // These kinds fall through to WithUnit, so a temperature of -5 reads "-5 °C" and a plain
        // number with no unit prints bare.
        break;
    }
    return WithUnit(n, field);
}

} // namespace zrk71
