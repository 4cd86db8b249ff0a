// What the text editors keep of a typed or pasted text, and how a refused
// character and the room left are told to the user. The editors hold
// Windows-1250 text, the SMS texts only its seven-bit part.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zrk71 {

// The field a text is typed into; it names the field in the explanation.
enum class TextField { SmsText, UserName, ModuleDescription };

struct FilteredText {
    std::string kept;           // UTF-8: the characters the field can hold, in their order
    std::string refused;        // UTF-8: the first character it cannot hold; empty when none
    std::size_t characters = 0; // characters in `kept` (one stored byte each)
};

// Splits a UTF-8 text into what a field can hold (a character with a
// Windows-1250 byte and, with sevenBitOnly, a code below 128) and the first
// character it refuses. Bytes that are no valid UTF-8 are refused one by one.
FilteredText FilterEditorText(std::string_view utf8, bool sevenBitOnly);

// "Znak „ż” nie jest dozwolony w treści SMS"; a character that shows as
// nothing or as a blank (a no-break space, a joiner, a combining mark) is
// named by its code: "Znak U+00A0 nie jest dozwolony w treści SMS".
std::string RefusedCharacterText(std::string_view character, TextField field);

// "Pozostało znaków: 12"
std::string CharactersLeftText(std::size_t left);

} // namespace zrk71
