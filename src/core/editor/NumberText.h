// Reading a number out of the text of an edit field, as the limit rules and
// the gather steps of the editor do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zrk71 {

// The integer value of a text: optional blanks around an optional sign and
// at least one decimal digit, within the range of a 32-bit integer; nullopt
// for anything else (an empty text, a lone "-", letters).
inline std::optional<std::int32_t> IntegerValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    std::size_t end = text.size();
    while (end > i && text[end - 1] == ' ') {
        --end;
    }
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == end) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{1} << 31) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > INT32_MAX || value < INT32_MIN) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// The integer value, or fallback when the text is not a number.
inline std::int32_t IntegerValueOr(std::string_view text, std::int32_t fallback) {
    return IntegerValue(text).value_or(fallback);
}

} // namespace zrk71
