/*
 * Turns each difference that CompareRecords finds into one line of place, label, old value and new
 * value, each value formatted against its own record.
 */
#include "core/config/RecordDiff.h"

#include "core/config/RecordFields.h"

namespace zrk71 {

std::vector<std::string> DifferenceLines(const TerminalConfig &a, const TerminalConfig &b) {
    std::vector<std::string> lines;
    for (const FieldDifference &d : CompareRecords(a, b)) {
        std::string line = PlaceOf(*d.field, d.index);
        // A field that does not repeat has an empty place, so its line starts at the label with no
        // leading comma.
        if (!line.empty()) {
            line += ", ";
        }
        line += d.field->label;
        line += ": ";
        line += FormatValue(*d.field, d.before, &a);
        line += " → ";
        line += FormatValue(*d.field, d.after, &b);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace zrk71
