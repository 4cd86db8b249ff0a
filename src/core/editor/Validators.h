// Validators shared by the editors and the main window's checks.
#pragma once

#include <string_view>

namespace zrk71 {

inline bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// True for an empty text and for exactly 9 decimal digits.
inline bool IsPhoneValid(std::string_view text) {
    return text.empty() || (text.size() == 9 && AllDigits(text));
}

// True for exactly 4 decimal digits.
inline bool IsCodeValid(std::string_view text) { return text.size() == 4 && AllDigits(text); }

// The SMS centre: non-empty and exactly 9 decimal digits.
inline bool IsSmsCentreValid(std::string_view text) { return text.size() == 9 && AllDigits(text); }

} // namespace zrk71
