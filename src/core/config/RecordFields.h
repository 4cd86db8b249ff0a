// The fields of the configuration record as one table, in the record's order:
// each field's name in the record, its label for the technician, the kind of
// value it holds, the axes along which it repeats, and how to read and write
// one value. The JSON form, the list export and the comparison of two records
// read this table instead of listing the fields again.
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zrk71 {

enum class FieldKind {
    Text,        // Windows-1250 text of at most `max` bytes (user names, SMS texts)
    Phone,       // national number of 9 digits, or empty
    Code,        // PIN or access code of 4 characters
    Number,      // an integer from `min` to `max`, shown times `scale` in `unit`
    Temperature, // degrees Celsius, a signed byte
    Choice,      // the index of one of `names`
    Flag,        // 0 or 1
    Bits,        // a byte of switches, bit n named by `names[n]`
    Hysteresis,  // MIN hysteresis in the low nibble, MAX in the high one
    PhoneSlot,   // a phone-book slot 0-127; 128 or more is no number
    Entry,       // an event's entry: a phone-book slot and a service
};

// The axes along which a field repeats, each with its size.
enum class Axis {
    None,      // 1
    PhoneSlot, // 128 phone-book slots
    SmsText,   // 16 SMS texts
    Event,     // 24 events
    Entry,     // 64 entries of an event
    Output,    // 4 outputs
    Input,     // 6 inputs
    Alarm,     // 16 alarm numbers
};

int AxisSize(Axis axis);

// One value of a field: outer along the field's outer axis, inner along its
// inner axis (0 where the field has none).
struct FieldIndex {
    int outer = 0;
    int inner = 0;
    bool operator==(const FieldIndex &) const = default;
};

// Numbers of every numeric kind; Windows-1250 bytes of the text kinds; the
// entry itself for Entry.
using FieldValue = std::variant<std::int64_t, std::string, EventEntry>;

struct RecordField {
    const char *key;   // the record's name of the field, also its JSON key
    const char *group; // the record's array of structures holding it ("events"), or nullptr
    const char *label; // the technician's name of the field (UTF-8)
    FieldKind kind;
    Axis outer;
    Axis inner;
    // Numbers: the range the record and the image hold. Texts: 0 and the most
    // bytes. Entry: the range of each of its two bytes.
    std::int64_t min;
    std::int64_t max;
    const char *unit;                   // UTF-8, "" when the value has none
    int scale;                          // shown value = stored value * scale
    std::span<const char *const> names; // Choice: item names; Bits: bit names (nullptr: unused)
    FieldValue (*get)(const TerminalConfig &config, FieldIndex index);
    // Stores a value of the field's variant alternative; a value of another
    // alternative is ignored. Texts longer than max are cut.
    void (*set)(TerminalConfig &config, FieldIndex index, const FieldValue &value);

    bool IsText() const {
        return kind == FieldKind::Text || kind == FieldKind::Phone || kind == FieldKind::Code;
    }
    int ValueCount() const { return AxisSize(outer) * AxisSize(inner); }
};

// Every field of the record, in the record's order.
std::span<const RecordField> RecordFields();
// The field with this key, or nullptr.
const RecordField *FindField(std::string_view key);

// Calls visit(field, index) for every value of the record in the record's
// order: the fields of one structure of an array (an event's entries, then
// its outputs) before those of the next.
template <typename Visit> void ForEachFieldValue(Visit &&visit) {
    const std::span<const RecordField> fields = RecordFields();
    std::size_t f = 0;
    while (f < fields.size()) {
        std::size_t end = f + 1;
        if (fields[f].group != nullptr) {
            while (end < fields.size() && fields[end].group == fields[f].group) {
                ++end;
            }
        }
        for (int i = 0; i < AxisSize(fields[f].outer); ++i) {
            for (std::size_t g = f; g < end; ++g) {
                for (int j = 0; j < AxisSize(fields[g].inner); ++j) {
                    visit(fields[g], FieldIndex{i, j});
                }
            }
        }
        f = end;
    }
}

struct FieldDifference {
    const RecordField *field;
    FieldIndex index;
    FieldValue before; // in a
    FieldValue after;  // in b
};

// Every value that differs between a and b, in the record's order.
std::vector<FieldDifference> CompareRecords(const TerminalConfig &a, const TerminalConfig &b);

// Where a value sits, as the technician finds it (UTF-8, positions counted
// from 1): "Telefon nr 5", "Zdarzenie „13. Syrena pożarowa”, pozycja 3",
// "Wyjście 2"; empty for a field that does not repeat.
std::string PlaceOf(const RecordField &field, FieldIndex index);

// A value as the technician reads it (UTF-8): texts as they are, "brak" for an
// empty text or slot, numbers with their unit, choices and switches by name,
// "tak"/"nie" for flags. Given the record, a phone-book slot is shown with its
// number and user.
std::string FormatValue(const RecordField &field, const FieldValue &value,
                        const TerminalConfig *record = nullptr);

} // namespace zrk71
